// The desktop program run as a player starts it, in a real window under Xvfb: pictures of a level
// and of the main menu, a whole game played by the bot, and starting and quitting without sound or
// without a display.
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace vortex::test {
namespace {

std::string Level(const char* file) { return std::string("'") + VORTEX_TEST_DATA_DIR + "/" + file + "'"; }

TEST(DesktopProgram, ScreenshotsOfALevelShowTheGameAndChangeOverTime) {
    const auto dir = FreshFolder("shots");
    // The first moment has the marker opening the track; the later ones the chain rolling in.
    const char* moments[] = {"1.5", "9", "9"};
    SDL_Surface* pictures[3] = {};
    for (int i = 0; i < 3; ++i) {
        const auto path = dir / ("shot" + std::to_string(i) + ".png");
        const GameRunResult run = RunGame("--level 1 --seed 4 --screenshot '" + path.string() + "' --at " + moments[i],
                                       "SDL_AUDIODRIVER=dummy", 60, dir);
        ASSERT_EQ(run.status, 0) << run.err;
        pictures[i] = LoadRgba(path);
        ASSERT_NE(pictures[i], nullptr) << IMG_GetError();
    }
    for (SDL_Surface* picture : pictures) {
        const PictureStats stats = Measure(picture);
        EXPECT_EQ(stats.width, 1280);
        EXPECT_EQ(stats.height, 720);
        EXPECT_GT(stats.lumaDeviation, 8.0) << "a nearly uniform picture";
        EXPECT_GT(stats.distinctColours, 200);
    }
    EXPECT_GT(MeanDifference(pictures[0], pictures[1]), 1.0) << "the level looks the same at 1.5 s and 9 s";
    // The same moment of the same seed is the same picture, so a picture can be compared later.
    EXPECT_EQ(MeanDifference(pictures[1], pictures[2]), 0.0);
    for (SDL_Surface* picture : pictures) SDL_FreeSurface(picture);
}

TEST(DesktopProgram, TheMainMenuCanBePhotographedLikeALevel) {
    const auto dir = FreshFolder("menushot");
    const auto path = dir / "menu.png";
    const GameRunResult run = RunGame("--level 0 --screenshot '" + path.string() + "' --at 1", "SDL_AUDIODRIVER=dummy", 60, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("scene 0"), std::string::npos) << run.out;
    SDL_Surface* picture = LoadRgba(path);
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    const PictureStats stats = Measure(picture);
    EXPECT_GT(stats.lumaDeviation, 8.0) << "a nearly uniform picture";
    EXPECT_GT(stats.distinctColours, 200);
    SDL_FreeSurface(picture);
}

// The mean colour of one thumbnail of the contact sheet (8 columns of 320 x 180 with 8 pixels between
// and a 30-pixel caption under each).
std::array<double, 3> ThumbnailMean(const SDL_Surface* sheet, int index) {
    const int left = 8 + (index % 8) * 328, top = 8 + (index / 8) * 218;
    std::array<double, 3> sum{};
    for (int y = top; y < top + 180; ++y) {
        const auto* row = static_cast<const Uint8*>(sheet->pixels) + y * sheet->pitch;
        for (int x = left; x < left + 320; ++x)
            for (int k = 0; k < 3; ++k) sum[static_cast<std::size_t>(k)] += row[x * 4 + k];
    }
    for (double& v : sum) v /= 320.0 * 180.0;
    return sum;
}

TEST(DesktopProgram, TheContactSheetShowsEveryLevelInItsWorldsColours) {
    const auto dir = FreshFolder("sheet");
    const auto path = dir / "levels.png";
    const GameRunResult run = RunGame("--contact-sheet '" + path.string() + "' --at 1", "SDL_AUDIODRIVER=dummy", 120, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("80 levels"), std::string::npos) << run.out;
    SDL_Surface* sheet = LoadRgba(path);
    ASSERT_NE(sheet, nullptr) << IMG_GetError();
    EXPECT_EQ(sheet->w, 8 + 8 * 328);
    EXPECT_EQ(sheet->h, 8 + 10 * 218);
    // The first level of each world: violet, teal, ember and blue skies behind the tracks.
    const std::array<double, 3> world1 = ThumbnailMean(sheet, 0), world2 = ThumbnailMean(sheet, 20),
                                world3 = ThumbnailMean(sheet, 40), world4 = ThumbnailMean(sheet, 60);
    EXPECT_GT(world1[2], world1[1]) << "world 1 is violet: more blue than green";
    EXPECT_GT(world2[1], world2[0]) << "world 2 is teal: more green than red";
    EXPECT_GT(world3[0], world3[2]) << "world 3 is ember: more red than blue";
    EXPECT_GT(world4[2], world4[0]) << "world 4 is blue: more blue than red";
    SDL_FreeSurface(sheet);
}

TEST(DesktopProgram, TheBotWinsALevelInTheWindow) {
    const auto dir = FreshFolder("bot");
    const GameRunResult run = RunGame("--level 1 --bot --seed 5 --quit-at-end --save-dir '" + dir.string() + "'",
                                   "SDL_AUDIODRIVER=dummy", 200, dir);
    // --quit-at-end ends the run with the level's summary: status 0 for a win, 3 for a loss. (The
    // victory panel holds the game paused behind it, so the state itself reads "Paused".)
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"summary\""), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("\"stars\":0"), std::string::npos) << "a win earns stars: " << run.out;
}

TEST(DesktopProgram, StartsAndQuitsCleanlyWithoutAnAudioDevice) {
    const auto dir = FreshFolder("silent");
    const GameRunResult run = RunGame("--level 1 --quit-after 1.5 --save-dir '" + dir.string() + "'",
                                   "SDL_AUDIODRIVER=no-such-device", 60, dir);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("Assertion"), std::string::npos) << run.err;
}

TEST(DesktopProgram, WithoutADisplayItPointsToTheHeadlessRunner) {
    const auto dir = FreshFolder("nodisplay");
    // With x11 forced, and with no driver named at all (SDL would draw off screen unseen).
    for (const char* environment : {"-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11",
                                    "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"}) {
        SCOPED_TRACE(environment);
        const GameRunResult run = RunGame("--level 1 --quit-after 5", environment, 30, dir);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("./play --headless"), std::string::npos) << run.err;
    }
}

TEST(DesktopProgram, BadInputIsOneClearLineAndStatusTwo) {
    const auto dir = FreshFolder("bad");
    struct Case {
        std::string arguments;
        std::string mentions;
    };
    const Case cases[] = {
        {"--level 81", "--level"},
        {"--level-file " + Level("levels/syntax_error.json"), "syntax_error.json"},
        {"--level 1 --script /no/such/script.txt", "script"},
        {"--at 3", "--screenshot"},
        {"--screenshot a.png --contact-sheet b.png", "one at a time"},
        {"--frobnicate", "unknown option"},
    };
    for (const Case& c : cases) {
        const GameRunResult run = RunGame(c.arguments, "SDL_AUDIODRIVER=dummy", 30, dir);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << c.arguments << ": " << run.err;
        EXPECT_LE(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
    }
}

}  // namespace
}  // namespace vortex::test
