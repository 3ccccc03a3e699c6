/*
 * Checks how level JSON becomes a LevelDefinition: what a good file yields, which defaults fill
 * the gaps, and how a bad file is refused. Most cases start from one small valid level, kBase, and
 * change one thing, either as text through Replace or as parsed JSON through Changed, before
 * handing it to LoadLevelJson. The rest load real files by path or by level number through
 * LevelLocator. A refusal is judged by its text, which must begin with the source name and then
 * say where or what the trouble is.
 */
#include "scenes/LevelFile.h"
#include "scenes/LevelLocator.h"

#include "platform/path/BezierPath.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace vortex {
namespace {

using Json = nlohmann::ordered_json;

// Ends in a slash, so a file name can be appended directly; the bare value is itself used below as
// a path that is a folder.
const std::string kFixtures = std::string(VORTEX_TEST_DATA_DIR) + "/levels/";

// A small valid level; each bad-file case below breaks one thing in it.
constexpr const char* kBase = R"({
  "format": 1,
  "level": 7,
  "materials": [
    { "name": "Blue", "color": "#0000ff" },
    { "name": "Red", "color": "#ff0000" }
  ],
  "tracks": [
    {
      "path": { "anchors": [[-5, 0], [5, 0], [5, 4]] },
      "BallManager": { "ballsToSpawn": 10 }
    }
  ]
})";

// Changes the first match only. If the text is not found the test fails, so a case cannot go on
// quietly with an unbroken level after kBase is edited.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
    const std::size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

// A valid track numbered 2 that names no pool, so a case can add it to kBase and then spoil a
// single field.
Json SecondTrack() {
    return Json::parse(R"({ "brojStaze": 2, "path": { "anchors": [[-5, 3], [5, 3]] },
                           "BallManager": { "ballsToSpawn": 4 } })");
}

TEST(LevelFile, ShippedLevelOneLoadsAsASmallOpenFirstLevel) {
    const LevelLoadResult result = LevelLocator().LoadLevel(1);
    ASSERT_TRUE(result.Ok()) << result.error;
    const LevelDefinition& level = *result.level;
    EXPECT_EQ(level.materials.size(), 3u);
    EXPECT_EQ(level.playerHealth.maxHealth, 3);
    ASSERT_EQ(level.tracks.size(), 1u);
    EXPECT_GE(level.tracks[0].ballManager.ballsToSpawn, 25);
    EXPECT_LE(level.tracks[0].ballManager.ballsToSpawn, 35);
    EXPECT_LE(level.tracks[0].ballManager.refSpeed, 1.5f);

    // The track, sampled every quarter unit: parts of it more than 3 units apart along the track
    // (past any bend) stay 1.5 units apart on the field, so neighbouring loops never overlap; balls
    // stay wholly on screen; the cannon keeps a clear ring around it.
    const BezierPath path = BuildTrackPath(level.tracks[0].path);
    // Half the visible field on a 16:9 screen: a viewHeight of 18 gives a half width of 16 and a
    // half height of 9.
    const float halfWidth = level.camera.viewHeight * 16.0f / 9.0f / 2.0f;
    const float halfHeight = level.camera.viewHeight / 2.0f;
    constexpr float kStep = 0.25f;
    std::vector<Vector3> samples;
    for (float d = 0.0f; d < path.Length(); d += kStep)
        samples.push_back(path.GetPointAtDistance(d, EndOfPathInstruction::Stop));
    // The loop stops short of the full length by up to a quarter unit, so the end point is added
    // to have the whole track measured.
    samples.push_back(path.EndPoint());
    // The smallest distances start huge and the largest at zero, so the first sample measured
    // replaces them.
    float closestLoops = 1e9f;
    float closestToCannon = 1e9f;
    float widest = 0.0f;
    float highest = 0.0f;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        closestToCannon = std::min(closestToCannon, Distance(samples[i], level.cannon.cannonPosition));
        widest = std::max(widest, std::fabs(samples[i].x - level.camera.center.x));
        highest = std::max(highest, std::fabs(samples[i].z - level.camera.center.z));
        // Starts 3.0 / 0.25 = 12 samples further on. Nearer samples belong to the same stretch and
        // lie as little as a quarter unit apart, which would fail the 1.5 check on any track.
        // Looking only ahead of i also measures each pair once.
        for (std::size_t j = i + static_cast<std::size_t>(3.0f / kStep); j < samples.size(); ++j) {
            closestLoops = std::min(closestLoops, Distance(samples[i], samples[j]));
        }
    }
    EXPECT_GE(closestLoops, 1.5f);
    // The samples lie on the line the ball centres follow, so half a unit is kept between that
    // line and the screen edge.
    EXPECT_LE(widest, halfWidth - 0.5f);
    EXPECT_LE(highest, halfHeight - 0.5f);
    EXPECT_GE(closestToCannon, 2.5f);
}

