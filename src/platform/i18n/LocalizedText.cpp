/*
 * Writes a term's translation into the UIText on the same object, registering for retranslation
 * only while enabled.
 */
#include "platform/i18n/LocalizedText.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIText.h"

namespace vortex {

void LocalizedText::SetTerm(std::string termName) {
    term = std::move(termName);
    Apply();
}

void LocalizedText::Apply() {
    if (UIText* text = gameObject().GetComponent<UIText>()) {
        // An empty term clears the label without a lookup.
        text->SetText(term.empty() ? std::string() : engine().localisation.Translate(term));
    }
}

void LocalizedText::OnEnable() {
    engine().localisation.Register(*this);
    // Catches up on language changes missed while unregistered.
    Apply();
}

void LocalizedText::OnDisable() { engine().localisation.Unregister(*this); }

}  // namespace vortex
