// One page of the level grid: the level cards it holds, in the order they were placed. The grid
// recycles a few pages as the player scrolls and refills their cards.
#pragma once

#include "platform/core/Component.h"

#include <vector>

namespace vortex {

class RowCellLevelView;

class LevelCellView : public Component {
public:
    /// The page's cards, in placing order (left to right, first row first).
    std::vector<RowCellLevelView*> rowCellViews;
};

}  // namespace vortex
