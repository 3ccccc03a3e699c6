// Builds one track of a level scene: the track object with its path and every chain component of
// the track wired to each other, the track's two pools with their templates preloaded, and the
// track's marker with its victory run.
#pragma once

#include "scenes/LevelDefinition.h"

#include <string>
#include <vector>

namespace vortex {

class BallManager;
class GameObject;
class Material;
class Scene;

struct BuiltTrack {
    BallManager* manager = nullptr;
    GameObject* marker = nullptr;
};

/// Pool preload sizes for a track of path length L, as the chain's pools are sized at authoring.
struct TrackPoolSizes {
    int perColour = 0;
    int iceLevel[4] = {0, 0, 0, 0};
    int questionMark = 0;
    int blackBall = 0;
};
TrackPoolSizes ComputeTrackPoolSizes(float pathLength, int colourCount, const BallManagerData& tuning);

/// Builds the track along path inside an open scene build. palette is the level's colours in order;
/// lava is the black ball's material.
BuiltTrack BuildTrack(Scene& scene, const TrackData& track, BezierPath path, const std::vector<Material*>& palette,
                      Material* lava);

std::string MarkerObjectName(int brojStaze);

/// The overlays a hazard can put on a track's balls during play.
enum class TrackOverlay { IceLevel1, QuestionMark };
/// Adds a full track of that overlay to the track's ice pool (one per unit of path), for hazards that
/// can ice or hide balls on a track whose own chances preload few or none, so the pool never grows
/// during play. A track number with no track adds nothing.
void PreloadTrackOverlays(Scene& scene, int brojStaze, TrackOverlay overlay);

}  // namespace vortex
