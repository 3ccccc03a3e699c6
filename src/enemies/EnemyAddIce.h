// The ice mine on a track: a plain chain ball rolling forwards over it gets ice of level 1.
#pragma once

#include "platform/core/Component.h"

#include <string_view>

namespace vortex {

class Animator;
class BallManager;
class BallSpawner;

class EnemyAddIce : public Component {
public:
    /// Name of the animation the ice-hit particles play.
    static constexpr std::string_view kPlay = "Play";

    BallManager* ballManager = nullptr;
    BallSpawner* ballSpawner = nullptr;
    Animator* iceHitParticles = nullptr;

    /// Ices a chain ball of the mine's track that rolls onto it, unless it is black, iced or rolling back.
    void OnTriggerEnter(GameObject& other) override;
};

}  // namespace vortex
