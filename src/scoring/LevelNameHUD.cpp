#include "scoring/LevelNameHUD.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/UIText.h"

namespace vortex {

void LevelNameHUD::Start() {
    if (!levelNameDisplayHUD) {
        engine().log.Write("LevelNameHUD: no text to show the level number in");
        return;
    }
    stringBuilder = std::to_string(scene().BuildIndex());
    levelNameDisplayHUD->SetText(stringBuilder);
}

}  // namespace vortex
