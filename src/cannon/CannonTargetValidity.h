// Sorts touches before the cannon acts on them. Tapping the cannon itself swaps the loaded and next
// ball; touches over an on-screen button (pause, boosters) belong to the button; touching a
// relocation spot moves the cannon; everything else is a shot. During the level-one lesson only the
// lesson's marked target counts.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "scenes/LevelDefinition.h"

#include <array>
#include <vector>

namespace vortex {

class Cannon;
class GameObject;
class Transform;

/// An on-screen rectangle that swallows touches, with the scene object that shows it. A button
/// without an object counts as always shown.
struct ScreenButton {
    ScreenRect rect;
    GameObject* object = nullptr;
};

class CannonTargetValidity : public Component {
public:
    using Corners = std::array<Vector2, 4>;

    Cannon* cannonScript = nullptr;
    ScreenRect pauseButton;
    /// Relocation spots; elements 0 and 1 are used.
    std::vector<Transform*> cannonMoveLocations;
    /// The booster buttons, in the bar's order.
    std::vector<ScreenButton> sidePowerUpButtons;
    /// The tutorial's target replaces the button list until the awaited touch arrives.
    bool tutorial = false;
    /// The rectangles that swallow touches: corners in screen pixels, bottom-left, top-left,
    /// top-right, bottom-right.
    std::vector<Corners> listaVektoraDugmadi;
    /// The tutorial's highlighted target; its object must be set while the tutorial waits.
    ScreenButton tutorialTargetObject;
    bool canCannonMove = false;
    /// Half-size, world units, of the square around a relocation spot that counts as a touch on it.
    float cannonMoveWidthTolerance = 1.0f;
    /// World point of the touch being judged.
    Vector3 tackaMisaNaWorldu;

    void Start() override { AddAllButtonCornerVectorsToAList(); }

    /// The touch was used up by something other than a shot (swap, button, move).
    bool CheckIfShouldFireOnClickedLocation();
    /// True when the current touch hits the tutorial's target; the tutorial wait then ends and
    /// time runs again.
    bool CannonFireTutorialValidity();
    /// Rebuilds the button list after the tutorial.
    void OnTutorialComplete();

private:
    void AddAllButtonCornerVectorsToAList();
    bool IsSideButtonClicked(float positionX, float positionY, const ScreenButton* tutorialObject);
    bool IsMoveButtonClicked();
    void ActivateCannonMove(Vector3 moveLocation);
    bool CheckIfCannonIsClicked(float positionX, float positionZ);
    Vector2 TouchPosition() const;
};

}  // namespace vortex
