// libmicrohttpd glue. Each request gets an Exchange that gathers its body up to the size limit;
// what can be refused on the headers alone (path, method, rate, declared size, content type) is
// refused before the body is read.
#include "BoardHttpServer.h"

#include "platform/files/BoundedFile.h"

#include <microhttpd.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdarg>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

namespace vortex {

namespace {

constexpr const char* kJsonType = "application/json; charset=utf-8";
constexpr const char* kTlsPriorities = "NORMAL:-VERS-ALL:+VERS-TLS1.3:+VERS-TLS1.2";
// A shutdown still waiting for stores after this long says so in the log.
constexpr int kStopNoticeSeconds = 2;

std::string AddressText(const sockaddr* address) {
    char text[INET6_ADDRSTRLEN] = "?";
    if (!address) return text;
    if (address->sa_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
    } else if (address->sa_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof text);
    }
    return text;
}

bool ReadWholeFile(const std::string& path, std::string& out, std::string& error) {
    // Certificates and keys are a few kilobytes; a chain of many stays far below this.
    constexpr std::size_t kMaxPemBytes = 1024 * 1024;
    BoundedFileResult file = ReadBoundedFile(path, kMaxPemBytes);
    if (!file.Ok()) {
        error = "cannot read " + file.error;
        return false;
    }
    out = std::move(file.text);
    if (out.empty()) {
        error = path + " is empty";
        return false;
    }
    return true;
}

// Content types a form may come as; a missing type is read as a form too, as many small HTTP
// clients send none.
bool IsFormType(const char* type) {
    if (!type || !*type) return true;
    std::string_view t(type);
    constexpr std::string_view kForm = "application/x-www-form-urlencoded";
    if (t.size() < kForm.size()) return false;
    for (std::size_t i = 0; i < kForm.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(t[i])) != kForm[i]) return false;
    }
    return t.size() == kForm.size() || t[kForm.size()] == ';' || t[kForm.size()] == ' ';
}

// Equal ignoring ASCII case.
bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

// The framing headers of a request, every occurrence, as the client sent them.
struct Framing {
    std::vector<std::string> lengths;
    std::vector<std::string> codings;
};

MHD_Result CollectFraming(void* into, MHD_ValueKind /*kind*/, const char* key, const char* value) {
    auto* framing = static_cast<Framing*>(into);
    if (!key) return MHD_YES;
    if (SameWord(key, MHD_HTTP_HEADER_CONTENT_LENGTH)) framing->lengths.emplace_back(value ? value : "");
    if (SameWord(key, MHD_HTTP_HEADER_TRANSFER_ENCODING)) framing->codings.emplace_back(value ? value : "");
    return MHD_YES;
}

// The refusal of a request whose framing could be read two ways (the shape request smuggling
// uses) or that the service cannot read at all; nothing when the framing is sound. Checked here
// whatever the library lets through, before the request reaches the protocol.
std::optional<BoardReply> RefuseFraming(MHD_Connection* connection) {
    Framing framing;
    MHD_get_connection_values(connection, MHD_HEADER_KIND, &CollectFraming, &framing);
    for (const std::string& length : framing.lengths) {
        if (length != framing.lengths.front()) {
            return BoardService::ErrorReply(400, BoardCode::BadRequest, "Bad request: differing Content-Length headers");
        }
    }
    if (!framing.codings.empty()) {
        if (framing.codings.size() > 1 || !SameWord(framing.codings.front(), "chunked")) {
            return BoardService::ErrorReply(501, BoardCode::BadRequest,
                                            "Not implemented: only the chunked transfer coding is understood");
        }
        if (!framing.lengths.empty()) {
            return BoardService::ErrorReply(400, BoardCode::BadRequest,
                                            "Bad request: both Content-Length and Transfer-Encoding");
        }
    }
    return std::nullopt;
}

}  // namespace

struct BoardHttpServer::Exchange {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::string client;
    std::string method;
    std::string url;
    BoardService::Request request = BoardService::Request::StoreScore;
    std::string body;
    std::size_t maxBody = 0;  // the body limit of this request's path
    bool tooLarge = false;
    bool answered = false;

