// A horizontal progress bar on the screen canvas with a value between its minimum and maximum
// (the level progress, 0 to 100). Its object's transform position is its centre in pixels.
#pragma once

#include "platform/core/Component.h"

#include <algorithm>

namespace vortex {

class UIProgressBar : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 100.0f;
    float width = 300.0f;
    float height = 18.0f;

    float Value() const { return value_; }
    /// Sets the value, clamped to the bar's range.
    void SetValue(float value) { value_ = std::clamp(value, minValue, maxValue); }
    /// Share of the range shown, 0 to 1.
    float Fill() const { return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f; }

private:
    float value_ = 0.0f;
};

}  // namespace vortex
