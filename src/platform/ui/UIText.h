// A line of interface text on the screen canvas: the HUD score, the level number, a floating score,
// a booster count. Its object's transform position is in reference-screen pixels (origin
// bottom-left); the front end draws the string.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Material.h"

#include <string>
#include <string_view>
#include <utility>

namespace vortex {

enum class TextAlign { Left, Center, Right };

class UIText : public Component {
public:
    UIText() = default;
    explicit UIText(std::string initial, float size = 32.0f) : fontSize(size), text_(std::move(initial)) {}

    const std::string& Text() const { return text_; }
    void SetText(std::string_view text) { text_.assign(text.data(), text.size()); }
    /// Sets the text to a whole number in decimal without allocating for small numbers.
    void SetNumber(long long value);

    /// Pixel height of the letters on the reference screen.
    float fontSize = 32.0f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    TextAlign align = TextAlign::Center;
    bool bold = false;
    /// Widest the line may be drawn (pixels); a longer text is drawn smaller to fit. 0: no limit.
    float maxWidth = 0.0f;

private:
    std::string text_;
};

}  // namespace vortex