    // The hand-over of a later answer between the storage's thread and the worker thread.
    std::mutex mutex;
    bool dispatched = false;
    bool suspended = false;
    bool ready = false;
    BoardReply reply;
};

// What is kept per connection beside the library's own state: where the address of the request
// being read ends, to see a NUL byte inside it (the library hands the address on cut at the first
// NUL, so the request would be served as if the rest were not there).
struct ConnectionState {
    const char* addressEnd = nullptr;
};

struct BoardHttpServer::Callbacks {
    static MHD_Result OnRequest(void* self, MHD_Connection* connection, const char* url, const char* method,
                                const char* version, const char* upload, size_t* uploadSize, void** state) {
        auto* server = static_cast<BoardHttpServer*>(self);
        if (!*state) {
            // The version follows the address on the request line: when the address read ends
            // anywhere else, a NUL byte cut it short.
            const auto* connectionState = static_cast<ConnectionState*>(SocketState(connection));
            if (connectionState && connectionState->addressEnd && version && connectionState->addressEnd + 1 != version) {
                auto* exchange = new Exchange;
                *state = exchange;
                const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
                exchange->client = AddressText(info ? info->client_addr : nullptr);
                exchange->method = RequestLog::Escape(method ? method : "", 16);
                exchange->url = RequestLog::Escape(url ? url : "", 96);
                return server->Send(connection, *exchange,
                                    BoardService::ErrorReply(400, BoardCode::BadRequest,
                                                             "Bad request: the address holds a NUL byte"))
                           ? MHD_YES
                           : MHD_NO;
            }
        }
        return server->HandleRequest(connection, url, method, upload, uploadSize, state)
                   ? MHD_YES
                   : MHD_NO;
    }

    static void OnCompleted(void* self, MHD_Connection* connection, void** state,
                            MHD_RequestTerminationCode reason) {
        auto* exchange = static_cast<Exchange*>(*state);
        auto* server = static_cast<BoardHttpServer*>(self);
        server->deadlines_->Answered(connection);
        if (exchange && exchange->dispatched && !exchange->answered) --server->waiting_;
        // A request that ended before it could be answered still gets its line.
        if (exchange && !exchange->answered) {
            const char* why = reason == MHD_REQUEST_TERMINATED_TIMEOUT_REACHED ? "timed out"
                              : reason == MHD_REQUEST_TERMINATED_CLIENT_ABORT ? "closed by the client"
                              : reason == MHD_REQUEST_TERMINATED_DAEMON_SHUTDOWN ? "cut by the shutdown"
                                                                                 : "failed";
            server->log_.Write(exchange->client + " " + exchange->method + " " +
                                                            exchange->url + " - " + why + " before an answer");
        }
        delete exchange;
        *state = nullptr;
    }

    // Every connection is watched for its request deadline from its opening to its closing.
    static void OnConnection(void* self, MHD_Connection* connection, void** socketState,
                             MHD_ConnectionNotificationCode code) {
        auto* server = static_cast<BoardHttpServer*>(self);
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            *socketState = new ConnectionState;
            if (const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD)) {
                server->deadlines_->Opened(connection, info->connect_fd);
            }
        } else {
            server->deadlines_->Closed(connection);
            delete static_cast<ConnectionState*>(*socketState);
            *socketState = nullptr;
        }
    }

    // Called with the request line's address before it is split or unescaped, ended by the
    // library where the address ends on the line - or earlier, at a NUL byte inside it.
    static void* OnAddress(void* /*self*/, const char* uri, MHD_Connection* connection) {
        if (auto* state = static_cast<ConnectionState*>(SocketState(connection))) {
            state->addressEnd = uri ? uri + std::strlen(uri) : nullptr;
        }
        return nullptr;
    }

    static void* SocketState(MHD_Connection* connection) {
        const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        return info ? info->socket_context : nullptr;
    }

    static void OnLibraryMessage(void* self, const char* format, va_list args) {
        char text[512];
        std::vsnprintf(text, sizeof text, format, args);
        std::string line = text;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        static_cast<BoardHttpServer*>(self)->log_.Write("http: " + line);
    }
};

