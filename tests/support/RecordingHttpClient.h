// A web client for tests: keeps every post (address and form) and answers each at the first poll
// after it was sent, with the answer set at that moment, unless the test holds answers back and
// gives them itself.
#pragma once

#include "platform/core/Engine.h"
#include "platform/net/HttpClient.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vortex::test {

class RecordingHttpClient : public HttpClient {
public:
    struct Post {
        std::string url;
        HttpForm form;
        HttpRequestHandle handle;

        bool IsTo(std::string_view path) const {
            return url.size() >= path.size() && url.compare(url.size() - path.size(), path.size(), path) == 0;
        }
        std::string Field(std::string_view name) const {
            const std::string* value = form.Find(name);
            return value ? *value : std::string();
        }
    };

    /// Puts a recording client on the engine; the engine owns it.
    static RecordingHttpClient& InstallOn(Engine& engine) {
        auto client = std::make_unique<RecordingHttpClient>();
        RecordingHttpClient& installed = *client;
        engine.SetHttpClient(std::move(client));
        return installed;
    }

    /// Every post, oldest first.
    std::vector<Post> posts;
    /// What the next poll answers to every post still waiting (a successful empty board).
    HttpResponse answer{200, R"({"status":{"code":0,"msg":"OK"},"entries":[]})", {}};
    /// While true, posts wait until the test answers them with Answer.
    bool holdAnswers = false;

    HttpRequestHandle PostForm(const std::string& url, const HttpForm& form) override {
        posts.push_back({url, form, std::make_shared<HttpExchange>()});
        return posts.back().handle;
    }
    void Poll() override {
        if (holdAnswers) return;
        for (Post& p : posts) p.handle->Complete(answer);
    }
    int PendingCount() const override {
        int n = 0;
        for (const Post& p : posts) n += p.handle->IsDone() ? 0 : 1;
        return n;
    }

    /// Answers the post at index (held back until now).
    void Answer(std::size_t index, HttpResponse response) { posts.at(index).handle->Complete(std::move(response)); }

    /// The posts to that path, oldest first.
    std::vector<const Post*> PostsTo(std::string_view path) const {
        std::vector<const Post*> found;
        for (const Post& p : posts) {
            if (p.IsTo(path)) found.push_back(&p);
        }
        return found;
    }
};

}  // namespace vortex::test
