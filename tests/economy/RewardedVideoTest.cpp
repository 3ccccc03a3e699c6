// Rewarded videos pay by where they were asked for, count per network and kind, and the shop's
// gems come at most once a second; the rewind can be paid with 6 gems instead.
#include "support/EventRecorder.h"
#include "support/TestScene.h"

#include "economy/AdInitialize.h"
#include "economy/ShopVideoReward.h"
#include "economy/VideoAddWatched.h"
#include "platform/services/HouseAds.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace vortex::test {
namespace {

// Plays rewarded videos on the house ad service and checks which counter, event and payment each
// one leads to. Videos puts the ad start-up, the video component and the shop reward on one object
// and waits until the networks have loaded, since a video can be shown only then. The state of the
// shop panel and the preGameAdOn flag at the moment of asking decide the kind of video. Its end
// raises an event, and ShopVideoReward answers the shop's one with gems.
struct Videos : TestScene {
    Videos() {
        recorder.Attach(engine);
        GameObject& object = scene().CreateObject("Videos");
        object.AddComponent<AdInitialize>();
        video = &object.AddComponent<VideoAddWatched>();
        object.AddComponent<ShopVideoReward>();
        shopPanel = &scene().CreateObject("ShopPanel");
        // Closed by default, so a video counts as a rewind video unless a test opens the panel or
        // sets preGameAdOn.
        shopPanel->SetActive(false);
        video->shopPanel = shopPanel;
        Frames(1);
        // 200 frames are a little over 3 s, the time the networks need for their first load.
        Frames(200);
    }
    HouseAds& ads() { return static_cast<HouseAds&>(engine.ads()); }
    // Six seconds of frames, longer than a whole video, so it has ended when this returns.
    void WatchToTheEnd() { Frames(60 * 6); }

