// Wipes the shop's purchase confirmation when the shop closes, so an old "bought" line is not shown
// again the next time the player opens the shop.
#pragma once

#include "platform/core/Component.h"

namespace vortex {

class UIText;

class ShopCanvasClearText : public Component {
public:
    /// The shop's confirmation line.
    UIText* boughtToolTipText = nullptr;

    /// Clears boughtToolTipText.
    void OnDisable() override;
};

}  // namespace vortex
