// Builds the world carousel when the main menu starts: one card per world of the world list, each
// showing the stars won in the world out of the stars it offers, open or locked by the player's
// progress. Every world up to the one holding the next level to play is open; that world is the one
// the carousel snaps to when the player first comes to world picking.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Material.h"

#include <string>
#include <vector>

namespace vortex {

class GameObject;
class LevelData;
class LevelHandler;
class SnapCarousel;

class WorldMaker : public Component {
public:
    /// How dark a locked world's picture is drawn.
    static constexpr Color kLockedTint{0.05f, 0.05f, 0.08f, 1.0f};

    /// Index of the world that holds the next level to play.
    int lastWorldReached = 0;
    SnapCarousel* worldCarousel = nullptr;
    /// The world cards, one per world in world order, made when the scene is built (a WorldCardScript,
    /// a UIImage and a UIButton each); they are filled here and added to the carousel in order.
    std::vector<GameObject*> worldCards;
    LevelData* levelData = nullptr;
    LevelHandler* levelHandler = nullptr;
    /// The panel switched off once the carousel is built.
    GameObject* worldPanel = nullptr;
    /// One picture per world, in world order.
    std::vector<std::string> worldSprites;
    /// The next level to play: the highest level won + 1.
    int maxLevelReachedSoFar = 1;
    int totalStarsForWorld = 0;
    int currentLevel = 0;
    std::string stringBuilder;
    bool lastWorldRemembered = false;
    int counter = 0;
    int totalLevels = 0;

    /// Builds the carousel, then listens for language changes to rename the cards.
    void Start() override;

    /// Fills every card from the world list and the save file and adds it to the carousel.
    void BuildCarousel();
    /// Waits one frame, then centres the carousel on lastWorldReached at once.
    Routine JumpToLastWorld();
    /// Starts JumpToLastWorld as one of this component's game routines.
    void StartJumpToLastWorld();
    /// Writes the world names of the current language onto the cards.
    void RefreshWorldNames();
};

}  // namespace vortex
