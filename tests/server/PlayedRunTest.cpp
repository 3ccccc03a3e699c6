// Played runs through the running service, with a verifier whose verdicts the test writes into
// the run itself ("won LEVEL SCORE FRAMES", "lost ...", "refuse KIND"), so each refusal and each
// kept result can be set up in one line. The game's own verifier has its tests beside its code.
#include "BoardTestSupport.h"
#include "SqliteBoardStore.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

namespace vortex {
namespace {

using Rows = std::vector<std::pair<std::string, int>>;

RunVerdict ScriptedVerdict(std::string_view run, const RunLimits&) {
    std::istringstream in{std::string(run)};
    std::string word;
    in >> word;
    RunVerdict verdict;
    if (word == "won" || word == "lost") {
        verdict.kind = RunVerdict::Kind::Played;
        verdict.won = word == "won";
        in >> verdict.level >> verdict.score >> verdict.frames;
        return verdict;
    }
    static const std::map<std::string, RunVerdict::Kind> kinds = {
        {"Unreadable", RunVerdict::Kind::Unreadable},     {"OtherBuild", RunVerdict::Kind::OtherBuild},
        {"LevelDiffers", RunVerdict::Kind::LevelDiffers}, {"StocksOverCap", RunVerdict::Kind::StocksOverCap},
        {"TooManyFrames", RunVerdict::Kind::TooManyFrames}, {"TooSlow", RunVerdict::Kind::TooSlow}};
    in >> word;
    const auto kind = kinds.find(word);
    verdict.kind = kind == kinds.end() ? RunVerdict::Kind::Unreadable : kind->second;
    verdict.detail = "scripted " + word;
    return verdict;
}

void VerifiedBoardOne(BoardOptions& o) { o.verifiedBoards = {1}; }

// Rows of a table in the test's SQLite file, as "name/level/points/frames" or "name/points".
std::vector<std::string> TableRows(const BoardOptions& options, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(options.database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    std::vector<std::string> rows;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                row += (i ? "/" : "") + std::string(text ? text : "NULL");
            }
            rows.push_back(row);
        }
    } else {
        ADD_FAILURE() << sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
    return rows;
}

TEST(PlayedRuns, AWinningRunIsKeptAsTheLevelBestAndAVerifiedBoardRanksTheSumOfBests) {
    test::RunningBoard board(&VerifiedBoardOne, &ScriptedVerdict);
    EXPECT_EQ(board.SubmitRun("Ana", "1200", "won 3 1200 5400").Code(), 0);
    EXPECT_EQ(board.SubmitRun("Ana", "800", "won 4 800 3000").Code(), 0);
    EXPECT_EQ(board.SubmitRun("Ben", "1500", "won 3 1500 6000").Code(), 0);
    // A lower run of a level changes nothing; a better one raises the total by the difference.
    EXPECT_EQ(board.SubmitRun("Ana", "1000", "won 3 1000 100").Code(), 0);
    EXPECT_EQ(board.SubmitRun("Ben", "1600", "won 3 1600 6100").Code(), 0);

    const test::HttpAnswer fetched = board.Fetch(1);
    EXPECT_EQ(test::EntriesOf(fetched), (Rows{{"Ana", 2000}, {"Ben", 1600}}));
    EXPECT_EQ(fetched.Json()["verified"], true);
    EXPECT_EQ(TableRows(board.Options(), "SELECT name, level, points, frames, run FROM verified_runs ORDER BY name, level"),
              (std::vector<std::string>{"Ana/3/1200/5400/NULL", "Ana/4/800/3000/NULL", "Ben/3/1600/6100/NULL"}));
    const auto when = TableRows(board.Options(), "SELECT MIN(verified_at) > 1700000000000 FROM verified_runs");
    EXPECT_EQ(when, std::vector<std::string>{"1"}) << "the time of verifying is kept in ms since 1970";
    EXPECT_NE(board.LogText().find("level=3 frames=6100 played_score=1600"), std::string::npos);
}

TEST(PlayedRuns, TheRunItselfIsKeptOnlyWhenTheServiceIsToldTo) {
    test::RunningBoard board([](BoardOptions& o) { o.keepRuns = true; }, &ScriptedVerdict);
    EXPECT_EQ(board.SubmitRun("Ana", "50", "won 1 50 10").Code(), 0);
    EXPECT_EQ(TableRows(board.Options(), "SELECT run FROM verified_runs"), std::vector<std::string>{"won 1 50 10"});
}

TEST(PlayedRuns, EveryRefusalHasItsCodeAndKeepsNothing) {
    struct Case {
        std::string score;
        std::string run;
        BoardCode code;
    };
    const Case cases[] = {
        {"1300", "won 3 1200 5400", BoardCode::ScoreDiffers},  // a claim higher than the play
        {"1100", "won 3 1200 5400", BoardCode::ScoreDiffers},  // and one lower: only the played score counts
        {"1200", "lost 3 1200 5400", BoardCode::NotWon},
        {"1200", "refuse Unreadable", BoardCode::BadRun},
        {"1200", "refuse OtherBuild", BoardCode::OtherBuild},
        {"1200", "refuse LevelDiffers", BoardCode::LevelDiffers},
        {"1200", "refuse StocksOverCap", BoardCode::StocksOverCap},
        {"1200", "refuse TooManyFrames", BoardCode::TooManyFrames},
        {"1200", "refuse TooSlow", BoardCode::TooSlow},
        {"1200", std::string(1025, 'x'), BoardCode::RunTooLarge},
        {"-5", "won 3 1200 5400", BoardCode::BadScore},
    };
    test::RunningBoard board(
        [](BoardOptions& o) {
            VerifiedBoardOne(o);
            o.maxRunBytes = 1024;
        },
        &ScriptedVerdict);
    for (const Case& c : cases) {
        const test::HttpAnswer answer = board.SubmitRun("Ana", c.score, c.run);
        EXPECT_EQ(answer.status, 200) << c.run;
        EXPECT_EQ(answer.Code(), static_cast<int>(c.code)) << c.run << " " << answer.body;
    }
    const std::string missingRun = test::EncodeForm(
        {{"api_key", test::kTestKey}, {"score", "1"}, {"username", "Ana"}, {"board_id", "1"}});
    EXPECT_EQ(test::Post(board.Port(), "/api/v1/leaderboards/submitrun", missingRun).Code(),
              static_cast<int>(BoardCode::MissingField));
    EXPECT_TRUE(test::EntriesOf(board.Fetch(1)).empty());
    EXPECT_TRUE(TableRows(board.Options(), "SELECT name FROM verified_runs").empty());
    EXPECT_NE(board.LogText().find("why=\"scripted TooSlow\""), std::string::npos);
}

TEST(PlayedRuns, AVerifiedBoardRefusesBareScoresWhileAPlainBoardBehavesAsBefore) {
    test::RunningBoard board(&VerifiedBoardOne, &ScriptedVerdict);
    const test::HttpAnswer refused = board.Store("Ana", "999999");
    EXPECT_EQ(refused.status, 200);
    EXPECT_EQ(refused.Code(), static_cast<int>(BoardCode::PlayedRunsOnly));
    EXPECT_TRUE(test::EntriesOf(board.Fetch(1)).empty());

    // Board 2 is plain: scores as ever, no mark, and a played run there does not enter its ranking.
    EXPECT_EQ(board.Store("Ana", "10", 2).Code(), 0);
    EXPECT_EQ(board.SubmitRun("Ben", "500", "won 1 500 60", 2).Code(), 0);
    const test::HttpAnswer plain = board.Fetch(2);
    EXPECT_EQ(test::EntriesOf(plain), (Rows{{"Ana", 10}}));
    EXPECT_FALSE(plain.Json().contains("verified"));
}

TEST(PlayedRuns, ARenameOnAVerifiedBoardMovesTheTotalAndItsLevelBests) {
    test::RunningBoard board(&VerifiedBoardOne, &ScriptedVerdict);
    ASSERT_EQ(board.SubmitRun("Ana", "300", "won 1 300 60").Code(), 0);
    ASSERT_EQ(board.SubmitRun("Ben", "100", "won 1 100 60").Code(), 0);
    EXPECT_EQ(board.Rename("Ana", "Ben").Code(), static_cast<int>(BoardCode::NameTaken));
    EXPECT_EQ(board.Rename("Cid", "Dora").Code(), static_cast<int>(BoardCode::UserNotFound));
    const test::HttpAnswer renamed = board.Rename("Ana", "Anna");
    EXPECT_EQ(test::EntriesOf(renamed), (Rows{{"Anna", 300}, {"Ben", 100}}));
    EXPECT_EQ(renamed.Json()["verified"], true);
    // The level best moved with the name: a lower run under the new name changes nothing.
    EXPECT_EQ(board.SubmitRun("Anna", "200", "won 1 200 60").Code(), 0);
    EXPECT_EQ(test::EntriesOf(board.Fetch(1)), (Rows{{"Anna", 300}, {"Ben", 100}}));
}

TEST(PlayedRuns, ManyRunsAtOnceAreAllPlayedAndEveryImprovementIsCountedOnce) {
    test::RunningBoard board(
        [](BoardOptions& o) {
            VerifiedBoardOne(o);
            o.verifyThreads = 4;
            o.verifyQueue = 1000;
        },
        &ScriptedVerdict);
    // Every player's 20 runs come at once from 20 clients: levels 1-10, each twice (a lower run
    // and a higher one, in either order), so each player's total races with itself.
    constexpr int kPlayers = 4;
    std::vector<std::thread> players;
    std::atomic<int> refused = 0;
    for (int i = 0; i < 20; ++i) {
        players.emplace_back([&, i] {
            const int level = i % 10 + 1;
            for (int p = 0; p < kPlayers; ++p) {
                const int points = (i < 10) == (p % 2 == 0) ? 100 * level : 50 * level;
                const std::string run = "won " + std::to_string(level) + " " + std::to_string(points) + " 60";
                if (board.SubmitRun("p" + std::to_string(p), std::to_string(points), run).Code() != 0) ++refused;
            }
        });
    }
    for (std::thread& t : players) t.join();
    EXPECT_EQ(refused, 0);
    const Rows top = test::EntriesOf(board.Fetch(1));
    ASSERT_EQ(top.size(), static_cast<std::size_t>(kPlayers));
    for (const auto& [name, total] : top) EXPECT_EQ(total, 100 * 55) << name;  // the best of each level, once
}

// A verifier that holds every run until the test lets them go, as slow runs would.
struct HeldVerifier {
    std::mutex mutex;
    std::condition_variable changed;
    int playing = 0;
    bool released = false;

