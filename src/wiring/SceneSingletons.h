// The game's one-of-a-kind components that others reach through a static pointer (the game manager,
// the score keeper, the level handler, ...). A program that runs a second engine beside the
// player's (watching a kept run in the window) takes the set aside, clears it for the second
// engine's scenes to fill, and puts the player's set back when the second engine is gone.
#pragma once

namespace vortex {

class GameManager;
class LB_Controller;
class LevelHandler;
class LocalizationScript;
class PlayerHealth;
class ScoreManager;
class SpawnPop;
class TimeKeeper;

struct SceneSingletons {
    GameManager* gameManager = nullptr;
    LB_Controller* leaderboard = nullptr;
    LevelHandler* levelHandler = nullptr;
    LocalizationScript* localization = nullptr;
    PlayerHealth* playerHealth = nullptr;
    ScoreManager* scoreManager = nullptr;
    SpawnPop* spawnPop = nullptr;
    TimeKeeper* timeKeeper = nullptr;

    /// The set as it stands.
    static SceneSingletons Current();
    /// Makes this set the current one (an empty set clears them all).
    void MakeCurrent() const;
};

/// Takes the current set aside and clears it while it lives; puts it back when it goes.
class SceneSingletonsAside {
public:
    SceneSingletonsAside() : kept_(SceneSingletons::Current()) { SceneSingletons{}.MakeCurrent(); }
    ~SceneSingletonsAside() { kept_.MakeCurrent(); }
    SceneSingletonsAside(const SceneSingletonsAside&) = delete;
    SceneSingletonsAside& operator=(const SceneSingletonsAside&) = delete;

private:
    SceneSingletons kept_;
};

}  // namespace vortex