BoardHttpServer::BoardHttpServer(const BoardOptions& options, BoardService& service, RequestLog& log)
    : service_(service),
      log_(log),
      limiter_(options.rate, options.burst),
      maxBody_(options.maxBody),
      maxRunBody_(options.maxRunBytes * 3 + options.maxBody),
      address_(options.address) {}

BoardHttpServer::~BoardHttpServer() {
    if (!daemon_) return;
    // libmicrohttpd aborts the process when it stops with a connection still suspended, so the
    // stores set aside for their commit must all be answered first. From here on a store is
    // answered on its worker thread instead of being set aside (see Dispatch).
    stopping_ = true;
    // The listening socket stays open until the daemon stops: quiescing a daemon whose worker
    // threads poll with epoll races with the workers' own handling of the listening socket, and
    // libmicrohttpd aborts the process when it loses. A request that comes in meanwhile is served.
    // No deadline: the storage answers every write it took, committed or failed, before it ends.
    const auto noticeAt = std::chrono::steady_clock::now() + std::chrono::seconds(kStopNoticeSeconds);
    bool noticed = false;
    while (waiting_.load() > 0) {
        if (!noticed && std::chrono::steady_clock::now() >= noticeAt) {
            log_.Write("vortex-board: waiting for " + std::to_string(waiting_.load()) +
                       " store(s) to be committed before stopping");
            noticed = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    MHD_stop_daemon(daemon_);
}

std::string BoardHttpServer::BaseAddress() const {
    const bool v6 = address_.find(':') != std::string::npos;
    return std::string(tls_ ? "https://" : "http://") + (v6 ? "[" + address_ + "]" : address_) + ":" +
           std::to_string(port_);
}

BoardHttpServerStartResult BoardHttpServer::Start(const BoardOptions& options, BoardService& service,
                                                  RequestLog& log) {
    BoardHttpServerStartResult result;
    std::unique_ptr<BoardHttpServer> server(new BoardHttpServer(options, service, log));

    sockaddr_in v4 {};
    sockaddr_in6 v6 {};
    sockaddr* bind = nullptr;
    unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_ERROR_LOG | MHD_ALLOW_SUSPEND_RESUME;
    if (inet_pton(AF_INET, options.address.c_str(), &v4.sin_addr) == 1) {
        v4.sin_family = AF_INET;
        v4.sin_port = htons(static_cast<uint16_t>(options.port));
        bind = reinterpret_cast<sockaddr*>(&v4);
    } else if (inet_pton(AF_INET6, options.address.c_str(), &v6.sin6_addr) == 1) {
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(static_cast<uint16_t>(options.port));
        bind = reinterpret_cast<sockaddr*>(&v6);
        flags |= MHD_USE_IPv6;
    } else {
        result.error = "--address " + options.address + " is not an IPv4 or IPv6 address";
        return result;
    }
    if (MHD_is_feature_supported(MHD_FEATURE_EPOLL) == MHD_YES) flags |= MHD_USE_EPOLL;
    RequestLog* requestLog = &log;
    const unsigned deadline = options.requestDeadlineSeconds;
    server->deadlines_ = std::make_unique<RequestDeadlines>(std::chrono::seconds(deadline), [requestLog, deadline](int cut) {
        requestLog->Write("http: closed " + std::to_string(cut) + " connection(s) that sent no whole request within " +
                          std::to_string(deadline) + " s");
    });

    std::vector<MHD_OptionItem> items;
    auto add = [&items](MHD_OPTION option, intptr_t value, void* pointer) { items.push_back({option, value, pointer}); };
    // The logger goes first so that messages of the start itself reach the log.
    add(MHD_OPTION_EXTERNAL_LOGGER, reinterpret_cast<intptr_t>(&Callbacks::OnLibraryMessage), server.get());
    add(MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&Callbacks::OnCompleted), server.get());
    add(MHD_OPTION_NOTIFY_CONNECTION, reinterpret_cast<intptr_t>(&Callbacks::OnConnection), server.get());
    add(MHD_OPTION_URI_LOG_CALLBACK, reinterpret_cast<intptr_t>(&Callbacks::OnAddress), server.get());
    add(MHD_OPTION_SOCK_ADDR, 0, bind);
    const unsigned threads = options.threads ? options.threads : std::max(1u, std::thread::hardware_concurrency());
    if (threads > 1) add(MHD_OPTION_THREAD_POOL_SIZE, threads, nullptr);
    add(MHD_OPTION_CONNECTION_LIMIT, options.maxConnections, nullptr);
    if (options.perAddressConnections) add(MHD_OPTION_PER_IP_CONNECTION_LIMIT, options.perAddressConnections, nullptr);
    add(MHD_OPTION_CONNECTION_TIMEOUT, options.timeoutSeconds, nullptr);
    add(MHD_OPTION_LISTEN_BACKLOG_SIZE, 1024, nullptr);
    // The library's own strict reading of the protocol (bare line feeds, spaces in header names).
    add(MHD_OPTION_STRICT_FOR_CLIENT, 1, nullptr);
    if (!options.tlsCert.empty()) {
        if (MHD_is_feature_supported(MHD_FEATURE_TLS) != MHD_YES) {
            result.error = "this libmicrohttpd was built without TLS; HTTPS is not available";
            return result;
        }
        if (!ReadWholeFile(options.tlsCert, server->tlsCert_, result.error) ||
            !ReadWholeFile(options.tlsKey, server->tlsKey_, result.error)) {
            return result;
        }
        flags |= MHD_USE_TLS;
        add(MHD_OPTION_HTTPS_MEM_CERT, 0, server->tlsCert_.data());
        add(MHD_OPTION_HTTPS_MEM_KEY, 0, server->tlsKey_.data());
        add(MHD_OPTION_HTTPS_PRIORITIES, 0, const_cast<char*>(kTlsPriorities));
        server->tls_ = true;
    }
    add(MHD_OPTION_END, 0, nullptr);

    server->daemon_ = MHD_start_daemon(flags, static_cast<uint16_t>(options.port), nullptr, nullptr,
                                       &Callbacks::OnRequest, server.get(), MHD_OPTION_ARRAY, items.data(),
                                       MHD_OPTION_END);
    if (!server->daemon_) {
        result.error = "cannot listen on " + options.address + " port " + std::to_string(options.port) +
                       (server->tls_ ? " (or the TLS certificate and key do not fit together)" : "") +
                       ": " + std::strerror(errno);
        return result;
    }
    if (const MHD_DaemonInfo* info = MHD_get_daemon_info(server->daemon_, MHD_DAEMON_INFO_BIND_PORT)) {
        server->port_ = info->port;
    }
    result.server = std::move(server);
    return result;
}

bool BoardHttpServer::HandleRequest(MHD_Connection* connection, const char* url, const char* method,
                                    const char* upload, std::size_t* uploadSize, void** state) {
    auto* exchange = static_cast<Exchange*>(*state);
    if (!exchange) {
        exchange = new Exchange;
        *state = exchange;
        const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
        const sockaddr* client = info ? info->client_addr : nullptr;
        exchange->client = AddressText(client);
        exchange->method = RequestLog::Escape(method ? method : "", 16);
        exchange->url = RequestLog::Escape(url ? url : "", 96);
        if (std::optional<BoardReply> refusal = RefuseFraming(connection)) return Send(connection, *exchange, *refusal);
        if (!limiter_.Allow(client)) {
            return Send(connection, *exchange,
                        BoardService::ErrorReply(429, BoardCode::TooManyRequests, "Too many requests, slow down"));
        }
        if (!BoardService::RequestOf(url ? url : "", exchange->request)) {
            return Send(connection, *exchange, BoardService::ErrorReply(404, BoardCode::UnknownRequest, "Unknown request"));
        }
        exchange->maxBody = exchange->request == BoardService::Request::SubmitRun ? maxRunBody_ : maxBody_;
        if (std::strcmp(method ? method : "", MHD_HTTP_METHOD_POST) != 0) {
            return Send(connection, *exchange, BoardService::ErrorReply(405, BoardCode::WrongMethod, "Use POST"));
        }
        if (!IsFormType(MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_TYPE))) {
            return Send(connection, *exchange,
                        BoardService::ErrorReply(415, BoardCode::BadForm, "Send an application/x-www-form-urlencoded form"));
        }
        if (const char* length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH)) {
            unsigned long long declared = 0;
            const std::string_view text(length);
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), declared);
            if (ec != std::errc{} || declared > exchange->maxBody) {
                return Send(connection, *exchange,
                            BoardService::ErrorReply(413, BoardCode::BodyTooLarge, "Request body too large"));
            }
            exchange->body.reserve(static_cast<std::size_t>(declared));
        }
        return true;
    }

    if (*uploadSize > 0) {
        // A body sent in chunks has no declared length: the limit is checked as it arrives.
        if (!exchange->answered && !exchange->tooLarge) {
            if (exchange->body.size() + *uploadSize > exchange->maxBody) {
                exchange->tooLarge = true;
                exchange->body.clear();
                exchange->body.shrink_to_fit();
            } else {
                exchange->body.append(upload, *uploadSize);
            }
        }
        *uploadSize = 0;
        return true;
    }
    if (exchange->answered) return true;
    if (exchange->tooLarge) {
        return Send(connection, *exchange, BoardService::ErrorReply(413, BoardCode::BodyTooLarge, "Request body too large"));
    }
    return Dispatch(connection, *exchange);
}

