// The booster bar at the side of a level: five buttons (bomb, hourglass, lightning, paint, reverse),
// each showing how many of that booster the player owns. A press spends one and sets the power-up
// off; with none left it sends the player to the in-level shop, with the game paused. The shown
// counts are the working copy during play and are written to the save file on every change.
#pragma once

#include "platform/core/Component.h"

#include <string_view>
#include <vector>

namespace vortex {

class GameObject;
class UIText;

class SidePowerUpManager : public Component {
public:
    /// The booster buttons, in the bar's order; a level may switch some of them off.
    std::vector<GameObject*> possibleBoughtPowerUps;
    /// The stock text of each button, same order; each text object is named after its booster's
    /// save-file key ("BombAmountText", ...).
    std::vector<UIText*> powerUpAmountObjects;
    /// The in-level shop, and its booster and gem pages.
    GameObject* shopCanvas = nullptr;
    GameObject* shopBoosters = nullptr;
    GameObject* shopGems = nullptr;

    void Start() override;

    /// Shows the saved stock on every shown button. A shown button whose key is not saved yet keeps
    /// the count it was built with (the level's first-play stock), and that count is saved then, so
    /// the bar and the save file agree from the first show on and a later purchase adds to it.
    void LoadSavedBoughtPowerUps();

    void OnBombButton();
    void OnHourGlassButton();
    void OnLighteningButton();
    void OnPaintButton();
    void OnReverseButton();

    /// Opens the shop and pauses the game.
    void ActivateShopCanvas();
    /// Closes the shop and lets the game run, whatever state it was paused from.
    void OnBoostersBack();
    /// Shows the shop's gem page instead of its booster page.
    void OnBoostersForward();
    /// Shows the shop's booster page instead of its gem page.
    void OnGemsBack();

private:
    void UseBooster(std::string_view stockKey, std::string_view useCountKey, std::string_view powerUpEvent);
    UIText* FindTextObject(std::string_view objectNameToFind) const;
    bool IsButtonShown(const UIText& text) const;
    bool ValidityOfBoughtPowerUp(const UIText& text);
    void ReduceAmountOfBoughtPowerUp(UIText& text);
    void NotEnoughPowerUpLeft();
    void SaveButtonUse(std::string_view buttonName);
    /// The whole number a stock text shows, or false (logged) when it shows something else.
    bool ParseStock(const UIText& text, int& stock) const;
};

}  // namespace vortex
