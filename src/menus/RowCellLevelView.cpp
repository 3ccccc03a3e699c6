#include "menus/RowCellLevelView.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "menus/WatchRunButton.h"
#include "wiring/EventName.h"

#include <charconv>
#include <cstdlib>

namespace vortex {

namespace {

// Side stars are drawn smaller than the middle one and spaced by the same ratio.
constexpr float kSideStarRatio = 36.0f / 44.0f;
// The lock's picture (with its clear margins) takes six tenths of the card's height, a little
// narrower than high, and sits low enough to leave the whole number in sight.
constexpr float kLockHeightShare = 0.6f;
constexpr float kLockAspect = 1.25f;
// The dark badge behind the number, and the width the number may take inside it (shares of the card).
constexpr float kBadgeWidthShare = 0.62f;
constexpr float kNumberWidthShare = 0.54f;
// The number is drawn brighter on open cards than on locked ones.
constexpr Color kNumberColour{1.0f, 1.0f, 1.0f, 1.0f};
// The next level's sparks.
constexpr std::string_view kSparksAnimation = "Sparks";
// The "watch" tab: shares of the card's width.
constexpr float kWatchWidthShare = 0.8f;
constexpr float kWatchHeightShare = 0.26f;
constexpr Color kLockedNumberColour{0.55f, 0.58f, 0.68f, 1.0f};

void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void Place(GameObject* object, float x, float y) {
    if (object) object->transform().SetLocalPosition({x, y, 0.0f});
}

void Size(UIImage* image, float w, float h) {
    if (!image) return;
    image->width = w;
    image->height = h;
}

}  // namespace

void RowCellLevelView::UseWorldCards(int world) {
    if (world <= 1) {
        backgroundCardPlain = "CardPlain";
        backgroundCardBlue = "CardBlue";
        return;
    }
    const std::string n = std::to_string(world > 4 ? 4 : world);
    backgroundCardPlain = "CardPlainWorld" + n;
    backgroundCardBlue = "CardWonWorld" + n;
}

void RowCellLevelView::Awake() {
    if (!button) button = gameObject().GetComponent<UIButton>();
    if (button) {
        button->onClick = [this] { ButtonClicked(); };
    } else {
        engine().log.Write(LogSeverity::Warning, "RowCellLevelView",
                           "level card " + gameObject().Name() + " has no UIButton to press");
    }
}

void RowCellLevelView::SetData(const Data* data) {
    Show(watchButton, data && data->starRating > 0 && data->canWatch);
    if (watchRun) watchRun->level = data ? std::atoi(data->levelNumber.c_str()) : 0;
    if (!data) {
        Show(container, false);
        buttonLeadsToLevel = false;
        return;
    }
    Show(container, true);
    if (levelNumberText) levelNumberText->SetText(data->levelNumber);
    Layout(data->finalWidth);

    const int rating = data->starRating;
    if (highScoreText) highScoreText->SetText(rating > 0 ? data->highScore : std::string());
    if (levelNumberText) levelNumberText->color = rating < 0 ? kLockedNumberColour : kNumberColour;

    if (rating < 0) {
        if (imageDisplay) imageDisplay->picture = backgroundCardLocked;
        Show(leftStar, false);
        Show(midStar, false);
        Show(rightStar, false);
        Show(iconLock, true);
        Show(lastLevelEffect, false);
        buttonLeadsToLevel = false;
        return;
    }
    Show(iconLock, false);
    if (rating == 0) {
        // A recycled card may have shown a won level: the next level wears the template's own card.
        if (imageDisplay) imageDisplay->picture = backgroundCardPlain;
        Show(leftStar, false);
        Show(midStar, false);
        Show(rightStar, false);
        Show(lastLevelEffect, true);
        if (lastLevelParticle) lastLevelParticle->Play(kSparksAnimation);
        if (button) button->interactable = true;
        buttonLeadsToLevel = true;
        return;
    }
    if (imageDisplay) imageDisplay->picture = rating >= 3 ? backgroundCardGolden : backgroundCardBlue;
    Show(leftStar, true);
    Show(midStar, true);
    Show(rightStar, true);
    if (leftStarImage) leftStarImage->picture = leftStarFull;
    if (midStarImage) midStarImage->picture = rating >= 2 ? midStarFull : midStarEmpty;
    if (rightStarImage) rightStarImage->picture = rating >= 3 ? rightStarFull : rightStarEmpty;
    Show(lastLevelEffect, false);
    buttonLeadsToLevel = true;
}

void RowCellLevelView::Layout(float f) {
    if (imageDisplay) Size(imageDisplay, f, f);
    if (button) {
        button->width = f;
        button->height = f;
    }
    if (levelNumberText) {
        levelNumberText->fontSize = f / 2.0f;
        // Inside its dark badge, two-digit numbers included (they are drawn smaller to fit).
        levelNumberText->maxWidth = f * kNumberWidthShare;
        Place(&levelNumberText->gameObject(), 0.0f, f / 4.0f);
    }
    if (blackImage) {
        Size(blackImage, f * kBadgeWidthShare, f / 2.0f);
        Place(&blackImage->gameObject(), 0.0f, f / 4.0f);
    }
    const float mid = f / 4.0f;
    const float side = mid * kSideStarRatio;
    const float starY = -f * 0.1f;
    Size(midStarImage, mid, mid);
    Size(leftStarImage, side, side);
    Size(rightStarImage, side, side);
    Place(midStar, 0.0f, starY);
    Place(leftStar, -mid / kSideStarRatio, starY);
    Place(rightStar, mid / kSideStarRatio, starY);
    if (highScoreText) {
        highScoreText->fontSize = f * 0.14f;
        highScoreText->maxWidth = f * 0.9f;
        Place(&highScoreText->gameObject(), 0.0f, -f * 0.34f);
    }
    const float lockHeight = kLockHeightShare * f;
    Size(iconLockRect, lockHeight / kLockAspect, lockHeight);
    // Below the number, so a locked card still tells which level it is.
    Place(iconLock, 0.0f, -f * 0.2f);
    if (watchButton) {
        // A tab on the card's top edge, over the border, clear of the number.
        Place(watchButton, 0.0f, f * 0.5f);
        if (UIButton* press = watchButton->GetComponent<UIButton>()) {
            press->width = f * kWatchWidthShare;
            press->height = f * kWatchHeightShare;
        }
        if (UIText* label = watchButton->GetComponentInChildren<UIText>()) {
            label->fontSize = f * kWatchHeightShare * 0.62f;
            label->maxWidth = f * kWatchWidthShare * 0.9f;
        }
    }
    if (lastLevelEffect) {
        if (UIImage* glow = lastLevelEffect->GetComponent<UIImage>()) Size(glow, f * 1.3f, f * 1.3f);
    }
}

void RowCellLevelView::ButtonClicked() {
    EventBus& events = engine().events;
    int level = 0;
    const std::string shown = levelNumberText ? levelNumberText->Text() : std::string();
    const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), level);
    const bool parsed = error == std::errc{} && end == shown.data() + shown.size() && level > 0;
    if (!buttonLeadsToLevel || !parsed) {
        events.Emit(EventName::PickedInvalid);
        return;
    }
    events.SetValue(EventName::PickedLevel, level);
    events.Emit(EventName::PickedLevel);
}

}  // namespace vortex
