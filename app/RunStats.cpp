/*
 * Collects the costs of a run and turns them into a text report. The clock starts in the
 * constructor, AddFrame then stores one pair of times per frame, and Report summarises copies of
 * them, so calling it does not disturb the collection. The heap and launcher lines appear only
 * when a value was measured.
 */
#include "RunStats.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <numeric>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#endif

namespace vortex::app {

RunStats::RunStats() : start_(SDL_GetPerformanceCounter()) {
    // Room for 65,536 frames, about 18 minutes at 60 a second, so until then the lists do not
    // reallocate in the middle of a run.
    simulation_.reserve(1 << 16);
    drawing_.reserve(1 << 16);
}

double RunStats::Elapsed() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void RunStats::MarkFirstFrame() {
    if (firstFrame_ >= 0.0) return;
    firstFrame_ = Elapsed();
    // A launcher that passes its clock (bench/first-frame.sh) learns the time from exec as well.
    if (const char* launched = std::getenv("VORTEX_LAUNCHED_AT_NS")) {
        // The counter behind start_ has an origin of its own, so comparing with a time from
        // another process needs the system clock.
        const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        sinceLaunch_ = (static_cast<double>(now.count()) - std::atof(launched)) * 1e-9;
    }
}

void RunStats::AddFrame(double simulationSeconds, double drawingSeconds) {
    // The heap in use, every 64th frame: what the game (and the libraries' own allocations) hold,
    // without the mapped drivers and fonts that the peak resident size also counts.
    if ((simulation_.size() & 63u) == 0) peakHeap_ = std::max(peakHeap_, HeapInUseMegabytes());
    // At 1,048,576 frames the lists stop growing, at 4 MB of values each; the report then covers
    // just those frames.
    if (simulation_.size() >= (1u << 20)) return;
    simulation_.push_back(static_cast<float>(simulationSeconds));
    drawing_.push_back(static_cast<float>(drawingSeconds));
}

double RunStats::HeapInUseMegabytes() {
#if defined(__GLIBC__)
    // Large blocks are mapped outside the ordinary heap and counted in hblkhd, so both fields are
    // added.
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
#else
    return 0.0;
#endif
}

double RunStats::PeakMegabytes() {
#if defined(__unix__) || defined(__APPLE__)
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
#if defined(__APPLE__)
    // ru_maxrss is in bytes here and in kilobytes in the branch below.
    return static_cast<double>(usage.ru_maxrss) / (1024.0 * 1024.0);
#else
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
#endif
#else
    return 0.0;
#endif
}

namespace {
struct Summary {
    double mean = 0, p95 = 0, max = 0;
};
// Takes its own copy because it sorts; an empty list gives zeros.
Summary Summarise(std::vector<float> v) {
    Summary s;
    if (v.empty()) return s;
    s.mean = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
    std::sort(v.begin(), v.end());
    // With 200 frames this is index 190 of the sorted list; with 10 it is index 9, the maximum.
    s.p95 = v[std::min(v.size() - 1, v.size() * 95 / 100)];
    s.max = v.back();
    return s;
}
}  // namespace

std::string RunStats::Report() const {
    // Totals are built per frame, since the p95 of the sums is not the sum of the two p95 values.
    std::vector<float> total(simulation_.size());
    for (std::size_t i = 0; i < total.size(); ++i) total[i] = simulation_[i] + drawing_[i];
    const Summary sim = Summarise(simulation_), draw = Summarise(drawing_), all = Summarise(total);
    char buffer[512];
    std::snprintf(buffer, sizeof buffer,
                  "first frame after %.0f ms\n"
                  "frames: %zu\n"
                  "simulation ms: mean %.2f, p95 %.2f, max %.2f\n"
                  "drawing ms:    mean %.2f, p95 %.2f, max %.2f\n"
                  "frame ms:      mean %.2f, p95 %.2f, max %.2f\n"
                  "peak memory: %.1f MB\n",
                  firstFrame_ * 1000.0, simulation_.size(), sim.mean * 1000, sim.p95 * 1000, sim.max * 1000,
                  draw.mean * 1000, draw.p95 * 1000, draw.max * 1000, all.mean * 1000, all.p95 * 1000, all.max * 1000,
                  PeakMegabytes());
    std::string report = buffer;
    if (peakHeap_ > 0.0) {
        std::snprintf(buffer, sizeof buffer, "peak heap in use: %.1f MB\n", peakHeap_);
        report += buffer;
    }
    if (sinceLaunch_ >= 0.0) {
        std::snprintf(buffer, sizeof buffer, "first frame %.1f ms after launch\n", sinceLaunch_ * 1000.0);
        report += buffer;
    }
    return report;
}

}  // namespace vortex::app
