// Shared pieces of the leaderboard service tests.
#include "BoardTestSupport.h"

#include <sys/stat.h>

#include <cerrno>

#include "SqliteBoardStore.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vortex::test {

// Gives the leaderboard tests a throw-away folder, blocking socket clients and a running service
// in the test's own process. RunningBoard builds its parts bottom up, from options to store, log,
// service, optional verifier pool and HTTP server. Its request helpers go through real loopback
// sockets: EncodeForm makes the body, Post wraps it in a request, SendRaw does the exchange.
// SendRaw reads until the connection ends, so Post asks the server to close it. Socket failures
// show up as status 0 or a short text and not as a recorded test failure, so callers have to check
// what they get.
TempFolder::TempFolder() {
    char pattern[] = "/tmp/vortex-board-test-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so pattern has to be a writable array. Without
    // a folder no test can go on.
    if (!mkdtemp(pattern)) std::abort();
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    auto encode = [&out](const std::string& text) {
        // unsigned char keeps bytes from 0x80 up positive, which both std::isalnum and the kHex
        // index need. Byte 0xC5 gives 0xC5 >> 4 = 12 and 0xC5 & 15 = 5, written as %C5.
        for (unsigned char c : text) {
            if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
                out += static_cast<char>(c);
            } else if (c == ' ') {
                out += '+';
            } else {
                out += '%';
                out += kHex[c >> 4];
                out += kHex[c & 15];
            }
        }
    };
    for (const auto& [name, value] : fields) {
        // An empty out marks the first pair. This holds even for an empty name and value, since
        // that pair still leaves "=" behind.
        if (!out.empty()) out += '&';
        encode(name);
        out += '=';
        encode(value);
    }
    return out;
}

nlohmann::json HttpAnswer::Json() const { return nlohmann::json::parse(body, nullptr, false); }

int HttpAnswer::Code() const {
    const nlohmann::json json = Json();
    // contains comes before each [] because looking up a missing key in a const json is undefined.
    // Text that is not JSON fails is_object and ends here too.
    if (!json.is_object() || !json.contains("status") || !json["status"].contains("code")) return 9999;
    return json["status"]["code"].get<int>();
}

HttpAnswer SendRaw(int port, const std::string& request, int waitSeconds) {
    HttpAnswer answer;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return answer;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval timeout {waitSeconds, 0};
    // The limit starts anew with each recv, so an answer that keeps trickling in may take longer
    // than waitSeconds in total.
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return answer;
    }
    std::size_t sent = 0;
    while (sent < request.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; SIGPIPE would
        // otherwise end the whole test program. send may take only part, hence the loop.
        const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;  // the server may answer and close before taking a huge body
        sent += static_cast<std::size_t>(n);
    }
    std::string raw;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        // A close (0) and a timeout or reset (-1) both end the reading, and what came before is
        // still parsed.
        if (n <= 0) break;
        raw.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    const std::size_t split = raw.find("\r\n\r\n");
    if (raw.rfind("HTTP/1.", 0) != 0 || split == std::string::npos) return answer;
    // "HTTP/1.", one digit and a space make 9 characters, so the status starts at offset 9:
    // "HTTP/1.1 200 OK" gives 200. headers keeps the status line; a body cut short stays as it
    // came, as Content-Length is not compared.
    answer.status = std::atoi(raw.c_str() + 9);
    answer.headers = raw.substr(0, split);
    answer.body = raw.substr(split + 4);
    return answer;
}

HttpAnswer Post(int port, const std::string& path, const std::string& body, const std::string& contentType,
                int waitSeconds) {
    std::string request = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    // An empty contentType leaves the header out altogether, for tests that post without one.
    if (!contentType.empty()) request += "Content-Type: " + contentType + "\r\n";
    request += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    return SendRaw(port, request, waitSeconds);
}

// The empty RunVerifier tests false in the other constructor, so no pool is made and the service
// is not told to accept runs.
RunningBoard::RunningBoard(void (*adjust)(BoardOptions&)) : RunningBoard(adjust, RunVerifier{}) {}

