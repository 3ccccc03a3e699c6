// The card a level opens with: its number, its name and its world, for a moment, then play. The
// time counts only while no dialog is up (the pre-level offer comes first from level 16 on).
#pragma once

#include "platform/core/Component.h"

#include <string>

namespace vortex {

class UIText;

class LevelIntroCard : public Component {
public:
    /// Real seconds the card stays once nothing covers it.
    static constexpr float kShownSeconds = 2.0f;

    UIText* numberText = nullptr;
    UIText* nameText = nullptr;
    UIText* worldText = nullptr;
    /// The level's name from its file, and its world (1 to 4).
    std::string levelName;
    int world = 1;

    void Start() override;
    void Update() override;

private:
    float shownFor_ = 0.0f;
};

}  // namespace vortex
