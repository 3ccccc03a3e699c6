/*
 * Lays out a JSON value by trying a one-line form first and breaking up what is too long or too
 * deeply nested. FormatLevelJson starts Write at column 0, and Write asks Inline for the one-line
 * text. When that is empty or does not fit, Write opens the brackets itself and calls itself for
 * larger members, passing on the column where each one starts. All text goes into one shared
 * string, and the loop around a value, not the value, adds its comma and line end.
 */
#include "LevelJsonFormat.h"

#include <cmath>

namespace vortex::levels {

namespace {

constexpr std::size_t kLineWidth = 100;

bool IsScalar(const Json& v) { return !v.is_array() && !v.is_object(); }

bool IsScalarArray(const Json& v) {
    if (!v.is_array()) return false;
    for (const Json& e : v) {
        if (!IsScalar(e)) return false;
    }
    return true;
}

// Dumps on one line with a space after commas and colons; empty when the value is too nested to
// read well that way.
std::string Inline(const Json& v) {
    if (IsScalar(v)) return v.dump();
    std::string out;
    if (v.is_array()) {
        out = "[";
        bool first = true;
        for (const Json& e : v) {
            // One level of nesting is the limit: [[1, 2], [3, 4]] stays on one line, while [[[1]]]
            // or a list of objects gives the empty text.
            if (!IsScalar(e) && !IsScalarArray(e)) return {};
            out += first ? "" : ", ";
            out += Inline(e);
            first = false;
        }
        return out + "]";
    }
    // Without this case an empty object would come out as "{  }" with two spaces.
    if (v.empty()) return "{}";
    out = "{ ";
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (!IsScalar(it.value()) && !IsScalarArray(it.value())) return {};
        out += first ? "" : ", ";
        out += Json(it.key()).dump() + ": " + Inline(it.value());
        first = false;
    }
    return out + " }";
}

// used counts the columns already taken on the current line by the padding and the key, so the
// width test covers more than the value.
void Write(const Json& v, int indent, std::size_t used, std::string& out) {
    const std::string pad(static_cast<std::size_t>(indent), ' ');
    const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
    const std::string one = Inline(v);
    if (!one.empty() && used + one.size() <= kLineWidth) {
        out += one;
        return;
    }
    if (v.is_array()) {
        bool allSmall = true;
        for (const Json& e : v) allSmall = allSmall && (IsScalar(e) || IsScalarArray(e));
        out += "[\n";
        if (allSmall) {
            // Points and numbers flow along lines of the readable width.
            std::string line;
            for (std::size_t i = 0; i < v.size(); ++i) {
                const std::string item = Inline(v[i]) + (i + 1 < v.size() ? "," : "");
                // The extra 1 is the space before the item. An item wider than the line still gets
                // a line of its own, because an empty line is not broken.
                if (!line.empty() && inner.size() + line.size() + 1 + item.size() > kLineWidth) {
                    out += inner + line + "\n";
                    line.clear();
                }
                line += (line.empty() ? "" : " ") + item;
            }
            if (!line.empty()) out += inner + line + "\n";
        } else {
            for (std::size_t i = 0; i < v.size(); ++i) {
                out += inner;
                Write(v[i], indent + 2, inner.size(), out);
                out += i + 1 < v.size() ? ",\n" : "\n";
            }
        }
        out += pad + "]";
        return;
    }
    out += "{\n";
    std::size_t i = 0;
    for (auto it = v.begin(); it != v.end(); ++it, ++i) {
        const std::string key = Json(it.key()).dump() + ": ";
        out += inner + key;
        Write(it.value(), indent + 2, inner.size() + key.size(), out);
        out += i + 1 < v.size() ? ",\n" : "\n";
    }
    out += pad + "}";
}

}  // namespace

std::string FormatLevelJson(const Json& value) {
    std::string out;
    Write(value, 0, 0, out);
    return out + "\n";
}

double RoundCoordinate(double value) {
    const double r = std::round(value * 1000.0) / 1000.0;
    // A value such as -0.0004 rounds to negative zero, which compares equal to 0.0 and is replaced
    // here.
    return r == 0.0 ? 0.0 : r;  // no "-0"
}

}  // namespace vortex::levels
