#include "enemies/EnemyRotate.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenManager.h"

namespace vortex {

namespace {
constexpr float kSpinSeconds = 3.0f;
}  // namespace

void EnemyRotate::OnEnable() {
    if (alreadyRotating) return;
    // Each Euler angle runs linearly, so y makes a full turn per loop; a switched-off body keeps
    // its tween, which is why it is started only once.
    engine()
        .tweens.Rotate(gameObject(), {90.0f, 360.0f, 0.0f}, kSpinSeconds, RotateMode::Beyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
    alreadyRotating = true;
}

}  // namespace vortex
