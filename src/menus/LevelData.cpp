#include "menus/LevelData.h"

#include "platform/core/Engine.h"
#include "wiring/EventName.h"

namespace vortex {

void LevelData::OnEnable() { BuildWorldNames(); }

void LevelData::Start() {
    // The settings holder hears the change first (it subscribed when it woke) and has already
    // made the new language current.
    engine().events.Subscribe(EventName::LanguageChanged, [this] { BuildWorldNames(); });
}

void LevelData::BuildWorldNames() {
    worldNames.clear();
    for (std::string_view term : kWorldNameTerms) {
        worldNames.emplace_back(engine().localisation.Translate(term), kLevelsPerWorld);
    }
    worldNames.emplace_back(std::string(kPlaceholderWorldName), 0);
}

int LevelData::IndexOf(std::string_view worldName) const {
    for (std::size_t i = 0; i < worldNames.size(); ++i) {
        if (worldNames[i].first == worldName) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace vortex
