// The world carousel: the row follows a drag, a drag cancels the card's click, a release settles
// on one card (a flick coasts further first), the ends hold, the keyboard focus brings its card to
// the centre, and occlusion switches far cards off. All of it on real time.
#include "platform/ui/SnapCarousel.h"

#include "UIFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vortex {
namespace {

struct Row : test::UIFixture {
    static constexpr float kSpacing = 420.0f;

    explicit Row(int count = 5) {
        GameObject& object = scene().CreateObject("WorldCarousel");
        object.transform().SetPosition({640, 360, 0});
        carousel = &object.AddComponent<SnapCarousel>();
        carousel->itemSpacing = kSpacing;
        carousel->itemWidth = 300.0f;
        for (int i = 0; i < count; ++i) {
            UIButton& card = MakeButton("World" + std::to_string(i + 1), {640, 360}, &object.transform(), 300, 300);
            card.clickOnRelease = true;
            carousel->AddItem(card.gameObject());
        }
    }
    /// Runs until the row is at rest (or a few seconds have passed).
    void Settle() {
        for (int i = 0; i < 600 && (carousel->IsMoving() || carousel->IsDragging()); ++i) Frames(1);
    }
    bool AtRestOnACard() const {
        const float cards = carousel->Offset() / kSpacing;
        return !carousel->IsMoving() && std::fabs(cards - std::round(cards)) < 1e-4f;
    }
    /// Drags sideways by dx pixels in the given frames, optionally holds still, then releases.
    void Swipe(float fromX, float dx, int frames, int stillFrames) {
        Hold({fromX, 360});
        for (int i = 1; i <= frames; ++i) MoveTo({fromX + dx * static_cast<float>(i) / static_cast<float>(frames), 360});
        for (int i = 0; i < stillFrames; ++i) Frames(1);
        Release({fromX + dx, 360});
    }
    SnapCarousel* carousel = nullptr;
};

TEST(SnapCarousel, TheRowFollowsADragAndTheCardUnderTheFingerDoesNotClick) {
    Row row;
    row.Hold({640, 360});
    EXPECT_NE(row.engine.ui.Pressed(), nullptr);
    row.MoveTo({632, 360});  // within the slop: still a tap
    EXPECT_FALSE(row.carousel->IsDragging());
    EXPECT_EQ(row.carousel->Offset(), 0.0f);
    row.MoveTo({600, 360});
    EXPECT_TRUE(row.carousel->IsDragging());
    EXPECT_EQ(row.engine.ui.Pressed(), nullptr);
    EXPECT_FLOAT_EQ(row.carousel->Offset(), 40.0f);
    row.MoveTo({500, 360});
    EXPECT_FLOAT_EQ(row.carousel->Offset(), 140.0f);
    EXPECT_FLOAT_EQ(row.carousel->Item(1)->transform().Position().x, 640.0f + Row::kSpacing - 140.0f);
    row.Release({500, 360});
    row.Settle();
    EXPECT_TRUE(row.clicks.empty());

    const std::string centred = "World" + std::to_string(row.carousel->CurrentIndex() + 1);
    row.Tap({640, 360});  // a plain tap still picks the centred card
    EXPECT_EQ(row.clicks, (std::vector<std::string>{centred}));
}

TEST(SnapCarousel, AReleaseSettlesOnACardAndAFlickCoastsFurtherWithinTheEnds) {
    struct Case {
        const char* name;
        int startCard;
        float fromX, dx;
        int frames, stillFrames;
        int expected;
    };
    const Case cases[] = {
        {"slow short drag goes back", 0, 900, -200, 30, 12, 0},
        {"slow drag past half a card moves on", 0, 900, -260, 30, 12, 1},
        {"flick carries past the nearest card", 0, 900, -200, 4, 0, 2},
        {"flick back from the first card stays", 0, 300, 300, 4, 0, 0},
        {"flick on from the last card stays", 4, 900, -300, 4, 0, 4},
        {"a flick that stopped before release is a slow drag", 2, 900, -100, 4, 12, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Row row;
        row.carousel->SnapTo(c.startCard);
        row.Swipe(c.fromX, c.dx, c.frames, c.stillFrames);
        float least = row.carousel->Offset(), most = least;
        for (int i = 0; i < 600 && (row.carousel->IsMoving() || row.carousel->IsDragging()); ++i) {
            row.Frames(1);
            least = std::min(least, row.carousel->Offset());
            most = std::max(most, row.carousel->Offset());
        }
        EXPECT_TRUE(row.AtRestOnACard());
        EXPECT_EQ(row.carousel->CurrentIndex(), c.expected);
        // A light rubber band past the ends at most.
        EXPECT_GE(least, -row.carousel->viewportWidth * 0.25f - 1.0f);
        EXPECT_LE(most, 4 * Row::kSpacing + row.carousel->viewportWidth * 0.25f + 1.0f);
        EXPECT_TRUE(row.clicks.empty());
    }
}

TEST(SnapCarousel, MovesOnRealTimeWhileTheGameIsPaused) {
    Row row;
    row.engine.time.SetTimeScale(0.0f);
    row.carousel->ScrollTo(3);
    row.Frames(1);
    EXPECT_GT(row.carousel->Offset(), 0.0f);
    EXPECT_LT(row.carousel->Offset(), 3 * Row::kSpacing);
    row.Frames(static_cast<int>(row.carousel->snapSeconds * 60.0f) + 1);
    EXPECT_FLOAT_EQ(row.carousel->Offset(), 3 * Row::kSpacing);

    row.Swipe(900, -260, 30, 12);
    row.Settle();
    EXPECT_EQ(row.carousel->CurrentIndex(), 4);
}

TEST(SnapCarousel, SnapToIsImmediateAndEveryMoveIsClampedToTheRow) {
    Row row;
    row.carousel->SnapTo(2);
    EXPECT_FLOAT_EQ(row.carousel->Offset(), 2 * Row::kSpacing);
    EXPECT_FALSE(row.carousel->IsMoving());
    row.carousel->SnapTo(-3);
    EXPECT_EQ(row.carousel->Offset(), 0.0f);
    row.carousel->ScrollTo(99);
    EXPECT_EQ(row.carousel->TargetIndex(), 4);
    row.Settle();
    EXPECT_EQ(row.carousel->CurrentIndex(), 4);

    Row empty(0);
    empty.carousel->SnapTo(1);
    empty.carousel->ScrollTo(1);
    empty.Frames(30);
    EXPECT_EQ(empty.carousel->Offset(), 0.0f);
    EXPECT_EQ(empty.carousel->CurrentIndex(), 0);
}

TEST(SnapCarousel, TheKeyboardFocusBringsItsCardToTheCentre) {
    Row row;
    row.Key(NavigationKey::Right);  // the first press focuses the top-left card on screen
    EXPECT_EQ(row.engine.ui.Focused(), row.carousel->Item(0)->GetComponent<UIButton>());
    for (int card : {1, 2, 3, 4, 4}) {
        row.Key(NavigationKey::Right);
        row.Settle();
        EXPECT_EQ(row.carousel->CurrentIndex(), card);
        EXPECT_TRUE(row.AtRestOnACard());
    }
    row.Key(NavigationKey::Left);
    row.Settle();
    EXPECT_EQ(row.carousel->CurrentIndex(), 3);
    row.Key(NavigationKey::Submit);
    EXPECT_EQ(row.clicks, (std::vector<std::string>{"World4"}));
}

TEST(SnapCarousel, APressOnACoastingRowStopsItWithoutClickingAndTheWheelTurnsCards) {
    Row row;
    row.Swipe(900, -200, 4, 0);
    ASSERT_TRUE(row.carousel->IsMoving());
    row.Tap({640, 360});
    row.Settle();
    EXPECT_TRUE(row.clicks.empty());
    EXPECT_TRUE(row.AtRestOnACard());

    const int before = row.carousel->CurrentIndex();
    row.engine.input.MovePointer({640, 360});
    row.engine.input.ScrollWheel(1.0f);  // wheel up: back one card
    row.Frames(1);
    row.Settle();
    EXPECT_EQ(row.carousel->CurrentIndex(), before - 1);
    row.engine.input.ScrollWheel(-0.5f);  // half a notch does nothing yet
    row.Frames(1);
    EXPECT_EQ(row.carousel->TargetIndex(), before - 1);
    row.engine.input.MovePointer({640, 650});  // outside the viewport
    row.engine.input.ScrollWheel(-1.0f);
    row.Frames(1);
    EXPECT_EQ(row.carousel->TargetIndex(), before - 1);
}

TEST(SnapCarousel, OcclusionSwitchesOffCardsWhollyOutsideTheViewport) {
    Row row;
    const auto shown = [&] {
        std::vector<bool> on;
        for (int i = 0; i < row.carousel->ItemCount(); ++i) on.push_back(row.carousel->Item(i)->ActiveSelf());
        return on;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true, true}));
    row.carousel->SetOcclusion(true);
    // Card 2's near edge is 840 - 150 = 690 px from the centre, past the viewport's 640.
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, false, false}));
    row.carousel->SnapTo(4);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, true, true}));
    row.carousel->ScrollTo(2);  // cards come back on as they come near
    row.Settle();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, true, true, false}));
    row.carousel->SetOcclusion(false);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true, true}));
}

}  // namespace
}  // namespace vortex
