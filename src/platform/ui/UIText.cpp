/*
 * Turns a whole number into decimal text through a small stack buffer.
 */
#include "platform/ui/UIText.h"

#include <charconv>

namespace vortex {

void UIText::SetNumber(long long value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text_.assign(buffer, result.ptr);
}

}  // namespace vortex
