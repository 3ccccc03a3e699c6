// Writing output so that a failure is never reported as success: every byte is checked through
// the final flush and close, and a file replaced on disk is written beside it and moved over it,
// so a failed or interrupted write never leaves half a file nor a stray temporary one.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace vortex {

/// Writes text as the whole content of path. A regular file (or a new one) is replaced at once:
/// written to a temporary file in the same folder, synced, then renamed over path; the temporary
/// file is removed on every failure. Anything else (a device, a FIFO) is written in place. False
/// with one line in error naming the path and the reason.
bool WriteWholeFile(const std::string& path, std::string_view text, std::string& error);

/// Flushes and closes stream (which may be stdout) and says whether everything written to it
/// since it was opened reached its file. name names it in error ("the trace to /dev/full").
bool FinishStream(std::FILE* stream, const std::string& name, std::string& error);

/// For a program's last step: flushes and closes standard output; false with the reason when
/// something written to it was lost (a full disk, a closed pipe).
bool FinishStandardOutput(std::string& error);

}  // namespace vortex
