// The save file under the faults a player's machine can throw at it: a power cut at any moment
// (only synced bytes survive, a deletion only once its folder is synced), a kill at any moment, a
// write or a sync that fails (full or failing disk), and a save of a newer version of the game.
// Every change the save confirmed survives; a group of saves lands whole or not at all; the player
// is told once when progress cannot be kept; nothing is ever moved aside.
#include "support/PowerCutVfs.h"

#include "platform/save/SqliteSaveFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace vortex {
namespace {

namespace fs = std::filesystem;
using test::PowerCutVfs;

using Values = std::map<std::string, int>;

// One step of the player's saving: a single save or a group; what the file holds after it.
struct Step {
    std::function<void(SaveFile&)> apply;
    Values after;
};

// Builds a script of six steps, carrying v forward so that each step records the full content and
// not just its change. After the third step that is gems 10, savedLevel 1, highScore1 900,
// totalScore 900 and starRating1 2; the fourth changes only gems, to 4.
std::vector<Step> Steps() {
    std::vector<Step> steps;
    Values v;
    auto single = [&](const std::string& key, int value) {
        v[key] = value;
        // The stored function copies key and value because it runs after this helper has returned;
        // v is copied as it stands now.
        steps.push_back({[key, value](SaveFile& f) { f.SaveInt(key, value); }, v});
    };
    auto group = [&](std::vector<std::pair<std::string, int>> saves) {
        for (const auto& [key, value] : saves) v[key] = value;
        steps.push_back({[saves](SaveFile& f) {
                             // The group closes when g leaves scope, so the saves have been handed
                             // over as one before apply returns.
                             SaveGroup g(f);
                             for (const auto& [key, value] : saves) f.SaveInt(key, value);
                         },
                         v});
    };
    single("gems", 10);
    single("savedLevel", 1);
    group({{"highScore1", 900}, {"totalScore", 900}, {"starRating1", 2}});
    single("gems", 4);
    group({{"highScore1", 1200}, {"totalScore", 1200}, {"starRating1", 3}, {"savedLevel", 2}});
    group({{"highScore2", 500}, {"totalScore", 1700}, {"starRating2", 1}});
    return steps;
}

Values Read(const SaveFile& f) {
    Values read;
    // Must name every key that Steps() uses, or the comparisons with Step::after fail. HasKey
    // keeps an absent key out of the map, so it is not mistaken for a saved 0.
    for (const char* key : {"gems", "savedLevel", "highScore1", "totalScore", "starRating1", "highScore2", "starRating2"}) {
        if (f.HasKey(key)) read[key] = f.LoadInt(key);
    }
    return read;
}

std::string Describe(const Values& values) {
    std::string text;
    for (const auto& [k, n] : values) text += k + "=" + std::to_string(n) + " ";
    return text;
}

class SaveFileFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        log.SetSink({});
        char pattern[] = "/tmp/vortex-savefault-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        // Symbolic links are resolved, since this path is handed to PowerCutVfs as a plain string
        // and should have one spelling.
        root = fs::canonical(pattern);
        folder = root / "live";
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(root); }

    bool NothingMovedAside(const fs::path& where) const {
        for (const auto& entry : fs::directory_iterator(where)) {
            if (entry.path().filename().string().find("corrupt") != std::string::npos) return false;
        }
        return true;
    }

    // Opens the picture as the next start of the game would and checks it holds every confirmed
    // step, the step in flight at most whole, and nothing torn.
    void CheckPicture(const PowerCutVfs::Picture& picture, int confirmed, const std::vector<Step>& steps,
                      const std::string& what) {
        // A new folder for each picture, so no database or journal from an earlier one takes part
        // in the recovery.
        const fs::path restored = root / ("cut" + std::to_string(++restores));
        PowerCutVfs::Restore(picture, folder.string(), restored.string());
        SaveFileOpenResult opened = SqliteSaveFile::Open(restored / "save.db", log);
        ASSERT_TRUE(opened.Ok()) << what << ": " << opened.error;
        const Values found = Read(*opened.file);
        // Confirmed steps end at index confirmed - 1, and the step in flight is at index
        // confirmed. With confirmed = 3, gems must be 10, or 4 if the fourth step landed.
        const Values before = confirmed == 0 ? Values{} : steps[static_cast<std::size_t>(confirmed) - 1].after;
        // The bound is tested first: once all steps are confirmed nothing is in flight, and the
        // index would run past the end.
        const bool inFlightLanded =
            static_cast<std::size_t>(confirmed) < steps.size() && found == steps[static_cast<std::size_t>(confirmed)].after;
        EXPECT_TRUE(found == before || inFlightLanded)
            << what << " after " << confirmed << " confirmed steps: found " << Describe(found) << "; expected "
            << Describe(before);
        EXPECT_TRUE(NothingMovedAside(restored)) << what;
    }

    Log log;
    fs::path root;
    fs::path folder;
    int restores = 0;
};

