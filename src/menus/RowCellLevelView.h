// One level card of the level grid: the level's number on a dark plate, and by the player's progress
// a locked card with a lock, the next level to play with a glow, or a won level with its stars and
// best score on a blue (one or two stars) or golden (three stars) card. Cards are recycled as the
// player scrolls, so SetData sets every part of the card from its data each time.
#pragma once

#include "platform/core/Component.h"

#include <string>

namespace vortex {

class Animator;

class GameObject;
class UIButton;
class UIImage;
class UIText;
class WatchRunButton;

class RowCellLevelView : public Component {
public:
    /// What one card shows.
    struct Data {
        /// The level number N (its build index), as text.
        std::string levelNumber;
        /// -1 locked, 0 the next level to play, 1 to 3 the stars won.
        int starRating = -1;
        /// The best score as text; empty for the next level and locked levels.
        std::string highScore;
        /// The card's width and height (reference pixels).
        float finalWidth = 100.0f;
        /// A won level with a kept run: the card offers "watch".
        bool canWatch = false;
    };

    GameObject* container = nullptr;
    UIText* levelNumberText = nullptr;
    /// The card's background.
    UIImage* imageDisplay = nullptr;
    UIButton* button = nullptr;
    GameObject* leftStar = nullptr;
    GameObject* midStar = nullptr;
    GameObject* rightStar = nullptr;
    UIImage* leftStarImage = nullptr;
    UIImage* midStarImage = nullptr;
    UIImage* rightStarImage = nullptr;
    std::string leftStarFull = "StarFull";
    std::string midStarFull = "StarFull";
    std::string rightStarFull = "StarFull";
    std::string midStarEmpty = "StarEmpty";
    std::string rightStarEmpty = "StarEmpty";
    std::string backgroundCardBlue = "CardBlue";
    std::string backgroundCardGolden = "CardGolden";
    std::string backgroundCardLocked = "CardLocked";
    /// The background of the next level to play (the card template's own).
    std::string backgroundCardPlain = "CardPlain";
    /// The dark plate behind the number.
    UIImage* blackImage = nullptr;
    GameObject* iconLock = nullptr;
    UIImage* iconLockRect = nullptr;
    /// The glow on the next level to play.
    GameObject* lastLevelEffect = nullptr;
    /// Its sparks, played each time the card shows the next level.
    Animator* lastLevelParticle = nullptr;
    /// The best score of a won level.
    UIText* highScoreText = nullptr;
    /// The "watch" button on a won level's card, and its script.
    GameObject* watchButton = nullptr;
    WatchRunButton* watchRun = nullptr;
    /// True when a click loads the level (the next level and won levels).
    bool buttonLeadsToLevel = false;

    /// Binds itself to the card's button.
    void Awake() override;
    /// Dresses the card in the colours of world (1 to 4): world 1's blue cards, or that world's own
    /// open and won cards ("CardPlainWorldN", "CardWonWorldN"); the golden and locked cards stay.
    void UseWorldCards(int world);
    /// Shows the data, or hides the card when there is none.
    void SetData(const Data* data);
    /// A playable card emits "PickedLevel" with its number; any other "PickedInvalid".
    void ButtonClicked();

private:
    void Layout(float f);
};

}  // namespace vortex
