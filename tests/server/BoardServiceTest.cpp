// The protocol layer over a storage that fails: every request becomes a passing fault (HTTP 503)
// that the game sends again, never a success that loses the score and never a stale board kept.
#include "BoardService.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace vortex {
namespace {

const std::string kKey = "service-test-key-0123";

// A storage whose answers the test sets: failing, or a fixed board.
class ScriptedStore : public BoardStore {
public:
    bool failing = true;
    int fetches = 0;

    StoreOutcome StoreScore(std::int32_t, std::string_view, std::int32_t) override { return Result(); }
    StoreOutcome FetchTop(std::int32_t, int) override {
        ++fetches;
        StoreOutcome outcome = Result();
        if (outcome.Ok()) outcome.entries = {{1, "Ana", 10}};
        return outcome;
    }
    StoreOutcome ChangeName(std::int32_t, std::string_view, std::string_view, int) override { return Result(); }
    std::string Describe() const override { return "scripted"; }

private:
    StoreOutcome Result() const {
        return failing ? StoreOutcome{StoreOutcome::Kind::Failed, "disk I/O error", {}} : StoreOutcome{};
    }
};

TEST(BoardService, StorageFailuresAreHttp503AndNothingIsKept) {
    ScriptedStore store;
    BoardService service(store, AccessKeys({kKey}), 32, std::chrono::hours(1));
    const std::pair<BoardService::Request, std::string> requests[] = {
        {BoardService::Request::StoreScore, "api_key=" + kKey + "&score=5&username=Ana&board_id=1"},
        {BoardService::Request::GetAllScores, "api_key=" + kKey + "&board_id=1"},
        {BoardService::Request::ChangeUsername, "api_key=" + kKey + "&board_id=1&new_name=Al&old_name=Ana"},
    };
    for (const auto& [request, body] : requests) {
        const BoardReply reply = service.Handle(request, body);
        EXPECT_EQ(reply.httpStatus, 503) << body;
        EXPECT_EQ(reply.code, BoardCode::Unavailable) << body;
        EXPECT_NE(reply.logDetails.find("disk I/O error"), std::string::npos) << reply.logDetails;
        EXPECT_EQ(nlohmann::json::parse(*reply.body)["status"]["code"], -30);
    }

    // Once the storage is back, the board is read afresh, then reused.
    store.failing = false;
    const BoardReply first = service.Handle(BoardService::Request::GetAllScores, "api_key=" + kKey + "&board_id=1");
    EXPECT_EQ(first.httpStatus, 200);
    EXPECT_EQ(*first.body, R"({"status":{"code":0,"msg":"OK"},"entries":[{"rank":1,"name":"Ana","points":10}]})");
    service.Handle(BoardService::Request::GetAllScores, "api_key=" + kKey + "&board_id=1");
    EXPECT_EQ(store.fetches, 2);  // the failed read, the fresh one; the third came from the cache
}

TEST(BoardService, AWrongKeyNeverReachesTheStorage) {
    ScriptedStore store;
    store.failing = false;
    BoardService service(store, AccessKeys({kKey}), 32, std::chrono::hours(1));
    const BoardReply reply = service.Handle(BoardService::Request::GetAllScores, "api_key=guess&board_id=1");
    EXPECT_EQ(reply.code, BoardCode::BadKey);
    EXPECT_EQ(store.fetches, 0);
    EXPECT_EQ(reply.logDetails.find("guess"), std::string::npos);
}

}  // namespace
}  // namespace vortex
