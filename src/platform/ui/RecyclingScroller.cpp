#include "platform/ui/RecyclingScroller.h"

#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace vortex {

void RecyclingScroller::AddPageView(GameObject& view) {
    view.transform().SetParent(&transform(), false);
    views_.push_back(&view);
    viewPage_.push_back(-1);
}

void RecyclingScroller::ReloadData() {
    pageCount_ = source_ ? std::max(0, source_->NumberOfPages()) : 0;
    pageSize_ = source_ ? source_->PageSize() : pageSize_;
    std::fill(viewPage_.begin(), viewPage_.end(), -1);
    Place();
}

void RecyclingScroller::JumpToDataIndex(int page) {
    position_ = pageCount_ > 0 ? static_cast<float>(std::clamp(page, 0, pageCount_ - 1)) * pageSize_ : 0.0f;
    target_ = position_;
    settling_ = false;
    Place();
}

void RecyclingScroller::ScrollToPage(int page) { JumpToDataIndex(page); }

int RecyclingScroller::CurrentPage() const {
    if (pageCount_ <= 0 || pageSize_ <= 0.0f) return 0;
    return std::clamp(static_cast<int>(std::lround(position_ / pageSize_)), 0, pageCount_ - 1);
}

int RecyclingScroller::PageOfView(const GameObject& view) const {
    for (std::size_t i = 0; i < views_.size(); ++i) {
        if (views_[i] == &view) return viewPage_[i];
    }
    return -1;
}

void RecyclingScroller::Update() {}

void RecyclingScroller::Place() {
    // Views show the current page and its neighbours.
    const int first = CurrentPage() - 1;
    for (std::size_t i = 0; i < views_.size(); ++i) {
        const int page = first + static_cast<int>(i);
        GameObject& view = *views_[i];
        if (page < 0 || page >= pageCount_) {
            viewPage_[i] = -1;
            view.SetActive(false);
            continue;
        }
        view.SetActive(true);
        if (viewPage_[i] != page && source_) source_->FillPageView(view, page);
        viewPage_[i] = page;
        view.transform().SetLocalPosition({static_cast<float>(page) * pageSize_ - position_, 0.0f, 0.0f});
    }
}

}  // namespace vortex
