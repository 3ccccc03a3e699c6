// Puts the translation of a term into its object's UIText, and again whenever the language or a
// text parameter changes. A menu label, a panel headline, a tutorial instruction.
#pragma once

#include "platform/core/Component.h"

#include <string>
#include <utility>

namespace vortex {

class LocalizedText : public Component {
public:
    LocalizedText() = default;
    explicit LocalizedText(std::string termName) : term(std::move(termName)) {}

    /// The term shown; empty shows nothing.
    std::string term;

    /// Changes the term and shows its translation at once.
    void SetTerm(std::string termName);
    /// Writes the current translation into the object's UIText.
    void Apply();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace vortex
