// The economy's flows headless, from scripts, through the same ads service and timings the window
// uses: shop videos pay gems that buy a pack, a skipped video pays nothing, and the main menu's
// terms and consent dialogs are answered by touches and kept in the save file.
#include "support/BoardProcess.h"
#include "support/SimRun.h"

#include "platform/core/Log.h"
#include "platform/save/SqliteSaveFile.h"
#include "platform/services/Consent.h"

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

// A first start answers the terms and the consent dialog; a later start asks nothing until the
// player presses the privacy button, which runs both dialogs again from the saved answers.
TEST(EconomyScripts, TheConsentDialogsAreAnsweredOnTheMainMenuAndKept) {
    TempDir folder;
    struct Run {
        const char* script;
        int clicks;  // "DefaultButton" emitted by the dialogs' flow
        ConsentState ads;
        ConsentState leaderboards;
        bool leaderboardAccepted;
    };
    const Run runs[] = {
        {"consent-first-start.script", 2, ConsentState::Yes, ConsentState::No, false},
        {"consent-privacy-button.script", 3, ConsentState::No, ConsentState::Yes, true},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.script);
        const SimRunResult result = RunSimProcess("--menu --seconds 6 --trace - --save-dir " + folder.Path().string() +
                                                  " --script " + Script(run.script));
        ASSERT_EQ(result.status, 0);
        EXPECT_EQ(CountInTrace(result.trace, "DefaultButton"), run.clicks);
        EXPECT_NE(result.trace.find("{\"summary\":{\"scene\":0,"), std::string::npos) << "the run stays on the menu";

        Log log;
        log.SetSink({});
        SaveFileOpenResult opened = OpenSaveFileIn(folder.Path(), log);
        ASSERT_TRUE(opened.Ok()) << opened.error;
        const SaveFile& save = *opened.file;
        EXPECT_TRUE(Consent::TermsAccepted(save));
        EXPECT_EQ(Consent::State(save, "Ads"), run.ads);
        EXPECT_EQ(Consent::State(save, "Leaderboards"), run.leaderboards);
        ASSERT_TRUE(save.HasKey("LeaderboardAccepted"));
        EXPECT_EQ(save.LoadBool("LeaderboardAccepted"), run.leaderboardAccepted);
    }
}

}  // namespace
}  // namespace vortex::test
