// A real vortex-board (the game's leaderboard service) for client tests: started on a free port of
// 127.0.0.1 with its own throw-away database and key file, stopped by its process id when the test
// ends (and killed with the test process at the latest).
#pragma once

#include "support/ProgramRun.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vortex::test {

/// A fresh folder under /tmp, removed with its content when the object goes.
class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/vortex-lbclient-XXXXXX";
        if (const char* made = mkdtemp(pattern)) path_ = made;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

class BoardProcess {
public:
    /// The access key the test services accept.
    static constexpr const char* kKey = "lbclient-test-key-0123456789abcdef";

#ifdef VORTEX_BOARD_PATH
    static constexpr bool kBuilt = true;
#else
    static constexpr bool kBuilt = false;
#endif

    /// Where the service keeps its database and key.
    enum class Files {
        /// The folder's board.db and a key file holding kKey.
        Given,
        /// Its own defaults, with XDG_DATA_HOME set to the folder: it makes a fresh random key in
        /// <folder>/vortex-board/board.key, as on a player's first start.
        Defaults,
    };

    /// Starts the service; Started() tells whether it listens. extraArgs go after the defaults
    /// (loopback, port 0, two threads, no rate limit, the files as chosen).
    explicit BoardProcess(std::vector<std::string> extraArgs = {}, Files files = Files::Given) {
        if (!kBuilt || folder_.Path().empty()) return;
        std::vector<std::string> args{"--address", "127.0.0.1", "--port", "0", "--threads", "2", "--rate", "0"};
        if (files == Files::Given) {
            const std::string keyFile = folder_.File("board.key");
            {
                std::ofstream key(keyFile);
                key << kKey << "\n";
            }
            std::filesystem::permissions(keyFile, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
            args.insert(args.end(), {"--database", folder_.File("board.db"), "--key-file", keyFile});
        }
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
#ifdef VORTEX_BOARD_PATH
        std::vector<std::pair<std::string, std::string>> environment;
        if (files == Files::Defaults) environment.emplace_back("XDG_DATA_HOME", folder_.Path().string());
        program_ = std::make_unique<ProgramRun>(VORTEX_BOARD_PATH, args, environment);
        const std::string port = program_->WaitFor(R"(listening on https?://127\.0\.0\.1:(\d+))");
        if (!port.empty()) port_ = std::stoi(port);
#endif
    }

    BoardProcess(const BoardProcess&) = delete;
    BoardProcess& operator=(const BoardProcess&) = delete;

    bool Started() const { return port_ > 0; }
    int Port() const { return port_; }
    std::string BaseAddress(const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_);
    }
    const TempDir& Folder() const { return folder_; }
    /// What the service printed so far.
    const std::string& Output() {
        static const std::string nothing;
        return program_ ? program_->Output() : nothing;
    }

private:
    TempDir folder_;
    std::unique_ptr<ProgramRun> program_;
    int port_ = 0;
};

}  // namespace vortex::test
