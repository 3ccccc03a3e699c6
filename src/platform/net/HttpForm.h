// An HTML form to post: named text fields in the order they were added, encoded as
// application/x-www-form-urlencoded (the leaderboard's requests are such forms).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vortex {

class HttpForm {
public:
    using Field = std::pair<std::string, std::string>;

    /// Appends a field; the same name may be added again (it is then sent twice).
    HttpForm& Add(std::string name, std::string value);

    const std::vector<Field>& Fields() const { return fields_; }
    /// The value of the first field with that name, or nullptr.
    const std::string* Find(std::string_view name) const;

    /// "name=value&name=value" with both sides URL-encoded: letters, digits and "-._*" stay, a space
    /// becomes "+", every other byte (UTF-8 included) becomes %XX with upper-case hex digits.
    std::string Encode() const;

    /// One value encoded the same way.
    static std::string EncodeComponent(std::string_view text);

private:
    std::vector<Field> fields_;
};

}  // namespace vortex
