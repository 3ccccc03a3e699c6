#include "SdlAudioMixer.h"

#include "platform/audio/NullAudioMixer.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif
#include <utility>
#include <vector>

namespace vortex {

namespace {

constexpr int kRate = AudioClip::kDefaultSampleRate;
constexpr int kChunkFrames = 1024;  // about 23 ms of latency
constexpr float kStartCrossFadeSeconds = 0.35f;
constexpr float kBarCrossFadeSeconds = 0.04f;
constexpr float kPauseRampSeconds = 0.05f;
// A restart of the playlist that began this recently is not heard as a restart: leave it.
constexpr float kRecentStartSeconds = 0.25f;
constexpr float kDefaultMusicVolume = 0.8f;

struct LoadedGroup {
    std::string name;
    std::vector<AudioClip> clips;
    SoundGroupSettings settings;
};

class SdlAudioMixer final : public AudioMixer {
public:
    SdlAudioMixer(Log& log, bool ownsSubsystem) : log_(&log), ownsSubsystem_(ownsSubsystem) {
        Mix_AllocateChannels(0);
        Mix_HookMusic(&SdlAudioMixer::MusicHook, this);
    }

    ~SdlAudioMixer() override {
        {
            const std::lock_guard lock(mutex_);
            cancel_ = true;
        }
        songWanted_.notify_all();
        if (worker_.joinable()) worker_.join();
        Mix_HookMusic(nullptr, nullptr);
        Mix_HaltChannel(-1);
        for (auto& [name, group] : groups_) FreeChunks(group);
        Mix_CloseAudio();
        if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    /// Makes the library's sounds on a worker thread (they are short, and the menu clicks at
    /// once), then each song when it is first asked for, once the first frame is on screen, at a
    /// low priority so that it never holds a frame back. Songs are made in the current world's
    /// key and voices; a world change remakes the songs already made, and a playing song takes
    /// its new version at the end of its loop, like any new clip.
    void UseSoundLibrary(std::unique_ptr<SoundLibrary> library) override {
        if (!library) return;
        if (library_) {
            ReportOnce("library", "the mixer already makes a library of sounds; the second one is not used");
            return;
        }
        library_ = std::move(library);
        const std::vector<std::string> groups = library_->SoundGroups();
        librarySounds_.insert(groups.begin(), groups.end());
        {
            const std::vector<std::string> songs = library_->Playlists();
            const std::lock_guard lock(mutex_);
            librarySongs_.insert(songs.begin(), songs.end());
        }
        worker_ = std::thread([this, groups] {
            for (const std::string& group : groups) {
                if (cancel_) return;
                LoadedGroup loaded{group, library_->MakeSoundGroup(group), library_->SettingsOf(group)};
                const std::lock_guard lock(mutex_);
                ready_.push_back(std::move(loaded));
            }
            soundsDone_ = true;
            GiveWayToTheGame();
            for (;;) {
                std::string wanted;
                int world = 1;
                {
                    std::unique_lock lock(mutex_);
                    songWanted_.wait(lock, [this] { return cancel_ || (frameShown_ && !songsAsked_.empty()); });
                    if (cancel_) return;
                    wanted = std::move(songsAsked_.front());
                    songsAsked_.erase(songsAsked_.begin());
                    world = wantedWorld_;
                    if (const auto made = songWorld_.find(wanted); made != songWorld_.end() && made->second == world)
                        continue;
                }
                std::vector<AudioClip> clips = library_->MakePlaylist(wanted, world);
                {
                    const std::lock_guard lock(mutex_);
                    // The world changed while this song was made: it is made again.
                    if (world != wantedWorld_) {
                        if (std::find(songsAsked_.begin(), songsAsked_.end(), wanted) == songsAsked_.end())
                            songsAsked_.push_back(wanted);
                        continue;
                    }
                    songWorld_[wanted] = world;
                }
                AddPlaylist(wanted, std::move(clips));
            }
        });
    }

    /// Once a frame, after it is shown, on the main thread: sounds made since are taken in and
    /// the plays asked for before they were ready start now; the first call lets songs be made.
    void AfterFrameShown() {
        AdoptLoadedGroups();
        if (!frameShown_) {
            const std::lock_guard lock(mutex_);
            frameShown_ = true;
            songWanted_.notify_one();
        }
    }

    void UseMusicOfWorld(int world) override {
        const std::lock_guard lock(mutex_);
        const int wanted = std::clamp(world, 1, 4);
        if (wanted == wantedWorld_) return;
        wantedWorld_ = wanted;
        // Songs made for another world are made again; each keeps playing until its new version is in.
        for (const auto& [name, madeFor] : songWorld_) {
            if (madeFor != wanted && std::find(songsAsked_.begin(), songsAsked_.end(), name) == songsAsked_.end())
                songsAsked_.push_back(name);
        }
        songWanted_.notify_one();
    }

    int WorldOfSong(std::string_view playlist) const {
        const std::lock_guard lock(mutex_);
        const auto made = songWorld_.find(playlist);
        return made == songWorld_.end() ? 0 : made->second;
    }

    bool HasDevice() const override { return true; }

    void AddSoundGroup(std::string_view name, std::vector<AudioClip> variations, SoundGroupSettings settings) override {
        const std::string key(name);
        auto found = groups_.find(key);
        if (found != groups_.end() && static_cast<int>(found->second.channels.size()) == std::max(1, settings.voices)) {
            Group& group = found->second;
            for (const int channel : group.channels) Mix_HaltChannel(channel);
            FreeChunks(group);
            group.clips = std::move(variations);
            group.settings = settings;
            return;
        }
        if (found != groups_.end()) {
            // A different number of voices: retire the old channels (they stay allocated, unused).
            for (const int channel : found->second.channels) {
                Mix_HaltChannel(channel);
                Mix_GroupChannel(channel, -1);
            }
            FreeChunks(found->second);
            groups_.erase(found);
        }
        Group group;
        group.clips = std::move(variations);
        group.settings = settings;
        group.tag = nextTag_++;
        const int voices = std::max(1, settings.voices);
        Mix_AllocateChannels(channelCount_ + voices);
        for (int i = 0; i < voices; ++i) {
            Mix_GroupChannel(channelCount_ + i, group.tag);
            group.channels.push_back(channelCount_ + i);
        }
        channelCount_ += voices;
        groups_.emplace(key, std::move(group));
    }

    bool HasSoundGroup(std::string_view name) const override {
        AdoptLoadedGroups();
        return groups_.find(name) != groups_.end();
    }

    void SetGroupVolume(std::string_view name, float volume) override {
        AdoptLoadedGroups();
        auto found = groups_.find(name);
        if (found == groups_.end()) {
            ReportOnce(name, "no such sound group");
            return;
        }
        found->second.settings.volume = std::clamp(volume, 0.0f, 1.0f);
    }

    bool PlaySound(std::string_view name, float pitch, float volume) override {
        AdoptLoadedGroups();
        auto found = groups_.find(name);
        if (found == groups_.end()) {
            // Still being made on the worker thread: it plays as soon as it is ready.
            if (!soundsDone_ && librarySounds_.find(name) != librarySounds_.end()) {
                waitingSounds_.push_back({std::string(name), pitch, volume});
                return true;
            }
            ReportOnce(name, "no such sound group");
            return false;
        }
        return PlayNow(found->second, pitch, volume);
    }

    void StopAllSounds() override { Mix_HaltChannel(-1); }
    void SetSoundVolume(float volume) override { soundVolume_ = std::clamp(volume, 0.0f, 1.0f); }

    void AddPlaylist(std::string_view name, std::vector<AudioClip> clips) override {
        Playlist playlist;
        for (AudioClip& clip : clips)
            if (!clip.samples.empty()) playlist.clips.push_back(std::make_shared<const AudioClip>(std::move(clip)));
        const std::lock_guard lock(mutex_);
        playlists_[std::string(name)] = std::move(playlist);
        // Asked for before its clips were ready: it starts now.
        if (waitingToStart_ && current_ == name) StartLocked(name);
    }

    bool HasPlaylist(std::string_view name) const override {
        const std::lock_guard lock(mutex_);
        return playlists_.find(name) != playlists_.end();
    }

    void StartPlaylist(std::string_view name) override {
        const std::lock_guard lock(mutex_);
        if (!KnowsPlaylistLocked(name)) return;
        current_ = std::string(name);
        pendingChange_.clear();
        StartLocked(name);
    }

    void ChangePlaylist(std::string_view name, bool playFirstClipNow) override {
        const std::lock_guard lock(mutex_);
        if (!KnowsPlaylistLocked(name)) return;
        if (playFirstClipNow || !main_.clip) {
            current_ = std::string(name);
            pendingChange_.clear();
            // Nothing playing and not to start at once: the new playlist waits for a start.
            if (playFirstClipNow) StartLocked(name);
            return;
        }
        current_ = std::string(name);
        pendingChange_ = main_.playlist == name ? std::string() : std::string(name);
    }

    std::string CurrentPlaylistName() const override {
        const std::lock_guard lock(mutex_);
        return current_;
    }

    void PauseMusic() override {
        const std::lock_guard lock(mutex_);
        paused_ = true;
    }
    void UnpauseMusic() override {
        const std::lock_guard lock(mutex_);
        paused_ = false;
    }
    bool IsMusicPaused() const override {
        const std::lock_guard lock(mutex_);
        return paused_;
    }

    void StopMusic() override {
        const std::lock_guard lock(mutex_);
        FadeOutMainLocked(kStartCrossFadeSeconds);
        current_.clear();
        pendingChange_.clear();
        waitingToStart_ = false;
    }

    void SetMusicVolume(float volume) override {
        const std::lock_guard lock(mutex_);
        musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    }

private:
    struct Chunk {
        std::vector<std::int16_t> frames;  // interleaved stereo, the device's format
        Mix_Chunk* chunk = nullptr;
    };

    struct Group {
        std::vector<AudioClip> clips;
        SoundGroupSettings settings;
        int tag = 0;
        std::vector<int> channels;
        std::size_t nextVariation = 0;
        // (variation, pitch in hundredths) -> the chunk made for it, built on first use.
        std::map<std::pair<std::size_t, int>, Chunk> chunks;
    };

    struct Playlist {
        std::vector<std::shared_ptr<const AudioClip>> clips;
    };

    // One clip being heard: where it is and how loud, with a ramp towards a target loudness.
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        std::string playlist;
        std::size_t index = 0;     // the clip's place in its playlist
        std::size_t position = 0;  // next sample
        float gain = 1.0f;
        float gainStep = 0.0f;     // per sample, towards target
        float target = 1.0f;
    };

