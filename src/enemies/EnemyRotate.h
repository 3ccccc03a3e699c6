// The endless spin of an enemy's body: a linear full turn every 3 seconds in scaled time, started
// the first time the body is switched on and never doubled by switching it on again.
#pragma once

#include "platform/core/Component.h"

namespace vortex {

class EnemyRotate : public Component {
public:
    /// The spin has been started.
    bool alreadyRotating = false;

    void OnEnable() override;
};

}  // namespace vortex
