// Turns a checked level into its scene: the camera, the palette's materials, and the objects the
// level's components find by name: "Track<n>" with the track's path, "Hole<n>" at its end,
// "StartPortal<n>" at its start, the cannon "Top", "SpecialEffects", and "Level", which keeps the
// level's data for the components.
#pragma once

#include "scenes/LevelDefinition.h"

#include <string>

namespace vortex {

class Scene;

/// Fills a scene whose build is open (SceneManager opens it around its builder) from a level that
/// passed the loader. Fails, with the reason in error, only on data the loader would have refused.
bool BuildLevelScene(Scene& scene, const LevelDefinition& level, std::string& error);

/// Names of the objects a track gets, for track number n (from 1).
std::string TrackObjectName(int brojStaze);
std::string HoleObjectName(int brojStaze);
std::string StartPortalObjectName(int brojStaze);

}  // namespace vortex
