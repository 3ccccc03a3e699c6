// The game's sounds for the mixer: every sound group and playlist it asks for by name, made by the
// game's synthesiser from one seed, so the game sounds the same each time it starts. A new sound
// is a name in SoundGroupName (kAll, or kAllPlaylists for music) and its recipe in SoundSynth.
#pragma once

#include "platform/audio/SoundLibrary.h"

#include <memory>

namespace vortex {

class AudioMixer;

/// The library of the game's sounds.
std::unique_ptr<SoundLibrary> MakeGameSounds();

/// Hands the game's sounds to the mixer (a desktop mixer then makes them in the background).
void RegisterGameSounds(AudioMixer& mixer);

}  // namespace vortex