    RunVerdict Play(std::string_view run, const RunLimits& limits) {
        std::unique_lock lock(mutex);
        ++playing;
        changed.notify_all();
        changed.wait(lock, [this] { return released; });
        return ScriptedVerdict(run, limits);
    }
};

TEST(PlayedRuns, AFullQueueIsRefusedAtOnceWithACodeTheGameSendsAgain) {
    static HeldVerifier held;
    test::RunningBoard board(
        [](BoardOptions& o) {
            o.verifyThreads = 1;
            o.verifyQueue = 1;
        },
        [](std::string_view run, const RunLimits& limits) { return held.Play(run, limits); });
    // One run playing; two more sent together: one waits in the queue, the other finds it full.
    test::HttpAnswer first;
    std::thread a([&] { first = board.SubmitRun("Ana", "10", "won 1 10 60"); });
    {
        std::unique_lock lock(held.mutex);
        ASSERT_TRUE(held.changed.wait_for(lock, std::chrono::seconds(10), [] { return held.playing == 1; }));
    }
    test::HttpAnswer later[2];
    std::atomic<int> answered = 0;
    std::thread b([&] { later[0] = board.SubmitRun("Ben", "20", "won 1 20 60"), ++answered; });
    std::thread c([&] { later[1] = board.SubmitRun("Cid", "30", "won 1 30 60"), ++answered; });
    // The refusal comes at once, while the runs ahead of it are still held.
    for (int i = 0; i < 1000 && answered == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(answered, 1);
    {
        std::lock_guard lock(held.mutex);
        held.released = true;
    }
    held.changed.notify_all();
    a.join();
    b.join();
    c.join();
    EXPECT_EQ(first.Code(), 0);
    const test::HttpAnswer& refused = later[0].status == 503 ? later[0] : later[1];
    const test::HttpAnswer& kept = later[0].status == 503 ? later[1] : later[0];
    EXPECT_EQ(refused.status, 503);
    EXPECT_EQ(refused.Code(), static_cast<int>(BoardCode::VerifierBusy));
    EXPECT_NE(refused.headers.find("Retry-After: 5"), std::string::npos);
    EXPECT_EQ(kept.Code(), 0);
}

}  // namespace
}  // namespace vortex
