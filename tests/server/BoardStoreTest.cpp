// The storage contract, checked on SQLite and on PostgreSQL alike: one row per name, the best
// score kept, ties to whoever reached the score first, renames all or nothing, nothing lost under
// many writers. The PostgreSQL cases run when the test set-up could start a private server.
#include "BoardTestSupport.h"
#include "SqliteBoardStore.h"
#ifdef VORTEX_BOARD_HAS_POSTGRES
#include "PostgresBoardStore.h"
#include <pqxx/pqxx>
#endif

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <unistd.h>

namespace vortex {
namespace {

using Rows = std::vector<std::pair<std::string, int>>;

// Strips entries down to name and points, after checking that ranks run 1, 2, 3 without gaps. Tied
// rows therefore don't share a rank: two players with 200 points are ranked 1 and 2.
Rows RowsOf(const std::vector<BoardEntry>& entries) {
    Rows rows;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].rank, static_cast<int>(i + 1));
        rows.emplace_back(entries[i].name, entries[i].points);
    }
    return rows;
}

// The connection string of the private test server, or empty when there is none.
std::string TestPostgres() {
    // The variable holds the path of a file, not the connection string itself, which is the file's
    // first line. An unset variable or unreadable file gives an empty string, and the PostgreSQL
    // cases then skip.
    const char* file = std::getenv("VORTEX_BOARD_TEST_POSTGRES");
    if (!file) return {};
    std::ifstream in(file);
    std::string conninfo;
    std::getline(in, conninfo);
    return conninfo;
}

enum class Backend { Sqlite, Postgres };

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter in failure
// messages.
void PrintTo(Backend backend, std::ostream* os) { *os << (backend == Backend::Sqlite ? "SQLite" : "PostgreSQL"); }

// Runs every TEST_P below once per backend. The cases reach the storage only through the
// BoardStore interface, so both backends are held to identical expectations.
class BoardStoreContract : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        if (GetParam() == Backend::Sqlite) {
            auto opened = SqliteBoardStore::Open(folder.File("board.db"), SqliteSync::Normal);
            ASSERT_TRUE(opened.store) << opened.error;
            store = std::move(opened.store);
            // Leaving here keeps schema empty, which is how TearDown knows there is nothing to
            // drop.
            return;
        }
#ifdef VORTEX_BOARD_HAS_POSTGRES
        base = TestPostgres();
        // GoogleTest still calls TearDown after a skip in SetUp, so store and schema must be valid
        // in their empty state.
        if (base.empty()) GTEST_SKIP() << "no test PostgreSQL (the test set-up could not start one)";
        // Each case gets a schema of its own, so cases never see each other's rows.
        static std::atomic<int> counter{0};
        // The process id separates test processes running at the same time, and the counter
        // separates cases within one process. The name holds only lowercase letters, digits and
        // underscores, so it can go into the SQL below unquoted.
        schema = "board_test_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
        pqxx::connection admin(base);
        // A nontransaction runs the statement in autocommit mode, so the schema is visible to the
        // store's own connection without a commit.
        pqxx::nontransaction(admin).exec("CREATE SCHEMA " + schema);
        // Setting search_path in the connection string makes unqualified table names resolve
        // inside this case's schema, so the store needs no knowledge of it.
        auto opened = PostgresBoardStore::Open(base + " options='-c search_path=" + schema + "'");
        ASSERT_TRUE(opened.store) << opened.error;
        store = std::move(opened.store);
#else
        GTEST_SKIP() << "built without PostgreSQL storage";
