// The arrow buttons beside a paged view (the world carousel, the level grid): each one shows only
// while there is a page on its side to go to, so no arrow sits on screen doing nothing when
// touched. A view with no pages at all (the world still to come) shows its note instead.
#pragma once

#include "platform/core/Component.h"

#include <functional>

namespace vortex {

class GameObject;

class PageArrows : public Component {
public:
    /// The page shown now and the number of pages; set by the builder.
    std::function<int()> currentPage;
    std::function<int()> pageCount;
    GameObject* previous = nullptr;
    GameObject* next = nullptr;
    /// Shown while the view has no page; may be null.
    GameObject* emptyNote = nullptr;

    void Update() override;
};

}  // namespace vortex
