#include "menus/DisplayHighScoreText.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/UIText.h"
#include "wiring/EventName.h"

#include <string>

namespace vortex {

void DisplayHighScoreText::Start() {
    EventBus& events = engine().events;
    events.Subscribe(EventName::SetCurrentScore, [this] { OnSetCurrentScore(); });
    events.Subscribe(EventName::NewGlobalScore, [this] { OnNewGlobalScore(); });
    if (highScoreObject) highScoreObject->SetActive(false);
}

void DisplayHighScoreText::OnDisable() {
    if (newHighScoreText) newHighScoreText->SetText("");
}

void DisplayHighScoreText::OnSetCurrentScore() {
    // The score keeper announces the final score again after it stored the new best; only the
    // first announcement still sees the best as it was before this win.
    if (setHighScoreTextAlready) return;
    setHighScoreTextAlready = true;

    Engine& e = engine();
    const int score = e.events.GetInt(EventName::SetCurrentScore);
    if (highScoreObject) highScoreObject->SetActive(true);
    const std::string key = std::string(kHighScoreKeyPrefix) + std::to_string(scene().BuildIndex());
    const int best = e.Save().LoadInt(key, 0);
    if (!newHighScoreText) return;
    if (score < best) {
        newHighScoreText->SetText(e.localisation.Translate(kPreviousScoreTerm) + std::to_string(best));
    } else {
        newHighScoreText->SetText(e.localisation.Translate(kNewHighScoreTerm));
    }
}

void DisplayHighScoreText::OnNewGlobalScore() { StartOwnRoutine(ShowLeaderboardLine()); }

Routine DisplayHighScoreText::ShowLeaderboardLine() {
    // Real time: the victory panel pauses the game, and the line must still come.
    co_await WaitRealSeconds{kLeaderboardLineDelay};
    Engine& e = engine();
    if (leaderBoard) leaderBoard->SetActive(true);
    if (leaderBoardText) leaderBoardText->SetText(e.localisation.Translate(kReachedLeaderboardTerm));
    e.events.Emit(EventName::ReachedLeaderboard);
}

}  // namespace vortex