    EventRecorder recorder;
    VideoAddWatched* video = nullptr;
    GameObject* shopPanel = nullptr;
};

// Two switches give four kinds: neither is the rewind, the flag alone is pre-game, the panel alone
// is the shop, and both together count under KestrelPreGameShop but raise the shop's event. The
// last row repeats the shop with the fallback network.
TEST(VideoAddWatched, CountsCompletedVideosPerNetworkAndKind) {
    enum class Where { Rewind, PreGame, Shop, PreGameInShop };
    const struct {
        Where where;
        bool kestrelBusy;
        std::string_view key;
        std::string_view event;
    } cases[] = {{Where::Rewind, false, "KestrelRewind", EventName::WatchedAd},
                 {Where::PreGame, false, "KestrelPreGame", EventName::WatchedPreGameAd},
                 {Where::Shop, false, "KestrelShop", EventName::WatchedShopVideo},
                 {Where::PreGameInShop, false, "KestrelPreGameShop", EventName::WatchedShopVideo},
                 {Where::Shop, true, "PloverAdsShop", EventName::WatchedShopVideo}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Videos v;
        if (c.kestrelBusy) {
            // Kestrel never started: asking it fails and the fallback serves.
            v.engine.SetAdsService(std::make_unique<HouseAds>(HouseAds::Timings{.loadSeconds = 0.0f}));
            v.engine.ads().Initialise();
            // Only PloverAds is started, and with a load time of 0 it can serve without waiting
            // for frames.
            v.engine.ads().InitialiseNetwork(AdNetworkName::PloverAds);
            // The component was enabled while the old service was in place, so it is enabled again
            // by hand to work with the new one.
            v.video->OnEnable();
        }
        v.video->preGameAdOn = c.where == Where::PreGame || c.where == Where::PreGameInShop;
        v.shopPanel->SetActive(c.where == Where::Shop || c.where == Where::PreGameInShop);
        v.video->PlayVideoAd();
        // Stops the case here when no video came up, as the counts below would then say nothing
        // about the kind.
        ASSERT_TRUE(v.ads().Showing().has_value());
        v.WatchToTheEnd();
        EXPECT_EQ(v.engine.Save().LoadInt(c.key), 1);
        EXPECT_EQ(v.recorder.Count(c.event), 1);
    }
}

TEST(VideoAddWatched, ASkippedVideoPaysAndCountsNothing) {
    Videos v;
    v.shopPanel->SetActive(true);
    v.engine.events.Emit(EventName::ShopWatchAd);
    // Pressing the button before the end breaks the video off, which is reported by its own event.
    ASSERT_TRUE(v.ads().PressButton());
    EXPECT_EQ(v.recorder.Count(EventName::VideoAdStoppedDuringPlay), 1);
    // Checks that the keys do not exist, which is stricter than reading a 0: nothing at all was
    // written.
    EXPECT_FALSE(v.engine.Save().HasKey("KestrelShop"));
    EXPECT_FALSE(v.engine.Save().HasKey("gems"));
    // Right after a show the network is empty: the button does nothing until it has reloaded.
    v.engine.events.Emit(EventName::ShopWatchAd);
    EXPECT_FALSE(v.ads().Showing().has_value());
}

TEST(ShopVideoReward, PaysSixGemsAtMostOnceASecond) {
    Videos v;
    v.engine.events.Emit(EventName::WatchedShopVideo);
    v.engine.events.Emit(EventName::WatchedShopVideo);
    EXPECT_EQ(v.engine.Save().LoadInt("gems"), 6);
    // 59 frames are about 0.98 s, just short of the second, so the third event pays nothing. After
    // a further minute the fourth pays again: 6 + 6 = 12 gems, from two payments out of four
    // events.
    v.Frames(59);
    v.engine.events.Emit(EventName::WatchedShopVideo);
    EXPECT_EQ(v.engine.Save().LoadInt("gems"), 6);
    v.Frames(60 * 60);
    v.engine.events.Emit(EventName::WatchedShopVideo);
    EXPECT_EQ(v.engine.Save().LoadInt("gems"), 12);
    EXPECT_EQ(v.recorder.Count(EventName::AddedGems), 2);
}

// The price is checked at its edge: 6 gems are enough and leave 0, 5 are refused and stay 5, and
// 20 leave 14.
TEST(VideoAddWatched, ChargesSixGemsForTheRewindOrRefuses) {
    const struct {
        std::optional<int> gems;
        bool granted;
        int left;
    } cases[] = {{6, true, 0}, {5, false, 5}, {std::nullopt, false, 0}, {20, true, 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gems.value_or(-1));
        Videos v;
        if (c.gems) v.engine.Save().SaveInt("gems", *c.gems);
        v.engine.events.Emit(EventName::CurrencyUse);
        EXPECT_EQ(v.engine.Save().LoadInt("gems"), c.left);
        // Paying raises the same event as a finished rewind video, so listeners grant the rewind
        // the same way for both.
        EXPECT_EQ(v.recorder.Count(EventName::WatchedAd), c.granted ? 1 : 0);
        EXPECT_EQ(v.recorder.Count(EventName::NoGemsLeft), c.granted ? 0 : 1);
        // The sum is 0 only if both counts are: spending gems here must look neither like a gain
        // nor like a shop purchase.
        EXPECT_EQ(v.recorder.Count(EventName::AddedGems) + v.recorder.Count(EventName::BoughtBoosters), 0);
        // A paid rewind also uses up the attempt's one video; a refused one leaves it open.
        EXPECT_EQ(v.video->AlreadyWatchedVideoAdd(), c.granted);
    }
}

TEST(VideoAddWatched, TheRewindOffersOneVideoPerAttempt) {
    Videos v;
    v.engine.events.Emit(EventName::WatchVideoAdds);
    v.WatchToTheEnd();
    EXPECT_EQ(v.engine.Save().LoadInt("KestrelRewind"), 1);
    // Gives the network time to reload, so the missing second video comes from the limit and not
    // from an empty network.
    v.Frames(200);
    v.engine.events.Emit(EventName::WatchVideoAdds);
    EXPECT_FALSE(v.ads().Showing().has_value());
    // Both presses are announced, even the one that shows nothing.
    EXPECT_EQ(v.recorder.Count(EventName::WatchVideoAdButtonPressed), 2);
}

}  // namespace
}  // namespace vortex::test
