// The booster bar: presses spend the stock shown on the button and set the power-up off, an empty
// stock sends the player to the paused shop, the stock and use counts live in the save file, and
// the shop's pages open and close.
#include "support/LevelHarness.h"

#include "cannon/CannonTargetValidity.h"
#include "level/GameManager.h"
#include "platform/ui/UIText.h"
#include "powerups/SidePowerUpManager.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vortex::test {
namespace {

struct Booster {
    std::string_view button;
    std::string_view stockKey;
    std::string_view useKey;
    std::string_view powerUp;
};

// The four boosters the fixture offers (paint is not offered).
constexpr Booster kOffered[] = {
    {EventName::BombButton, "BombAmountText", "OnBombButton", EventName::BombPowerUpActivated},
    {EventName::HourGlassButton, "HourGlassAmountText", "OnHourGlassButton", EventName::PausePowerUpActivated},
    {EventName::LighteningButton, "LighteningAmountText", "OnLighteningButton",
     EventName::LightiningPowerUpActivated},
    {EventName::ReverseButton, "ReverseAmountText", "OnReverseButton", EventName::ReversePowerUpActivated},
};

class BarScene {
public:
    BarScene() : level(LevelHarness::ReadFixture("powerups/field.json")) {}

    /// Builds the level again on the same save file, as the next visit of the level would.
    void Reload() {
        std::string error;
        ASSERT_TRUE(level.engine.scenes.LoadNow(level.scene().BuildIndex(), &error)) << error;
        level.scene().RunStarts();
    }
    void Press(std::string_view button) { level.engine.events.Emit(button); }
    std::string Shown(std::string_view stockKey) {
        GameObject* text = level.scene().FindIncludingInactive(stockKey);
        return text ? Require<UIText>(*text).Text() : "<missing>";
    }
    SaveFile& save() { return level.engine.Save(); }
    GameObject& Shop() { return *level.scene().FindIncludingInactive("ShopCanvas"); }
    GameState State() { return GameManager::instance->gameState; }

