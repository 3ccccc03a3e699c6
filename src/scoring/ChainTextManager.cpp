#include "scoring/ChainTextManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIText.h"
#include "wiring/EventName.h"

#include <algorithm>
#include <array>

namespace vortex {

namespace {
// The praise of chain steps 2, 3 and 4 on, by translation term.
constexpr std::array<std::string_view, 3> kPraiseTerms{"chain1", "chain2", "chain3"};
}  // namespace

std::string_view ChainTextManager::TermForChainStep(int chainStep) {
    if (chainStep < 2) return {};
    return kPraiseTerms[static_cast<std::size_t>(std::min(chainStep, 4) - 2)];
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
    if (!text) engine().log.Write(LogSeverity::Warning, "ChainTextManager", "no text to show the praise in");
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
    if (text && !term.empty()) text->SetText(engine().localisation.Translate(term));
    co_await WaitSeconds{deleteTextAfterThisSeconds};
    if (text) text->SetText("");
}

}  // namespace vortex
