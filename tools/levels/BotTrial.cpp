/*
 * Plays level files with a bot in fixed steps and reports how each game went. A trial builds the
 * level's scene in an engine of its own and runs frames until a loss, the victory screen, a quit
 * or the time limit. A batch plays its trials one after another in this process, or spreads them
 * over forked children that each send their result back through a pipe as one line of text.
 * Separate processes matter because game, score and clock are reached through static instance
 * pointers, which two games at once would share.
 */
#include "BotTrial.h"

#include "Bot.h"

#include "chain/BallManager.h"
#include "chain/BallMovement.h"
#include "level/GameManager.h"
#include "level/TimeKeeper.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "scenes/SceneCatalog.h"
#include "scoring/ScoreManager.h"
#include "wiring/EventName.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include <sys/wait.h>
#include <unistd.h>

namespace vortex::levels {

namespace {

constexpr float kStep = 1.0f / 60.0f;

// The least share of a track still ahead of its front ball, over the tracks that hold balls.
float ShareLeft() {
    float least = 1.0f;
    const GameManager* game = GameManager::instance;
    if (!game) return least;
    for (const BallManager* track : game->arrayBallManager) {
        if (!track || track->pathLenghtTotal <= 0.0f) continue;
        float front = 0.0f;
        for (const BallMovement* ball : track->scriptBallList) {
            if (ball) front = std::max(front, ball->distanceTravelled);
        }
        if (track->scriptBallList.empty()) continue;
        // With a path of 200 and the front ball at 150, 0.25 is left; a ball beyond the end is
        // clamped to 0.
        least = std::min(least, std::clamp(1.0f - front / track->pathLenghtTotal, 0.0f, 1.0f));
    }
    return least;
}

}  // namespace

// An error with played left unset means the game never started. Running out of time undecided is
// no error: played is set while won and lost both stay false.
TrialResult RunBotTrial(const std::string& levelFile, const TrialOptions& options) {
    TrialResult result;
    const LevelLoadResult definition = LoadLevelFile(levelFile);
    if (!definition.Ok()) {
        result.error = definition.error;
        return result;
    }
    // Declared before the engine, whose scene callbacks hold references to it, so that it outlives
    // them.
    SceneCatalog catalog;
    catalog.UseLevelFile(levelFile);

    Engine engine(options.seed);
    // A pool that grows says so once per template; that is a level whose preloads fall short.
    engine.log.SetSink([&result](std::string_view line) {
        // The searched text is 15 characters long, so grew + 15 is where the template name starts.
        // "pool Balls grew: no free Red left" is kept as "Balls/Red"; lines of another shape are
        // dropped.
        const auto grew = line.find(" grew: no free ");
        if (line.rfind("pool ", 0) != 0 || grew == std::string_view::npos) return;
        const auto end = line.find(' ', grew + 15);
        result.grownPools.emplace_back(line.substr(5, grew - 5));
        result.grownPools.back() += "/" + std::string(line.substr(grew + 15, end - (grew + 15)));
    });
    bool won = false, lost = false, over = false;
    engine.events.SetEmitObserver([&](std::string_view name, const Payload*) {
        if (name == EventName::LevelWon) won = true;
        if (name == EventName::LevelLost) lost = true;
        // A win alone doesn't end the run: frames go on until the victory screen, so score and
        // time are read after the victory run. A loss ends it at once.
        if (name == EventName::ShowVictoryScreen || name == EventName::LevelLost) over = true;
    });
    engine.scenes.SetBuilder([&catalog](Scene& scene, std::string& error) { return catalog.Build(scene, error); });
    engine.scenes.SetSceneExists([&catalog](int index) { return catalog.SceneExists(index); });
    if (!engine.scenes.LoadNow(definition.level->level, &result.error)) return result;

    sim::Bot bot(engine);
    // The bot follows the lessons of the first levels and declines the offer before later ones.
    engine.SetInputSource([&] { bot.Feed(); });
    // The float step is slightly above 1/60, so the quotient can fall just under a whole number;
    // rounding keeps 60 seconds at 3600 frames.
    const auto frames = static_cast<long long>(std::llround(options.maxSeconds / kStep));
    // The victory run after the win rolls the marker, not balls; the approach is measured until then.
    for (long long i = 0; i < frames && !over && !engine.QuitRequested(); ++i) {
        engine.RunFrame(kStep);
        if (!won) result.closestShare = std::min(result.closestShare, ShareLeft());
    }
    result.played = true;
    // A loss that follows the win event outweighs it.
    result.won = won && !lost;
    result.lost = lost;
    if (const ScoreManager* score = ScoreManager::instance) result.score = score->currentScore;
    if (const TimeKeeper* clock = TimeKeeper::instance) result.levelSeconds = clock->timeSpentOnLevelInSeconds;
    result.shots = bot.ShotsFired();
    return result;
}

namespace {

// A result travels from a child as one line of numbers (and the error text last).
std::string EncodeTrial(const TrialResult& r) {
    // The order of the fields must match the sscanf in DecodeTrial.
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%d %d %d %d %d %.6f %d %zu ", r.played ? 1 : 0, r.won ? 1 : 0, r.lost ? 1 : 0,
                  r.score, r.levelSeconds, static_cast<double>(r.closestShare), r.shots, r.grownPools.size());
    std::string line = buffer;
    // Pool and template names are single words.
    for (const std::string& grown : r.grownPools) line += grown + " ";
    line += r.error;
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line + "\n";
}

TrialResult DecodeTrial(const std::string& line) {
    TrialResult r;
    int played = 0, won = 0, lost = 0, used = 0;
    std::size_t grown = 0;
    double share = 1.0;
    // %n isn't counted in the return value, so 8 means that every number was read, and used then
    // marks where the names begin. A child that died before writing leaves empty text, which is
    // caught here.
    if (std::sscanf(line.c_str(), "%d %d %d %d %d %lf %d %zu %n", &played, &won, &lost, &r.score, &r.levelSeconds,
                    &share, &r.shots, &grown, &used) < 8) {
        r.error = "the game's process ended without a result";
        return r;
    }
    r.played = played != 0;
    r.won = won != 0;
    r.lost = lost != 0;
    r.closestShare = static_cast<float>(share);
    std::size_t at = static_cast<std::size_t>(used);
    for (std::size_t i = 0; i < grown && at < line.size(); ++i) {
        const std::size_t space = line.find(' ', at);
        r.grownPools.push_back(line.substr(at, space - at));
        at = space == std::string::npos ? line.size() : space + 1;
    }
    r.error = line.substr(std::min(at, line.size()));
    return r;
}

struct Child {
    pid_t pid = -1;
    int fd = -1;
    std::size_t job = 0;
};

// Reads to end of file, which comes only once every write end is closed; that is why the parent
// closes its own right after the fork. Waiting then reaps the child, whose exit status isn't
// looked at: a crash shows as a missing line.
TrialResult Collect(const Child& child) {
    std::string text;
    char buffer[512];
    ssize_t n;
    while ((n = ::read(child.fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    ::close(child.fd);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    return DecodeTrial(text);
}

}  // namespace

// results[i] belongs to trials[i] in whatever order the games end. A jobs value of 1 or less, zero
// and negatives included, forks nothing.
std::vector<TrialResult> RunBotTrials(const std::vector<TrialJob>& trials, int jobs) {
    std::vector<TrialResult> results(trials.size());
    if (jobs <= 1) {
        for (std::size_t i = 0; i < trials.size(); ++i) results[i] = RunBotTrial(trials[i].levelFile, trials[i].options);
        return results;
    }
    std::fflush(nullptr);  // nothing buffered may be written twice by a child
    std::vector<Child> running;
    std::size_t next = 0;
    while (next < trials.size() || !running.empty()) {
        while (next < trials.size() && static_cast<int>(running.size()) < jobs) {
            int pipeEnds[2];
            if (::pipe(pipeEnds) != 0) {
                // No pipe: play this one here.
                results[next] = RunBotTrial(trials[next].levelFile, trials[next].options);
                ++next;
                continue;
            }
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(pipeEnds[0]);
                // The child ends with _exit below, so it runs no exit handlers or static
                // destructors inherited from the parent.
                const std::string line = EncodeTrial(RunBotTrial(trials[next].levelFile, trials[next].options));
                ssize_t written = ::write(pipeEnds[1], line.data(), line.size());
                (void)written;
                ::close(pipeEnds[1]);
                ::_exit(0);
            }
            ::close(pipeEnds[1]);
            // Fork failed: the write end is already closed above, so only the read end is left to
            // release before the trial is played here.
            if (pid < 0) {
                ::close(pipeEnds[0]);
                results[next] = RunBotTrial(trials[next].levelFile, trials[next].options);
                ++next;
                continue;
            }
            running.push_back({pid, pipeEnds[0], next});
            ++next;
        }
        // Nothing is running when the last trials were all played in this process; front() below
        // needs an entry.
        if (running.empty()) continue;
        // Results are read in start order; a child blocks only on its own short line.
        results[running.front().job] = Collect(running.front());
        running.erase(running.begin());
    }
    return results;
}

}  // namespace vortex::levels
