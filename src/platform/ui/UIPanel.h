// A screen-canvas panel: a backdrop rectangle the front end draws behind the panel's children (a
// menu page, the pause card, a dialog). A modal panel takes all interface input while it is shown:
// buttons outside it do not react, and a press anywhere on the screen does not reach the playfield.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Material.h"

#include <functional>
#include <string>

namespace vortex {

class UIPanel : public Component {
public:
    UIPanel() = default;
    UIPanel(float w, float h) : width(w), height(h) {}

    /// Size in reference-screen pixels, centred on the object's position; 0 x 0 draws no backdrop.
    float width = 0.0f;
    float height = 0.0f;
    Color color{0.04f, 0.06f, 0.16f, 0.92f};
    /// Full-screen dimming drawn under the backdrop (0 for none).
    float dimScreen = 0.0f;
    bool modal = false;
    /// What the back key does while this is the top modal panel shown (a dialog closes itself);
    /// the key then goes no further. Without it the back key reaches the game as usual.
    std::function<void()> onBack;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace vortex
