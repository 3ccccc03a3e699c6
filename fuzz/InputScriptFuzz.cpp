// The developer's input-script reader on any bytes.
#include "InputScript.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const vortex::sim::ScriptParseResult result = vortex::sim::ParseInputScript(text, "fuzz.script");
    // The inputs come sorted by time, whatever order the file gave them in.
    for (std::size_t i = 1; i < result.inputs.size(); ++i) {
        if (result.inputs[i].at < result.inputs[i - 1].at) __builtin_trap();
    }
    return 0;
}
