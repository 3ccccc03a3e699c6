// The window plays the same game as the headless runner: the same level, seed, save and inputs give
// the same trace, byte for byte, whether the display paces the window (one step a pass) or passes
// come as fast as they can (most of them without a step, each drawn part of the way between steps).
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace vortex::test {
namespace {

TEST(WindowTrace, TheWindowAndTheHeadlessRunnerWriteTheSameTrace) {
    const std::string script = std::string("'") + VORTEX_TEST_DATA_DIR + "/window/pause-and-leave.script'";
    const std::string run = "--level 3 --seed 7 --frames 400 --bot --script " + script;

    const auto headless = FreshFolder("trace-headless");
    const std::string simCommand = std::string("'") + VORTEX_SIM_PATH + "' " + run + " --save-dir '" +
                                   (headless / "save").string() + "' --trace '" + (headless / "trace").string() +
                                   "' >/dev/null 2>&1";
    std::filesystem::create_directories(headless / "save");
    ASSERT_EQ(std::system(simCommand.c_str()), 0);
    const std::string expected = ReadAll(headless / "trace");
    // The run pauses, leaves the level and reaches the main menu: a scene load on the way.
    ASSERT_NE(expected.find("\"GamePaused\""), std::string::npos) << expected;
    ASSERT_NE(expected.find("\"scene\":0"), std::string::npos) << expected;

    for (const std::string& display : {std::string(), std::string(" SDL_RENDER_VSYNC=0")}) {
        const auto window = FreshFolder("trace-window");
        std::filesystem::create_directories(window / "save");
        const GameRunResult played = RunGame("--window " + run + " --save-dir '" + (window / "save").string() +
                                              "' --trace '" + (window / "trace").string() + "'",
                                          "SDL_AUDIODRIVER=dummy" + display, 300, window);
        ASSERT_EQ(played.status, 0) << display << "\n" << played.err;
        EXPECT_EQ(ReadAll(window / "trace"), expected) << "window" << display;
    }
}

}  // namespace
}  // namespace vortex::test
