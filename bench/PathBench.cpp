// Cost of the track lookups every ball, marker and enemy makes each frame, on a long spiral track
// like the game's largest levels, and of building such a track when a level loads.
#include "platform/path/BezierPath.h"

#include "platform/core/Random.h"
#include "platform/math/Mathf.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using vortex::BezierPath;
using vortex::EndOfPathInstruction;
using vortex::Vector3;

// A spiral in the playfield plane winding inwards to a hole, one anchor every 20 degrees; about 300 units.
std::vector<Vector3> SpiralAnchors() {
    std::vector<Vector3> anchors;
    const int count = 5 * 18;
    for (int i = 0; i <= count; ++i) {
        const float angle = static_cast<float>(i) * 20.0f * vortex::kDeg2Rad;
        const float radius = 16.0f - 12.0f * static_cast<float>(i) / static_cast<float>(count);
        anchors.emplace_back(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
    }
    return anchors;
}

// Distances spread over the path and a little past both ends, drawn before timing starts.
std::vector<float> RandomDistances(float length) {
    vortex::Random random(7);
    std::vector<float> distances(4096);
    for (float& d : distances) d = random.RangeFloat(-2.0f, length + 2.0f);
    return distances;
}

void BM_GetPointAtDistance(benchmark::State& state) {
    const BezierPath path = BezierPath::FromAnchors(SpiralAnchors());
    const std::vector<float> distances = RandomDistances(path.Length());
    const auto end = static_cast<EndOfPathInstruction>(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path.GetPointAtDistance(distances[i], end));
        i = (i + 1) & (distances.size() - 1);
    }
    state.counters["length"] = path.Length();
    state.counters["points"] = path.NumPoints();
}
BENCHMARK(BM_GetPointAtDistance)
    ->Arg(static_cast<int>(EndOfPathInstruction::Stop))
    ->Arg(static_cast<int>(EndOfPathInstruction::Loop));

void BM_GetDirectionAtDistance(benchmark::State& state) {
    const BezierPath path = BezierPath::FromAnchors(SpiralAnchors());
    const std::vector<float> distances = RandomDistances(path.Length());
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path.GetDirectionAtDistance(distances[i], EndOfPathInstruction::Stop));
        i = (i + 1) & (distances.size() - 1);
    }
}
BENCHMARK(BM_GetDirectionAtDistance);

void BM_BuildSpiralPath(benchmark::State& state) {
    const std::vector<Vector3> anchors = SpiralAnchors();
    for (auto _ : state) benchmark::DoNotOptimize(BezierPath::FromAnchors(anchors));
}
BENCHMARK(BM_BuildSpiralPath)->Unit(benchmark::kMicrosecond);

}  // namespace