    LevelHarness level;
};

TEST(SidePowerUpManager, StockOneSpendsOnceThenTheEmptyButtonOpensThePausedShop) {
    for (const Booster& b : kOffered) {
        SCOPED_TRACE(b.button);
        BarScene s;
        s.save().SaveInt(b.stockKey, 1);
        s.Reload();
        ASSERT_EQ(s.Shown(b.stockKey), "1");
        int usesSeenByPowerUp = -1;
        s.level.engine.events.Subscribe(b.powerUp, [&] { usesSeenByPowerUp = s.save().LoadInt(b.useKey, 0); });

        s.Press(b.button);
        EXPECT_EQ(s.level.events.Count(b.powerUp), 1);
        EXPECT_EQ(usesSeenByPowerUp, 1) << "the use is counted before the power-up acts";
        EXPECT_EQ(s.Shown(b.stockKey), "0");
        EXPECT_EQ(s.save().LoadInt(b.stockKey, -1), 0);
        EXPECT_EQ(s.level.events.Count(EventName::PickedInvalid), 0);
        EXPECT_FALSE(s.Shop().ActiveSelf());

        s.Press(b.button);
        EXPECT_EQ(s.level.events.Count(b.powerUp), 1);
        EXPECT_EQ(s.level.events.Count(EventName::PickedInvalid), 1);
        EXPECT_EQ(s.save().LoadInt(b.useKey, 0), 1);
        EXPECT_EQ(s.save().LoadInt(b.stockKey, -1), 0);
        EXPECT_TRUE(s.Shop().ActiveSelf());
        EXPECT_EQ(s.State(), GameState::Paused);
        EXPECT_EQ(s.level.engine.time.TimeScale(), 0.0f);
        EXPECT_EQ(s.level.events.Names({EventName::PickedInvalid, EventName::GamePaused}),
                  (std::vector<std::string>{std::string(EventName::PickedInvalid), std::string(EventName::GamePaused)}));
    }
}

TEST(SidePowerUpManager, UseCountsAddUpAcrossPressesAndVisits) {
    BarScene s;
    s.save().SaveInt("BombAmountText", 5);
    s.save().SaveInt("OnBombButton", 7);
    s.Reload();
    s.Press(EventName::BombButton);
    s.Press(EventName::HourGlassButton);
    s.Press(EventName::BombButton);
    EXPECT_EQ(s.save().LoadInt("OnBombButton"), 9);
    EXPECT_EQ(s.save().LoadInt("OnHourGlassButton"), 1);
    EXPECT_EQ(s.Shown("BombAmountText"), "3");
    // Two different boosters in a row both go off.
    EXPECT_EQ(s.level.events.Names({EventName::BombPowerUpActivated, EventName::PausePowerUpActivated}),
              (std::vector<std::string>{std::string(EventName::BombPowerUpActivated),
                                        std::string(EventName::PausePowerUpActivated),
                                        std::string(EventName::BombPowerUpActivated)}));
}

TEST(SidePowerUpManager, AStockThatIsNotAPositiveNumberIsEmpty) {
    for (const char* shown : {"0", "-2", "abc", ""}) {
        SCOPED_TRACE(shown);
        BarScene s;
        s.level.ExpectLog("not a whole number; counted as none");
        GameObject* text = s.level.scene().Find("BombAmountText");
        Require<UIText>(*text).SetText(shown);
        s.Press(EventName::BombButton);
        EXPECT_EQ(s.level.events.Count(EventName::BombPowerUpActivated), 0);
        EXPECT_EQ(s.level.events.Count(EventName::PickedInvalid), 1);
        EXPECT_FALSE(s.save().HasKey("OnBombButton"));
        EXPECT_TRUE(s.Shop().ActiveSelf());
    }
}

TEST(SidePowerUpManager, FirstPlayShowsTheLevelStockAndSavesItThenTheSavedStockWins) {
    BarScene s;
    // Nothing saved: the level's first-play stock is shown and becomes the player's stock.
    EXPECT_EQ(s.Shown("BombAmountText"), "1");
    EXPECT_EQ(s.Shown("ReverseAmountText"), "4");
    EXPECT_EQ(s.save().LoadInt("ReverseAmountText", -1), 4);
    EXPECT_EQ(s.save().LoadInt("LighteningAmountText", -1), 0);
    // A booster the level does not offer gets nothing saved.
    EXPECT_FALSE(s.save().HasKey("PaintAmountText"));

    s.save().SaveInt("ReverseAmountText", 11);
    s.Reload();
    EXPECT_EQ(s.Shown("ReverseAmountText"), "11");

    // A purchase elsewhere changes the file; the bar shows it after the reload event.
    s.save().SaveInt("ReverseAmountText", 16);
    s.save().SaveInt("PaintAmountText", 9);
    s.Press(EventName::ReloadBoosterAmount);
    EXPECT_EQ(s.Shown("ReverseAmountText"), "16");
    EXPECT_EQ(s.Shown("PaintAmountText"), "3") << "a hidden button is not refreshed";
}

TEST(SidePowerUpManager, AHiddenButtonNeitherSpendsNorOverwritesTheSavedStock) {
    BarScene s;
    s.level.ExpectLog("PaintAmountText is not offered in this level; the press is ignored");
    s.save().SaveInt("PaintAmountText", 9);
    s.Reload();
    EXPECT_FALSE(s.level.scene().FindIncludingInactive("PaintButton")->ActiveInHierarchy());
    s.Press(EventName::PaintButton);
    EXPECT_EQ(s.level.events.Count(EventName::PaintPowerUpActivated), 0);
    EXPECT_EQ(s.level.events.Count(EventName::PickedInvalid), 0);
    EXPECT_EQ(s.save().LoadInt("PaintAmountText"), 9);
    EXPECT_FALSE(s.save().HasKey("OnPaintButton"));
}

TEST(SidePowerUpManager, ShopPagesSwitchAndClosingAlwaysResumes) {
    BarScene s;
    GameObject& boosters = *s.level.scene().FindIncludingInactive("ShopBoosters");
    GameObject& gems = *s.level.scene().FindIncludingInactive("ShopGems");
    // Opened from a game that was already paused.
    GameManager::instance->UpdateGameState(GameState::Paused);
    s.Press(EventName::InGameShopButton);
    EXPECT_TRUE(s.Shop().ActiveSelf());
    EXPECT_TRUE(boosters.ActiveInHierarchy());
    EXPECT_FALSE(gems.ActiveInHierarchy());
    EXPECT_EQ(s.State(), GameState::Paused);

    s.Press(EventName::BoostersForward);
    EXPECT_FALSE(boosters.ActiveInHierarchy());
    EXPECT_TRUE(gems.ActiveInHierarchy());
    s.Press(EventName::GemsBack);
    EXPECT_TRUE(boosters.ActiveInHierarchy());
    EXPECT_FALSE(gems.ActiveInHierarchy());

    s.Press(EventName::BoostersBack);
    EXPECT_FALSE(s.Shop().ActiveSelf());
    EXPECT_EQ(s.State(), GameState::Running);
    EXPECT_EQ(s.level.engine.time.TimeScale(), 1.0f);
}

TEST(SidePowerUpManager, ShownButtonsSitOnTheTouchFilterRectanglesAndSwallowTouches) {
    BarScene s;
    const CannonTargetValidity& filter = Require<CannonTargetValidity>(*s.level.scene().Find("Top"));
    // The pause button, the four shown boosters and the shop button; the hidden paint button takes
    // no touches.
    EXPECT_EQ(filter.listaVektoraDugmadi.size(), 6u);
    const ScreenRect bomb = CannonTargetValidityData{}.sidePowerUpButtons[0];
    const GameObject& button = *s.level.scene().Find("BombButton");
    EXPECT_EQ(button.transform().Position(), (Vector3{bomb.x + bomb.width / 2, bomb.y + bomb.height / 2, 0.0f}));
    EXPECT_EQ(filter.sidePowerUpButtons[0].object, &button);

    // A touch on the bomb button fires nothing.
    const int fired = s.level.events.Count(EventName::CannonFired);
    s.level.engine.input.PressPointer({bomb.x + 10.0f, bomb.y + 10.0f});
    s.level.Frames(1);
    EXPECT_EQ(s.level.events.Count(EventName::CannonFired), fired);
    // The same touch just above the bar fires.
    s.level.engine.input.PressPointer({bomb.x + 10.0f, bomb.y + bomb.height + 40.0f});
    s.level.Frames(1);
    EXPECT_EQ(s.level.events.Count(EventName::CannonFired), fired + 1);
}

}  // namespace
}  // namespace vortex::test
