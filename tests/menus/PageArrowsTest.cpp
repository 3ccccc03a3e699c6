/*
 * Opens world picking with different saved progress and checks what surrounds the grid and the
 * carousel: arrows that appear only where there is a page to turn to, the notice in a world
 * without levels, and the card pictures of a world. The frames run after a pick or a click let the
 * views settle before they are read.
 */
#include "menus/MainMenuScene.h"

#include "menus/LevelCellView.h"
#include "menus/LevelScrollerController.h"
#include "menus/RowCellLevelView.h"
#include "platform/ui/RecyclingScroller.h"
#include "platform/ui/SnapCarousel.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

#include <gtest/gtest.h>

#include <string>

namespace vortex {
namespace {

using test::MainMenuScene;
using test::Progress;

// Reads the object's own switch and ignores its parents, unlike the scene's Shown, so an arrow is
// judged by what was decided for it.
bool Shown(MainMenuScene& menu, std::string_view name) { return menu.Object(name).ActiveSelf(); }

TEST(PageArrows, TheLevelGridShowsAnArrowOnlyWhereThereIsAPageToGoTo) {
    // A saved level of -1 writes no key, as on a fresh install, so the grid opens on its first
    // page.
    MainMenuScene menu(Progress{-1, {}, {}});
    menu.PickWorld(0);
    menu.Frames(2);
    ASSERT_EQ(menu.Get<RecyclingScroller>("LevelGrid").PageCount(), 2);
    EXPECT_FALSE(Shown(menu, "PreviousLevelPage")) << "on the first page";
    EXPECT_TRUE(Shown(menu, "NextLevelPage"));
    EXPECT_FALSE(Shown(menu, "NoLevelsYet"));

    menu.Click("NextLevelPage");
    // Thirty frames of 1/60 s give the scroll half a second to reach the next page.
    menu.Frames(30);
    EXPECT_TRUE(Shown(menu, "PreviousLevelPage"));
    EXPECT_FALSE(Shown(menu, "NextLevelPage")) << "on the last page";
}

TEST(PageArrows, AfterTheLastLevelThePlaceholderWorldSaysMoreIsComingInsteadOfAnEmptyGrid) {
    MainMenuScene menu(Progress{80, {}, {}});
    // Four worlds of 20 levels use up all 80, so index 4, the fifth card, has none to list.
    menu.PickWorld(4);
    menu.Frames(2);
    EXPECT_EQ(menu.Get<RecyclingScroller>("LevelGrid").PageCount(), 0);
    EXPECT_TRUE(Shown(menu, "NoLevelsYet"));
    EXPECT_FALSE(Shown(menu, "PreviousLevelPage"));
    EXPECT_FALSE(Shown(menu, "NextLevelPage"));
}

TEST(PageArrows, TheCarouselHasNoArrowPastItsFirstAndLastWorld) {
    MainMenuScene menu(Progress{80, {}, {}});
    menu.Emit(EventName::PlayButton);
    menu.Frames(3);
    SnapCarousel& carousel = menu.Get<SnapCarousel>("WorldCarousel");
    ASSERT_EQ(carousel.CurrentIndex(), 4) << "everything won: the carousel waits on the placeholder";
    EXPECT_TRUE(Shown(menu, "PreviousWorld"));
    EXPECT_FALSE(Shown(menu, "NextWorld"));
    carousel.SnapTo(0);
    menu.Frames(2);
    EXPECT_FALSE(Shown(menu, "PreviousWorld"));
    EXPECT_TRUE(Shown(menu, "NextWorld"));
}

TEST(PageArrows, EachWorldsGridWearsItsOwnCards) {
    // With level 45 won, 46 is the next to play. Index 2 lists levels 41 to 60, so one grid holds
    // both a won card and a plain one.
    MainMenuScene menu(Progress{45, {{41, 2}}, {{41, 800}}});
    menu.PickWorld(2);
    menu.Frames(2);
    const std::vector<RowCellLevelView::Data>& data = menu.Get<LevelScrollerController>("LevelScrollerController").data;
    ASSERT_EQ(data.size(), 20u);
    EXPECT_EQ(data.front().levelNumber, "41");
    const RowCellLevelView* won = nullptr;
    const RowCellLevelView* next = nullptr;
    for (LevelCellView* page : menu.LevelPages()) {
        for (RowCellLevelView* card : page->rowCellViews) {
            // Page views are reused, so a switched-off card may still carry a number and must not
            // be taken for a match.
            if (!card->gameObject().ActiveInHierarchy()) continue;
            if (card->levelNumberText->Text() == "41") won = card;
            if (card->levelNumberText->Text() == "46") next = card;
        }
    }
    ASSERT_NE(won, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(won->imageDisplay->picture, "CardWonWorld3");
    EXPECT_EQ(next->imageDisplay->picture, "CardPlainWorld3");
}

}  // namespace
}  // namespace vortex
