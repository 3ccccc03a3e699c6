// The table of every event the game emits, with the form of the payload that travels with it.
// Scene set-up can check a button's name against it (a misnamed button emits something nobody
// hears), and the headless trace and tests can look up which payload form an event carries.
#pragma once

#include "platform/events/Payload.h"

#include <span>
#include <string_view>

namespace vortex {

struct EventInfo {
    std::string_view name;
    PayloadForm form = PayloadForm::None;
};

/// Every event, in byte-wise alphabetical order of its name (the order FindEvent relies on).
std::span<const EventInfo> AllEvents();

/// The entry for an event name (case-sensitive), or nullptr when the game has no such event.
const EventInfo* FindEvent(std::string_view name);

}  // namespace vortex
