// The leaderboard client end to end, through the network web client: against a real vortex-board
// on 127.0.0.1 (store, fetch, renames with their codes, a wrong key, the shipped build settings
// finding the key the service made), and against a scripted server for what the service itself
// never sends: failures that are resent 5 seconds later, and answers the client cannot read.
#include "leaderboard/LB_ChangeUsername.h"
#include "leaderboard/LB_Controller.h"
#include "leaderboard/LB_GetAllScores.h"
#include "leaderboard/LB_StoreScore.h"
#include "leaderboard/LB_SubmitRun.h"
#include "leaderboard/LeaderboardListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/OnlineServices.h"
#include "replay/LevelRunRecorder.h"
#include "scenes/LevelLocator.h"
#include "scenes/SceneCatalog.h"
#include "wiring/AudioStatus.h"

#include "Bot.h"
#include "support/BoardProcess.h"
#include "support/ScriptedHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

namespace vortex {
namespace {

using test::BoardProcess;
using test::ScriptedHttpServer;
using Board = std::vector<LB_Entry>;

// A run of the game with the network client, whose every scene needs the leaderboard.
struct OnlineRun {
    // Sets up in a fixed order: settings and web client first, scene last. The controller posts
    // its first fetch as soon as it wakes, so anything set after the load would come too late for
    // that post.
    OnlineRun(const std::string& baseAddress, const std::string& key, int board = 1) {
        engine.log.SetSink({});
        engine.settings.leaderboardBaseAddress = baseAddress;
        engine.settings.leaderboardAccessKey = key;
        engine.settings.leaderboardBoard = board;
        engine.SetHttpClient(std::make_unique<CurlHttpClient>(engine.log));
        // The builder runs on each scene load, and CreateOnce keeps the run at one controller
        // however many scenes are loaded.
        engine.scenes.SetBuilder([](Scene& scene, std::string&) {
            LB_Controller::CreateOnce(scene);
            return true;
        });
        engine.scenes.LoadNow(1);
    }

    // Valid only once a scene has been loaded, which the constructor sees to; the pointer is not
    // checked.
    LB_Controller& Client() { return *LB_Controller::instance; }

    /// Runs 1/60 s frames until done() holds, for at most 15 s of wall time; true when it held.
    bool RunUntil(const std::function<bool()>& done) {
        // The limit is wall time because answers arrive over real sockets, while the game's clock
        // moves 1/60 s a frame. With the 1 ms sleep below, game time can run up to about 16 times
        // faster than the wall clock: a 5 s resend wait is 300 frames and may pass in well under a
        // second. If done() already holds, no frame runs at all.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine.RunFrame(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Runs the frames without sleeping, so this passes game time and hardly any wall time. The
    // frame count is cut to a whole number: 4.8 gives 288 frames, 6.0 gives 360.
    void Seconds(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60.0); i < n; ++i) engine.RunFrame(1.0f / 60);
    }
    // Tells whether a request is still going, by the name of its object. False means that no
    // request of that name is left, not that the last one succeeded. Destroyed objects may still
    // be listed, so they are passed over.
    bool HasRequestObject(std::string_view name) const {
        for (const auto& o : engine.scenes.Persistent().Objects()) {
            if (!o->IsDestroyed() && o->Name() == name) return true;
        }
        // Looks in the active scene too, so a request counts as going on whichever of the two
        // scenes holds it.
        for (const auto& o : engine.ActiveScene()->Objects()) {
            if (!o->IsDestroyed() && o->Name() == name) return true;
        }
        return false;
    }
    /// Fetches the board and waits for it.
    Board Fetch() {
        // Counting first keeps a board delivered earlier from ending the wait. Any delivery after
        // the count ends it, including that of an older fetch still in flight.
        const std::size_t before = listener.boards.size();
        Client().ReloadLeaderboard();
        EXPECT_TRUE(RunUntil([&] { return listener.boards.size() > before; })) << "no board came";
        // A timeout has already failed the test but does not stop it, so the list may be empty
        // here, and back() on an empty list is undefined.
        return listener.boards.empty() ? Board{} : listener.boards.back();
    }
    /// Changes the name and waits for the result.
    std::pair<LB_ChangeUsernameResult, Board> Rename(const std::string& from, const std::string& to) {
        // Waits by count as Fetch does. After a timeout with no earlier result it returns OK with
        // an empty board, which only fills the return value: the expectation below has failed by
        // then.
        const std::size_t before = listener.renames.size();
        Client().ChangeUsername(from, to);
        EXPECT_TRUE(RunUntil([&] { return listener.renames.size() > before; })) << "no result came";
        return listener.renames.empty() ? std::pair{LB_ChangeUsernameResult::OK, Board{}} : listener.renames.back();
    }

