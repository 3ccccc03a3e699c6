// The values a level reads as it starts and that change what it does: from the save, the booster
// stocks, the gems the in-level shop and the rewind spend, the aim guide switch, the furthest level
// reached and this level's best; from the game's audio switches, whether the dramatic music and
// the close-to-end warning were already started this run (each is asked for once). A recorded run
// keeps them so its replay starts from a fresh save holding exactly these; anything else a level
// reads only feeds analytics or the menus.
#pragma once

#include "replay/ReplayRun.h"

#include <string>
#include <string_view>
#include <vector>

namespace vortex {

class SaveFile;

/// What one start key may hold.
struct StartKey {
    std::string key;
    bool isBool = false;
    int min = 0;
    int max = 0;
    /// One of the game's audio switches (AudioStatus) rather than a save value.
    bool audioSwitch = false;
};

/// The keys of level's start values, in key order.
std::vector<StartKey> StartKeysFor(int level);

/// The start key of that name for level; false when a run may not carry it.
bool FindStartKey(std::string_view key, int level, StartKey& found);

/// The values the save holds now for the level's start keys, sorted by key (absent keys left out).
/// A value outside its key's range is clamped into it, so the run stays readable.
std::vector<StartValue> CaptureStartValues(const SaveFile& save, int level);

/// Puts the values into save, each with its key's type, and sets the audio switches (those not
/// listed go off, as in a game just started).
void ApplyStartValues(const std::vector<StartValue>& values, int level, SaveFile& save);

}  // namespace vortex
