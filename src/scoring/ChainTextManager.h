// The praise text in the middle of the screen: each chain-reaction step shows a short cheer that
// grows with the step, and clears after a while. The tutorial writes its hints into the same text.
#pragma once

#include "platform/core/Component.h"
#include "platform/routines/Routine.h"

#include <string_view>

namespace vortex {

class UIText;

class ChainTextManager : public Component {
public:
    /// The praise text (the tutorial's hint text too).
    UIText* text = nullptr;
    /// Seconds of game time a praise text stays.
    float deleteTextAfterThisSeconds = 1.5f;

    /// Subscribes to the pre-game offer screen's events, which can come before the level starts.
    void Awake() override;
    void Start() override;

    void OnChainTriggered();
    void OnTutorialComplete();
    /// The pre-level offer screen opened: hide the text object.
    void OnActivatedPreGameAdScreen();
    /// The offer screen closed: show the text object again.
    void OnDeactivatedPreGameAdScreen();

    /// The translation term for chain step n: "chain1" for 2, "chain2" for 3, "chain3" from 4 on;
    /// empty below 2.
    static std::string_view TermForChainStep(int chainStep);

private:
    /// Shows the praise for the chain step attached to "ChainTriggered" and clears it later.
    Routine ShowChainText();
    void SetTextObjectActive(bool active);
};

}  // namespace vortex
