/*
 * Turns the picked world into a list of level cards and serves them to the scroller page by page.
 * LoadData runs the steps in a fixed order: LocatePickedWorld works out the world's place in the
 * level numbering, FillCards builds data and jumpIndex from those numbers, and then the scroller
 * gets this object as its source. The scroller's callbacks read data and indexOfPickedWorld, so
 * both must be complete before the reload.
 */
#include "menus/LevelScrollerController.h"

#include "level/LevelHandler.h"
#include "menus/CellViewMaker.h"
#include "menus/LevelCellView.h"
#include "menus/LevelData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIText.h"

namespace vortex {

void LevelScrollerController::LoadData() {
    data.clear();
    jumpIndex = 0;
    LocatePickedWorld(worldNameText ? worldNameText->Text() : std::string());
    FillCards();
    if (!myScroller2) {
        engine().log.Write(LogSeverity::Warning, "LevelScrollerController", "no level grid to show the cards");
        return;
    }
    myScroller2->SetSource(this);
    myScroller2->ReloadData();
    // The jump waits a frame so that it comes after the reload rather than in the same call.
    StartRoutine(JumpAfterAFrame());
}

void LevelScrollerController::LocatePickedWorld(const std::string& worldName) {
    // Level numbers start at 1, so with no handler the next level to play is level 1.
    maxLevelReachedSoFar = (levelHandler ? levelHandler->ReturnCurrentLevel() : 0) + 1;
    indexOfPickedWorld = 0;
    levelsInPreviousWorlds = 0;
    numberOfLevelsInCurrentWorld = 0;
    maxReachedWorldIndex = 0;
    if (!levelData) {
        engine().log.Write(LogSeverity::Warning, "LevelScrollerController", "no world list; the grid stays empty");
        return;
    }
    bool found = false;
    int sum = 0;
    for (const auto& [name, levels] : levelData->worldNames) {
        sum += levels;
        // Counts the worlds that end before the next level to play. With three worlds of 10 levels
        // and ReturnCurrentLevel giving 12, the next level is 13: 10 is below 13 but 20 is not, so
        // the result is 1. With 30 it becomes 3, one past the last index, so the last world also
        // counts as finished.
        if (sum < maxLevelReachedSoFar) ++maxReachedWorldIndex;
        // The loop runs on after the match because maxReachedWorldIndex needs the sums of the
        // later worlds too.
        if (found) continue;
        if (name == worldName) {
            numberOfLevelsInCurrentWorld = levels;
            found = true;
            continue;
        }
        if (maxLevelReachedSoFar >= sum) levelsInPreviousWorlds += levels;
        ++indexOfPickedWorld;
    }
    if (!found)
        engine().log.Write(LogSeverity::Warning, "LevelScrollerController",
                           "no world named \"" + worldName + "\"; the grid stays empty");
}

void LevelScrollerController::FillCards() {
    const SaveFile& save = engine().Save();
    const float width = cellViewMaker ? cellViewMaker->finalWidth : 100.0f;
    // Guards the divisions below against a page size of zero or less.
    const int perPage = numberOfCellsPerRow > 0 ? numberOfCellsPerRow : 1;
    for (int i = 0; i < numberOfLevelsInCurrentWorld; ++i) {
        const int level = levelsInPreviousWorlds + i + 1;
        Data card;
        card.levelNumber = std::to_string(level);
        card.finalWidth = width;
        if (!engine().scenes.SceneExists(level)) {
            // A level this build does not ship yet stays locked however far the player got, so a
            // finished world never leads to a card that cannot start.
            card.starRating = -1;
        } else if (level < maxLevelReachedSoFar) {
            stringBuilder = "starRating" + std::to_string(level);
            card.starRating = save.LoadInt(stringBuilder, 0);
            stringBuilder = "highScore" + std::to_string(level);
            card.highScore = std::to_string(save.LoadInt(stringBuilder, 0));
            card.canWatch = engine().CanWatchRun(level);
        } else if (level == maxLevelReachedSoFar) {
            card.starRating = 0;
            // Integer division gives the page: with 6 cards per page, the card at i = 13 is on
            // page 2.
            jumpIndex = i / perPage;
        } else {
            card.starRating = -1;
        }
        data.push_back(std::move(card));
    }
    // In a finished world no card equals maxLevelReachedSoFar, so the loop leaves jumpIndex at 0.
    // The last card decides instead: 20 levels at 6 per page give 19 / 6, page 3.
    if (indexOfPickedWorld < maxReachedWorldIndex && numberOfLevelsInCurrentWorld > 0) {
        jumpIndex = (numberOfLevelsInCurrentWorld - 1) / perPage;
    }
}

Routine LevelScrollerController::JumpAfterAFrame() {
    co_await WaitFrame{};
    // The pointer and jumpIndex are read after the wait, so a later LoadData within that frame
    // decides the page.
    if (myScroller2) myScroller2->JumpToDataIndex(jumpIndex);
}

int LevelScrollerController::NumberOfPages() {
    const int perPage = numberOfCellsPerRow > 0 ? numberOfCellsPerRow : 1;
    // Rounds up so that a partly filled page counts: 20 cards at 6 per page give 25 / 6 = 4, and
    // no cards give 0.
    return (static_cast<int>(data.size()) + perPage - 1) / perPage;
}

float LevelScrollerController::PageSize() { return cellViewMaker ? cellViewMaker->screenWidth : 1280.0f; }

void LevelScrollerController::FillPageView(GameObject& view, int page) {
    const int perPage = numberOfCellsPerRow > 0 ? numberOfCellsPerRow : 1;
    view.SetName("Cell " + std::to_string(page * perPage) + " to " + std::to_string((page + 1) * perPage - 1));
    LevelCellView* cells = view.GetComponent<LevelCellView>();
    if (!cells) {
        engine().log.Write(LogSeverity::Warning, "LevelScrollerController",
                           "page view " + view.Name() + " holds no cards");
        return;
    }
    for (std::size_t j = 0; j < cells->rowCellViews.size(); ++j) {
        RowCellLevelView* card = cells->rowCellViews[j];
        if (!card) continue;
        const std::size_t index = static_cast<std::size_t>(page) * static_cast<std::size_t>(perPage) + j;
        card->UseWorldCards(indexOfPickedWorld + 1);
        // Slots past the last card get null. The pointer leads into data, so it is valid only
        // until LoadData next clears the list.
        card->SetData(index < data.size() ? &data[index] : nullptr);
    }
}

}  // namespace vortex

