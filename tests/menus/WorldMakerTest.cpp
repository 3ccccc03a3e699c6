/*
 * Follows saved progress into the world cards, the carousel and the paging arrows. Each test
 * builds a menu from a Progress, or from the default one, and finds its cards by object name.
 * Tests that look at the carousel's page first send PlayButton and let two frames pass. The others
 * read the cards as soon as the menu is built.
 */
#include "menus/MainMenuScene.h"

#include "menus/WorldCardScript.h"
#include "menus/WorldMaker.h"
#include "platform/ui/SnapCarousel.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortex {
namespace {

using test::MainMenuScene;
using test::Progress;

constexpr int kWorlds = 5;  // four worlds and the placeholder

// Takes an index from 0, while the object names count from 1: index 4, the placeholder, is
// "WorldCard5".
WorldCardScript& Card(MainMenuScene& menu, int index) {
    return menu.Get<WorldCardScript>("WorldCard" + std::to_string(index + 1));
}

struct UnlockCase {
    const char* name;
    int savedLevel;  // -1: fresh install
    // A count that includes the placeholder, so it can reach 5. lastWorldReached is an index from
    // 0 and is one less in every case here.
    int unlockedWorlds;
    int lastWorldReached;
};

class WorldUnlock : public ::testing::TestWithParam<UnlockCase> {};

// In these cases the number of open cards is the saved level divided by 20, plus one. Level 19
// gives 1, because level 20 still belongs to the first world. Level 20 gives 2, because the next
// level is 21. Level 80 gives 5, which opens the placeholder.
TEST_P(WorldUnlock, WorldsUpToTheOneHoldingTheNextLevelAreOpenAndTheCarouselSnapsToIt) {
    const UnlockCase& c = GetParam();
    MainMenuScene menu(Progress{c.savedLevel, {}, {}});
    for (int k = 0; k < kWorlds; ++k) {
        WorldCardScript& card = Card(menu, k);
        const bool open = k < c.unlockedWorlds;
        EXPECT_EQ(card.unlocked, open) << "world " << k;
        EXPECT_EQ(card.lockImage->ActiveSelf(), !open) << "world " << k;
        // An open card keeps the default colour. A locked one merely has to differ from it, so the
        // exact shade can change without breaking this test.
        EXPECT_EQ(card.gameObject().GetComponent<UIImage>()->color == Color{}, open) << "locked pictures are darkened";
    }
    EXPECT_EQ(menu.Get<WorldMaker>("WorldMaker").lastWorldReached, c.lastWorldReached);

    menu.Emit(EventName::PlayButton);
    menu.Frames(2);
    EXPECT_EQ(menu.Get<SnapCarousel>("WorldCarousel").CurrentIndex(), c.lastWorldReached);
}

INSTANTIATE_TEST_SUITE_P(Saves, WorldUnlock,
                         ::testing::Values(UnlockCase{"FreshInstall", -1, 1, 0},
                                           UnlockCase{"OneLevelShortOfWorldTwo", 19, 1, 0},
                                           UnlockCase{"WorldOneWon", 20, 2, 1},
                                           UnlockCase{"WorldTwoWon", 40, 3, 2},
                                           // Every level won: the placeholder opens too and is where the
                                           // carousel waits.
                                           UnlockCase{"EverythingWon", 80, 5, 4}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(WorldMaker, OpenCardsCountTheStarsWonOutOfThreePerLevel) {
    Progress progress{20, {}, {}};
    // Nineteen levels at 2 stars make 38, and the 3 of level 20 bring the world to 41 of 20 * 3 =
    // 60.
    for (int level = 1; level <= 19; ++level) progress.stars[level] = 2;
    progress.stars[20] = 3;  // 41 in world 1
    progress.stars[21] = 3;  // a rating ahead of progress still counts for its world
    MainMenuScene menu(progress);

    EXPECT_EQ(Card(menu, 0).starRatingOfWorld->Text(), "41/60");
    EXPECT_EQ(Card(menu, 1).starRatingOfWorld->Text(), "3/60");
    // Progress 20 opens the cards at index 0 and 1, so index 2 is the first locked one.
    EXPECT_EQ(Card(menu, 2).starRatingOfWorld->Text(), "") << "a locked world shows no stars";
    EXPECT_FALSE(Card(menu, 2).starIcon->ActiveSelf());
    EXPECT_EQ(Card(menu, 0).worldNameTextOnCard->Text(), "Nebula Gate");
    EXPECT_EQ(Card(menu, 4).worldNameTextOnCard->Text(), "More levels soon !");
}

TEST(WorldMaker, EachOfTheFourWorldsSumsTheStarsOfItsOwnTwentyLevels) {
    Progress progress{80, {}, {}};
    // Division and remainder run left to right: level 21 gives 20 / 20 % 3 = 1 and so 2 stars,
    // level 61 gives 60 / 20 % 3 = 0 and so 1 star.
    for (int level = 1; level <= 80; ++level) progress.stars[level] = 1 + (level - 1) / 20 % 3;  // 1, 2, 3, 1 a world
    // Sits on the border to catch a range that is off by one. World 2 holds 19 * 2 + 3 = 41, but
    // summing levels 20 to 39 would give 1 + 38 = 39.
    progress.stars[40] = 3;                                                                      // world 2's last level
    MainMenuScene menu(progress);
    EXPECT_EQ(Card(menu, 0).starRatingOfWorld->Text(), "20/60");
    EXPECT_EQ(Card(menu, 1).starRatingOfWorld->Text(), "41/60");
    EXPECT_EQ(Card(menu, 2).starRatingOfWorld->Text(), "60/60");
    EXPECT_EQ(Card(menu, 3).starRatingOfWorld->Text(), "20/60");
}

TEST(WorldMaker, WhenEverythingIsWonThePlaceholderShowsNoStarsToWin) {
    MainMenuScene menu(Progress{80, {}, {}});
    // The placeholder has no levels, so the total after the slash is 0 as well, not 60.
    EXPECT_EQ(Card(menu, 4).starRatingOfWorld->Text(), "0/0");
    EXPECT_EQ(Card(menu, 4).gameObject().GetComponent<UIImage>()->picture, "WorldSoon");
}

TEST(WorldMaker, AnOpenCardPicksItsWorldAndALockedOneIsRefused) {
    MainMenuScene menu;
    menu.Emit(EventName::PlayButton);
    menu.Frames(2);

    // On a fresh save the second world is locked, so the click reports PickedInvalid and the menu
    // stays on the world page.
    menu.Click("WorldCard2");
    EXPECT_EQ(menu.events.Count(EventName::PickedInvalid), 1);
    EXPECT_EQ(menu.events.Count(EventName::PickedWorld), 0);
    EXPECT_EQ(menu.Menu().mainMenuState, MainMenuState::WorldPick);

    menu.Click("WorldCard1");
    ASSERT_EQ(menu.events.Count(EventName::PickedWorld), 1);
    // The event carries the world's name as text, not its index.
    EXPECT_EQ(test::StringPayload(*menu.events.Of(EventName::PickedWorld)[0]), "Nebula Gate");
    EXPECT_EQ(menu.Menu().mainMenuState, MainMenuState::LevelPick);
    EXPECT_TRUE(menu.Shown("LevelScrollCanvas"));
    EXPECT_FALSE(menu.Shown("WorldScrollCanvas"));
    EXPECT_EQ(menu.Get<UIText>("WorldNameText").Text(), "Nebula Gate");
}

TEST(WorldMaker, TheFirstTouchSwitchesTheCarouselsOcclusionOn) {
    MainMenuScene menu;
    SnapCarousel& carousel = menu.Get<SnapCarousel>("WorldCarousel");
    // Off at the start, so the value read after the press can be put down to the touch.
    EXPECT_FALSE(carousel.Occlusion());
    menu.engine.input.PressPointer({20.0f, 20.0f});  // anywhere, on no button
    menu.Frames(3);
    EXPECT_TRUE(carousel.Occlusion());
}

// The paging arrows show only where they lead: none back from the first world, none on from the
// last card.
TEST(WorldMaker, TheArrowsShowOnlyWhereThereIsAPageToGoTo) {
    struct Case {
        int savedLevel;
        bool previous;
        bool next;
    };
    // The carousel waits at index 0, 2 and 4 for these saves: the first card, one in the middle,
    // and the placeholder at the end.
    for (const Case c : {Case{-1, false, true}, Case{40, true, true}, Case{80, true, false}}) {
        SCOPED_TRACE(c.savedLevel);
        MainMenuScene menu(Progress{c.savedLevel, {}, {}});
        menu.Emit(EventName::PlayButton);
        menu.Frames(2);
        EXPECT_EQ(menu.Shown("PreviousWorld"), c.previous);
        EXPECT_EQ(menu.Shown("NextWorld"), c.next);
    }
}

}  // namespace
}  // namespace vortex
