// The access keys a request must carry in its "api_key" field. They come from a key file that
// only the operator reads (one key per line, so a new key can be rolled out before the old one is
// dropped), are compared in constant time, and are never written to any log.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vortex {

class AccessKeys {
public:
    /// Shortest key accepted from a key file, in bytes; shorter ones are guessable.
    static constexpr std::size_t kMinimumLength = 16;
    /// Longest key accepted, in bytes; also the bound on the "api_key" field.
    static constexpr std::size_t kMaximumLength = 256;

    /// The outcome of loading a key file: the keys, or why there are none.
    struct LoadResult {
        std::vector<std::string> keys;
        std::string error;  ///< set when loading failed
        std::string warning;  ///< set when the file works but deserves the operator's attention
        bool created = false;  ///< true when the file was missing and a fresh key was written
        bool refused = false;  ///< the path is not a regular file or far too large for a key file
    };

    /// Reads the keys of path. Blank lines and lines starting with '#' are skipped; spaces and a
    /// trailing carriage return around a key are dropped. When the file is missing and
    /// createWhenMissing is set, writes one fresh random key to it (owner-only permissions).
    static LoadResult LoadFile(const std::string& path, bool createWhenMissing);

    /// A fresh random key: 32 bytes from the system's random source as 64 hex digits; empty when
    /// the random source fails.
    static std::string GenerateKey();

    AccessKeys() = default;
    explicit AccessKeys(std::vector<std::string> keys);

    /// True when given equals one of the keys. The time taken depends on the keys' lengths only,
    /// never on how much of given matches.
    bool Matches(std::string_view given) const;

    /// Number of keys held.
    std::size_t Count() const { return keys_.size(); }

private:
    std::vector<std::string> keys_;
};

}  // namespace vortex
