// The vortex-board program itself: its first start makes the database and a key, it answers on
// the port it prints, and SIGTERM stops it cleanly. Each program started here dies with the test
// process at the latest.
#include "BoardTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <regex>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vortex {
namespace {

// A started vortex-board with its standard error read through a pipe.
class Program {
public:
    explicit Program(const std::vector<std::string>& args) {
        int pipeFds[2];
        if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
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
    }

    ~Program() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
    }

    /// Reads the output until it matches pattern or timeout passes; the match's first group.
    std::string WaitFor(const std::string& pattern, std::chrono::seconds timeout = std::chrono::seconds(10)) {
        const std::regex re(pattern);
        const auto end = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            std::smatch m;
            if (std::regex_search(text_, m, re)) return m.size() > 1 ? m[1].str() : m[0].str();
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count()))) return {};
        }
    }

    /// Waits for the program to end; its exit status, or -1 when it was killed by a signal.
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        exited_ = true;
        while (ReadSome(1000)) {
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    void Signal(int sig) const { kill(pid_, sig); }
    const std::string& Output() const { return text_; }

private:
    bool ReadSome(int timeoutMs) {
        pollfd p{out_, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return false;
        char buffer[4096];
        const ssize_t n = read(out_, buffer, sizeof buffer);
        if (n <= 0) return false;
        text_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    bool exited_ = false;
    std::string text_;
};

std::string KeyIn(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != '#') return line;
    }
    return {};
}

TEST(BoardProgram, FirstStartMakesItsFilesAnswersAndStopsOnSigterm) {
    test::TempFolder folder;
    const std::string db = folder.File("data/board.db");
    Program program({"--port", "0", "--database", db, "--threads", "2"});
    const std::string port = program.WaitFor(R"(listening on http://127\.0\.0\.1:(\d+))");
    ASSERT_FALSE(port.empty()) << program.Output();
    EXPECT_TRUE(std::filesystem::exists(db));
    const std::string key = KeyIn(folder.File("data/board.key"));
    ASSERT_EQ(key.size(), 64u);
    EXPECT_NE(program.Output().find("made a new access key in"), std::string::npos);

    const int p = std::stoi(port);
    EXPECT_EQ(test::Post(p, "/api/v1/leaderboards/storescore",
                         test::EncodeForm({{"api_key", key}, {"score", "42"}, {"username", "Ana"}, {"board_id", "3"}}))
                  .Code(),
              0);
    const test::HttpAnswer top =
        test::Post(p, "/api/v1/leaderboards/getallscores", test::EncodeForm({{"api_key", key}, {"board_id", "3"}}));
    EXPECT_EQ(test::EntriesOf(top), (std::vector<std::pair<std::string, int>>{{"Ana", 42}}));

    program.Signal(SIGTERM);
    EXPECT_EQ(program.Wait(), 0);
    EXPECT_NE(program.Output().find("stopped"), std::string::npos) << program.Output();
    EXPECT_EQ(program.Output().find(key), std::string::npos) << "the key must never be logged";
    EXPECT_NE(program.Output().find("POST /api/v1/leaderboards/storescore 200 code=0"), std::string::npos);
}

TEST(BoardProgram, RefusesToStartWithoutAUsableSetting) {
    test::TempFolder folder;
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {{"--bogus"}, 2, "unknown option --bogus"},
        {{"--tls-key", "k.pem"}, 2, "--tls-cert and --tls-key go together"},
        {{"--database", folder.File("b.db"), "--key-file", folder.File("missing.key")}, 1, "does not exist"},
        {{"--database", folder.File("b.db"), "--address", "localhost", "--port", "0"}, 1, "not an IPv4 or IPv6"},
        {{"--database", folder.File("b.db"), "--port", "0", "--tls-cert", folder.File("none.pem"), "--tls-key",
          folder.File("none.pem")},
         1, "cannot read"},
    };
    for (const Case& c : cases) {
        Program program(c.args);
        EXPECT_EQ(program.Wait(), c.exitCode) << c.says << ": " << program.Output();
        EXPECT_NE(program.Output().find(c.says), std::string::npos) << program.Output();
    }
    Program help({"--help"});
    EXPECT_EQ(help.Wait(), 0);
    EXPECT_NE(help.Output().find("--key-file"), std::string::npos);
}

}  // namespace
}  // namespace vortex
