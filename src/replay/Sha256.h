// SHA-256 of a byte string, for telling whether two copies of a level file are the same file.
#pragma once

#include <string>
#include <string_view>

namespace vortex {

/// The digest of bytes as 64 lowercase hex digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace vortex
