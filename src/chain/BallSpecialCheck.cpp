// Question-mark and black-ball rules of one track. A question mark hides a ball's colour from every
// match until a pop next to it reveals it (with a short vanishing animation); a shot that touches a
// black ball destroys that ball alone and is used up.
#include "chain/BallSpecialCheck.h"

#include "chain/BallManager.h"
#include "chain/BallMovement.h"
#include "chain/BallRemover.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "powerups/PowerUpValues.h"
#include "wiring/EventName.h"

#include <algorithm>
#include <string>

namespace vortex {

namespace {
constexpr std::string_view kQuestionMarkAnimation = "QuestionMarkAnimation";
}  // namespace

void BallSpecialCheck::Start() {
    listOfSpecialMaterials.clear();
    if (blackBallMaterial) {
        listOfSpecialMaterials.push_back(blackBallMaterial);
    } else {
        engine().log.Write(LogSeverity::Warning, "BallSpecialCheck",
                           "no black-ball material set; black balls cannot be shot away");
    }
}

bool BallSpecialCheck::Same3BreakBecauseQuestionBall(int index) const {
    if (!ballManager || !ballManager->CheckIndexValidyOnList(index)) return false;
    const BallMovement* ball = ballManager->scriptBallList[static_cast<std::size_t>(index)];
    return ball && ball->hasQuestionMark;
}

bool BallSpecialCheck::ShouldYieldBreakBecauseSpecialBall(GameObject* touched) {
    if (!ballManager || !touched) return false;
    const int index = ballManager->FindIndexOfBall(touched);
    if (!ballManager->CheckIndexValidyOnList(index)) return false;
    const Material* material = ballManager->scriptBallList[static_cast<std::size_t>(index)]->material;
    const bool special = std::find(listOfSpecialMaterials.begin(), listOfSpecialMaterials.end(), material) !=
                         listOfSpecialMaterials.end();
    if (!special || material != blackBallMaterial) return false;

    engine().events.Emit(EventName::BlackBall);
    if (ballRemover) {
        ballRemover->PopAndRemoveFromList({index}, true, false);
    } else {
        engine().log.Write(LogSeverity::Warning, "BallSpecialCheck", "no remover; black ball left in the chain");
    }
    ballManager->PodesavanjePozicijaIBrzina();
    return true;
}

void BallSpecialCheck::plusCheckOnGivenIndex(int index) {
    if (!ballManager) return;
    for (int j = index + 1; ballManager->CheckIndexValidyOnList(j); ++j) {
        BallMovement& ball = *ballManager->scriptBallList[static_cast<std::size_t>(j)];
        // The first ball without a mark shields every mark beyond it.
        if (!ball.hasQuestionMark) break;
        CheckAndRemoveQuestionMarkWithAnimation(ball);
    }
}

void BallSpecialCheck::minusCheckOnGivenIndex(int index) {
    if (!ballManager) return;
    for (int j = index - 1; ballManager->CheckIndexValidyOnList(j); --j) {
        BallMovement& ball = *ballManager->scriptBallList[static_cast<std::size_t>(j)];
        if (!ball.hasQuestionMark) break;
        CheckAndRemoveQuestionMarkWithAnimation(ball);
    }
}

void BallSpecialCheck::CheckAndRemoveQuestionMarksAroundPopped(int index) {
    plusCheckOnGivenIndex(index);
    minusCheckOnGivenIndex(index);
}

void BallSpecialCheck::CheckAndRemoveQuestionMarkWithAnimation(BallMovement& ball) {
    if (!ball.hasQuestionMark) return;
    // Cleared at once: the ball matches normally while its overlay is still vanishing.
    ball.hasQuestionMark = false;
    GameObject* overlay = ball.questionMarkChild;
    ball.questionMarkChild = nullptr;
    if (overlay) QuestionMarkDespawnAndAnimate(*overlay);
}

void BallSpecialCheck::CheckAndRemoveQuestionMarkWithoutAnimation(BallMovement& ball) {
    if (!ball.hasQuestionMark) return;
    ball.hasQuestionMark = false;
    GameObject* overlay = ball.questionMarkChild;
    ball.questionMarkChild = nullptr;
    if (overlay && ballManager) engine().pools.Despawn(ballManager->icePoolName, *overlay);
}

void BallSpecialCheck::QuestionMarkDespawnAndAnimate(GameObject& questionMark) {
    StartRoutine(RunQuestionMarkDespawnAndAnimate(&questionMark));
}

Routine BallSpecialCheck::RunQuestionMarkDespawnAndAnimate(GameObject* questionMark) {
    const ObjectRef overlay(questionMark);
    if (Animator* animator = questionMark->GetComponent<Animator>()) animator->Play(kQuestionMarkAnimation);
    co_await WaitSeconds{PowerUpValues::AnimationTimeForQuestionMarkDespawn};
    // Someone else may have returned the overlay meanwhile (a scene reset, a pool sweep); then it
    // is no longer ours to touch.
    GameObject* still = overlay.Get();
    if (!still) co_return;
    if (Animator* animator = still->GetComponent<Animator>()) animator->Rebind();
    if (ballManager) engine().pools.Despawn(ballManager->icePoolName, *still);
}

}  // namespace vortex
