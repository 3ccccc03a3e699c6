/*
 * Passes the level on through the event bus when pressed: the number is stored under WatchRun
 * before the event is emitted, so it is in place by the time listeners are told.
 */
#include "menus/WatchRunButton.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"
#include "wiring/EventName.h"

namespace vortex {

void WatchRunButton::Awake() {
    if (UIButton* button = gameObject().GetComponent<UIButton>()) {
        button->onClick = [this] { ButtonClicked(); };
    } else {
        engine().log.Write(LogSeverity::Error, "WatchRunButton", gameObject().Name() + " has no UIButton to press");
    }
}

void WatchRunButton::ButtonClicked() {
    if (level <= 0) return;
    engine().events.SetValue(EventName::WatchRun, level);
    engine().events.Emit(EventName::WatchRun);
}

}  // namespace vortex
