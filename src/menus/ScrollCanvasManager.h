// Switches world picking between its two views: the carousel of world cards and the grid of a
// world's levels. Picking a world opens its grid with the world's name above it; picking a level
// loads it. The first touch on the menu switches the carousel's occlusion on.
#pragma once

#include "platform/core/Component.h"

#include <string>

namespace vortex {

class GameObject;
class LevelHandler;
class LevelScrollerController;
class RecyclingScroller;
class SnapCarousel;
class UIText;

class ScrollCanvasManager : public Component {
public:
    GameObject* worldScrollCanvas = nullptr;
    GameObject* levelScrollCanvas = nullptr;
    LevelHandler* levelHandler = nullptr;
    /// The picked world's name above the grid.
    UIText* worldNameText = nullptr;
    LevelScrollerController* levelScrollerController = nullptr;
    SnapCarousel* worldCarousel = nullptr;
    /// The level grid.
    RecyclingScroller* scroller = nullptr;
    std::string pickedWorld;
    bool occlusionOn = false;

    /// Listens to "PickedWorld" and "PickedLevel".
    void Start() override;
    /// Switches the carousel's occlusion on at the first touch.
    void Update() override;

    void OnPickedWorld();
    void OnPickedLevel();
    /// Shows the carousel and hides the grid (back from level picking).
    void TurnOnWorldPicking();
    /// Puts the world name above a grid of that height (reference pixels).
    void SetWorldNameTextPosition(float gridHeight);
};

}  // namespace vortex
