// The share button: hands the game's store page to the share service and says on screen that the
// link is ready to paste.
#pragma once

#include "platform/core/Component.h"
#include "platform/routines/Routine.h"

#include <string_view>

namespace vortex {

class GameObject;

class SocialMediaShare : public Component {
public:
    static constexpr std::string_view kCopiedTerm = "shareLinkCopied";
    static constexpr std::string_view kNotCopiedTerm = "shareLinkNotCopied";
    static constexpr double kNoteSeconds = 3.0;

    /// The on-screen note (a text with a LocalizedText), hidden until a share.
    GameObject* note = nullptr;

    void Start() override;
    void OnSocialShare();

private:
    Routine HideNoteLater();
    int shownNotes_ = 0;
};

}  // namespace vortex
