#include "platform/ui/SnapCarousel.h"

#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace vortex {

void SnapCarousel::AddItem(GameObject& item) {
    item.transform().SetParent(&transform(), false);
    items_.push_back(&item);
    Place();
}

GameObject* SnapCarousel::Item(int index) const {
    return index >= 0 && index < ItemCount() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

int SnapCarousel::CurrentIndex() const {
    if (items_.empty() || itemSpacing <= 0.0f) return 0;
    return std::clamp(static_cast<int>(std::lround(offset_ / itemSpacing)), 0, ItemCount() - 1);
}

void SnapCarousel::SnapTo(int index) {
    offset_ = items_.empty() ? 0.0f : static_cast<float>(std::clamp(index, 0, ItemCount() - 1)) * itemSpacing;
    target_ = offset_;
    settling_ = false;
    Place();
}

void SnapCarousel::ScrollTo(int index) { SnapTo(index); }

void SnapCarousel::SetOcclusion(bool on) {
    occlusion_ = on;
    Place();
}

void SnapCarousel::Update() {}

void SnapCarousel::Place() {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        items_[i]->transform().SetLocalPosition({static_cast<float>(i) * itemSpacing - offset_, 0.0f, 0.0f});
    }
}

}  // namespace vortex
