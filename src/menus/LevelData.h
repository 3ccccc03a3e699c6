// The game's list of worlds, in play order, with how many levels each holds: the four worlds of
// twenty levels under their translated names, then a placeholder world without levels. The world
// picker, the carousel and the level grid all enumerate it in this order. It is built again when the
// player picks another language, so world names follow the language shown.
#pragma once

#include "platform/core/Component.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vortex {

class LevelData : public Component {
public:
    /// The terms of the four worlds' names, in play order.
    static constexpr std::array<std::string_view, 4> kWorldNameTerms{"world1", "world2", "world3", "world4"};
    static constexpr int kLevelsPerWorld = 20;
    /// The placeholder after the last world: a fixed key, not a translated text.
    static constexpr std::string_view kPlaceholderWorldName = "More levels soon !";

    /// World name -> number of levels, in play order.
    std::vector<std::pair<std::string, int>> worldNames;

    /// Builds the list from the current language.
    void OnEnable() override;
    /// Listens for a language change, to rebuild the list with the new names.
    void Start() override;

    /// Fills worldNames with the current translations of the world names.
    void BuildWorldNames();
    /// Number of worlds, the placeholder included.
    int WorldCount() const { return static_cast<int>(worldNames.size()); }
    /// Index of the world of that name, or -1.
    int IndexOf(std::string_view worldName) const;
};

}  // namespace vortex
