/*
 * Empties the confirmation line on each disable, if one is assigned.
 */
#include "menus/ShopCanvasClearText.h"

#include "platform/ui/UIText.h"

namespace vortex {

void ShopCanvasClearText::OnDisable() {
    if (boughtToolTipText) boughtToolTipText->SetText("");
}

}  // namespace vortex
