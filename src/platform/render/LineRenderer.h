// A line drawn through a few world points with a texture laid along it: the frost beams of the ice
// turret and the boss. The game sets the points and the texture's repeat and scroll; the front end
// draws the segment and runs the texture along it.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace vortex {

class Material;

class LineRenderer : public Component {
public:
    /// Optional look of the line; the beam's own texture numbers live on the line itself, so two
    /// beams sharing a material scroll independently.
    Material* material = nullptr;
    /// Texture repeats along (x) and across (y) the line.
    Vector2 textureScale{1.0f, 1.0f};
    /// Texture shift in repeats; x runs along the line.
    Vector2 textureOffset;

    /// Sets how many points the line has; new points start at the origin.
    void SetPositionCount(int count) { points_.resize(count > 0 ? static_cast<std::size_t>(count) : 0u); }
    int PositionCount() const { return static_cast<int>(points_.size()); }
    /// Moves point index (world units); an index outside the line is ignored.
    void SetPosition(int index, Vector3 point) {
        if (index >= 0 && index < PositionCount()) points_[static_cast<std::size_t>(index)] = point;
    }
    /// Point index, or the origin for an index outside the line.
    Vector3 GetPosition(int index) const {
        return index >= 0 && index < PositionCount() ? points_[static_cast<std::size_t>(index)] : Vector3::Zero();
    }

private:
    std::vector<Vector3> points_;
};

}  // namespace vortex
