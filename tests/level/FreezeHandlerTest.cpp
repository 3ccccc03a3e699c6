/*
 * Emits FreezePlayer twice, one second apart, and checks that each brings its own UnfreezePlayer
 * 2.5 seconds later, with neither one replacing the other.
 */
#include "support/LevelHarness.h"

#include "wiring/EventName.h"

#include <gtest/gtest.h>

namespace vortex {
namespace {

using test::LevelHarness;

TEST(FreezeHandler, EachFreezeThawsOnItsOwnClock) {
    LevelHarness level(LevelHarness::ReadFixture("level/flow.json"));
    level.Seconds(1.0);
    level.engine.events.Emit(EventName::FreezePlayer);
    const double first = level.engine.time.SceneGameTime();
    level.Seconds(1.0);
    level.engine.events.Emit(EventName::FreezePlayer);
    level.Seconds(5.0);

    const auto thaws = level.events.Of(EventName::UnfreezePlayer);
    ASSERT_EQ(thaws.size(), 2u);
    EXPECT_NEAR(thaws[0]->time - first, 2.5, 1e-3);
    // The second freeze began 1 second later: 1 + 2.5 = 3.5.
    EXPECT_NEAR(thaws[1]->time - first, 3.5, 1e-3);
}

}  // namespace
}  // namespace vortex
