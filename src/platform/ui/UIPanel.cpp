/*
 * Keeps a panel in the interface step's list only while it is enabled.
 */
#include "platform/ui/UIPanel.h"

#include "platform/core/Engine.h"

namespace vortex {

void UIPanel::OnEnable() { engine().ui.Register(*this); }

void UIPanel::OnDisable() { engine().ui.Unregister(*this); }

}  // namespace vortex
