// The service's SQLite database under a simulated power cut (only synced bytes survive) and a
// kill, at every sync, and with a write or a sync failing as a full or failing disk makes it: every
// store answered as stored is there afterwards, and the file always opens.
#include "BoardTestSupport.h"
#include "support/PowerCutVfs.h"

#include "SqliteBoardStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>

namespace vortex {
namespace {

namespace fs = std::filesystem;
using test::PowerCutVfs;

// Asks for up to 100000 rows, far more than these tests store, so a name absent from the map is
// absent from the board and not cut off by the limit. A failed read is reported but does not end
// the test.
std::map<std::string, int> Board(BoardStore& store) {
    std::map<std::string, int> rows;
    const StoreOutcome top = store.FetchTop(1, 100000);
    EXPECT_TRUE(top.Ok()) << top.reason;
    for (const BoardEntry& e : top.entries) rows[e.name] = e.points;
    return rows;
}

// Takes a power-cut picture and a kill picture at each recorded moment, restores each into a
// folder of its own and opens it as a fresh database. What must be there depends on how many
// stores had been confirmed by that moment.
TEST(SqliteStoreFaults, EveryStoreAnsweredStoredSurvivesAPowerCutOrAKillAtEverySync) {
    test::TempFolder folder;
    const fs::path live = fs::canonical(folder.Path()) / "live";
    fs::create_directories(live);
    // Declared outside the block that holds the store, so it outlives the store and still has its
    // moments when the pictures are restored.
    PowerCutVfs vfs;
    std::map<int, std::map<std::string, int>> confirmedAfter;  // what must be there after n confirmed stores
    {
        auto opened = SqliteBoardStore::Open((live / "board.db").string(), SqliteSync::Full);
        ASSERT_TRUE(opened.store) << opened.error;
        // Recording begins once the database is open, so the moments come from the stores below
        // and not from its creation.
        vfs.StartRecording(live.string());
        std::map<std::string, int> expected;
        for (int i = 0; i < 30; ++i) {
            // Twelve names over thirty stores, so most stores overwrite a row with a higher score:
            // p0 gets 100, then 112, then 124.
            const std::string name = "p" + std::to_string(i % 12);
            const int points = 100 + i;
            ASSERT_TRUE(opened.store->StoreScore(1, name, points).Ok());
            expected[name] = points;
            // Confirmed only after the store has answered Ok. A moment taken inside a store
            // therefore still carries the count from before it, and is held only to the earlier
            // stores.
            vfs.Confirm();
            confirmedAfter[vfs.confirmed] = expected;
        }
        vfs.StopRecording();
    }
    ASSERT_GT(vfs.Moments().size(), 30u);
    RecordProperty("moments", static_cast<int>(vfs.Moments().size()));
    int restores = 0;
    for (const PowerCutVfs::Moment& m : vfs.Moments()) {
        for (const PowerCutVfs::Picture* picture : {&m.powerCut, &m.kill}) {
            const fs::path to = fs::path(folder.Path()) / ("cut" + std::to_string(++restores));
            PowerCutVfs::Restore(*picture, live.string(), to.string());
            auto reopened = SqliteBoardStore::Open((to / "board.db").string(), SqliteSync::Full);
            ASSERT_TRUE(reopened.store) << "cut " << restores << ": " << reopened.error;
            const std::map<std::string, int> rows = Board(*reopened.store);
            // For a moment before the first confirmation the lookup yields an empty map, so only
            // the reopening is checked.
            for (const auto& [name, points] : confirmedAfter[m.confirmed]) {
                const auto found = rows.find(name);
                ASSERT_NE(found, rows.end()) << "cut " << restores << ": " << name << " lost";
                // At least, not equal: the cut may fall when the next store is already on disk but
                // not yet answered. With p0 confirmed at 100, finding 112 is fine.
                EXPECT_GE(found->second, points) << "cut " << restores << ": " << name;
            }
        }
    }
}

// Runs 24 cases, a failing write and a failing sync at each position from 1 to 12, each on a new
// database.
TEST(SqliteStoreFaults, AFailingWriteOrSyncFailsItsStoreAndLosesNothingAnsweredStored) {
    PowerCutVfs vfs;
    for (const bool sync : {false, true}) {
        for (int at = 1; at <= 12; ++at) {
            SCOPED_TRACE(std::string(sync ? "sync " : "write ") + std::to_string(at));
            test::TempFolder folder;
            const std::string path = folder.File("board.db");
            std::map<std::string, int> stored;
            {
                auto opened = SqliteBoardStore::Open(path, SqliteSync::Full);
                ASSERT_TRUE(opened.store) << opened.error;
                // The fault is set after the open has succeeded, so it is aimed at the stores.
                vfs.StartRecording(folder.Path().string());
                if (sync) {
                    vfs.FailSyncAt(at, SQLITE_IOERR_FSYNC);
                } else {
                    vfs.FailWriteAt(at, SQLITE_FULL);
                }
                int failures = 0;
                for (int i = 0; i < 16; ++i) {
                    // Each name is stored once, so the final check can ask for the exact points. A
                    // store that failed is left out of the map, and nothing is claimed about its
                    // row.
                    const std::string name = "p" + std::to_string(i);
                    if (opened.store->StoreScore(1, name, 10 + i).Ok()) {
                        stored[name] = 10 + i;
                    } else {
                        ++failures;
                    }
                }
                // Positions count from 1, so 0 takes the fault away before the store that must
                // succeed.
                vfs.FailWriteAt(0, 0);
                vfs.FailSyncAt(0, 0);
                vfs.StopRecording();
                // After the fault the store goes on working.
                EXPECT_TRUE(opened.store->StoreScore(1, "after", 1).Ok());
                stored["after"] = 1;
                EXPECT_GE(failures, 1) << "the fault reached a store";
            }
            // The first store was closed at the end of the block, so these rows are read back from
            // the file.
            auto reopened = SqliteBoardStore::Open(path, SqliteSync::Full);
            ASSERT_TRUE(reopened.store) << reopened.error;
            const std::map<std::string, int> rows = Board(*reopened.store);
            for (const auto& [name, points] : stored) {
                const auto found = rows.find(name);
                ASSERT_NE(found, rows.end()) << name << " was answered stored and is gone";
                EXPECT_EQ(found->second, points) << name;
            }
        }
    }
}

}  // namespace
}  // namespace vortex
