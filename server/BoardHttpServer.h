// The HTTP side of vortex-board, on libmicrohttpd: a pool of worker threads each polling its own
// connections, HTTPS when given a certificate and key. It turns away what never reaches the
// protocol (framing that could be read two ways, unknown paths, other methods, bodies over the
// limit, clients over their rate), cuts connections past their request deadline, hands each form
// to the BoardService and writes one log line per request.
#pragma once

#include "BoardOptions.h"
#include "BoardService.h"
#include "RateLimiter.h"
#include "RequestDeadlines.h"
#include "RequestLog.h"

#include <atomic>
#include <memory>
#include <string>

struct MHD_Daemon;
struct MHD_Connection;

namespace vortex {

class BoardHttpServer;

/// The outcome of starting the server: the running server, or why it did not start.
struct BoardHttpServerStartResult {
    std::unique_ptr<BoardHttpServer> server;
    std::string error;
};

class BoardHttpServer {
public:
    /// Listens on options.address and options.port (0: a free port) with the options' limits and
    /// TLS files, answering through service and logging to log; both must outlive the server.
    static BoardHttpServerStartResult Start(const BoardOptions& options, BoardService& service, RequestLog& log);

    /// Lets requests in progress finish (stores waiting for their commit included, however long
    /// the storage takes), then stops listening and joins the worker threads.
    ~BoardHttpServer();
    BoardHttpServer(const BoardHttpServer&) = delete;
    BoardHttpServer& operator=(const BoardHttpServer&) = delete;

    /// The TCP port listened on (the chosen one when 0 was asked for).
    int Port() const { return port_; }

    /// True when the server speaks HTTPS.
    bool IsTls() const { return tls_; }

    /// The address to reach the service at, for the start-up line ("http://127.0.0.1:8088").
    std::string BaseAddress() const;

private:
    struct Exchange;
    struct Callbacks;  // libmicrohttpd's entry points, kept out of this header with its types
    friend struct Callbacks;

    BoardHttpServer(const BoardOptions& options, BoardService& service, RequestLog& log);

    // One call of libmicrohttpd for a request: the first with the headers, then one per piece of
    // body, then one with no data when the body is complete. False drops the connection.
    bool HandleRequest(MHD_Connection* connection, const char* url, const char* method, const char* upload,
                       std::size_t* uploadSize, void** state);
    // The first call: answers at once what needs no body; false when the request goes on.
    bool AnswerEarly(MHD_Connection* connection, Exchange& exchange);
    // Hands the complete request to the service. A store answered later by the storage's writer
    // thread suspends the connection, which frees this worker thread for other connections; the
    // answer resumes it and is sent on the next call.
    bool Dispatch(MHD_Connection* connection, Exchange& exchange);
    // Sends reply and logs the request it answers; false when the answer could not be queued.
    bool Send(MHD_Connection* connection, Exchange& exchange, const BoardReply& reply);

    BoardService& service_;
    RequestLog& log_;
    RateLimiter limiter_;
    std::size_t maxBody_;
    std::size_t maxRunBody_;  // a submitted run's form: the run URL-encoded (3 bytes a byte at worst) and its fields
    std::string address_;
    std::string tlsCert_;
    std::string tlsKey_;
    int port_ = 0;
    bool tls_ = false;
    MHD_Daemon* daemon_ = nullptr;
    std::atomic<int> waiting_{0};  // requests handed to the service and not yet sent
    std::atomic<bool> stopping_{false};  // set by the destructor: stores are no longer set aside
    std::unique_ptr<RequestDeadlines> deadlines_;  // outlives the daemon: stopped after it
};

}  // namespace vortex
