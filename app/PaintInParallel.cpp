#include "PaintInParallel.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace vortex::app {

void PaintInParallel(int parts, const std::function<void(int part)>& paint) {
    if (parts <= 0) return;
    // Parts are handed out one at a time, so a slow part does not hold up a whole share.
    std::atomic<int> next{0};
    auto work = [&] {
        for (int part = next.fetch_add(1); part < parts; part = next.fetch_add(1)) paint(part);
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const int helpers = std::min(parts, static_cast<int>(std::min(cores, 16u))) - 1;
    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(std::max(0, helpers)));
    for (int i = 0; i < helpers; ++i) workers.emplace_back(work);
    work();
    for (std::thread& w : workers) w.join();
}

}  // namespace vortex::app
