// All the ways balls leave one track: pops with effects, quiet removal, falling into the hole, the
// boss dying, plus the test for an emptied track that sends "PobedaNaOvomMenadzeru".
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/routines/Routine.h"

#include <vector>

namespace vortex {

class BallIceHandler;
class BallManager;
class BallMovement;
class BallSpecialCheck;
class Material;

class BallRemover : public Component {
public:
    BallManager* ballManager = nullptr;
    BallIceHandler* ballIceHandler = nullptr;
    BallSpecialCheck* ballSpecialCheck = nullptr;
    /// How far (percent of the path) the lead ball is; sampled on pops once the chain is down to
    /// 24 balls.
    float percentageOfPath = 0.0f;

    /// Subscribes the three handlers below.
    void Start() override;

    /// Removes the listed balls (chain indexes); with checkVictory runs the exhausted check, with
    /// justDespawn without effects.
    void PopAndRemoveFromList(const std::vector<int>& lista, bool checkVictory, bool justDespawn);
    /// Takes iced balls out of a run (each loses one level); returns the rest, sorted.
    std::vector<int> RemoveIcedBallsFromList(const std::vector<int>& lista);
    /// The track-exhausted check: with the chain empty and nothing left to spawn, emits
    /// "PobedaNaOvomMenadzeru" with the track number and that distance (path units).
    void ProveraKrajaKugliUsledUklanjanja(float lastBallDistanceTravelled);
    /// Pops the ball at that index with effects ("SpawnPopParticles", revealed question marks) and
    /// returns it to its pool; it stays in the lists for the caller to remove.
    void RemoveBallWithPop(int zadatiIndeks);
    /// Takes one entry of that colour off the cannon's colours in use (black balls have none).
    void RemoveFromCannon(const Material* material);
    /// True for the cannon's colours, whose balls live in the track's poolName.
    bool IsObjectInRegularPoolBasedOnMaterial(const Material* material) const;
    /// Returns the ball at that index to its pool (by its colour); it stays in the lists.
    void DespawnFromPoolBasedOnIndex(int index);
    /// Returns the ball to its pool, chosen by its renderer's material.
    void DespawnFromPoolBasedOnObjectGetMaterial(GameObject& ball);
    /// Removes the ball from ballList and its movement from scriptBallList, by identity.
    void RemoveBallFromBallAndScriptList(GameObject* ball, BallMovement* movement);

    /// A ball of this track reached the hole: it is removed quietly once no settle runs.
    void OnKrajStaze();
    /// The boss is dead: every ball of the track pops.
    void OnBossDied();
    /// Some track was won: the front ball's last progress goes to the save file.
    void OnPobedaNaOvomMenadzeru();

private:
    /// Waits for the track to be unlocked, then takes the ball off the track and the colours in
    /// use, strips its overlays and returns it to its pool.
    Routine RemoveBallOnPathEnd(ObjectRef ball);
};

}  // namespace vortex