TEST(LevelFile, KeysLeftOutTakeTheirDefaults) {
    const LevelLoadResult result = LoadLevelFile(kFixtures + "minimal.json");
    ASSERT_TRUE(result.Ok()) << result.error;
    const LevelDefinition& level = *result.level;
    EXPECT_EQ(level.sourceName, kFixtures + "minimal.json");
    EXPECT_EQ(level.world, 2);  // level 25
    EXPECT_FLOAT_EQ(level.camera.viewHeight, 18.0f);
    EXPECT_EQ(level.materials[1].color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(level.materials[1].symbol, 1);
    const TrackData& track = level.tracks[0];
    EXPECT_EQ(track.brojStaze, 1);
    EXPECT_EQ(track.poolName, "KuglaNaStazi1");
    EXPECT_EQ(track.icePoolName, "IcePool1");
    EXPECT_EQ(track.ballManager.chanceOfBlackBall, 25);
    EXPECT_EQ(track.ballManager.chanceOfQuestionMark, 25);
    EXPECT_FLOAT_EQ(level.timeKeeper.timeToWaitForTimeTicker, 1.0f);
    EXPECT_EQ(level.cannon.poolName, "Djule");
    EXPECT_FALSE(level.gameManager.levelStarSetting.has_value());
    for (const BoosterSlotData& slot : level.sidePowerUpManager.boosters) EXPECT_TRUE(slot.active) << slot.buttonName;
}

TEST(LevelFile, StarSettingIsNamedAfterTheLevelAndBoostersFollowTheFile) {
    Json level = Json::parse(kBase);
    level["GameManager"] = Json::parse(R"({ "levelStarSetting": { "scoreNeededForOneStar": 100,
        "scoreNeededForTwoStars": 200, "scoreNeededForThreeStars": 300 } })");
    // Paint is given an amount and Bomb is not, so one file covers both the amount read from it
    // and the default.
    level["SidePowerUpManager"] = Json::parse(R"({ "possibleBoughtPowerUps": ["PaintButton", "BombButton"],
        "powerUpAmountObjects": { "PaintAmountText": 7 } })");
    const LevelLoadResult result = LoadLevelJson(level.dump(), "level07.json");
    ASSERT_TRUE(result.Ok()) << result.error;
    ASSERT_TRUE(result.level->gameManager.levelStarSetting.has_value());
    EXPECT_EQ(result.level->gameManager.levelStarSetting->name, "7");
    EXPECT_EQ(result.level->gameManager.levelStarSetting->scoreNeededForThreeStars, 300);
    // Collects the active slots in the order the level holds them, not the order the file lists
    // them: Paint comes first in the file, yet Bomb comes first in the expected text. A booster
    // the file does not list must be inactive, or it would appear here too.
    std::string shown;
    for (const BoosterSlotData& slot : result.level->sidePowerUpManager.boosters) {
        if (slot.active) shown += slot.amountKey + "=" + std::to_string(slot.initialAmount) + " ";
    }
    EXPECT_EQ(shown, "BombAmountText=3 PaintAmountText=7 ");
}

// Compares the whole message, so any change of wording shows here; the table of bad files below
// checks only its start and one piece. Indexes in the path count from zero, so the second anchor
// is anchors[1].
TEST(LevelFile, AnErrorNamesFileJsonPathExpectationAndValue) {
    const LevelLoadResult result = LoadLevelJson(Replace(kBase, "[5, 0]", "[1]"), "level07.json");
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(result.error,
              "level07.json: $.tracks[0].path.anchors[1]: expected [x, z] with two finite numbers, got [1]");
}

