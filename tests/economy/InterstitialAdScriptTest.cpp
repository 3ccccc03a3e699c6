// The end-of-level buttons pass through the interstitial pacing on their way to the level loading:
// restart reloads the level, next level loads the one after it.
#include "support/LevelHarness.h"

#include "wiring/EventName.h"

#include <gtest/gtest.h>

namespace vortex {
namespace {

using test::LevelHarness;

TEST(InterstitialAdScript, PassesTheRestartAndNextLevelButtonsOnToTheLevelLoading) {
    const struct {
        std::string_view button;
        std::string_view levelEvent;
        int loadedBuildIndex;
    } cases[] = {{EventName::RestartButton, EventName::RestartLevel, 12},
                 {EventName::LevelWonButton, EventName::NextLevelActivated, 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        LevelHarness level(LevelHarness::ReadFixture("panels/panel.json"));
        level.Frames(1);
        level.scene().CreateObject("LeftBehind");
        level.engine.events.Emit(c.button);
        EXPECT_EQ(level.events.Names({EventName::RestartLevel, EventName::NextLevelActivated}),
                  (std::vector<std::string>{std::string(c.levelEvent)}));
        level.Frames(1);
        EXPECT_EQ(level.scene().FindIncludingInactive("LeftBehind"), nullptr);
        EXPECT_EQ(level.scene().BuildIndex(), c.loadedBuildIndex);
    }
}

}  // namespace
}  // namespace vortex
