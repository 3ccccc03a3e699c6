// The leaderboard client's own rules, on a recording web client: the three forms and where they go,
// one controller per run that outlives scene loads with its requests, resends 5 seconds of scaled
// time after a transport failure, the callback lists' delivery of two overlapping reloads, the
// name-change results and GetRankForUser.
#include "leaderboard/LB_ChangeUsername.h"
#include "leaderboard/LB_Controller.h"
#include "leaderboard/LB_GetAllScores.h"
#include "leaderboard/LB_StoreScore.h"
#include "leaderboard/LB_SubmitRun.h"
#include "leaderboard/LeaderboardListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "support/RecordingHttpClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortex {
namespace {

using Fields = std::vector<HttpForm::Field>;
using test::RecordingHttpClient;

constexpr const char* kKey = "unit-test-key-0123456789";
constexpr const char* kBase = "https://board.test";

HttpResponse Answer(int code, const std::string& msg, const std::string& entries = "") {
    std::string body = R"({"status":{"code":)" + std::to_string(code) + R"(,"msg":")" + msg + "\"}";
    if (!entries.empty()) body += R"(,"entries":)" + entries;
    return {200, body + "}", {}};
}

const std::string kBoardA = R"([{"rank":1,"name":"Ana","points":50},{"rank":2,"name":"Bo","points":40},{"rank":3,"name":"Ana","points":30}])";
const std::vector<LB_Entry> kEntriesA{{1, "Ana", 50}, {2, "Bo", 40}, {3, "Ana", 30}};
const std::string kBoardB = R"([{"rank":1,"name":"Cy","points":90}])";
const std::vector<LB_Entry> kEntriesB{{1, "Cy", 90}};

class LB_ControllerTest : public ::testing::Test {
protected:
    LB_ControllerTest() {
        engine.log.SetSink({});
        engine.settings.leaderboardBaseAddress = kBase;
        engine.settings.leaderboardAccessKey = kKey;
        engine.settings.leaderboardBoard = 7;
        http.holdAnswers = true;
        // Every scene needs the leaderboard, as the level scenes do.
        engine.scenes.SetBuilder([](Scene& scene, std::string&) {
            LB_Controller::CreateOnce(scene);
            return true;
        });
        engine.scenes.LoadNow(1);
    }

    LB_Controller& Client() { return *LB_Controller::instance; }
    void Seconds(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60.0 + 0.5); i < n; ++i) engine.RunFrame(1.0f / 60);
    }
    void Load(int buildIndex) {
        engine.scenes.LoadScene(buildIndex);
        Seconds(1.0 / 60);
    }
    std::size_t PostsTo(std::string_view path) const { return http.PostsTo(path).size(); }
    /// Answers the latest post to path.
    void AnswerLast(std::string_view path, HttpResponse response) {
        for (std::size_t i = http.posts.size(); i-- > 0;) {
            if (http.posts[i].IsTo(path)) return http.Answer(i, std::move(response));
        }
        ADD_FAILURE() << "no post to " << path;
    }
    /// Delivers a board through a fetch, as the service would.
    void DeliverBoard(const std::string& entries) {
        AnswerLast(LB_GetAllScores::kPath, Answer(0, "OK", entries));
        Seconds(1.0 / 60);
    }

    Engine engine;
    RecordingHttpClient& http = RecordingHttpClient::InstallOn(engine);
    test::LeaderboardListener listener;
};

TEST_F(LB_ControllerTest, EachRequestPostsItsFieldsInOrderToItsPath) {
    // Waking, the controller fetched the board at once.
    ASSERT_EQ(http.posts.size(), 1u);
    EXPECT_EQ(http.posts[0].url, std::string(kBase) + "/api/v1/leaderboards/getallscores");
    EXPECT_EQ(http.posts[0].form.Fields(), (Fields{{"api_key", kKey}, {"board_id", "7"}}));

    Client().StoreScore(12840.0f, "Ana Bell");
    Client().ChangeUsername("Ana Bell", "Žofia");
    ASSERT_EQ(http.posts.size(), 3u);
    EXPECT_EQ(http.posts[1].url, std::string(kBase) + "/api/v1/leaderboards/storescore");
    EXPECT_EQ(http.posts[1].form.Fields(),
              (Fields{{"api_key", kKey}, {"score", "12840"}, {"username", "Ana Bell"}, {"board_id", "7"}}));
    EXPECT_EQ(http.posts[2].url, std::string(kBase) + "/api/v1/leaderboards/changeusername");
    EXPECT_EQ(http.posts[2].form.Fields(),
              (Fields{{"api_key", kKey}, {"board_id", "7"}, {"new_name", "Žofia"}, {"old_name", "Ana Bell"}}));
    for (const std::string& line : engine.log.Lines()) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
}

