/*
 * Builds one table of start keys per level and uses it in both directions: CaptureStartValues
 * reads the save and the audio switches through it for a recording, and ApplyStartValues writes
 * the values back for a replay. A key missing from StartKeysFor is therefore neither recorded nor
 * applied. The audio switches are globals rather than save values and take a branch of their own
 * both ways.
 */
#include "replay/StartValues.h"

#include "economy/GemAmount.h"
#include "menus/AimGuideSwitch.h"
#include "powerups/PowerUpValues.h"
#include "platform/save/SaveFile.h"
#include "wiring/AudioStatus.h"

#include <algorithm>
#include <string>

namespace vortex {

namespace {

constexpr int kMaxStock = 1000000;
constexpr int kMaxGems = 1000000000;
constexpr int kLastLevel = 80;

constexpr std::string_view kDramaticMusicKey = "dramaticMusicOn";
constexpr std::string_view kHeartBeatKey = "heartBeatOn";

// Null for a key that is no audio switch. Callers dereference the result once audioSwitch is set,
// so a new switch in the table needs a branch here too.
bool* AudioSwitch(std::string_view key) {
    if (key == kDramaticMusicKey) return &AudioStatus::dramaticMusicOn;
    if (key == kHeartBeatKey) return &AudioStatus::heartBeatOn;
    return nullptr;
}

// "highScore" + level for the level's own best; the other keys are the same for every level.
std::string HighScoreKey(int level) { return "highScore" + std::to_string(level); }

}  // namespace

std::vector<StartKey> StartKeysFor(int level) {
    std::vector<StartKey> keys = {
        {std::string(PowerUpValues::bombAmount), false, 0, kMaxStock},
        {std::string(PowerUpValues::hourGlassAmount), false, 0, kMaxStock},
        {std::string(PowerUpValues::lighteningAmount), false, 0, kMaxStock},
        {std::string(PowerUpValues::paintAmount), false, 0, kMaxStock},
        {std::string(PowerUpValues::reverseAmount), false, 0, kMaxStock},
        {std::string(GemAmount::kGemsKey), false, 0, kMaxGems},
        {std::string(AimGuideSwitch::kAimGuideKey), true, 0, 1},
        {"savedLevel", false, 0, kLastLevel},
        {std::string(kDramaticMusicKey), true, 0, 1, true},
        {std::string(kHeartBeatKey), true, 0, 1, true},
    };
    // Level 80 still has a best score to carry; level 0 or 81 gets the shared keys only.
    if (level >= 1 && level <= kLastLevel) keys.push_back({HighScoreKey(level), false, 0, ReplayLimits::kMaxScore});
    // CaptureStartValues walks the table in this order, and that is what keeps a run's start list
    // sorted by key.
    std::sort(keys.begin(), keys.end(), [](const StartKey& a, const StartKey& b) { return a.key < b.key; });
    return keys;
}

bool FindStartKey(std::string_view key, int level, StartKey& found) {
    for (const StartKey& k : StartKeysFor(level)) {
        if (k.key == key) {
            found = k;
            return true;
        }
    }
    return false;
}

std::vector<StartValue> CaptureStartValues(const SaveFile& save, int level) {
    std::vector<StartValue> values;
    for (const StartKey& k : StartKeysFor(level)) {
        if (k.audioSwitch) {
            // Only a switch that is on is listed: off is how a game starts.
            if (*AudioSwitch(k.key)) values.push_back({k.key, 1});
            continue;
        }
        if (!save.HasKey(k.key)) continue;
        const int value = k.isBool ? (save.LoadBool(k.key) ? 1 : 0) : save.LoadInt(k.key);
        values.push_back({std::string(k.key), std::clamp(value, k.min, k.max)});
    }
    return values;
}

void ApplyStartValues(const std::vector<StartValue>& values, int level, SaveFile& save) {
    // Cleared first because a recording lists only the switches that were on.
    AudioStatus::dramaticMusicOn = false;
    AudioStatus::heartBeatOn = false;
    for (const StartValue& v : values) {
        StartKey k;
        // A key the table does not know is skipped, not written to the save.
        if (!FindStartKey(v.key, level, k)) continue;
        if (k.audioSwitch) {
            *AudioSwitch(k.key) = v.value != 0;
        } else if (k.isBool) {
            save.SaveBool(k.key, v.value != 0);
        } else {
            save.SaveInt(k.key, v.value);
        }
    }
}

}  // namespace vortex
