// The save file on disk: unreadable files are moved aside and replaced by a fresh one, the
// environment's failures leave the file alone, and a process killed while saving never leaves a
// torn value or a file that does not open.
#include "platform/save/SqliteSaveFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace vortex {
namespace {

namespace fs = std::filesystem;

class SqliteSaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        log.SetSink({});
        char pattern[] = "/tmp/vortex-sqlite-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        path = folder / "save.db";
    }
    void TearDown() override { fs::remove_all(folder); }

    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().rfind("save.db.corrupt-", 0) == 0) found.push_back(entry.path());
        }
        return found;
    }

    Log log;
    fs::path folder;
    fs::path path;
};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// Runs SQL on a database through SQLite directly, as another program or an older copy would.
void Execute(const fs::path& p, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

struct Unreadable {
    const char* name;
    std::function<void(const fs::path&, Log&)> make;
    const char* reason;  // part of the one log line
};

void PrintTo(const Unreadable& file, std::ostream* os) { *os << file.name; }

class UnreadableSaveFile : public SqliteSaveFileTest, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableSaveFile, IsMovedAsideWithOneLineAndAFreshFileWorks) {
    GetParam().make(path, log);
    const std::string original = ReadAll(path);
    log.Clear();

    SaveFileOpenResult opened = SqliteSaveFile::Open(path, log);
    ASSERT_TRUE(opened.Ok()) << opened.error;
    EXPECT_FALSE(opened.file->HasKey("gems"));
    EXPECT_EQ(log.Count(), 1u);
    EXPECT_TRUE(log.Contains("moved it aside")) << log.Lines().front();
    EXPECT_TRUE(log.Contains(GetParam().reason)) << log.Lines().front();

    const std::vector<fs::path> moved = MovedAside();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadAll(moved[0]), original);  // nothing of the player's is thrown away

    opened.file->SaveInt("gems", 6);
    opened.file.reset();
    log.Clear();
    SaveFileOpenResult again = SqliteSaveFile::Open(path, log);
    ASSERT_TRUE(again.Ok()) << again.error;
    EXPECT_EQ(again.file->LoadInt("gems"), 6);
    EXPECT_EQ(log.Count(), 0u);
}

