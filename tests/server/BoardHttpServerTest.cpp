// The service as the game meets it, over HTTP on loopback: every bad input gets its answer, good
// requests are stored and ranked, the log holds one line per request and never the key.
#include "BoardTestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace vortex {
namespace {

using test::EncodeForm;
using test::kTestKey;
using test::Post;
using Rows = std::vector<std::pair<std::string, int>>;

constexpr const char* kStore = "/api/v1/leaderboards/storescore";
constexpr const char* kFetch = "/api/v1/leaderboards/getallscores";
constexpr const char* kRename = "/api/v1/leaderboards/changeusername";

// The defaults are board 1 and the accepted key, so a case spells out just the field it is about.
std::string StoreForm(const std::string& score, const std::string& name, const std::string& board = "1",
                      const std::string& key = kTestKey) {
    return EncodeForm({{"api_key", key}, {"score", score}, {"username", name}, {"board_id", board}});
}

// The HTTP status and the code in the body are checked separately because they differ in kind: a
// refused field or key still answers 200 and tells the reason by its code, while an unknown path
// gives 404 and an oversized body 413.
struct Case {
    const char* what;
    const char* path;
    std::string body;
    int httpStatus;
    BoardCode code;
};

TEST(BoardHttpServer, EveryBadInputGetsItsAnswerAndOnlyGoodStoresReachTheBoard) {
    test::RunningBoard board;
    // Pasted into a statement, this text would end the string and start a command of its own. It
    // has to be stored as a plain name and come back unchanged in the rows below.
    const std::string sql = "x'); DROP TABLE board_scores;--";
    // The cases run in order on one board. The rename cases rely on Ana and Ben from the first two
    // stores, and they all fail, so both names are still there at the end. Stores that must be
    // refused use a name with Eve in it or a bad name, so a row let through by mistake would show
    // in the final fetch.
    const Case cases[] = {
        {"a good store", kStore, StoreForm("1500", "Ana"), 200, BoardCode::Ok},
        {"a float of eight digits", kStore, StoreForm("1.234568e+07", "Ben"), 200, BoardCode::Ok},
        {"SQL text as a name", kStore, StoreForm("700", sql), 200, BoardCode::Ok},
        {"a unicode name", kStore, StoreForm("900", "Žofia 玩家 🚀"), 200, BoardCode::Ok},
        {"no key", kStore, EncodeForm({{"score", "1"}, {"username", "Eve"}, {"board_id", "1"}}), 200,
         BoardCode::MissingField},
        {"a wrong key", kStore, StoreForm("99999", "Eve", "1", "not-the-key-0123456789"), 200, BoardCode::BadKey},
        {"an empty key", kStore, StoreForm("99999", "Eve", "1", ""), 200, BoardCode::BadKey},
        {"a huge key", kStore, StoreForm("99999", "Eve", "1", std::string(3000, 'k')), 200, BoardCode::BadKey},
        {"a key with its prefix only", kStore, StoreForm("99999", "Eve", "1", kTestKey.substr(0, 10)), 200,
         BoardCode::BadKey},
        {"no score", kStore, EncodeForm({{"api_key", kTestKey}, {"username", "Eve"}, {"board_id", "1"}}), 200,
         BoardCode::MissingField},
        {"no name", kStore, EncodeForm({{"api_key", kTestKey}, {"score", "1"}, {"board_id", "1"}}), 200,
         BoardCode::MissingField},
        {"no board", kStore, EncodeForm({{"api_key", kTestKey}, {"score", "1"}, {"username", "Eve"}}), 200,
         BoardCode::MissingField},
        {"NaN score", kStore, StoreForm("NaN", "Eve"), 200, BoardCode::BadScore},
        {"negative score", kStore, StoreForm("-5", "Eve"), 200, BoardCode::BadScore},
        {"infinite score", kStore, StoreForm("inf", "Eve"), 200, BoardCode::BadScore},
        {"score over 32 bits", kStore, StoreForm("4294967296", "Eve"), 200, BoardCode::BadScore},
        {"score with text", kStore, StoreForm("12; DROP TABLE board_scores", "Eve"), 200, BoardCode::BadScore},
        {"empty name", kStore, StoreForm("1", ""), 200, BoardCode::BadName},
        {"name too long", kStore, StoreForm("1", std::string(33, 'a')), 200, BoardCode::BadName},
        {"name with a newline", kStore, StoreForm("1", "Eve\nAdmin"), 200, BoardCode::BadName},
        {"name not UTF-8", kStore, StoreForm("1", "Eve\xFF"), 200, BoardCode::BadName},
        {"name with a direction override", kStore, StoreForm("1", "\xE2\x80\xAE" "evE"), 200, BoardCode::BadName},
        {"board not a number", kStore, StoreForm("1", "Eve", "1 OR 1=1"), 200, BoardCode::BadBoard},
        {"negative board", kStore, StoreForm("1", "Eve", "-1"), 200, BoardCode::BadBoard},
        {"broken escape", kStore, "api_key=" + kTestKey + "&score=%zz&username=Eve&board_id=1", 200, BoardCode::BadForm},
        {"a field twice", kStore, StoreForm("1", "Eve") + "&board_id=2", 200, BoardCode::BadForm},
        {"fetch without board", kFetch, EncodeForm({{"api_key", kTestKey}}), 200, BoardCode::MissingField},
        {"fetch with a wrong key", kFetch, EncodeForm({{"api_key", "nope"}, {"board_id", "1"}}), 200, BoardCode::BadKey},
        {"rename without new name", kRename, EncodeForm({{"api_key", kTestKey}, {"board_id", "1"}, {"old_name", "Ana"}}),
         200, BoardCode::MissingField},
        {"rename without old name", kRename, EncodeForm({{"api_key", kTestKey}, {"board_id", "1"}, {"new_name", "Al"}}),
         200, BoardCode::MissingField},
        {"rename to a bad name", kRename,
         EncodeForm({{"api_key", kTestKey}, {"board_id", "1"}, {"new_name", " "}, {"old_name", "Ana"}}), 200,
         BoardCode::BadName},
        {"rename of an unknown name", kRename,
         EncodeForm({{"api_key", kTestKey}, {"board_id", "1"}, {"new_name", "Al"}, {"old_name", "Nobody"}}), 200,
         BoardCode::UserNotFound},
        {"rename to a taken name", kRename,
         EncodeForm({{"api_key", kTestKey}, {"board_id", "1"}, {"new_name", "Ben"}, {"old_name", "Ana"}}), 200,
         BoardCode::NameTaken},
        {"rename with a wrong key", kRename,
         EncodeForm({{"api_key", "nope"}, {"board_id", "1"}, {"new_name", "Al"}, {"old_name", "Ana"}}), 200,
         BoardCode::BadKey},
        {"an unknown path", "/api/v1/leaderboards/deleteall", StoreForm("1", "Eve"), 404, BoardCode::UnknownRequest},
        {"a path outside the API", "/", "", 404, BoardCode::UnknownRequest},
        {"a body over the limit", kStore, StoreForm("1", "Eve") + "&pad=" + std::string(5000, 'x'), 413,
         BoardCode::BodyTooLarge},
    };
    for (const Case& c : cases) {
        const test::HttpAnswer answer = Post(board.Port(), c.path, c.body);
        EXPECT_EQ(answer.status, c.httpStatus) << c.what << ": " << answer.body;
        EXPECT_EQ(answer.Code(), static_cast<int>(c.code)) << c.what << ": " << answer.body;
        // Errors have to be JSON as well, the 404 and 413 answers included, since the code is read
        // from the body.
        EXPECT_NE(answer.headers.find("application/json"), std::string::npos) << c.what;
    }

    const test::HttpAnswer top = board.Fetch();
    ASSERT_EQ(top.status, 200);
    // Comparing the full list proves both the order, highest first, and that no refused store left
    // a row. The score sent as 1.234568e+07 comes back as the whole number 12345680.
    EXPECT_EQ(test::EntriesOf(top), (Rows{{"Ben", 12345680}, {"Ana", 1500}, {"Žofia 玩家 🚀", 900}, {sql, 700}}));

    // One log line per request, none holding a key.
    const std::string log = board.LogText();
    const auto lines = std::count(log.begin(), log.end(), '\n');
    // The extra line belongs to the fetch just above, which is a request too.
    EXPECT_EQ(lines, static_cast<long>(std::size(cases)) + 1);
    // Searching for the first 12 characters also finds a key that was logged cut short. The next
    // two searches do the same for the wrong key and the huge key sent by the cases.
    EXPECT_EQ(log.find(kTestKey.substr(0, 12)), std::string::npos);
    EXPECT_EQ(log.find("not-the-key"), std::string::npos);
    EXPECT_EQ(log.find("kkkkkkkkkk"), std::string::npos);
    EXPECT_NE(log.find("name=\"Ana\" points=1500"), std::string::npos) << log;
}

TEST(BoardHttpServer, RefusesWhatIsNotAFormPostBeforeReadingIt) {
    test::RunningBoard board;
    // The request is written by hand because the Post helper cannot send another method.
    // Connection: close asks the server to end the connection after its answer.
    const test::HttpAnswer get =
        test::SendRaw(board.Port(), std::string("GET ") + kFetch + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(get.status, 405);
    EXPECT_EQ(get.Code(), static_cast<int>(BoardCode::WrongMethod));
    // A 405 answer has to name the methods the path does accept.
    EXPECT_NE(get.headers.find("Allow: POST"), std::string::npos) << get.headers;

    const test::HttpAnswer multipart = Post(board.Port(), kFetch, "--x\r\n", "multipart/form-data; boundary=x");
    EXPECT_EQ(multipart.status, 415);

    // Declared too large: answered on the headers, the body never sent.
    const test::HttpAnswer declared = test::SendRaw(
        board.Port(), std::string("POST ") + kStore + " HTTP/1.1\r\nHost: x\r\nContent-Length: 100000000\r\n\r\n");
    EXPECT_EQ(declared.status, 413);

    // Sent in chunks without a length: cut off once past the limit.
    std::string chunked = std::string("POST ") + kStore +
                          " HTTP/1.1\r\nHost: x\r\nConnection: close\r\nTransfer-Encoding: chunked\r\n\r\n";
    // Each chunk is 400 in hexadecimal, which is 1024 bytes, so ten of them carry 10240 bytes,
    // about twice the body refused as too large in the test above. The chunk of length zero ends
    // the body.
    for (int i = 0; i < 10; ++i) chunked += "400\r\n" + std::string(1024, 'a') + "\r\n";
    chunked += "0\r\n\r\n";
    EXPECT_EQ(test::SendRaw(board.Port(), chunked).status, 413);

    // A form without a content type is still read as a form.
    EXPECT_EQ(Post(board.Port(), kStore, StoreForm("5", "Ana"), "").Code(), 0);
    // Ana's row stands alone, so none of the refused requests before it changed the board.
    EXPECT_EQ(test::EntriesOf(board.Fetch()), (Rows{{"Ana", 5}}));
}

TEST(BoardHttpServer, KeepsConnectionsOpenForRequestAfterRequest) {
    test::RunningBoard board;
    const std::string body = EncodeForm({{"api_key", kTestKey}, {"board_id", "1"}});
    std::string twice;
    // Both requests go out in one piece over one connection. The first asks to keep it open and
    // the second to close it, so the exchange ends after two answers. A server that closed after
    // the first would leave the second unanswered.
    for (const char* connection : {"keep-alive", "close"}) {
        twice += std::string("POST ") + kFetch + " HTTP/1.1\r\nHost: x\r\nConnection: " + connection +
                 "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                 std::to_string(body.size()) + "\r\n\r\n" + body;
    }
    const test::HttpAnswer answer = test::SendRaw(board.Port(), twice);
    EXPECT_EQ(answer.status, 200);
    // The status and headers are taken from the first answer, and whatever follows stays in the
    // body. The status line of the second answer is therefore looked for there.
    EXPECT_NE(answer.body.find("HTTP/1.1 200"), std::string::npos) << "second answer missing: " << answer.body;
}

TEST(BoardHttpServer, FetchShowsEveryChangeThatReachesTheTopRows) {
    test::RunningBoard board;
    // The scores run from 1000 for p0 to 1099 for p99. That fills the 100 rows of an answer
    // exactly, so the next store has to push a row out or stay unseen.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(board.Store("p" + std::to_string(i), std::to_string(1000 + i)).Code(), 0);
    Rows top = test::EntriesOf(board.Fetch());
    ASSERT_EQ(top.size(), 100u);
    EXPECT_EQ(top.back(), (std::pair<std::string, int>{"p0", 1000}));

    // Below the lowest row: the answer stays the same.
    ASSERT_EQ(board.Store("low", "999").Code(), 0);
    // The board now holds 101 names, but 999 is below p0's 1000, so the answer must not change.
    EXPECT_EQ(test::EntriesOf(board.Fetch()), top);
    // Into the rows: seen at once.
    ASSERT_EQ(board.Store("high", "5000").Code(), 0);
    top = test::EntriesOf(board.Fetch());
    EXPECT_EQ(top.front(), (std::pair<std::string, int>{"high", 5000}));
    // The new first row pushes p0 out, and p1 with 1001 becomes the last of the 100.
    EXPECT_EQ(top.back(), (std::pair<std::string, int>{"p1", 1001}));
    // An improvement of a row already shown, and a rename.
    ASSERT_EQ(board.Store("p50", "6000").Code(), 0);
    // The rename keeps the 5000 points, so the row stays second behind p50, which rose from 1049
    // or so to 6000. An answer kept from before either change would still show the old name or
    // order.
    ASSERT_EQ(board.Rename("high", "top").Code(), 0);
    top = test::EntriesOf(board.Fetch());
    EXPECT_EQ(top[0], (std::pair<std::string, int>{"p50", 6000}));
    EXPECT_EQ(top[1], (std::pair<std::string, int>{"top", 5000}));
}

TEST(BoardHttpServer, RenameAnswersWithTheNewBoard) {
    test::RunningBoard board;
    ASSERT_EQ(board.Store("Ana", "30").Code(), 0);
    ASSERT_EQ(board.Store("Ben", "20").Code(), 0);
    const test::HttpAnswer renamed = board.Rename("Ben", "Бен");
    EXPECT_EQ(renamed.Code(), 0);
    // The rename's own answer carries the rows with the new name in place, so the game needs no
    // second request to show them.
    EXPECT_EQ(test::EntriesOf(renamed), (Rows{{"Ana", 30}, {"Бен", 20}}));
    // Ben no longer exists after the rename, so the same old name is now unknown. The next line
    // uses the new name, which exists, and fails on the taken one instead.
    EXPECT_EQ(board.Rename("Ben", "Bob").Code(), static_cast<int>(BoardCode::UserNotFound));
    EXPECT_EQ(board.Rename("Бен", "Ana").Code(), static_cast<int>(BoardCode::NameTaken));
    // A refused rename must leave the entries field out altogether, not send an empty list.
    EXPECT_FALSE(board.Rename("Ben", "Bob").Json().contains("entries"));
}

// A burst of 3 lets the first three fetches through and refuses the fourth. The store that follows
// is refused as well, so fetches and stores from one address draw on the same allowance.
TEST(BoardHttpServer, RateLimitAnswers429WithRetryAfterPerClientAddress) {
    test::RunningBoard board([](BoardOptions& o) {
        o.rate = 0.5;
        o.burst = 3;
    });
    for (int i = 0; i < 3; ++i) EXPECT_EQ(board.Fetch().status, 200) << i;
    const test::HttpAnswer refused = board.Fetch();
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.Code(), static_cast<int>(BoardCode::TooManyRequests));
    EXPECT_NE(refused.headers.find("Retry-After: 5"), std::string::npos) << refused.headers;
    // A refused store is not lost: 429 is an HTTP error, so the game sends it again later.
    EXPECT_EQ(board.Store("Ana", "10").status, 429);
}

// A name of 33 letters is refused under the default options, as the table of bad inputs shows.
// Raising the limit to 40 must move the edge exactly: 40 letters pass and 41 do not.
TEST(BoardHttpServer, LongerNamesWhenTheOperatorAllowsThem) {
    test::RunningBoard board([](BoardOptions& o) { o.maxNameLength = 40; });
    EXPECT_EQ(board.Store(std::string(40, 'a'), "1").Code(), 0);
    EXPECT_EQ(board.Store(std::string(41, 'a'), "1").Code(), static_cast<int>(BoardCode::BadName));
}

// A storage whose commits take as long as the test wants: a store is held until Release answers
// it, as a stalled disk or a database locked by another program would hold it.
class HeldStore : public BoardStore {
public:
    // This call answers with success at once and holds nothing. The stop test relies on the
    // difference: a store that comes this way never adds to the held count.
    StoreOutcome StoreScore(std::int32_t, std::string_view, std::int32_t) override { return {}; }
    // The callback is put away without being called, so the request behind it stays open until
    // Release. The notification wakes a test that waits for the store to arrive.
    void StoreScoreThen(std::int32_t, std::string_view, std::int32_t, Then then) override {
        std::lock_guard lock(mutex_);
        held_.push_back(std::move(then));
        changed_.notify_all();
    }
    StoreOutcome FetchTop(std::int32_t, int) override { return {}; }
    StoreOutcome ChangeName(std::int32_t, std::string_view, std::string_view, int) override { return {}; }
    std::string Describe() const override { return "held"; }

