/*
 * Feeds short lists of event names to a RunEndWatch and checks its three answers after the last
 * event: whether the run has ended, whether the level has ended, and the result so far. The two
 * ends part at a first loss, which ends the level at once but leaves the run open while the rewind
 * may still be taken.
 */
#include "replay/RunEndWatch.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace vortex {
namespace {

TEST(RunEndWatch, ALossEndsTheRunOnlyOnceTheRewindIsTurnedDownOrUsedUp) {
    struct Case {
        const char* name;
        std::vector<std::string_view> events;
        // With LevelLost then WatchedAd, ended is false because play goes on, levelEnded stays
        // true from the loss, and result returns from Lost to Unfinished.
        bool ended;
        bool levelEnded;  // where a bot, which never takes the rewind, stops
        RunResult result;
    };
    const std::vector<Case> cases = {
        {"a win", {"LevelWon", "ShowVictoryScreen"}, true, true, RunResult::Won},
        {"won, the victory run still going", {"LevelWon"}, false, false, RunResult::Won},
        {"a loss with the rewind on offer", {"LevelLost"}, false, true, RunResult::Lost},
        {"the rewind turned down", {"LevelLost", "SkippedRewind"}, true, true, RunResult::Lost},
        {"the rewind taken, play goes on", {"LevelLost", "WatchedAd"}, false, true, RunResult::Unfinished},
        {"the rewind taken, then a win", {"LevelLost", "WatchedAd", "LevelWon", "ShowVictoryScreen"}, true, true, RunResult::Won},
        {"the rewind taken, then lost for good", {"LevelLost", "WatchedAd", "LevelLost", "LostLevelWithRewind"}, true, true, RunResult::Lost},
        {"a skip without a loss is nothing", {"SkippedRewind"}, false, false, RunResult::Unfinished},
        {"a loss in the frame of a win", {"LevelWon", "LevelLost", "ShowVictoryScreen"}, true, true, RunResult::Won},
        {"nothing after the end counts", {"LevelLost", "SkippedRewind", "WatchedAd"}, true, true, RunResult::Lost},
    };
    for (const Case& c : cases) {
        // A fresh watch for each case, since the answers build up from the events before.
        RunEndWatch watch;
        for (std::string_view event : c.events) watch.OnEvent(event);
        EXPECT_EQ(watch.Ended(), c.ended) << c.name;
        EXPECT_EQ(watch.LevelEnded(), c.levelEnded) << c.name;
        EXPECT_EQ(watch.Result(), c.result) << c.name;
    }
}

}  // namespace
}  // namespace vortex
