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
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "powerups/PowerUpValues.h"
#include "wiring/EventName.h"

namespace vortex {

namespace {

// The highlight's touch area when its picture gives no size (pixels).
constexpr float kDefaultHighlightSize = 110.0f;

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

bool FirstLevelTutorial::IsTutorialLevel(int buildIndex) {
    return (buildIndex >= 1 && buildIndex <= 10) || buildIndex == 15 || buildIndex == 19 || buildIndex == 20;
}

void FirstLevelTutorial::Awake() {
    tutorialLevel = scene().BuildIndex();
    if (!IsTutorialLevel(tutorialLevel)) return;

    continueTutorial = true;
    if (cannon) {
        cannon->stopInputBecauseFreeze = true;
        cannon->firstLevelTutorial = true;
    }
    if (cannonTargetValidity) cannonTargetValidity->tutorial = true;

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
        case 15: firstSpeedUp = true; break;
        case 20: continueTutorial = false; break;
        default: break;
    }
}

void FirstLevelTutorial::Start() {
    EventBus& events = engine().events;
    events.Subscribe(EventName::ReturningSpeedToNormal, [this] { OnReturningSpeedToNormal(); });
    events.Subscribe(EventName::FiredOnPlayer, [this] { OnFiredOnPlayer(); });
    events.Subscribe(EventName::TrackMarkerFinished, [this] { OnTrackMarkerFinished(); });
    events.Subscribe(EventName::TutorialComplete, [this] { OnTutorialComplete(); });
}

// --- triggers ---

void FirstLevelTutorial::OnReturningSpeedToNormal() {
    if (firstSpeedUp || !continueTutorial) return;
    // An empty track has no leading ball: no lesson yet.
    const BallMovement* leading =
        ballManager && !ballManager->scriptBallList.empty() ? ballManager->scriptBallList.front() : nullptr;
    if (leading && leading->distanceTravelled > kLeadingBallDistance) {
        firstSpeedUp = true;
        StartRoutine(WaitForPossibleChaining());
    }
    MakeHighlightTheTarget();
}

void FirstLevelTutorial::OnFiredOnPlayer() {
    if (firstShotFired || !continueTutorial) return;
    firstShotFired = true;
    enemyProjectile = engine().events.GetObject(EventName::FiredOnPlayer);
    MakeHighlightTheTarget();
    StartRoutine(WaitForPossibleChaining());
}

void FirstLevelTutorial::OnTrackMarkerFinished() {
    if (tutorialLevel != 20) return;
    ActivateTutorial();
    if (moveLocation) TutorialOnObject(*moveLocation, true);
    MakeHighlightTheTarget();
    ShowInstruction(kTutorialBossTerm);
}

void FirstLevelTutorial::OnTutorialComplete() {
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
    if (tutorialCanvas) tutorialCanvas->SetActive(true);
    if (cannonTargetValidity) cannonTargetValidity->tutorial = true;
    if (tutorialArrow) tutorialArrow->SetActive(true);
    e.events.Emit(EventName::LevelOneTutorialFreeze);
}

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
    // The touch filter judges the highlight by its rectangle where it now stands.
    MakeHighlightTheTarget();
}

void FirstLevelTutorial::LastBallTutorial() {
    if (!ballManager || ballManager->ballList.empty()) return;
    TutorialOnObject(*ballManager->ballList.front(), true);
}

void FirstLevelTutorial::MakeHighlightTheTarget() {
    if (!cannonTargetValidity || !highLightButton) return;
    const Vector3 at = highLightButton->transform().Position();
    const UIImage* picture = highLightButton->GetComponent<UIImage>();
    const float w = picture ? picture->width : kDefaultHighlightSize;
    const float h = picture ? picture->height : kDefaultHighlightSize;
    cannonTargetValidity->tutorialTargetObject = {ScreenRect{at.x - w * 0.5f, at.y - h * 0.5f, w, h}, highLightButton};
}

void FirstLevelTutorial::ShowInstruction(std::string_view term) {
    if (chainText) chainText->SetText(engine().localisation.Translate(term));
}

void FirstLevelTutorial::GrantOneBoosterIf0Available(std::string_view key) {
    SaveFile& save = engine().Save();
    if (!save.HasKey(key) || save.LoadInt(key) <= 0) save.SaveInt(key, 1);
    engine().events.Emit(EventName::ReloadBoosterAmount);
}

}  // namespace vortex
