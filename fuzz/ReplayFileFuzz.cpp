// The replay file reader on any bytes: a file it takes must pass the writer's check and come back
// unchanged when written and read again.
#include "replay/ReplayFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const vortex::ReplayReadResult read = vortex::ReadReplay(text, "fuzz.replay");
    if (!read.Ok()) {
        if (read.error.empty() || read.error.find('\n') != std::string::npos) __builtin_trap();
        return 0;
    }
    if (!vortex::CheckReplay(*read.run).empty()) __builtin_trap();
    const std::string written = vortex::WriteReplay(*read.run);
    const vortex::ReplayReadResult again = vortex::ReadReplay(written, "again.replay");
    if (!again.Ok() || !(*again.run == *read.run)) __builtin_trap();
    if (vortex::WriteReplay(*again.run) != written) __builtin_trap();
    return 0;
}
