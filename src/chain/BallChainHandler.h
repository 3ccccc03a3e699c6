// Matching and chain reactions on one track: counts the run of equal colours through an inserted
// ball, pops a run of three or more, and as long as the balls meeting across the fresh gap form
// another run, pulls the front part back to close the gap (0.2 s) and pops that run too, counting
// the chain for the combo.
#pragma once

#include "platform/core/Component.h"
#include "platform/routines/Routine.h"

namespace vortex {

class BallInserter;
class BallManager;
class BallMovement;
class BallRemover;
class BallSpecialCheck;
class BallSpeedChanger;

class BallChainHandler : public Component {
public:
    BallInserter* ballInserter = nullptr;
    BallManager* ballManager = nullptr;
    BallRemover* ballRemover = nullptr;
    BallSpeedChanger* ballSpeedChanger = nullptr;
    BallSpecialCheck* ballSpecialCheck = nullptr;
    bool chainovanjeSeNastavlja = false;
    bool uslovAnimacijaChainovanja = false;
    bool iceBlokiraChain = false;

    /// The matching routine for the inserter's insertedBallIndex; its first step (the first
    /// count and pop) runs before this returns.
    RoutineId StartChainHandle();
    /// Fills the manager's listaKugliUNizu with the run through that index.
    void CountSameBallsAndMakeList(int indeksOdakleSeBroje3Iste);
    /// Starts the gap-closing routine for the gap in front of ball zadatiIndeks.
    RoutineId StartAnimacijaChainovanja(int zadatiIndeks, bool podesavanjeNakonKrajaAnimacije);

private:
    Routine ChainHandle();
    Routine AnimacijaChainovanja(int zadatiIndeks, bool podesavanjeNakonKrajaAnimacije);
    /// Ends a reaction that popped something: no settle follows, the chain is re-spaced.
    void EndReaction();
    /// Sets the part in front of the gap before ball z rolling back; false when there is nothing
    /// to close (no ball in front, which re-spaces the chain, or a black edge ball).
    bool BeginGapClosing(int z);
    /// After the 0.2 s roll back: stops the chain again under the pause power-up (when asked) and
    /// re-spaces it, which joins the two parts.
    void FinishGapClosing(bool podesavanjeNakonKrajaAnimacije);
    BallMovement& Ball(int index) const;
    bool HasQuestionMark(int index) const;
};

}  // namespace vortex