TEST(LB_StoreScore, WholeTotalsGoAsPlainDigitsAndAnythingElseInGeneralFormat) {
    struct Case {
        float score;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "0"},
        {12840.0f, "12840"},
        {9999999.0f, "9999999"},
        {12345678.0f, "12345678"},      // eight digits: plain, not 1.234568e+07
        {123456789.0f, "123456792"},    // the float's own value, every digit of it
        {2147483520.0f, "2147483520"},  // the largest float the service can take
        {2147483648.0f, "2.147484e+09"},
        {0.5f, "0.5"},
        {-5.0f, "-5"},
    };
    for (const Case& c : cases) EXPECT_EQ(LB_StoreScore::ScoreText(c.score), c.text) << c.score;
}

TEST_F(LB_ControllerTest, OneControllerPerRunKeepsItsBoardAndItsRequestsGoOnAcrossLoads) {
    LB_Controller* first = &Client();
    DeliverBoard(kBoardA);
    Client().StoreScore(500.0f, "Ana");
    AnswerLast(LB_StoreScore::kPath, {0, {}, "no connection"});
    Seconds(1.0 / 60);

    // A scene that brings a controller of its own, as a level scene built by hand might.
    engine.scenes.SetBuilder([](Scene& scene, std::string&) {
        GameObject& object = scene.CreateObject("LB_Controller");
        object.AddComponent<LB_GetAllScores>();
        object.AddComponent<LB_Controller>();
        return true;
    });
    for (int buildIndex : {2, 3}) Load(buildIndex);
    EXPECT_EQ(LB_Controller::instance, first);
    EXPECT_EQ(&first->scene(), &engine.scenes.Persistent());
    EXPECT_EQ(engine.ActiveScene()->Find("LB_Controller"), nullptr) << "the newcomer removed itself";
    EXPECT_EQ(first->Entries(), kEntriesA);
    EXPECT_EQ(PostsTo(LB_GetAllScores::kPath), 1u) << "only the first controller fetched";

    // The failed store goes out again 5 s after its failure, two loads later, then ends at an answer.
    Seconds(5.0);
    ASSERT_EQ(PostsTo(LB_StoreScore::kPath), 2u);
    EXPECT_EQ(http.PostsTo(LB_StoreScore::kPath)[1]->form.Fields(), http.PostsTo(LB_StoreScore::kPath)[0]->form.Fields());
    ASSERT_NE(engine.scenes.Persistent().Find("LB_StoreScore"), nullptr);
    AnswerLast(LB_StoreScore::kPath, Answer(-3, "Invalid access key"));  // a client mistake: no resend
    Seconds(6.0);
    EXPECT_EQ(PostsTo(LB_StoreScore::kPath), 2u);
    EXPECT_EQ(engine.scenes.Persistent().Find("LB_StoreScore"), nullptr);
    EXPECT_FALSE(engine.log.Contains("Invalid access key")) << "a store's answer body is not read";
}

TEST_F(LB_ControllerTest, ARunPostCarriesTheRunsBytesIsResentWhileOfflineAndEndsAtARefusal) {
    const std::string run("MVRP\0\x01 bytes & = %", 18);
    Client().SubmitRun(run, 1200, "Ana");
    ASSERT_EQ(PostsTo(LB_SubmitRun::kPath), 1u);
    EXPECT_EQ(http.PostsTo(LB_SubmitRun::kPath)[0]->form.Fields(),
              (Fields{{"api_key", kKey}, {"score", "1200"}, {"username", "Ana"}, {"board_id", "7"}, {"run", run}}));
    // Offline, then the service busy playing other runs: both are sent again 5 s later.
    AnswerLast(LB_SubmitRun::kPath, {0, {}, "no connection"});
    Seconds(5.1);
    AnswerLast(LB_SubmitRun::kPath, {503, R"({"status":{"code":-31,"msg":"Verifier busy, try again"}})", {}});
    Seconds(5.1);
    ASSERT_EQ(PostsTo(LB_SubmitRun::kPath), 3u);
    EXPECT_EQ(http.PostsTo(LB_SubmitRun::kPath)[2]->form.Fields(), http.PostsTo(LB_SubmitRun::kPath)[0]->form.Fields());
    // A refusal is final: sending the same run again would be refused again.
    AnswerLast(LB_SubmitRun::kPath, Answer(-48, "Score differs from the run's: it plays to 1100"));
    Seconds(6.0);
    EXPECT_EQ(PostsTo(LB_SubmitRun::kPath), 3u);
    EXPECT_EQ(engine.scenes.Persistent().Find("LB_SubmitRun"), nullptr);
    EXPECT_TRUE(engine.log.Contains("leaderboard warning: Score differs from the run's"));
}

