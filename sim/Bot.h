// The bot: a test and tuning player. Each time the cannon is ready it looks at the chains, picks the
// shot that makes a run of three (else one that joins an equal colour, else a swap or the shot that
// does least harm), turns it into a touch at a screen position, and hands that touch to the game's
// own input path. It reads the scene to decide but changes it only through input.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <string>
#include <vector>

namespace vortex {
class BallManager;
class Cannon;
class Engine;
class Material;
}  // namespace vortex

namespace vortex::sim {

class Bot {
public:
    explicit Bot(Engine& engine) : engine_(&engine) {}

    /// The engine's input step: queues a touch when the bot decides to act this frame.
    void Feed();

    int ShotsFired() const { return shots_; }
    int Swaps() const { return swaps_; }
    /// Relocations the bot made to step out of a laser's way.
    int Moves() const { return moves_; }
    /// What the bot did, as the run summary's "bot" member ("\"bot\":{\"shots\":3,...}").
    std::string Describe() const;

private:
    struct Aim {
        double score = -1e9;
        Vector3 point;           // world point the shot should pass through
        bool useWaiting = false;  // swap first: the waiting ball is the better one
    };

    /// What the cannon holds, read once per decision.
    struct Held {
        const Material* loaded = nullptr;
        const Material* waiting = nullptr;
        bool powerBall = false;  // bomb, paint or lightning: aimed at danger, not at colours
    };

    bool IsReady(const Cannon& cannon) const;
    static Held HeldBy(const Cannon& cannon);
    /// Keeps in best the better of it and a shot through point that meets chain ball index of
    /// track at shotAt (with the loaded ball, or the waiting one after a swap).
    void ConsiderTarget(Aim& best, const BallManager& track, int index, Vector3 shotAt, Vector3 point,
                        const Held& held) const;
    /// The best shot with the cannon standing at from (its own place, or a relocation spot).
    Aim ChooseShot(const Cannon& cannon, Vector3 from) const;
    /// The touch on a relocation spot whose best shot beats here by far; false when none does.
    bool BetterSpot(const Cannon& cannon, const Aim& here, Vector2& touch) const;
    /// The same choice where every shot slides the cannon along its row and flies straight up.
    Aim ChooseSlideShot(const Cannon& cannon) const;
    /// Score of firing a ball of colour at ball index of track, with the shot passing through point.
    double ScoreInsertion(const BallManager& track, int index, Vector3 contact, const Material* colour) const;
    /// The touch (reference pixels) that makes the cannon fire through the world point; false when
    /// no touch on the playfield can.
    bool TouchFor(const Cannon& cannon, Vector3 point, Vector2& touch) const;
    bool IsSwallowed(const Cannon& cannon, Vector2 touch) const;
    /// The touch on a relocation spot that a boss laser's sweep misses, when the sweep still to come
    /// would cross the cannon where it stands; false when there is nothing to dodge or nowhere to go.
    bool DodgeLaser(const Cannon& cannon, Vector2& touch) const;

    Engine* engine_;
    double nextActionAt_ = 0.0;
    int shots_ = 0;
    int swaps_ = 0;
    int moves_ = 0;
};

}  // namespace vortex::sim
