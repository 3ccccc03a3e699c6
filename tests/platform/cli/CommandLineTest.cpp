// The command-line style every program shares: numbers in base 10, both spellings of a value,
// the last of a repeated option, and one plain line for each kind of usage error.
#include "platform/cli/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortex::cli {
namespace {

// The -1 lies outside the 0 to 80 that --level accepts, so a level that was not written cannot
// pass for a parsed one.
struct Parsed {
    ParseOutcome outcome;
    int level = -1;
    double at = 0.0;
    std::string dir;
};

// Builds a fresh app for this one call and binds its options to the fields of p, so Parse writes
// the values straight into the struct that is returned. p is declared before app and so outlives
// it.
Parsed ParseWith(const std::vector<std::string>& args) {
    Parsed p;
    auto app = MakeApp("prog", "A test program.");
    AddWholeNumber(*app, "--level", p.level, 0, 80, "a level from 0 to 80", "level");
    // The false belongs to the lower bound 0.0 and shuts it out: the row `--at 0` below is
    // refused, while 2.5 passes.
    AddRealNumber(*app, "--at", p.at, 0.0, false, 10.0, "seconds above 0", "time");
    AddText(*app, "--dir", p.dir, "a folder", "folder", "DIR");
    p.outcome = Parse(*app, args);
    return p;
}

TEST(CommandLine, ValuesAreReadInBothSpellingsInBaseTenAndTheLastOneWins) {
    const Parsed p = ParseWith({"--level", "010", "--at=2.5", "--dir", "a", "--dir=b"});
    ASSERT_EQ(p.outcome.kind, ParseOutcome::Kind::Run) << p.outcome.error;
    EXPECT_EQ(p.level, 10) << "not octal";
    EXPECT_DOUBLE_EQ(p.at, 2.5);
    EXPECT_EQ(p.dir, "b");
}

TEST(CommandLine, EachUsageErrorIsOneLineNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // A row gives the arguments and the whole error text. 81 and -1 sit just outside the two ends
    // of the range, and 0x10 shows that hexadecimal is refused rather than read as 16 or cut to 0.
    for (const Case& c : {Case{{"--bogus=3"}, "unknown option --bogus"},
                          Case{{"stray"}, "unexpected argument 'stray'"},
                          Case{{"--level"}, "--level needs a value"},
                          Case{{"--level", "81"}, "--level: expected a level from 0 to 80, got '81'"},
                          Case{{"--level", "-1"}, "--level: expected a level from 0 to 80, got '-1'"},
                          Case{{"--level", "0x10"}, "--level: expected a level from 0 to 80, got '0x10'"},
                          Case{{"--at", "0"}, "--at: expected seconds above 0, got '0'"},
                          Case{{"--at", "nan"}, "--at: expected seconds above 0, got 'nan'"},
                          Case{{"--dir", ""}, "--dir: expected a folder"}}) {
        const Parsed p = ParseWith(c.args);
        EXPECT_EQ(p.outcome.kind, ParseOutcome::Kind::Fail) << c.args.front();
        EXPECT_EQ(p.outcome.error, c.error) << c.args.front();
    }
}

TEST(CommandLine, HelpAndVersionWinOverTheRestAndHelpStartsWithTheUsageLine) {
    // The valid --level 3 comes first, so the outcome would be Run if --help did not take
    // precedence.
    EXPECT_EQ(ParseWith({"--level", "3", "--help"}).outcome.kind, ParseOutcome::Kind::Help);
    EXPECT_EQ(ParseWith({"-h"}).outcome.kind, ParseOutcome::Kind::Help);
    EXPECT_EQ(ParseWith({"--version"}).outcome.kind, ParseOutcome::Kind::Version);
    const std::string help = MakeApp("prog", "A test program.", "Exit status: 0.")->help();
    // rfind with position 0 can match at the start alone, so a result of 0 means "begins with".
    EXPECT_EQ(help.rfind("Usage: prog", 0), 0u) << help;
    EXPECT_NE(help.find("--version"), std::string::npos);
    // Three newlines in a row would show as two blank lines between sections.
    EXPECT_EQ(help.find("\n\n\n"), std::string::npos) << help;
    EXPECT_NE(help.find("Exit status: 0."), std::string::npos);
    EXPECT_EQ(VersionLine("prog").rfind("prog ", 0), 0u);
}

}  // namespace
}  // namespace vortex::cli
