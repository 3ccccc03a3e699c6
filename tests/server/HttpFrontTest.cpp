// The service's HTTP front against hostile clients, on raw sockets: framing that could be read two
// ways (the shape of request smuggling) or not at all is refused before the protocol sees it, a
// client that trickles its request is cut at the request deadline, and one address cannot hold
// more than its share of the connections.
#include "BoardTestSupport.h"

#include "BoardService.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace vortex {
namespace {

using Rows = std::vector<std::pair<std::string, int>>;
constexpr const char* kStore = "/api/v1/leaderboards/storescore";

std::string StoreBody(const std::string& name, const std::string& score) {
    return test::EncodeForm({{"api_key", test::kTestKey}, {"score", score}, {"username", name}, {"board_id", "1"}});
}

std::string StoreRequest(const std::string& name, const std::string& score) {
    const std::string body = StoreBody(name, score);
    return std::string("POST ") + kStore + " HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n" +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

TEST(HttpFront, RefusesFramingThatCouldBeReadTwoWaysOrNotAtAll) {
    test::RunningBoard board;
    const std::string body = StoreBody("Ana", "5");
    // What a front proxy reading the other length would take for a second, separate request.
    const std::string smuggled = StoreRequest("Eve", "999");
    struct Case {
        const char* name;
        std::string request;
        int status;
    };
    const std::string head = std::string("POST ") + kStore + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" +
                             "Content-Type: application/x-www-form-urlencoded\r\n";
    const Case cases[] = {
        {"two differing lengths",
         head + "Content-Length: " + std::to_string(body.size()) + "\r\nContent-Length: " +
             std::to_string(body.size() + smuggled.size()) + "\r\n\r\n" + body + smuggled,
         400},
        {"a length and chunks", head + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 400},
        {"an unknown coding", head + "Transfer-Encoding: gzip\r\n\r\n" + body, 501},
        {"chunks of an unknown coding", head + "Transfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n", 501},
        {"a NUL byte in the address",
         std::string("POST ") + kStore + std::string("\0/x", 3) + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" +
             "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(body.size()) +
             "\r\n\r\n" + body,
         400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto start = std::chrono::steady_clock::now();
        const test::HttpAnswer answer = test::SendRaw(board.Port(), c.request, 10);
        EXPECT_EQ(answer.status, c.status) << answer.headers << answer.body;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "answered, not timed out";
        if (answer.status != 0) {
            EXPECT_EQ(answer.Code(), static_cast<int>(BoardCode::BadRequest)) << answer.body;
        }
    }
    EXPECT_EQ(test::EntriesOf(board.Fetch()), Rows{}) << "nothing of a refused request was stored";
    // Equal repeated lengths say one thing and are fine.
    const test::HttpAnswer same = test::SendRaw(
        board.Port(), head + "Content-Length: " + std::to_string(body.size()) + "\r\nContent-Length: " +
                          std::to_string(body.size()) + "\r\n\r\n" + body);
    EXPECT_EQ(same.Code(), 0) << same.body;
}

TEST(HttpFront, ATricklingClientIsCutAtTheRequestDeadlineWhileOthersAreServed) {
    test::RunningBoard board([](BoardOptions& o) {
        o.requestDeadlineSeconds = 1;
        o.timeoutSeconds = 30;
    });
    test::RawConnection slow(board.Port());
    ASSERT_TRUE(slow.Connected());
    const std::string request = StoreRequest("Slow", "7");
    // One byte every 100 ms: each resets the idle timeout, but the whole request takes far longer
    // than the deadline.
    std::thread trickle([&] {
        for (std::size_t i = 0; i < 40 && i < request.size(); ++i) {
            if (!slow.Send(request.substr(i, 1))) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    EXPECT_EQ(board.Store("Quick", "3").Code(), 0) << "served while the slow one trickles";
    const auto start = std::chrono::steady_clock::now();
    std::string got;
    EXPECT_TRUE(slow.ClosedByServer(got)) << got;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "cut long before the request could end";
    EXPECT_EQ(got.find("200"), std::string::npos) << got;
    trickle.join();
    EXPECT_EQ(test::EntriesOf(board.Fetch()), (Rows{{"Quick", 3}}));
    EXPECT_NE(board.LogText().find("no whole request within 1 s"), std::string::npos) << board.LogText();

    // A connection that answers in time keeps going, request after request.
    test::RawConnection steady(board.Port());
    ASSERT_TRUE(steady.Connected());
    // Three answered requests 400 ms apart: longer than one deadline in all, as each answer gives
    // the next request the full time again.
    for (int i = 0; i < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        ASSERT_TRUE(steady.Send(StoreRequest("Steady", std::to_string(10 + i))));
        EXPECT_NE(steady.ReadUntil("}}").find("\"code\":0"), std::string::npos) << "request " << i;
    }
    EXPECT_EQ(test::EntriesOf(board.Fetch()), (Rows{{"Steady", 12}, {"Quick", 3}}));
}

TEST(HttpFront, OneAddressCannotHoldMoreThanItsShareOfConnections) {
    test::RunningBoard board([](BoardOptions& o) { o.perAddressConnections = 4; });
    std::vector<std::unique_ptr<test::RawConnection>> held;
    for (int i = 0; i < 4; ++i) {
        held.push_back(std::make_unique<test::RawConnection>(board.Port()));
        ASSERT_TRUE(held.back()->Connected());
        held.back()->Send("POST ");  // a request begun, never finished
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    test::RawConnection extra(board.Port());
    std::string got;
    EXPECT_TRUE(extra.ClosedByServer(got)) << "the fifth connection of one address is turned away";
    held.pop_back();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(board.Store("Ana", "5").Code(), 0) << "a freed place is usable again";
}

}  // namespace
}  // namespace vortex
