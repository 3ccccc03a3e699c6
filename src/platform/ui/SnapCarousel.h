// A horizontal carousel of cards (the world cards of the main menu). The cards sit side by side in
// a content row; the player drags the row, a flick carries on with inertia, and the row always comes
// to rest with one card centred in the viewport. Moving the keyboard focus onto a card brings it to
// the centre. With occlusion on, cards wholly outside the viewport are switched off.
#pragma once

#include "platform/core/Component.h"

#include <vector>

namespace vortex {

class GameObject;

class SnapCarousel : public Component {
public:
    /// Viewport size in reference pixels, centred on the object's position.
    float viewportWidth = 1280.0f;
    float viewportHeight = 400.0f;
    /// Distance between the centres of two neighbouring cards (pixels).
    float itemSpacing = 420.0f;
    /// Seconds the row takes to settle on a card after a release or an animated move.
    float snapSeconds = 0.25f;

    /// Adds a card at the back of the row; it becomes a child of the carousel's object.
    void AddItem(GameObject& item);
    int ItemCount() const { return static_cast<int>(items_.size()); }
    GameObject* Item(int index) const;
    /// The card centred (or nearest the centre while moving).
    int CurrentIndex() const;
    /// Centres the card at index at once (clamped to the row).
    void SnapTo(int index);
    /// Slides the row until the card at index is centred.
    void ScrollTo(int index);
    /// Row offset in pixels: 0 when card 0 is centred, itemSpacing when card 1 is.
    float Offset() const { return offset_; }
    bool IsDragging() const { return dragging_; }
    void SetOcclusion(bool on);
    bool Occlusion() const { return occlusion_; }

    void Update() override;

private:
    void Place();

    std::vector<GameObject*> items_;
    float offset_ = 0.0f;
    float velocity_ = 0.0f;
    float target_ = 0.0f;
    bool settling_ = false;
    bool dragging_ = false;
    bool pressInside_ = false;
    float pressX_ = 0.0f;
    float lastX_ = 0.0f;
    float offsetAtPress_ = 0.0f;
    bool occlusion_ = false;
};

}  // namespace vortex