RunningBoard::RunningBoard(void (*adjust)(BoardOptions&), RunVerifier verifier) {
    // Port 0 lets the system pick a free port, so services running side by side do not collide;
    // Port() tells which one it became.
    options_.port = 0;
    options_.threads = 4;
    options_.database = folder_.File("board.db");
    options_.keyFile = folder_.File("board.key");
    options_.logFile = folder_.File("requests.log");
    options_.rate = 0;  // tests of the rate limit turn it on themselves
    // Runs after the defaults, so it can override each of them, and before anything is opened with
    // them.
    if (adjust) adjust(options_);
    auto opened = SqliteBoardStore::Open(options_.database, options_.sync);
    if (!opened.store) {
        // A constructor cannot return a failure, so the reason is recorded first and the program
        // then stopped.
        ADD_FAILURE() << opened.error;
        std::abort();
    }
    store_ = std::move(opened.store);
    log_ = std::make_unique<RequestLog>(options_.logFile);
    service_ = std::make_unique<BoardService>(*store_, AccessKeys({kTestKey}), options_.maxNameLength,
                                              std::chrono::milliseconds(options_.cacheMilliseconds));
    // Done before the server starts, so no request meets a service that does not take runs yet.
    // verifyThreads of 0 means two threads here.
    if (verifier) {
        pool_ = std::make_unique<RunVerifierPool>(options_.verifyThreads ? options_.verifyThreads : 2, options_.verifyQueue);
        service_->AcceptRuns(*pool_, std::move(verifier), RunSettingsOf(options_));
    }
    auto started = BoardHttpServer::Start(options_, *service_, *log_);
    if (!started.server) {
        ADD_FAILURE() << started.error;
        std::abort();
    }
    server_ = std::move(started.server);
}

RunningBoard::~RunningBoard() {
    // Users go before what they use: the server was started on the service and log, and the
    // service on the store. store_ and folder_ follow as members in reverse order of declaration,
    // so the store is gone before its folder is removed.
    server_.reset();
    pool_.reset();
    service_.reset();
    log_.reset();
}

std::string RunningBoard::LogText() {
    // The text is read back from disk through a separate stream, so lines still buffered in the
    // log would be missing without this.
    log_->Flush();
    std::ifstream in(options_.logFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// score is text, so a test can also send something that is no number.
HttpAnswer RunningBoard::Store(const std::string& name, const std::string& score, int board) {
    return Post(Port(), "/api/v1/leaderboards/storescore",
                EncodeForm({{"api_key", kTestKey}, {"score", score}, {"username", name}, {"board_id", std::to_string(board)}}));
}

HttpAnswer RunningBoard::Fetch(int board) {
    return Post(Port(), "/api/v1/leaderboards/getallscores",
                EncodeForm({{"api_key", kTestKey}, {"board_id", std::to_string(board)}}));
}

HttpAnswer RunningBoard::Rename(const std::string& oldName, const std::string& newName, int board) {
    return Post(Port(), "/api/v1/leaderboards/changeusername",
                EncodeForm({{"api_key", kTestKey}, {"board_id", std::to_string(board)}, {"new_name", newName},
                            {"old_name", oldName}}));
}

// Waits 60 s, not Post's usual 10, because the run is played again before the answer comes.
HttpAnswer RunningBoard::SubmitRun(const std::string& name, const std::string& score, const std::string& run,
                                   int board) {
    return Post(Port(), "/api/v1/leaderboards/submitrun",
                EncodeForm({{"api_key", kTestKey}, {"score", score}, {"username", name},
                            {"board_id", std::to_string(board)}, {"run", run}}),
                "application/x-www-form-urlencoded", /*waitSeconds=*/60);
}

std::vector<std::pair<std::string, int>> EntriesOf(const HttpAnswer& answer) {
    std::vector<std::pair<std::string, int>> out;
    const nlohmann::json json = answer.Json();
    if (!json.is_object() || !json.contains("entries")) {
        ADD_FAILURE() << "no entries in " << answer.body;
        return out;
    }
    int rank = 0;
    for (const auto& e : json["entries"]) {
        // Ranks may neither repeat nor skip: for entries ranked 1 and 3, the second check compares
        // 3 with 2 and fails.
        EXPECT_EQ(e["rank"].get<int>(), ++rank) << answer.body;
        out.emplace_back(e["name"].get<std::string>(), e["points"].get<int>());
    }
    return out;
}

// Opening the FIFO for reading in the usual blocking way hangs until a writer opens it.
std::string TempFolder::Fifo(const std::string& name) const {
    const std::string path = File(name);
    ::mkfifo(path.c_str(), 0600);
    return path;
}

RawConnection::RawConnection(int port) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval timeout {8, 0};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    // A failed connection is kept for Connected() and not thrown. If no socket could be made,
    // connect fails as well and the result is the same.
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

RawConnection::~RawConnection() { ::close(fd_); }

bool RawConnection::Send(const std::string& bytes) {
    // True means the kernel took the bytes, not that the server has read them.
    return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

std::string RawConnection::ReadUntil(std::string_view until) {
    std::string text;
    char buffer[4096];
    // Searches the whole text each time, so a marker split over two reads is still found. Bytes
    // after the marker that came in the same read are returned too, and later reads will not see
    // them.
    while (text.find(until) == std::string::npos) {
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

bool RawConnection::ClosedByServer(std::string& got) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n == 0) return true;
        // A server that closes with input still unread causes a reset, which counts as closed. A
        // timeout gives another errno and so false.
        if (n < 0) return errno == ECONNRESET;
        got.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace vortex::test