// The text is owned because it is built for each case, while the other members point at string
// literals.
struct BadLevel {
    const char* name;
    std::string text;
    const char* path;  // the JSON path the error must name
    const char* says;  // a piece of what the error must say
};

// The base level with one change made to it.
std::string Changed(const std::function<void(Json&)>& change) {
    // Parses kBase anew on each call, so one case's change never reaches the next. Broken syntax
    // and repeated keys cannot be expressed in a parsed object, which is why those cases edit the
    // text with Replace instead.
    Json level = Json::parse(kBase);
    change(level);
    return level.dump();
}

// Returns a reference into the given level, so writing through it changes that level. Indexing a
// key that is absent creates it, which is how the misspelt "BallManger" gets in.
Json& Track0(Json& level) { return level["tracks"][0]; }

TEST(LevelFile, BadFilesAreRefusedAtTheBadValue) {
    const std::vector<BadLevel> cases = {
        {"broken syntax", Replace(kBase, "\"level\": 7,", "\"level\": 7,,"), "$.level", "line 3"},
        {"NaN is not JSON", Replace(kBase, "[5, 0]", "[NaN, 0]"), "$.tracks[0].path.anchors[1][0]", "valid JSON"},
        {"top level not an object", "[1, 2]", "$", "a level object"},
        {"key given twice", Replace(kBase, "\"ballsToSpawn\": 10", "\"ballsToSpawn\": 10, \"ballsToSpawn\": 12"),
         "$.tracks[0].BallManager.ballsToSpawn", "a second time"},
        {"newer format", Changed([](Json& j) { j["format"] = 2; }), "$.format", "got 2"},
        {"missing materials", Changed([](Json& j) { j.erase("materials"); }), "$.materials", "got nothing"},
        {"unknown key", Changed([](Json& j) { Track0(j)["BallManger"] = Json::object(); }), "$.tracks[0].BallManger",
         "did you mean \"BallManager\""},
        {"wrong type", Changed([](Json& j) { j["level"] = "seven"; }), "$.level", "got \"seven\""},
        {"bad colour", Changed([](Json& j) { j["materials"][1]["color"] = "#ff00"; }), "$.materials[1].color",
         "\"#rrggbb\""},
        {"coordinate beyond the field", Changed([](Json& j) { Track0(j)["path"]["anchors"][1] = {1e300, 0}; }),
         "$.tracks[0].path.anchors[1]", "two finite numbers"},
        {"coordinate null", Changed([](Json& j) { Track0(j)["path"]["anchors"][1][0] = nullptr; }),
         "$.tracks[0].path.anchors[1]", "got [null, 0]"},
        {"path with one anchor", Changed([](Json& j) { Track0(j)["path"]["anchors"] = {{0, 0}}; }),
         "$.tracks[0].path.anchors", "2 to 1000"},
        {"anchors all in one place", Changed([](Json& j) { Track0(j)["path"]["anchors"] = {{1, 1}, {1, 1}}; }),
         "$.tracks[0].path.anchors", "at least 2 distinct points"},
        {"segments that do not join", Changed([](Json& j) {
             // The first segment ends at [3,0] and the second starts at [3,1], so the error is
             // placed at the first point of segment 1.
             Track0(j)["path"] = Json::parse(R"({"segments": [[[0,0],[1,0],[2,0],[3,0]], [[3,1],[4,1],[5,1],[6,1]]]})");
         }),
         "$.tracks[0].path.segments[1][0]", "the end of segment 0"},
        {"chance 150", Changed([](Json& j) { Track0(j)["BallManager"]["chanceOfBlackBall"] = 150; }),
         "$.tracks[0].BallManager.chanceOfBlackBall", "0 to 100"},
        {"speed 0", Changed([](Json& j) { Track0(j)["BallManager"]["refSpeed"] = 0; }),
         "$.tracks[0].BallManager.refSpeed", "above 0"},
        {"duplicate pool name", Changed([](Json& j) {
             // The first track names no pool and gets KuglaNaStazi1 by default, so the clash is
             // between a written name and a default one. The error falls on the later track.
             j["tracks"].push_back(SecondTrack());
             j["tracks"][1]["poolName"] = "KuglaNaStazi1";
         }),
         "$.tracks[1].poolName", "no other track uses"},
        {"duplicate track number", Changed([](Json& j) {
             // The first track has number 1 by default; giving the second the same number must be
             // reported at the second.
             j["tracks"].push_back(SecondTrack());
             j["tracks"][1]["brojStaze"] = 1;
         }),
         "$.tracks[1].brojStaze", "no other track has"},
        {"track 2 without track 1", Changed([](Json& j) { Track0(j)["brojStaze"] = 2; }), "$.tracks[0].brojStaze",
         "from 1 to 1"},
        {"relocation with one spot", Changed([](Json& j) {
             // Moving is switched on with a single place to go, so the list itself is well formed
             // and only its length is wrong.
             j["CannonTargetValidity"] = Json::parse(R"({"canCannonMove": true, "cannonMoveLocations": [[1, 1]]})");
         }),
         "$.CannonTargetValidity.cannonMoveLocations", "at least 2"},
        {"cannon off screen", Changed([](Json& j) { j["Cannon"]["cannonPosition"] = {20, 0}; }),
         "$.Cannon.cannonPosition", "inside the camera's view"},
        {"reserved list not a list", Changed([](Json& j) { j["hazards"] = Json::object(); }), "$.hazards",
         "an array"},
    };
    for (const BadLevel& c : cases) {
        const LevelLoadResult result = LoadLevelJson(c.text, "test.json");
        EXPECT_FALSE(result.Ok()) << c.name;
        // The colon after the path matters: without it, an error reported at a deeper path, such
        // as an anchor inside path.anchors, would also match the shorter one. Searching backwards
        // from position 0 finds the text only at the very start.
        const std::string head = std::string("test.json: ") + c.path + ": expected ";
        EXPECT_EQ(result.error.rfind(head, 0), 0u) << c.name << ": " << result.error;
        EXPECT_NE(result.error.find(c.says), std::string::npos) << c.name << ": " << result.error;
    }
}

