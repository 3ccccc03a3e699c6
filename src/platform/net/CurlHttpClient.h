// The network back end of the web client, on libcurl's multi interface: posts run side by side on
// the main thread, moved on by the engine's once-a-frame poll, which never waits. HTTPS checks the
// server's certificate and host name against the system's trusted authorities. The protocol sets no
// time limit on a request; this client only gives up on a connection that cannot be made within
// kConnectTimeoutSeconds and on a transfer that stalls for kStallSeconds, so a dead address or a
// hung server never holds a handle for ever (the requester then sees "no connection").
#pragma once

#include "platform/net/HttpClient.h"

#include <memory>

namespace vortex {

class Log;

class CurlHttpClient : public HttpClient {
public:
    /// Seconds to wait for a connection (TCP and TLS handshake) before giving up.
    static constexpr long kConnectTimeoutSeconds = 10;
    /// Seconds without a single byte moving, once connected, before giving up.
    static constexpr long kStallSeconds = 60;
    /// Longest answer body kept, in bytes; a longer one fails the transfer.
    static constexpr std::size_t kMaxBodyBytes = 1 << 20;

    /// Sets up libcurl; when that fails every post fails at the next poll and one line is logged.
    explicit CurlHttpClient(Log& log);
    /// Ends every transfer in flight; their handles complete as failed.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpRequestHandle PostForm(const std::string& url, const HttpForm& form) override;
    void Poll() override;
    int PendingCount() const override;

    /// True when libcurl was set up (false: the client fails every post).
    bool IsReady() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace vortex
