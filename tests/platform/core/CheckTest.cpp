// The check macro: a broken invariant stops a debug or test build at once, and a release build
// logs one line and lets the caller return its safe value.
#include "platform/core/Check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortex {
namespace {

int IndexOrZero(const std::vector<int>& list, std::size_t at) {
    VORTEX_CHECK_OR_RETURN(at < list.size(), 0);
    return list[at];
}

TEST(Check, TestsStopAtTheFirstBrokenInvariantNamingIt) {
    EXPECT_EQ(CurrentCheckMode(), CheckMode::Abort);
    const std::vector<int> list{7};
    EXPECT_EQ(IndexOrZero(list, 0), 7);
    EXPECT_DEATH(IndexOrZero(list, 3), R"(\[error\] check failed: at < list.size\(\) \(CheckTest.cpp:[0-9]+\))");
}

TEST(Check, AReleaseBuildLogsOneLineAndTheCallerReturnsItsSafeValue) {
    std::vector<std::string> lines;
    SetCheckLogSink([&lines](std::string_view line) { lines.emplace_back(line); });
    {
        const ScopedCheckMode release(CheckMode::LogAndContinue);
        EXPECT_EQ(IndexOrZero({7}, 3), 0);
        EXPECT_TRUE(VORTEX_CHECK(1 + 1 == 2));
    }
    SetCheckLogSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("[error] check failed: at < list.size() (CheckTest.cpp:", 0), 0u) << lines[0];
    EXPECT_EQ(CurrentCheckMode(), CheckMode::Abort) << "the scope restores the mode";
}

}  // namespace
}  // namespace vortex
