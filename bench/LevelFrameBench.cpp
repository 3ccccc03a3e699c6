// A whole engine frame of a real level scene (level 10: ice, black balls and question marks, so
// both of its pools are preloaded) with its track replaced by a serpentine of a chosen length, and
// a chain of a chosen size on it. The pools are preloaded from the path length as in play, so a
// long track carries many pooled balls that are not in play; a frame should cost what the balls in
// play cost, whatever the track's length.
#include "chain/BallManager.h"
#include "chain/BallMovement.h"
#include "chain/BallSpawner.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "scenes/LevelLocator.h"
#include "scenes/LevelSceneBuilder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vortex {
namespace {

// Rows 30 units wide, 1.2 apart, joined by straight steps: about 31.2 units of path per row.
std::vector<Vector3> Serpentine(float length) {
    std::vector<Vector3> anchors;
    float z = 8.0f;
    float made = 0.0f;
    for (int row = 0; made < length + 31.2f; ++row) {
        const float from = row % 2 ? 15.0f : -15.0f;
        for (int i = 0; i <= 30; ++i) anchors.push_back({from + (row % 2 ? -1.0f : 1.0f) * static_cast<float>(i), 0.0f, z});
        z -= 1.2f;
        made += 31.2f;
    }
    return anchors;
}

struct LevelWithChain {
    Engine engine{11};
    BallManager* track = nullptr;

    LevelWithChain(int balls, float pathLength) {
        engine.log.SetSink({});
        LevelLoadResult loaded = LevelLocator().LoadLevel(10);
        if (!loaded.Ok()) {
            std::fprintf(stderr, "%s\n", loaded.error.c_str());
            std::abort();
        }
        LevelDefinition level = *loaded.level;
        level.tracks.resize(1);
        level.tracks[0].path.anchors = Serpentine(pathLength);
        level.tracks[0].path.segments.clear();
        level.tracks[0].path.closed = false;
        level.tracks[0].ballManager.ballsToSpawn = 0;
        level.tracks[0].ballManager.refSpeed = 0.001f;
        engine.scenes.SetBuilder([level](Scene& s, std::string& error) { return BuildLevelScene(s, level, error); });
        engine.scenes.LoadNow(level.level);
        Scene& scene = *engine.ActiveScene();
        scene.RunStarts();
        track = scene.FindIncludingInactive("Track1")->GetComponent<BallManager>();
        const float front = static_cast<float>(balls) + 60.0f;
        for (int i = 0; i < balls; ++i) {
            // A gap every 100 balls so the gap watch has work.
            const float distance = front - static_cast<float>(i) - static_cast<float>(i / 100) * 0.5f;
            const auto& templates = track->ballSpawner->ballTemplates;
            const Prefab& prefab = *templates[static_cast<std::size_t>(i / 2) % templates.size()];
            GameObject& ball = engine.pools.Find(track->poolName)->Spawn(prefab, {}, Quaternion::Identity());
            auto* movement = ball.GetComponent<BallMovement>();
            track->ballSpawner->DefaultNewBallSettings(*movement, true);
            movement->distanceTravelled = distance;
            track->ballList.push_back(&ball);
            track->scriptBallList.push_back(movement);
        }
        track->PodesavanjePozicijaIBrzina();
        if (track->pathLenghtTotal < pathLength || static_cast<int>(track->scriptBallList.size()) != balls) {
            std::fprintf(stderr, "bench track too short: %f\n", track->pathLenghtTotal);
            std::abort();
        }
        for (int i = 0; i < 120; ++i) engine.RunFrame(1.0f / 60.0f);  // past the start run
    }
};

// Short track: just room for the chain; long track: 3,000 units more.
float ShortTrack(int balls) { return static_cast<float>(balls) * 1.1f + 165.0f; }

void BM_LevelFrame(benchmark::State& state) {
    const int balls = static_cast<int>(state.range(0));
    const bool longTrack = state.range(1) != 0;
    LevelWithChain level(balls, ShortTrack(balls) + (longTrack ? 3000.0f : 0.0f));
    for (auto _ : state) level.engine.RunFrame(1.0f / 60.0f);
    state.counters["balls"] = static_cast<double>(level.track->scriptBallList.size());
    state.counters["objects"] = static_cast<double>(level.engine.ActiveScene()->Objects().size());
    state.counters["path"] = level.track->pathLenghtTotal;
}
BENCHMARK(BM_LevelFrame)
    ->ArgNames({"balls", "long"})
    ->Args({200, 0})
    ->Args({200, 1})
    ->Args({600, 0})
    ->Args({600, 1})
    ->Args({1800, 0})
    ->Args({1800, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vortex
