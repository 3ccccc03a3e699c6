// The economy's flows headless, from scripts, through the same ads service and timings the window
// uses: shop videos pay gems that buy a pack, and a skipped video pays nothing.
#include "support/SimRun.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vortex::test {
namespace {

std::string Script(const char* name) { return std::string(VORTEX_TEST_DATA_DIR) + "/economy/" + name; }

TEST(EconomyScripts, ShopVideosPayGemsThatBuyABombPack) {
    const std::string trace = RunSim("--level 2 --seconds 20 --trace - --script " + Script("shop-videos.script"));
    EXPECT_EQ(CountInTrace(trace, "WatchedShopVideo"), 2);
    EXPECT_EQ(CountInTrace(trace, "AddedGems"), 2);
    EXPECT_EQ(CountInTrace(trace, "BoughtBoosters"), 1);
    EXPECT_EQ(CountInTrace(trace, "PickedInvalid"), 0);
    EXPECT_EQ(CountInTrace(trace, "ReloadBoosterAmount"), 1);
}

TEST(EconomyScripts, ASkippedVideoPaysNothing) {
    const std::string trace = RunSim("--level 2 --seconds 10 --trace - --script " + Script("skip-video.script"));
    EXPECT_EQ(CountInTrace(trace, "VideoAdStoppedDuringPlay"), 1);
    EXPECT_EQ(CountInTrace(trace, "WatchedShopVideo"), 0);
    EXPECT_EQ(CountInTrace(trace, "AddedGems"), 0);
}

}  // namespace
}  // namespace vortex::test
