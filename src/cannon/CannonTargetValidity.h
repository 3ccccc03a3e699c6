// Decides what a touch on the screen means before the cannon fires: a tap on the cannon swaps its
// two balls, a touch inside an on-screen button (pause, boosters) is left to that button, a touch on
// one of the level's relocation spots moves the cannon there, and any other touch fires. While the
// first-level tutorial waits, only its highlighted target is admitted.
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

    /// True when the current touch was taken by a swap, a button or a relocation (no shot).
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
