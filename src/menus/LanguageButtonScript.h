// The settings' language button: it shows the flag of the language in use and folds the row of
// language choices out (each slides to its place, one step apart) and in again (they snap back
// behind the button and hide). Picking a language folds the row and changes the flag.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

#include <string_view>
#include <vector>

namespace vortex {

class GameObject;
class Transform;
class UIImage;

class LanguageButtonScript : public Component {
public:
    /// The language choices, hidden while the row is folded.
    std::vector<GameObject*> languangeObjects;
    /// One flag picture per language, each on an object named exactly like its language.
    std::vector<UIImage*> imagesOfLanguages;
    /// Step on x between two unfolded choices (reference pixels; negative: the row opens leftwards).
    float languageMoveAmount = -132.0f;
    /// Seconds a choice takes to slide out.
    float tweenDuration = 0.2f;
    /// The choices' transforms, in the same order.
    std::vector<Transform*> choiceRects;
    /// The button's own picture: the flag of the current language.
    UIImage* chosenLanguageImage = nullptr;
    /// Where folded choices sit: the first choice's position when the scene starts.
    Vector3 originalPosition;

    /// Binds itself to the object's UIButton.
    void Awake() override;
    /// Takes the folded position, listens for language changes and shows the flag of the saved
    /// language (or of the language in use when none was saved).
    void Start() override;

    /// Folds the row out or in and emits "LanguageButton".
    void LanguageButtonClicked();
    /// Folds the row and shows the picked language's flag.
    void OnLanguageChanged();
    /// Gives the button the flag of that language; an unknown language leaves the flag.
    void ShowLanguageFlag(std::string_view language);
};

}  // namespace vortex
