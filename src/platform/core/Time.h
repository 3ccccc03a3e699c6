// Frame time of the running scene: the scaled step that gameplay uses (0 while the game is paused),
// the real step that menus and real-time waits use, and the time scale between them.
#pragma once

#include <cstdint>

namespace vortex {

class Time {
public:
    /// Starts a new frame that took realSeconds of real time (seconds, usually 1/60).
    void Advance(float realSeconds);

    /// Scaled step of this frame in seconds: the real step times the time scale.
    float DeltaTime() const { return deltaTime_; }
    /// Real step of this frame in seconds.
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    /// Scaled seconds since the run began (never goes back, also across scene loads).
    double GameTime() const { return gameTime_; }
    /// Real seconds since the run began.
    double RealTime() const { return realTime_; }
    /// Frames since the run began; the first frame is 1.
    std::int64_t FrameCount() const { return frameCount_; }

    /// Scaled seconds since the current scene started.
    double SceneGameTime() const { return gameTime_ - sceneStartGameTime_; }
    /// Real seconds since the current scene started.
    double SceneRealTime() const { return realTime_ - sceneStartRealTime_; }
    /// Frames run since the current scene started.
    std::int64_t SceneFrameCount() const { return frameCount_ - sceneStartFrame_; }

    float TimeScale() const { return timeScale_; }
    /// Sets the time scale (0 freezes gameplay; negative values are taken as 0).
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    /// A scene starts now: the scene clocks restart and the time scale returns to 1.
    void StartScene();

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    double gameTime_ = 0.0;
    double realTime_ = 0.0;
    std::int64_t frameCount_ = 0;
    double sceneStartGameTime_ = 0.0;
    double sceneStartRealTime_ = 0.0;
    std::int64_t sceneStartFrame_ = 0;
};

}  // namespace vortex
