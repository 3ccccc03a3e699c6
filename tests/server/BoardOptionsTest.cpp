// Reading vortex-board's command line.
#include "BoardOptions.h"

#include <gtest/gtest.h>

namespace vortex {
namespace {

using Action = BoardOptionsResult::Action;

// With no arguments the key file is derived from the database's folder, and keyFileGiven stays
// false so a caller can tell a derived path from one the user typed.
TEST(BoardOptions, DefaultsAreLoopbackAndAFileBesideTheDatabase) {
    const auto none = BoardOptionsParser::Parse({});
    ASSERT_EQ(none.action, Action::Run);
    EXPECT_EQ(none.options.address, "127.0.0.1");
    // The expected path is built with the parser's own DefaultDataFolder, so the test holds
    // wherever that folder is on the machine running it.
    EXPECT_EQ(none.options.database, BoardOptionsParser::DefaultDataFolder() + "/board.db");
    EXPECT_EQ(none.options.keyFile, BoardOptionsParser::DefaultDataFolder() + "/board.key");
    EXPECT_FALSE(none.options.keyFileGiven);

    // Only the folder of the database path is reused: /srv/board/scores.db gives
    // /srv/board/board.key, not a name made from "scores".
    const auto placed = BoardOptionsParser::Parse({"--database", "/srv/board/scores.db"});
    EXPECT_EQ(placed.options.keyFile, "/srv/board/board.key");
}

TEST(BoardOptions, ReadsBothSpellingsOfEveryValue) {
    // The list mixes "--name=value" with "--name value", so one parse covers both forms. The
    // address ::1 shows that colons in a value survive, and port 0 and cache-ms 0 must be taken as
    // real values, not as unset.
    const auto r = BoardOptionsParser::Parse({"--address=::1", "--port", "0", "--key-file=/k", "--threads", "3",
                                              "--max-body=8192", "--max-name-length", "20", "--rate=2.5",
                                              "--burst", "7", "--per-address-connections=9", "--timeout", "5",
                                              "--cache-ms=0", "--sync", "normal", "--tls-cert", "c.pem",
                                              "--tls-key", "k.pem", "--log", "/tmp/l"});
    // Later checks mean nothing after a failed parse, so this one stops the test and prints the
    // parser's own message.
    ASSERT_EQ(r.action, Action::Run) << r.error;
    const BoardOptions& o = r.options;
    EXPECT_EQ(o.address, "::1");
    EXPECT_EQ(o.port, 0);
    EXPECT_EQ(o.keyFile, "/k");
    EXPECT_TRUE(o.keyFileGiven);
    EXPECT_EQ(o.threads, 3u);
    EXPECT_EQ(o.maxBody, 8192u);
    EXPECT_EQ(o.maxNameLength, 20);
    EXPECT_DOUBLE_EQ(o.rate, 2.5);
    EXPECT_DOUBLE_EQ(o.burst, 7.0);
    EXPECT_EQ(o.perAddressConnections, 9u);
    EXPECT_EQ(o.timeoutSeconds, 5u);
    EXPECT_EQ(o.cacheMilliseconds, 0);
    EXPECT_EQ(o.sync, SqliteSync::Normal);
    EXPECT_EQ(o.tlsCert, "c.pem");
    EXPECT_EQ(o.tlsKey, "k.pem");
    EXPECT_EQ(o.logFile, "/tmp/l");
}

TEST(BoardOptions, ReadsThePlayedRunSettings) {
    // 2147483647 is the largest std::int32_t, so the board list must accept the very top of its
    // range. --keep-runs is a bare switch and takes no value, unlike the options before it.
    const auto r = BoardOptionsParser::Parse({"--verified-boards", "1,7,2147483647", "--levels=/srv/levels",
                                              "--verify-threads", "3", "--verify-queue=9", "--max-run-bytes", "4096",
                                              "--run-frames=600", "--run-seconds", "2", "--max-stock=5", "--keep-runs"});
    ASSERT_EQ(r.action, Action::Run) << r.error;
    const BoardOptions& o = r.options;
    EXPECT_EQ(o.verifiedBoards, (std::vector<std::int32_t>{1, 7, 2147483647}));
    EXPECT_EQ(o.levelsFolder, "/srv/levels");
    EXPECT_EQ(o.verifyThreads, 3u);
    EXPECT_EQ(o.verifyQueue, 9u);
    EXPECT_EQ(o.maxRunBytes, 4096u);
    EXPECT_EQ(o.maxRunFrames, 600);
    EXPECT_EQ(o.runSeconds, 2u);
    EXPECT_EQ(o.maxStartingStock, 5);
    EXPECT_TRUE(o.keepRuns);
    EXPECT_TRUE(BoardOptionsParser::Parse({}).options.verifiedBoards.empty()) << "every board is plain by default";
}

TEST(BoardOptions, BadCommandLinesFailNamingTheProblem) {
    // Each row is one complete command line that must fail. Several sit at an edge: 65536 is one
    // past the highest port, "80x" has a valid number with text after it, and "1,,2" has an empty
    // item between good ones. Others fail only in combination: a certificate without its key, or
    // two storages at once.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},          {"--port"},           {"--port", "65536"},       {"--port", "-1"},
        {"--port", "80x"},    {"--rate", "fast"},   {"--rate", "-1"},          {"--burst", "0"},
        {"--max-body", "10"}, {"--sync", "maybe"},  {"--max-name-length", "0"}, {"--tls-cert", "c.pem"},
        {"--database", "a.db", "--postgres", "dbname=x"},
        {"--verified-boards", "1,x"}, {"--verified-boards", "1,,2"}, {"--verified-boards", "-1"},
        {"--verify-queue", "0"},      {"--run-frames", "0"},         {"--max-run-bytes", "100"},
    };
    for (const auto& args : bad) {
        const auto r = BoardOptionsParser::Parse(args);
        EXPECT_EQ(r.action, Action::Fail) << args[0];
        EXPECT_FALSE(r.error.empty()) << args[0];
    }
}

// The option list is kept by hand, so a newly added option is checked against the help text only
// once it is added here too.
TEST(BoardOptions, HelpListsEveryOption) {
    EXPECT_EQ(BoardOptionsParser::Parse({"--help"}).action, Action::PrintHelp);
    EXPECT_EQ(BoardOptionsParser::Parse({"--version"}).action, Action::PrintVersion);
    const std::string help = BoardOptionsParser::HelpText();
    for (const char* option : {"--address", "--port", "--database", "--postgres", "--key-file", "--tls-cert",
                               "--tls-key", "--threads", "--max-body", "--max-name-length", "--rate", "--burst",
                               "--max-connections", "--per-address-connections", "--timeout", "--cache-ms",
                               "--sync", "--log", "--help", "--version"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace vortex
