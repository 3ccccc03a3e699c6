// Builds the main menu's pages: the title page, world and level picking, settings, the leaderboard
// and shop pages, with the menu's own components.
#pragma once

namespace vortex {

class Scene;

void BuildMainMenu(Scene& scene);

}  // namespace vortex
