#include "scoring/ChainTextManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIText.h"
#include "wiring/EventName.h"

namespace vortex {

namespace {
struct PraiseTerm {
    std::string_view term;
    std::string_view text;
};

// The praise of each chain step, by translation term. English only until the game's translations
// carry these terms.
constexpr PraiseTerm kPraise[] = {
    {"chain1", "Chain!"},
    {"chain2", "Great chain!"},
    {"chain3", "Amazing chain!"},
};
}  // namespace

std::string_view ChainTextManager::TermForChainStep(int chainStep) {
    if (chainStep < 2) return {};
    if (chainStep == 2) return kPraise[0].term;
    if (chainStep == 3) return kPraise[1].term;
    return kPraise[2].term;
}

std::string_view ChainTextManager::Translate(std::string_view term) {
    for (const PraiseTerm& praise : kPraise) {
        if (praise.term == term) return praise.text;
    }
    return term;
}

void ChainTextManager::Awake() {
    EventBus& events = engine().events;
    events.Subscribe(EventName::ActivatedPreGameAdScreen, [this] { OnActivatedPreGameAdScreen(); });
    events.Subscribe(EventName::DeactivatedPreGameAdScreen, [this] { OnDeactivatedPreGameAdScreen(); });
}

void ChainTextManager::Start() {
    EventBus& events = engine().events;
    events.Subscribe(EventName::ChainTriggered, [this] { OnChainTriggered(); });
    events.Subscribe(EventName::TutorialComplete, [this] { OnTutorialComplete(); });
    if (!text) engine().log.Write("ChainTextManager: no text to show the praise in");
}

void ChainTextManager::OnChainTriggered() {
    // Each step has its own routine and none is cancelled: an earlier step's wait may clear a
    // later step's text early, which keeps a fast cascade from piling up praise.
    StartRoutine(ShowChainText());
}

void ChainTextManager::OnTutorialComplete() {
    if (text) text->SetText("");
}

void ChainTextManager::OnActivatedPreGameAdScreen() { SetTextObjectActive(false); }

void ChainTextManager::OnDeactivatedPreGameAdScreen() { SetTextObjectActive(true); }

void ChainTextManager::SetTextObjectActive(bool active) {
    if (text) text->gameObject().SetActive(active);
}

Routine ChainTextManager::ShowChainText() {
    // The count is read now, at the start of the routine, while it is still this step's payload.
    const int chainStep = engine().events.GetInt(EventName::ChainTriggered);
    const std::string_view term = TermForChainStep(chainStep);
    if (text && !term.empty()) text->SetText(Translate(term));
    co_await WaitSeconds{deleteTextAfterThisSeconds};
    if (text) text->SetText("");
}

}  // namespace vortex
