// The path component of a track (and of markers, patrols and turrets that follow a path): holds
// the Bezier path that balls roll along.
#pragma once

#include "platform/core/Component.h"
#include "platform/path/BezierPath.h"

#include <utility>

namespace vortex {

class PathCreator : public Component {
public:
    PathCreator() = default;
    explicit PathCreator(BezierPath trackPath) : path(std::move(trackPath)) {}

    BezierPath path;
};

}  // namespace vortex
