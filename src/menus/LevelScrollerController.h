// Feeds the level grid with the picked world's levels: one card per level with its stars and best
// score from the save file, the next level to play marked, later levels locked. The grid opens on
// the page of the next level to play, or on the last page of a world the player has finished.
#pragma once

#include "menus/RowCellLevelView.h"
#include "platform/core/Component.h"
#include "platform/ui/RecyclingScroller.h"

#include <string>
#include <vector>

namespace vortex {

class CellViewMaker;
class LevelCellView;
class LevelData;
class LevelHandler;
class UIText;

class LevelScrollerController : public Component, public RecyclingScrollerSource {
public:
    using Data = RowCellLevelView::Data;

    /// The first page view (set by CellViewMaker).
    LevelCellView* levelPageTemplate = nullptr;
    /// Level cards per page (set by CellViewMaker: 1, 6 or 10).
    int numberOfCellsPerRow = 3;
    RecyclingScroller* myScroller2 = nullptr;
    LevelHandler* levelHandler = nullptr;
    LevelData* levelData = nullptr;
    /// The picked world's name (written by ScrollCanvasManager).
    UIText* worldNameText = nullptr;
    CellViewMaker* cellViewMaker = nullptr;
    /// The picked world's cards, in level order.
    std::vector<Data> data;
    int maxLevelReachedSoFar = 1;
    std::string stringBuilder;
    int levelsInPreviousWorlds = 0;
    int numberOfLevelsInCurrentWorld = 0;
    /// The page shown first.
    int jumpIndex = 0;
    int indexOfPickedWorld = 0;
    int maxReachedWorldIndex = 0;

    /// Rebuilds the cards of the world named by worldNameText, reloads the grid, and a frame later
    /// shows page jumpIndex at once.
    void LoadData();

    int NumberOfPages() override;
    /// One page is one screen wide.
    float PageSize() override;
    void FillPageView(GameObject& view, int page) override;

private:
    void LocatePickedWorld(const std::string& worldName);
    void FillCards();
    Routine JumpAfterAFrame();
};

}  // namespace vortex
