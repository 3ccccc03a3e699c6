// One frame of the chain with two full tracks of 200 balls each: every ball's movement and gap
// watch, and each track's spacing pass. Also counts heap allocations per frame, which must be zero
// in steady state, and times a whole engine frame of the same scene for comparison.
#include "chain/BallManager.h"
#include "chain/BallMovement.h"
#include "chain/BallSpawner.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/path/PathCreator.h"
#include "scenes/LevelFile.h"
#include "scenes/LevelSceneBuilder.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>

namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

// Counting replacements of the global allocation functions; GCC cannot see that the matching
// operator new below also uses malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace vortex {
namespace {

// Two tight spirals of about 220 units each, one per half of the screen (denser than a real level,
// so that 200 balls fit on each).
std::string SpiralLevelJson() {
    auto spiral = [](float cx, float direction) {
        std::string anchors;
        for (int i = 0; i <= 400; ++i) {
            const float a = static_cast<float>(i) * 0.11f;
            const float r = 8.5f - static_cast<float>(i) * 0.0175f;
            if (i) anchors += ',';
            anchors += "[" + std::to_string(cx + direction * r * std::cos(a)) + "," + std::to_string(r * std::sin(a)) + "]";
        }
        return anchors;
    };
    return R"({"format":1,"level":40,"materials":[{"name":"A","color":"#ff0000","symbol":0},)"
           R"({"name":"B","color":"#00ff00","symbol":1},{"name":"C","color":"#0000ff","symbol":2},)"
           R"({"name":"D","color":"#ffff00","symbol":3}],"camera":{"viewHeight":18},"tracks":[)"
           R"({"path":{"anchors":[)" + spiral(-8.0f, 1.0f) + R"(]},"BallManager":{"ballsToSpawn":0,"refSpeed":0.001}},)"
           R"({"poolName":"KuglaNaStazi2","icePoolName":"IcePool2","path":{"anchors":[)" + spiral(8.0f, -1.0f) +
           R"(]},"BallManager":{"ballsToSpawn":0,"refSpeed":0.001}}],"Cannon":{"cannonPosition":[0,0]}})";
}

struct FullTracks {
    Engine engine{7};
    BallManager* tracks[2] = {};

    FullTracks() {
        engine.log.SetSink({});
        LevelLoadResult loaded = LoadLevelJson(SpiralLevelJson(), "bench");
        if (!loaded.Ok()) {
            std::fprintf(stderr, "%s\n", loaded.error.c_str());
            std::abort();
        }
        LevelDefinition level = *loaded.level;
        engine.scenes.SetBuilder([level](Scene& s, std::string& error) { return BuildLevelScene(s, level, error); });
        engine.scenes.LoadNow(level.level);
        Scene& scene = *engine.ActiveScene();
        scene.RunStarts();
        for (int t = 0; t < 2; ++t) {
            tracks[t] = scene.FindIncludingInactive("Track" + std::to_string(t + 1))->GetComponent<BallManager>();
            BallManager& track = *tracks[t];
            // 200 balls, front first; a gap every 50 balls so the gap watch has work.
            for (int i = 0; i < 200; ++i) {
                const float distance = 212.0f - static_cast<float>(i) - static_cast<float>(i / 50) * 2.0f;
                const Prefab& prefab = *track.ballSpawner->ballTemplates[static_cast<std::size_t>((i / 2) % 4)];
                GameObject& ball = engine.pools.Find(track.poolName)->Spawn(prefab, {}, Quaternion::Identity());
                auto* movement = ball.GetComponent<BallMovement>();
                track.ballSpawner->DefaultNewBallSettings(*movement, true);
                movement->distanceTravelled = distance;
                track.ballList.push_back(&ball);
                track.scriptBallList.push_back(movement);
            }
            track.PodesavanjePozicijaIBrzina();
            if (track.pathLenghtTotal < 215.0f || track.scriptBallList.size() != 200) {
                std::fprintf(stderr, "bench track too short: %f\n", track.pathLenghtTotal);
                std::abort();
            }
        }
    }

    void ChainFrame() {
        engine.time.Advance(1.0f / 60.0f);
        for (BallManager* track : tracks) {
            for (BallMovement* ball : track->scriptBallList) ball->Update();
            track->PodesavanjePozicijaIBrzina();
        }
    }
};

void BM_ChainFrameTwoTracksOf200(benchmark::State& state) {
    FullTracks scene;
    for (int i = 0; i < 60; ++i) scene.ChainFrame();  // warm up
    const long long before = gAllocations.load();
    long long frames = 0;
    for (auto _ : state) {
        scene.ChainFrame();
        ++frames;
    }
    state.counters["balls"] = static_cast<double>(scene.tracks[0]->scriptBallList.size() + scene.tracks[1]->scriptBallList.size());
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_ChainFrameTwoTracksOf200)->Unit(benchmark::kMicrosecond);

void BM_EngineFrameTwoTracksOf200(benchmark::State& state) {
    FullTracks scene;
    for (int i = 0; i < 60; ++i) scene.engine.RunFrame(1.0f / 60.0f);
    const long long before = gAllocations.load();
    long long frames = 0;
    for (auto _ : state) {
        scene.engine.RunFrame(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_EngineFrameTwoTracksOf200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vortex
