// The desktop program's sound: the game's audio mixer on SDL_mixer. Sound groups play on channels
// of their own (a group with every voice busy refuses a play), pitch is made by resampling, and the
// music is the game's own playlist player feeding SDL_mixer's music stream with cross-fades. It
// knows no sound by name: the game hands it a library of sounds and songs, whose sounds it makes
// on a worker thread, so the first frame is not kept waiting; a sound asked for before its group
// is ready plays as soon as it is, never dropped. Each song is made when it is first asked for,
// after the first frame, at a low priority.
#pragma once

#include "platform/audio/AudioMixer.h"

#include <memory>
#include <string_view>

namespace vortex {

class Log;

/// A mixer on the default sound device, which makes the sounds of the library it is given
/// (UseSoundLibrary); when there is no device, the null mixer and one log line, and the game plays
/// on silently. Destroy the mixer (Engine::SetAudioMixer(nullptr)) before SDL_Quit.
std::unique_ptr<AudioMixer> CreateSdlAudioMixer(Log& log);

/// Called by the window after each frame it shows: takes in the sounds made meanwhile and starts
/// the plays that waited for them; the first call lets songs be made. Nothing for other mixers.
void AfterFrameShown(AudioMixer& mixer);

/// The world whose key and voices the song `playlist` was last made in; 0 while it is not made
/// (or for other mixers). For tests and diagnostics.
int WorldOfSong(const AudioMixer& mixer, std::string_view playlist);

}  // namespace vortex