    bool PlayNow(Group& group, float pitch, float volume) {
        if (group.clips.empty()) return false;
        const int channel = Mix_GroupAvailable(group.tag);
        if (channel < 0) return false;  // every voice of the group is busy
        const std::size_t variation = group.nextVariation++ % group.clips.size();
        Mix_Chunk* chunk = ChunkFor(group, variation, pitch);
        if (!chunk) return false;
        const float loudness = std::clamp(volume, 0.0f, 1.0f) * group.settings.volume * soundVolume_;
        Mix_Volume(channel, static_cast<int>(std::lround(loudness * MIX_MAX_VOLUME)));
        return Mix_PlayChannel(channel, chunk, 0) >= 0;
    }

    Mix_Chunk* ChunkFor(Group& group, std::size_t variation, float pitch) {
        const int hundredths = static_cast<int>(std::lround(std::clamp(pitch, 0.1f, 4.0f) * 100.0f));
        auto [it, added] = group.chunks.try_emplace({variation, hundredths});
        Chunk& chunk = it->second;
        if (!added) return chunk.chunk;
        const AudioClip& source = group.clips[variation];
        const AudioClip clip = hundredths == 100 ? source : source.Resampled(static_cast<float>(hundredths) / 100.0f);
        chunk.frames.resize(clip.samples.size() * 2);
        for (std::size_t i = 0; i < clip.samples.size(); ++i) chunk.frames[2 * i] = chunk.frames[2 * i + 1] = clip.samples[i];
        chunk.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(chunk.frames.data()),
                                        static_cast<Uint32>(chunk.frames.size() * sizeof(std::int16_t)));
        if (!chunk.chunk) ReportOnce("chunk", SDL_GetError());
        return chunk.chunk;
    }

