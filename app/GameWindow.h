// The game in its window: the window and everything that draws into it, the player's hands (mouse,
// touch, keys, controllers) fed into the engine's input, and one pass of the loop at a time: the
// window's events, the fixed steps of the game the wall clock has banked, the picture shown. A level that is running pauses
// through its own pause button's event when the window loses focus or is minimised. The desktop
// program runs it until the player quits; the window tests drive it pass by pass and take its
// pictures.
#pragma once

#include "ArtLibrary.h"
#include "DesktopInput.h"
#include "DesktopWindow.h"
#include "FixedStepClock.h"
#include "SceneRenderer.h"
#include "RunWatch.h"
#include "StepBlend.h"
#include "TextPainter.h"
#include "WatchBar.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vortex {
class Cannon;
class Engine;
class SaveFile;
class Scene;
}  // namespace vortex

namespace vortex::app {

/// The save key under which the window remembers whether the player left it fullscreen.
inline constexpr std::string_view kFullscreenKey = "DesktopFullscreen";
/// True when the player last left the window fullscreen.
bool WasFullscreen(const SaveFile& save);

/// Emits the level's own pause ("PauseButton") when a level scene is shown and running; true when
/// it did. The window calls it when it loses focus or is minimised.
bool PauseRunningLevel(Engine& engine);

class GameWindow {
public:
    /// The engine must outlive the window; its scenes, save and sound are the caller's to set up.
    explicit GameWindow(Engine& engine);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    /// Opens the window (SDL's video part must be up), its pictures and its fonts; false with a
    /// reason. Missing fonts are not fatal: the game plays without text, said once on stderr.
    bool Open(bool fullscreen, RendererChoice choice, std::string& error);

    /// One pass: the window's events, as many fixed steps of the game as the wall clock has
    /// banked (none to a few), the picture drawn once and shown. False once the player closed
    /// the window.
    bool Step();
    /// The same pass, counted as `seconds` of wall-clock time whatever it took (tests).
    bool StepFor(double seconds);

    /// Simulation steps run so far.
    long long FramesRun() const { return framesRun_; }
    /// Runs no more than this many steps in all (a run that ends after a number of frames); a
    /// negative number sets no limit.
    void LimitFrames(long long frames) { frameLimit_ = frames; }

    /// Shows a kept run being watched instead of the player's game until the player leaves it
    /// (Esc, back, the bar's back button) or EndWatch; the player's game stays as it was meanwhile.
    void Watch(std::unique_ptr<RunWatch> watch);
    void EndWatch();
    bool Watching() const { return watch_ != nullptr; }
    /// The run being watched (null when none is).
    const RunWatch* Watched() const { return watch_.get(); }
    /// The engine shown: the watched run's while watching, else the player's.
    Engine& Shown() { return watch_ ? watch_->engine() : engine_; }

    /// Saves the window's current picture as a PNG; false with a reason.
    bool SavePicture(const std::string& path, std::string& error);

    /// F11: switches between window and fullscreen and remembers the choice for the next run.
    void ToggleFullscreen();

    /// Where the game draws (victory flags are added through it).
    SceneRenderer& Scene() { return *scene_; }
    DesktopWindow& Window() { return window_; }

    /// Seconds the last pass spent in the game's own step, and in drawing and presenting; false
    /// presented while the window is minimised.
    struct PassTimes {
        double simulation = 0.0;
        double drawing = 0.0;
        bool presented = false;
    };
    const PassTimes& LastPass() const { return lastPass_; }

private:
    bool RunPass(std::optional<double> seconds);
    // The engine's render step: remembers the step for the blend, and draws on a pass's last step.
    void AtStepEnd();
    // True when the event asks to leave the watched run.
    bool HandleWatchInput(const SDL_Event& ev);
    // What the controller steers, from the game's state; the cannon is looked up once per scene.
    ControllerContext ReadControllerContext();
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void FollowTextInput(bool typing);
    // Clears and draws the scene, blended between the last two steps.
    void DrawScene();
    // Waits out the rest of the display's frame when presenting does not.
    void PaceFrame();
    // Keeps the window at its smallest playable size or more, also where the desktop ignores the hint.
    void KeepMinimumSize();

    Engine& engine_;
    DesktopWindow window_;
    std::unique_ptr<ArtLibrary> art_;
    std::unique_ptr<TextPainter> text_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<DesktopInput> hands_;
    bool minimised_ = false;
    bool textInputOn_ = true;
    double drawSeconds_ = 0.0;
    Uint64 last_ = 0;
    // Without vsync (the software renderer) frames are paced to the display's refresh rate, unless
    // SDL_RENDER_VSYNC=0 asks for frames as fast as they come (as measurements do).
    Uint64 framePeriod_ = 0;
    Uint64 nextFrame_ = 0;
    PassTimes lastPass_;
    FixedStepClock clock_;
    StepBlend blend_;
    float blendNow_ = 1.0f;
    bool drawAtStepEnd_ = false;
    long long framesRun_ = 0;
    long long frameLimit_ = -1;
    std::unique_ptr<RunWatch> watch_;
    WatchBar watchBar_;
    const vortex::Scene* cannonScene_ = nullptr;
    const Cannon* cannon_ = nullptr;
    long long cannonFrame_ = 0;
};

}  // namespace vortex::app
