/*
 * Starts one endless tween on the first enable; the flag keeps later enables from stacking a
 * second turn on top of it.
 */
#include "menus/RotateFireScript.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace vortex {

void RotateFireScript::OnEnable() {
    if (alreadyRotating) return;
    alreadyRotating = true;
    engine()
        .tweens.RotateLocal(gameObject(), {0.0f, 0.0f, 360.0f}, kTurnSeconds, RotateMode::Beyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart)
        .SetUnscaled();
}

}  // namespace vortex
