// A tiny HTTP server on 127.0.0.1 for web-client tests: it answers each connection with the next
// reply of its script (the last one repeats), or closes the connection without a word, and keeps
// every request it read. One request per connection; runs on its own thread until destroyed.
#pragma once

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vortex::test {

class ScriptedHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        /// Close the connection after reading the request, without answering.
        bool drop = false;
    };

    explicit ScriptedHttpServer(std::vector<Reply> script) : script_(std::move(script)) {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener_, 16) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }

    ~ScriptedHttpServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (listener_ >= 0) close(listener_);
    }
    ScriptedHttpServer(const ScriptedHttpServer&) = delete;
    ScriptedHttpServer& operator=(const ScriptedHttpServer&) = delete;

    /// 0 when the server could not start.
    int Port() const { return port_; }
    std::string BaseAddress() const { return "http://127.0.0.1:" + std::to_string(port_); }

    /// Every request read so far (request line, headers and body), oldest first.
    std::vector<std::string> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    int RequestCount() const { return static_cast<int>(Requests().size()); }

    /// The body of a request's text.
    static std::string BodyOf(const std::string& request) {
        const auto end = request.find("\r\n\r\n");
        return end == std::string::npos ? std::string() : request.substr(end + 4);
    }

private:
    void Serve() {
        std::size_t next = 0;
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) continue;
            const std::string request = ReadRequest(connection);
            const Reply& reply = script_.empty() ? kNoScript : script_[std::min(next, script_.size() - 1)];
            ++next;
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(request);
            }
            if (!reply.drop) {
                const std::string answer = "HTTP/1.1 " + std::to_string(reply.status) +
                                           " Scripted\r\nContent-Type: application/json\r\nContent-Length: " +
                                           std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" +
                                           reply.body;
                std::size_t sent = 0;
                while (sent < answer.size()) {
                    const ssize_t n = send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                    if (n <= 0) break;
                    sent += static_cast<std::size_t>(n);
                }
            }
            close(connection);
        }
    }

    // Reads the headers, then as many body bytes as Content-Length says (2 s at most).
    static std::string ReadRequest(int connection) {
        std::string text;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        std::size_t wanted = std::string::npos;
        while (std::chrono::steady_clock::now() < deadline) {
            if (wanted == std::string::npos) {
                const auto end = text.find("\r\n\r\n");
                if (end != std::string::npos) {
                    std::size_t bodyLength = 0;
                    const auto at = text.find("Content-Length:");
                    if (at != std::string::npos && at < end) bodyLength = std::stoul(text.substr(at + 15));
                    wanted = end + 4 + bodyLength;
                }
            }
            if (wanted != std::string::npos && text.size() >= wanted) break;
            pollfd p{connection, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            char buffer[4096];
            const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    }

    inline static const Reply kNoScript{500, "", false};

    std::vector<Reply> script_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
};

}  // namespace vortex::test