TEST_F(SaveFileFaultTest, EveryConfirmedSaveSurvivesAPowerCutOrAKillAtEverySync) {
    const std::vector<Step> steps = Steps();
    // SQLite ties a connection to its VFS on opening, so this has to exist before the file is
    // opened. Declared outside the block, it also outlives the connection.
    PowerCutVfs vfs;
    {
        SaveFileOpenResult opened = SqliteSaveFile::Open(folder / "save.db", log);
        ASSERT_TRUE(opened.Ok()) << opened.error;
        // Recording starts after the opening, so the moments cover the saves and not the creation
        // of the database.
        vfs.StartRecording(folder.string());
        for (const Step& step : steps) {
            step.apply(*opened.file);
            // Comes after apply returns, so a sync made during a step carries the count of the
            // steps before it, and that step is judged as still in flight.
            vfs.Confirm();
        }
        vfs.StopRecording();
        EXPECT_EQ(opened.file->Trouble(), SaveTrouble::None);
    }
    ASSERT_GE(vfs.Moments().size(), steps.size()) << "every save syncs at least once";
    RecordProperty("moments", static_cast<int>(vfs.Moments().size()));
    for (std::size_t i = 0; i < vfs.Moments().size(); ++i) {
        const PowerCutVfs::Moment& m = vfs.Moments()[i];
        CheckPicture(m.powerCut, m.confirmed, steps, "power cut at sync " + std::to_string(i + 1));
        CheckPicture(m.kill, m.confirmed, steps, "kill at sync " + std::to_string(i + 1));
    }
}

