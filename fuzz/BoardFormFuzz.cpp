// The service's form decoding and field rules on any bytes: a form or a reason, a name that is
// accepted or refused, a score and a board number in their range or none.
#include "FieldRules.h"
#include "FormFields.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto form = vortex::FormFields::Decode(body, error);
    if (!form) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    for (const char* field : {"username", "new_name", "old_name", "score", "board_id", "api_key"}) {
        const auto value = form->Find(field);
        if (!value) continue;
        (void)vortex::FieldRules::CheckName(*value, 32);
        if (const auto score = vortex::FieldRules::ParseScore(*value); score && (*score < 0)) __builtin_trap();
        if (const auto board = vortex::FieldRules::ParseBoardId(*value); board && *board < 0) __builtin_trap();
    }
    return 0;
}
