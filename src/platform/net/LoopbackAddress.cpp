#include "platform/net/LoopbackAddress.h"

#include <charconv>
#include <cstddef>

namespace vortex {

namespace {

// A whole number of 1 to max digits, written without leading zeros; -1 when it is not one.
int ReadPlainNumber(std::string_view text, std::size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits || (text.size() > 1 && text[0] == '0')) return -1;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return -1;
    return value;
}

// 127.a.b.c with four decimal parts of 0 to 255. Leading zeros are refused because some resolvers
// read them as octal, so "0127.0.0.1" is not the address it looks like.
bool IsLoopbackIpv4(std::string_view host) {
    int parts = 0;
    for (std::size_t from = 0;; ++parts) {
        const std::size_t dot = host.find('.', from);
        const std::string_view part = host.substr(from, dot == std::string_view::npos ? dot : dot - from);
        const int value = ReadPlainNumber(part, 3);
        if (value < 0 || value > 255 || (parts == 0 && value != 127)) return false;
        if (dot == std::string_view::npos) return parts + 1 == 4;
        from = dot + 1;
    }
}

bool IsLocalhost(std::string_view host) {
    constexpr std::string_view kName = "localhost";
    if (host.size() != kName.size()) return false;
    for (std::size_t i = 0; i < kName.size(); ++i) {
        const char c = host[i] >= 'A' && host[i] <= 'Z' ? static_cast<char>(host[i] - 'A' + 'a') : host[i];
        if (c != kName[i]) return false;
    }
    return true;
}

}  // namespace

bool IsLoopbackHttpAddress(std::string_view address) {
    constexpr std::string_view kScheme = "http://";
    if (address.substr(0, kScheme.size()) != kScheme) return false;
    std::string_view authority = address.substr(kScheme.size());
    authority = authority.substr(0, authority.find_first_of("/?#"));
    std::size_t hostEnd = authority.find(':');
    // "[::1]" carries colons of its own, so the port comes after the closing bracket.
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return false;
        hostEnd = close + 1;
    }
    const std::string_view host = authority.substr(0, hostEnd);
    if (hostEnd < authority.size()) {
        const int port = authority[hostEnd] == ':' ? ReadPlainNumber(authority.substr(hostEnd + 1), 5) : -1;
        if (port < 1 || port > 65535) return false;
    }
    return host == "[::1]" || IsLocalhost(host) || IsLoopbackIpv4(host);
}

}  // namespace vortex
