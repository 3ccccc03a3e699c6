/*
 * Turns the settings file into a BuildSettings value: Load reads and parses it, ReadSettings
 * checks the members and, if needed, follows the path to a key file. There are three outcomes: the
 * settings as read, the defaults after a warning, or the defaults with refused set when either
 * file is refused by the bounded read. One bad member drops everything read, so callers don't get
 * half-filled settings. A key file that is missing or holds no key is milder: it costs only the
 * key, and the rest stays in use.
 */
#include "platform/services/BuildSettings.h"

#include "platform/files/BoundedFile.h"
#include "platform/net/LoopbackAddress.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace vortex {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBaseAddressKey = "leaderboardBaseAddress";
constexpr std::string_view kAccessKeyKey = "leaderboardAccessKey";
constexpr std::string_view kAccessKeyFileKey = "leaderboardAccessKeyFile";
constexpr std::string_view kBoardKey = "leaderboardBoard";
constexpr std::string_view kStorePageKey = "storePageAddress";
constexpr std::string_view kTermsKey = "termsAddress";
constexpr std::string_view kPrivacyPolicyKey = "privacyPolicyAddress";
constexpr std::string_view kConsentPrivacyKey = "consentPrivacyAddresses";
constexpr std::size_t kConsentPrivacyCount = 3;

// Both files are a few lines; anything far larger is not one of them.
constexpr std::size_t kMaxSettingsBytes = 1024 * 1024;
constexpr std::size_t kMaxKeyFileBytes = 64 * 1024;

// The service accepts keys of 16 to 256 printable ASCII characters without spaces.
bool IsUsableKey(std::string_view key) {
    if (key.size() < 16 || key.size() > 256) return false;
    for (const char c : key) {
        // Bytes outside ASCII fail on either kind of char: they are negative where char is signed
        // and above '~' where it is not.
        if (c <= ' ' || c > '~') return false;
    }
    return true;
}

// Unset and empty variables come out the same, so callers need only test for empty.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// A leading "~/", "$HOME/" or "$XDG_DATA_HOME/" stands for that folder; XDG_DATA_HOME unset or
// empty means ~/.local/share, as for the leaderboard service. A relative path is taken from the
// settings file's folder.
bool ExpandPath(const std::string& written, const fs::path& settingsFolder, fs::path& out, std::string& why) {
    // rfind with position 0 can match only at the very start, which makes it a prefix test.
    const auto startsWith = [&](std::string_view prefix) { return written.rfind(prefix, 0) == 0; };
    std::string home = Environment("HOME");
    std::string base;
    std::string rest;
    if (startsWith("~/") || startsWith("$HOME/")) {
        if (home.empty()) {
            why = "HOME is not set";
            return false;
        }
        base = home;
        // Drops everything up to the first slash: with HOME at /home/player, "~/keys/board.key"
        // leaves "keys/board.key" and gives /home/player/keys/board.key. The slash has to go,
        // since joining a path that starts with one would discard the base.
        rest = written.substr(written.find('/') + 1);
    } else if (startsWith("$XDG_DATA_HOME/")) {
        base = Environment("XDG_DATA_HOME");
        if (base.empty()) {
            if (home.empty()) {
                why = "neither XDG_DATA_HOME nor HOME is set";
                return false;
            }
            base = home + "/.local/share";
        }
        rest = written.substr(written.find('/') + 1);
    } else {
        // Only the three prefixes are expanded. A bare "~" or another variable is taken as an
        // ordinary relative path.
        const fs::path p(written);
        out = p.is_absolute() ? p : settingsFolder / p;
        return true;
    }
    out = fs::path(base) / rest;
    return true;
}