TEST(LevelFile, UnreadableFilesAreRefusedWithTheirName) {
    // Three ways to fail: the file is absent, the path is a folder, or the file opens but does not
    // parse.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {kFixtures + "no_such_level.json", "no such file"},
        {kFixtures, "not a file"},
        {kFixtures + "syntax_error.json", "line 5"},
    };
    for (const auto& [path, says] : cases) {
        const LevelLoadResult result = LoadLevelFile(path);
        EXPECT_FALSE(result.Ok()) << path;
        EXPECT_EQ(result.error.rfind(path + ": ", 0), 0u) << result.error;
        EXPECT_NE(result.error.find(says), std::string::npos) << result.error;
    }
}

// Level numbers are padded to two digits, and 0 gives an empty name as it is not a level.
TEST(LevelLocator, LevelNIsLevelNNJsonUnderTheDataFolder) {
    EXPECT_EQ(LevelLocator::FileNameForLevel(1), "level01.json");
    EXPECT_EQ(LevelLocator::FileNameForLevel(12), "level12.json");
    EXPECT_EQ(LevelLocator::FileNameForLevel(0), "");
    EXPECT_TRUE(LevelLocator().HasLevel(1));

    // The locator takes the data folder and adds "/levels/" itself, so it is given the root here
    // and not kFixtures.
    const LevelLocator fixtures(VORTEX_TEST_DATA_DIR);
    // A path is worked out whether or not the file exists, so only HasLevel or a load tells that
    // level 3 is absent.
    EXPECT_EQ(fixtures.PathForLevel(3), std::string(VORTEX_TEST_DATA_DIR) + "/levels/level03.json");
    EXPECT_FALSE(fixtures.HasLevel(3));
    const LevelLoadResult missing = fixtures.LoadLevel(3);
    EXPECT_NE(missing.error.find("level03.json: cannot be read"), std::string::npos) << missing.error;
    // level02.json of the fixtures says it is level 3.
    const LevelLoadResult misplaced = fixtures.LoadLevel(2);
    // This file is found and read; it is refused because the number inside it must equal the
    // number asked for, here 2.
    EXPECT_FALSE(misplaced.Ok());
    EXPECT_NE(misplaced.error.find("level02.json: $.level: expected 2"), std::string::npos) << misplaced.error;
}

}  // namespace
}  // namespace vortex
