// The desktop's calendar panel: seven day cards (today's lit, the days already collected ticked),
// each with its reward's picture and value, and a collect button. The scene builder makes the
// objects and hands them over.
#pragma once

#include "platform/core/Component.h"
#include "platform/services/DailyRewardsCalendar.h"

#include <string>
#include <utility>
#include <vector>

namespace vortex {

class GameObject;
class UIButton;
class UIImage;
class UIPanel;
class UIText;

class DailyRewardsPanel : public Component, public DailyRewardsView {
public:
    struct DayCard {
        UIPanel* card = nullptr;
        UIImage* picture = nullptr;
        UIText* value = nullptr;
        GameObject* tick = nullptr;
    };

    GameObject* panel = nullptr;
    std::vector<DayCard> cards;
    UIButton* collectButton = nullptr;
    UIButton* closeButton = nullptr;
    /// The picture drawn for each reward picture name (the calendar's names are its own).
    std::vector<std::pair<std::string, std::string>> drawnPictures;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Shows the calendar as it stands.
    void ShowCalendar() override;
    /// Collects the due reward and closes the panel.
    void Collect();
    void Close();
    bool IsShown() const;
};

}  // namespace vortex
