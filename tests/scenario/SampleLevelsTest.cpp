// The sample hazard levels shipped in data/samples/: each loads through the real level loader and
// builds every one of its enemies, bosses and hazards; together they show every kind; each shows its
// hazard at work when the bot plays it headless; and the bot beats the boss sample.
#include "support/SimRun.h"

#include "BotTrial.h"

#include "cannon/Cannon.h"
#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "scenes/LevelFile.h"
#include "scenes/LevelSceneBuilder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace vortex::test {
namespace {

using Json = nlohmann::json;

const std::string kSamplesDir = std::string(VORTEX_DATA_DIR) + "/samples";

std::vector<std::string> SampleFiles() {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(kSamplesDir, error)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

Json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return Json::parse(in, nullptr, false);
}

// The object each item should have made: enemies are named after their place in the list, bosses
// and hazards are numbered per kind in the order they were built.
std::vector<std::string> ExpectedObjects(const Json& level) {
    std::vector<std::string> names;
    const Json& enemies = level.value("enemies", Json::array());
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        names.push_back((enemies[i]["type"] == "patrol" ? "EnemyShooter" : "IceTurret") + std::to_string(i));
    }
    static const std::map<std::string, std::string> kObjectOfType = {
        {"boss", "Boss"},      {"prismaticMine", "PrismaticMine"}, {"iceMine", "IceMine"},
        {"wall", "Walls"},     {"frostBomb", "FrostBomb"},         {"randomLights", "RandomLights"}};
    std::map<std::string, int> built;
    for (const char* list : {"bosses", "hazards"}) {
        for (const Json& item : level.value(list, Json::array())) {
            const auto kind = kObjectOfType.find(item.value("type", ""));
            if (kind == kObjectOfType.end()) {
                names.push_back("unknown type " + item.value("type", std::string("(none)")));
                continue;
            }
            names.push_back(kind->second + std::to_string(++built[kind->first]));
        }
    }
    return names;
}

TEST(SampleLevels, EveryFileLoadsAndBuildsAllItsItemsWithoutARefusedItem) {
    const std::vector<std::string> files = SampleFiles();
    ASSERT_GE(files.size(), 6u) << "samples missing from " << kSamplesDir;
    std::set<std::string> kinds;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const LevelLoadResult loaded = LoadLevelFile(file);
        ASSERT_TRUE(loaded.Ok()) << loaded.error;

        Engine engine(1);
        engine.log.SetSink({});
        const LevelDefinition level = *loaded.level;
        engine.scenes.SetBuilder([level](Scene& s, std::string& error) { return BuildLevelScene(s, level, error); });
        std::string error;
        ASSERT_TRUE(engine.scenes.LoadNow(level.level, &error)) << error;
        for (const std::string& line : engine.log.Lines()) {
            EXPECT_EQ(line.find(": expected "), std::string::npos) << line;
        }

        const Json json = ReadJson(file);
        for (const std::string& name : ExpectedObjects(json)) {
            EXPECT_NE(engine.ActiveScene()->FindIncludingInactive(name), nullptr) << name << " was not built";
        }
        // A sample plays at once: its level number is no tutorial level (which holds the cannon for
        // a lesson) and comes before the pre-game offer.
        for (int frame = 0; frame < 6; ++frame) engine.RunFrame(1.0f / 60.0f);
        ASSERT_NE(GameManager::instance, nullptr);
        EXPECT_EQ(GameManager::instance->gameState, GameState::Running);
        const GameObject* top = engine.ActiveScene()->Find("Top");
        const Cannon* cannon = top ? top->GetComponent<Cannon>() : nullptr;
        ASSERT_NE(cannon, nullptr);
        EXPECT_FALSE(cannon->stopInputBecauseFreeze) << "level " << level.level << " holds the cannon";
        for (const char* list : {"enemies", "bosses", "hazards"}) {
            for (const Json& item : json.value(list, Json::array())) {
                std::string kind = item.value("type", "");
                if (kind == "patrol") kind += item.value("breakable", true) ? " breakable" : " unbreakable";
                kinds.insert(kind);
            }
        }
    }
    const std::set<std::string> every = {"patrol breakable", "patrol unbreakable", "iceTurret", "boss",
                                         "prismaticMine",    "iceMine",            "wall",      "frostBomb",
                                         "randomLights"};
    for (const std::string& kind : every) EXPECT_EQ(kinds.count(kind), 1u) << "no sample shows " << kind;
}

// Each sample, played headless by the bot for its first 40 seconds, shows its hazard at work.
TEST(SampleLevels, TheBotSeesEachSamplesHazardAtWork) {
    struct Case {
        const char* file;
        std::vector<const char*> events;
    };
    const std::vector<Case> cases = {
        {"shooters.json", {"FiredOnPlayer", "FreezePlayer"}},
        {"ice_turret.json", {"TurretTurn", "FrostBeam", "FreezePlayer"}},
        {"boss.json", {"FrostBeam", "FreezeMineHit", "BossTookDamage"}},
        {"mines.json", {"FreezeMineHit"}},
        {"walls.json", {"WallTurnedOn", "HitWall"}},
        {"frost_bombs.json", {"FrostBombDetonated", "IceBreak"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const SimRunResult run = RunSimProcess("--level-file " + kSamplesDir + "/" + c.file + " --bot --seconds 40 --seed 1 --trace -");
        ASSERT_EQ(run.status, 0);
        for (const char* event : c.events) EXPECT_GT(CountInTrace(run.trace, event), 0) << event;
    }
}

TEST(SampleLevels, TheBotBeatsTheBossSample) {
    const std::string trace = RunSim("--level-file " + kSamplesDir + "/boss.json --bot --seconds 300 --seed 1 --trace -");
    EXPECT_EQ(CountInTrace(trace, "BossDied"), 1);
    EXPECT_EQ(CountInTrace(trace, "FinishedBossLevel"), 1);
    EXPECT_EQ(CountInTrace(trace, "LevelWon"), 1);
    EXPECT_EQ(CountInTrace(trace, "LevelLost"), 0);
    // The lasers swept back over the chain and iced balls on the way.
    EXPECT_GT(CountInTrace(trace, "FrostBeam"), 0);
    EXPECT_GT(CountInTrace(trace, "FreezeMineHit"), 0);
}

// Hazards put ice and question marks on balls and burst into effects; the level's pools are built
// for that, so no scene object is made while the bot plays.
TEST(SampleLevels, NoPoolGrowsWhileTheBotPlays) {
    std::vector<levels::TrialJob> jobs;
    for (const std::string& file : SampleFiles()) {
        for (std::uint64_t seed = 1; seed <= 2; ++seed) jobs.push_back({file, {seed, 120.0}});
    }
    const int cores = static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
    const std::vector<levels::TrialResult> results = levels::RunBotTrials(jobs, cores);
    ASSERT_EQ(results.size(), jobs.size());
    for (std::size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(jobs[i].levelFile + " seed " + std::to_string(jobs[i].options.seed));
        ASSERT_TRUE(results[i].played) << results[i].error;
        for (const std::string& grown : results[i].grownPools) ADD_FAILURE() << "pool " << grown << " grew";
    }
}

}  // namespace
}  // namespace vortex::test
