// What a run of the desktop program cost: time from start to the first frame on screen, each
// frame's simulation and drawing time, and the process's peak memory. Printed with --stats, so
// the targets (first frame under half a second, a frame under 8 ms, under 150 MB) can be checked
// on any machine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vortex::app {

class RunStats {
public:
    RunStats();

    /// Seconds since the program started (monotonic).
    double Elapsed() const;
    /// The first frame has been shown.
    void MarkFirstFrame();
    bool HasFirstFrame() const { return firstFrame_ >= 0.0; }
    /// One frame: seconds spent in the game's own step and in drawing (presenting included; with
    /// vsync that includes the wait for the display).
    void AddFrame(double simulationSeconds, double drawingSeconds);

    /// Peak resident memory of the process in megabytes (0 where the system cannot tell).
    static double PeakMegabytes();
    /// Heap in use now, in megabytes (0 where the C library cannot tell).
    static double HeapInUseMegabytes();

    /// A readable report of all of it, a few lines.
    std::string Report() const;

private:
    std::uint64_t start_;
    double firstFrame_ = -1.0;
    double sinceLaunch_ = -1.0;
    double peakHeap_ = 0.0;  // largest heap in use seen, sampled every 64th frame  // first frame since the launcher's clock, when it gave one
    std::vector<float> simulation_;
    std::vector<float> drawing_;
};

}  // namespace vortex::app
