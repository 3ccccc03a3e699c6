// The fields of an HTML form body as the game's client posts it
// (application/x-www-form-urlencoded). Decoding is strict: a broken percent escape or a field
// given twice makes the whole form unreadable, since guessing which value was meant could store
// a score under the wrong name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vortex {

class FormFields {
public:
    /// The fields of body, or nullopt with a reason in error. '+' stands for a space, "%XX" for a
    /// byte; a pair without '=' is a field with an empty value; empty pairs ("a=1&&b=2") are skipped.
    static std::optional<FormFields> Decode(std::string_view body, std::string& error);

    /// The value of the field called name, or nullopt when the form has no such field.
    std::optional<std::string_view> Find(std::string_view name) const;

    /// Number of fields.
    std::size_t Count() const { return fields_.size(); }

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace vortex
