#include "platform/ui/UIEventSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/RecyclingScroller.h"
#include "platform/ui/SnapCarousel.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UITextField.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vortex {

namespace {

constexpr float kScreenWidth = 1280.0f;
constexpr float kScreenHeight = 720.0f;
// Buttons whose centres differ by less than this in height count as one row for the first focus.
constexpr float kRowTolerance = 10.0f;

// Objects are drawn in creation order, so the one created last is on top.
bool Above(const GameObject& a, const GameObject& b) { return a.Id() > b.Id(); }

bool IsInside(const Transform& child, const Transform& ancestor) {
    for (const Transform* t = &child; t != nullptr; t = t->Parent()) {
        if (t == &ancestor) return true;
    }
    return false;
}

template <typename T>
void Remove(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// The innermost scroll view that holds the object (not the object itself), or nullptr.
const Component* ScrollViewAround(const Transform& transform) {
    for (const Transform* t = transform.Parent(); t != nullptr; t = t->Parent()) {
        const GameObject& object = t->gameObject();
        if (const auto* carousel = object.GetComponent<SnapCarousel>()) return carousel;
        if (const auto* scroller = object.GetComponent<RecyclingScroller>()) return scroller;
    }
    return nullptr;
}

bool ViewportContains(const Component& view, Vector2 screen) {
    if (const auto* carousel = dynamic_cast<const SnapCarousel*>(&view)) return carousel->ViewportContains(screen);
    if (const auto* scroller = dynamic_cast<const RecyclingScroller*>(&view)) return scroller->ViewportContains(screen);
    return true;
}

// False when a scroll view holding the object clips the point away.
bool Unclipped(const Transform& transform, Vector2 screen) {
    for (const Component* view = ScrollViewAround(transform); view != nullptr;
         view = ScrollViewAround(view->transform())) {
        if (!ViewportContains(*view, screen)) return false;
    }
    return true;
}

// Seen by the player: centre on the reference screen and not clipped by a scroll view.
bool IsVisible(const Transform& transform) {
    const Vector3 p = transform.Position();
    return p.x >= 0.0f && p.x <= kScreenWidth && p.y >= 0.0f && p.y <= kScreenHeight &&
           Unclipped(transform, {p.x, p.y});
}

}  // namespace

void UIEventSystem::Register(UIButton& button) {
    if (std::find(buttons_.begin(), buttons_.end(), &button) == buttons_.end()) buttons_.push_back(&button);
}

void UIEventSystem::Unregister(UIButton& button) {
    Remove(buttons_, &button);
    if (focused_ == &button) focused_ = nullptr;
    if (pressed_ == &button) pressed_ = nullptr;
    if (hovered_ == &button) hovered_ = nullptr;
    // clicked_ stays: the frame did click it, and hidden objects are never freed during play.
}

void UIEventSystem::Register(UIPanel& panel) {
    if (std::find(panels_.begin(), panels_.end(), &panel) == panels_.end()) panels_.push_back(&panel);
}

void UIEventSystem::Unregister(UIPanel& panel) { Remove(panels_, &panel); }

void UIEventSystem::Register(UITextField& field) {
    if (std::find(fields_.begin(), fields_.end(), &field) == fields_.end()) fields_.push_back(&field);
}

void UIEventSystem::Unregister(UITextField& field) {
    Remove(fields_, &field);
    if (focusedField_ == &field) focusedField_ = nullptr;
}

void UIEventSystem::Clear() {
    buttons_.clear();
    panels_.clear();
    fields_.clear();
    focused_ = pressed_ = clicked_ = hovered_ = nullptr;
    focusedField_ = nullptr;
    onlyAtSet_ = false;
}

UIPanel* UIEventSystem::TopModal() const {
    UIPanel* top = nullptr;
    for (UIPanel* panel : panels_) {
        if (panel->modal && (top == nullptr || Above(panel->gameObject(), top->gameObject()))) top = panel;
    }
    return top;
}

bool UIEventSystem::InsideTopModal(const Transform& transform) const {
    const UIPanel* modal = TopModal();
    return modal == nullptr || IsInside(transform, modal->transform());
}

bool UIEventSystem::Accepts(const UIButton& button) const {
    if (!button.interactable || !button.IsActiveAndEnabled() || !InsideTopModal(button.transform())) return false;
    return !onlyAtSet_ || TopModal() != nullptr || button.Contains(onlyAt_);
}

void UIEventSystem::OnlyAt(Vector2 screen) {
    onlyAtSet_ = true;
    onlyAt_ = screen;
}

bool UIEventSystem::Accepts(const UITextField& field) const {
    return field.interactable && field.IsActiveAndEnabled() && InsideTopModal(field.transform());
}

UIButton* UIEventSystem::TopButtonAt(Vector2 screen) const {
    UIButton* top = nullptr;
    for (UIButton* button : buttons_) {
        if (top != nullptr && !Above(button->gameObject(), top->gameObject())) continue;
        if (!Accepts(*button) || !button->Contains(screen) || !Unclipped(button->transform(), screen)) continue;
        top = button;
    }
    return top;
}

UITextField* UIEventSystem::TopFieldAt(Vector2 screen) const {
    UITextField* top = nullptr;
    for (UITextField* field : fields_) {
        if (top != nullptr && !Above(field->gameObject(), top->gameObject())) continue;
        if (!Accepts(*field) || !field->Contains(screen) || !Unclipped(field->transform(), screen)) continue;
        top = field;
    }
    return top;
}

bool UIEventSystem::ReachesView(const Component& view, Vector2 screen) const {
    if (!InsideTopModal(view.transform())) return false;
    const GameObject& viewObject = view.gameObject();
    const auto blocks = [&](const Component* target) {
        return target != nullptr && !IsInside(target->transform(), view.transform()) &&
               Above(target->gameObject(), viewObject);
    };
    return !blocks(TopButtonAt(screen)) && !blocks(TopFieldAt(screen));
}

void UIEventSystem::SetFocus(UIButton* button) {
    if (focused_) focused_->focused_ = false;
    focused_ = button;
    if (focused_) {
        focused_->focused_ = true;
        focusedField_ = nullptr;
    }
}

void UIEventSystem::SetTextFieldFocus(UITextField* field) {
    focusedField_ = field != nullptr && Accepts(*field) ? field : nullptr;
    if (focusedField_) SetFocus(nullptr);
}

void UIEventSystem::CancelPress() {
    if (pressed_) pressed_->pressed_ = false;
    pressed_ = nullptr;
}

void UIEventSystem::Step(Input& input) {
    // The dialog on top answers the back key before anything behind it can.
    if (input.BackWentDown()) {
        if (UIPanel* top = TopModal(); top != nullptr && top->onBack) {
            input.TakeBack();
            const std::function<void()> onBack = top->onBack;
            onBack();
        }
    }
    clicked_ = nullptr;
    // What a handler hid or covered with a modal panel last frame cannot keep the keyboard.
    if (focused_ && !Accepts(*focused_)) SetFocus(nullptr);
    if (focusedField_ && !Accepts(*focusedField_)) focusedField_ = nullptr;

    const Vector2 at = input.PointerPosition();
    UIButton* over = TopButtonAt(at);
    if (over != nullptr) {
        if (const UITextField* field = TopFieldAt(at); field && Above(field->gameObject(), over->gameObject())) {
            over = nullptr;
        }
    }
    if (hovered_ && hovered_ != over) hovered_->hovered_ = false;
    hovered_ = over;
    if (hovered_) hovered_->hovered_ = true;

    // Handlers below may show and hide buttons (and so change the lists): the lists are only walked
    // to find a target, never while a handler runs.
    // A tap's lift and the next tap can share a frame: the earlier touch ends first.
    const bool releaseFirst = input.PointerWentUp() && input.ReleaseCameFirst();
    if (releaseFirst) Release(input.ReleasePosition());
    if (input.PointerWentDownAnywhere()) Press(input, at);
    if (input.PointerWentUp() && !releaseFirst) Release(input.ReleasePosition());

    if (UITextField* field = focusedField_) {
        if (input.BackWentDown()) {
            focusedField_ = nullptr;
            return;
        }
        field->HandleKeyboard(input);
        // Left and Right moved the caret; Up and Down leave the field.
        Vector2 vertical;
        if (input.NavigationWentDown(NavigationKey::Up)) vertical = {0.0f, 1.0f};
        else if (input.NavigationWentDown(NavigationKey::Down)) vertical = {0.0f, -1.0f};
        if (vertical.y != 0.0f && focusedField_ == field && field->IsActiveAndEnabled()) {
            const Vector3 from = field->transform().Position();
            MoveFocus(vertical, {from.x, from.y}, true);
        }
        return;
    }

    if (input.NavigationWentDown(NavigationKey::Submit)) {
        if (UIButton* target = focused_) {
            clicked_ = target;
            target->Click();
        }
    }
    Vector2 direction;
    if (input.NavigationWentDown(NavigationKey::Left)) direction = {-1.0f, 0.0f};
    else if (input.NavigationWentDown(NavigationKey::Right)) direction = {1.0f, 0.0f};
    else if (input.NavigationWentDown(NavigationKey::Up)) direction = {0.0f, 1.0f};
    else if (input.NavigationWentDown(NavigationKey::Down)) direction = {0.0f, -1.0f};
    else return;
    if (focused_ != nullptr) {
        const Vector3 from = focused_->transform().Position();
        MoveFocus(direction, {from.x, from.y}, true);
    } else {
        MoveFocus(direction, {}, false);
    }
}

void UIEventSystem::Press(Input& input, Vector2 at) {
    UIButton* button = TopButtonAt(at);
    UITextField* field = TopFieldAt(at);
    if (button && field) {
        if (Above(field->gameObject(), button->gameObject())) button = nullptr;
        else field = nullptr;
    }
    // A press ends keyboard navigation (no stale ring for a mouse player) and editing elsewhere.
    SetFocus(nullptr);
    focusedField_ = field;

    if ((button != nullptr && button->takesPress) || field != nullptr || TopModal() != nullptr) input.TakePress();
    if (button == nullptr) return;
    if (button->clickOnRelease) {
        CancelPress();
        pressed_ = button;
        pressed_->pressed_ = true;
        pressedAt_ = at;
    } else {
        clicked_ = button;
        button->Click();
    }
}

void UIEventSystem::Release(Vector2 at) {
    UIButton* released = pressed_;
    const Vector2 from = pressedAt_;
    CancelPress();
    if (released == nullptr || !Accepts(*released) || !released->Contains(at) ||
        !Unclipped(released->transform(), at)) {
        return;
    }
    // A card swiped between two frames was dragged even though its view never saw it move.
    if (ScrollViewAround(released->transform()) != nullptr && std::fabs(at.x - from.x) > dragThreshold) return;
    clicked_ = released;
    released->Click();
}

void UIEventSystem::MoveFocus(Vector2 direction, Vector2 from, bool hasFrom) {

    // Buttons and text fields alike take the focus.
    struct Candidate {
        UIButton* button;
        UITextField* field;
        Vector3 at;
        bool visible;
        bool scrolls;
    };
    std::vector<Candidate> candidates;
    const auto add = [&](UIButton* button, UITextField* field, const Component& c) {
        const Transform& t = c.transform();
        candidates.push_back({button, field, t.Position(), IsVisible(t), ScrollViewAround(t) != nullptr});
    };
    for (UIButton* button : buttons_) {
        if (button != focused_ && Accepts(*button)) add(button, nullptr, *button);
    }
    for (UITextField* field : fields_) {
        if (field != focusedField_ && Accepts(*field)) add(nullptr, field, *field);
    }

    const Candidate* best = nullptr;
    if (!hasFrom) {
        // The first arrow press focuses the top-left control the player can see.
        for (const Candidate& c : candidates) {
            if (!c.visible) continue;
            if (best == nullptr || c.at.y > best->at.y + kRowTolerance ||
                (std::fabs(c.at.y - best->at.y) <= kRowTolerance && c.at.x < best->at.x)) {
                best = &c;
            }
        }
    } else {
        // The nearest control in the arrow's direction, favouring ones straight ahead. Off-screen
        // controls count only inside scroll views, which bring them into view when focused.
        float bestScore = std::numeric_limits<float>::max();
        for (const Candidate& c : candidates) {
            if (!c.visible && !c.scrolls) continue;
            const float dx = c.at.x - from.x, dy = c.at.y - from.y;
            const float along = dx * direction.x + dy * direction.y;
            if (along <= 1.0f) continue;
            const float across = std::fabs(dx * direction.y - dy * direction.x);
            const float score = along + across * 2.0f;
            if (score < bestScore) {
                bestScore = score;
                best = &c;
            }
        }
    }
    if (best == nullptr) return;
    if (best->button) SetFocus(best->button);
    else SetTextFieldFocus(best->field);
}

}  // namespace vortex
