// The power-ups on one track's chain. Bomb and lightning pop the balls in their reach, the paint
// ball repaints its reach in one colour, and the hourglass, the reverse and a rewarded video's long
// rewind stop or roll back the chain through the speed changer's regimes.
//
// Bomb, paint and lightning do not wait, not even for a shot ball easing into this track; the settle
// follows its new ball by identity, so removing or inserting balls in front of it is safe.
#include "chain/BallPowerUpHandler.h"

#include "chain/BallIceHandler.h"
#include "chain/BallManager.h"
#include "chain/BallMovement.h"
#include "chain/BallRemover.h"
#include "chain/BallSpawner.h"
#include "chain/BallSpeedChanger.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "powerups/PowerUpValues.h"
#include "wiring/EventName.h"

#include <algorithm>
#include <map>
#include <string>

namespace vortex {

namespace {
void AddOnce(std::vector<int>& list, int index) {
    if (std::find(list.begin(), list.end(), index) == list.end()) list.push_back(index);
}
}  // namespace

void BallPowerUpHandler::Start() {
    EventBus& events = engine().events;
    events.Subscribe(EventName::PausePowerUpActivated, [this] { OnPausePowerUpActivated(); });
    events.Subscribe(EventName::ReversePowerUpActivated, [this] { OnReversePowerUpActivated(); });
    events.Subscribe(EventName::BombHitTrack, [this] { OnBombHitTrack(); });
    events.Subscribe(EventName::PaintHitTrack, [this] { OnPaintHitTrack(); });
    events.Subscribe(EventName::LightiningHit, [this] { OnLightiningHit(); });
}

RoutineId BallPowerUpHandler::StartAddsActivateLongRewind(int reverseValue) {
    return StartRoutine(AddsActivateLongRewind(reverseValue));
}

bool BallPowerUpHandler::BreakLoopBecauseOfHole(int i) const {
    if (!ballManager || !ballManager->CheckIndexValidyOnList(i + 1)) return true;
    const auto k = static_cast<std::size_t>(i);
    return ballManager->scriptBallList[k]->distanceTravelled - ballManager->scriptBallList[k + 1]->distanceTravelled >
           PowerUpValues::BreakLoopBecauseOfHole;
}

int BallPowerUpHandler::MarkBallsAfterHitBallForPaint(int upper2, int rememberedIndex,
                                                      std::vector<int>& listaZaFarbanje) {
    int added = 0;
    if (BreakLoopBecauseOfHole(rememberedIndex)) return added;
    for (int i = 1; i <= upper2; ++i) {
        const int a = rememberedIndex + i;
        if (ballManager->CheckIndexValidyOnList(a)) {
            AddOnce(listaZaFarbanje, a);
            ++added;
        }
        if (BreakLoopBecauseOfHole(a)) break;
    }
    return added;
}

void BallPowerUpHandler::MarkBallsBeforeHitBallForPaint(int /*upper2*/, int rememberedIndex,
                                                        std::vector<int>& listaZaFarbanje, int upper) {
    if (!ballManager) return;
    for (int step = 1; step <= upper; ++step) {
        const int j = rememberedIndex - step;
        if (!ballManager->CheckIndexValidyOnList(j)) break;
        // The hole that matters lies between ball j and the ball behind it, which is already taken.
        if (BreakLoopBecauseOfHole(j)) break;
        AddOnce(listaZaFarbanje, j);
    }
}

void BallPowerUpHandler::OznacavanjeKugliZaFarbanjeIliBombu(int upper2, int rememberedIndex,
                                                            std::vector<int>& listaZaFarbanje) {
    listaZaFarbanje.clear();
    if (!ballManager || !ballManager->CheckIndexValidyOnList(rememberedIndex)) return;
    listaZaFarbanje.push_back(rememberedIndex);
    MarkBallsAfterHitBallForPaint(upper2, rememberedIndex, listaZaFarbanje);
    MarkBallsBeforeHitBallForPaint(upper2, rememberedIndex, listaZaFarbanje, upper2);
}

void BallPowerUpHandler::OnBombHitTrack() {
    if (!ballManager || !ballRemover) return;
    GameObject* touched = engine().events.GetObject(EventName::BombHitTrack);
    if (!touched || !touched->CompareTag(ballManager->poolName)) return;
    const int r = ballManager->FindIndexOfBall(touched);
    if (r < 0) return;  // already popped by something else

    std::vector<int> reach;
    OznacavanjeKugliZaFarbanjeIliBombu(PowerUpValues::BombValue, r, reach);
    // Ice takes a bomb like a match: a level comes off and the ball stays.
    const std::vector<int> toPop = ballRemover->RemoveIcedBallsFromList(reach);
    ballRemover->PopAndRemoveFromList(toPop, true, false);
    ballManager->PodesavanjePozicijaIBrzina();
}

void BallPowerUpHandler::OnPaintHitTrack() {
    if (!ballManager) return;
    GameObject* touched = engine().events.GetObject(EventName::PaintHitTrack);
    if (!touched || !touched->CompareTag(ballManager->poolName)) return;
    ChangeColor(touched, true);
}

void BallPowerUpHandler::ChangeColor(GameObject* udarenObjekat, bool paintPower) {
    if (!ballManager || !ballRemover || !ballSpawner || !udarenObjekat) return;
    const int r = ballManager->FindIndexOfBall(udarenObjekat);
    if (r < 0) return;  // left the chain before the paint arrived

    std::vector<int> reach;
    OznacavanjeKugliZaFarbanjeIliBombu(paintPower ? PowerUpValues::PaintValue : 0, r, reach);
    std::sort(reach.begin(), reach.end());

    std::vector<float> distances;
    std::vector<Vector3> positions;
    std::map<int, int> iceLevels;
    listaSacuvanihIndexaUpitnika.clear();
    for (std::size_t k = 0; k < reach.size(); ++k) {
        const auto index = static_cast<std::size_t>(reach[k]);
        const BallMovement& ball = *ballManager->scriptBallList[index];
        distances.push_back(ball.distanceTravelled);
        positions.push_back(ballManager->ballList[index]->transform().Position());
        if (ball.hasQuestionMark) listaSacuvanihIndexaUpitnika.push_back(static_cast<int>(k));
        if (ball.hasIce) iceLevels[static_cast<int>(k)] = ball.health - 1;
    }

    if (ballIceHandler) ballIceHandler->DespawnIcePaintOrReverse(reach);
    ballRemover->PopAndRemoveFromList(reach, false, true);
    // The repainted run is not matched now; a later insertion or reaction pops it.
    ballSpawner->SpawnBallPaintPowerUp(distances, positions, listaSacuvanihIndexaUpitnika, iceLevels, reach.front());
    ballManager->PodesavanjePozicijaIBrzina();
}

void BallPowerUpHandler::OnLightiningHit() {
    if (!ballManager || !ballRemover) return;
    // Copied: popping emits events whose handlers may attach a new list under this name.
    const std::vector<GameObject*> struck = engine().events.GetObjectList(EventName::LightiningHit);

    std::vector<int> reach;
    for (GameObject* ball : struck) {
        if (!ball || !ball->CompareTag(ballManager->poolName)) continue;
        const int t = ballManager->FindIndexOfBall(ball);
        if (t < 0) continue;
        AddOnce(reach, t);
        for (int j = 0; j < PowerUpValues::LightiningValue; ++j) {
            if (ballManager->CheckIndexValidyOnList(t + j + 1)) AddOnce(reach, t + j + 1);
            if (ballManager->CheckIndexValidyOnList(t - j - 1)) AddOnce(reach, t - j - 1);
        }
    }
    // A beam that missed this track leaves it alone, including its (possibly finished) victory check.
    if (reach.empty()) return;

    std::sort(reach.begin(), reach.end());
    if (ballIceHandler) ballIceHandler->DespawnIcePaintOrReverse(reach);
    ballRemover->PopAndRemoveFromList(reach, true, false);
    ballManager->PodesavanjePozicijaIBrzina();
}

void BallPowerUpHandler::OnPausePowerUpActivated() {
    if (!ballSpeedChanger) return;
    ballSpeedChanger->pauseIsActive = true;
    ballSpeedChanger->StartSpeedSetterByPowerUp(0.0f, PowerUpValues::PauseValue, false);
    StartRoutine(PauseTimer());
}

void BallPowerUpHandler::OnReversePowerUpActivated() {
    if (!ballSpeedChanger) return;
    ballSpeedChanger->reverseIsActive = true;
    ballSpeedChanger->StartSpeedSetterByPowerUp(-PowerUpValues::ReverseValue, PowerUpValues::ReverseTime, true);
    StartRoutine(ReverseStopDisablingLowPrioSpeedSet(PowerUpValues::ReverseTime));
}

Routine BallPowerUpHandler::AddsActivateLongRewind(int reverseValue) {
    if (!ballManager || !ballSpeedChanger) co_return;
    while (ballManager->smoothDampIsRunning) co_await WaitFrame{};
    engine().events.Emit(EventName::LongRewind);
    ballSpeedChanger->reverseIsActive = true;
    // Real division, so the chain rolls back by the whole reverseValue in the rewind's time.
    const float speed = static_cast<float>(reverseValue) / -PowerUpValues::AddReverseTime;
    ballSpeedChanger->StartSpeedSetterByPowerUp(speed, PowerUpValues::AddReverseTime, true);
    StartRoutine(ReverseStopDisablingLowPrioSpeedSet(PowerUpValues::AddReverseTime));
}

Routine BallPowerUpHandler::PauseTimer() {
    co_await WaitSeconds{PowerUpValues::PauseValue};
    // A second hourglass started its own timer; the first one to end lifts the pause.
    if (ballSpeedChanger) ballSpeedChanger->pauseIsActive = false;
    if (ballManager) ballManager->PodesavanjePozicijaIBrzina();
}

Routine BallPowerUpHandler::ReverseStopDisablingLowPrioSpeedSet(float seconds) {
    co_await WaitSeconds{seconds};
    if (ballSpeedChanger) ballSpeedChanger->reverseIsActive = false;
    if (ballManager) ballManager->PodesavanjePozicijaIBrzina();
}

}  // namespace vortex
