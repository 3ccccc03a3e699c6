// The engine's web client: posts URL-encoded forms without blocking the frame. Each post returns a
// handle at once; the engine polls the client once a frame on the main thread, and that poll is
// where handles complete. Back ends: CurlHttpClient (the network) and OfflineHttpClient (no network,
// the engine's default, so tests and runs without settings never reach a real service).
#pragma once

#include "platform/net/HttpExchange.h"
#include "platform/net/HttpForm.h"

#include <string>

namespace vortex {

class HttpClient {
public:
    virtual ~HttpClient() = default;

    /// Starts an HTTP POST of the form to url (fields in their order, as
    /// application/x-www-form-urlencoded). Never blocks; the handle completes in a later Poll.
    virtual HttpRequestHandle PostForm(const std::string& url, const HttpForm& form) = 0;

    /// Moves every transfer on as far as it can without waiting and completes the finished ones.
    /// The engine calls it once a frame.
    virtual void Poll() = 0;

    /// Requests started and not yet completed.
    virtual int PendingCount() const = 0;
};

}  // namespace vortex
