// The level pages: which page each recycled view shows after jumps, drags and flicks, when the
// source is asked to fill a view, and that the pages follow the keyboard focus.
#include "platform/ui/RecyclingScroller.h"

#include "UIFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vortex {
namespace {

class PageSource : public RecyclingScrollerSource {
public:
    int pages = 5;
    float size = 1280.0f;
    std::vector<int> filled;  // pages handed out, in order
    int NumberOfPages() override { return pages; }
    float PageSize() override { return size; }
    void FillPageView(GameObject& view, int page) override {
        filled.push_back(page);
        view.SetName("Page " + std::to_string(page));
    }
};

struct Pager : test::UIFixture {
    Pager() {
        GameObject& object = scene().CreateObject("LevelScroller");
        object.transform().SetPosition({640, 360, 0});
        scroller = &object.AddComponent<RecyclingScroller>();
        for (int i = 0; i < 3; ++i) {
            GameObject& view = scene().CreateObject("View", "Untagged", &object.transform());
            // Two cards per page; the left one is what the keyboard test focuses.
            for (float x : {-200.0f, 200.0f}) {
                UIButton& card = MakeButton("Card", {640 + x, 360}, &view.transform(), 200, 200);
                card.clickOnRelease = true;
            }
            views.push_back(&view);
            scroller->AddPageView(view);
        }
        scroller->SetSource(&source);
    }
    /// Pages the views show, in view order (-1: none, and then the view is hidden).
    std::vector<int> Shown() const {
        std::vector<int> pages;
        for (GameObject* view : views) {
            const int page = scroller->PageOfView(*view);
            EXPECT_EQ(view->ActiveSelf(), page >= 0);
            pages.push_back(page);
        }
        return pages;
    }
    std::vector<int> TakeFilled() { return std::exchange(source.filled, {}); }
    void Settle() {
        for (int i = 0; i < 600 && (scroller->IsMoving() || scroller->IsDragging()); ++i) Frames(1);
    }
    /// Drags from the right card of the page in view, optionally holds still, then releases.
    void Swipe(float dx, int frames, int stillFrames) {
        const float from = 840.0f;
        Hold({from, 360});
        for (int i = 1; i <= frames; ++i) MoveTo({from + dx * static_cast<float>(i) / static_cast<float>(frames), 360});
        for (int i = 0; i < stillFrames; ++i) Frames(1);
        Release({from + dx, 360});
        Settle();
    }

