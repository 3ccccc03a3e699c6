/*
 * Checks how the screen size decides the size, number and places of the level cards, and how the
 * level grid pages follow from that. The tests call MakeLayout with a width and height, then
 * compare the numbers kept by CellViewMaker with the real card positions in the page views.
 * Picking a world afterwards shows that the scroller controller and the grid work with the same
 * layout.
 */
#include "menus/MainMenuScene.h"

#include "menus/CellViewMaker.h"
#include "menus/LevelCellView.h"
#include "menus/LevelScrollerController.h"
#include "menus/RowCellLevelView.h"
#include "platform/ui/RecyclingScroller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace vortex {
namespace {

using test::MainMenuScene;
using test::Progress;

struct LayoutCase {
    const char* name;
    float width, height;
    int cardsPerPage;
    int rows;
    float cardWidth;
    // World one has 20 levels, so this is 20 divided by cardsPerPage, rounded up: 6 cards a page
    // give 4 pages.
    int pagesOfWorldOne;
    // Counted from 0. Level 20 has index 19, so with 6 cards a page it is on page 19 / 6 = 3.
    int pageOfLevel20;
};

class PageLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PageLayout, TheScreenDecidesTheCardSizeAndHowManyCardsAPageHolds) {
    const LayoutCase& c = GetParam();
    // Level 20 is the next level, so the grid opens on its page.
    MainMenuScene menu(Progress{19, {}, {}});
    CellViewMaker& maker = menu.Get<CellViewMaker>("CellViewMaker");
    // The layout is changed before the world is picked, so the page numbers checked further down
    // belong to the new card count.
    maker.MakeLayout(c.width, c.height);
    EXPECT_NEAR(maker.finalWidth, c.cardWidth, 0.05f);
    EXPECT_EQ(menu.Get<LevelScrollerController>("LevelScrollerController").numberOfCellsPerRow, c.cardsPerPage);

    // Every page view uses the same places: rows centred on the grid, each row centred on x = 0.
    ASSERT_EQ(menu.LevelPages().size(), 3u);
    for (LevelCellView* view : menu.LevelPages()) {
        LevelCellView& page = *view;
        ASSERT_EQ(static_cast<int>(page.rowCellViews.size()), c.cardsPerPage);
        std::set<float> ys;
        float xSum = 0.0f;
        for (RowCellLevelView* card : page.rowCellViews) {
            // Rounded to hundredths so that tiny float differences within a row do not count as
            // extra rows.
            ys.insert(std::round(card->transform().LocalPosition().y * 100.0f) / 100.0f);
            xSum += card->transform().LocalPosition().x;
        }
        EXPECT_EQ(static_cast<int>(ys.size()), c.rows);
        // The lowest and highest rows must mirror each other around 0; with a single row both ends
        // are the same value, which must then be 0 itself.
        EXPECT_NEAR(*ys.begin() + *ys.rbegin(), 0.0f, 0.05f);
        EXPECT_NEAR(xSum, 0.0f, 0.05f);
    }

    menu.PickWorld(0);
    RecyclingScroller& grid = menu.Get<RecyclingScroller>("LevelGrid");
    EXPECT_EQ(grid.PageCount(), c.pagesOfWorldOne);
    EXPECT_EQ(grid.CurrentPage(), c.pageOfLevel20);
    // One page is as wide as the screen, whatever number of cards it holds.
    EXPECT_FLOAT_EQ(menu.Get<LevelScrollerController>("LevelScrollerController").PageSize(), c.width);
    for (const auto& card : menu.Get<LevelScrollerController>("LevelScrollerController").data)
        EXPECT_FLOAT_EQ(card.finalWidth, maker.finalWidth);
}

// At 720 pixels high the grid is 365.2 high and a card 158.8 wide with gaps of 15.9.
INSTANTIATE_TEST_SUITE_P(Screens, PageLayout,
                         ::testing::Values(LayoutCase{"NarrowOneCard", 480.0f, 720.0f, 1, 1, 158.8f, 20, 19},
                                           LayoutCase{"MediumSix", 800.0f, 720.0f, 6, 2, 158.8f, 4, 3},
                                           LayoutCase{"WideTen", 1280.0f, 720.0f, 10, 2, 158.8f, 2, 1},
                                           // A low screen keeps cards at their smallest readable size.
                                           LayoutCase{"LowScreenSmallestCards", 1280.0f, 400.0f, 10, 2, 100.0f, 2, 1}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(CellViewMaker, TheReferenceScreenHasTwoRowsOfFiveAndTheGridShrinksToOneCardWhenNarrow) {
    MainMenuScene menu;
    CellViewMaker& maker = menu.Get<CellViewMaker>("CellViewMaker");
    RecyclingScroller& grid = menu.Get<RecyclingScroller>("LevelGrid");
    EXPECT_EQ(maker.spawnedUIs, 10);
    EXPECT_NEAR(grid.viewportHeight, 720.0f * 0.5072464f, 0.01f);
    // The first row, left to right, one card width plus a gap apart.
    const float step = maker.finalWidth + maker.finalSpacing;
    for (int j = 0; j < 5; ++j)
        EXPECT_NEAR(maker.listOfRowCellScripts[static_cast<std::size_t>(j)]->transform().LocalPosition().x,
                    static_cast<float>(j - 2) * step, 0.01f);

    maker.MakeLayout(480.0f, 720.0f);
    EXPECT_EQ(maker.spawnedUIs, 1);
    // With a single card the viewport is only as high as the card is wide, about 158.8 instead of
    // 365.2.
    EXPECT_NEAR(grid.viewportHeight, maker.finalWidth, 0.01f);
    EXPECT_NEAR(grid.viewportWidth, 480.0f, 0.01f);
}

}  // namespace
}  // namespace vortex
