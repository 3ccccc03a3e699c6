/*
 * Turns pointer, wheel and focus input into one scroll position in pixels, then lays a small pool
 * of views around the page nearest to it. Each Update takes the pointer first; wheel, focus and
 * the settling slide run only while no press is tracked, and Place then applies the position. The
 * vectors views_ and viewPage_ run in parallel, with -1 marking a view without a page. A source
 * must be set and ReloadData called before pages appear, because the page count starts at 0.
 */
#include "platform/ui/RecyclingScroller.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vortex {

void RecyclingScroller::AddPageView(GameObject& view) {
    view.transform().SetParent(&transform(), false);
    views_.push_back(&view);
    viewPage_.push_back(-1);
    Place();
}

void RecyclingScroller::ReloadData() {
    // Count and page size are read before the clamps below, since MaxPosition depends on both.
    // Going from five pages of 1280 to three pulls a position of 5120 back to 2560; without a
    // source the count is 0 and the position returns to 0.
    pageCount_ = source_ ? std::max(0, source_->NumberOfPages()) : 0;
    if (source_) {
        const float size = source_->PageSize();
        if (size > 0.0f && std::isfinite(size)) {
            pageSize_ = size;
        } else {
            engine().log.Write(
                LogSeverity::Warning, "RecyclingScroller",
                gameObject().Name() + ": page size " + std::to_string(size) + " is not a width; using the viewport's");
            pageSize_ = viewportWidth > 0.0f ? viewportWidth : 1280.0f;
        }
    }
    // The data changed under every view: each one in use is filled again.
    std::fill(viewPage_.begin(), viewPage_.end(), -1);
    position_ = std::clamp(position_, 0.0f, MaxPosition());
    if (settling_) target_ = std::clamp(target_, 0.0f, MaxPosition());
    Place();
}

float RecyclingScroller::MaxPosition() const {
    return pageCount_ > 1 ? static_cast<float>(pageCount_ - 1) * pageSize_ : 0.0f;
}

float RecyclingScroller::PositionOf(int page) const {
    return pageCount_ > 0 ? static_cast<float>(std::clamp(page, 0, pageCount_ - 1)) * pageSize_ : 0.0f;
}

// Rounds to the closer page, a half going up: with 1280 pixel pages, 639 gives page 0 and 640
// gives page 1. Rubber-band positions past either end clamp to the end page.
int RecyclingScroller::NearestPage(float position) const {
    if (pageCount_ <= 0 || pageSize_ <= 0.0f) return 0;
    return std::clamp(static_cast<int>(std::lround(position / pageSize_)), 0, pageCount_ - 1);
}

// The gesture is ended first, or a finger still down would overwrite the new position from
// positionAtPress_ in the next Update. The pages then ignore that finger until a new press.
void RecyclingScroller::JumpToDataIndex(int page) {
    gesture_.End();
    settling_ = false;
    position_ = target_ = PositionOf(page);
    Place();
}

void RecyclingScroller::ScrollToPage(int page) {
    gesture_.End();
    StartSettle(PositionOf(page));
}

// Expects the gesture to have ended, because Update does not advance a slide while a press is
// tracked. A call during a slide starts again from the present position with the full snapSeconds;
// a negligible distance or a zero duration lands at once.
void RecyclingScroller::StartSettle(float target) {
    target_ = target;
    if (std::fabs(target - position_) < 0.01f || snapSeconds <= 0.0f) {
        position_ = target;
        settling_ = false;
        Place();
        return;
    }
    settleFrom_ = position_;
    settleElapsed_ = 0.0f;
    settling_ = true;
}

int RecyclingScroller::CurrentPage() const { return NearestPage(position_); }

int RecyclingScroller::TargetPage() const { return settling_ ? NearestPage(target_) : CurrentPage(); }

int RecyclingScroller::PageOfView(const GameObject& view) const {
    for (std::size_t i = 0; i < views_.size(); ++i) {
        if (views_[i] == &view) return viewPage_[i];
    }
    return -1;
}

bool RecyclingScroller::ViewportContains(Vector2 screen) const {
    const Vector3 centre = transform().Position();
    const Vector3 scale = transform().LossyScale();
    return std::fabs(screen.x - centre.x) <= viewportWidth * std::fabs(scale.x) * 0.5f &&
           std::fabs(screen.y - centre.y) <= viewportHeight * std::fabs(scale.y) * 0.5f;
}

void RecyclingScroller::Update() {
    FollowPointer();
    // A press that ends in FollowPointer lets this block run in the same frame. Focus that moved
    // during the press is noticed then too, as lastFocus_ was left alone.
    if (!gesture_.Tracking()) {
        FollowWheel();
        FollowFocus();
        if (settling_) {
            settleElapsed_ += engine().time.UnscaledDeltaTime();
            const float t = snapSeconds > 0.0f ? settleElapsed_ / snapSeconds : 1.0f;
            position_ = settleFrom_ + (target_ - settleFrom_) * ScrollGesture::EaseOut(t);
            if (t >= 1.0f) {
                position_ = target_;
                settling_ = false;
            }
        }
    }
    Place();
}

void RecyclingScroller::FollowPointer() {
    UIEventSystem& ui = engine().ui;
    gesture_.FollowPointer(engine().input, engine().time.RealTime(),
                           {[&](Vector2 at) { return ViewportContains(at) && ui.ReachesView(*this, at); },
                            [&] {
                                // TargetPage depends on settling_, so it has to be read before the
                                // flag is cleared.
                                positionAtPress_ = position_;
                                // A finger on sliding pages catches them where they are; the page
                                // they were heading for counts as the page the gesture started from.
                                pageAtPress_ = TargetPage();
                                settling_ = false;
                            },
                            [&](Vector2 at) { TrackPointer(at); }, [&] { FinishGesture(); }});
}

