/*
 * Polls the save file for trouble each frame and shows one translated line for a fixed time. The
 * sign of hideAt_ is the whole state: negative means idle and asking, otherwise it is the real
 * time at which the line is cleared. AddTo must set text, since Update does nothing without it.
 */
#include "wiring/SaveTroubleNotice.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/UIText.h"

namespace vortex {

namespace {

// Just under the HUD line of a level, above the menu title ring.
constexpr Vector3 kNoticePosition{640.0f, 628.0f, 0.0f};
constexpr float kNoticeFontSize = 26.0f;
constexpr float kNoticeMaxWidth = 1100.0f;
constexpr Color kNoticeColour{1.0f, 0.82f, 0.35f, 1.0f};

}  // namespace

void SaveTroubleNotice::Update() {
    if (!text) return;
    Engine& e = engine();
    const double now = e.time.RealTime();
    if (hideAt_ >= 0.0) {
        if (now >= hideAt_) {
            text->SetText({});
            hideAt_ = -1.0;
        }
        // While a line is up the save file is not asked, so a notice is not taken before it can be
        // shown.
        return;
    }
    const SaveTrouble trouble = e.Save().TakeTroubleNotice();
    if (trouble == SaveTrouble::None) return;
    e.log.Write(LogSeverity::Warning, "save file",
                "told the player progress is not kept (" + e.Save().TroubleDetail() + ")");
    text->SetText(e.localisation.Translate(trouble == SaveTrouble::NewerVersion ? kSaveFromNewerVersionTerm
                                                                                : kProgressNotSavedTerm));
    // Shown at real time 10.0, the line is cleared on the first update at or after 16.0.
    hideAt_ = now + kShowSeconds;
}

void SaveTroubleNotice::AddTo(Scene& scene) {
    GameObject& object = scene.CreateObject("SaveTroubleNotice");
    object.transform().SetPosition(kNoticePosition);
    UIText& line = object.AddComponent<UIText>("", kNoticeFontSize);
    line.color = kNoticeColour;
    line.bold = true;
    line.maxWidth = kNoticeMaxWidth;
    object.AddComponent<SaveTroubleNotice>().text = &line;
}

}  // namespace vortex
