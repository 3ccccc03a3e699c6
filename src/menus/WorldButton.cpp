/*
 * Binds the click in Awake and turns it into a PickedWorld event. The name is read at click time,
 * so a changed label changes what is picked.
 */
#include "menus/WorldButton.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "wiring/EventName.h"

namespace vortex {

void WorldButton::Awake() {
    if (UIButton* button = gameObject().GetComponent<UIButton>()) {
        button->onClick = [this] { ButtonClicked(); };
    } else {
        engine().log.Write(LogSeverity::Warning, "WorldButton",
                           "world button " + gameObject().Name() + " has no UIButton to press");
    }
}

void WorldButton::ButtonClicked() {
    // Without a text there is no name to send; returning here keeps an earlier PickedWorld value
    // from being announced again.
    if (!worldNameText) {
        engine().log.Write(LogSeverity::Warning, "WorldButton",
                           "world button " + gameObject().Name() + " shows no world name; nothing picked");
        return;
    }
    EventBus& events = engine().events;
    events.SetValue(EventName::PickedWorld, worldNameText->Text());
    events.Emit(EventName::PickedWorld);
}

}  // namespace vortex
