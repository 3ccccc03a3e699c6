// A mixer for tests: records every play and every music call in order, answers like a mixer with
// a device, and can be told to refuse a group's next plays (as a busy group does).
#pragma once

#include "platform/audio/AudioMixer.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vortex::test {

struct RecordedPlay {
    std::string group;
    float pitch = 1.0f;
    bool played = false;
    long long attempt = 0;  // the mixer's own count of play attempts, from 1
};

class RecordingAudioMixer final : public AudioMixer {
public:
    bool HasDevice() const override { return true; }

    void AddSoundGroup(std::string_view name, std::vector<AudioClip>, SoundGroupSettings) override {
        unknown.erase(std::string(name));
    }
    bool HasSoundGroup(std::string_view name) const override { return unknown.count(std::string(name)) == 0; }
    void SetGroupVolume(std::string_view, float) override {}
    bool PlaySound(std::string_view group, float pitch = 1.0f, float = 1.0f) override {
        const std::string name(group);
        bool played = HasSoundGroup(name);
        if (played && refuseNext[name] > 0) {
            --refuseNext[name];
            played = false;
        }
        plays.push_back({name, pitch, played, static_cast<long long>(plays.size()) + 1});
        return played;
    }
    void StopAllSounds() override {}
    void SetSoundVolume(float) override {}

    void AddPlaylist(std::string_view, std::vector<AudioClip>) override {}
    bool HasPlaylist(std::string_view) const override { return true; }
    void StartPlaylist(std::string_view name) override {
        current = std::string(name);
        music.push_back("start " + current);
    }
    void ChangePlaylist(std::string_view name, bool playFirstClipNow) override {
        current = std::string(name);
        music.push_back(std::string(playFirstClipNow ? "change now " : "change later ") + current);
    }
    std::string CurrentPlaylistName() const override { return current; }
    void PauseMusic() override {
        paused = true;
        music.push_back("pause");
    }
    void UnpauseMusic() override {
        paused = false;
        music.push_back("unpause");
    }
    bool IsMusicPaused() const override { return paused; }
    void StopMusic() override { current.clear(); }
    void SetMusicVolume(float) override {}
    void UseMusicOfWorld(int world) override { musicWorld = world; }

    /// The groups of the plays that sounded, in order.
    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        for (const auto& p : plays)
            if (p.played) names.push_back(p.group);
        return names;
    }

    std::vector<RecordedPlay> plays;
    std::vector<std::string> music;
    std::string current;
    bool paused = false;
    int musicWorld = 0;  // the world whose music was asked for last, 0 for none
    /// Groups this mixer does not know (every other name is known).
    std::set<std::string> unknown;
    /// How many of a group's next plays are refused.
    std::map<std::string, int> refuseNext;
};

}  // namespace vortex::test
