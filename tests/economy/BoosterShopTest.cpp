// The booster shop sells packs for 10 gems and stores the calendar's daily rewards.
#include "support/EventRecorder.h"
#include "support/TestScene.h"

#include "economy/BoosterPurchaseManager.h"
#include "economy/GemAmount.h"
#include "platform/ui/UIText.h"
#include "powerups/PowerUpValues.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <optional>

namespace vortex::test {
namespace {

// Drives the shop through events, as its buttons would, and reads the result from the save, the
// recorded events and two texts. Shop puts the manager, its tooltip and a gem counter on one
// object and runs a frame so that they start on an empty save. Tests therefore write their gems
// and stock after building a Shop, and the manager finds them there when the next event arrives.
// Sales come in as booster events, while daily rewards come through OnDailyRewardCollected or the
// real calendar.
struct Shop : TestScene {
    Shop() {
        recorder.Attach(engine);
        GameObject& object = scene().CreateObject("Shop");
        tip = &object.AddComponent<UIText>("");
        manager = &object.AddComponent<BoosterPurchaseManager>();
        manager->textToolTip = tip;
        counter = &object.AddComponent<GemAmount>();
        // A second text on the same object, kept apart from the tooltip so that the two outputs
        // can be checked separately.
        counter->gemText = &object.AddComponent<UIText>("");
        Frames(1);
    }
    SaveFile& save() { return engine.Save(); }

