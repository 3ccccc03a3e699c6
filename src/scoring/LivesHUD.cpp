/*
 * Polls the health each frame and rewrites text and colour only on a change.
 */
#include "scoring/LivesHUD.h"

#include "level/PlayerHealth.h"
#include "platform/ui/UIText.h"

#include <string>

namespace vortex {

namespace {
constexpr Color kLivesColour{1.0f, 0.55f, 0.62f, 1.0f};
constexpr Color kLastLifeColour{1.0f, 0.2f, 0.2f, 1.0f};
}  // namespace

void LivesHUD::Update() {
    const PlayerHealth* health = PlayerHealth::instance;
    if (!text || !health) return;
    const int left = health->ReturnPlayerHealth();
    // shown_ starts at -1, so even a first reading of 0 is drawn.
    if (left == shown_) return;
    shown_ = left;
    text->SetText("\u2665 " + std::to_string(left));
    // 0 turns red as well as 1.
    text->color = left <= 1 ? kLastLifeColour : kLivesColour;
}

}  // namespace vortex
