// The service's HTTP front on any bytes from a client: one running service (SQLite in a temp
// folder, on a free loopback port) gets each input on a fresh connection, then the client's end
// of sending. Whatever comes, the service answers or closes, and stays up for the next input.
#include "BoardHttpServer.h"
#include "BoardService.h"
#include "RequestLog.h"
#include "SqliteBoardStore.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

struct Service {
    Service() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vortex-fuzz-http-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        options.port = 0;
        options.threads = 2;
        options.rate = 0;
        options.requestDeadlineSeconds = 1;
        options.perAddressConnections = 0;  // connections the service has not closed yet pile up
        options.database = pattern + "/board.db";
        auto opened = vortex::SqliteBoardStore::Open(options.database, vortex::SqliteSync::Normal);
        if (!opened.store) std::abort();
        store = std::move(opened.store);
        log = std::make_unique<vortex::RequestLog>(pattern + "/requests.log");
        service = std::make_unique<vortex::BoardService>(*store, vortex::AccessKeys({"fuzz-key-0123456789abcdef"}),
                                                         options.maxNameLength, std::chrono::milliseconds(0));
        auto started = vortex::BoardHttpServer::Start(options, *service, *log);
        if (!started.server) std::abort();
        server = std::move(started.server);
    }
    vortex::BoardOptions options;
    std::unique_ptr<vortex::SqliteBoardStore> store;
    std::unique_ptr<vortex::RequestLog> log;
    std::unique_ptr<vortex::BoardService> service;
    std::unique_ptr<vortex::BoardHttpServer> server;
};

Service& TheService() {
    static Service* service = new Service;  // lives for the whole run: never torn down mid-input
    return *service;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Service& s = TheService();
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(s.server->Port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // An answered keep-alive connection stays open on the service's side until its deadline: read
    // what comes for a moment, not until the close.
    timeval timeout {0, 200000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) std::abort();  // the service died
    ::send(fd, data, size, MSG_NOSIGNAL);
    ::shutdown(fd, SHUT_WR);
    char buffer[4096];
    while (::recv(fd, buffer, sizeof buffer, 0) > 0) {
    }
    ::close(fd);
    return 0;
}
