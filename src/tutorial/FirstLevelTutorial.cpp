/*
 * Runs a level's lesson from its trigger to the player's touch. Awake subscribes the handlers and
 * sets the level's switches; a trigger then starts WaitForPossibleChaining, which after its delay
 * calls ActivateTutorial to freeze the game and PlaceLesson to position the highlight and text.
 * Level 20 has no such delay and does the same work directly in OnTrackMarkerFinished. The parts
 * share lessonWaiting_, which keeps the freeze routine alive and limits button presses, so it must
 * be set before the highlight is placed and cleared when TutorialComplete arrives.
 */
#include "tutorial/FirstLevelTutorial.h"

#include "cannon/Cannon.h"
#include "cannon/CannonTargetValidity.h"
#include "chain/BallManager.h"
#include "chain/BallMovement.h"
#include "chain/BallSpawner.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "powerups/PowerUpValues.h"
#include "wiring/EventName.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace vortex {

namespace {

// The highlight's touch area when its picture gives no size (pixels).
constexpr float kDefaultHighlightSize = 110.0f;
// The relocation spots the touch filter tests: the first two.
constexpr std::size_t kTouchedMoveLocations = 2;

// The instructions, as translation terms.
constexpr std::string_view kTutorialShootTerm = "tutorialShoot";
constexpr std::string_view kTutorialReloadTerm = "tutorialReload";
constexpr std::string_view kTutorialTryBombTerm = "tutorialTryBomb";
constexpr std::string_view kTutorialIceTerm = "tutorialIce";
constexpr std::string_view kTutorialTryPaintTerm = "tutorialTryPaint";
constexpr std::string_view kTutorialTryHourGlassTerm = "tutorialTryHourGlass";
constexpr std::string_view kTutorialReverseTerm = "tutorialReverse";
constexpr std::string_view kTutorialLighteningTerm = "tutorialLightening";
constexpr std::string_view kTutorialQuestionMarkTerm = "tutorialQuestionMark";
constexpr std::string_view kTutorialBlackTerm = "tutorialBlack";
constexpr std::string_view kTutorialEnemyProjectileTerm = "tutorialEnemyProjectile";
constexpr std::string_view kTutorialMoveTerm = "tutorialMove";
constexpr std::string_view kTutorialBossTerm = "tutorialBoss";

}  // namespace

// Levels 11 to 14 and 16 to 18 are gaps. A level added here also needs a case in PlaceLesson, or
// its trigger would freeze the game without placing a highlight or text.
bool FirstLevelTutorial::IsTutorialLevel(int buildIndex) {
    return (buildIndex >= 1 && buildIndex <= 10) || buildIndex == 15 || buildIndex == 19 || buildIndex == 20;
}

void FirstLevelTutorial::Awake() {
    EventBus& events = engine().events;
    events.Subscribe(EventName::ReturningSpeedToNormal, [this] { OnReturningSpeedToNormal(); });
    events.Subscribe(EventName::FiredOnPlayer, [this] { OnFiredOnPlayer(); });
    events.Subscribe(EventName::TrackMarkerFinished, [this] { OnTrackMarkerFinished(); });
    events.Subscribe(EventName::TutorialComplete, [this] { OnTutorialComplete(); });

    tutorialLevel = scene().BuildIndex();
    // On other levels continueTutorial stays false, so the speed and enemy-shot handlers return at
    // once; the track handler tests for level 20 itself.
    if (!IsTutorialLevel(tutorialLevel)) return;

    continueTutorial = true;
    if (cannon) {
        cannon->stopInputBecauseFreeze = true;
        cannon->firstLevelTutorial = true;
    }
    if (cannonTargetValidity) cannonTargetValidity->tutorial = true;

    // Levels 2, 3, 5 to 8 and 19 reach the default because their lessons need no extra switch
    // before play begins.
    switch (tutorialLevel) {
        case 1:
            if (ballSpawner) ballSpawner->firstLevelTutorialOn = true;
            break;
        case 4:
            if (ballSpawner) ballSpawner->tutorialIce = true;
            break;
        case 9:
            if (ballManager) ballManager->chanceOfQuestionMark = 0;
            if (ballSpawner) {
                ballSpawner->firstLevelTutorialOn = true;
                ballSpawner->questionMarkTutorial = true;
            }
            break;
        case 10:
            if (ballSpawner) ballSpawner->tutorialBlack = true;
            break;
        // Marking the speed trigger as already used leaves the first enemy shot as the one thing
        // that can start this lesson.
        case 15: firstSpeedUp = true; break;
        // Shuts off both the speed and the enemy-shot trigger, so only OnTrackMarkerFinished can
        // open the lesson here.
        case 20: continueTutorial = false; break;
        default: break;
    }
}

// --- triggers ---