#endif
    }

    void TearDown() override {
        // The store is destroyed before the schema it works in is dropped, so that none of its
        // sessions can hold a lock that makes the DROP wait.
        store.reset();
#ifdef VORTEX_BOARD_HAS_POSTGRES
        if (!schema.empty()) {
            pqxx::connection admin(base);
            pqxx::nontransaction(admin).exec("DROP SCHEMA " + schema + " CASCADE");
        }
#endif
    }

    // Uses EXPECT because a fatal ASSERT returns without a value, which a function returning Rows
    // can't do.
    Rows Top(int board = 1, int limit = 100) {
        const StoreOutcome outcome = store->FetchTop(board, limit);
        EXPECT_TRUE(outcome.Ok()) << outcome.reason;
        return RowsOf(outcome.entries);
    }

    // A failing ASSERT here leaves only this helper, and the calling test goes on.
    void Put(const std::string& name, int points, int board = 1) {
        const StoreOutcome outcome = store->StoreScore(board, name, points);
        ASSERT_TRUE(outcome.Ok()) << outcome.reason;
    }

    // Declared before store, so it is destroyed after it: the database file's folder outlives the
    // store even without the reset in TearDown.
    test::TempFolder folder;
    std::string base;
    std::string schema;
    std::unique_ptr<BoardStore> store;
};

// Order is by points downwards, then by when the player reached those points. Only a strictly
// higher score changes the stored points or that moment.
TEST_P(BoardStoreContract, KeepsEachPlayersBestAndRanksTiesByWhoReachedTheScoreFirst) {
    Put("Ana", 100);
    Put("Ben", 200);
    Put("Cid", 100);
    Put("Ana", 50);   // lower: Ana keeps 100
    Put("Dee", 200);  // ties Ben, who was there first
    EXPECT_EQ(Top(), (Rows{{"Ben", 200}, {"Dee", 200}, {"Ana", 100}, {"Cid", 100}}));

    Put("Ana", 100);  // equal is not a new best: Ana keeps her place ahead of Cid
    Put("Cid", 200);  // a new best counts from now: behind Ben and Dee
    Put("Ana", 300);
    EXPECT_EQ(Top(), (Rows{{"Ana", 300}, {"Ben", 200}, {"Dee", 200}, {"Cid", 200}}));
}

TEST_P(BoardStoreContract, TopHoldsTheLimitBestRowsAndBoardsStayApart) {
    // 7 and 150 share no factor, so i * 7 % 150 gives each score from 0 to 149 exactly once in
    // scrambled order: i = 21 gives 147, i = 22 gives 4. The best 100 are therefore 149 down to
    // 50, and with no ties the strict comparison below holds.
    for (int i = 0; i < 150; ++i) Put("p" + std::to_string(i), i * 7 % 150);
    // 1000 beats every score on board 1, so a query that ignored the board would put it at the
    // front.
    Put("other", 1000, 2);
    const Rows top = Top(1, 100);
    ASSERT_EQ(top.size(), 100u);
    EXPECT_EQ(top.front().second, 149);
    EXPECT_EQ(top.back().second, 50);
    for (std::size_t i = 1; i < top.size(); ++i) EXPECT_GT(top[i - 1].second, top[i].second);
    EXPECT_EQ(Top(2), (Rows{{"other", 1000}}));
    // A board nobody has scored on is an empty success, not an error, since Top also checks Ok.
    EXPECT_TRUE(Top(3).empty());
}

TEST_P(BoardStoreContract, RenameMovesTheRowWithItsPointsAndPlace) {
    Put("Ana", 300);
    Put("Ben", 200);
    Put("Ben", 50, 2);
    // A successful rename hands back the renamed board's top rows, so the caller needs no second
    // fetch. The last argument limits that list.
    const StoreOutcome renamed = store->ChangeName(1, "Ben", "Bea", 100);
    ASSERT_TRUE(renamed.Ok()) << renamed.reason;
    EXPECT_EQ(RowsOf(renamed.entries), (Rows{{"Ana", 300}, {"Bea", 200}}));
    EXPECT_EQ(Top(2), (Rows{{"Ben", 50}}));  // the same name on another board is another player

    Put("Bea", 250);  // stores under the new name reach the same row
    Put("Ben", 10);   // the old name is free again and starts a row of its own
    EXPECT_EQ(Top(), (Rows{{"Ana", 300}, {"Bea", 250}, {"Ben", 10}}));
}

