#include "ScriptPlayer.h"

#include "platform/core/Engine.h"

namespace vortex::sim {

namespace {
// Script times are written by hand ("1.5 touch ..."); fixed steps of 1/60 s do not hit them exactly.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void ScriptPlayer::Feed(Engine& engine) {
    const double now = engine.time.RealTime() + kTimeSlack;
    bool pointerUsed = false;
    bool backUsed = false;
    while (next_ < inputs_.size() && inputs_[next_].at <= now) {
        const ScriptInput& input = inputs_[next_];
        if (input.kind == ScriptInput::Kind::Touch) {
            if (pointerUsed) break;
            engine.input.PressPointer(input.position);
            pointerUsed = true;
        } else if (input.kind == ScriptInput::Kind::Back) {
            if (backUsed) break;
            engine.input.PressBack();
            backUsed = true;
        } else {
            engine.events.Emit(input.event);
        }
        ++next_;
    }
}

}  // namespace vortex::sim
