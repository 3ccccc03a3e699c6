// The outcome of a name change: the service's code, passed on unchanged (so codes other than the
// named ones reach the caller too), plus one code of the client's own for an answer it could not
// read.
#pragma once

#include <cstdint>

namespace vortex {

enum class LB_ChangeUsernameResult : std::int32_t {
    OK = 0,
    USER_NOT_FOUND = -12,
    USERNAME_ALREADY_TAKEN = -13,
    /// The client's own: an answer came that is not JSON or has no readable "status". Clear of
    /// every code the service uses, so the screen treats it as "some other failure".
    UNREADABLE_ANSWER = -100,
};

}  // namespace vortex
