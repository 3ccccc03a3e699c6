// The engine's network step: the web client is polled once a frame, after Update and before the
// routine step, so a routine waiting on a request sees an answer in the frame it arrives; a client
// put in place of the offline one fails the posts that one held rather than leaving them hanging.
#include "support/RecordingHttpClient.h"
#include "support/TestScene.h"

#include "platform/core/Component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortex {
namespace {

// Answers every post at its third poll, and counts the polls.
class SlowClient : public HttpClient {
public:
    HttpRequestHandle PostForm(const std::string&, const HttpForm&) override {
        handle_ = std::make_shared<HttpExchange>();
        return handle_;
    }
    void Poll() override {
        if (++polls == 3 && handle_) handle_->Complete({200, "{}", {}});
    }
    int PendingCount() const override { return handle_ && !handle_->IsDone() ? 1 : 0; }
    int polls = 0;

private:
    HttpRequestHandle handle_;
};

class Poster : public Component {
public:
    explicit Poster(std::vector<std::string>& journal) : journal_(&journal) {}
    void Start() override {
        journal_->push_back("post");
        engine().routines.Start(Await(engine().http().PostForm("http://x/y", {})), RoutineGroup::Own, this);
    }

private:
    Routine Await(HttpRequestHandle request) {
        while (!request->IsDone()) co_await WaitFrame{};
        journal_->push_back("answer at frame " + std::to_string(engine().time.FrameCount()));
    }
    std::vector<std::string>* journal_;
};

TEST(EngineHttpPoll, TheClientIsPolledOnceAFrameJustBeforeTheRoutinesStep) {
    std::vector<std::string> journal;
    test::TestScene t;
    auto client = std::make_unique<SlowClient>();
    SlowClient& slow = *client;
    t.engine.SetHttpClient(std::move(client));
    t.scene().CreateObject("Poster").AddComponent<Poster>(journal);
    t.Frames(4);
    EXPECT_EQ(slow.polls, 4);
    EXPECT_EQ(journal, (std::vector<std::string>{"post", "answer at frame 3"}));
}

TEST(EngineHttpPoll, ReplacingTheOfflineClientFailsThePostsItHeld) {
    test::TestScene t;
    const HttpRequestHandle waiting = t.engine.http().PostForm("http://x/y", {});
    EXPECT_FALSE(waiting->IsDone()) << "the offline client fails a post at its next poll";
    test::RecordingHttpClient::InstallOn(t.engine);
    ASSERT_TRUE(waiting->IsDone());
    EXPECT_TRUE(waiting->Response().IsTransportFailure());
}

}  // namespace
}  // namespace vortex
