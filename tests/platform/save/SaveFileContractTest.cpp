// The contract every save file keeps, checked on the in-memory one and on the SQLite one alike:
// each type comes back exactly, a key takes the type of its last save, and a read of another type
// gives the caller's default with one log line per key.
#include "platform/save/MemorySaveFile.h"
#include "platform/save/SqliteSaveFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>

#include <unistd.h>

namespace vortex {
namespace {

// One kind of save file to run the suite on; onDisk decides whether Reopen really closes and opens
// a file.
struct Implementation {
    const char* name;
    bool onDisk;
};

// GoogleTest finds this function by argument-dependent lookup and prints the name instead of the
// struct's raw bytes.
void PrintTo(const Implementation& implementation, std::ostream* os) { *os << implementation.name; }

class SaveFileContract : public ::testing::TestWithParam<Implementation> {
protected:
    void SetUp() override {
        log.SetSink({});
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/vortex-save-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        file = Reopen();
        ASSERT_NE(file, nullptr);
    }
    void TearDown() override {
        // Closed first, so that the folder is not deleted under an open database.
        file.reset();
        std::filesystem::remove_all(folder);
    }

    // The memory file cannot be reopened; it stands for itself.
    std::unique_ptr<SaveFile> Reopen() {
        // The call from SetUp finds file null and makes a new one. Later calls move the same
        // object out, leaving file null until the caller assigns the result, so a dropped result
        // would lose the save.
        if (!GetParam().onDisk) return file ? std::move(file) : std::make_unique<MemorySaveFile>(&log);
        // The old connection is closed before the new one opens, so later loads come from disk and
        // not from anything the old object held.
        file.reset();
        SaveFileOpenResult opened = OpenSaveFileIn(folder, log);
        EXPECT_TRUE(opened.Ok()) << opened.error;
        return std::move(opened.file);
    }

    // Declared before file and so destroyed after it: the save file is given this log and must not
    // outlive it.
    Log log;
    std::filesystem::path folder;
    std::unique_ptr<SaveFile> file;
};

TEST_P(SaveFileContract, EveryTypeComesBackExactlyAfterReopening) {
    const SaveFile::DateTime moment = std::chrono::system_clock::now();
    // None of these survives rounding to a few decimals; 3.0e-7f would become zero. IsExactly then
    // shows any loss in storage.
    const Vector3 where{0.1f, -1234.5678f, 3.0e-7f};
    file->SaveInt("min", INT_MIN);
    file->SaveInt("max", INT_MAX);
    file->SaveFloat("third", 1.0f / 3.0f);
    file->SaveFloat("whole", 2.0f);
    file->SaveBool("soundOn", false);
    file->SaveString("userName", "User 42 \xc3\xa9\xe2\x82\xac");
    file->SaveString("empty", "");
    file->SaveVector3("lastLocation", where);
    file->SaveDateTime("lastAdTime", moment);

    file = Reopen();
    // The defaults passed here differ from the saved values, so a lost key cannot pass for a
    // loaded one.
    EXPECT_EQ(file->LoadInt("min", 7), INT_MIN);
    EXPECT_EQ(file->LoadInt("max", 7), INT_MAX);
    EXPECT_EQ(file->LoadFloat("third", 7.0f), 1.0f / 3.0f);
    EXPECT_EQ(file->LoadFloat("whole", 7.0f), 2.0f);
    EXPECT_FALSE(file->LoadBool("soundOn", true));
    EXPECT_EQ(file->LoadString("userName", "x"), "User 42 \xc3\xa9\xe2\x82\xac");
    EXPECT_TRUE(file->HasKey("empty"));
    EXPECT_EQ(file->LoadString("empty", "x"), "");
    EXPECT_TRUE(file->LoadVector3("lastLocation").IsExactly(where));
    EXPECT_EQ(file->LoadDateTime("lastAdTime"), moment);
    EXPECT_EQ(log.Count(), 0u);
}

TEST_P(SaveFileContract, AbsentKeysGiveTheDefaultAndKeysAreCaseSensitive) {
    file->SaveInt("savedLevel", 3);
    EXPECT_FALSE(file->HasKey("SavedLevel"));
    EXPECT_EQ(file->LoadInt("SavedLevel", -1), -1);
    EXPECT_FLOAT_EQ(file->LoadFloat("trackPercentage", 404.0f), 404.0f);
    EXPECT_TRUE(file->LoadBool("musicOn", true));
    EXPECT_EQ(file->LoadString("sentData", "never"), "never");
    EXPECT_TRUE(file->LoadVector3("lastLocation", {1, 2, 3}).IsExactly({1, 2, 3}));
    EXPECT_EQ(file->LoadDateTime("lastAdTime"), SaveFile::DateTime{});
    EXPECT_EQ(log.Count(), 0u);  // absence is normal, not worth a line
}

TEST_P(SaveFileContract, ReadingAnotherTypeGivesTheDefaultAndLogsOncePerKey) {
    file->SaveString("gems", "12");
    file->SaveInt("soundOn", 1);
    file->SaveFloat("highScore1", 5.0f);
    EXPECT_EQ(file->LoadInt("gems", -1), -1);
    // The second misread returns its own default, -2, and not the -1 of the first, and it adds no
    // log line.
    EXPECT_EQ(file->LoadInt("gems", -2), -2);
    EXPECT_TRUE(file->LoadBool("soundOn", true));
    // 5.0f would fit an int, but no conversion is tried.
    EXPECT_EQ(file->LoadInt("highScore1", 0), 0);
    EXPECT_TRUE(file->LoadVector3("gems", {9, 9, 9}).IsExactly({9, 9, 9}));
    // Five misreads over three keys: gems three times, soundOn and highScore1 once each.
    EXPECT_EQ(log.Count(), 3u);
    EXPECT_TRUE(log.Contains("\"gems\""));
    EXPECT_TRUE(file->HasKey("gems"));  // the value is still there for its own type
    EXPECT_EQ(file->LoadString("gems"), "12");
}

TEST_P(SaveFileContract, ASaveReplacesTheValueAndItsType) {
    file->SaveInt("totalScore", 100);
    file->SaveInt("totalScore", 250);
    file->SaveString("languageChosen", "English");
    file->SaveBool("languageChosen", true);
    file = Reopen();
    EXPECT_EQ(file->LoadInt("totalScore"), 250);
    EXPECT_TRUE(file->LoadBool("languageChosen", false));
    // A key holds one value, so the bool has pushed out "English" and a string read falls back to
    // its default.
    EXPECT_EQ(file->LoadString("languageChosen", "none"), "none");
}

INSTANTIATE_TEST_SUITE_P(Both, SaveFileContract,
                         ::testing::Values(Implementation{"Memory", false}, Implementation{"Sqlite", true}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace vortex
