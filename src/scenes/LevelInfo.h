// Keeps the level's data in its scene, on the object "Level", so that the components built later
// for the level (chains, cannon, health, booster bar...) can read their per-level tuning from it.
#pragma once

#include "platform/core/Component.h"
#include "scenes/LevelDefinition.h"

#include <string_view>
#include <utility>

namespace vortex {

class Scene;

class LevelInfo : public Component {
public:
    /// Name of the scene object that carries this component.
    static constexpr std::string_view kObjectName = "Level";

    explicit LevelInfo(LevelDefinition data) : level(std::move(data)) {}

    /// The level info of the scene, or nullptr in a scene that was not built from a level file.
    static const LevelInfo* Find(const Scene& scene);

    LevelDefinition level;
};

}  // namespace vortex
