/*
 * Turns each enable of the component into one event that carries no value.
 */
#include "menus/ScoreDisplayOnPauseMenuCanvas.h"

#include "platform/core/Engine.h"
#include "wiring/EventName.h"

namespace vortex {

void ScoreDisplayOnPauseMenuCanvas::OnEnable() { engine().events.Emit(EventName::ScoreDisplayOnPauseMenuCanvasActivated); }

}  // namespace vortex