TEST_P(BoardStoreContract, RenameRefusalsLeaveTheBoardAsItWas) {
    Put("Ana", 300);
    Put("Ben", 200);
    EXPECT_EQ(store->ChangeName(1, "Zed", "Yan", 100).kind, StoreOutcome::Kind::OldNameUnknown);
    EXPECT_EQ(store->ChangeName(1, "Ben", "Ana", 100).kind, StoreOutcome::Kind::NewNameTaken);
    // Both wrong: "taken" wins, so the caller never adopts a name another row holds.
    EXPECT_EQ(store->ChangeName(1, "Zed", "Ana", 100).kind, StoreOutcome::Kind::NewNameTaken);
    // Ben exists on board 1 only, so the lookup of the old name must include the board.
    EXPECT_EQ(store->ChangeName(2, "Ben", "Bea", 100).kind, StoreOutcome::Kind::OldNameUnknown);
    // Renaming to the same name finds the new name in use, but by the player's own row, so it must
    // succeed without changing anything instead of reporting NewNameTaken.
    const StoreOutcome same = store->ChangeName(1, "Ben", "Ben", 100);
    EXPECT_TRUE(same.Ok());
    EXPECT_EQ(RowsOf(same.entries), (Rows{{"Ana", 300}, {"Ben", 200}}));
    EXPECT_EQ(Top(), (Rows{{"Ana", 300}, {"Ben", 200}}));
}

TEST_P(BoardStoreContract, NamesAreStoredAndMatchedByteForByte) {
    // If this name were pasted into a statement, its quote would end the string literal and the
    // rest would run as SQL. It has to come back unchanged as an ordinary name.
    const std::string sql = "x'); DROP TABLE board_scores;--";
    Put(sql, 5);
    Put("a%", 4);
    Put("a_", 3);
    Put("ab", 2);
    Put("Ab", 1);
    Put("Žofia 玩家", 6);
    ASSERT_TRUE(store->ChangeName(1, "a_", "a__", 100).Ok());  // no pattern matching: "ab" stays
    // "ab" and "Ab" remain two rows, so matching is case-sensitive, and the non-ASCII name returns
    // with the same bytes.
    EXPECT_EQ(Top(), (Rows{{"Žofia 玩家", 6}, {sql, 5}, {"a%", 4}, {"a__", 3}, {"ab", 2}, {"Ab", 1}}));
}

TEST_P(BoardStoreContract, ManyWritersAtOnceLoseNoStore) {
    constexpr int kThreads = 8;
    constexpr int kEach = 100;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop changes it while threads are already running.
        // The rest is captured by reference and outlives the threads, which are joined before the
        // test ends.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                // Names such as "t3-42" are unique to one thread and step, so each successful call
                // must leave a row of its own. Failures are counted in an atomic and checked once,
                // after the join.
                if (!store->StoreScore(1, "t" + std::to_string(t) + "-" + std::to_string(i), i).Ok()) ++failures;
                // Every thread also raises one shared row: the highest of all must win.
                if (!store->StoreScore(1, "shared", t * kEach + i).Ok()) ++failures;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures.load(), 0);
    // The limit is far above the expected 801 rows, so a missing row can't be hidden by a cut-off
    // list.
    const Rows all = Top(1, 100000);
    EXPECT_EQ(all.size(), static_cast<std::size_t>(kThreads * kEach + 1));
    // The highest shared score comes from the last thread's last step, 7 * 100 + 99 = 799. The
    // other rows stop at 99, so "shared" must lead. A read followed by a separate write could let
    // a lower score overwrite it.
    EXPECT_EQ(all.front(), (std::pair<std::string, int>{"shared", kThreads * kEach - 1}));
}

