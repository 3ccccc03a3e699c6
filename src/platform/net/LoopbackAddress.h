// Which web addresses the game may reach in plain HTTP: only this machine's own, where the local
// leaderboard service listens without a certificate. Anywhere else the access key, the player's
// name and their scores would cross the network unencrypted.
#pragma once

#include <string_view>

namespace vortex {

/// True when address is "http://" and a loopback host (127.0.0.0/8 in plain dotted decimal, [::1],
/// or localhost in any case), then an optional port and path. Anything unusual in the host part
/// (user names, other spellings of a number, escapes) counts as not loopback.
bool IsLoopbackHttpAddress(std::string_view address);

}  // namespace vortex
