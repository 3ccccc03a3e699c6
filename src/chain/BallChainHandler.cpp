#include "chain/BallChainHandler.h"

#include "chain/BallInserter.h"
#include "chain/BallManager.h"
#include "chain/BallMovement.h"
#include "chain/BallRemover.h"
#include "chain/BallSpecialCheck.h"
#include "chain/BallSpeedChanger.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "powerups/PowerUpValues.h"
#include "wiring/EventName.h"

#include <algorithm>
#include <string>

namespace vortex {

namespace {
// Black balls carry this material; a gap whose rear edge ball is black is never pulled shut.
constexpr std::string_view kBlackBallMaterialName = "LavaMaterial";
// Seconds ahead for which the rear edge ball's travel is allowed for when the gap closes.
constexpr float kLeadTime = 0.1f;
}  // namespace

RoutineId BallChainHandler::StartChainHandle() { return StartRoutine(ChainHandle()); }

void BallChainHandler::CountSameBallsAndMakeList(int indeksOdakleSeBroje3Iste) {
    if (!ballManager) return;
    std::vector<int>& run = ballManager->listaKugliUNizu;
    run.clear();
    const int s = indeksOdakleSeBroje3Iste;
    if (s < 0) {
        engine().log.Write(LogSeverity::Error, "BallChainHandler",
                           "run count from a negative index " + std::to_string(s));
        return;
    }
    const int n = static_cast<int>(ballManager->ballList.size());
    if (n < 3 || s > n - 1) return;
    const Material* color = Ball(s).material;
    // Walk by list index, not by distance, so a run can span a gap. A question mark stops the walk
    // on its side.
    for (int j = s; j < n; ++j) {
        if (HasQuestionMark(j) || Ball(j).material != color) break;
        run.push_back(j);
    }
    for (int j = s; j >= 0; --j) {
        if (HasQuestionMark(j) || Ball(j).material != color) break;
        if (j != s) run.push_back(j);
    }
}

RoutineId BallChainHandler::StartAnimacijaChainovanja(int zadatiIndeks, bool podesavanjeNakonKrajaAnimacije) {
    return StartRoutine(AnimacijaChainovanja(zadatiIndeks, podesavanjeNakonKrajaAnimacije));
}

Routine BallChainHandler::ChainHandle() {
    if (!ballManager || !ballInserter || !ballRemover) {
        engine().log.Write(LogSeverity::Warning, "BallChainHandler", "matcher without manager, inserter or remover");
        co_return;
    }
    // A second shot may start another reaction on this track while this one waits for a gap to
    // close; each keeps its own state here and shows it in the fields.
    bool continues = true;
    bool closeGapFirst = false;
    bool iceBlocks = false;
    auto show = [&] {
        chainovanjeSeNastavlja = continues;
        uslovAnimacijaChainovanja = closeGapFirst;
        iceBlokiraChain = iceBlocks;
    };
    show();
    int brojacChaina = 0;
    int a = ballInserter->insertedBallIndex;
    std::vector<int>& run = ballManager->listaKugliUNizu;

    while (continues) {
        CountSameBallsAndMakeList(a);
        if (run.size() > 2) {
            ++brojacChaina;
            if (brojacChaina > 1) {
                engine().events.SetValue(EventName::ChainTriggered, brojacChaina);
                engine().events.Emit(EventName::ChainTriggered);
            }
            if (closeGapFirst) {
                // The run lies across the gap just opened: pull the front part back first.
                const ObjectRef edge(ballManager->ballList[static_cast<std::size_t>(run.front())]);
                if (BeginGapClosing(run.front())) {
                    co_await WaitSeconds{PowerUpValues::BallAdjustmentTimeForChaining};
                    FinishGapClosing(false);
                    show();
                }
                // While the gap closed, a strike, the hole or another shot may have changed the
                // chain: find the edge ball again and count its run afresh.
                a = edge.IsValid() ? ballManager->FindIndexOfBall(edge.Raw()) : -1;
                if (a >= 0) {
                    CountSameBallsAndMakeList(a);
                } else {
                    run.clear();
                }
                if (run.size() < 3) {
                    EndReaction();
                    co_return;
                }
            }
            const std::size_t counted = run.size();
            run = ballRemover->RemoveIcedBallsFromList(run);
            if (run.size() < counted) iceBlocks = true;
            engine().events.Emit(EventName::ThreeSame);
            // A copy: listeners of the pop events must not be able to change the list being popped.
            const std::vector<int> popped = run;
            ballRemover->PopAndRemoveFromList(popped, true, false);
            run = popped;
            if (ballManager->ballList.empty()) co_return;
            // With every ball of the run iced nothing popped, and the count stays where it was.
            if (!popped.empty()) a = popped.front();
        }
        if (run.size() < 3 || iceBlocks) {
            continues = false;
        } else {
            closeGapFirst = true;
        }
        show();
        if (brojacChaina > 0 && !continues) {
            EndReaction();
            co_return;
        }
    }
    // Nothing to pop on the first look: the flag stays down and the inserter eases the ball in.
}

void BallChainHandler::EndReaction() {
    chainovanjeSeNastavlja = false;
    ballInserter->skip3SameCheckBecausedPopped = true;
    ballManager->PodesavanjePozicijaIBrzina();
}

Routine BallChainHandler::AnimacijaChainovanja(int zadatiIndeks, bool podesavanjeNakonKrajaAnimacije) {
    if (!ballManager) co_return;
    if (!BeginGapClosing(zadatiIndeks)) co_return;
    co_await WaitSeconds{PowerUpValues::BallAdjustmentTimeForChaining};
    FinishGapClosing(podesavanjeNakonKrajaAnimacije);
}

bool BallChainHandler::BeginGapClosing(int z) {
    if (!ballManager->CheckIndexValidyOnList(z - 1) || !ballManager->CheckIndexValidyOnList(z)) {
        ballManager->PodesavanjePozicijaIBrzina();
        engine().log.Write(LogSeverity::Warning, "BallChainHandler", "sprecen bag valjda");
        return false;
    }
    const BallMovement& rear = Ball(z);
    if (rear.material && rear.material->Name() == kBlackBallMaterialName) return false;
    const float d = Ball(z - 1).distanceTravelled - rear.distanceTravelled;
    // Negative: the part in front of the gap rolls back far enough in 0.2 s to meet the rear part.
    const float v = (d - kLeadTime * rear.speed - 1.0f) / -PowerUpValues::BallAdjustmentTimeForChaining;
    for (int j = z - 1; j >= 0; --j) Ball(j).speed = v;
    return true;
}

void BallChainHandler::FinishGapClosing(bool podesavanjeNakonKrajaAnimacije) {
    if (podesavanjeNakonKrajaAnimacije && ballSpeedChanger && ballSpeedChanger->pauseIsActive) {
        for (BallMovement* ball : ballManager->scriptBallList) ball->speed = 0.0f;
    }
    ballManager->PodesavanjePozicijaIBrzina();
}

BallMovement& BallChainHandler::Ball(int index) const {
    return *ballManager->scriptBallList[static_cast<std::size_t>(index)];
}

bool BallChainHandler::HasQuestionMark(int index) const {
    return ballSpecialCheck ? ballSpecialCheck->Same3BreakBecauseQuestionBall(index) : Ball(index).hasQuestionMark;
}

}  // namespace vortex