void MakeDamagedSave(const fs::path& p, Log& log) {
    {
        SaveFileOpenResult opened = SqliteSaveFile::Open(p, log);
        ASSERT_TRUE(opened.Ok());
        for (int i = 0; i < 40; ++i) opened.file->SaveString("highScore" + std::to_string(i), std::string(1000, 'x'));
    }
    // Keep the header, scribble over the pages behind it.
    std::string bytes = ReadAll(p);
    ASSERT_GT(bytes.size(), 8192u);
    for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i * 31);
    WriteAll(p, bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableSaveFile,
    ::testing::Values(
        Unreadable{"GarbageBytes",
                   [](const fs::path& p, Log&) { WriteAll(p, std::string(3000, '\x5a') + "not a database at all"); },
                   "not a database"},
        Unreadable{"AnotherProgramsDatabase",
                   [](const fs::path& p, Log&) {
                       Execute(p, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);");
                   },
                   "another program"},
        Unreadable{"OurFileWithItsTableReplaced",
                   [](const fs::path& p, Log& log) {
                       ASSERT_TRUE(SqliteSaveFile::Open(p, log).Ok());
                       Execute(p, "DROP TABLE save_values; CREATE TABLE save_values (k TEXT, v TEXT);");
                   },
                   "other columns"},
        Unreadable{"OurFileWithoutAVersion",
                   [](const fs::path& p, Log& log) {
                       ASSERT_TRUE(SqliteSaveFile::Open(p, log).Ok());
                       Execute(p, "PRAGMA user_version = 0;");
                   },
                   "schema version 0"},
        Unreadable{"DamagedPages", MakeDamagedSave, "save.db"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SqliteSaveFileTest, AFileThatGoesBadWhileOpenIsReplacedAndTheSaveKept) {
    SaveFileOpenResult opened = SqliteSaveFile::Open(path, log);
    ASSERT_TRUE(opened.Ok()) << opened.error;
    opened.file->SaveInt("gems", 1);
    WriteAll(path, std::string(8192, '\x11'));  // overwritten behind the game's back
    opened.file->SaveInt("gems", 5);
    EXPECT_TRUE(log.Contains("moved it aside"));
    EXPECT_EQ(MovedAside().size(), 1u);
    EXPECT_EQ(opened.file->LoadInt("gems"), 5);
}

TEST_F(SqliteSaveFileTest, AnEmptyFileIsAFreshSaveNotADamagedOne) {
    WriteAll(path, "");
    SaveFileOpenResult opened = SqliteSaveFile::Open(path, log);
    ASSERT_TRUE(opened.Ok()) << opened.error;
    EXPECT_TRUE(MovedAside().empty());
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(SqliteSaveFileTest, TheEnvironmentsFailuresGiveAReasonAndMoveNothing) {
    fs::create_directory(path);  // a folder where the file should be
    SaveFileOpenResult blocked = SqliteSaveFile::Open(path, log);
    EXPECT_FALSE(blocked.Ok());
    EXPECT_NE(blocked.error.find("cannot open the save file"), std::string::npos) << blocked.error;
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(MovedAside().empty());

    WriteAll(folder / "plain", "a file, not a folder");
    SaveFileOpenResult notAFolder = OpenSaveFileIn(folder / "plain", log);
    EXPECT_FALSE(notAFolder.Ok());
    EXPECT_FALSE(notAFolder.error.empty());
}

TEST_F(SqliteSaveFileTest, OpenSaveFileInCreatesTheFolder) {
    SaveFileOpenResult opened = OpenSaveFileIn(folder / "a" / "b", log);
    ASSERT_TRUE(opened.Ok()) << opened.error;
    EXPECT_EQ(opened.file->Path(), folder / "a" / "b" / "save.db");
    opened.file->SaveBool("soundOn", false);
    EXPECT_TRUE(fs::exists(folder / "a" / "b" / "save.db"));
}

// --- durability: a saving process killed at random points ---

// One round of the writer: every key gets generation g, in this order. A string spans several
// database pages, so a torn write would show in it.
constexpr int kTextLength = 6000;
std::string TextOf(int g) { return std::string(kTextLength, static_cast<char>('a' + g % 26)) + ":" + std::to_string(g); }

void SaveGeneration(SaveFile& save, int g) {
    save.SaveInt("counter", g);
    save.SaveString("text", TextOf(g));
    save.SaveVector3("vector", {static_cast<float>(g), static_cast<float>(g), static_cast<float>(g)});
    save.SaveDateTime("time", SaveFile::DateTime(std::chrono::seconds(g)));
    save.SaveFloat("float", static_cast<float>(g) * 0.5f);
}

// The generation each key holds, or -1 when its value is not one whole value of the writer.
std::vector<int> GenerationsIn(const SaveFile& save) {
    std::vector<int> g;
    g.push_back(save.LoadInt("counter", -1));
    const std::string text = save.LoadString("text");
    const std::size_t colon = text.find(':');
    int fromText = colon == std::string::npos ? -1 : std::atoi(text.c_str() + colon + 1);
    if (text != TextOf(fromText)) fromText = -1;
    g.push_back(fromText);
    const Vector3 v = save.LoadVector3("vector", {-1, -2, -3});
    g.push_back(v.x == v.y && v.y == v.z ? static_cast<int>(v.x) : -1);
    g.push_back(static_cast<int>(
        std::chrono::duration_cast<std::chrono::seconds>(save.LoadDateTime("time").time_since_epoch()).count()));
    g.push_back(static_cast<int>(save.LoadFloat("float", -0.5f) * 2.0f));
    return g;
}

TEST_F(SqliteSaveFileTest, AWriterKilledAtRandomLeavesEveryKeyOldOrNewAndWhole) {
    {
        SaveFileOpenResult seeded = SqliteSaveFile::Open(path, log);
        ASSERT_TRUE(seeded.Ok());
        SaveGeneration(*seeded.file, 0);
    }
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> microseconds(200, 30000);
    std::vector<int> before(5, 0);
    for (int round = 0; round < 30; ++round) {
        int written[2];
        ASSERT_EQ(pipe(written), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(written[0]);
            Log quiet;
            quiet.SetSink({});
            SaveFileOpenResult opened = SqliteSaveFile::Open(path, quiet);
            if (!opened.Ok()) _exit(3);
            // Finish the generation the last writer began, then go on: the keys keep the shape
            // "newest generation first, one older after". The first new whole generation is
            // reported, so every round moves on and the kill falls into writing however busy the
            // machine is.
            int g = opened.file->LoadInt("counter");
            SaveGeneration(*opened.file, g);
            SaveGeneration(*opened.file, ++g);
            if (write(written[1], &g, sizeof g) != sizeof g) _exit(4);
            for (++g;; ++g) SaveGeneration(*opened.file, g);
        }
        close(written[1]);
        int reported = -1;
        const bool heard = read(written[0], &reported, sizeof reported) == sizeof reported;
        close(written[0]);
        if (heard) std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        ASSERT_TRUE(heard) << "the writer never finished a generation";

        Log checkLog;
        checkLog.SetSink({});
        SaveFileOpenResult opened = SqliteSaveFile::Open(path, checkLog);
        ASSERT_TRUE(opened.Ok()) << opened.error;
        EXPECT_EQ(checkLog.Count(), 0u) << checkLog.Lines().front();
        const std::vector<int> after = GenerationsIn(*opened.file);
        // Keys are saved in order, each in its own transaction: the first k keys hold the newest
        // generation G, the rest G - 1; nothing holds a part of a value or goes back in time.
        for (std::size_t k = 0; k < after.size(); ++k) {
            EXPECT_GE(after[k], before[k]) << "round " << round << ", key " << k;
            if (k > 0) {
                EXPECT_TRUE(after[k] == after[k - 1] || after[k] == after[k - 1] - 1)
                    << "round " << round << ", key " << k << ": " << after[k - 1] << " then " << after[k];
            }
        }
        // A generation the writer finished stays, however soon after it was killed.
        EXPECT_GE(after.back(), reported) << "round " << round;
        before = after;
    }
    EXPECT_GE(before[0], 30) << "finished generations were lost";
}

}  // namespace
}  // namespace vortex
