/*
 * Ties the UIButton on the same object to the event bus while waking; a button without one only
 * logs a warning.
 */
#include "menus/DefaultButtonScript.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"

namespace vortex {

void DefaultButtonScript::Awake() {
    if (UIButton* button = gameObject().GetComponent<UIButton>()) {
        button->onClick = [this] { ButtonClicked(); };
    } else {
        engine().log.Write(LogSeverity::Warning, "DefaultButtonScript",
                           "button " + gameObject().Name() + " has no UIButton to press");
    }
}

// The name is read at each press, so renaming the object changes the event it emits.
void DefaultButtonScript::ButtonClicked() { engine().events.Emit(gameObject().Name()); }

}  // namespace vortex
