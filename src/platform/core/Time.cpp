/*
 * Adds each frame's step to a real and a scaled clock; a scene start only records their readings,
 * so scene times are differences.
 */
#include "platform/core/Time.h"

namespace vortex {

void Time::Advance(float realSeconds) {
    if (!(realSeconds >= 0.0f)) realSeconds = 0.0f;  // also catches NaN
    unscaledDeltaTime_ = realSeconds;
    deltaTime_ = realSeconds * timeScale_;
    realTime_ += realSeconds;
    gameTime_ += deltaTime_;
    ++frameCount_;
}

void Time::StartScene() {
    sceneStartGameTime_ = gameTime_;
    sceneStartRealTime_ = realTime_;
    sceneStartFrame_ = frameCount_;
    timeScale_ = 1.0f;
}

}  // namespace vortex
