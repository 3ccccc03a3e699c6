// Which part of the main menu the player is in: the title page (with settings and the leaderboard),
// world picking, level picking or the shop. It decides the overlays shown and what "back" does.
#pragma once

namespace vortex {

enum class MainMenuState {
    MainInterface = 0,
    WorldPick = 1,
    LevelPick = 2,
    Shop = 3,
};

}  // namespace vortex
