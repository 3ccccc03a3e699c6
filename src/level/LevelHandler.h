// Leaves the current scene for another one: the main menu, the same level again, the next level or
// a level picked from the menu. Every load first clears the routine scheduler and the event bus, so
// nothing of the scene being left runs in the next one. It also tells the highest level won so far.
// The scene's one instance is reached through LevelHandler::instance.
#pragma once

#include "platform/core/Component.h"

namespace vortex {

class LevelHandler : public Component {
public:
    /// Build index of the main menu scene.
    static constexpr int kMainMenuBuildIndex = 0;
    /// Build index of the game's last level (four worlds of twenty).
    static constexpr int kLastLevelBuildIndex = 80;

    /// The level handler of the current scene; set when it wakes, cleared when it goes.
    static thread_local LevelHandler* instance;

    LevelHandler() = default;
    ~LevelHandler() override;

    void Awake() override;
    void Start() override;

    /// The highest level won so far: the saved "savedLevel", 0 when there is none.
    int ReturnCurrentLevel() const;
    /// Clears everything and loads build index level (0 the main menu, n level n). A level that
    /// has no scene is refused with a log line and the current scene carries on untouched.
    void LoadSpecificLevel(int level);
    /// Kills every routine, stops every subscription and discards every payload, in that order.
    void StopAllRunningProcesses();

    void OnMainMenuButton();
    void OnRestartLevel();
    void OnNextLevelActivated();

private:
    void ClearAndLoad(int buildIndex);
};

}  // namespace vortex
