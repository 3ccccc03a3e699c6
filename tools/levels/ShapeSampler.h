// Turns a named track shape (a spiral, an S of rows, a zigzag, a double spiral, a wave, a rounded
// polyline, a figure eight, a looped line) and a handful of parameters into the points a track
// passes through, about one unit apart, so a level is designed by its shape rather than typed in
// as coordinates.
#pragma once

#include "platform/math/Vector3.h"
#include "scenes/LevelItemReader.h"

#include <string>
#include <vector>

namespace vortex::levels {

/// The points of a shape, in the order balls roll along it (world units, y = 0).
struct SampledShape {
    std::vector<Vector3> points;
    /// The shape ends where it starts (a closed path).
    bool closed = false;
};

/// Samples the shape object at path ("$.tracks[0].shape"). A bad shape ends with FailItem (a
/// BadItem naming the key, what was expected and what was there).
SampledShape SampleShape(const ItemJson& shape, const std::string& path);

/// The names of the shapes, for messages and the documentation.
const char* ShapeNames();

/// Points spaced about spacing apart along the polyline through points (the first and last kept).
std::vector<Vector3> ResampleEvenly(const std::vector<Vector3>& points, float spacing);

}  // namespace vortex::levels
