// The game paints its pictures pixel by pixel when a screen first needs them (the vortex alone is
// 72 frames). Painting the independent parts of a picture on every core keeps the first frame
// quick. Only painting runs on the workers; the renderer gets the finished picture on the calling
// thread afterwards, as SDL asks.
#pragma once

#include <functional>

namespace vortex::app {

/// Runs paint(0) .. paint(parts - 1), spread over the machine's cores, and returns when all are
/// done. The parts must write to disjoint pixels and share nothing else that changes.
void PaintInParallel(int parts, const std::function<void(int part)>& paint);

}  // namespace vortex::app