    static void FreeChunks(Group& group) {
        for (auto& [key, chunk] : group.chunks)
            if (chunk.chunk) Mix_FreeChunk(chunk.chunk);  // the frames are ours; SDL_mixer leaves them
        group.chunks.clear();
    }

    void AdoptLoadedGroups() const {
        std::vector<LoadedGroup> ready;
        {
            const std::lock_guard lock(mutex_);
            ready.swap(ready_);
        }
        if (ready.empty()) return;
        auto* self = const_cast<SdlAudioMixer*>(this);
        for (LoadedGroup& loaded : ready) self->AddSoundGroup(loaded.name, std::move(loaded.clips), loaded.settings);
        // Plays asked for while their group was being made, in the order they were asked for.
        std::vector<WaitingSound> waiting;
        waiting.swap(self->waitingSounds_);
        for (WaitingSound& sound : waiting) {
            auto found = self->groups_.find(sound.group);
            if (found != self->groups_.end()) {
                self->PlayNow(found->second, sound.pitch, sound.volume);
            } else {
                self->waitingSounds_.push_back(std::move(sound));
            }
        }
    }

    // The worker's songs give way to the main thread and the audio callback.
    static void GiveWayToTheGame() {
#ifdef __linux__
        setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
    }

    void ReportOnce(std::string_view name, std::string_view problem) const {
        const std::string key = std::string(name) + ": " + std::string(problem);
        if (!reported_.insert(key).second) return;
        log_->Write(LogSeverity::Warning, "Sound", key);
    }

