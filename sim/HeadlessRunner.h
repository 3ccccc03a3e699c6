// The headless run: loads a level (or the main menu), plays it for a fixed number of fixed-length
// frames with scripted input (or the bot), and writes the trace and its summary line.
#pragma once

#include "SimOptions.h"

namespace vortex::sim {

/// Runs the level as the options say. Returns the process exit status: 0 when the run happened,
/// 2 for a bad level file or script (with one clear line on standard error).
int RunHeadless(const SimOptions& options);

}  // namespace vortex::sim