bool BoardHttpServer::Dispatch(MHD_Connection* connection, Exchange& exchange) {
    std::unique_lock lock(exchange.mutex);
    if (exchange.dispatched) {
        // Called again after the answer resumed the connection.
        if (!exchange.ready) return true;
        lock.unlock();
        --waiting_;
        return Send(connection, exchange, exchange.reply);
    }
    exchange.dispatched = true;
    ++waiting_;
    lock.unlock();
    deadlines_->Arrived(connection);
    // Counted first, then checked: either the shutdown sees this store among the waiting ones, or
    // this store sees the shutdown and is answered here without being set aside.
    if (stopping_.load()) {
        --waiting_;  // never set aside, so the shutdown need not wait for it
        return Send(connection, exchange, service_.Handle(exchange.request, exchange.body));
    }
    service_.HandleThen(exchange.request, exchange.body, [connection, &exchange](BoardReply reply) {
        bool resume = false;
        {
            std::lock_guard answerLock(exchange.mutex);
            exchange.reply = std::move(reply);
            exchange.ready = true;
            resume = exchange.suspended;
            exchange.suspended = false;
        }
        // Once resumed, the connection may be answered and closed (and exchange deleted) at
        // once on its worker thread: nothing of exchange is touched after this.
        if (resume) MHD_resume_connection(connection);
    });
    lock.lock();
    if (exchange.ready) {
        lock.unlock();
        --waiting_;
        return Send(connection, exchange, exchange.reply);
    }
    MHD_suspend_connection(connection);
    exchange.suspended = true;
    return true;
}

