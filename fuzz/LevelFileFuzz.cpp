// The level-file loader on any bytes: a clear refusal or a level, never a crash.
#include "scenes/LevelFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const vortex::LevelLoadResult result = vortex::LoadLevelJson(text, "fuzz.json");
    if (!result.Ok() && result.error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
