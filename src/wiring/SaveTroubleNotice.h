// Tells the player, once per run, that progress is not being kept: a save failed (a full or
// read-only disk) or the save file belongs to a newer version of the game. The line stays a few
// seconds at the top of whatever scene is showing, then goes; the log has the details.
#pragma once

#include "platform/core/Component.h"

#include <string_view>

namespace vortex {

class Scene;
class UIText;

class SaveTroubleNotice : public Component {
public:
    static constexpr std::string_view kProgressNotSavedTerm = "progressNotSaved";
    static constexpr std::string_view kSaveFromNewerVersionTerm = "saveFromNewerVersion";
    /// How long the notice stays, in real seconds.
    static constexpr double kShowSeconds = 6.0;

    /// The line the notice is written on; hidden until there is something to say.
    UIText* text = nullptr;

    void Update() override;

    /// Adds the notice to scene (every scene has one; the save file says it only once per run).
    static void AddTo(Scene& scene);

private:
    double hideAt_ = -1.0;
};

}  // namespace vortex
