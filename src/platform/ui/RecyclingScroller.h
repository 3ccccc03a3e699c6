// A sideways pager of pages built from a few recycled page views (the level grid of the main menu).
// The data source says how many pages there are, how wide a page is and fills a page view with the
// content of page p; the scroller keeps only the views near the visible page, hands a view a new page
// as the player scrolls, and comes to rest on a whole page after a drag or a flick.
#pragma once

#include "platform/core/Component.h"

#include <vector>

namespace vortex {

class GameObject;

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

    /// The page views to recycle (made when the scene is built; three are enough for one visible
    /// page and its neighbours). They become children of the scroller's object.
    void AddPageView(GameObject& view);
    void SetSource(RecyclingScrollerSource* source) { source_ = source; }
    RecyclingScrollerSource* Source() const { return source_; }
    /// Asks the source again for the page count and refills every view in use.
    void ReloadData();
    /// Shows page at once, without animation (clamped).
    void JumpToDataIndex(int page);
    /// Slides to page.
    void ScrollToPage(int page);
    int PageCount() const { return pageCount_; }
    /// The page at rest in the viewport (or nearest it while moving).
    int CurrentPage() const;
    /// Scroll position in pixels: 0 at page 0, PageSize() per page.
    float ScrollPosition() const { return position_; }
    bool IsDragging() const { return dragging_; }
    /// The page a view currently shows, -1 when it shows none.
    int PageOfView(const GameObject& view) const;

    void Update() override;

private:
    void Place();

    RecyclingScrollerSource* source_ = nullptr;
    std::vector<GameObject*> views_;
    std::vector<int> viewPage_;
    int pageCount_ = 0;
    float pageSize_ = 1280.0f;
    float position_ = 0.0f;
    float velocity_ = 0.0f;
    float target_ = 0.0f;
    bool settling_ = false;
    bool dragging_ = false;
    bool pressInside_ = false;
    float pressX_ = 0.0f;
    float lastX_ = 0.0f;
    float positionAtPress_ = 0.0f;
};

}  // namespace vortex
