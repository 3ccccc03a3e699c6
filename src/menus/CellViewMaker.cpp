/*
 * Computes one card size and one list of card places from the screen's width and height, then
 * applies that list to each page. Start uses the stored screen size. MakeLayout can run again with
 * another size, because it picks from the cards remembered in cardsOfPage_ and not from
 * rowCellViews, which it rewrites. It ends by passing the results on to the scroller, the world
 * name text and the controller.
 */
#include "menus/CellViewMaker.h"

#include "menus/LevelCellView.h"
#include "menus/LevelScrollerController.h"
#include "menus/RowCellLevelView.h"
#include "menus/ScrollCanvasManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RecyclingScroller.h"

#include <algorithm>

namespace vortex {

namespace {

// Smallest card that stays readable and pressable (reference pixels), and the first row's y then.
constexpr float kSmallestCard = 100.0f;
constexpr float kSmallestCardRowY = 125.0f;

}  // namespace

void CellViewMaker::Start() { MakeLayout(screenWidth, screenHeight); }

void CellViewMaker::MakeLayout(float W, float H) {
    if (W <= 0.0f || H <= 0.0f) {
        engine().log.Write(
            LogSeverity::Warning, "CellViewMaker",
            "a screen of " + std::to_string(W) + " x " + std::to_string(H) + " has no room for cards; layout kept");
        return;
    }
    // The full set of cards is taken once: later layouts choose among them again.
    if (cardsOfPage_.empty()) {
        // A null page still gets an empty list, so an index means the same page in both vectors.
        // For that, pageViews must keep its size and order after the first layout.
        for (LevelCellView* page : pageViews) cardsOfPage_.push_back(page ? page->rowCellViews : std::vector<RowCellLevelView*>{});
    }
    screenWidth = W;
    screenHeight = H;

    // On a 1280 x 720 screen with the default sizes, a is about 365, the card 158.8 and the gap
    // 15.9. The width then holds x = 6.7 cards, so m becomes 2 and the page gets ten places.
    const float a = H * kGridHeightShare;
    float w = a * widthOfOriginal / WidthBeforeCorrection;
    float firstRowY = offsetYFixed;
    if (w < kSmallestCard) {
        w = kSmallestCard;
        firstRowY = kSmallestCardRowY;
    }
    const float s = a * spacing / WidthBeforeCorrection;
    finalWidth = w;
    finalSpacing = s;

    const float x = W / (w + 2.0f * s);
    // Cards on each side of the middle one: 2 gives rows of five, 1 rows of three, 0 a single card
    // without a second row. An x of exactly 5 still gives three.
    const int m = x > 5.0f ? 2 : (x > 3.0f ? 1 : 0);
    gridHeight = m == 0 ? w : a;

    // Card positions of one page, in placing order: the first row from left to right, then the
    // second. The block is then centred on the grid's middle.
    struct Slot {
        float x, y;
    };
    std::vector<Slot> slots;
    auto row = [&](float o, float y) {
        for (int i = m; i >= 1; --i) slots.push_back({o - static_cast<float>(i) * (w + s), y});
        slots.push_back({0.0f, y});
        for (int i = 1; i <= m; ++i) slots.push_back({static_cast<float>(i) * (w + s), y});
    };
    row(offsetX, firstRowY);
    const float secondRowY = firstRowY - w - s;
    if (m > 0) row(0.0f, secondRowY);
    // At 720 high the rows start at 112 and about -62.7, whose middle is 24.7; subtracting it puts
    // them at about 87.3 and -87.3.
    const float centring = m > 0 ? (firstRowY + secondRowY) / 2.0f : firstRowY;

    listOfRowCellScripts.clear();
    spawnedUIs = 0;
    for (std::size_t p = 0; p < pageViews.size(); ++p) {
        LevelCellView* page = pageViews[p];
        if (!page) continue;
        std::vector<RowCellLevelView*>& all = cardsOfPage_[p];
        if (all.size() < slots.size()) {
            engine().log.Write(LogSeverity::Warning, "CellViewMaker",
                               "page " + page->gameObject().Name() + " has " + std::to_string(all.size()) +
                                   " cards for " + std::to_string(slots.size()) + " places");
        }
        // Refilled below with the used cards only, so code that walks a page's list never meets a
        // hidden or null card.
        page->rowCellViews.clear();
        for (std::size_t j = 0; j < all.size(); ++j) {
            RowCellLevelView* card = all[j];
            if (!card) continue;
            const bool used = j < slots.size();
            card->gameObject().SetActive(used);
            if (!used) continue;
            card->gameObject().transform().SetLocalPosition({slots[j].x, slots[j].y - centring, 0.0f});
            page->rowCellViews.push_back(card);
            if (p == 0) {
                listOfRowCellScripts.push_back(card);
                ++spawnedUIs;
            }
        }
    }
    offsetY = secondRowY;

    if (levelScroller) {
        levelScroller->viewportWidth = W;
        levelScroller->viewportHeight = gridHeight;
    }
    if (scrollCanvasManager) scrollCanvasManager->SetWorldNameTextPosition(gridHeight);
    if (levelScrollerController) {
        levelScrollerController->levelPageTemplate = pageViews.empty() ? nullptr : pageViews.front();
        // This is the count for a whole page, both rows together, and it is capped by the cards
        // the first page was built with.
        levelScrollerController->numberOfCellsPerRow = static_cast<int>(std::min(slots.size(), cardsOfPage_.empty() ? slots.size() : cardsOfPage_.front().size()));
    }
}

}  // namespace vortex
