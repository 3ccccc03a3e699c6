// Shows a view's two paging arrows only where they lead somewhere: no "previous" on the first
// page, no "next" on the last, neither when everything fits on one page.
#pragma once

#include "platform/core/Component.h"

#include <functional>

namespace vortex {

class GameObject;

class PagingArrows : public Component {
public:
    GameObject* previous = nullptr;
    GameObject* next = nullptr;
    /// The page the view is on or heading for, and how many pages it has.
    std::function<int()> page;
    std::function<int()> pageCount;

    void Update() override;
};

}  // namespace vortex