    // The condition is checked before the first wait, so a store that arrived earlier counts.
    // After ten seconds without enough stores the result is false, and the test fails rather than
    // hangs.
    bool WaitUntilHolding(std::size_t stores) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return held_.size() >= stores; });
    }
    std::size_t Holding() {
        std::lock_guard lock(mutex_);
        return held_.size();
    }
    /// Answers every held store with success, on the calling thread.
    void Release() {
        std::vector<Then> answering;
        {
            std::lock_guard lock(mutex_);
            // The callbacks are moved out under the lock and called after it is released. A
            // callback that led to another store would otherwise wait for the mutex this thread
            // holds. The swap also leaves the list empty, so a second Release cannot answer the
            // same store twice.
            answering.swap(held_);
        }
        for (Then& then : answering) then(StoreOutcome{});
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Then> held_;
};

// The flush comes first so that lines still buffered in the log reach the file. The file is opened
// anew on each call, which lets a caller poll for a line that appears later.
std::string ReadLog(RequestLog& log, const std::string& path) {
    log.Flush();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(BoardHttpServer, AStopAnswersEveryStoreAndWaitsForOneStillWaitingForItsCommitHoweverLong) {
    test::TempFolder folder;
    const std::string logPath = folder.File("requests.log");
    // The store, the service and the log are declared before the server, so they are destroyed
    // after it and outlive requests that still use them.
    HeldStore store;
    BoardService service(store, AccessKeys({kTestKey}), 32, std::chrono::milliseconds(0));
    RequestLog log(logPath);
    BoardOptions options;
    // Port 0 lets the system choose a free port, which is why the real one is asked for after the
    // start.
    options.port = 0;
    options.threads = 2;
    options.rate = 0;
    BoardHttpServerStartResult started = BoardHttpServer::Start(options, service, log);
    ASSERT_TRUE(started.server) << started.error;
    const int port = started.server->Port();

    // GIVEN a store waiting for its commit, and a second store whose headers the service has read
    test::HttpAnswer waiting;
    // Post blocks until its answer arrives, so it needs a thread of its own. Its 60 seconds of
    // patience must outlast the stop, which is held for more than ten. The answer is not read
    // before the thread is joined.
    std::thread player([&] {
        waiting = Post(port, kStore, StoreForm("1500", "Ana"), "application/x-www-form-urlencoded", /*waitSeconds=*/60);
    });
    // This must not be an ASSERT: returning from the test while the player thread is still
    // joinable would end the whole process.
    EXPECT_TRUE(store.WaitUntilHolding(1)) << "the store never reached the storage";
    const std::string lateBody = StoreForm("700", "Ben");
    test::RawConnection late(port);
    // The headers go out without the body. Expect: 100-continue makes the server reply once it has
    // read them, so the next check proves the request is under way before the stop begins.
    late.Send(std::string("POST ") + kStore + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" +
              "Content-Type: application/x-www-form-urlencoded\r\nExpect: 100-continue\r\n" +
              "Content-Length: " + std::to_string(lateBody.size()) + "\r\n\r\n");
    EXPECT_NE(late.ReadUntil("\r\n\r\n").find("100 Continue"), std::string::npos);

    // WHEN the service is told to stop
    std::atomic<bool> stopped = false;
    const auto stopStart = std::chrono::steady_clock::now();
    // Resetting the pointer destroys the server, and that blocks until the held store is answered.
    // It runs on its own thread so the test can go on, and the flag is set after the destructor
    // has returned.
    std::thread stop([&] {
        started.server.reset();
        stopped = true;
    });
    // Up to 500 looks 20 ms apart give the log line about ten seconds to appear. Once it is there
    // the stop has surely begun, so the body sent next arrives during it. The count is 1 because
    // the late store has no body yet.
    for (int i = 0; i < 500 && ReadLog(log, logPath).find("waiting for 1 store(s)") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_NE(ReadLog(log, logPath).find("waiting for 1 store(s) to be committed"), std::string::npos);

    // THEN a store completed during the stop is answered at once, not set aside where the stop
    // could overtake it
    late.Send(lateBody);
    // The two closing braces end the JSON of the answer, so reading up to them takes in the whole
    // of it.
    const std::string lateAnswer = late.ReadUntil("}}");
    EXPECT_EQ(lateAnswer.rfind("HTTP/1.1 200", 0), 0u) << lateAnswer;
    EXPECT_NE(lateAnswer.find(R"("code":0)"), std::string::npos) << lateAnswer;
    // The count is still 1, the player's store. The late one was answered through StoreScore and
    // not handed to StoreScoreThen, where it would have waited for Release.
    EXPECT_EQ(store.Holding(), 1u) << "the late store was set aside";

    // AND the stop waits past ten seconds, where a bounded wait would give up and stop the daemon
    // over the connection still set aside (libmicrohttpd then aborts the process)
    std::this_thread::sleep_until(stopStart + std::chrono::milliseconds(10'500));
    // The time is measured from just before the stop started, so at 10.5 seconds a wait limited to
    // ten would already have ended and set the flag.
    EXPECT_FALSE(stopped) << "stopped with a store unanswered";
    // Release has to come before the joins: the stop waits for this store and the player for its
    // answer, so joining first would hang. The callback runs on this thread.
    store.Release();
    stop.join();
    player.join();
    // The store held through the whole stop still gets a full success answer, not a dropped
    // connection.
    EXPECT_EQ(waiting.status, 200);
    EXPECT_EQ(waiting.Code(), 0);
}

}  // namespace
}  // namespace vortex
