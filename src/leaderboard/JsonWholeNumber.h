// Reading a whole number of an answer into 32 bits. The JSON reader keeps numbers above the signed
// 64-bit range as unsigned, so both forms are range-checked as they are: 18446744073709551615 is
// out of range, never -1.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>

namespace vortex {

/// True, with the number in out, when value is a whole number that fits a signed 32-bit int.
inline bool ReadWholeInt32(const nlohmann::json& value, std::int32_t& out) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(kMax)) return false;
        out = static_cast<std::int32_t>(n);
        return true;
    }
    if (!value.is_number_integer()) return false;
    const auto n = value.get<std::int64_t>();
    if (n < kMin || n > kMax) return false;
    out = static_cast<std::int32_t>(n);
    return true;
}

}  // namespace vortex
