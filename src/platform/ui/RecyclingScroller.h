// A sideways pager of pages built from a few recycled page views (the level grid of the main menu).
// The data source says how many pages there are, how wide a page is and fills a page view with the
// content of page p; the scroller keeps only the views near the visible page, hands a view a new page
// as the player scrolls, and comes to rest on a whole page after a drag or a flick.
//
// Views show the current page and its neighbours; a view keeps its page while that page stays
// near, is filled again only when it is handed a different page, and is hidden while it has none.
// The scroller never creates objects. It runs on real (unscaled) time, like every menu.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/ui/ScrollGesture.h"

#include <vector>

namespace vortex {

class GameObject;
class UIButton;

/// What a RecyclingScroller asks its data source.
class RecyclingScrollerSource {
public:
    virtual ~RecyclingScrollerSource() = default;
    virtual int NumberOfPages() = 0;
    /// Width of one page in reference pixels.
    virtual float PageSize() = 0;
    /// Gives the view the content of page p (every card set completely: views are reused).
    virtual void FillPageView(GameObject& view, int page) = 0;
};

class RecyclingScroller : public Component {
public:
    /// Viewport size in reference pixels, centred on the object's position.
    float viewportWidth = 1280.0f;
    float viewportHeight = 400.0f;
    float snapSeconds = 0.25f;
    /// A release faster than this (pixels per second) turns one page in its direction.
    float flickSpeed = 300.0f;

    /// The page views to recycle (made when the scene is built; three are enough for one visible
    /// page and its neighbours). They become children of the scroller's object.
    void AddPageView(GameObject& view);
    void SetSource(RecyclingScrollerSource* source) { source_ = source; }
    RecyclingScrollerSource* Source() const { return source_; }
    /// Asks the source again for the page count and page size and refills every view in use.
    void ReloadData();
    /// Shows page at once, without animation (clamped).
    void JumpToDataIndex(int page);
    /// Slides to page (clamped).
    void ScrollToPage(int page);
    int PageCount() const { return pageCount_; }
    /// The page at rest in the viewport (or nearest it while moving).
    int CurrentPage() const;
    /// The page the scroller is heading for (CurrentPage when at rest or being dragged).
    int TargetPage() const;
    /// Scroll position in pixels: 0 at page 0, PageSize() per page.
    float ScrollPosition() const { return position_; }
    bool IsDragging() const { return gesture_.Dragging(); }
    /// True while the pages slide by themselves onto a page.
    bool IsMoving() const { return settling_; }
    /// The page a view currently shows, -1 when it shows none.
    int PageOfView(const GameObject& view) const;
    /// True when the screen point lies in the viewport.
    bool ViewportContains(Vector2 screen) const;

    void Update() override;

private:
    float MaxPosition() const;
    float PositionOf(int page) const;
    int NearestPage(float position) const;
    void StartSettle(float target);
    void FollowPointer();
    void TrackPointer(Vector2 at);
    void FinishGesture();
    void FollowFocus();
    void FollowWheel();
    void Place();

    RecyclingScrollerSource* source_ = nullptr;
    std::vector<GameObject*> views_;
    std::vector<int> viewPage_;
    ScrollGesture gesture_;
    int pageCount_ = 0;
    float pageSize_ = 1280.0f;
    float position_ = 0.0f;
    float positionAtPress_ = 0.0f;
    int pageAtPress_ = 0;
    float settleFrom_ = 0.0f;
    float target_ = 0.0f;
    float settleElapsed_ = 0.0f;
    bool settling_ = false;
    // Compared only, never followed: the focus ring last seen, to notice when it moves.
    const UIButton* lastFocus_ = nullptr;
    // A source filling a view may reload or jump; the placement then runs again afterwards.
    bool placing_ = false;
    bool placeAgain_ = false;
};

}  // namespace vortex