TEST_F(SaveFileFaultTest, AWriteOrSyncThatFailsLosesNothingConfirmedAndTellsThePlayerOnce) {
    const std::vector<Step> steps = Steps();
    PowerCutVfs vfs;
    // A dry run counts the writes and syncs the steps make.
    int writes = 0, syncs = 0;
    {
        SaveFileOpenResult opened = SqliteSaveFile::Open(folder / "save.db", log);
        ASSERT_TRUE(opened.Ok());
        vfs.StartRecording(folder.string());
        for (const Step& step : steps) step.apply(*opened.file);
        // Read while the file is still open, so whatever closing it may write is not counted among
        // the faults to try.
        writes = vfs.Writes();
        syncs = vfs.Syncs();
    }
    ASSERT_GT(writes, 0);
    ASSERT_GT(syncs, 0);
    RecordProperty("writes", writes);
    RecordProperty("syncs", syncs);
    // One failure to inject: the write or sync numbered at, counted from 1, fails with the SQLite
    // result in code.
    struct Fault {
        bool sync;
        int at;
        int code;
    };
    std::vector<Fault> faults;
    // Every write of the dry run gets its turn to fail; odd ones report a full disk and even ones
    // an I/O error, so both codes are spread over the steps.
    for (int n = 1; n <= writes; ++n) faults.push_back({false, n, n % 2 ? SQLITE_FULL : SQLITE_IOERR_WRITE});
    for (int n = 1; n <= syncs; ++n) faults.push_back({true, n, SQLITE_IOERR_FSYNC});
    for (const Fault& fault : faults) {
        const std::string what = std::string(fault.sync ? "sync " : "write ") + std::to_string(fault.at);
        // Each fault starts from an empty folder and records from the same point as the dry run;
        // otherwise fault.at would not mean the same write or sync.
        fs::remove_all(folder);
        fs::create_directories(folder);
        int confirmed = 0;
        {
            SaveFileOpenResult opened = SqliteSaveFile::Open(folder / "save.db", log);
            ASSERT_TRUE(opened.Ok());
            vfs.StartRecording(folder.string());
            if (fault.sync) {
                vfs.FailSyncAt(fault.at, fault.code);
            } else {
                vfs.FailWriteAt(fault.at, fault.code);
            }
            for (const Step& step : steps) {
                step.apply(*opened.file);
                // Trouble() tells whether the step was kept. Leaving before the increment keeps
                // the failed step out of confirmed.
                if (opened.file->Trouble() != SaveTrouble::None) break;
                ++confirmed;
            }
            // The faults are taken off before the block ends, so closing and reopening the file
            // run on a working disk.
            vfs.FailWriteAt(0, 0);
            vfs.FailSyncAt(0, 0);
            vfs.StopRecording();
            // A fault need not cause trouble; if all steps were confirmed, no notice is due and
            // the final content is expected below.
            if (confirmed < static_cast<int>(steps.size())) {
                EXPECT_EQ(opened.file->TakeTroubleNotice(), SaveTrouble::CannotWrite) << what;
                EXPECT_EQ(opened.file->TakeTroubleNotice(), SaveTrouble::None) << what << ": the notice comes once";
            }
        }
        SaveFileOpenResult reopened = SqliteSaveFile::Open(folder / "save.db", log);
        ASSERT_TRUE(reopened.Ok()) << what << ": " << reopened.error;
        const Values found = Read(*reopened.file);
        const Values before = confirmed == 0 ? Values{} : steps[static_cast<std::size_t>(confirmed) - 1].after;
        // A step reported as failed may still have landed, since a sync can fail after the data
        // was written. What must not turn up is part of a group.
        const bool failedLanded = static_cast<std::size_t>(confirmed) < steps.size() &&
                                  found == steps[static_cast<std::size_t>(confirmed)].after;
        EXPECT_TRUE(found == before || failedLanded)
            << what << ": found " << Describe(found) << "; expected " << Describe(before);
        EXPECT_TRUE(NothingMovedAside(folder)) << what;
    }
}

TEST_F(SaveFileFaultTest, ASaveOfANewerVersionIsReadNeverWrittenAndNeverMovedAside) {
    const fs::path path = folder / "save.db";
    {
        SaveFileOpenResult opened = SqliteSaveFile::Open(path, log);
        ASSERT_TRUE(opened.Ok());
        opened.file->SaveInt("highScore1", 1500);
        opened.file->SaveInt("totalScore", 1500);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // user_version is a number SQLite keeps in the database header for the application's use;
    // raising it makes this file look like a newer game's.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 2", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // Taken after the version change and before the game opens the file, so the comparison at the
    // end covers only what the game does.
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    in.close();

    log.Clear();
    {
        SaveFileOpenResult opened = SqliteSaveFile::Open(path, log);
        ASSERT_TRUE(opened.Ok()) << opened.error;
        SqliteSaveFile& file = *opened.file;
        EXPECT_TRUE(file.IsFromNewerVersion());
        EXPECT_EQ(file.LoadInt("highScore1"), 1500) << "the newer save's progress is still shown";
        EXPECT_TRUE(log.Contains("newer version"));
        file.SaveInt("highScore1", 2000);
        file.SaveInt("gems", 3);
        SaveGroup group(file);
        file.SaveInt("totalScore", 9);
        // Ended by hand to get the result: false says that the group's saves were not kept.
        EXPECT_FALSE(group.End());
        EXPECT_EQ(file.LoadInt("highScore1"), 1500);
        // Three refused saves lead to a single notice, and it gives the newer version as the
        // cause, not a failed write.
        EXPECT_EQ(file.TakeTroubleNotice(), SaveTrouble::NewerVersion);
        EXPECT_EQ(file.TakeTroubleNotice(), SaveTrouble::None);
    }
    // Read after the block, so the closing of the file is covered as well.
    std::ifstream after(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), bytes) << "not one byte changed";
    EXPECT_TRUE(NothingMovedAside(folder));
    // SQLite keeps its rollback journal beside the database under this suffix.
    EXPECT_FALSE(fs::exists(path.string() + "-journal"));
}

}  // namespace
}  // namespace vortex
