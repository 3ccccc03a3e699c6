// The desktop program's run: checks the level and script first, sets up the engine with the game's
// scenes, and then either opens the window and plays (the player's input, the bot or a script
// driving the same input path as headless) or renders one moment of a level to a PNG without a
// window. Setting up, running and cleaning up live here; main only reads the command line.
#pragma once

#include "DesktopOptions.h"

namespace vortex::app {

/// The longest real time one frame may advance the game, in seconds: a stall (a dragged window,
/// a slow disk) is played as a slow frame, never as a jump that teleports a chain.
inline constexpr float kMaxFrameSeconds = 1.0f / 20.0f;

/// A measured frame time clamped to [0, kMaxFrameSeconds].
float ClampFrameSeconds(double seconds);

/// Runs the program as the options say; returns the process exit status (0 fine, 2 bad input or
/// no display, 3 when --quit-at-end saw the level lost).
int RunDesktop(const DesktopOptions& options);

}  // namespace vortex::app
