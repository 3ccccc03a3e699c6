// The level screen's help: its button opens a small card that explains aiming, swapping, matching
// and the boosters. The card pauses a running game while it is up and lets it run again when it is
// closed, unless something else paused the game in between.
#pragma once

#include "platform/core/Component.h"

#include <string_view>

namespace vortex {

class GameObject;

class HelpCardScript : public Component {
public:
    /// The help card's modal panel, hidden until the help button is pressed.
    GameObject* helpCard = nullptr;
    /// The card's close button.
    GameObject* closeButton = nullptr;

    /// Binds the close button.
    void Awake() override;
    void Start() override;

    /// Shows the card; only while the game runs (it is paused for as long as the card is up).
    void OpenHelp();
    /// Hides the card and lets the game run again if the card paused it.
    void CloseHelp();
    bool IsOpen() const;

private:
    bool pausedTheGame_ = false;
};

}  // namespace vortex
