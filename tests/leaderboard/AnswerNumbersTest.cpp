// Numbers in the service's answers are read in their own range: a value that only fits 64 bits, or
// not even those, makes the answer unreadable instead of wrapping into another meaning.
#include "leaderboard/LeaderboardResult.h"
#include "leaderboard/RequestStatus.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vortex {
namespace {

nlohmann::json Parse(const std::string& text) { return nlohmann::json::parse(text); }

TEST(AnswerNumbers, AStatusCodeOutside32BitsIsUnreadableAndNeverWraps) {
    struct Case {
        const char* code;
        std::optional<int> read;
    };
    const Case cases[] = {
        {"-13", -13},
        {"0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483648},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"18446744073709551603", std::nullopt},  // 2^64 - 13, read as -13 when it wraps
        {"18446744073709551615", std::nullopt},
        {"99999999999999999999999", std::nullopt},  // beyond 64 bits: a real number to the parser
        {"-13.0", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        std::string why;
        const auto status = RequestStatus::Read(Parse(std::string(R"({"status":{"code":)") + c.code + "}}"), why);
        ASSERT_EQ(status.has_value(), c.read.has_value()) << why;
        if (status) {
            EXPECT_EQ(status->status.code, *c.read);
        } else {
            EXPECT_FALSE(why.empty());
        }
    }
}

TEST(AnswerNumbers, ABoardRowWithARankOrPointsOutside32BitsMakesTheBoardUnreadable) {
    const std::string rows[] = {
        R"({"rank":18446744073709551615,"name":"Ana","points":5})",
        R"({"rank":1,"name":"Ana","points":18446744073709551615})",
        R"({"rank":1,"name":"Ana","points":4294967296})",
        R"({"rank":-9223372036854775808,"name":"Ana","points":5})",
    };
    for (const std::string& row : rows) {
        SCOPED_TRACE(row);
        std::string why;
        EXPECT_FALSE(LeaderboardResult::Read(Parse(R"({"entries":[)" + row + "]}"), why).has_value());
        EXPECT_FALSE(why.empty());
    }
    std::string why;
    const auto board = LeaderboardResult::Read(Parse(R"({"entries":[{"rank":2147483647,"name":"Bo","points":0}]})"), why);
    ASSERT_TRUE(board.has_value()) << why;
    EXPECT_EQ(board->entries.at(0).rank, 2147483647);
}

}  // namespace
}  // namespace vortex