void RecyclingScroller::TrackPointer(Vector2 at) {
    if (gesture_.Move(at.x, engine().time.RealTime(), engine().ui.dragThreshold)) engine().ui.CancelPress();
    if (gesture_.Dragging()) {
        // Measured from the press rather than added up per frame, so the rubber band works on the
        // raw distance each time. From page 0, a finger 300 pixels to the right gives raw -300 and
        // shows -100.
        position_ = ScrollGesture::RubberBand(positionAtPress_ - gesture_.Delta(), 0.0f, MaxPosition(), viewportWidth * 0.25f);
    }
}

void RecyclingScroller::FinishGesture() {
    // End clears the dragging flag, so it is read beforehand.
    const bool dragged = gesture_.Dragging();
    const float fingerSpeed = gesture_.Velocity();
    gesture_.End();
    int page = NearestPage(position_);
    if (dragged && std::fabs(fingerSpeed) > flickSpeed && pageSize_ > 0.0f) {
        // A flick turns to the next page boundary in its direction (finger left: later pages),
        // never more than one page from where the gesture started.
        const float pages = position_ / pageSize_;
        // With 1280 pixel pages, a drag from page 1 to 1400 is at 1.09 pages: a left flick goes to
        // 2, a right flick back to 1. The 0.001 keeps rounding noise on an exact boundary from
        // turning an extra page. Results outside the data, such as -1, are clamped by PositionOf.
        page = fingerSpeed < 0.0f ? static_cast<int>(std::ceil(pages - 0.001f))
                                  : static_cast<int>(std::floor(pages + 0.001f));
        page = std::clamp(page, pageAtPress_ - 1, pageAtPress_ + 1);
    }
    StartSettle(PositionOf(page));
}

void RecyclingScroller::FollowWheel() {
    Input& input = engine().input;
    const float notches = input.WheelDelta();
    const Vector2 at = input.PointerPosition();
    if (notches == 0.0f || !ViewportContains(at) || !engine().ui.ReachesView(*this, at)) return;
    // Wheel down turns to later pages.
    const int steps = gesture_.WheelSteps(notches);
    // Counting from the target rather than the visible page lets quick notches add up during a
    // slide: heading for page 2, another -1 notch gives page 3.
    if (steps != 0) ScrollToPage(TargetPage() - steps);
}

void RecyclingScroller::FollowFocus() {
    const UIButton* focus = engine().ui.Focused();
    if (focus == lastFocus_) return;
    // Stored even when null, so that focus returning to the same button counts as a move. A
    // focused button whose view is merely handed another page does not scroll.
    lastFocus_ = focus;
    if (focus == nullptr) return;
    for (const Transform* t = &focus->transform(); t != nullptr && t != &transform(); t = t->Parent()) {
        for (std::size_t i = 0; i < views_.size(); ++i) {
            if (&views_[i]->transform() != t) continue;
            if (viewPage_[i] >= 0 && viewPage_[i] != TargetPage()) ScrollToPage(viewPage_[i]);
            return;
        }
    }
}

// Calls made while a source fills a view only set placeAgain_, and the outer call starts a new
// round, since the page assignments it was walking through may have been reset or the position
// moved.
void RecyclingScroller::Place() {
    if (placing_) {
        placeAgain_ = true;
        return;
    }
    placing_ = true;
    // Bounded: a source that reloads on every fill must not hang the frame.
    for (int round = 0; round < 4; ++round) {
        placeAgain_ = false;
        const int count = static_cast<int>(views_.size());
        // Centres the window on the current page: three views at page 5 cover 4 to 6, and at page
        // 0 cover -1 to 1, leaving one view hidden. An even count puts the spare view on the later
        // side.
        const int first = CurrentPage() - (count - 1) / 2;
        const auto wanted = [&](int page) { return page >= 0 && page < pageCount_ && page >= first && page < first + count; };

        // Views keep a page that is still wanted; the others are free for the pages still missing.
        for (int& page : viewPage_) {
            if (!wanted(page)) page = -1;
        }
        std::size_t freeView = 0;
        for (int page = std::max(first, 0); page < std::min(first + count, pageCount_); ++page) {
            if (std::find(viewPage_.begin(), viewPage_.end(), page) != viewPage_.end()) continue;
            while (freeView < viewPage_.size() && viewPage_[freeView] >= 0) ++freeView;
            if (freeView == viewPage_.size()) break;
            // Recorded before the fill, so PageOfView already answers correctly inside
            // FillPageView, and a ReloadData made there can clear the entry to force another fill.
            viewPage_[freeView] = page;
            GameObject& view = *views_[freeView];
            view.SetActive(true);
            if (source_) source_->FillPageView(view, page);
            if (placeAgain_) break;
        }
        if (placeAgain_) continue;

        for (std::size_t i = 0; i < views_.size(); ++i) {
            GameObject& view = *views_[i];
            if (viewPage_[i] < 0) {
                if (view.ActiveSelf()) view.SetActive(false);
                continue;
            }
            if (!view.ActiveSelf()) view.SetActive(true);
            Vector3 local = view.transform().LocalPosition();
            local.x = static_cast<float>(viewPage_[i]) * pageSize_ - position_;
            view.transform().SetLocalPosition(local);
        }
        break;
    }
    placing_ = false;
}

}  // namespace vortex
