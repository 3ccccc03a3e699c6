// Finding the data folder at run time: installed beside the program, or through the build
// folder's pointer file, never through a path compiled into the program.
#include "platform/install/GameDataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace vortex {
namespace {

namespace fs = std::filesystem;

class GameDataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("vortex-data-folder-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path MakeData(const fs::path& folder) {
        fs::create_directories(folder / "levels");
        return folder;
    }
    void Point(const fs::path& buildFolder, const fs::path& data) {
        fs::create_directories(buildFolder);
        std::ofstream(buildFolder / kDataPointerFileName) << data.string() << "\n";
    }

    fs::path root_;
};

TEST_F(GameDataFolderTest, AnInstalledProgramUsesShareBesideItsBinFolder) {
    const fs::path data = MakeData(root_ / "prefix/share/marble-vortex");
    // A pointer file further up must not win over the installed copy.
    Point(root_, MakeData(root_ / "source/data"));
    fs::create_directories(root_ / "prefix/bin");
    EXPECT_EQ(fs::path(FindGameDataFolder(root_ / "prefix/bin")), data);
}

TEST_F(GameDataFolderTest, AProgramInItsBuildFolderOrBelowItFollowsThePointerFile) {
    const fs::path data = MakeData(root_ / "source/data");
    Point(root_ / "build", data);
    fs::create_directories(root_ / "build/tests/window");
    for (const char* folder : {"build", "build/tests", "build/tests/window"}) {
        EXPECT_EQ(FindGameDataFolder(root_ / folder), data.string()) << folder;
    }
}

TEST_F(GameDataFolderTest, WithoutEitherOrWithAStalePointerItFallsBackToTheWorkingFolder) {
    fs::create_directories(root_ / "bin");
    EXPECT_EQ(FindGameDataFolder(root_ / "bin"), "data");
    Point(root_ / "build", root_ / "gone/data");
    EXPECT_EQ(FindGameDataFolder(root_ / "build"), "data") << "a pointer to a folder without levels is ignored";
    EXPECT_EQ(FindGameDataFolder({}), "data");
}

TEST(GameDataFolder, TheTestProgramFindsTheSourceTreesData) {
    EXPECT_EQ(fs::canonical(GameDataFolder()), fs::canonical(VORTEX_DATA_DIR));
}

}  // namespace
}  // namespace vortex
