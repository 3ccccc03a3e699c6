/*
 * Counts failed attempts and used power-ups in the save file as events arrive, and sends summaries
 * built from those counters. LoadLevelData copies the saved level, hours and failed tries into
 * fields, from which the events are then filled. The start-up summaries go out directly from
 * Start, while the won-level summary runs as a routine because it has to wait first.
 */
#include "economy/AnalyticsManager.h"

#include "economy/InterstitialAdScript.h"
#include "level/TimeKeeper.h"
#include "platform/core/Engine.h"
#include "platform/services/Analytics.h"
#include "scoring/ScoreManager.h"
#include "wiring/EventName.h"

#include <array>

namespace vortex {
namespace {

// Only read here, with 0 as the value when nothing is stored.
constexpr std::string_view kHoursInGameKey = "hoursInGame";
// These serve both as save keys and as parameter names in the event, so changing one changes both.
constexpr std::array<std::string_view, 5> kBoosterUseKeys{"OnBombButton", "OnHourGlassButton", "OnLighteningButton",
                                                          "OnPaintButton", "OnReverseButton"};
// Each parameter carries the counter named like it with a capital first letter.
constexpr std::array<std::string_view, 6> kVideoParameters{"ploverAdsShop", "ploverAdsRewind", "ploverAdsPreGame",
                                                           "kestrelShop", "kestrelRewind", "kestrelPreGame"};

void AddInt(std::vector<AnalyticsParameter>& out, std::string_view name, int value) {
    out.push_back({std::string(name), value});
}

void AddFloat(std::vector<AnalyticsParameter>& out, std::string_view name, float value) {
    out.push_back({std::string(name), value});
}

}  // namespace

void AnalyticsManager::Start() {
    EventBus& events = engine().events;
    events.Subscribe(EventName::LevelWon, [this] { OnLevelWon(); });
    // A skipped rewind and a loss with rewind both count as one failed attempt at the saved level.
    events.Subscribe(EventName::SkippedRewind, [this] { OnFailedAttempt(); });
    events.Subscribe(EventName::LostLevelWithRewind, [this] { OnFailedAttempt(); });
    // All five power-ups share one handler, so the counter holds their total and not which one was
    // used.
    for (std::string_view name : {EventName::PausePowerUpActivated, EventName::ReversePowerUpActivated,
                                  EventName::BombPowerUpActivated, EventName::PaintPowerUpActivated,
                                  EventName::LightiningPowerUpActivated}) {
        events.Subscribe(name, [this] { OnPowerUpActivated(); });
    }
    SendFirstLogin();
    SendFirstLoginAdData();
    SaveFile& save = engine().Save();
    // Starts the count afresh for this level. With no key there is nothing to reset, since readers
    // default to 0.
    if (save.HasKey(kPowerUpsUsedKey)) save.SaveInt(kPowerUpsUsedKey, 0);
}

// Builds the key from the prefix and the saved level, so level 7 gives "levelTries7". The result
// refers to the shared stringBuilder and holds only until that is next changed; copy it to keep it
// longer.
const std::string& AnalyticsManager::LevelTriesKey() {
    stringBuilder.assign(kLevelTriesPrefix);
    stringBuilder += std::to_string(engine().Save().LoadInt(InterstitialAdScript::kSavedLevelKey, 0));
    return stringBuilder;
}

void AnalyticsManager::LoadLevelData() {
    const SaveFile& save = engine().Save();
    level = save.LoadInt(InterstitialAdScript::kSavedLevelKey, 0);
    hoursInGame = save.LoadFloat(kHoursInGameKey, 0.0f);
    failedTries = save.LoadInt(LevelTriesKey(), 0);
}

void AnalyticsManager::SendFirstLogin() {
    Engine& e = engine();
    SaveFile& save = e.Save();
    const std::string today = WallClock::LocalDateText(e.clock.Now());
    // Compares date texts for equality, so any change of the local date, even backwards, allows
    // another send.
    if (save.HasKey(kSentDataKey) && save.LoadString(kSentDataKey) == today) return;
    // Stored before the event is built, so a later start on the same date returns above.
    save.SaveString(kSentDataKey, today);
    LoadLevelData();
    std::vector<AnalyticsParameter> parameters;
    AddInt(parameters, "level", level);
    AddFloat(parameters, "hoursInGame", hoursInGame);
    AddInt(parameters, "failedTries", failedTries);
    for (std::string_view key : kBoosterUseKeys) AddInt(parameters, key, save.LoadInt(key, 0));
    e.analytics().SendEvent("FirstLogin", std::move(parameters));
}

void AnalyticsManager::SendFirstLoginAdData() {
    Engine& e = engine();
    std::vector<AnalyticsParameter> parameters;
    AddInt(parameters, "level", level);
    AddFloat(parameters, "hoursInGame", hoursInGame);
    for (std::string_view name : kVideoParameters) {
        std::string key(name);
        // Shifts a lowercase ASCII letter to its capital: 'k' is 107, and 107 - 97 + 65 = 75,
        // which is 'K'. A name starting with anything else would give a wrong key.
        key[0] = static_cast<char>(key[0] - 'a' + 'A');
        AddInt(parameters, name, e.Save().LoadInt(key, 0));
    }
    e.analytics().SendEvent("FirstLoginAdData", std::move(parameters));
}

void AnalyticsManager::OnFailedAttempt() {
    SaveFile& save = engine().Save();
    // The reference stays good for both the load and the save, because nothing in between rebuilds
    // the key.
    const std::string& key = LevelTriesKey();
    save.SaveInt(key, save.LoadInt(key, 0) + 1);
}

void AnalyticsManager::OnPowerUpActivated() {
    SaveFile& save = engine().Save();
    save.SaveInt(kPowerUpsUsedKey, save.LoadInt(kPowerUpsUsedKey, 0) + 1);
}

void AnalyticsManager::OnLevelWon() { StartOwnRoutine(SendLevelWon()); }

// Waits for the score keeping to add its last points before reporting the score.
Routine AnalyticsManager::SendLevelWon() {
    Engine& e = engine();
    // Measured in real time, so the wait also ends if game time is stopped or slowed.
    const double startedAt = e.time.RealTime();
    while (e.time.RealTime() - startedAt < kWaitForScoreSeconds) co_await WaitFrame{};
    // Loaded after the wait, so the event carries the values saved at the moment of sending.
    LoadLevelData();
    const SaveFile& save = e.Save();
    std::vector<AnalyticsParameter> parameters;
    AddInt(parameters, "level", level);
    AddFloat(parameters, "hoursInGame", hoursInGame);
    // Without a time keeper or score manager the event is still sent, with 0 in that place.
    AddFloat(parameters, "minutesInThisLevel", TimeKeeper::instance ? TimeKeeper::instance->MinutesInThisLevel() : 0.0f);
    AddInt(parameters, "score", ScoreManager::instance ? ScoreManager::instance->currentScore : 0);
    AddInt(parameters, "failedTries", failedTries);
    AddInt(parameters, "powerUpsUsedInLevel", save.LoadInt(kPowerUpsUsedKey, 0));
    AddFloat(parameters, "trackPercentage",
             save.HasKey(kTrackPercentageKey) ? save.LoadFloat(kTrackPercentageKey) : kMissingTrackPercentage);
    e.analytics().SendEvent("LevelWon", std::move(parameters));
}

}  // namespace vortex
