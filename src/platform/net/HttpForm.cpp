/*
 * Builds the body of a form post: Add collects the pairs in call order, and Encode escapes each
 * name and value before joining them, so a bare & or = is always a separator.
 */
#include "platform/net/HttpForm.h"

namespace vortex {

HttpForm& HttpForm::Add(std::string name, std::string value) {
    fields_.emplace_back(std::move(name), std::move(value));
    return *this;
}

const std::string* HttpForm::Find(std::string_view name) const {
    for (const Field& f : fields_) {
        // Points into fields_, so a later Add can leave it dangling.
        if (f.first == name) return &f.second;
    }
    return nullptr;
}

std::string HttpForm::EncodeComponent(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Unsigned, since a negative char would index kHex below its start; byte 0xC3 gives %C3.
        const auto byte = static_cast<unsigned char>(ch);
        const bool keep = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                          (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '*';
        if (keep) {
            out += ch;
        } else if (byte == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

std::string HttpForm::Encode() const {
    std::string out;
    for (const Field& f : fields_) {
        // An earlier field, even an empty one, has left its =, so only the first goes without &.
        if (!out.empty()) out += '&';
        out += EncodeComponent(f.first);
        out += '=';
        out += EncodeComponent(f.second);
    }
    return out;
}

}  // namespace vortex
