// The level generator and checker on small descriptions: shapes become tracks where they were
// asked for, the cannon finds room, bad descriptions and bad layouts are named, and the checker
// fills star thresholds into the file.
#include "LevelChecker.h"
#include "LevelGenerator.h"
#include "ShapeSampler.h"
#include "StarPlacement.h"

#include "scenes/LevelFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace vortex::levels {
namespace {

// A one-track level description around the given track object.
std::string Description(const std::string& track, const std::string& extra = "") {
    // The extra text lands after the tracks array inside the same object, so it has to begin with
    // a comma. A key given there may repeat an earlier one: the palette case below adds a second
    // "palette" and expects the error for that later value, 9.
    return R"({ "level": 25, "palette": 3, "tracks": [ )" + track + " ]" + extra + " }";
}

// Writes the generated level to a temporary file and checks it without the bot.
LevelReport CheckGenerated(const Json& level, const std::string& name) {
    // The process id keeps test processes running side by side from writing over each other's
    // file, and the name keeps the callers within one process apart.
    const auto path = std::filesystem::temp_directory_path() / ("vortex-levels-" + std::to_string(::getpid()) + "-" + name);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the checker opens it.
    std::ofstream(path) << FormatLevelJson(level);
    CheckOptions options;
    // With no seeds no games are played, so the report rests on the file and its layout alone.
    options.seeds = 0;
    LevelReport report = CheckLevelFile(path.string(), options);
    std::filesystem::remove(path);
    return report;
}

// Joins the errors one to a line, so that a test can search them all for a fragment and print them
// when it fails. A report without errors gives an empty string, in which no fragment is found.
std::string Errors(const LevelReport& report) {
    std::string all;
    for (const std::string& e : report.errors) all += e + "\n";
    return all;
}

// Samples each shape and compares only its two ends with hand-worked points, then walks the gaps
// between neighbours. A description's [x, y] pair becomes x and z here, with y left at zero.
TEST(ShapeSampler, EachShapeStartsWhereItsParametersSayAndKeepsAnchorsAboutAUnitApart) {
    struct Case {
        const char* shape;
        Vector3 start;
        Vector3 end;
    };
    // The first spiral is centred on x = 1 with a radius of 10 along x. At 180 degrees it starts
    // at 1 - 10 = -9, and after one whole turn the inner share leaves 10 * 0.5 = 5, so it ends at
    // 1 - 5 = -4. The outward spiral runs the same way from the inner radius to the outer one.
    const Case cases[] = {
        // Outer radius at the start angle, inner share of it after the turns.
        {R"({"type": "spiral", "center": [1, 0], "radius": [10, 5], "turns": 1, "inner": 0.5, "startAngle": 180})",
         {-9, 0, 0}, {-4, 0, 0}},
        {R"({"type": "spiral", "radius": [10, 5], "turns": 1, "inner": 0.5, "startAngle": 180, "outward": true})",
         {-5, 0, 0}, {-10, 0, 0}},
        // Three rows from the top left: ends at the bottom right.
        {R"({"type": "serpentine", "size": [20, 10], "rows": 3})", {-10, 0, 5}, {10, 0, -5}},
        {R"({"type": "zigzag", "size": [20, 6], "legs": 3, "start": "bottom", "from": "right"})", {10, 0, -3}, {-10, 0, 3}},
        {R"({"type": "wave", "from": [-10, 1], "to": [10, 1], "amplitude": 3, "periods": 1})", {-10, 0, 1}, {10, 0, 1}},
        {R"({"type": "polyline", "points": [[-5, 0], [5, 0], [5, 5]]})", {-5, 0, 0}, {5, 0, 5}},
        // The second arm of a double spiral ends opposite the first arm's start.
        {R"({"type": "doubleSpiral", "radius": [10, 6], "turns": 1, "startAngle": 90})", {0, 0, 6}, {0, 0, -6}},
        // A whole lap of a figure eight from its right tip ends on the tip of the shrunken eight.
        {R"({"type": "figureEight", "center": [1, 1], "size": [20, 8], "inner": 0.5})", {11, 0, 1}, {6, 0, 1}},
        {R"({"type": "figureEight", "size": [20, 8], "laps": 0.5, "inner": 1, "vertical": true})", {0, 0, 4}, {0, 0, -4}},
        // Loops come back onto the line between the ends: the path starts and ends on it.
        {R"({"type": "loops", "from": [-10, 0], "to": [10, 0], "count": 3, "radius": 2})", {-10, 0, 0}, {10, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        const SampledShape s = SampleShape(ItemJson::parse(c.shape), "$.shape");
        // This has to stop the test on a short result, since front() and back() of an empty vector
        // are undefined. The shortest shape, the polyline, is 10 + 5 = 15 units long, which at
        // about a unit apart gives some 16 points, well over the limit.
        ASSERT_GE(s.points.size(), 10u);
        EXPECT_NEAR(Distance(s.points.front(), c.start), 0.0f, 0.01f);
        EXPECT_NEAR(Distance(s.points.back(), c.end), 0.0f, 0.01f);
        // Starts at the second point because each gap is measured back to the point before it. The
        // gap is the straight distance, so it comes out a little shorter than the curve between
        // the two anchors.
        for (std::size_t i = 1; i < s.points.size(); ++i) {
            const float gap = Distance(s.points[i - 1], s.points[i]);
            EXPECT_GT(gap, 0.6f);
            EXPECT_LT(gap, 1.4f);
        }
    }
}

// Takes one description through the whole chain: the generator, the game's own level reader, and
// the checker. The description gives no cannon position, so the generator has to find one, and the
// checker at the end judges whether it has room.
TEST(LevelGenerator, MakesALevelTheGameReadsWithTheCannonInTheOpen) {
    const GenerateResult result = GenerateLevel(
        Description(R"({ "shape": {"type": "spiral", "radius": [13, 6], "turns": 1.2, "inner": 0.55}, "balls": 30,
                         "ice": 5, "questionMarks": 10 })",
                    R"(, "boosters": ["BombButton"], "relocation": [[-3, -1], [3, -1]])"),
        "desc.json");
    ASSERT_TRUE(result.Ok()) << result.error;
    // The level goes through text so that the game's reader parses it as it would a level file,
    // instead of sharing the generator's objects.
    const LevelLoadResult loaded = LoadLevelJson(result.level.dump(), "generated.json");
    ASSERT_TRUE(loaded.Ok()) << loaded.error;
    const LevelDefinition& level = *loaded.level;
    // A palette given as a number asks for that many colours: 3 gives three materials, the last of
    // them at index 2.
    EXPECT_EQ(level.materials.size(), 3u);
    EXPECT_EQ(level.materials[2].name, "YellowMaterial");
    EXPECT_EQ(level.tracks[0].ballManager.chanceOfQuestionMark, 10);
    EXPECT_EQ(level.tracks[0].ballManager.chanceOfBlackBall, 0) << "specials are off unless asked for";
    // A fresh level leaves the switch on, because its star thresholds are not known yet; the
    // checker fills them in and clears it, as the threshold tests below show.
    EXPECT_TRUE(level.gameManager.calculateStarSetting);
    // The description only lists two relocation spots; giving them is what turns cannon movement
    // on.
    EXPECT_TRUE(level.cannonTargetValidity.canCannonMove);
    // Counts the active slots instead of the list's length, since a slot can be present without
    // being shown.
    int shown = 0;
    for (const BoosterSlotData& b : level.sidePowerUpManager.boosters) shown += b.active ? 1 : 0;
    EXPECT_EQ(shown, 1);
    // Only errors matter here. The star switch is still on, which earns a warning, and a report
    // with warnings can still be Ok.
    const LevelReport report = CheckGenerated(result.level, "spiral.json");
    EXPECT_TRUE(report.Ok()) << Errors(report);
}

TEST(LevelGenerator, BadDescriptionsNameTheirJsonPath) {
    const std::string track = R"({ "shape": {"type": "wave", "from": [-10, 0], "to": [10, 0]}, "balls": 20 })";
    // Paths count from zero, so the second "Blue" is $.palette[1], while a hazard's "track" counts
    // from one, so track 3 does not exist in a level with one track. A missing value is named by
    // the path where it belongs. The override case is named by its path in the finished level,
    // $.PlayerHealth, without the "override" step.
    const struct {
        std::string text;
        std::string path;
    } cases[] = {
        {Description(R"({ "shape": {"type": "spiral", "radius": [10, 5], "turnz": 2}, "balls": 20 })"), "$.tracks[0].shape.turnz"},
        {Description(R"({ "shape": {"type": "heart"}, "balls": 20 })"), "$.tracks[0].shape.type"},
        {Description(R"({ "shape": {"type": "wave", "from": [-10, 0], "to": [10, 0]} })"), "$.tracks[0].balls"},
        {Description(track, R"(, "palette": 9)"), "$.palette"},
        {R"({ "level": 25, "palette": ["Blue", "Blue"], "tracks": [ )" + track + " ] }", "$.palette[1]"},
        {Description(track, R"(, "boosters": ["Bomb"])"), "$.boosters[0]"},
        {Description(track, R"(, "hazards": [ { "type": "iceMine", "position": {"track": 3} } ])"), "$.hazards[0].position.track"},
        {Description(track, R"(, "override": { "PlayerHealth": { "maxHealth": 0 } })"), "$.PlayerHealth.maxHealth"},
        {"{ \"level\": ", "$"},
    };
    for (const auto& c : cases) {
        const GenerateResult result = GenerateLevel(c.text, "desc.json");
        EXPECT_FALSE(result.Ok()) << c.text;
        // The colon marks the end of the path, so a longer or shorter path does not pass: looking
        // for "$:" finds nothing in a message that starts "$.palette:".
        EXPECT_NE(result.error.find(c.path + ":"), std::string::npos) << result.error;
        // Naming the place is not enough; each message also has to say what was expected there.
        EXPECT_NE(result.error.find("expected"), std::string::npos) << result.error;
    }
}

// Both tracks are waves with an amplitude of 0.01, so nearly straight lines, and a share of the
// track can be worked out by hand within the tolerance of 0.05.
TEST(LevelGenerator, PlacesOnATrackLandOnItAndWallsStandAcrossTheShot) {
    const GenerateResult result = GenerateLevel(
        R"({ "level": 25, "palette": 3, "cannon": [0, -4],
             "tracks": [ { "shape": {"type": "wave", "from": [-14, 3], "to": [14, 3], "amplitude": 0.01}, "balls": 10 },
                         { "shape": {"type": "wave", "from": [-14, 0], "to": [14, 0], "amplitude": 0.01}, "balls": 10 } ],
             "hazards": [ { "type": "iceMine", "position": {"track": 2, "share": 0.75} },
                          { "type": "wall", "walls": [ { "position": {"track": 1, "share": 0.5, "towardsCannon": 2},
                                                         "angle": "acrossShot", "upTo": 100 } ] } ] })",
        "desc.json");
    ASSERT_TRUE(result.Ok()) << result.error;
    const Json& mine = result.level["hazards"][0];
    // The track number is carried over as written, counting from one, so 2 is the lower wave at y
    // = 0.
    EXPECT_EQ(mine["track"], 2);
    // Three quarters of the way from -14 to 14 is -14 + 0.75 * 28 = 7.
    EXPECT_NEAR(mine["position"][0].get<double>(), 7.0, 0.05);
    EXPECT_NEAR(mine["position"][1].get<double>(), 0.0, 0.05);
    // Hazards keep the order of the description, so the wall comes second. Half-way along track 1
    // is (0, 3), straight above the cannon at (0, -4), so moving towards the cannon changes only
    // the second coordinate.
    const Json& wall = result.level["hazards"][1]["walls"][0];
    EXPECT_NEAR(wall["position"][1].get<double>(), 1.0, 0.05);  // 2 units down from (0, 3) towards the cannon
    // Straight above the cannon the wall's length runs along x.
    EXPECT_NEAR(std::fmod(std::fabs(wall["angle"].get<double>()), 180.0), 0.0, 0.5);
}

