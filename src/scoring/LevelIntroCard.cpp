#include "scoring/LevelIntroCard.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIText.h"
#include "wiring/EventName.h"

namespace vortex {

namespace {
constexpr std::string_view kLevelLabelTerm = "levelLabel";
constexpr std::string_view kLevelNumberMark = "{levelNumber}";
constexpr std::string_view kWorldTermPrefix = "world";
}  // namespace

void LevelIntroCard::Start() {
    Engine& e = engine();
    // A lesson's instruction takes the middle of the screen: the card makes way at once.
    e.events.Subscribe(EventName::LevelOneTutorialFreeze, [this] { gameObject().SetActive(false); });
    if (numberText) {
        // The HUD's level number fills the parameter; should it not have woken yet, it is put in here.
        std::string label = e.localisation.Translate(kLevelLabelTerm);
        const std::string number = std::to_string(scene().BuildIndex());
        if (const auto at = label.find(kLevelNumberMark); at != std::string::npos) {
            label.replace(at, kLevelNumberMark.size(), number);
        } else if (label.find(number) == std::string::npos) {
            label = number;  // no translations to hand: the number alone still says it
        }
        numberText->SetText(label);
    }
    if (nameText) nameText->SetText(levelName);
    if (worldText) {
        // The worlds' names are the terms "world1" to "world4".
        const std::string worldTerm = std::string(kWorldTermPrefix) + std::to_string(world);
        worldText->SetText(e.localisation.Translate(worldTerm));
    }
}

void LevelIntroCard::Update() {
    // A dialog on top (the pre-level offer, the pause card) holds the count.
    if (engine().ui.TopModal()) return;
    shownFor_ += engine().time.UnscaledDeltaTime();
    if (shownFor_ >= kShownSeconds) gameObject().SetActive(false);
}

}  // namespace vortex
