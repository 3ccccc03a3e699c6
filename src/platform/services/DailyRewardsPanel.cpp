/*
 * Draws the reward calendar and passes the player's collect press on to it. While enabled, the
 * panel is registered as the view of the engine's calendar, so the calendar's Show arrives at
 * ShowCalendar. That repaints the cards from the calendar's state before it makes the panel
 * visible, and collecting closes the panel without repainting them.
 */
#include "platform/services/DailyRewardsPanel.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIText.h"

namespace vortex {
namespace {

constexpr Color kTodayColour{0.98f, 0.78f, 0.26f, 1.0f};
constexpr Color kPastColour{0.22f, 0.42f, 0.36f, 1.0f};
constexpr Color kComingColour{0.16f, 0.19f, 0.36f, 1.0f};

}  // namespace

void DailyRewardsPanel::Awake() {
    if (collectButton) collectButton->onClick = [this] { Collect(); };
    if (closeButton) closeButton->onClick = [this] { Close(); };
    if (UIPanel* modal = panel ? panel->GetComponent<UIPanel>() : nullptr) modal->onBack = [this] { Close(); };
}

void DailyRewardsPanel::OnEnable() { engine().dailyRewards.SetView(this); }

void DailyRewardsPanel::OnDisable() { engine().dailyRewards.ClearView(this); }

void DailyRewardsPanel::ShowCalendar() {
    const DailyRewardsCalendar& calendar = engine().dailyRewards;
    const auto& rewards = DailyRewardsCalendar::Rewards();
    // Stops at the shorter list, so a panel with fewer cards than rewards is fine.
    for (std::size_t i = 0; i < cards.size() && i < rewards.size(); ++i) {
        const int day = static_cast<int>(i) + 1;
        DayCard& card = cards[i];
        // With day 3 due, two days count as collected: cards 1 and 2 are ticked and 3 is lit. Once
        // it is collected the count is 3, so card 3 is ticked and none is lit.
        const bool past = day <= calendar.DaysCollected();
        const bool today = calendar.IsDue() && day == calendar.CurrentDay();
        if (card.card) card.card->color = today ? kTodayColour : past ? kPastColour : kComingColour;
        if (card.picture) {
            // A name without an entry in drawnPictures keeps the calendar's own name.
            card.picture->picture = std::string(rewards[i].picture);
            for (const auto& [name, drawn] : drawnPictures) {
                if (name == rewards[i].picture) card.picture->picture = drawn;
            }
        }
        if (card.value) card.value->SetNumber(rewards[i].value);
        if (card.tick) card.tick->SetActive(past);
    }
    if (collectButton) collectButton->gameObject().SetActive(calendar.IsDue());
    if (panel) panel->SetActive(true);
}

void DailyRewardsPanel::Collect() {
    engine().dailyRewards.Collect(engine().Save());
    Close();
}

void DailyRewardsPanel::Close() {
    if (panel) panel->SetActive(false);
}

bool DailyRewardsPanel::IsShown() const { return panel && panel->ActiveInHierarchy(); }

}  // namespace vortex