TEST(LevelChecker, NamesLayoutsThatDoNotReadWell) {
    // Each case breaks one layout rule, by a clear margin. The serpentine puts three rows into a
    // height of 2, so they lie 2 / 2 = 1 unit apart; the cannon at (0, 1) is one unit from a track
    // along y = 0; and the mine at (0, 3) is three units from the same kind of track.
    const struct {
        const char* what;
        std::string description;
        std::string error;
    } cases[] = {
        {"under the HUD", Description(R"({ "shape": {"type": "wave", "from": [-12, 8], "to": [12, 8], "amplitude": 0.1}, "balls": 10 })",
                                      R"(, "cannon": [0, -3])"), "under the HUD"},
        {"over the booster bar", Description(R"({ "shape": {"type": "wave", "from": [-12, -8], "to": [12, -8], "amplitude": 0.1}, "balls": 10 })",
                                             R"(, "cannon": [0, 3])"), "under the booster bar"},
        {"loops too close", Description(R"({ "shape": {"type": "serpentine", "size": [20, 2], "rows": 3}, "balls": 10 })",
                                        R"(, "cannon": [0, -5])"), "of itself"},
        {"the cannon on the track", Description(R"({ "shape": {"type": "wave", "from": [-12, 0], "to": [12, 0], "amplitude": 0.1}, "balls": 10 })",
                                                R"(, "cannon": [0, 1])"), "from the cannon"},
        {"tracks side by side",
         R"({ "level": 25, "palette": 3, "cannon": [0, -5], "tracks": [
              { "shape": {"type": "wave", "from": [-12, 0], "to": [12, 0], "amplitude": 0.1}, "balls": 10 },
              { "shape": {"type": "wave", "from": [-12, 1], "to": [12, 1], "amplitude": 0.1}, "balls": 10 } ] })",
         "side by side"},
        {"a mine off its track", Description(R"({ "shape": {"type": "wave", "from": [-12, 0], "to": [12, 0], "amplitude": 0.1}, "balls": 10 })",
                                             R"(, "cannon": [0, -5], "hazards": [ { "type": "iceMine", "position": [0, 3] } ])"),
         "off its track"},
        {"a lesson without its booster",
         R"({ "level": 3, "palette": 3, "boosters": ["PaintButton"], "tracks": [
              { "shape": {"type": "wave", "from": [-12, 3], "to": [12, 3], "amplitude": 1}, "balls": 10 } ] })",
         "the bomb booster"},
        {"a bad item", Description(R"({ "shape": {"type": "wave", "from": [-12, 0], "to": [12, 0], "amplitude": 0.1}, "balls": 10 })",
                                   R"(, "cannon": [0, -5], "hazards": [ { "type": "frostBomb", "position": [0, 4], "secondsForDetonation": -1 } ])"),
         "$.hazards[0].secondsForDetonation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const GenerateResult result = GenerateLevel(c.description, "desc.json");
        // The generator must accept these descriptions, because whether a layout reads well is
        // left to the checker. A failure here ends the whole test, not just this case.
        ASSERT_TRUE(result.Ok()) << result.error;
        const LevelReport report = CheckGenerated(result.level, "layout.json");
        // Looks for a fragment among all the errors, so a layout that breaks a second rule as well
        // still passes its case.
        EXPECT_NE(Errors(report).find(c.error), std::string::npos) << Errors(report);
    }
    // Crossing at a steep angle is allowed, and counted.
    const GenerateResult crossing = GenerateLevel(
        R"({ "level": 25, "palette": 3, "cannon": [-8, -4], "tracks": [
              { "shape": {"type": "polyline", "points": [[-12, 0], [12, 0]]}, "balls": 10 },
              { "shape": {"type": "polyline", "points": [[8, -5.5], [8, 5.5]]}, "balls": 10 } ] })",
        "desc.json");
    // The tracks meet once, at (8, 0), at a right angle. The cannon at (-8, -4) is 4 units from
    // the first track and 16 from the second, so it adds no error of its own.
    ASSERT_TRUE(crossing.Ok()) << crossing.error;
    const LevelReport report = CheckGenerated(crossing.level, "crossing.json");
    EXPECT_TRUE(report.Ok()) << Errors(report);
    // Compares whole entries, so a count of two crossings, or the same words inside a longer
    // entry, would not match.
    EXPECT_NE(std::find(report.specials.begin(), report.specials.end(), "1 crossing"), report.specials.end());
}

