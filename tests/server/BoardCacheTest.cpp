// The kept board answers: reused while valid, never kept when a change raced the read.
#include "BoardCache.h"

#include <gtest/gtest.h>

#include <thread>

namespace vortex {
namespace {

using namespace std::chrono_literals;

std::shared_ptr<const std::string> Text(const char* s) { return std::make_shared<const std::string>(s); }

TEST(BoardCache, KeepsAnAnswerUntilAStoreMayEnterIt) {
    BoardCache cache(1h);
    cache.Keep(1, cache.CurrentVersion(1), Text("full"), 100, 500, 100);
    ASSERT_TRUE(cache.Find(1));
    cache.NoteStore(1, 499);  // below the lowest row of a full answer
    EXPECT_TRUE(cache.Find(1));
    cache.NoteStore(2, 10'000);  // another board
    EXPECT_TRUE(cache.Find(1));
    cache.NoteStore(1, 500);  // equal may rank above the last row
    EXPECT_FALSE(cache.Find(1));

    cache.Keep(1, cache.CurrentVersion(1), Text("short"), 3, 500, 100);
    cache.NoteStore(1, 1);  // the answer has room for any score
    EXPECT_FALSE(cache.Find(1));
    cache.Keep(1, cache.CurrentVersion(1), Text("again"), 100, 500, 100);
    cache.NoteChange(1);
    EXPECT_FALSE(cache.Find(1));
}

TEST(BoardCache, DropsAnAnswerReadWhileAChangeLanded) {
    BoardCache cache(1h);
    const auto version = cache.CurrentVersion(1);
    cache.NoteStore(1, 5);  // lands between taking the version and keeping the answer
    cache.Keep(1, version, Text("stale"), 1, 0, 100);
    EXPECT_FALSE(cache.Find(1));
}

TEST(BoardCache, AnswersAgeOutAndZeroAgeKeepsNothing) {
    // Half a second, so a busy machine cannot age the answer before the first look.
    BoardCache brief(500ms);
    brief.Keep(1, brief.CurrentVersion(1), Text("x"), 1, 0, 100);
    EXPECT_TRUE(brief.Find(1));
    std::this_thread::sleep_for(600ms);
    EXPECT_FALSE(brief.Find(1));

    BoardCache off(0ms);
    off.Keep(1, off.CurrentVersion(1), Text("x"), 1, 0, 100);
    EXPECT_FALSE(off.Find(1));
}

TEST(BoardCache, ManyBoardsNeverRevalidateAnOldRead) {
    BoardCache cache(1h);
    const auto version = cache.CurrentVersion(7);
    cache.NoteStore(7, 1);
    // Enough boards to drop every slot, board 7's included.
    for (std::int32_t b = 100; b < 100 + static_cast<std::int32_t>(BoardCache::kMaxBoards) + 5; ++b) cache.NoteStore(b, 1);
    cache.Keep(7, version, Text("stale"), 1, 0, 100);
    EXPECT_FALSE(cache.Find(7));
}

}  // namespace
}  // namespace vortex
