// A real vortex-board (the game's leaderboard service) for client tests: started on a free port of
// 127.0.0.1 with its own throw-away database and key file, stopped by its process id when the test
// ends (and killed with the test process at the latest).
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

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
        Spawn(args, files == Files::Defaults);
        const std::string port = WaitFor(R"(listening on https?://127\.0\.0\.1:(\d+))");
        if (!port.empty()) port_ = std::stoi(port);
    }

    ~BoardProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            for (int i = 0; i < 200 && waitpid(pid_, &status, WNOHANG) == 0; ++i) usleep(10'000);
            if (waitpid(pid_, &status, WNOHANG) == 0) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
            }
        }
        if (out_ >= 0) close(out_);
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
        while (ReadSome(0)) {
        }
        return text_;
    }

private:
    void Spawn(const std::vector<std::string>& args, bool dataHomeIsFolder) {
#ifdef VORTEX_BOARD_PATH
        int pipeFds[2];
        if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (dataHomeIsFolder) setenv("XDG_DATA_HOME", folder_.Path().c_str(), 1);
            dup2(pipeFds[1], STDERR_FILENO);
            dup2(pipeFds[1], STDOUT_FILENO);
            std::vector<char*> argv{const_cast<char*>(VORTEX_BOARD_PATH)};
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(VORTEX_BOARD_PATH, argv.data());
            _exit(127);
        }
        close(pipeFds[1]);
        out_ = pipeFds[0];
#else
        (void)args;
        (void)dataHomeIsFolder;
#endif
    }

    std::string WaitFor(const std::string& pattern) {
        const std::regex re(pattern);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            std::smatch m;
            if (std::regex_search(text_, m, re)) return m[1].str();
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count()))) return {};
        }
    }

    bool ReadSome(int timeoutMs) {
        if (out_ < 0) return false;
        pollfd p{out_, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return false;
        char buffer[4096];
        const ssize_t n = read(out_, buffer, sizeof buffer);
        if (n <= 0) return false;
        text_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    TempDir folder_;
    pid_t pid_ = -1;
    int out_ = -1;
    int port_ = 0;
    std::string text_;
};

}  // namespace vortex::test