// Both the good and the bad shapes pass over themselves. What decides is the angle: a clear
// crossing is listed among the specials, while passes that run nearly side by side are an error.
TEST(LevelChecker, LetsATrackCrossItselfAtAClearAngleButNotRunAlongItself) {
    const struct {
        const char* shape;
        bool ok;
        const char* special;
    } cases[] = {
        {R"({"type": "figureEight", "center": [0, 0.5], "size": [24, 9], "laps": 1, "inner": 0.6})", true, "track 1 crosses itself; "},
        {R"({"type": "loops", "from": [-12, 0.5], "to": [12, 0.5], "count": 3, "radius": 1.8})", true, "track 1 crosses itself "},
        // A flat eight crosses at a shallow angle: its two passes run nearly alongside.
        {R"({"type": "figureEight", "center": [0, 0.5], "size": [26, 2.5], "laps": 0.9, "inner": 1})", false, ""},
        // Two laps of an eight pass the middle twice the same way.
        {R"({"type": "figureEight", "center": [0, 0.5], "size": [24, 9], "laps": 1.5, "inner": 0.9})", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        // All the shapes get the same cannon, below their middle, so that its place is given and
        // not searched for anew around each shape.
        const GenerateResult result =
            GenerateLevel(Description(std::string(R"({ "shape": )") + c.shape + R"(, "balls": 10 })", R"(, "cannon": [0, -4.6])"),
                          "desc.json");
        ASSERT_TRUE(result.Ok()) << result.error;
        const LevelReport report = CheckGenerated(result.level, "self.json");
        // A good shape needs a report without errors as well as its entry in the specials. A bad
        // one needs only the error about its distance from itself, so its special text is left
        // empty and never read.
        if (c.ok) {
            EXPECT_TRUE(report.Ok()) << Errors(report);
            std::string specials;
            // The separator also marks where an entry ends. "track 1 crosses itself; " therefore
            // matches only when nothing follows those words, the single crossing, while the looped
            // line's text ends in a space and needs more words after it.
            for (const std::string& s : report.specials) specials += s + "; ";
            // An eight crosses itself once in the middle; the loops of a looped line, more than once.
            EXPECT_NE(specials.find(c.special), std::string::npos) << specials;
        } else {
            EXPECT_NE(Errors(report).find("of itself"), std::string::npos) << Errors(report);
        }
    }
}

// Checks one file three times: without writing, with writing, and once more to see that nothing is
// left to do. The options object is shared, so writing stays on from the second check to the end.
TEST(LevelChecker, FillsTheStarThresholdsFromTheBallCountAndClearsTheSwitch) {
    const GenerateResult result = GenerateLevel(
        R"({ "level": 25, "palette": 3, "cannon": [0, -2.5], "tracks": [
              { "shape": {"type": "wave", "from": [-12, 3.5], "to": [12, 3.5], "amplitude": 1.5}, "balls": 20 },
              { "shape": {"type": "wave", "from": [-12, -7], "to": [12, -7], "amplitude": 0.5}, "balls": 11 } ],
             "boosters": [] })",
        "desc.json");
    ASSERT_TRUE(result.Ok()) << result.error;
    // The file is written here and not through CheckGenerated, which deletes its file after one
    // check; this one has to last through several.
    const auto path = std::filesystem::temp_directory_path() / ("vortex-levels-stars-" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << FormatLevelJson(result.level);
    CheckOptions options;
    // No games means no winning scores to place the stars by, so the thresholds have to come from
    // the ball count.
    options.seeds = 0;
    const LevelReport before = CheckLevelFile(path.string(), options);
    // Without leave to write, the checker only warns about the switch and leaves the file as it
    // was.
    EXPECT_FALSE(before.thresholdsWritten);
    EXPECT_FALSE(before.warnings.empty()) << "the switch is still on";
    options.writeThresholds = true;
    const LevelReport written = CheckLevelFile(path.string(), options);
    ASSERT_TRUE(written.Ok()) << Errors(written);
    EXPECT_TRUE(written.thresholdsWritten);
    // Reads the file back with the game's reader, so the test sees what was stored and not only
    // what the report says.
    const LevelLoadResult reread = LoadLevelFile(path.string());
    ASSERT_TRUE(reread.Ok()) << reread.error;
    EXPECT_FALSE(reread.level->gameManager.calculateStarSetting);
    // The thresholds are optional in a level, and reading through an empty optional is undefined,
    // so the test stops here if they are absent.
    ASSERT_TRUE(reread.level->gameManager.levelStarSetting.has_value());
    // 31 balls in all.
    EXPECT_EQ(reread.level->gameManager.levelStarSetting->scoreNeededForOneStar, 206);
    // The three thresholds are evenly spaced: 206 + 97 = 303, and 303 + 97 = 400.
    EXPECT_EQ(reread.level->gameManager.levelStarSetting->scoreNeededForTwoStars, 303);
    EXPECT_EQ(reread.level->gameManager.levelStarSetting->scoreNeededForThreeStars, 400);
    EXPECT_TRUE(CheckLevelFile(path.string(), options).warnings.empty()) << "filled once, nothing more to say";
    std::filesystem::remove(path);
}

