/*
 * Turns a stream of event names into the state of a run. LevelWon only marks the win;
 * ShowVictoryScreen ends the run, and once ended nothing changes it.
 */
#include "replay/RunEndWatch.h"

#include "wiring/EventName.h"

namespace vortex {

const std::array<std::string_view, 6>& RunEndWatch::Events() {
    static const std::array<std::string_view, 6> events = {
        EventName::LevelWon,      EventName::ShowVictoryScreen,   EventName::LevelLost,
        EventName::SkippedRewind, EventName::LostLevelWithRewind, EventName::WatchedAd};
    return events;
}

void RunEndWatch::OnEvent(std::string_view name) {
    if (ended_) return;
    if (name == EventName::LevelWon) won_ = true;
    if (name == EventName::ShowVictoryScreen) ended_ = true;
    if (name == EventName::LevelLost) lost_ = lostOnce_ = true;
    // The rewind was taken (by video or gems): the level goes on.
    if (name == EventName::WatchedAd) lost_ = false;
    // Both events count only while a loss stands, so SkippedRewind without a LevelLost before it
    // is ignored.
    if (lost_ && (name == EventName::SkippedRewind || name == EventName::LostLevelWithRewind)) ended_ = true;
}

}  // namespace vortex
