/*
 * Drives a single level card through SetData and reads its widgets back. Every test builds a main
 * menu scene and takes the first cell of the first row on the first level page, so the card is one
 * the menu itself made. The parameterised test shows one record over another, to catch anything
 * left from the earlier one. The remaining tests check the layout worked out from the record's
 * width, the empty card, and the event a click sends.
 */
#include "menus/MainMenuScene.h"

#include "menus/LevelCellView.h"
#include "menus/RowCellLevelView.h"
#include "platform/render/Animator.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

#include <gtest/gtest.h>

#include <string>

namespace vortex {
namespace {

using test::MainMenuScene;
using Data = RowCellLevelView::Data;

struct CardCase {
    // Below 0 the card is locked, 0 is open with no stars yet, and 1 to 3 is the number of stars
    // won.
    int starRating;
    const char* background;
    const char* stars;  // left, middle, right: F full, E empty, - hidden
    bool lock;
    bool glow;
    bool leadsToLevel;
    const char* bestScore;
};

// Folds the three star objects into one string, so a mismatch prints the whole row. The hidden
// test comes first because the picture of an inactive star does not matter. A picture that is
// neither star gives '?', which matches no expected string. Rating 2 reads as "FFE".
std::string StarsShown(const RowCellLevelView& card) {
    std::string shown;
    for (auto [object, image] : {std::pair{card.leftStar, card.leftStarImage}, std::pair{card.midStar, card.midStarImage},
                                 std::pair{card.rightStar, card.rightStarImage}}) {
        shown += !object->ActiveSelf() ? '-' : image->picture == "StarFull" ? 'F' : image->picture == "StarEmpty" ? 'E' : '?';
    }
    return shown;
}

class CardDisplay : public ::testing::TestWithParam<CardCase> {};

TEST_P(CardDisplay, TheStarRatingDecidesEveryPartOfTheCardWhateverItShowedBefore) {
    const CardCase& c = GetParam();
    MainMenuScene menu;
    RowCellLevelView& card = *menu.LevelPages().front()->rowCellViews.front();
    // The card showed the opposite kinds of level before: everything must be set afresh.
    for (int before : {3, -1, 0}) {
        SCOPED_TRACE("after a card of rating " + std::to_string(before));
        // The number "9" and the score "777" differ from what follows, so a text that SetData
        // failed to rewrite would show up.
        const Data previous{"9", before, before > 0 ? "777" : "", 160.0f};
        card.SetData(&previous);
        // Read after the earlier card is set, because a card of rating 0 plays the sparks too. The
        // difference then counts the second SetData alone.
        const int playsBefore = card.lastLevelParticle->PlayCount();
        const Data data{"12", c.starRating, c.starRating > 0 ? "4200" : "", 160.0f};
        card.SetData(&data);
        // For rating 0 shown after rating 0 the glow is already on, yet the sparks must play once
        // more.
        EXPECT_EQ(card.lastLevelParticle->PlayCount() - playsBefore, c.glow ? 1 : 0) << "the sparks play with the glow";

        EXPECT_TRUE(card.container->ActiveSelf());
        EXPECT_EQ(card.levelNumberText->Text(), "12");
        EXPECT_EQ(card.imageDisplay->picture, c.background);
        EXPECT_EQ(StarsShown(card), c.stars);
        EXPECT_EQ(card.iconLock->ActiveSelf(), c.lock);
        EXPECT_EQ(card.lastLevelEffect->ActiveSelf(), c.glow);
        EXPECT_EQ(card.buttonLeadsToLevel, c.leadsToLevel);
        EXPECT_EQ(card.highScoreText->Text(), c.bestScore);
    }
}

INSTANTIATE_TEST_SUITE_P(Ratings, CardDisplay,
                         ::testing::Values(CardCase{-1, "CardLocked", "---", true, false, false, ""},
                                           CardCase{0, "CardPlain", "---", false, true, true, ""},
                                           CardCase{1, "CardBlue", "FEE", false, false, true, "4200"},
                                           CardCase{2, "CardBlue", "FFE", false, false, true, "4200"},
                                           CardCase{3, "CardGolden", "FFF", false, false, true, "4200"}),
                         [](const auto& testCase) {
                             // GoogleTest allows letters, digits and underscores in these names,
                             // so the minus sign of -1 cannot appear.
                             return testCase.param.starRating < 0 ? std::string("Locked")
                                                              : "Rating" + std::to_string(testCase.param.starRating);
                         });

TEST(RowCellLevelView, TheCardIsLaidOutForItsWidth) {
    MainMenuScene menu;
    RowCellLevelView& card = *menu.LevelPages().front()->rowCellViews.front();
    // The lock sizes and position below are read from a locked card, hence rating -1.
    const Data data{"5", -1, "", 160.0f};
    card.SetData(&data);
    EXPECT_FLOAT_EQ(card.imageDisplay->width, 160.0f);
    EXPECT_FLOAT_EQ(card.button->width, 160.0f);
    EXPECT_FLOAT_EQ(card.levelNumberText->fontSize, 80.0f);
    EXPECT_FLOAT_EQ(card.levelNumberText->transform().LocalPosition().y, 40.0f);
    EXPECT_FLOAT_EQ(card.blackImage->height, 80.0f);
    EXPECT_FLOAT_EQ(card.midStarImage->width, 40.0f);
    // The side stars are smaller than the middle one: 40 * 36 / 44 is about 32.73. Their distance
    // from it grows by the inverse ratio, about 48.89.
    EXPECT_NEAR(card.leftStarImage->width, 40.0f * 36.0f / 44.0f, 1e-4f);
    EXPECT_NEAR(card.rightStar->transform().LocalPosition().x - card.midStar->transform().LocalPosition().x,
                40.0f * 44.0f / 36.0f, 1e-4f);
    EXPECT_FLOAT_EQ(card.iconLockRect->height, 96.0f);
    EXPECT_FLOAT_EQ(card.iconLockRect->width, 76.8f);
    // The lock stays on the card, its picture's top under the number's middle (its clear margin
    // then leaves the number's lower edge in sight).
    const float lockY = card.iconLock->transform().LocalPosition().y;
    // With the lock 96 high and the number at y 40, these two checks leave lockY a narrow band: at
    // least -80 + 48 = -32, and below 40 - 20 - 48 = -28.
    EXPECT_GE(lockY - card.iconLockRect->height / 2.0f, -80.0f);
    EXPECT_LT(lockY + card.iconLockRect->height / 2.0f, card.levelNumberText->transform().LocalPosition().y - 20.0f);
}

TEST(RowCellLevelView, NoDataHidesTheCardAndAPlayableCardEmitsItsNumber) {
    MainMenuScene menu;
    menu.PickWorld(0);
    RowCellLevelView& card = *menu.LevelPages().front()->rowCellViews.front();
    card.SetData(nullptr);
    EXPECT_FALSE(card.container->ActiveSelf());

    const Data data{"17", 2, "300", 158.8f};
    card.SetData(&data);
    // Drops what the setup sent, so the count below belongs to the click.
    menu.events.Clear();
    card.ButtonClicked();
    // Must stop the test on failure, since the next line indexes the first event.
    ASSERT_EQ(menu.events.Count(EventName::PickedLevel), 1);
    EXPECT_EQ(test::IntPayload(*menu.events.Of(EventName::PickedLevel)[0]), 17);
}

}  // namespace
}  // namespace vortex