    PageSource source;
    RecyclingScroller* scroller = nullptr;
    std::vector<GameObject*> views;
};

using Pages = std::vector<int>;

TEST(RecyclingScroller, ViewsShowTheCurrentPageAndItsNeighboursAndAreFilledOnlyWhenHandedANewPage) {
    Pager p;
    EXPECT_EQ(p.Shown(), (Pages{-1, -1, -1}));  // no data yet: every view hidden
    p.scroller->ReloadData();
    EXPECT_EQ(p.scroller->PageCount(), 5);
    EXPECT_EQ(p.Shown(), (Pages{0, 1, -1}));
    EXPECT_EQ(p.TakeFilled(), (Pages{0, 1}));

    // Each jump: the pages the views then show and the pages the source had to fill.
    const std::vector<std::pair<int, std::pair<Pages, Pages>>> jumps = {
        {1, {{0, 1, 2}, {2}}},
        {2, {{3, 1, 2}, {3}}},
        {4, {{3, 4, -1}, {4}}},
        {3, {{3, 4, 2}, {2}}},
        {0, {{0, 1, -1}, {0, 1}}},
        {9, {{3, 4, -1}, {3, 4}}},  // clamped to the last page
    };
    for (const auto& [page, expect] : jumps) {
        SCOPED_TRACE("jump to " + std::to_string(page));
        p.scroller->JumpToDataIndex(page);
        EXPECT_EQ(p.Shown(), expect.first);
        EXPECT_EQ(p.TakeFilled(), expect.second);
    }
    EXPECT_EQ(p.scroller->CurrentPage(), 4);
    EXPECT_FLOAT_EQ(p.scroller->ScrollPosition(), 4 * 1280.0f);
    // Each view sits at its page's place relative to the viewport.
    EXPECT_FLOAT_EQ(p.views[1]->transform().Position().x, 640.0f);
    EXPECT_FLOAT_EQ(p.views[0]->transform().Position().x, 640.0f - 1280.0f);
}

TEST(RecyclingScroller, ReloadDataRefillsEveryViewInUseAndClampsToTheNewPageCount) {
    Pager p;
    p.scroller->ReloadData();
    p.scroller->JumpToDataIndex(3);
    p.TakeFilled();
    p.scroller->ReloadData();
    EXPECT_EQ(p.TakeFilled(), (Pages{2, 3, 4}));
    p.source.pages = 2;  // another world with fewer levels
    p.scroller->ReloadData();
    EXPECT_EQ(p.scroller->CurrentPage(), 1);
    EXPECT_EQ(p.Shown(), (Pages{0, 1, -1}));
    EXPECT_EQ(p.TakeFilled(), (Pages{0, 1}));
    p.source.pages = 0;
    p.scroller->ReloadData();
    EXPECT_EQ(p.Shown(), (Pages{-1, -1, -1}));
    EXPECT_EQ(p.scroller->ScrollPosition(), 0.0f);
    p.scroller->ScrollToPage(2);
    p.Frames(30);
    EXPECT_EQ(p.scroller->ScrollPosition(), 0.0f);
}

TEST(RecyclingScroller, ADragOrAFlickTurnsAtMostOnePageAndTheCardUnderTheFingerDoesNotClick) {
    struct Case {
        const char* name;
        int start;
        float dx;
        int frames, stillFrames;
        int expected;
    };
    const Case cases[] = {
        {"slow short drag stays", 1, -500, 30, 12, 1},
        {"slow drag past half a page turns", 1, -700, 30, 12, 2},
        {"short flick turns forward", 1, -80, 4, 0, 2},
        {"short flick turns back", 1, 80, 4, 0, 0},
        {"flick before the first page stays", 0, 200, 4, 0, 0},
        {"flick past the last page stays", 4, -200, 4, 0, 4},
        {"a flick that stopped before release is a slow drag", 2, -80, 4, 12, 2},
        {"a swipe longer than a page still turns one page", 1, -1500, 6, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pager p;
        p.scroller->ReloadData();
        p.scroller->JumpToDataIndex(c.start);
        p.Swipe(c.dx, c.frames, c.stillFrames);
        EXPECT_EQ(p.scroller->CurrentPage(), c.expected);
        EXPECT_FLOAT_EQ(p.scroller->ScrollPosition(), static_cast<float>(c.expected) * 1280.0f);
        EXPECT_TRUE(p.clicks.empty());
        // The page in view and its neighbours, each in exactly one view.
        const Pages shown = p.Shown();
        for (int page = std::max(0, c.expected - 1); page <= std::min(4, c.expected + 1); ++page) {
            EXPECT_EQ(std::count(shown.begin(), shown.end(), page), 1) << "page " << page;
        }
    }
}

TEST(RecyclingScroller, DraggingHandsTheFarViewTheNextPageOnceItComesNear) {
    Pager p;
    p.scroller->ReloadData();
    p.TakeFilled();
    p.Hold({1000, 360});
    p.MoveTo({700, 360});
    EXPECT_TRUE(p.TakeFilled().empty());  // page 1 is already there
    p.MoveTo({300, 360});                 // past half a page: page 1 is the current one now
    EXPECT_EQ(p.scroller->CurrentPage(), 1);
    EXPECT_EQ(p.TakeFilled(), (Pages{2}));
    p.MoveTo({900, 360});  // and back: page 2's view is free again, page 0's is kept
    EXPECT_EQ(p.Shown(), (Pages{0, 1, -1}));
    EXPECT_TRUE(p.TakeFilled().empty());
    p.Release({900, 360});
}

TEST(RecyclingScroller, PagesFollowTheKeyboardFocusOnRealTime) {
    Pager p;
    p.scroller->ReloadData();
    p.engine.time.SetTimeScale(0.0f);  // the pause menu's pages still move
    p.Key(NavigationKey::Right);       // the left card of page 0
    p.Key(NavigationKey::Right);       // its right card
    p.Key(NavigationKey::Right);       // the left card of page 1, off screen until the page turns
    EXPECT_EQ(p.scroller->TargetPage(), 1);
    p.Settle();
    EXPECT_EQ(p.scroller->CurrentPage(), 1);
    p.Key(NavigationKey::Left);
    p.Settle();
    EXPECT_EQ(p.scroller->CurrentPage(), 0);
    p.Key(NavigationKey::Submit);
    EXPECT_EQ(p.clicks, (std::vector<std::string>{"Card"}));
}

TEST(RecyclingScroller, ScrollToPageSlidesAndTheWheelTurnsPages) {
    Pager p;
    p.scroller->ReloadData();
    p.scroller->ScrollToPage(2);
    p.Frames(1);
    EXPECT_GT(p.scroller->ScrollPosition(), 0.0f);
    EXPECT_LT(p.scroller->ScrollPosition(), 2 * 1280.0f);
    p.Settle();
    EXPECT_FLOAT_EQ(p.scroller->ScrollPosition(), 2 * 1280.0f);

    p.engine.input.MovePointer({640, 360});
    p.engine.input.ScrollWheel(-1.0f);  // wheel down: the next page
    p.Frames(1);
    EXPECT_EQ(p.scroller->TargetPage(), 3);
    p.Settle();
    EXPECT_EQ(p.scroller->CurrentPage(), 3);
}

TEST(RecyclingScroller, ABadPageSizeFallsBackToTheViewportWidthAndNothingIsCreated) {
    Pager p;
    const std::size_t objects = p.scene().Objects().size();
    p.scroller->viewportWidth = 1000.0f;
    p.source.size = 0.0f;
    p.scroller->ReloadData();
    p.scroller->JumpToDataIndex(2);
    EXPECT_FLOAT_EQ(p.scroller->ScrollPosition(), 2 * p.scroller->viewportWidth);
    p.Swipe(-300, 4, 0);
    p.scroller->ReloadData();
    EXPECT_EQ(p.scene().Objects().size(), objects);
}

}  // namespace
}  // namespace vortex
