// Cost of the frame's trigger step on a crowded level (two long chains on a spiral, shots and
// pick-ups crossing it) and of the lightning beam's ray query with its 30-hit limit.
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/math/Mathf.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/TriggerWorld.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using vortex::CircleCollider;
using vortex::Engine;
using vortex::GameObject;
using vortex::Vector3;

constexpr int kChainBalls = 400;
constexpr int kMovers = 100;

// A spiral winding inwards from radius 18 to 4 in six turns, turns 2.3 units apart: r = r0 - b * angle.
constexpr float kOuterRadius = 18.0f;
constexpr float kWinding = 14.0f / (6.0f * 2.0f * vortex::kPi);
constexpr float kSpiralLength = 415.0f;  // arc length, world units

// The point at arc distance s from the spiral's outer end, wrapping at its inner end.
Vector3 SpiralPoint(float s) {
    s = std::fmod(s, kSpiralLength);
    // The arc length is about r0 * a - b * a^2 / 2; solve it for the angle a.
    const float angle = (kOuterRadius - std::sqrt(kOuterRadius * kOuterRadius - 2.0f * kWinding * s)) / kWinding;
    const float radius = kOuterRadius - kWinding * angle;
    return {radius * std::cos(angle), 0.0f, radius * std::sin(angle)};
}

struct CrowdedField {
    Engine engine;
    std::vector<GameObject*> balls;
    std::vector<GameObject*> movers;
    std::vector<Vector3> velocities;
    float travelled = 0.0f;

    CrowdedField() {
        engine.log.SetSink({});
        engine.scenes.SetBuilder([](vortex::Scene&, std::string&) { return true; });
        engine.scenes.LoadNow(1);
        vortex::Scene& scene = *engine.ActiveScene();
        vortex::Random random(3);
        for (int i = 0; i < kChainBalls; ++i) {
            GameObject& ball = scene.CreateObject("Ball", i < kChainBalls / 2 ? "KuglaNaStazi1" : "KuglaNaStazi2");
            // Each chain's balls share a contact group, as the track builder makes them.
            ball.AddComponent<CircleCollider>(0.5f).SetContactGroup(i < kChainBalls / 2 ? 1u : 2u);
            balls.push_back(&ball);
        }
        for (int i = 0; i < kMovers; ++i) {
            GameObject& mover = scene.CreateObject(i % 4 == 0 ? "PowerUp" : "CanBall", i % 4 == 0 ? "PowerUp" : "Djule");
            mover.AddComponent<CircleCollider>(0.5f);
            mover.transform().SetPosition({random.RangeFloat(-18, 18), 0, random.RangeFloat(-10, 10)});
            const float heading = random.RangeFloat(0, 360) * vortex::kDeg2Rad;
            velocities.push_back(Vector3{std::cos(heading), 0, std::sin(heading)} * 0.25f);  // 15 units/s at 60 fps
            movers.push_back(&mover);
        }
        Move();
        engine.physics.Step();
    }

    // One frame's movement: the chains creep along the spiral, shots fly and wrap at the view's edge.
    void Move() {
        travelled = std::fmod(travelled + 0.03f, kSpiralLength);
        // Two chains of touching balls, the second a few units behind the first one's end.
        for (std::size_t i = 0; i < balls.size(); ++i) {
            const float gap = i < balls.size() / 2 ? 0.0f : 7.0f;
            balls[i]->transform().SetPosition(SpiralPoint(travelled + static_cast<float>(i) + gap));
        }
        for (std::size_t i = 0; i < movers.size(); ++i) {
            Vector3 p = movers[i]->transform().Position() + velocities[i];
            if (p.x > 18) p.x -= 36;
            if (p.x < -18) p.x += 36;
            if (p.z > 10) p.z -= 20;
            if (p.z < -10) p.z += 20;
            movers[i]->transform().SetPosition(p);
        }
    }
};

void BM_TriggerStep(benchmark::State& state) {
    CrowdedField field;
    field.engine.physics.SetCellSize(static_cast<float>(state.range(0)) / 2.0f);
    for (auto _ : state) {
        field.Move();
        field.engine.physics.Step();
    }
    state.counters["colliders"] = field.engine.physics.ColliderCount();
    state.counters["contacts"] = field.engine.physics.ContactCount();
}
// Cell sizes 1, 2 (the default) and 4 world units.
BENCHMARK(BM_TriggerStep)->Arg(2)->Arg(4)->Arg(8);

void BM_RaycastThirtyHits(benchmark::State& state) {
    CrowdedField field;
    std::array<vortex::RayHit, 30> hits;
    float angle = 0.0f;
    int found = 0;
    for (auto _ : state) {
        angle += 0.37f;
        const Vector3 direction{std::cos(angle), 0, std::sin(angle)};
        found = field.engine.physics.Raycast({0, 0, 0}, direction, 100.0f, hits);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = found;
}
BENCHMARK(BM_RaycastThirtyHits);

}  // namespace