bool BoardHttpServer::Send(MHD_Connection* connection, Exchange& exchange, const BoardReply& reply) {
    // (An early refusal leaves the deadline running: a client that goes on trickling the body of
    // a refused request is still cut.)
    exchange.answered = true;
    const std::string& body = *reply.body;
    MHD_Response* response =
        MHD_create_response_from_buffer(body.size(), const_cast<char*>(body.data()), MHD_RESPMEM_MUST_COPY);
    if (!response) return false;
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, kJsonType);
    MHD_add_response_header(response, MHD_HTTP_HEADER_CACHE_CONTROL, "no-store");
    if (reply.httpStatus == 405) MHD_add_response_header(response, MHD_HTTP_HEADER_ALLOW, MHD_HTTP_METHOD_POST);
    if (reply.httpStatus == 429 || reply.httpStatus == 503) MHD_add_response_header(response, MHD_HTTP_HEADER_RETRY_AFTER, "5");
    const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(reply.httpStatus), response);
    MHD_destroy_response(response);

    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - exchange.start);
    std::string line = exchange.client + " " + exchange.method + " " + exchange.url + " " +
                       std::to_string(reply.httpStatus) + " code=" + std::to_string(static_cast<int>(reply.code));
    if (!reply.logDetails.empty()) line += " " + reply.logDetails;
    line += " " + std::to_string(micros.count()) + "us";
    log_.Write(line);
    return queued == MHD_YES;
}

}  // namespace vortex
