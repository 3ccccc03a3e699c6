#include "support/LevelHarness.h"
#include "level/TimeKeeper.h"
#include <gtest/gtest.h>
#include <iostream>
namespace vortex { namespace {
using test::LevelHarness;
TEST(TimeKeeperProbe, Probe) {
    LevelHarness level(LevelHarness::ReadFixture("chain/straight.json"));
    level.Seconds(20);
    for (auto& e : level.events.All()) std::cout << e.frame << " " << e.name << "\n";
}
}}
