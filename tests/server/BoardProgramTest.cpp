// The vortex-board program itself: its first start makes the database and a key, it answers on
// the port it prints, and SIGTERM stops it cleanly. Each program started here dies with the test
// process at the latest.
#include "BoardTestSupport.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <vector>

namespace vortex {
namespace {

// A started vortex-board.
class Program : public test::ProgramRun {
public:
    // Fixes the executable, so each case passes nothing but command-line arguments.
    explicit Program(const std::vector<std::string>& args) : ProgramRun(VORTEX_BOARD_PATH, args) {}
};

// Returns the first line that is neither empty nor a '#' comment. A missing file makes getline
// fail at once and gives an empty string, which the caller's length check then reports.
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
    // Port 0 lets the system choose a free port, so runs side by side don't collide. The real
    // number is then read from the program's output.
    Program program({"--port", "0", "--database", db, "--threads", "2"});
    const std::string port = program.WaitFor(R"(listening on http://127\.0\.0\.1:(\d+))");
    // This must come before std::stoi below, which throws on an empty string.
    ASSERT_FALSE(port.empty()) << program.Output();
    EXPECT_TRUE(std::filesystem::exists(db));
    const std::string key = KeyIn(folder.File("data/board.key"));
    ASSERT_EQ(key.size(), 64u);
    EXPECT_NE(program.Output().find("made a new access key in"), std::string::npos);

    const int p = std::stoi(port);
    // Storing and then reading back over HTTP shows that the key written to the file is the one
    // the running program accepts.
    EXPECT_EQ(test::Post(p, "/api/v1/leaderboards/storescore",
                         test::EncodeForm({{"api_key", key}, {"score", "42"}, {"username", "Ana"}, {"board_id", "3"}}))
                  .Code(),
              0);
    const test::HttpAnswer top =
        test::Post(p, "/api/v1/leaderboards/getallscores", test::EncodeForm({{"api_key", key}, {"board_id", "3"}}));
    EXPECT_EQ(test::EntriesOf(top), (std::vector<std::pair<std::string, int>>{{"Ana", 42}}));

    program.Signal(SIGTERM);
    // Waiting for the exit comes before the output checks, so that they cover everything the
    // program logged, shutdown included.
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
    // Exit code 2 goes with a bad option, an unpaired TLS option or a key file that isn't a
    // regular file. Exit code 1 goes with a named key file that is missing, an address that isn't
    // numeric, or a certificate that can't be read. A key file named explicitly is not created
    // when absent, unlike the default one in the test above.
    const Case cases[] = {
        {{"--bogus"}, 2, "unknown option --bogus"},
        {{"--tls-key", "k.pem"}, 2, "--tls-cert and --tls-key go together"},
        {{"--database", folder.File("b.db"), "--key-file", folder.File("missing.key")}, 1, "does not exist"},
        // A device or a FIFO as the key file is refused at once: no endless read, no wait for a writer.
        {{"--database", folder.File("b.db"), "--key-file", "/dev/zero"}, 2, "not a regular file"},
        {{"--database", folder.File("b.db"), "--key-file", folder.Fifo("keys")}, 2, "not a regular file"},
        {{"--database", folder.File("b.db"), "--address", "localhost", "--port", "0"}, 1, "not an IPv4 or IPv6"},
        {{"--database", folder.File("b.db"), "--port", "0", "--tls-cert", folder.File("none.pem"), "--tls-key",
          folder.File("none.pem")},
         1, "cannot read"},
    };
    // Wait returning at all is part of the check: opening a FIFO that has no writer for reading
    // normally blocks.
    for (const Case& c : cases) {
        Program program(c.args);
        EXPECT_EQ(program.Wait(), c.exitCode) << c.says << ": " << program.Output();
        EXPECT_NE(program.Output().find(c.says), std::string::npos) << program.Output();
    }
    // Asking for help is a success, so it exits with 0, unlike the refusals above.
    Program help({"--help"});
    EXPECT_EQ(help.Wait(), 0);
    EXPECT_NE(help.Output().find("--key-file"), std::string::npos);
}

}  // namespace
}  // namespace vortex