// Eight threads each rename a different player to "winner". The check for a free name and the
// update must act as one step, or two threads could both find it free.
TEST_P(BoardStoreContract, RacingRenamesIntoOneNameLetExactlyOneThrough) {
    constexpr int kPlayers = 8;
    for (int i = 0; i < kPlayers; ++i) Put("p" + std::to_string(i), i);
    std::atomic<int> renamed{0};
    std::atomic<int> taken{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kPlayers; ++i) {
        threads.emplace_back([&, i] {
            const auto kind = store->ChangeName(1, "p" + std::to_string(i), "winner", 100).kind;
            if (kind == StoreOutcome::Kind::Ok) ++renamed;
            if (kind == StoreOutcome::Kind::NewNameTaken) ++taken;
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(renamed.load(), 1);
    // Any other outcome, such as a database conflict passed on as a failure, is counted in neither
    // total and makes this check fail.
    EXPECT_EQ(taken.load(), kPlayers - 1);
    // Losing a race must not cost a player their row: one row is now "winner" and seven keep their
    // old names.
    EXPECT_EQ(Top().size(), static_cast<std::size_t>(kPlayers));
}

// Verified results: a player's best per level, a total that is the sum of those bests, ranked
// like a plain board; a rename moves the total and every level best.
TEST_P(BoardStoreContract, VerifiedTotalsSumEachPlayersLevelBests) {
    // Stores one result and returns whether it improved the level best, with the new total. The
    // total is 0 when nothing improved, so it can't be read as the player's standing in that case.
    auto keep = [this](const std::string& name, int level, int points, int board = 1) {
        RunResult result{board, name, level, points, 600, 1'767'000'000'000, ""};
        const StoreOutcome outcome = store->StoreRunResult(result);
        EXPECT_TRUE(outcome.Ok()) << outcome.reason;
        return std::pair(outcome.improved, outcome.total);
    };
    auto top = [this](int board = 1) {
        const StoreOutcome outcome = store->FetchVerifiedTop(board, 100);
        EXPECT_TRUE(outcome.Ok()) << outcome.reason;
        return RowsOf(outcome.entries);
    };
    EXPECT_EQ(keep("Ana", 1, 100), std::pair(true, std::int64_t{100}));
    EXPECT_EQ(keep("Ana", 2, 50), std::pair(true, std::int64_t{150}));
    EXPECT_EQ(keep("Ana", 1, 100), std::pair(false, std::int64_t{0}));  // equal: not a new best
    EXPECT_EQ(keep("Ana", 1, 80), std::pair(false, std::int64_t{0}));
    // Ben gets 150 from one level while Ana's 150 is 100 + 50, so the tie is decided on totals,
    // not on single levels.
    keep("Ben", 1, 150);  // ties Ana's total, which she reached first
    keep("Cid", 1, 999, 2);
    EXPECT_EQ(top(), (Rows{{"Ana", 150}, {"Ben", 150}}));
    // The new best replaces the old one in the sum: 150 - 100 + 120 = 170. Adding it on top would
    // give 270.
    EXPECT_EQ(keep("Ana", 1, 120), std::pair(true, std::int64_t{170}));
    EXPECT_EQ(top(), (Rows{{"Ana", 170}, {"Ben", 150}}));
    EXPECT_EQ(top(2), (Rows{{"Cid", 999}}));
    EXPECT_TRUE(Top().empty()) << "verified results stay out of the plain board";

    EXPECT_EQ(store->ChangeVerifiedName(1, "Ana", "Ben", 100).kind, StoreOutcome::Kind::NewNameTaken);
    EXPECT_EQ(store->ChangeVerifiedName(1, "Dee", "Eve", 100).kind, StoreOutcome::Kind::OldNameUnknown);
    const StoreOutcome renamed = store->ChangeVerifiedName(1, "Ana", "Anna", 100);
    ASSERT_TRUE(renamed.Ok()) << renamed.reason;
    EXPECT_EQ(RowsOf(renamed.entries), (Rows{{"Anna", 170}, {"Ben", 150}}));
    // Ana's level 2 best was 50, so 40 is no improvement for Anna. Had that best stayed under the
    // old name, 40 would count as a first result and return true.
    EXPECT_EQ(keep("Anna", 2, 40), std::pair(false, std::int64_t{0})) << "the level bests moved with the name";
}

// The last argument turns the parameter into the suffix of the test name, so a single backend can
// be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Backends, BoardStoreContract, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& suite) { return suite.param == Backend::Sqlite ? "Sqlite" : "Postgres"; });

// SQLite only: the file itself.

TEST(SqliteBoardStore, FirstStartMakesAWalDatabaseThatKeepsItsRows) {
    test::TempFolder folder;
    const std::string path = folder.File("new/sub/board.db");
    {
        // The inner scope destroys the store before the file is opened again, so the checks below
        // see what reached the disk.
        auto opened = SqliteBoardStore::Open(path, SqliteSync::Full);
        ASSERT_TRUE(opened.store) << opened.error;
        ASSERT_TRUE(opened.store->StoreScore(1, "Ana", 10).Ok());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // WAL mode is recorded in the database file itself, so a plain connection that never asked for
    // it still reports it.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    // The text compared above belongs to the statement and is valid only until it is finalized.
    // The statement in turn must be finalized first, because sqlite3_close refuses to close a
    // connection that still has one.
    sqlite3_finalize(stmt);
    sqlite3_close(db);

    auto reopened = SqliteBoardStore::Open(path, SqliteSync::Full);
    ASSERT_TRUE(reopened.store) << reopened.error;
    EXPECT_EQ(RowsOf(reopened.store->FetchTop(1, 100).entries), (Rows{{"Ana", 10}}));
}

TEST(SqliteBoardStore, AFileOfTheFirstSchemaGainsTheVerifiedTablesAndKeepsItsRows) {
    test::TempFolder folder;
    const std::string path = folder.File("board.db");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE board_scores (board_id INTEGER NOT NULL, name TEXT NOT NULL,"
                           " points INTEGER NOT NULL CHECK (points >= 0), reached INTEGER NOT NULL,"
                           " PRIMARY KEY (board_id, name)) WITHOUT ROWID;"
                           "INSERT INTO board_scores VALUES (1, 'Ana', 40, 1);"
                           "PRAGMA application_id=1297501250; PRAGMA user_version=1;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    auto opened = SqliteBoardStore::Open(path, SqliteSync::Full);
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_EQ(RowsOf(opened.store->FetchTop(1, 100).entries), (Rows{{"Ana", 40}}));
    // This write needs tables the hand-made file doesn't have, so its success shows that Open
    // added them.
    EXPECT_TRUE(opened.store->StoreRunResult(RunResult{1, "Ana", 1, 10, 60, 0, ""}).Ok());
    EXPECT_EQ(RowsOf(opened.store->FetchVerifiedTop(1, 100).entries), (Rows{{"Ana", 10}}));
}

TEST(SqliteBoardStore, RefusesAnotherProgramsDatabaseAndLeavesItAlone) {
    test::TempFolder folder;
    const std::string path = folder.File("save.db");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE save_values (key TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // Taken before Open, so that a store which created its tables first and refused afterwards
    // would show up as a changed size.
    const auto size = std::filesystem::file_size(path);

    auto opened = SqliteBoardStore::Open(path, SqliteSync::Full);
    EXPECT_FALSE(opened.store);
    EXPECT_NE(opened.error.find("not a vortex-board database"), std::string::npos) << opened.error;
    EXPECT_EQ(std::filesystem::file_size(path), size);

    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Open reads it.
    std::ofstream(folder.File("junk.db")) << "this is not a database at all, just text that is long enough";
    // SQLite doesn't read the header when a file is opened, only on first real access, so Open has
    // to report errors from its later statements as well.
    auto junk = SqliteBoardStore::Open(folder.File("junk.db"), SqliteSync::Full);
    EXPECT_FALSE(junk.store);
    EXPECT_FALSE(junk.error.empty());
}

}  // namespace
}  // namespace vortex
