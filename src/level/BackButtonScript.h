// The device's back key: on the main menu it steps back through the menu pages (a page with its
// own back button goes back the way that button does) or, on the top screen, quits; in a running level it opens the pause panel; while paused it leaves for the main
// menu; after a win or a loss it does nothing (the panels have their own buttons).
// The keyboard's Esc differs where a desktop player expects it to: while paused it resumes (leaving
// takes the pause card's menu button), and on the top screen it asks before quitting.
#pragma once

#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace vortex {

class GameObject;

class BackButtonScript : public Component {
public:
    /// The main menu's top screen; none in a level scene. When set, the back key acts on the menu's
    /// pages whatever the game state.
    GameObject* MainInterface = nullptr;

    /// A main-menu page that has its own back button, and that button's event.
    struct PageBack {
        GameObject* page = nullptr;
        std::string event;
    };
    /// Checked in order while MainInterface is hidden: the first page shown gets its own back
    /// event (settings, leaderboard, shop pages); when none is shown the key emits
    /// "BackButtonWorldHUD" for world and level picking.
    std::vector<PageBack> menuPageBackEvents;
    /// The title's "quit the game?" dialog: Esc on the top screen shows it instead of quitting
    /// at once (a controller's back button still quits, as a phone's back key does).
    GameObject* quitQuestion = nullptr;

    void Update() override;
};

}  // namespace vortex
