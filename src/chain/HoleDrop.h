// A ball falling into the hole: when a chain ball reaches its track's end, a copy of it (its colour,
// from a small pool) circles into the vortex, shrinking, and is gone in a little over half a
// second. The chain ball itself leaves the chain at once; this is only what the player sees.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"

#include <string_view>

namespace vortex {

class BallManager;
class Prefab;

class HoleDrop : public Component {
public:
    /// Pool of the falling copies, shared by the tracks of a level.
    static constexpr std::string_view kPoolName = "HoleDrop";
    /// Seconds of the fall (game time: it pauses with the game).
    static constexpr float kSeconds = 0.6f;
    /// World units from the hole's centre at which the fall starts circling.
    static constexpr float kStartRadius = 0.9f;
    /// Scale of the copy at the end of the fall (1 at its start, the chain ball's size).
    static constexpr float kEndScale = 0.1f;

    /// The track whose ends it shows; its number filters "KrajStaze".
    BallManager* ballManager = nullptr;
    /// The copy's template (a ball picture without collider or movement).
    const Prefab* dropTemplate = nullptr;

    void Start() override;

    /// Where the copy stands and how large it is a share t (0..1) into its fall towards hole,
    /// entering from the direction `from` (a unit vector from the hole towards where it came from).
    static Vector3 PositionAt(Vector3 hole, Vector3 from, float t);
    static float ScaleAt(float t);

private:
    void OnKrajStaze();
    Routine Fall(ObjectRef drop, Vector3 hole, Vector3 from);
};

}  // namespace vortex
