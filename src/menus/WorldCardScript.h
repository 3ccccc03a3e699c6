// One card of the world carousel: the world's picture, its name, the stars won in it out of the stars
// it offers, and a lock while it is closed. A click on an open card picks the world; a click on a
// locked one is refused.
#pragma once

#include "platform/core/Component.h"

namespace vortex {

class GameObject;
class UIText;

class WorldCardScript : public Component {
public:
    /// The world's name; a click picks the world of that name.
    UIText* worldNameTextOnCard = nullptr;
    /// Stars won out of stars offered ("41/60"); empty on a locked card.
    UIText* starRatingOfWorld = nullptr;
    /// Shown while the world is locked.
    GameObject* lockImage = nullptr;
    bool unlocked = false;
    /// The little star beside the star count; hidden with the count on a locked card.
    GameObject* starIcon = nullptr;

    /// Binds itself to the object's UIButton.
    void Awake() override;
    /// Open card: "PickedWorld" with the card's world name. Locked card: "PickedInvalid".
    void ButtonClicked();
};

}  // namespace vortex
