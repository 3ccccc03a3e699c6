// The mixer of a game without a sound device (headless runs, tests, a machine with no audio): it
// answers every call like a mixer whose device is missing. No sound ever plays, so PlaySound always
// answers false; the music player's state (current playlist, paused) is kept, so the game's music
// logic behaves the same with and without a device.
#pragma once

#include "platform/audio/AudioMixer.h"

#include <set>
#include <string>

namespace vortex {

class NullAudioMixer final : public AudioMixer {
public:
    bool HasDevice() const override { return false; }

    void AddSoundGroup(std::string_view name, std::vector<AudioClip> variations,
                       SoundGroupSettings settings = {}) override;
    bool HasSoundGroup(std::string_view name) const override;
    void SetGroupVolume(std::string_view, float) override {}
    /// Nothing can play without a device: always false.
    bool PlaySound(std::string_view, float = 1.0f, float = 1.0f) override { return false; }
    void StopAllSounds() override {}
    void SetSoundVolume(float) override {}

    void AddPlaylist(std::string_view name, std::vector<AudioClip> clips) override;
    bool HasPlaylist(std::string_view name) const override;
    void StartPlaylist(std::string_view name) override { current_ = std::string(name); }
    void ChangePlaylist(std::string_view name, bool) override { current_ = std::string(name); }
    std::string CurrentPlaylistName() const override { return current_; }
    void PauseMusic() override { paused_ = true; }
    void UnpauseMusic() override { paused_ = false; }
    bool IsMusicPaused() const override { return paused_; }
    void StopMusic() override { current_.clear(); }
    void SetMusicVolume(float) override {}

private:
    std::set<std::string, std::less<>> groups_;
    std::set<std::string, std::less<>> playlists_;
    std::string current_;
    bool paused_ = false;
};

}  // namespace vortex