    EventRecorder recorder;
    UIText* tip = nullptr;
    BoosterPurchaseManager* manager = nullptr;
    GemAmount* counter = nullptr;
};

// The price is checked at its edge: 10 gems buy a pack and leave 0, 9 buy nothing and stay 9, and
// 25 leave 15. A refusal is announced with PickedInvalid and adds nothing to the stock.
TEST(BoosterPurchaseManager, SellsAPackOnlyForTenGems) {
    const struct {
        std::optional<int> gems;
        bool sold;
        int gemsAfter;
    } cases[] = {{10, true, 0}, {9, false, 9}, {std::nullopt, false, 0}, {25, true, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gems.value_or(-1));
        Shop shop;
        // Without a value the key is not written at all, which covers a new player: the missing
        // amount reads as 0 and the sale is refused.
        if (c.gems) shop.save().SaveInt("gems", *c.gems);
        shop.engine.events.Emit(EventName::HourglassBooster);
        EXPECT_EQ(shop.save().LoadInt("gems"), c.gemsAfter);
        EXPECT_EQ(shop.save().LoadInt(PowerUpValues::hourGlassAmount), c.sold ? 3 : 0);
        EXPECT_EQ(shop.recorder.Count(EventName::PickedInvalid), c.sold ? 0 : 1);
        EXPECT_EQ(shop.recorder.Count(EventName::BoughtBoosters), c.sold ? 1 : 0);
        EXPECT_EQ(shop.recorder.Count(EventName::ReloadBoosterAmount), c.sold ? 1 : 0);
        // The counter refreshes on a purchase only (it showed 0 when the shop started).
        EXPECT_EQ(shop.counter->gemText->Text(), std::to_string(c.sold ? c.gemsAfter : 0));
    }
}

TEST(BoosterPurchaseManager, TwoBombPacksFromTwentyGemsAddEightBombsToTheStock) {
    Shop shop;
    shop.save().SaveInt("gems", 20);
    shop.save().SaveInt(PowerUpValues::bombAmount, 1);
    shop.engine.events.Emit(EventName::BombBooster);
    shop.engine.events.Emit(EventName::BombBooster);
    // The third press finds 0 gems, as 20 paid for two packs, so it is the one refusal counted
    // below.
    shop.engine.events.Emit(EventName::BombBooster);
    EXPECT_EQ(shop.save().LoadInt("gems"), 0);
    EXPECT_EQ(shop.save().LoadInt(PowerUpValues::bombAmount), 9);
    // The manager's field follows the stock after the last sale: 1 bomb at the start plus two
    // packs of 4 makes 9.
    EXPECT_EQ(shop.manager->availableBoosters, 9);
    EXPECT_EQ(shop.recorder.Count(EventName::PickedInvalid), 1);
}

// Bombs and paint both come in fours, so the count alone could not tell a mixed-up stock; each row
// also names the key that has to be filled.
TEST(BoosterPurchaseManager, EveryPackAddsItsOwnCountToItsOwnStock) {
    const struct {
        std::string_view event;
        std::string_view key;
        int count;
    } packs[] = {{EventName::LighteningBooster, PowerUpValues::lighteningAmount, 2},
                 {EventName::HourglassBooster, PowerUpValues::hourGlassAmount, 3},
                 {EventName::BombBooster, PowerUpValues::bombAmount, 4},
                 {EventName::PaintBooster, PowerUpValues::paintAmount, 4},
                 {EventName::ReverseBooster, PowerUpValues::reverseAmount, 5}};
    for (const auto& pack : packs) {
        SCOPED_TRACE(pack.event);
        Shop shop;
        // Exactly the price of one pack, in a fresh shop for every row, so the stock afterwards
        // equals the pack's own count.
        shop.save().SaveInt("gems", 10);
        shop.engine.events.Emit(pack.event);
        EXPECT_TRUE(shop.save().HasKey(pack.key));
        EXPECT_EQ(shop.save().LoadInt(pack.key), pack.count);
        // Without translations the term itself shows, followed by the new stock.
        EXPECT_EQ(shop.tip->Text(), std::string(pack.key) + std::to_string(pack.count));
    }
}

// The picture's name alone decides what is stored. A booster picture raises DailyRewardAccepted,
// GemIcon raises AddedGems instead, and StarIcon belongs to no reward: the gems stay at 0, yet
// PurchaseComplete is still sent.
TEST(BoosterPurchaseManager, StoresTheCalendarsRewardByItsPicture) {
    const struct {
        std::string_view picture;
        std::string_view key;
        int events;  // DailyRewardAccepted, AddedGems
        int added;
    } cases[] = {{"ReverseChrome", PowerUpValues::reverseAmount, 1, 3},
                 {"bombChrome", PowerUpValues::bombAmount, 1, 3},
                 {"freezeChrome", PowerUpValues::hourGlassAmount, 1, 3},
                 {"lighteningChrome", PowerUpValues::lighteningAmount, 1, 3},
                 {"PaintChrome", PowerUpValues::paintAmount, 1, 3},
                 {"GemIcon", "gems", 0, 3},
                 {"StarIcon", "gems", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        Shop shop;
        // The amount is the second number: every known picture adds 3, not 2.
        shop.manager->OnDailyRewardCollected(2, 3, c.picture);
        EXPECT_EQ(shop.recorder.Count(EventName::PurchaseComplete), 1);
        EXPECT_EQ(shop.recorder.Count(EventName::DailyRewardAccepted), c.events);
        // Unlike a sale, a stored reward does not ask the booster displays to reload.
        EXPECT_EQ(shop.recorder.Count(EventName::ReloadBoosterAmount), 0);
        EXPECT_EQ(shop.save().LoadInt(c.key), c.added);
        EXPECT_EQ(shop.recorder.Count(EventName::AddedGems), c.picture == "GemIcon" ? 1 : 0);
    }
}

TEST(BoosterPurchaseManager, HearsTheCalendarsCollection) {
    Shop shop;
    shop.engine.dailyRewards.Initialise(shop.save(), 100);
    // The manager is not called directly here, so the gems can arrive only if it is listening to
    // the calendar. No frame runs in between either: save and counter are both up to date when
    // Collect returns.
    ASSERT_TRUE(shop.engine.dailyRewards.Collect(shop.save()));
    EXPECT_EQ(shop.save().LoadInt("gems"), 5);
    EXPECT_EQ(shop.counter->gemText->Text(), "5");
}

}  // namespace
}  // namespace vortex::test
