/*
 * Turns a click into one of two events, depending on unlocked, which starts false, so a card
 * refuses clicks until other code opens it.
 */
#include "menus/WorldCardScript.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "wiring/EventName.h"

namespace vortex {

void WorldCardScript::Awake() {
    if (UIButton* button = gameObject().GetComponent<UIButton>()) {
        button->onClick = [this] { ButtonClicked(); };
    } else {
        engine().log.Write(LogSeverity::Warning, "WorldCardScript",
                           "world card " + gameObject().Name() + " has no UIButton to press");
    }
}

void WorldCardScript::ButtonClicked() {
    EventBus& events = engine().events;
    // An open card without a name text is refused too, since it has no world to announce.
    if (!unlocked || !worldNameTextOnCard) {
        events.Emit(EventName::PickedInvalid);
        return;
    }
    events.SetValue(EventName::PickedWorld, worldNameTextOnCard->Text());
    events.Emit(EventName::PickedWorld);
}

}  // namespace vortex
