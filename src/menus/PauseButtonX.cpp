/*
 * Turns a press of the close button into one of two events, chosen by a flag that
 * PausedGamePanelManager switches.
 */
#include "menus/PauseButtonX.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"
#include "wiring/EventName.h"

namespace vortex {

void PauseButtonX::Awake() {
    if (UIButton* button = gameObject().GetComponent<UIButton>()) {
        button->onClick = [this] { PauseButtonXClicked(); };
    } else {
        engine().log.Write(LogSeverity::Warning, "PauseButtonX",
                           "close button " + gameObject().Name() + " has no UIButton to press");
    }
}

void PauseButtonX::PauseButtonXClicked() {
    // The flag is read at the press, so changing it needs no new binding of onClick.
    engine().events.Emit(gameIsLost ? EventName::SkippedRewind : EventName::PauseButton);
}

}  // namespace vortex
