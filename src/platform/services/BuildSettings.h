// Settings of the build that differ between a developer's machine and a release: the leaderboard
// service's address, access key and board, and the store page address. They come from a settings
// file beside the game (data/build-settings.json, or the file given to the program), never from
// literals in the code; the access key is never logged.
#pragma once

#include "platform/core/Log.h"

#include <string>
#include <vector>

namespace vortex {

struct BuildSettings {
    /// Base address of the leaderboard service, without a trailing slash: https://, or http:// for
    /// a service on this machine (a loopback host) only.
    std::string leaderboardBaseAddress;
    /// The access key the service expects (secret: never logged or shown).
    std::string leaderboardAccessKey;
    int leaderboardBoard = 1;
    /// The game's page in the store (the review request links to it).
    std::string storePageAddress;
    /// The terms of service and the game's privacy policy (the terms dialog links to both).
    std::string termsAddress = "https://marblevortex.example/terms";
    std::string privacyPolicyAddress = "https://marblevortex.example/privacy";
    /// The privacy policies the consent dialog lists: the ad network's, the analytics vendor's and
    /// the game's own, in that order (none without a settings file).
    std::vector<std::string> consentPrivacyAddresses;

    /// Set when the settings file, or the key file it names, is not a regular file or is too large
    /// to be one: the program says this line and stops, as for any other bad input.
    std::string refused;

    /// Reads the settings file; a missing or bad file logs one line and leaves the defaults.
    static BuildSettings Load(const std::string& path, Log& log);
};

}  // namespace vortex
