// The handle of one web request in flight. The HTTP client completes it on the main thread, in the
// engine's network poll; the requester looks at it each frame (a routine waits until IsDone). The
// handle is shared, so a requester that goes away early leaves nothing dangling.
#pragma once

#include "platform/net/HttpResponse.h"

#include <memory>
#include <utility>

namespace vortex {

class HttpExchange {
public:
    /// True once the answer (or the failure) has arrived.
    bool IsDone() const { return done_; }
    /// The answer; meaningful once IsDone.
    const HttpResponse& Response() const { return response_; }

    /// Called by the HTTP client when the request ends; later calls are ignored.
    void Complete(HttpResponse response) {
        if (done_) return;
        response_ = std::move(response);
        done_ = true;
    }

private:
    bool done_ = false;
    HttpResponse response_;
};

using HttpRequestHandle = std::shared_ptr<HttpExchange>;

}  // namespace vortex
