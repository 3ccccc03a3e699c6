// Access keys: matching, and reading (or first making) the key file.
#include "AccessKeys.h"

#include "BoardTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>

namespace vortex {
namespace {

// Two keys are loaded together and both must work, so a key can be replaced while clients still
// send the old one. The wrong values are near misses: one character short, one too many, another
// case, a bare prefix.
TEST(AccessKeys, MatchesOnlyAWholeKey) {
    const AccessKeys keys({"old-key-0123456789", "new-key-0123456789"});
    EXPECT_TRUE(keys.Matches("old-key-0123456789"));
    EXPECT_TRUE(keys.Matches("new-key-0123456789"));
    for (const char* wrong : {"", "old-key-012345678", "old-key-0123456789x", "OLD-KEY-0123456789", "new-key"}) {
        EXPECT_FALSE(keys.Matches(wrong)) << wrong;
    }
    // The explicit length keeps the trailing zero byte: 18 key characters plus one make 19. A
    // comparison that stopped at the zero would take this for the whole key.
    EXPECT_FALSE(keys.Matches(std::string("old-key-0123456789\0", 19)));
    EXPECT_FALSE(AccessKeys().Matches(""));
}

// The temporary stream closes at the end of the statement, so the text is in the file before the
// next call reads it. Binary mode keeps the line ends exactly as given.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(AccessKeys, ReadsKeysSkippingCommentsBlankLinesAndLineEnds) {
    test::TempFolder folder;
    const std::string path = folder.File("keys");
    WriteFile(path, "# rolled out in March\n\n  first-key-0123456789\r\nsecond-key-0123456789\n");
    // Owner-only permissions are needed for the empty warning expected below; a file others may
    // read brings one.
    chmod(path.c_str(), 0600);
    const auto loaded = AccessKeys::LoadFile(path, false);
    ASSERT_TRUE(loaded.error.empty()) << loaded.error;
    EXPECT_EQ(loaded.keys, (std::vector<std::string>{"first-key-0123456789", "second-key-0123456789"}));
    EXPECT_TRUE(loaded.warning.empty());
}

TEST(AccessKeys, RefusesUnusableKeyFiles) {
    test::TempFolder folder;
    const std::string path = folder.File("keys");
    // The last text puts a good key before a short one: a single bad line refuses the whole file,
    // and the good key is not returned either.
    for (const char* text : {"", "# only a comment\n", "short\n", "has a space in the key 0123\n",
                             "good-key-0123456789\nshort\n"}) {
        WriteFile(path, text);
        const auto loaded = AccessKeys::LoadFile(path, false);
        EXPECT_FALSE(loaded.error.empty()) << text;
        EXPECT_TRUE(loaded.keys.empty()) << text;
    }
    // With false as the second argument a missing file is an error; with true the file is made
    // instead.
    EXPECT_FALSE(AccessKeys::LoadFile(folder.File("missing"), false).error.empty());
}

TEST(AccessKeys, MakesAPrivateKeyFileOnFirstStartAndReadsTheSameKeyAfter) {
    test::TempFolder folder;
    const std::string path = folder.File("sub/board.key");
    const auto first = AccessKeys::LoadFile(path, true);
    ASSERT_TRUE(first.error.empty()) << first.error;
    EXPECT_TRUE(first.created);
    ASSERT_EQ(first.keys.size(), 1u);
    EXPECT_EQ(first.keys[0].size(), 64u);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask drops the file type bits from the mode, leaving the permissions to compare.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The same call must now read the file it made. Making a new key on each start would shut out
    // clients that hold the first one.
    const auto again = AccessKeys::LoadFile(path, true);
    EXPECT_FALSE(again.created);
    EXPECT_EQ(again.keys, first.keys);
    EXPECT_NE(AccessKeys::GenerateKey(), first.keys[0]);
}

TEST(AccessKeys, WarnsWhenOthersMayReadTheKeyFile) {
    test::TempFolder folder;
    const std::string path = folder.File("keys");
    WriteFile(path, "shared-key-0123456789\n");
    chmod(path.c_str(), 0644);
    EXPECT_FALSE(AccessKeys::LoadFile(path, false).warning.empty());
}

}  // namespace
}  // namespace vortex
