// The power-ups on one track's chain: bomb and paint strike around the touched ball, lightning
// around every struck ball, and the hourglass pause, the reverse and the long rewind act through
// the speed regimes.
#pragma once

#include "platform/core/Component.h"
#include "platform/routines/Routine.h"

#include <vector>

namespace vortex {

class BallIceHandler;
class BallManager;
class BallRemover;
class BallSpawner;
class BallSpeedChanger;
class GameObject;

class BallPowerUpHandler : public Component {
public:
    BallManager* ballManager = nullptr;
    BallSpawner* ballSpawner = nullptr;
    BallSpeedChanger* ballSpeedChanger = nullptr;
    BallRemover* ballRemover = nullptr;
    BallIceHandler* ballIceHandler = nullptr;
    /// Run-relative places of question marks saved by the last paint.
    std::vector<int> listaSacuvanihIndexaUpitnika;

    /// Subscribes the five power-up handlers.
    void Start() override;

    /// Starts the long rewind (a rewarded video's rewind) on this track: once no settle runs, the
    /// chain rolls back at reverseValue / 3 units per second for 3 s. reverseValue is usually the
    /// integer part of half the front ball's distance.
    RoutineId StartAddsActivateLongRewind(int reverseValue);
    /// Repaints the ball and up to 4 on each side (paintPower) or the ball alone, in one random
    /// colour, keeping distances, question marks and ice levels. Nothing when the ball left the chain.
    void ChangeColor(GameObject* udarenObjekat, bool paintPower);
    /// True when ball i is the last ball or more than 3.0 ahead of the ball behind it.
    bool BreakLoopBecauseOfHole(int i) const;
    /// Adds up to upper2 balls behind rememberedIndex, stopping at a hole; returns how many it added.
    int MarkBallsAfterHitBallForPaint(int upper2, int rememberedIndex, std::vector<int>& listaZaFarbanje);
    /// Adds up to upper balls in front of rememberedIndex, stopping at a hole (upper2 is not used:
    /// the count towards the front is upper).
    void MarkBallsBeforeHitBallForPaint(int upper2, int rememberedIndex, std::vector<int>& listaZaFarbanje, int upper);
    /// Replaces listaZaFarbanje by rememberedIndex and its reach of upper2 balls on each side
    /// (unsorted); empty when rememberedIndex is not in the chain.
    void OznacavanjeKugliZaFarbanjeIliBombu(int upper2, int rememberedIndex, std::vector<int>& listaZaFarbanje);

    /// Hourglass: every ball stops for 4 s.
    void OnPausePowerUpActivated();
    /// Reverse: the chain rolls back at 5 units per second for 1 s.
    void OnReversePowerUpActivated();
    /// Pops the touched ball and up to 3 on each side (iced ones lose a level instead).
    void OnBombHitTrack();
    /// Repaints around the touched ball when it belongs to this track.
    void OnPaintHitTrack();
    /// Pops every struck ball of this track and 2 on each side of it, ice and all.
    void OnLightiningHit();

private:
    Routine AddsActivateLongRewind(int reverseValue);
    Routine PauseTimer();
    Routine ReverseStopDisablingLowPrioSpeedSet(float seconds);
};

}  // namespace vortex