    bool KnowsPlaylistLocked(std::string_view name) {
        if (playlists_.find(name) != playlists_.end()) return true;
        if (librarySongs_.find(name) == librarySongs_.end()) {
            ReportOnce(name, "no such playlist");
            return false;
        }
        // Made when first asked for; it starts when ready.
        if (std::find(songsAsked_.begin(), songsAsked_.end(), name) == songsAsked_.end()) {
            songsAsked_.emplace_back(name);
            songWanted_.notify_one();
        }
        return true;
    }

    void StartLocked(std::string_view name) {
        const auto found = playlists_.find(name);
        if (found == playlists_.end() || found->second.clips.empty()) {
            waitingToStart_ = true;
            return;
        }
        waitingToStart_ = false;
        const auto& first = found->second.clips.front();
        if (main_.clip == first && main_.position < static_cast<std::size_t>(kRecentStartSeconds * kRate)) return;
        FadeOutMainLocked(kStartCrossFadeSeconds);
        main_ = Voice{first, std::string(name), 0, 0, 0.0f, 1.0f / (0.02f * kRate), 1.0f};
    }

    void FadeOutMainLocked(float seconds) {
        if (!main_.clip) return;
        fading_ = std::move(main_);
        fading_.target = 0.0f;
        fading_.gainStep = 1.0f / (seconds * kRate);
        main_ = Voice{};
    }

    static float NextSample(Voice& voice) {
        if (!voice.clip) return 0.0f;
        const float s = static_cast<float>(voice.clip->samples[voice.position]) / 32768.0f * voice.gain;
        if (voice.gain < voice.target) voice.gain = std::min(voice.target, voice.gain + voice.gainStep);
        else if (voice.gain > voice.target) voice.gain = std::max(voice.target, voice.gain - voice.gainStep);
        ++voice.position;
        return s;
    }

    // Runs on the audio thread: fills the music stream (interleaved stereo 16-bit).
    static void MusicHook(void* self, Uint8* stream, int bytes) {
        static_cast<SdlAudioMixer*>(self)->FillMusic(reinterpret_cast<std::int16_t*>(stream),
                                                     static_cast<std::size_t>(bytes) / (2 * sizeof(std::int16_t)));
    }

    void FillMusic(std::int16_t* out, std::size_t frames) {
        const std::lock_guard lock(mutex_);
        const float pauseStep = 1.0f / (kPauseRampSeconds * kRate);
        for (std::size_t i = 0; i < frames; ++i) {
            pauseGain_ = paused_ ? std::max(0.0f, pauseGain_ - pauseStep) : std::min(1.0f, pauseGain_ + pauseStep);
            float s = 0.0f;
            if (pauseGain_ > 0.0f) {
                s = NextSample(main_) + NextSample(fading_);
                AdvanceLocked();
            }
            const float value = std::clamp(s * musicVolume_ * pauseGain_, -1.0f, 1.0f) * 32767.0f;
            out[2 * i] = out[2 * i + 1] = static_cast<std::int16_t>(value);
        }
    }

