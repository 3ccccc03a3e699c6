// The player's sound device lent to a second engine (a kept run watched in the window): its sounds
// and music play through the player's mixer, but the player's loudness settings stay as they are
// (the second engine's save would otherwise set them), and what the music was is put back when
// the loan ends.
#pragma once

#include "platform/audio/AudioMixer.h"

#include <string>

namespace vortex::app {

class LentAudioMixer : public AudioMixer {
public:
    explicit LentAudioMixer(AudioMixer& owner)
        : owner_(owner), playlist_(owner.CurrentPlaylistName()), paused_(owner.IsMusicPaused()) {}
    /// Silences what the borrower left playing and brings back the owner's music.
    ~LentAudioMixer() override {
        owner_.StopAllSounds();
        if (changedWorld_ && ownerWorld_ > 0) owner_.UseMusicOfWorld(ownerWorld_);
        if (playlist_.empty()) {
            owner_.StopMusic();
        } else if (owner_.CurrentPlaylistName() != playlist_ || changedWorld_) {
            owner_.ChangePlaylist(playlist_, true);
        }
        if (paused_ && !owner_.IsMusicPaused()) owner_.PauseMusic();
        if (!paused_ && owner_.IsMusicPaused()) owner_.UnpauseMusic();
    }

    /// The world whose music the owner played before the loan (0: unknown, left as the borrower set it).
    void RestoreWorldOnReturn(int world) { ownerWorld_ = world; }

    bool HasDevice() const override { return owner_.HasDevice(); }
    void AddSoundGroup(std::string_view name, std::vector<AudioClip> variations, SoundGroupSettings settings = {}) override {
        owner_.AddSoundGroup(name, std::move(variations), settings);
    }
    bool HasSoundGroup(std::string_view name) const override { return owner_.HasSoundGroup(name); }
    void SetGroupVolume(std::string_view name, float volume) override { owner_.SetGroupVolume(name, volume); }
    bool PlaySound(std::string_view group, float pitch = 1.0f, float volume = 1.0f) override {
        return owner_.PlaySound(group, pitch, volume);
    }
    void StopAllSounds() override { owner_.StopAllSounds(); }
    void SetSoundVolume(float) override {}
    void AddPlaylist(std::string_view name, std::vector<AudioClip> clips) override { owner_.AddPlaylist(name, std::move(clips)); }
    bool HasPlaylist(std::string_view name) const override { return owner_.HasPlaylist(name); }
    void StartPlaylist(std::string_view name) override { owner_.StartPlaylist(name); }
    void ChangePlaylist(std::string_view name, bool playFirstClipNow) override { owner_.ChangePlaylist(name, playFirstClipNow); }
    std::string CurrentPlaylistName() const override { return owner_.CurrentPlaylistName(); }
    void PauseMusic() override { owner_.PauseMusic(); }
    void UnpauseMusic() override { owner_.UnpauseMusic(); }
    bool IsMusicPaused() const override { return owner_.IsMusicPaused(); }
    void StopMusic() override { owner_.StopMusic(); }
    void SetMusicVolume(float) override {}
    void UseMusicOfWorld(int world) override {
        changedWorld_ = true;
        owner_.UseMusicOfWorld(world);
    }

private:
    AudioMixer& owner_;
    std::string playlist_;
    bool paused_ = false;
    bool changedWorld_ = false;
    int ownerWorld_ = 0;
};

}  // namespace vortex::app
