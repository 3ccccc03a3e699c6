/*
 * Checks the level grid of the main menu: what each card shows, which page opens, and what a tap
 * on a card leads to. A Progress value stands for the player's save, PickWorld fills the grid from
 * it, and the tests then read either the controller's data or the cards in view. Page views are
 * reused while the player moves through the grid, so the helpers search the cards by what they
 * show now. Taps are judged by the PickedLevel and PickedInvalid events and by the list of loaded
 * levels.
 */
#include "menus/MainMenuScene.h"

#include "menus/CellViewMaker.h"
#include "menus/LevelCellView.h"
#include "menus/LevelScrollerController.h"
#include "menus/RowCellLevelView.h"
#include "platform/ui/RecyclingScroller.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace vortex {
namespace {

using test::MainMenuScene;
using test::Progress;

LevelScrollerController& Controller(MainMenuScene& menu) {
    return menu.Get<LevelScrollerController>("LevelScrollerController");
}

// Every card of every page view, whichever page it shows now.
std::vector<RowCellLevelView*> AllCards(MainMenuScene& menu) {
    std::vector<RowCellLevelView*> cards;
    for (LevelCellView* page : menu.LevelPages()) {
        // A page may have children that are not cards; those without the component are skipped.
        for (Transform* child : page->transform().Children())
            if (auto* card = child->gameObject().GetComponent<RowCellLevelView>()) cards.push_back(card);
    }
    return cards;
}

// The shown card with that level number, or null.
RowCellLevelView* ShownCard(MainMenuScene& menu, const std::string& level) {
    // The active check comes first, so a card on a hidden page is not found even if its text
    // matches. The grid must already be on the right page, or the result is null.
    for (RowCellLevelView* card : AllCards(menu))
        if (card->gameObject().ActiveInHierarchy() && card->levelNumberText->Text() == level) return card;
    return nullptr;
}

TEST(LevelScrollerController, CardsCarryTheStarsAndBestScoresOfWonLevelsAndLockTheRest) {
    // The saved level is 22, with stars for levels 21 and 22 but a best score for 21 only.
    Progress progress{22, {{21, 3}, {22, 1}}, {{21, 5400}}};
    MainMenuScene menu(progress);
    menu.PickWorld(1);
    const std::vector<RowCellLevelView::Data>& data = Controller(menu).data;
    ASSERT_EQ(data.size(), 20u);

    struct Expected {
        std::size_t index;
        const char* number;
        int starRating;
        const char* highScore;
    };
    // Level 22 is won but has no stored score, so it reads "0". Level 23 is the next one and open,
    // with 0 stars and no score text. From 24 on the rating is -1, which marks a locked card.
    for (const Expected& e : {Expected{0, "21", 3, "5400"}, Expected{1, "22", 1, "0"}, Expected{2, "23", 0, ""},
                              Expected{3, "24", -1, ""}, Expected{19, "40", -1, ""}}) {
        SCOPED_TRACE(e.number);
        EXPECT_EQ(data[e.index].levelNumber, e.number);
        EXPECT_EQ(data[e.index].starRating, e.starRating);
        EXPECT_EQ(data[e.index].highScore, e.highScore);
    }
}

struct JumpCase {
    const char* name;
    // The last level won; -1 is a save without progress, and the next level is otherwise this
    // value plus one.
    int savedLevel;
    // Counted from 0, like openPage: world 1 holds levels 21 to 40.
    int world;
    int pages;
    int openPage;
    const char* firstLevel;  // first card's number, empty for an empty grid
};

class GridOpening : public ::testing::TestWithParam<JumpCase> {};

TEST_P(GridOpening, TheGridOpensOnTheNextLevelsPageOrAFinishedWorldsLastPage) {
    const JumpCase& c = GetParam();
    MainMenuScene menu(Progress{c.savedLevel, {}, {}});
    menu.PickWorld(c.world);
    RecyclingScroller& grid = menu.Get<RecyclingScroller>("LevelGrid");
    EXPECT_EQ(grid.PageCount(), c.pages);
    EXPECT_EQ(grid.CurrentPage(), c.openPage);
    const std::vector<RowCellLevelView::Data>& data = Controller(menu).data;
    EXPECT_EQ(data.empty() ? std::string() : data.front().levelNumber, c.firstLevel);
}

// At ten cards a page the 20 levels of a world fill two pages. Saved level 34 makes 35 the next
// one, which has index 14 in its world and so lies on page 14 / 10 = 1. Saved level 61 is past
// world three, which ends at 60, so that world opens on its last page. World index 4 has no levels
// and therefore no pages.
INSTANTIATE_TEST_SUITE_P(Saves, GridOpening,
                         ::testing::Values(JumpCase{"FreshWorldOne", -1, 0, 2, 0, "1"},
                                           JumpCase{"FinishedWorldOneOpensOnItsLastPage", 20, 0, 2, 1, "1"},
                                           JumpCase{"WorldTwoOpensOnLevel21", 20, 1, 2, 0, "21"},
                                           JumpCase{"NextLevelOnTheSecondPage", 34, 1, 2, 1, "21"},
                                           JumpCase{"WorldThreeOpensOnTheNextLevelsPage", 55, 2, 2, 1, "41"},
                                           JumpCase{"FinishedWorldThreeOpensOnItsLastPage", 61, 2, 2, 1, "41"},
                                           JumpCase{"WorldFourOpensOnLevel61", 60, 3, 2, 0, "61"},
                                           JumpCase{"AllWonLastWorld", 80, 3, 2, 1, "61"},
                                           JumpCase{"AllWonPlaceholderIsEmpty", 80, 4, 0, 0, ""}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(LevelScrollerController, PagesAreNamedAfterTheCardsTheyHold) {
    MainMenuScene menu;
    menu.PickWorld(0);
    // The names count cards from 0, so the page with levels 1 to 10 is "Cell 0 to 9".
    EXPECT_NE(menu.scene().FindIncludingInactive("Cell 0 to 9"), nullptr);
    EXPECT_NE(menu.scene().FindIncludingInactive("Cell 10 to 19"), nullptr);
}

TEST(LevelScrollerController, ARecycledCardThatShowedAPlayableLevelRefusesOnceItShowsALockedOne) {
    // One card a page, levels 1 to 3 open: moving on a few pages reuses the cards of the first pages.
    MainMenuScene menu(Progress{2, {}, {}});
    // The narrow layout has to be set before the world is picked, since the opening page below
    // depends on one card per page.
    menu.Get<CellViewMaker>("CellViewMaker").MakeLayout(480.0f, 720.0f);
    menu.PickWorld(0);
    // Remembers the card objects that are playable now, so that one of them can be recognised
    // later when it shows another level.
    std::map<RowCellLevelView*, std::string> playableBefore;
    for (RowCellLevelView* card : AllCards(menu))
        if (card->gameObject().ActiveInHierarchy() && card->buttonLeadsToLevel)
            playableBefore[card] = card->levelNumberText->Text();
    ASSERT_FALSE(playableBefore.empty());

    RecyclingScroller& grid = menu.Get<RecyclingScroller>("LevelGrid");
    ASSERT_EQ(grid.CurrentPage(), 2) << "the grid opens on level 3";
    for (int i = 0; i < 6; ++i) {
        menu.Click("NextLevelPage");
        // Gives the page time to finish moving before the next click.
        menu.Frames(30);
    }
    // Six steps from page 2 lead to page 8, which shows level 9 and is well past the three open
    // levels.
    ASSERT_EQ(grid.CurrentPage(), 8);

    RowCellLevelView* recycled = nullptr;
    for (const auto& [card, number] : playableBefore) {
        // Looks for the same object with a new number: a card seen as playable before that is now
        // in view with a level above 3.
        if (card->gameObject().ActiveInHierarchy() && std::stoi(card->levelNumberText->Text()) > 3) {
            recycled = card;
            break;
        }
    }
    ASSERT_NE(recycled, nullptr) << "no card was reused for a locked level";
    // The flag must be cleared on reuse; if it kept its old value, a tap on this locked card would
    // still lead to a level.
    EXPECT_FALSE(recycled->buttonLeadsToLevel);
    EXPECT_EQ(recycled->imageDisplay->picture, "CardLocked");
    // Only the events of the following click should count.
    menu.events.Clear();
    menu.Click(recycled->gameObject());
    menu.Frames(1);
    EXPECT_EQ(menu.events.Count(EventName::PickedInvalid), 1);
    EXPECT_EQ(menu.events.Count(EventName::PickedLevel), 0);
    EXPECT_TRUE(menu.loadedLevels.empty());
}

TEST(LevelScrollerController, ATapOnTheNextLevelLoadsItsBuildIndexAndALockedCardLoadsNothing) {
    // Saved level 20 makes 21 the next level and leaves 22 locked, and both cards are on the first
    // page of world index 1.
    MainMenuScene menu(Progress{20, {}, {}});
    menu.PickWorld(1);

    RowCellLevelView* locked = ShownCard(menu, "22");
    ASSERT_NE(locked, nullptr);
    // The locked card is tapped first, while the menu is still the active scene; the tap on level
    // 21 below loads another one.
    menu.Tap(locked->gameObject());
    EXPECT_EQ(menu.events.Count(EventName::PickedInvalid), 1);
    EXPECT_TRUE(menu.loadedLevels.empty());

    RowCellLevelView* next = ShownCard(menu, "21");
    ASSERT_NE(next, nullptr);
    menu.Tap(next->gameObject());
    ASSERT_EQ(menu.events.Count(EventName::PickedLevel), 1);
    // The payload is the level number, which is also the build index of the scene that gets
    // loaded.
    EXPECT_EQ(test::IntPayload(*menu.events.Of(EventName::PickedLevel)[0]), 21);
    EXPECT_EQ(menu.loadedLevels, std::vector<int>{21});
    EXPECT_EQ(menu.engine.scenes.ActiveBuildIndex(), 21);
}

TEST(LevelScrollerController, ALevelThisBuildDoesNotShipIsLockedEvenWhenItIsTheNextOne) {
    MainMenuScene menu(Progress{21, {{20, 3}}, {{20, 700}}});
    // Only scenes 0 to 20 exist here, so level 21 has nothing to load and must read as locked
    // although the saved level is 21. The rule is set before the world is picked, because the data
    // checked below must reflect it.
    menu.engine.scenes.SetSceneExists([](int index) { return index >= 0 && index <= 20; });
    menu.PickWorld(1);
    ASSERT_FALSE(Controller(menu).data.empty());
    EXPECT_EQ(Controller(menu).data[0].levelNumber, "21");
    EXPECT_EQ(Controller(menu).data[0].starRating, -1);

    RowCellLevelView* next = ShownCard(menu, "21");
    ASSERT_NE(next, nullptr);
    menu.Tap(next->gameObject());
    EXPECT_EQ(menu.events.Count(EventName::PickedInvalid), 1);
    EXPECT_TRUE(menu.loadedLevels.empty());
}

TEST(LevelScrollerController, AWonLevelOfAnEarlierWorldLoadsToo) {
    MainMenuScene menu(Progress{20, {{7, 2}}, {{7, 900}}});
    menu.PickWorld(0);
    // With world one finished, the grid opens on its last page, levels 11 to 20. Level 7 is on the
    // first page, so without this jump ShownCard would find nothing.
    menu.Get<RecyclingScroller>("LevelGrid").JumpToDataIndex(0);
    menu.Frames(1);
    RowCellLevelView* won = ShownCard(menu, "7");
    ASSERT_NE(won, nullptr);
    menu.Click(won->gameObject());
    menu.Frames(1);
    EXPECT_EQ(menu.loadedLevels, std::vector<int>{7});
}

}  // namespace
}  // namespace vortex