void FirstLevelTutorial::OnReturningSpeedToNormal() {
    if (firstSpeedUp || !continueTutorial) return;
    // An empty track has no leading ball: no lesson yet.
    const BallMovement* leading =
        ballManager && !ballManager->scriptBallList.empty() ? ballManager->scriptBallList.front() : nullptr;
    // A leading ball still short of the distance leaves firstSpeedUp false, so the next
    // ReturningSpeedToNormal event tries again.
    if (leading && leading->distanceTravelled > kLeadingBallDistance) {
        firstSpeedUp = true;
        StartRoutine(WaitForPossibleChaining());
    }
    // Runs whether or not the lesson was started. With lessonWaiting_ still false it only hands
    // the highlight's rectangle to the cannon's touch filter and leaves the other buttons usable.
    MakeHighlightTheTarget();
}

void FirstLevelTutorial::OnFiredOnPlayer() {
    if (firstShotFired || !continueTutorial) return;
    firstShotFired = true;
    // Read while the event is being handled, because PlaceLesson needs the projectile on level 15
    // only after the delay has passed.
    enemyProjectile = engine().events.GetObject(EventName::FiredOnPlayer);
    MakeHighlightTheTarget();
    StartRoutine(WaitForPossibleChaining());
}

void FirstLevelTutorial::OnTrackMarkerFinished() {
    if (tutorialLevel != 20) return;
    // Comes before the highlight is placed: it sets lessonWaiting_, without which
    // MakeHighlightTheTarget would not restrict the buttons.
    ActivateTutorial();
    if (moveLocation) TutorialOnObject(*moveLocation, true);
    MakeHighlightTheTarget();
    ShowInstruction(kTutorialBossTerm);
}

void FirstLevelTutorial::OnTutorialComplete() {
    // Lets KeepTimeFrozenUntilTheTouch leave its loop at its next step; until then it would keep
    // forcing the time scale to 0.
    lessonWaiting_ = false;
    engine().ui.ClearOnlyAt();
    if (tutorialCanvas) tutorialCanvas->SetActive(false);
    if (tutorialArrow) tutorialArrow->SetActive(false);
    if (cam) {
        const Vector2 origin = cam->WorldToScreen(Vector3::Zero());
        transform().SetPosition({origin.x, origin.y, 0.0f});
    }
}

// --- the lesson ---

Routine FirstLevelTutorial::WaitForPossibleChaining() {
    co_await WaitSeconds{kLessonDelay};
    co_await WaitFrame{};
    ActivateTutorial();
    PlaceLesson();
}

void FirstLevelTutorial::PlaceLesson() {
    // Shared by the five booster lessons. A button that is not assigned only skips the highlight;
    // the text and the free booster still follow.
    auto onButton = [this](GameObject* button, std::string_view term, std::string_view stockKey) {
        if (button) TutorialOnObject(*button, false);
        ShowInstruction(term);
        GrantOneBoosterIf0Available(stockKey);
    };
    switch (tutorialLevel) {
        case 1: LastBallTutorial(); ShowInstruction(kTutorialShootTerm); break;
        case 2:
            if (cannon) TutorialOnObject(cannon->gameObject(), true);
            ShowInstruction(kTutorialReloadTerm);
            break;
        case 3: onButton(bombButton, kTutorialTryBombTerm, PowerUpValues::bombAmount); break;
        case 4: LastBallTutorial(); ShowInstruction(kTutorialIceTerm); break;
        case 5: onButton(paintButton, kTutorialTryPaintTerm, PowerUpValues::paintAmount); break;
        case 6: onButton(hourGlassButton, kTutorialTryHourGlassTerm, PowerUpValues::hourGlassAmount); break;
        case 7: onButton(reverseButton, kTutorialReverseTerm, PowerUpValues::reverseAmount); break;
        case 8: onButton(lighteningButton, kTutorialLighteningTerm, PowerUpValues::lighteningAmount); break;
        case 9: LastBallTutorial(); ShowInstruction(kTutorialQuestionMarkTerm); break;
        case 10: LastBallTutorial(); ShowInstruction(kTutorialBlackTerm); break;
        case 15:
            if (enemyProjectile) TutorialOnObject(*enemyProjectile, true);
            ShowInstruction(kTutorialEnemyProjectileTerm);
            break;
        case 19:
            if (moveLocation) TutorialOnObject(*moveLocation, true);
            ShowInstruction(kTutorialMoveTerm);
            break;
        default: break;
    }
}

void FirstLevelTutorial::ActivateTutorial() {
    Engine& e = engine();
    e.time.SetTimeScale(0.0f);
    // Set before the routine starts, since its loop ends as soon as it reads false.
    lessonWaiting_ = true;
    // The check keeps a second activation from adding another freeze routine beside the running
    // one.
    if (!e.routines.IsRunning(keepFrozen_)) keepFrozen_ = StartRoutine(KeepTimeFrozenUntilTheTouch());
    if (tutorialCanvas) tutorialCanvas->SetActive(true);
    if (cannonTargetValidity) cannonTargetValidity->tutorial = true;
    if (tutorialArrow) tutorialArrow->SetActive(true);
    e.events.Emit(EventName::LevelOneTutorialFreeze);
}

