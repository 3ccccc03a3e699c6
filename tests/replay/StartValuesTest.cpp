#include "replay/HeadlessLevel.h"
#include "replay/StartValues.h"

#include "Bot.h"

#include "platform/save/MemorySaveFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace vortex {
namespace {

// A save that notes every key read before the run saved it: what the level took from the save.
class ReadNotingSave : public MemorySaveFile {
public:
    std::set<std::string>* readFirst = nullptr;

    bool HasKey(std::string_view key) const override { return Note(key), MemorySaveFile::HasKey(key); }
    int LoadInt(std::string_view key, int d = 0) const override { return Note(key), MemorySaveFile::LoadInt(key, d); }
    float LoadFloat(std::string_view key, float d = 0.0f) const override { return Note(key), MemorySaveFile::LoadFloat(key, d); }
    bool LoadBool(std::string_view key, bool d = false) const override { return Note(key), MemorySaveFile::LoadBool(key, d); }
    std::string LoadString(std::string_view key, std::string_view d = {}) const override {
        return Note(key), MemorySaveFile::LoadString(key, d);
    }
    DateTime LoadDateTime(std::string_view key, DateTime d = DateTime{}) const override {
        return Note(key), MemorySaveFile::LoadDateTime(key, d);
    }
    void SaveInt(std::string_view key, int v) override { Saved(key), MemorySaveFile::SaveInt(key, v); }
    void SaveFloat(std::string_view key, float v) override { Saved(key), MemorySaveFile::SaveFloat(key, v); }
    void SaveBool(std::string_view key, bool v) override { Saved(key), MemorySaveFile::SaveBool(key, v); }
    void SaveString(std::string_view key, std::string_view v) override { Saved(key), MemorySaveFile::SaveString(key, v); }
    void SaveDateTime(std::string_view key, DateTime v) override { Saved(key), MemorySaveFile::SaveDateTime(key, v); }

private:
    void Note(std::string_view key) const {
        if (!saved_.count(std::string(key))) readFirst->insert(std::string(key));
    }
    void Saved(std::string_view key) { saved_.insert(std::string(key)); }
    std::set<std::string> saved_;
};

// Keys a level reads that change neither its play nor its score: the player's sound and language
// settings, analytics counters (boosters used, ads watched per provider, tries, hours played), the
// interstitial's pacing (an ad only ever shows after the level has ended), and what a win saves
// (stars, the total, the other levels' bests it heals the total from, the leaderboard threshold).
bool IsBookkeeping(const std::string& key, int level) {
    static const std::set<std::string> keys = {"soundOn",      "musicOn",  "languageChosen",      "OnBombButton",
                                               "OnHourGlassButton", "OnLighteningButton", "OnPaintButton",
                                               "OnReverseButton",   "sentData", "lowestGlobalTotalScore", "totalScore",
                                               "PowerUpsUsedInLevel", "hoursInGame", "lastAdTime"};
    for (const char* prefix : {"Kestrel", "Plover", "starRating", "levelTries"}) {
        if (key.rfind(prefix, 0) == 0) return true;
    }
    return keys.count(key) > 0 || (key.rfind("highScore", 0) == 0 && key != "highScore" + std::to_string(level));
}

// Every save key a level reads before it writes it either starts the run (and is recorded) or is
// bookkeeping a replay need not reproduce. A new read that changes play must join the start
// values, or replays of it go wrong.
TEST(StartValues, CoverEverySaveKeyALevelReadsThatChangesPlay) {
    for (int level : {1, 8, 80}) {
        std::set<std::string> readFirst;
        HeadlessLevel run(SceneCatalog{LevelLocator(VORTEX_DATA_DIR)}, 5);
        auto save = std::make_unique<ReadNotingSave>();
        save->readFirst = &readFirst;
        run.engine().SetSaveFile(std::move(save));
        std::string error;
        ASSERT_TRUE(run.Load(level, error)) << error;
        sim::Bot bot(run.engine());
        run.engine().SetInputSource([&] { bot.Feed(); });
        while (!run.Over() && run.Frames() < 60 * 900) run.RunFrame(1.0f / 60.0f);
        ASSERT_TRUE(run.Over()) << level;

        for (const std::string& key : readFirst) {
            StartKey known;
            EXPECT_TRUE(FindStartKey(key, level, known) || IsBookkeeping(key, level))
                << "level " << level << " reads \"" << key << "\" from the save";
        }
    }
}

}  // namespace
}  // namespace vortex
