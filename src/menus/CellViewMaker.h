// Lays the level grid's pages out for the screen: the card size follows the screen height, and the
// screen width decides how many cards a page holds (one on a narrow screen, two rows of three, or
// two rows of five on a wide one). The pages and their cards are made when the scene is built; the
// layout places the cards a page uses and hides the others.
#pragma once

#include "platform/core/Component.h"

#include <vector>

namespace vortex {

class LevelCellView;
class LevelScrollerController;
class RecyclingScroller;
class RowCellLevelView;
class ScrollCanvasManager;

class CellViewMaker : public Component {
public:
    /// Cards each page view is built with: the most a page can show.
    static constexpr int kMaxCardsPerPage = 10;
    /// The grid height the card sizes below are designed for (reference pixels).
    static constexpr float WidthBeforeCorrection = 230.0f;
    /// Share of the screen height the grid takes.
    static constexpr float kGridHeightShare = 0.5072464f;

    /// The recycled pages, each holding kMaxCardsPerPage cards in its rowCellViews when built.
    std::vector<LevelCellView*> pageViews;
    LevelScrollerController* levelScrollerController = nullptr;
    /// The grid, resized here.
    RecyclingScroller* levelScroller = nullptr;
    ScrollCanvasManager* scrollCanvasManager = nullptr;
    /// Card width and gap at the design grid height (scaled to the screen by the layout).
    float widthOfOriginal = 100.0f;
    float spacing = 10.0f;
    /// The cards placed on the first page, in placing order.
    std::vector<RowCellLevelView*> listOfRowCellScripts;
    /// Shift of the first row's left cards on x (0 centres the row).
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    int spawnedUIs = 0;
    /// y of the first row at the design size; 125 when the cards are at their smallest.
    float offsetYFixed = 112.0f;
    /// The card width finally used (reference pixels).
    float finalWidth = 100.0f;
    /// The gap finally used, and the grid's height (reference pixels).
    float finalSpacing = 10.0f;
    float gridHeight = 0.0f;
    /// Screen the layout was made for (the reference screen unless a test lays out another).
    float screenWidth = 1280.0f;
    float screenHeight = 720.0f;

    /// Lays the pages out for the reference screen.
    void Start() override;
    /// Lays the pages out for a screen W x H (reference pixels) and hands the first page and the
    /// cards per page to the level grid's controller.
    void MakeLayout(float W, float H);

private:
    std::vector<std::vector<RowCellLevelView*>> cardsOfPage_;
};

}  // namespace vortex
