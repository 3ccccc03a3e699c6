// Decoding of URL-encoded form bodies.
#include "FormFields.h"

namespace vortex {

namespace {

// Splits a form body at '&' and each pair at its first '=', then decodes both sides. Decode has
// DecodePart undo the escapes and asks Find about each decoded name before adding it to fields_.
// The first fault ends the work, and no partial form is returned.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool DecodePart(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both digits must lie inside the text, so "%4" at the end fails before the reads
            // below. "%41" gives 4 * 16 + 1 = 65, 'A'.
            if (i + 2 >= text.size()) return false;
            const int hi = HexValue(text[i + 1]);
            const int lo = HexValue(text[i + 2]);
            if (hi < 0 || lo < 0) return false;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    return true;
}

}  // namespace

std::optional<FormFields> FormFields::Decode(std::string_view body, std::string& error) {
    FormFields form;
    std::size_t start = 0;
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string_view::npos) end = body.size();
        const std::string_view pair = body.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;
        const std::size_t eq = pair.find('=');
        std::string name;
        std::string value;
        // The split came before decoding, so "%26" and "%3D" stay data. Without '=', eq is npos
        // and the whole pair is the name.
        if (!DecodePart(pair.substr(0, eq), name) ||
            (eq != std::string_view::npos && !DecodePart(pair.substr(eq + 1), value))) {
            error = "broken percent escape in the form";
            return std::nullopt;
        }
        // Names are compared decoded: "a" and "%61" are the same field.
        if (form.Find(name)) {
            error = "a field is given twice";
            return std::nullopt;
        }
        form.fields_.emplace_back(std::move(name), std::move(value));
    }
    return form;
}

// The view points into fields_, so it must not outlive the form.
std::optional<std::string_view> FormFields::Find(std::string_view name) const {
    for (const auto& [key, value] : fields_) {
        if (key == name) return std::string_view(value);
    }
    return std::nullopt;
}

}  // namespace vortex