TEST_F(LB_ControllerTest, ABoardOfVerifiedTotalsIsKnownAsOne) {
    AnswerLast(LB_GetAllScores::kPath, {200, R"({"status":{"code":0,"msg":"OK"},"entries":)" + kBoardB + R"(,"verified":true})", {}});
    Seconds(1.0 / 60);
    EXPECT_EQ(Client().Entries(), kEntriesB);
    EXPECT_TRUE(Client().lastBoardVerified);
    Client().ReloadLeaderboard();
    DeliverBoard(kBoardA);  // a plain board's answer has no mark
    EXPECT_FALSE(Client().lastBoardVerified);
}

TEST_F(LB_ControllerTest, AResendWaitsFiveSecondsOfScaledTimeAndStandsStillAtTimeScaleZeroOnly) {
    AnswerLast(LB_GetAllScores::kPath, {500, "", {}});
    Seconds(4.9);
    EXPECT_EQ(PostsTo(LB_GetAllScores::kPath), 1u);
    EXPECT_TRUE(engine.log.Contains("sending it again every 5 s"));

    // The game paused: routines of the game stop and the time scale is 0.
    engine.routines.PauseAll();
    engine.time.SetTimeScale(0.0f);
    Seconds(10.0);
    EXPECT_EQ(PostsTo(LB_GetAllScores::kPath), 1u);
    // Pausing alone does not hold a request: once scaled time runs, the wait ends.
    engine.time.SetTimeScale(1.0f);
    Seconds(0.2);
    EXPECT_EQ(PostsTo(LB_GetAllScores::kPath), 2u);
    DeliverBoard(kBoardA);
    ASSERT_EQ(listener.boards.size(), 1u);
    EXPECT_EQ(listener.boards[0], kEntriesA);
}

TEST_F(LB_ControllerTest, TwoReloadsBeforeAnyAnswerDeliverTheFirstAnswerTwiceAndDropTheSecond) {
    Client().ReloadLeaderboard();  // the controller's own reload on waking is still in flight
    ASSERT_EQ(PostsTo(LB_GetAllScores::kPath), 2u);
    http.Answer(0, Answer(0, "OK", kBoardA));
    Seconds(1.0 / 60);
    EXPECT_EQ(listener.boards, (std::vector<std::vector<LB_Entry>>{kEntriesA, kEntriesA}));
    EXPECT_EQ(LB_GetAllScores::OnFinishedDelegate.Count(), 0u);

    http.Answer(1, Answer(0, "OK", kBoardB));
    Seconds(1.0 / 60);
    EXPECT_EQ(listener.boards.size(), 2u);
    EXPECT_EQ(Client().Entries(), kEntriesA);
}

TEST_F(LB_ControllerTest, GetRankForUserTakesTheLastExactMatch) {
    DeliverBoard(kBoardA);
    struct Case {
        const char* name;
        int rank;
    };
    const Case cases[] = {{"Ana", 3}, {"Bo", 2}, {"ana", 0}, {"Cy", 0}, {"", 0}};
    for (const Case& c : cases) EXPECT_EQ(Client().GetRankForUser(c.name), c.rank) << c.name;
}

TEST_F(LB_ControllerTest, ANameChangeDeliversItsCodeAndOnlyOkReplacesTheBoard) {
    DeliverBoard(kBoardA);
    struct Case {
        HttpResponse answer;
        LB_ChangeUsernameResult result;
        std::vector<LB_Entry> board;  // delivered, and held afterwards
    };
    const Case cases[] = {
        {Answer(-13, "Username already taken"), LB_ChangeUsernameResult::USERNAME_ALREADY_TAKEN, kEntriesA},
        {Answer(-12, "User not found"), LB_ChangeUsernameResult::USER_NOT_FOUND, kEntriesA},
        {Answer(-5, "Invalid new_name"), static_cast<LB_ChangeUsernameResult>(-5), kEntriesA},
        {Answer(0, "OK", kBoardB), LB_ChangeUsernameResult::OK, kEntriesB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.body);
        listener.renames.clear();
        engine.log.Clear();
        Client().ChangeUsername("Ana", "Cy");
        AnswerLast(LB_ChangeUsername::kPath, c.answer);
        Seconds(1.0 / 60);
        ASSERT_EQ(listener.renames.size(), 1u);
        EXPECT_EQ(listener.renames[0].first, c.result);
        EXPECT_EQ(listener.renames[0].second, c.board);
        EXPECT_EQ(Client().Entries(), c.board);
        EXPECT_EQ(engine.log.Contains("leaderboard warning: "), c.result != LB_ChangeUsernameResult::OK);
        EXPECT_EQ(engine.scenes.Persistent().Find("LB_ChangeUsername"), nullptr) << "the request removed itself";
        EXPECT_EQ(LB_ChangeUsername::OnFinishedDelegate.Count(), 0u);
    }
}

}  // namespace
}  // namespace vortex
