/*
 * Stores a name and a real-time start; an empty name means nothing runs, so Elapsed then gives 0.
 */
#include "platform/render/Animator.h"

#include "platform/core/Engine.h"

namespace vortex {

void Animator::Play(std::string_view name) {
    current_ = name;
    startedAt_ = engine().time.RealTime();
    ++playCount_;
}

void Animator::Rebind() { current_.clear(); }

double Animator::Elapsed() const { return IsPlaying() ? engine().time.RealTime() - startedAt_ : 0.0; }

}  // namespace vortex
