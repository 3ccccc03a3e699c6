/*
 * Starts a fresh move of its own object to the target on every enabling.
 */
#include "menus/LeaderboardTextMovingIn.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace vortex {

void LeaderboardTextMovingIn::OnEnable() {
    engine().tweens.MoveLocal(gameObject(), target, kSlideSeconds).SetUnscaled();
}

}  // namespace vortex