    // After each sample: clip ends, bar ends (a change waiting for it) and finished fades.
    void AdvanceLocked() {
        if (fading_.clip && (fading_.gain <= 0.0f || fading_.position >= fading_.clip->samples.size())) fading_ = Voice{};
        if (!main_.clip) return;
        const AudioClip& clip = *main_.clip;
        const bool clipEnded = main_.position >= clip.samples.size();
        const bool barEnded = clip.barLength > 0 && main_.position % static_cast<std::size_t>(clip.barLength) == 0;
        const bool changeReady = !pendingChange_.empty() && playlists_.find(pendingChange_) != playlists_.end();
        if (changeReady && (clipEnded || barEnded)) {
            const auto next = playlists_.find(pendingChange_);
            pendingChange_.clear();
            if (next != playlists_.end() && !next->second.clips.empty()) {
                FadeOutMainLocked(kBarCrossFadeSeconds);
                if (fading_.clip && fading_.position >= fading_.clip->samples.size()) fading_ = Voice{};
                main_ = Voice{next->second.clips.front(), next->first, 0, 0, 1.0f, 0.0f, 1.0f};
                return;
            }
        }
        if (clipEnded) {
            // The playlist goes on with its next clip, and loops.
            const auto list = playlists_.find(main_.playlist);
            if (list == playlists_.end() || list->second.clips.empty()) {
                main_ = Voice{};
                return;
            }
            main_.index = (main_.index + 1) % list->second.clips.size();
            main_.clip = list->second.clips[main_.index];
            main_.position = 0;
        }
    }

    Log* log_;
    bool ownsSubsystem_;
    struct WaitingSound {
        std::string group;
        float pitch;
        float volume;
    };

    std::unique_ptr<SoundLibrary> library_;  // its Make calls run on the worker only
    std::set<std::string, std::less<>> librarySounds_;  // main thread only
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> soundsDone_{false};
    std::vector<WaitingSound> waitingSounds_;  // main thread only
    int wantedWorld_ = 1;                       // guarded by mutex_
    std::map<std::string, int, std::less<>> songWorld_;  // the world each made song is in; guarded by mutex_

    // Main thread only.
    std::map<std::string, Group, std::less<>> groups_;
    int channelCount_ = 0;
    int nextTag_ = 1;
    float soundVolume_ = 1.0f;
    mutable std::set<std::string> reported_;

    // Shared with the worker and the audio thread.
    mutable std::mutex mutex_;
    std::condition_variable songWanted_;
    std::vector<std::string> songsAsked_;  // songs to make, first asked first
    std::set<std::string, std::less<>> librarySongs_;  // the library's songs, made when asked for
    bool frameShown_ = false;
    mutable std::vector<LoadedGroup> ready_;
    std::map<std::string, Playlist, std::less<>> playlists_;
    std::string current_;
    std::string pendingChange_;  // a change waiting for the end of the bar
    bool waitingToStart_ = false;
    bool paused_ = false;
    float pauseGain_ = 1.0f;
    float musicVolume_ = kDefaultMusicVolume;
    Voice main_;
    Voice fading_;
};

}  // namespace

std::unique_ptr<AudioMixer> CreateSdlAudioMixer(Log& log) {
    const bool ownsSubsystem = SDL_WasInit(SDL_INIT_AUDIO) == 0;
    if (ownsSubsystem && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Write(LogSeverity::Warning, "sound",
                  std::string("no audio device (") + SDL_GetError() + "); the game plays on silently");
        return std::make_unique<NullAudioMixer>();
    }
    // No format changes allowed: SDL converts for the device, and the mixer always gets 16-bit stereo.
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, kChunkFrames, nullptr, 0) != 0) {
        log.Write(LogSeverity::Warning, "sound",
                  std::string("no audio device (") + Mix_GetError() + "); the game plays on silently");
        if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<NullAudioMixer>();
    }
    return std::make_unique<SdlAudioMixer>(log, ownsSubsystem);
}

void AfterFrameShown(AudioMixer& mixer) {
    if (auto* sdl = dynamic_cast<SdlAudioMixer*>(&mixer)) sdl->AfterFrameShown();
}

int WorldOfSong(const AudioMixer& mixer, std::string_view playlist) {
    const auto* sdl = dynamic_cast<const SdlAudioMixer*>(&mixer);
    return sdl ? sdl->WorldOfSong(playlist) : 0;
}

}  // namespace vortex
