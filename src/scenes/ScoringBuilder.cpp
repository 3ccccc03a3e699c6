// Builds the score keeper of a level scene with its HUD score, the pause panel's score line, the
// pool of floating score texts, and the leaderboard client.
#include "scenes/ScoringBuilder.h"

#include "leaderboard/LB_Controller.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/UIText.h"
#include "scoring/ScoreManager.h"
#include "scoring/ScorePopSelfDestruct.h"

namespace vortex {

namespace {

constexpr std::string_view kScorePopPool = "gameScorePop";
// Bursts of pops during a long cascade plus a full victory run of two tracks (ten flags each),
// each text on screen for two seconds.
constexpr int kScorePopPreload = 40;

// Reference-screen pixels (1280 x 720, origin bottom-left).
constexpr Vector3 kHudScorePosition{40.0f, 680.0f, 0.0f};
constexpr Vector3 kPauseScorePosition{640.0f, 420.0f, 0.0f};
constexpr float kHudScoreFontSize = 36.0f;
constexpr float kPauseScoreFontSize = 48.0f;
constexpr float kScorePopFontSize = 28.0f;

}  // namespace

void BuildScoring(Scene& scene, const LevelDefinition& level) {
    Engine& engine = scene.engine();

    UIText& hudScore = scene.CreateObject("ScoreText").AddComponent<UIText>("0", kHudScoreFontSize);
    hudScore.align = TextAlign::Left;
    hudScore.transform().SetPosition(kHudScorePosition);

    GameObject& pauseScoreObject = scene.CreateObject("PauseScoreText");
    UIText& pauseScore = pauseScoreObject.AddComponent<UIText>("0", kPauseScoreFontSize);
    pauseScoreObject.transform().SetPosition(kPauseScorePosition);
    // Shown by the pause and end panels, which switch it on.
    pauseScoreObject.SetActive(false);

    const Prefab& scorePop = scene.CreatePrefab("GameScorePop", "Untagged", [](GameObject& text) {
        text.AddComponent<UIText>("", kScorePopFontSize);
        text.AddComponent<ScorePopSelfDestruct>();
    });
    engine.pools.GetOrCreate(scene, kScorePopPool).AddTemplate(scorePop, kScorePopPreload);

    ScoreManager& score = scene.CreateObject("ScoreManager").AddComponent<ScoreManager>();
    score.expectedSecondsToCompleteThisLevel = level.scoreManager.expectedSecondsToCompleteThisLevel;
    score.scoreDisplayOnPauseMenuCanvas = &pauseScore;
    score.gameScorePop = &scorePop;
    score.cam = &engine.camera;
    score.scoreDisplayHUD = &hudScore;

    // The run's one leaderboard client: made by the first scene that needs it, then kept.
    LB_Controller::CreateOnce(scene);
}

}  // namespace vortex
