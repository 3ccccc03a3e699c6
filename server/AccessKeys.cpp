// Loading and checking access keys. The comparison walks every byte of every key whatever the
// given text holds, so its time tells an attacker nothing about how close a guess came.
#include "AccessKeys.h"

#include "platform/files/BoundedFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vortex {

namespace {

// A key file holds a few keys; one far larger is not a key file.
constexpr std::size_t kMaxKeyFileBytes = 64 * 1024;

// Compares over the stored key's length only, so the loop count never depends on the guess.
bool EqualInConstantTime(std::string_view key, std::string_view given) {
    unsigned difference = key.size() == given.size() ? 0u : 1u;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const unsigned char g = i < given.size() ? static_cast<unsigned char>(given[i]) : 0u;
        difference |= static_cast<unsigned>(static_cast<unsigned char>(key[i]) ^ g);
    }
    // Keeps the compiler from turning the accumulated result into an early exit.
    volatile unsigned sink = difference;
    return sink == 0u;
}

std::string Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r')) --end;
    return std::string(text.substr(begin, end - begin));
}

bool WriteNewKeyFile(const std::string& path, std::string& error) {
    const std::string key = AccessKeys::GenerateKey();
    if (key.empty()) {
        error = "cannot make a key: the system's random source failed";
        return false;
    }
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // O_EXCL: two services starting at once must not overwrite each other's fresh key.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot create key file " + path + ": " + std::strerror(errno);
        return false;
    }
    const std::string text =
        "# Access key of vortex-board. The game's build carries the same key; keep this file private.\n" + key + "\n";
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) error = "cannot write key file " + path;
    return ok;
}

}  // namespace

AccessKeys::AccessKeys(std::vector<std::string> keys) : keys_(std::move(keys)) {}

bool AccessKeys::Matches(std::string_view given) const {
    bool matched = false;
    // Every key is compared, also after a match, so the time does not say which key matched.
    for (const std::string& key : keys_) matched = EqualInConstantTime(key, given) || matched;
    return matched;
}

std::string AccessKeys::GenerateKey() {
    unsigned char bytes[32];
    std::size_t filled = 0;
    while (filled < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + filled, sizeof bytes - filled, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            return {};
        }
        filled += static_cast<std::size_t>(n);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string key;
    for (unsigned char b : bytes) {
        key += kHex[b >> 4];
        key += kHex[b & 15];
    }
    return key;
}

AccessKeys::LoadResult AccessKeys::LoadFile(const std::string& path, bool createWhenMissing) {
    LoadResult result;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        if (!createWhenMissing) {
            result.error = "key file " + path + " does not exist";
            return result;
        }
        if (!WriteNewKeyFile(path, result.error)) return result;
        result.created = true;
    }
    BoundedFileResult file = ReadBoundedFile(path, kMaxKeyFileBytes);
    if (!file.Ok()) {
        result.error = "key file " + file.error;
        result.refused = file.status == BoundedFileResult::Status::Refused;
        return result;
    }
    std::istringstream in(file.text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string key = Trim(line);
        if (key.empty() || key[0] == '#') continue;
        if (key.size() < kMinimumLength || key.size() > kMaximumLength) {
            result.keys.clear();
            result.error = "key file " + path + " line " + std::to_string(number) + ": a key needs " +
                           std::to_string(kMinimumLength) + " to " + std::to_string(kMaximumLength) + " characters";
            return result;
        }
        for (unsigned char c : key) {
            if (c < 0x21 || c > 0x7e) {
                result.keys.clear();
                result.error = "key file " + path + " line " + std::to_string(number) +
                               ": a key holds printable ASCII characters only, no spaces";
                return result;
            }
        }
        result.keys.push_back(key);
    }
    if (result.keys.empty()) {
        result.error = "key file " + path + " holds no key";
        return result;
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        result.warning = "key file " + path + " is readable by other users; chmod 600 it";
    }
    return result;
}

}  // namespace vortex
