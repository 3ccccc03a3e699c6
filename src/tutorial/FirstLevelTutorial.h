// The lessons of the first levels: on levels 1 to 10, 15, 19 and 20 it holds the cannon until the
// moment to teach comes (the chain's opening rush ends, the first enemy shot, the boss's track
// opening), then stops time, darkens the screen, puts a highlight and an arrow on the thing to touch
// and shows a short instruction in the praise line. The touch on the highlight ends the lesson and
// acts as an ordinary touch. Every other level leaves it idle.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/routines/Routine.h"

#include <string_view>

namespace vortex {

class BallManager;
class BallSpawner;
class Camera;
class Cannon;
class CannonTargetValidity;
class GameObject;
class UIText;

class FirstLevelTutorial : public Component {
public:
    BallManager* ballManager = nullptr;
    GameObject* tutorialCanvas = nullptr;
    /// The highlight (a screen object with a UIImage giving its size); it becomes the cannon's
    /// tutorial target, with the touch area of the button or relocation spot it stands on (the
    /// picture's size on other targets).
    GameObject* highLightButton = nullptr;
    Camera* cam = nullptr;
    CannonTargetValidity* cannonTargetValidity = nullptr;
    /// A world object.
    GameObject* tutorialArrow = nullptr;
    Cannon* cannon = nullptr;
    UIText* chainText = nullptr;
    GameObject* bombButton = nullptr;
    GameObject* paintButton = nullptr;
    GameObject* hourGlassButton = nullptr;
    GameObject* reverseButton = nullptr;
    GameObject* lighteningButton = nullptr;
    BallSpawner* ballSpawner = nullptr;
    GameObject* moveLocation = nullptr;
    GameObject* enemyProjectile = nullptr;
    bool firstSpeedUp = false;
    bool continueTutorial = false;
    int tutorialLevel = 0;
    bool firstShotFired = false;

    /// How far (world units) the leading ball must have come before the lesson may start.
    static constexpr float kLeadingBallDistance = 2.0f;
    /// Seconds the lesson waits after its trigger, so a chain reaction under way can finish.
    static constexpr float kLessonDelay = 0.4f;

    /// True for the build indexes that teach a lesson.
    static bool IsTutorialLevel(int buildIndex);

    /// Holds the cannon, sets the level's switches (before the cannon loads its first ball) and
    /// listens for the triggers: before any Start, so the enemy shot of the level's first frame is
    /// heard.
    void Awake() override;

    /// Stops time, shows the canvas and the arrow, and tells the cannon to wait for the highlight.
    void ActivateTutorial();
    /// Puts the highlight over the object (a world object or a screen button) and the arrow above it.
    void TutorialOnObject(const GameObject& object, bool worldObject);
    /// Gives the player one of the booster when the stock is empty, so the lesson can be followed.
    void GrantOneBoosterIf0Available(std::string_view key);

    void OnReturningSpeedToNormal();
    void OnFiredOnPlayer();
    void OnTrackMarkerFinished();
    void OnTutorialComplete();

private:
    Routine WaitForPossibleChaining();
    Routine KeepTimeFrozenUntilTheTouch();
    void PlaceLesson();
    void ShowInstruction(std::string_view term);
    void MakeHighlightTheTarget();
    void LastBallTutorial();
    Vector2 TouchSizeOf(const GameObject& object, bool worldObject) const;

    /// Between the freeze and the highlight touch.
    bool lessonWaiting_ = false;
    RoutineId keepFrozen_;
    /// Pixels of the touch the lesson accepts around the highlight; zero: the highlight's picture.
    Vector2 targetTouchSize_;
};

}  // namespace vortex
