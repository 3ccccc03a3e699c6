// A horizontal carousel of cards (the world cards of the main menu). The cards sit side by side in
// a content row; the player drags the row, a flick carries on with inertia, and the row always comes
// to rest with one card centred in the viewport. Moving the keyboard focus onto a card brings it to
// the centre. With occlusion on, cards wholly outside the viewport are switched off.
//
// Everything runs on real (unscaled) time: menus also move while the game is paused.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/ui/ScrollGesture.h"

#include <vector>

namespace vortex {

class GameObject;
class UIButton;

class SnapCarousel : public Component {
public:
    /// Viewport size in reference pixels, centred on the object's position.
    float viewportWidth = 1280.0f;
    float viewportHeight = 400.0f;
    /// Distance between the centres of two neighbouring cards (pixels).
    float itemSpacing = 420.0f;
    /// Seconds the row takes to settle on a card after a release or an animated move.
    float snapSeconds = 0.25f;
    /// Width of one card for occlusion (pixels); 0 or less: itemSpacing.
    float itemWidth = 0.0f;
    /// Cards are kept on while they are this close to the viewport's edges (pixels).
    float occlusionMargin = 0.0f;
    /// How quickly a flick slows down: the speed falls by this factor's exponent per second.
    float flickDecay = 4.0f;
    /// Below this speed (pixels per second) a coasting row snaps to the nearest card.
    float snapSpeed = 250.0f;
    /// Fastest flick taken (pixels per second).
    float maxFlickSpeed = 6000.0f;

    /// Adds a card at the back of the row; it becomes a child of the carousel's object.
    void AddItem(GameObject& item);
    int ItemCount() const { return static_cast<int>(items_.size()); }
    GameObject* Item(int index) const;
    /// The card centred (or nearest the centre while moving).
    int CurrentIndex() const;
    /// The card the row is heading for (CurrentIndex when at rest or being dragged).
    int TargetIndex() const;
    /// Centres the card at index at once (clamped to the row).
    void SnapTo(int index);
    /// Slides the row until the card at index is centred (clamped to the row).
    void ScrollTo(int index);
    /// Row offset in pixels: 0 when card 0 is centred, itemSpacing when card 1 is.
    float Offset() const { return offset_; }
    bool IsDragging() const { return gesture_.Dragging(); }
    /// True while the row moves by itself (coasting after a flick or easing onto a card).
    bool IsMoving() const { return motion_ != Motion::Rest; }
    void SetOcclusion(bool on);
    bool Occlusion() const { return occlusion_; }
    /// True when the screen point lies in the viewport.
    bool ViewportContains(Vector2 screen) const;
    /// The card that holds the object (or is it), -1 for none.
    int IndexOfItemHolding(const GameObject& object) const;

    void Update() override;

private:
    enum class Motion { Rest, Coasting, Snapping };

    float MaxOffset() const;
    float ClampedOffsetOf(int index) const;
    void StartSnap(float target);
    void FollowPointer();
    void TrackPointer(Vector2 at);
    void FinishGesture();
    void FollowFocus();
    void FollowWheel();
    void Animate(float dt);
    void Place();

    std::vector<GameObject*> items_;
    ScrollGesture gesture_;
    Motion motion_ = Motion::Rest;
    float offset_ = 0.0f;
    float offsetAtPress_ = 0.0f;
    float velocity_ = 0.0f;
    float snapFrom_ = 0.0f;
    float snapTarget_ = 0.0f;
    float snapElapsed_ = 0.0f;
    // Compared only, never followed: the focus ring last seen, to notice when it moves.
    const UIButton* lastFocus_ = nullptr;
    bool occlusion_ = false;
};

}  // namespace vortex
