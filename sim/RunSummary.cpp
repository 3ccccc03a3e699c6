/*
 * Builds the summary as one flat string of JSON members without the outer braces, which the trace
 * writer adds around it. Scene, frame count and times come from the arguments, while state, level
 * clock and score come from global instances that may be null. A null game gives the state "none",
 * and a null clock or score leaves its keys out altogether.
 */
#include "RunSummary.h"

#include "TraceWriter.h"

#include "chain/BallManager.h"
#include "level/GameManager.h"
#include "level/TimeKeeper.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "scoring/ScoreManager.h"

namespace vortex::sim {

std::string DescribeRun(const Engine& engine, long long frames, std::string_view outcome) {
    std::string out = "\"scene\":" + std::to_string(engine.scenes.ActiveBuildIndex());
    const GameManager* game = GameManager::instance;
    out += ",\"state\":";
    AppendJsonString(out, game ? GameStateName(game->gameState) : "none");
    if (!outcome.empty()) {
        out += ",\"outcome\":";
        AppendJsonString(out, outcome);
    }
    out += ",\"frames\":" + std::to_string(frames);
    out += ",\"seconds\":";
    AppendJsonNumber(out, engine.time.SceneRealTime());
    out += ",\"gameSeconds\":";
    AppendJsonNumber(out, engine.time.SceneGameTime());
    if (const TimeKeeper* clock = TimeKeeper::instance) {
        out += ",\"levelSeconds\":" + std::to_string(clock->timeSpentOnLevelInSeconds);
    }
    if (const ScoreManager* score = ScoreManager::instance) {
        out += ",\"score\":" + std::to_string(score->currentScore);
        // The rating a win would get with the score as it stands.
        out += ",\"stars\":" + std::to_string(score->StarRatingForScore(score->currentScore));
        // The saved best is stored per level under "highScore" plus the level number, so level 7
        // reads "highScore7".
        out += ",\"best\":" + std::to_string(engine.Save().LoadInt("highScore" + std::to_string(score->currentLevel)));
    }
    // The array is written even without a game, as [], so a reader can rely on the key.
    out += ",\"tracks\":[";
    if (game) {
        // Null tracks are skipped, so the comma depends on whether an entry has been written, not
        // on the position in the array.
        bool first = true;
        for (const BallManager* track : game->arrayBallManager) {
            if (!track) continue;
            if (!first) out += ',';
            first = false;
            out += "{\"track\":" + std::to_string(track->brojStaze);
            out += ",\"onChain\":" + std::to_string(track->ballList.size());
            out += ",\"toSpawn\":" + std::to_string(track->ballsToSpawn) + '}';
        }
    }
    out += ']';
    return out;
}

}  // namespace vortex::sim
