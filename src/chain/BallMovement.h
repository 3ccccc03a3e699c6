// One chain ball's own movement: its distance along the track, its speed (negative rolls back), its
// track number, ice and question-mark overlays, and two per-frame duties: watching a gap in front of
// it for closing ("HoleClosed") and reporting its arrival at the hole ("KrajStaze", once per spawn).
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/path/BezierPath.h"

namespace vortex {

class GameObject;
class Material;
class PathCreator;

class BallMovement : public Component {
public:
    /// Distance from the path's start in world units; 0 at spawn.
    float distanceTravelled = 0.0f;
    /// Path speed in units per second; below zero the ball rolls backwards.
    float speed = 0.0f;
    /// Track number, from 1.
    int brojStaze = 0;
    /// Set on the first ball behind an opening: its move checks whether the opening has shut.
    bool ovaKuglaSePrati = false;
    /// Where the front edge ball of the gap stood (path distance) when the gap appeared.
    float distancaSaKojomSePoredim = 0.0f;
    PathCreator* pathCreator = nullptr;
    /// The path's last point.
    Vector3 pathEnd;
    /// The ball's colour, read from its renderer when the component wakes.
    Material* material = nullptr;
    /// 1 for a plain ball; ice of level L gives L + 1.
    int health = 1;
    GameObject* childIce = nullptr;
    bool hasIce = false;
    bool hasQuestionMark = false;
    GameObject* questionMarkChild = nullptr;
    /// "KrajStaze" already went out for this ball; reset on every OnEnable.
    bool stopSendingEvent = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    // Where the ball and its look-ahead point were found last frame: the next lookups start there.
    PathCursor onPath_;
    PathCursor ahead_;

    void WatchGap();
    void MoveAlongPath(float step);
};

}  // namespace vortex