// Plays real games, stores the thresholds they give, then plays the same games again. The test
// depends on the bot's games being the same for the same seeds; otherwise the second run would
// find other scores and report a difference.
TEST(LevelChecker, PlacesTheStarThresholdsByTheBotsWinsAndAReRunFindsThemInStep) {
    const GenerateResult result = GenerateLevel(
        R"({ "level": 25, "palette": 3, "cannon": [0, -4], "tracks": [
              { "shape": {"type": "wave", "from": [-12, 3], "to": [12, 3], "amplitude": 2}, "balls": 24 } ],
             "boosters": [] })",
        "desc.json");
    ASSERT_TRUE(result.Ok()) << result.error;
    const auto path = std::filesystem::temp_directory_path() / ("vortex-levels-measured-" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << FormatLevelJson(result.level);
    CheckOptions options;
    options.seeds = 6;
    options.jobs = 1;
    options.writeThresholds = true;
    const std::vector<LevelReport> written = CheckLevels({path.string()}, options);
    ASSERT_EQ(written.size(), 1u);
    ASSERT_TRUE(written[0].Ok()) << Errors(written[0]);
    std::vector<int> wins;
    // Only won games count towards the placement, so the score of a lost one must not get into the
    // list.
    for (const TrialResult& t : written[0].trials) {
        if (t.won) wins.push_back(t.score);
    }
    // Two wins are the least that can fill both ends. With one win, say 700, the third star is
    // placed above it at 720 and nobody earns it; with 500 and 900 it falls on 900, which the
    // better game reaches.
    ASSERT_GE(wins.size(), 2u) << FormatReport(written[0]);
    // Works out the expected thresholds with the same function the checker should have used, so
    // this tests that the right scores go in and the result reaches the file. The placing rule
    // itself has its own tests.
    const auto placed = PlaceStarThresholds(wins);
    ASSERT_TRUE(placed.has_value());
    EXPECT_TRUE(written[0].thresholdsWritten);
    const LevelLoadResult reread = LoadLevelFile(path.string());
    ASSERT_TRUE(reread.Ok()) << reread.error;
    EXPECT_FALSE(reread.level->gameManager.calculateStarSetting);
    ASSERT_TRUE(reread.level->gameManager.levelStarSetting.has_value());
    EXPECT_EQ(reread.level->gameManager.levelStarSetting->scoreNeededForOneStar, placed->scoreNeededForOneStar);
    EXPECT_EQ(reread.level->gameManager.levelStarSetting->scoreNeededForTwoStars, placed->scoreNeededForTwoStars);
    EXPECT_EQ(reread.level->gameManager.levelStarSetting->scoreNeededForThreeStars, placed->scoreNeededForThreeStars);
    const std::array<int, 3> byStars = written[0].WinsByStars();
    // Every win earns at least one star, so the three groups together must hold all of them, with
    // none left out or counted twice.
    EXPECT_EQ(byStars[0] + byStars[1] + byStars[2], static_cast<int>(wins.size()));
    EXPECT_GE(byStars[0], 1) << "the poorest win is one star";
    EXPECT_GE(byStars[2], 1) << "the best win is three stars";

    // The same seeds play the same games: nothing to store or say the second time.
    const std::vector<LevelReport> again = CheckLevels({path.string()}, options);
    // Writing was still allowed on this run; nothing was stored because the file already held the
    // thresholds these games give.
    EXPECT_FALSE(again[0].thresholdsWritten);
    // From here on the checks may only report. With writing left on, the hand-made change below
    // could be stored over instead of being named.
    options.writeThresholds = false;
    EXPECT_TRUE(CheckLevels({path.string()}, options)[0].warnings.empty()) << FormatReport(again[0]);
    // Thresholds changed by hand are named against the ones the games give.
    {
        std::ifstream in(path);
        Json file = Json::parse(in);
        // Moves a single threshold and leaves the switch off, so the file is valid and differs
        // from the games' result in that one number.
        file["GameManager"]["levelStarSetting"]["scoreNeededForThreeStars"] = placed->scoreNeededForThreeStars + 100;
        // The whole file has been parsed by now; the reader is closed before the same path is
        // opened for writing, which empties it first.
        in.close();
        std::ofstream(path) << FormatLevelJson(file);
    }
    const std::vector<LevelReport> edited = CheckLevels({path.string()}, options);
    // Removed before the assertions, so the file is gone even when one of them ends the test
    // early.
    std::filesystem::remove(path);
    // Exactly one warning: the changed threshold is the only thing out of step, and the errors are
    // not involved.
    ASSERT_EQ(edited[0].warnings.size(), 1u) << FormatReport(edited[0]);
    EXPECT_NE(edited[0].warnings[0].find("differ from"), std::string::npos) << FormatReport(edited[0]);
}

}  // namespace
}  // namespace vortex::levels