Routine FirstLevelTutorial::KeepTimeFrozenUntilTheTouch() {
    // Resuming the game (the pause panel, the help card, the back key, the window's focus pause)
    // sets the time scale to 1 after "GameStarted" has been heard, so the freeze is put back in the
    // routine step that follows: before the next frame's time moves. The pause itself holds this
    // routine, and only the highlight touch ends the wait.
    while (lessonWaiting_) {
        engine().time.SetTimeScale(0.0f);
        co_await WaitFrame{};
    }
}

// The highlight lives in screen pixels and the arrow in the world, so whichever of the two does
// not share the object's space gets a converted position. The arrow stands 2 units further along z
// than the target.
void FirstLevelTutorial::TutorialOnObject(const GameObject& object, bool worldObject) {
    const Vector3 p = object.transform().Position();
    if (worldObject) {
        if (highLightButton && cam) {
            const Vector2 screen = cam->WorldToScreen(p);
            highLightButton->transform().SetPosition({screen.x, screen.y, 0.0f});
        }
        if (tutorialArrow) tutorialArrow->transform().SetPosition({p.x, p.y, p.z + 2.0f});
    } else {
        if (highLightButton) highLightButton->transform().SetPosition(p);
        if (tutorialArrow && cam) tutorialArrow->transform().SetPosition(cam->ScreenToWorld({p.x, p.y}) + Vector3{0.0f, 0.0f, 2.0f});
    }
    // Must be updated before MakeHighlightTheTarget, which would otherwise build the rectangle
    // with the previous target's size.
    targetTouchSize_ = TouchSizeOf(object, worldObject);
    // The touch filter judges the highlight by its rectangle where it now stands.
    MakeHighlightTheTarget();
}

Vector2 FirstLevelTutorial::TouchSizeOf(const GameObject& object, bool worldObject) const {
    // The ring is drawn larger than a button or a spot, but the lesson's touch goes on to act as an
    // ordinary touch: accepted outside the target's own area, it would fire a shot instead of
    // pressing the booster or moving the cannon.
    if (!worldObject) {
        if (const UIButton* button = object.GetComponent<UIButton>()) {
            const Vector3 scale = object.transform().LossyScale();
            // The absolute value keeps a mirrored button usable: width 100 at scale -1.5 gives
            // 150, where -150 would fail the positive-size test and fall back to the picture.
            return {button->width * std::fabs(scale.x), button->height * std::fabs(scale.y)};
        }
        return {};
    }
    // From here on, a zero result means the object has no touch area of its own, and
    // MakeHighlightTheTarget uses the picture's size instead.
    if (!cannonTargetValidity || !cam) return {};
    const std::vector<Transform*>& spots = cannonTargetValidity->cannonMoveLocations;
    for (std::size_t i = 0; i < spots.size() && i < kTouchedMoveLocations; ++i) {
        if (spots[i] != &object.transform()) continue;
        // The tolerance reaches to both sides of the spot, hence the doubling: 0.5 units at 100
        // pixels per unit gives a square with sides of 100 pixels.
        const float side = 2.0f * cannonTargetValidity->cannonMoveWidthTolerance * cam->PixelsPerUnit();
        return {side, side};
    }
    return {};
}

void FirstLevelTutorial::LastBallTutorial() {
    // Takes the front entry of ballList. With no ball the highlight stays where it was, though
    // PlaceLesson still shows the text.
    if (!ballManager || ballManager->ballList.empty()) return;
    TutorialOnObject(*ballManager->ballList.front(), true);
}

// Builds the accepted touch rectangle around the highlight's centre. At (200, 300) with the
// default size of 110, its corner is (145, 245) and it reaches to (255, 355). Call it again
// whenever the highlight moves, because the rectangle is a snapshot of the position.
void FirstLevelTutorial::MakeHighlightTheTarget() {
    if (!cannonTargetValidity || !highLightButton) return;
    const Vector3 at = highLightButton->transform().Position();
    const UIImage* picture = highLightButton->GetComponent<UIImage>();
    float w = picture ? picture->width : kDefaultHighlightSize;
    float h = picture ? picture->height : kDefaultHighlightSize;
    // Both sides have to be positive; otherwise the picture's size, or the default, stands.
    if (targetTouchSize_.x > 0.0f && targetTouchSize_.y > 0.0f) {
        w = targetTouchSize_.x;
        h = targetTouchSize_.y;
    }
    cannonTargetValidity->tutorialTargetObject = {ScreenRect{at.x - w * 0.5f, at.y - h * 0.5f, w, h}, highLightButton};
    // Buttons elsewhere on the screen wait with the cannon: only the highlighted one may be pressed.
    if (lessonWaiting_) engine().ui.OnlyAt({at.x, at.y});
}

void FirstLevelTutorial::ShowInstruction(std::string_view term) {
    if (chainText) chainText->SetText(engine().localisation.Translate(term));
}

void FirstLevelTutorial::GrantOneBoosterIf0Available(std::string_view key) {
    SaveFile& save = engine().Save();
    // A missing, zero or negative stock becomes 1, while a stock of 3 is left as it is. The reload
    // event goes out in either case.
    if (!save.HasKey(key) || save.LoadInt(key) <= 0) save.SaveInt(key, 1);
    engine().events.Emit(EventName::ReloadBoosterAmount);
}

}  // namespace vortex
