// Shared pieces of the leaderboard service tests: a throw-away folder, a form encoder, a small
// blocking HTTP client that speaks exactly what the test asks for (also malformed requests), and a
// running service on a free loopback port that stops when the test ends.
#pragma once

#include "AccessKeys.h"
#include "BoardHttpServer.h"
#include "BoardOptions.h"
#include "BoardService.h"
#include "BoardStore.h"
#include "RequestLog.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vortex::test {

/// A fresh folder under /tmp, removed with everything in it when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    /// Makes a FIFO (with no writer) in the folder and gives its path.
    std::string Fifo(const std::string& name) const;

private:
    std::filesystem::path path_;
};

/// fields URL-encoded in the given order, as the game's client sends them.
std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields);

/// One HTTP answer as read off the socket.
struct HttpAnswer {
    int status = 0;  ///< 0 when no answer came
    std::string headers;
    std::string body;

    /// The body as JSON; a discarded value when it is not JSON.
    nlohmann::json Json() const;
    /// The "status"."code" of the body; 9999 when there is none.
    int Code() const;
};

/// Sends raw bytes to 127.0.0.1:port and reads until the server closes the connection, giving up
/// when nothing arrives for waitSeconds.
HttpAnswer SendRaw(int port, const std::string& request, int waitSeconds = 10);

/// A POST of body to path with the form content type, on a connection that closes after it.
HttpAnswer Post(int port, const std::string& path, const std::string& body,
                const std::string& contentType = "application/x-www-form-urlencoded", int waitSeconds = 10);

/// A client connection to 127.0.0.1:port whose bytes the test sends when and as it likes, to have
/// a request in progress at a moment of its choosing or to trickle one. Reads wait 8 s at most.
class RawConnection {
public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return connected_; }
    /// True when every byte went out.
    bool Send(const std::string& bytes);
    /// What arrives until the text holds until, the server closes, or the wait runs out.
    std::string ReadUntil(std::string_view until);
    /// Reads until the server closes the connection (true) or the wait runs out (false); what
    /// came meanwhile is added to got.
    bool ClosedByServer(std::string& got);

private:
    int fd_;
    bool connected_ = false;
};

/// The key the test services accept.
inline const std::string kTestKey = "test-key-0123456789abcdef";

/// A running service on SQLite in a temp folder, on a free port of 127.0.0.1.
class RunningBoard {
public:
    /// adjust may change the options (limits, rate) before the service starts.
    explicit RunningBoard(void (*adjust)(BoardOptions&) = nullptr);
    /// A service that also takes played runs, playing them with verifier on the options'
    /// verification threads and queue.
    RunningBoard(void (*adjust)(BoardOptions&), RunVerifier verifier);
    ~RunningBoard();

    int Port() const { return server_->Port(); }
    BoardStore& Storage() { return *store_; }
    const BoardOptions& Options() const { return options_; }
    /// Everything the service logged so far.
    std::string LogText();

    HttpAnswer Store(const std::string& name, const std::string& score, int board = 1);
    HttpAnswer Fetch(int board = 1);
    HttpAnswer Rename(const std::string& oldName, const std::string& newName, int board = 1);
    /// A run submitted with the score it claims.
    HttpAnswer SubmitRun(const std::string& name, const std::string& score, const std::string& run, int board = 1);

private:
    TempFolder folder_;
    BoardOptions options_;
    std::unique_ptr<BoardStore> store_;
    std::unique_ptr<RequestLog> log_;
    std::unique_ptr<BoardService> service_;
    std::unique_ptr<RunVerifierPool> pool_;
    std::unique_ptr<BoardHttpServer> server_;
};

/// The "entries" of an answer as (name, points) pairs in order, with ranks checked to be 1, 2, ...
std::vector<std::pair<std::string, int>> EntriesOf(const HttpAnswer& answer);

}  // namespace vortex::test
