/*
 * Publishes its object's name as the picked language when pressed; the name is taken once, while
 * waking, so a later rename has no effect.
 */
#include "menus/LanguagePickScript.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"
#include "wiring/EventName.h"

namespace vortex {

void LanguagePickScript::Awake() {
    parentName = gameObject().Name();
    if (UIButton* button = gameObject().GetComponent<UIButton>()) {
        button->onClick = [this] { IndividualLanguageClicked(); };
    } else {
        engine().log.Write(LogSeverity::Warning, "LanguagePickScript",
                           "language choice " + parentName + " has no UIButton to press");
    }
}

void LanguagePickScript::IndividualLanguageClicked() {
    EventBus& events = engine().events;
    // The value goes in before the event, because listeners such as LanguageButtonScript read it
    // from the bus while handling it.
    events.SetValue(EventName::LanguageChanged, parentName);
    events.Emit(EventName::LanguageChanged);
}

}  // namespace vortex