// The first key line of a key file (blank lines and "#" comments skipped); empty with a reason when
// there is none. The key itself never goes into the reason.
std::string ReadKeyFile(const fs::path& path, std::string& why, std::string& refused) {
    // Failures leave by two separate strings: refused makes the whole load fail, while why ends up
    // as a warning and the game goes on without a key.
    BoundedFileResult file = ReadBoundedFile(path.string(), kMaxKeyFileBytes);
    if (file.status == BoundedFileResult::Status::Refused) {
        refused = "the access key file " + file.error;
        return {};
    }
    if (!file.Ok()) {
        why = "cannot read the access key file " + path.string() +
              " (the local service makes it on its first start: ./play --board)";
        return {};
    }
    std::istringstream in(file.text);
    std::string line;
    // Trailing blanks and '\r' are dropped first, so a file with Windows line endings still yields
    // a usable key. Leading blanks stay, and an indented line is therefore not accepted as a key
    // or a comment.
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (IsUsableKey(line)) return line;
        why = "the access key file " + path.string() + " holds a line that is not a key (16 to 256 printable characters)";
        // The first line that is neither blank nor a comment decides; later lines are not tried.
        return {};
    }
    why = "the access key file " + path.string() + " holds no key";
    return {};
}

// The consent dialog's three privacy policies (ad network, analytics vendor, the game), each a web
// address; false with a reason when the member is there but is not that.
bool ReadConsentAddresses(const nlohmann::json& doc, std::vector<std::string>& out, std::string& why) {
    const auto found = doc.find(kConsentPrivacyKey);
    // An absent member is fine and leaves the list as it was.
    if (found == doc.end()) return true;
    const auto isAddress = [](const nlohmann::json& item) {
        if (!item.is_string()) return false;
        const std::string& text = item.get_ref<const std::string&>();
        // Cuts off the scheme, 8 or 7 characters long. Any other start, or a scheme with nothing
        // behind it, leaves rest empty and fails the test below.
        const std::string_view rest = text.rfind("https://", 0) == 0 ? std::string_view(text).substr(8)
                                      : text.rfind("http://", 0) == 0 ? std::string_view(text).substr(7)
                                                                      : std::string_view();
        return !rest.empty() && rest.find_first_of(" \t\r\n") == std::string_view::npos;
    };
    if (!found->is_array() || found->size() != kConsentPrivacyCount ||
        !std::all_of(found->begin(), found->end(), isAddress)) {
        why = "\"" + std::string(kConsentPrivacyKey) +
              "\" must be a list of three https:// or http:// addresses without spaces (the ad network's, " +
              "the analytics vendor's and the game's own privacy policy)";
        return false;
    }
    out.clear();
    for (const auto& item : *found) out.push_back(item.get<std::string>());
    return true;
}

