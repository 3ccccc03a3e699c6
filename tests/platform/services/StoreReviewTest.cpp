// The store-review request and the desktop's review dialog: the request reaches whichever prompt
// is set, the dialog links to the build's store page, and opening the page goes through the window's
// URL hook (logged where there is none).
#include "menus/PanelTestSupport.h"

#include "platform/services/StoreReview.h"
#include "platform/services/StoreReviewDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortex {
namespace {

using test::PanelLevel;

constexpr const char* kStorePage = "https://store.example/marble-vortex";

TEST(StoreReview, OpeningTheStorePageUsesTheHookOrSaysWhyNot) {
    Log log;
    log.SetSink({});
    StoreReview review(log);
    EXPECT_FALSE(review.RequestReview());
    EXPECT_EQ(review.RequestCount(), 1);
    EXPECT_TRUE(log.Contains("no review prompt"));

    EXPECT_FALSE(review.OpenStorePage(""));
    EXPECT_TRUE(log.Contains("no address"));
    EXPECT_FALSE(review.OpenStorePage(kStorePage));
    EXPECT_TRUE(log.Contains(kStorePage));

    std::vector<std::string> opened;
    bool opens = false;
    review.SetUrlOpener([&](std::string_view address) {
        opened.emplace_back(address);
        return opens;
    });
    EXPECT_FALSE(review.OpenStorePage(kStorePage));
    EXPECT_TRUE(log.Contains("could not open"));
    opens = true;
    EXPECT_TRUE(review.OpenStorePage(kStorePage));
    EXPECT_EQ(opened, (std::vector<std::string>{kStorePage, kStorePage}));
}

TEST(StoreReview, TheLevelsDialogLinksToTheStorePageAndCloses) {
    PanelLevel p;
    std::vector<std::string> opened;
    p.engine().storeReview.SetUrlOpener([&](std::string_view address) {
        opened.emplace_back(address);
        return true;
    });
    p.engine().settings.storePageAddress = kStorePage;

    EXPECT_TRUE(p.engine().storeReview.RequestReview());
    EXPECT_TRUE(p.Shown("RateDialog"));
    EXPECT_EQ(p.TextOf("StorePageAddress"), kStorePage);
    EXPECT_EQ(p.TextOf("RateTitle"), p.Term("rateTitle"));

    p.Press("StorePageLink");
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(p.Shown("RateDialog"));
    p.Press("RateNow");
    EXPECT_EQ(opened, (std::vector<std::string>{kStorePage, kStorePage}));
    EXPECT_FALSE(p.Shown("RateDialog"));

    EXPECT_TRUE(p.engine().storeReview.RequestReview());
    p.Press("RateLater");
    EXPECT_FALSE(p.Shown("RateDialog"));
    EXPECT_EQ(opened.size(), 2u);
}

TEST(StoreReview, WithoutAStorePageTheDialogDoesNotAskAndItsSceneTakesItAlong) {
    PanelLevel p;
    EXPECT_FALSE(p.engine().storeReview.RequestReview());
    EXPECT_FALSE(p.Shown("RateDialog"));
    EXPECT_TRUE(p.engine().log.Contains("no store page address"));

    p.Emit("MainMenuButton");
    p.level.Frames(1);
    // The harness builds a level for every index; its dialog took over from the old one.
    EXPECT_TRUE(p.engine().storeReview.HasPrompt());
    p.engine().scenes.Unload();
    EXPECT_FALSE(p.engine().storeReview.HasPrompt());
}

}  // namespace
}  // namespace vortex