    // Declared before the engine, so it is registered before the controller's first fetch and is
    // destroyed after the engine. A delivery made while the engine shuts down would still find a
    // live listener.
    test::LeaderboardListener listener;
    Engine engine;
};

// GIVEN a verified board and a player who takes part, WHEN the game wins a level (the bot playing,
// the run recorded as the desktop game records it), THEN the run goes to the service, is played
// again there, and the board shows the level's score as the player's verified total.
TEST(LeaderboardService, AWonLevelsRunIsPlayedAgainByTheServiceAndShownAsAVerifiedTotal) {
    if (!BoardProcess::kBuilt) GTEST_SKIP() << "vortex-board is not built";
    // Board 1 is the one OnlineRun posts to by default, and the levels folder comes from the same
    // data directory as the game's catalog, so both sides play the same level. The service is
    // declared before the game and therefore outlives it.
    BoardProcess service({"--verified-boards", "1", "--levels", std::string(VORTEX_DATA_DIR) + "/levels"});
    ASSERT_TRUE(service.Started()) << service.Output();
    AudioStatus::Reset();
    SceneCatalog catalog{LevelLocator(VORTEX_DATA_DIR)};
    OnlineRun game(service.BaseAddress(), BoardProcess::kKey);
    Engine& engine = game.engine;
    // SendWon below is handed only the engine, the score and the run, so the name on the final
    // board has to come from the engine's save.
    engine.Save().SaveBool("LeaderboardAccepted", true);
    engine.Save().SaveString("userName", "Ana");
    // Captures the catalog by reference, which holds because the catalog is declared before the
    // game and outlives its engine.
    engine.scenes.SetSceneExists([&](int index) { return catalog.SceneExists(index); });
    LevelRunRecorder runs(engine, catalog, "");
    runs.Install();
    runs.SetOnWin([&](const ReplayRun& run, const std::string& text) { LB_SubmitRun::SendWon(engine, run.score, text); });
    engine.scenes.LoadScene(1);
    // One frame lets the requested load happen before the bot is built on the engine.
    engine.RunFrame(1.0f / 60);
    sim::Bot bot(engine);
    engine.SetInputSource([&] { bot.Feed(); });
    // At most 54000 frames, which is 15 minutes of game time. The loop also ends when that runs
    // out, hence the check for a run after it.
    for (int i = 0; i < 60 * 900 && !runs.recorder().HasRun(); ++i) engine.RunFrame(1.0f / 60);
    ASSERT_TRUE(runs.recorder().HasRun());
    ASSERT_EQ(runs.recorder().Run().result, RunResult::Won);

    // The object is gone after a refusal as well as after a success. The log check and the fetched
    // board below tell the two apart.
    ASSERT_TRUE(game.RunUntil([&] { return !game.HasRequestObject("LB_SubmitRun"); })) << "the run post never ended";
    EXPECT_FALSE(engine.log.Contains("leaderboard warning")) << "the service refused the run";
    EXPECT_EQ(game.Fetch(), (Board{{1, "Ana", runs.recorder().Run().score}}));
    // Has to follow the fetch: the mark belongs to the latest board delivered.
    EXPECT_TRUE(game.Client().lastBoardVerified);
}

TEST(LeaderboardService, StoresFetchesAndRenamesOnTheRealServiceAcrossSceneLoads) {
    if (!BoardProcess::kBuilt) GTEST_SKIP() << "vortex-board is not built";
    BoardProcess service;
    ASSERT_TRUE(service.Started()) << service.Output();
    OnlineRun run(service.BaseAddress(), BoardProcess::kKey);
    // Waits out the controller's own first fetch, so that its empty board cannot be taken for the
    // answer to a later one.
    ASSERT_TRUE(run.RunUntil([&] { return !run.listener.boards.empty(); }));
    EXPECT_TRUE(run.listener.boards[0].empty()) << "a fresh board";

    // The three posts go out without waiting for each other. The board is ordered by points, so
    // the expected rows do not depend on which arrives first. The names try a space, an ampersand
    // and a non-ASCII letter in the form; the last score would come back as 12345680 if sent as
    // 1.234568e+07.
    run.Client().StoreScore(12840.0f, "Ana Bell");
    run.Client().StoreScore(9100.0f, "Žofia & Co");
    run.Client().StoreScore(12345678.0f, "Big");
    // A level ends and the next one loads while the posts are in flight.
    run.engine.scenes.LoadScene(2);
    // Holds only when the last of the three store requests is gone, since they share one name.
    ASSERT_TRUE(run.RunUntil([&] { return !run.HasRequestObject("LB_StoreScore"); }));
    const Board stored{{1, "Big", 12345678}, {2, "Ana Bell", 12840}, {3, "Žofia & Co", 9100}};
    EXPECT_EQ(run.Fetch(), stored);
    EXPECT_EQ(run.Client().GetRankForUser("Ana Bell"), 2);

    const Board renamed{{1, "Big", 12345678}, {2, "Ana", 12840}, {3, "Žofia & Co", 9100}};
    // The order matters: the third rename starts from the name this one gives. The two refused
    // renames still deliver the whole, unchanged board.
    EXPECT_EQ(run.Rename("Ana Bell", "Ana"), std::pair(LB_ChangeUsernameResult::OK, renamed));
    EXPECT_EQ(run.Rename("Nobody", "Cy"), std::pair(LB_ChangeUsernameResult::USER_NOT_FOUND, renamed));
    EXPECT_EQ(run.Rename("Ana", "Big"), std::pair(LB_ChangeUsernameResult::USERNAME_ALREADY_TAKEN, renamed));
    EXPECT_EQ(run.Client().Entries(), renamed);
    EXPECT_FALSE(run.HasRequestObject("LB_ChangeUsername"));
    EXPECT_TRUE(run.engine.log.Contains("leaderboard warning: Username already taken"));
}

TEST(LeaderboardService, AWrongKeyEndsAStoreAtOnceAndAFetchWithAnEmptyBoard) {
    if (!BoardProcess::kBuilt) GTEST_SKIP() << "vortex-board is not built";
    BoardProcess service;
    ASSERT_TRUE(service.Started()) << service.Output();
    OnlineRun run(service.BaseAddress(), "not-the-key-0123456789");
    // A refused fetch still reaches the listener, with an empty board, so this wait ends.
    ASSERT_TRUE(run.RunUntil([&] { return !run.listener.boards.empty(); }));
    EXPECT_TRUE(run.listener.boards[0].empty());
    EXPECT_TRUE(run.engine.log.Contains("leaderboard warning: Invalid access key"));

    run.Client().StoreScore(100.0f, "Ana");
    ASSERT_TRUE(run.RunUntil([&] { return !run.HasRequestObject("LB_StoreScore"); }));
    // Goes past the 5 s resend wait, so a store that was going to be sent again would have been by
    // now.
    run.Seconds(6.0);
    EXPECT_EQ(service.Output().find("POST /api/v1/leaderboards/storescore"),
              service.Output().rfind("POST /api/v1/leaderboards/storescore"))
        << "sent once: " << service.Output();
    EXPECT_EQ(service.Output().find("not-the-key"), std::string::npos);
}

TEST(LeaderboardService, TheShippedSettingsFindTheKeyTheLocalServiceMade) {
    if (!BoardProcess::kBuilt) GTEST_SKIP() << "vortex-board is not built";
    BoardProcess service({}, BoardProcess::Files::Defaults);
    ASSERT_TRUE(service.Started()) << service.Output();

    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer from getenv. After that the pointer
    // serves only to tell whether the variable was set.
    const std::string before = saved ? saved : "";
    // Points the settings' key lookup at the folder of the service, which has already started and
    // made its key there.
    setenv("XDG_DATA_HOME", service.Folder().Path().c_str(), 1);
    Engine engine;
    engine.log.SetSink({});
    std::string settingsError;
    ASSERT_TRUE(ConnectOnlineServices(engine, LevelLocator::DefaultDataDir() + "/" + kBuildSettingsFileName, settingsError))
        << settingsError;
    if (saved) {
        setenv("XDG_DATA_HOME", before.c_str(), 1);
    } else {
        // A variable that was not set before is removed again, not left as an empty one.
        unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(engine.settings.leaderboardBaseAddress, "http://127.0.0.1:8088");
    EXPECT_EQ(engine.settings.leaderboardBoard, 1);
    ASSERT_EQ(engine.settings.leaderboardAccessKey.size(), 64u) << "the service's fresh key";
    // The cast gives null for any other kind of client, so this shows that connecting installed
    // the network one.
    EXPECT_NE(dynamic_cast<CurlHttpClient*>(&engine.http()), nullptr);
    for (const std::string& line : engine.log.Lines()) {
        EXPECT_EQ(line.find(engine.settings.leaderboardAccessKey), std::string::npos) << line;
    }

    // The key the settings found is the one the service accepts (on its test port, not 8088).
    OnlineRun run(service.BaseAddress(), engine.settings.leaderboardAccessKey);
    run.Client().StoreScore(7.0f, "Ana");
    ASSERT_TRUE(run.RunUntil([&] { return !run.HasRequestObject("LB_StoreScore"); }));
    EXPECT_EQ(run.Fetch(), (Board{{1, "Ana", 7}}));
}

TEST(LeaderboardService, NoAnswerA404OrA500IsSentAgainFiveSecondsLater) {
    const std::string board = R"({"status":{"code":0,"msg":"OK"},"entries":[{"rank":1,"name":"Ana","points":5}]})";
    struct Case {
        const char* name;
        ScriptedHttpServer::Reply failure;
    };
    const Case cases[] = {
        {"dropped connection", {0, "", true}},
        {"HTTP 500", {500, R"({"status":{"code":-30,"msg":"Storage unavailable"}})"}},
        {"HTTP 404", {404, "not here"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The replies are given in order: the first request meets the failure, the resend gets the
        // board.
        ScriptedHttpServer server({c.failure, {200, board}});
        OnlineRun run(server.BaseAddress(), "some-key-0123456789");
        // The log line marks the moment of failure, from which the wait is measured. The 4.8 s
        // that follow are 288 frames, 12 short of the 300 that make 5 s, so no second request may
        // have gone out yet.
        ASSERT_TRUE(run.RunUntil([&] { return run.engine.log.Contains("sending it again every 5 s"); }));
        run.Seconds(4.8);
        EXPECT_EQ(server.RequestCount(), 1);
        EXPECT_TRUE(run.listener.boards.empty());
        ASSERT_TRUE(run.RunUntil([&] { return !run.listener.boards.empty(); }));
        EXPECT_EQ(run.listener.boards[0], (Board{{1, "Ana", 5}}));
        // Stops the case here if the count is off, because the next line reads the second request.
        ASSERT_EQ(server.RequestCount(), 2);
        EXPECT_EQ(ScriptedHttpServer::BodyOf(server.Requests()[1]), ScriptedHttpServer::BodyOf(server.Requests()[0]));
    }
}

TEST(LeaderboardService, AnAnswerThatCannotBeReadEndsTheRequestAndTheCallerHearsBack) {
    struct Case {
        const char* body;
        LB_ChangeUsernameResult renameResult;
    };
    // The first three bodies give no status code that can be read; a code in quotes does not count
    // as a number. The last two have a good code but no usable board: one row without points makes
    // the whole board empty.
    const Case cases[] = {
        {"<html>Bad gateway</html>", LB_ChangeUsernameResult::UNREADABLE_ANSWER},
        {R"({"entries":[]})", LB_ChangeUsernameResult::UNREADABLE_ANSWER},
        {R"({"status":{"code":"0"}})", LB_ChangeUsernameResult::UNREADABLE_ANSWER},
        // Renamed, but without the board: the name is the player's; the board shows as empty.
        {R"({"status":{"code":0,"msg":"OK"}})", LB_ChangeUsernameResult::OK},
        {R"({"status":{"code":0,"msg":"OK"},"entries":[{"rank":1,"name":"Ana"}]})", LB_ChangeUsernameResult::OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // One reply is scripted but two requests come, the fetch and the rename, and both get this
        // same body.
        ScriptedHttpServer server({{200, c.body}});
        OnlineRun run(server.BaseAddress(), "some-key-0123456789");
        ASSERT_TRUE(run.RunUntil([&] { return !run.listener.boards.empty(); }));
        EXPECT_TRUE(run.listener.boards[0].empty());
        EXPECT_TRUE(run.engine.log.Contains("cannot be read"));

        EXPECT_EQ(run.Rename("Ana", "Bo"), std::pair(c.renameResult, Board{}));
        EXPECT_FALSE(run.HasRequestObject("LB_ChangeUsername"));
        // Six seconds outlast the resend wait, so the count of 2 is one fetch and one rename with
        // no repeats.
        run.Seconds(6.0);
        EXPECT_EQ(server.RequestCount(), 2) << "neither request was sent again";
    }
}

}  // namespace
}  // namespace vortex
