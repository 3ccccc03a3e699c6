#include "platform/ui/UIEventSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIPanel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vortex {

namespace {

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

}  // namespace

void UIEventSystem::Register(UIButton& button) {
    if (std::find(buttons_.begin(), buttons_.end(), &button) == buttons_.end()) buttons_.push_back(&button);
}

void UIEventSystem::Unregister(UIButton& button) {
    Remove(buttons_, &button);
    if (focused_ == &button) focused_ = nullptr;
    if (pressed_ == &button) pressed_ = nullptr;
    if (hovered_ == &button) hovered_ = nullptr;
    if (clicked_ == &button) clicked_ = nullptr;
}

void UIEventSystem::Register(UIPanel& panel) {
    if (std::find(panels_.begin(), panels_.end(), &panel) == panels_.end()) panels_.push_back(&panel);
}

void UIEventSystem::Unregister(UIPanel& panel) { Remove(panels_, &panel); }

void UIEventSystem::Clear() {
    buttons_.clear();
    panels_.clear();
    focused_ = pressed_ = clicked_ = hovered_ = nullptr;
}

UIPanel* UIEventSystem::TopModal() const {
    UIPanel* top = nullptr;
    for (UIPanel* panel : panels_) {
        if (panel->modal && (top == nullptr || Above(panel->gameObject(), top->gameObject()))) top = panel;
    }
    return top;
}

bool UIEventSystem::Accepts(const UIButton& button) const {
    if (!button.interactable || !button.IsActiveAndEnabled()) return false;
    const UIPanel* modal = TopModal();
    return modal == nullptr || IsInside(button.transform(), modal->transform());
}

UIButton* UIEventSystem::TopButtonAt(Vector2 screen) const {
    UIButton* top = nullptr;
    for (UIButton* button : buttons_) {
        if (!Accepts(*button) || !button->Contains(screen)) continue;
        if (top == nullptr || Above(button->gameObject(), top->gameObject())) top = button;
    }
    return top;
}

void UIEventSystem::SetFocus(UIButton* button) {
    if (focused_) focused_->focused_ = false;
    focused_ = button;
    if (focused_) focused_->focused_ = true;
}

void UIEventSystem::CancelPress() {
    if (pressed_) pressed_->pressed_ = false;
    pressed_ = nullptr;
}

void UIEventSystem::Step(Input& input) {
    clicked_ = nullptr;
    // A click's handler may hide buttons (and so unregister them): act on copies of the pointers.
    const Vector2 at = input.PointerPosition();

    UIButton* over = TopButtonAt(at);
    if (hovered_ && hovered_ != over) hovered_->hovered_ = false;
    hovered_ = over;
    if (hovered_) hovered_->hovered_ = true;

    if (input.PointerWentDownAnywhere()) {
        if ((over != nullptr && over->takesPress) || TopModal() != nullptr) input.TakePress();
        if (over != nullptr) {
            if (over->clickOnRelease) {
                CancelPress();
                pressed_ = over;
                pressed_->pressed_ = true;
                pressedAt_ = at;
            } else {
                clicked_ = over;
                over->Click();
            }
        }
    }
    if (input.PointerWentUp()) {
        UIButton* released = pressed_;
        CancelPress();
        if (released != nullptr && Accepts(*released) && released->Contains(at)) {
            clicked_ = released;
            released->Click();
        }
    }

    if (focused_ && !Accepts(*focused_)) SetFocus(nullptr);
    if (input.NavigationWentDown(NavigationKey::Submit)) {
        if (UIButton* target = focused_) {
            clicked_ = target;
            target->Click();
        }
    }
    MoveFocus(input);
}

void UIEventSystem::MoveFocus(Input& input) {
    Vector2 direction;
    if (input.NavigationWentDown(NavigationKey::Left)) direction = {-1.0f, 0.0f};
    else if (input.NavigationWentDown(NavigationKey::Right)) direction = {1.0f, 0.0f};
    else if (input.NavigationWentDown(NavigationKey::Up)) direction = {0.0f, 1.0f};
    else if (input.NavigationWentDown(NavigationKey::Down)) direction = {0.0f, -1.0f};
    else return;

    if (focused_ == nullptr) {
        // The first arrow press focuses the top-left button that can take input.
        UIButton* first = nullptr;
        for (UIButton* button : buttons_) {
            if (!Accepts(*button)) continue;
            const Vector3 p = button->transform().Position();
            if (first == nullptr) {
                first = button;
                continue;
            }
            const Vector3 q = first->transform().Position();
            if (p.y > q.y + 1.0f || (std::fabs(p.y - q.y) <= 1.0f && p.x < q.x)) first = button;
        }
        SetFocus(first);
        return;
    }
    // The nearest button in the arrow's direction, favouring ones straight ahead.
    const Vector3 from = focused_->transform().Position();
    UIButton* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (UIButton* button : buttons_) {
        if (button == focused_ || !Accepts(*button)) continue;
        const Vector3 p = button->transform().Position();
        const float dx = p.x - from.x, dy = p.y - from.y;
        const float along = dx * direction.x + dy * direction.y;
        if (along <= 1.0f) continue;
        const float across = std::fabs(dx * direction.y - dy * direction.x);
        const float score = along + across * 2.0f;
        if (score < bestScore) {
            bestScore = score;
            best = button;
        }
    }
    if (best) SetFocus(best);
}

}  // namespace vortex
