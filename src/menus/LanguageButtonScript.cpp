/*
 * Folds a row of language choices out and in, and copies the matching flag onto the button. Start
 * gathers the choices' transforms and the folded position, which later clicks depend on. A
 * LanguageChanged event goes through the same click handler as the button and then updates the
 * flag.
 */
#include "menus/LanguageButtonScript.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "wiring/EventName.h"
#include "wiring/PlayerPrefHandler.h"

#include <string>

namespace vortex {

void LanguageButtonScript::Awake() {
    if (UIButton* button = gameObject().GetComponent<UIButton>()) {
        button->onClick = [this] { LanguageButtonClicked(); };
    } else {
        engine().log.Write(LogSeverity::Warning, "LanguageButtonScript",
                           "language button " + gameObject().Name() + " has no UIButton to press");
    }
}

void LanguageButtonScript::Start() {
    choiceRects.clear();
    for (GameObject* choice : languangeObjects) {
        if (choice) choiceRects.push_back(&choice->transform());
    }
    if (!choiceRects.empty()) {
        const Vector3 first = choiceRects.front()->LocalPosition();
        // Folding returns every choice to this one point, whatever its own place in the scene was.
        originalPosition = {first.x, first.y, 0.0f};
    }
    engine().events.Subscribe(EventName::LanguageChanged, [this] { OnLanguageChanged(); });

    const SaveFile& save = engine().Save();
    const std::string_view key = PlayerPrefHandler::kLanguageChosenKey;
    ShowLanguageFlag(save.HasKey(key) ? save.LoadString(key, engine().localisation.CurrentLanguage())
                                      : engine().localisation.CurrentLanguage());
}

void LanguageButtonScript::LanguageButtonClicked() {
    float x = originalPosition.x;
    engine().events.Emit(EventName::LanguageButton);
    for (Transform* rect : choiceRects) {
        GameObject& choice = rect->gameObject();
        // A slide still under way would otherwise go on moving a choice that has just been snapped
        // back.
        engine().tweens.KillTweensOf(choice);
        // Each choice is switched by its own active state, so one call both opens and closes the
        // row.
        if (choice.ActiveSelf()) {
            rect->SetLocalPosition(originalPosition);
            choice.SetActive(false);
        } else {
            choice.SetActive(true);
            const Vector3 from = rect->LocalPosition();
            // Real time: the row also opens on a paused level's settings.
            engine().tweens.MoveLocal(choice, {x, from.y, from.z}, tweenDuration).SetUnscaled();
            // Only choices being opened advance x. From a start of 400 with the default step, they
            // go to 400, 268 and 136.
            x += languageMoveAmount;
        }
    }
}

void LanguageButtonScript::OnLanguageChanged() {
    // Copied into a string of its own, since the next call emits another event before the name is
    // used.
    const std::string picked(engine().events.GetString(EventName::LanguageChanged));
    // This toggles the row, so it folds because the choices are showing when one of them is
    // picked.
    LanguageButtonClicked();
    ShowLanguageFlag(picked);
}

void LanguageButtonScript::ShowLanguageFlag(std::string_view language) {
    if (!chosenLanguageImage) return;
    for (const UIImage* image : imagesOfLanguages) {
        if (image && image->gameObject().Name() == language) {
            chosenLanguageImage->picture = image->picture;
            return;
        }
    }
}

}  // namespace vortex