// Reads the settings object into out; false with a reason naming the bad member.
bool ReadSettings(const nlohmann::json& doc, const fs::path& folder, BuildSettings& out, std::string& why, Log& log,
                  const std::string& fileName) {
    // Must come first: find on a JSON array reports every name as absent, so a file holding []
    // would otherwise pass as one with no settings.
    if (!doc.is_object()) {
        why = "the file must hold one JSON object";
        return false;
    }
    // An absent member leaves the target's default in place, but a present empty string replaces
    // it.
    const auto text = [&](std::string_view key, std::string& into) {
        const auto found = doc.find(key);
        if (found == doc.end()) return true;
        if (!found->is_string()) {
            why = "\"" + std::string(key) + "\" must be a string";
            return false;
        }
        into = found->get<std::string>();
        return true;
    };
    std::string keyFile;
    // The chain stops at the first member of the wrong type, so why names that one.
    if (!text(kBaseAddressKey, out.leaderboardBaseAddress) || !text(kAccessKeyKey, out.leaderboardAccessKey) ||
        !text(kAccessKeyFileKey, keyFile) || !text(kStorePageKey, out.storePageAddress) ||
        !text(kTermsKey, out.termsAddress) || !text(kPrivacyPolicyKey, out.privacyPolicyAddress)) {
        return false;
    }
    if (!ReadConsentAddresses(doc, out.consentPrivacyAddresses, why)) return false;
    std::string& base = out.leaderboardBaseAddress;
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (!base.empty() && base.rfind("http://", 0) != 0 && base.rfind("https://", 0) != 0) {
        why = "\"" + std::string(kBaseAddressKey) + "\" must start with https:// or http://";
        return false;
    }
    // Every request carries the access key, so plain HTTP is only for the local service.
    if (base.rfind("http://", 0) == 0 && !IsLoopbackHttpAddress(base)) {
        why = "\"" + std::string(kBaseAddressKey) + "\" is plain http:// to another machine, which would send the " +
              "access key unencrypted: use https:// (http:// is only for 127.x.x.x, [::1] and localhost)";
        return false;
    }
    if (const auto board = doc.find(kBoardKey); board != doc.end()) {
        // The range test makes the later narrowing to int lossless: 3000000000 is refused here
        // instead of wrapping. A value such as 1.0 is refused too, because JSON reads it as a
        // float.
        if (!board->is_number_integer() || board->get<long long>() < 0 ||
            board->get<long long>() > std::numeric_limits<std::int32_t>::max()) {
            why = "\"" + std::string(kBoardKey) + "\" must be a whole number from 0 to 2147483647";
            return false;
        }
        out.leaderboardBoard = board->get<int>();
    }
    // An empty inline key counts as none and lets the key file be tried. A malformed one rejects
    // the whole settings file, unlike a malformed line in a key file.
    if (!out.leaderboardAccessKey.empty() && !IsUsableKey(out.leaderboardAccessKey)) {
        why = "\"" + std::string(kAccessKeyKey) + "\" is not a key (16 to 256 printable characters, no spaces)";
        return false;
    }
    // Unknown names only warn, which makes a misspelt setting visible. A new setting has to be
    // added to this list as well, or it would be read and still reported as ignored.
    for (const auto& [key, value] : doc.items()) {
        if (key != kBaseAddressKey && key != kAccessKeyKey && key != kAccessKeyFileKey && key != kBoardKey &&
            key != kStorePageKey && key != kTermsKey && key != kPrivacyPolicyKey && key != kConsentPrivacyKey) {
            log.Write(LogSeverity::Warning, "build settings", fileName + ": unknown setting \"" + key + "\" ignored");
        }
    }
    // A key written in the file wins over a key file (a release build carries its key inline).
    if (out.leaderboardAccessKey.empty() && !keyFile.empty()) {
        // Reached only after the other members have passed, so a rejected address means the key
        // file is not opened at all.
        fs::path keyPath;
        std::string keyWhy;
        if (!ExpandPath(keyFile, folder, keyPath, keyWhy)) {
            log.Write(LogSeverity::Warning, "build settings",
                      fileName + ": cannot find the access key file: " + keyWhy);
        } else {
            // A refusal is written straight into out.refused, which is how Load tells it from an
            // ordinary bad member.
            out.leaderboardAccessKey = ReadKeyFile(keyPath, keyWhy, out.refused);
            if (!out.refused.empty()) {
                why = out.refused;
                return false;
            }
            // The load still succeeds here, with an empty key and the other settings kept.
            if (out.leaderboardAccessKey.empty()) log.Write(LogSeverity::Warning, "build settings", keyWhy);
        }
    }
    return true;
}

}  // namespace

BuildSettings BuildSettings::Load(const std::string& path, Log& log) {
    BoundedFileResult file = ReadBoundedFile(path, kMaxSettingsBytes);
    if (file.status == BoundedFileResult::Status::Refused) {
        // Starts from a fresh object so that nothing but the reason travels with a refusal.
        BuildSettings refused;
        refused.refused = "build settings: " + file.error;
        return refused;
    }
    if (!file.Ok()) {
        log.Write(LogSeverity::Warning, "build settings", "cannot read " + path + "; online features are off");
        return {};
    }
    nlohmann::json doc = nlohmann::json::parse(file.text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        log.Write(LogSeverity::Warning, "build settings", path + " is not valid JSON; online features are off");
        return {};
    }
    BuildSettings settings;
    std::string why;
    // Relative key file paths start from here: "board.key" named in data/build-settings.json means
    // data/board.key. A bare file name has no parent path, so "." stands in for it.
    const fs::path folder = fs::path(path).parent_path();
    if (!ReadSettings(doc, folder.empty() ? fs::path(".") : folder, settings, why, log, path)) {
        if (!settings.refused.empty()) {
            BuildSettings refused;
            refused.refused = "build settings: " + settings.refused;
            return refused;
        }
        log.Write(LogSeverity::Warning, "build settings", path + ": " + why + "; online features are off");
        // Returns new defaults, not settings, which may already hold members read before the bad
        // one, such as a key beside a rejected address.
        return {};
    }
    return settings;
}

}  // namespace vortex
