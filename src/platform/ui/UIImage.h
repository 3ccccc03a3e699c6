// A picture on the screen canvas: a HUD star, a booster icon, a progress bar's fill. Its object's
// transform position is its centre in reference-screen pixels; the front end draws the named
// picture at that size, tinted, filled from the left up to fillAmount.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Material.h"

#include <string>
#include <utility>

namespace vortex {

class UIImage : public Component {
public:
    UIImage() = default;
    UIImage(std::string pictureName, float w, float h) : picture(std::move(pictureName)), width(w), height(h) {}

    /// Which picture the front end draws ("StarEmpty", "StarFull", ...).
    std::string picture;
    /// Size in reference-screen pixels.
    float width = 64.0f;
    float height = 64.0f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    /// Share drawn from the left, 0 to 1 (progress bars).
    float fillAmount = 1.0f;
};

}  // namespace vortex
