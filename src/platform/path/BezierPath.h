// The track a chain of balls rolls along, the route of a patrolling enemy and the sweep of a laser:
// a chain of cubic Bezier segments, flattened once into a fine polyline with a table of arc lengths
// so that "where is the point that lies d units along the track" is a binary search at play time.
#pragma once

#include "platform/math/Vector3.h"

#include <vector>

namespace vortex {

class Log;

/// What a lookup does with a distance outside [0, length].
enum class EndOfPathInstruction {
    Loop,     ///< wrap modulo the length (a closed track circles; an open one jumps back to its start)
    Reverse,  ///< ping-pong: run back from the end to the start, then forward again
    Stop,     ///< clamp to the ends
};

/// One cubic Bezier piece: from p0 to p1, shaped by the control points c0 (leaving p0) and c1 (arriving at p1).
struct CubicSegment {
    Vector3 p0;
    Vector3 c0;
    Vector3 c1;
    Vector3 p1;
};

/// A remembered place on a path for a caller that looks up nearby distances frame after frame (a
/// rolling ball): the lookup starts there instead of searching the whole table. Results are the
/// same with or without it.
struct PathCursor {
    int piece = 1;
};

class BezierPath {
public:
    /// An empty path: length 0, every point at the origin.
    BezierPath() = default;

    /// A smooth path through the anchors (world units) in order. Control points follow centripetal
    /// Catmull-Rom, which never forms cusps or loops inside a segment however unevenly the anchors are
    /// spaced. Repeated neighbours are merged; non-finite anchors are dropped and reported to log.
    /// closed adds a segment from the last anchor back to the first and smooths across the join.
    static BezierPath FromAnchors(const std::vector<Vector3>& anchors, bool closed = false, Log* log = nullptr);

    /// A path made of explicit cubic segments, in order. A segment whose start is not where the previous
    /// one ended is joined to it by a straight piece; that and non-finite segments are reported to log.
    static BezierPath FromSegments(const std::vector<CubicSegment>& segments, Log* log = nullptr);

    /// Total arc length in world units.
    float Length() const { return length_; }

    /// The point at distance (world units from the start). With Stop, any distance <= 0 (or NaN) gives
    /// exactly StartPoint() and any distance >= Length() exactly EndPoint().
    Vector3 GetPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    /// The same point, searched from the cursor (which is moved to where the point lies).
    Vector3 GetPointAtDistance(float distance, EndOfPathInstruction end, PathCursor& cursor) const;

    /// The unit tangent in the direction of increasing distance at that distance (the path's own
    /// direction, not flipped on the way back of a Reverse run). Forward (+z) for a path without length.
    Vector3 GetDirectionAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;

    /// Number of vertices of the sampled polyline; 0 only for an empty path.
    int NumPoints() const { return static_cast<int>(points_.size()); }

    /// Vertex index of the sampled polyline, clamped to [0, NumPoints() - 1]; the origin for an empty path.
    Vector3 GetPoint(int index) const;

    /// Distance along the path of vertex index (clamped like GetPoint).
    float GetDistanceOfPoint(int index) const;

    /// The first and the last point of the path (equal for a closed path).
    Vector3 StartPoint() const { return points_.empty() ? Vector3::Zero() : points_.front(); }
    Vector3 EndPoint() const { return points_.empty() ? Vector3::Zero() : points_.back(); }

    /// The points the path passes through, in order (for a closed path the first is not repeated).
    const std::vector<Vector3>& Anchors() const { return anchors_; }

    /// The cubic segments the path is made of, in order.
    const std::vector<CubicSegment>& Segments() const { return segments_; }

    bool IsClosed() const { return closed_; }
    bool IsEmpty() const { return points_.empty(); }

private:
    /// Flattens the segments into the polyline and its distance table.
    static BezierPath Build(std::vector<Vector3> anchors, std::vector<CubicSegment> segments, bool closed);

    /// Maps any distance into [0, length_] by the end-of-path instruction.
    float MapDistance(float distance, EndOfPathInstruction end) const;

    /// Index i >= 1 of the polyline piece [i - 1, i] holding the mapped distance, and the fraction along it.
    /// Needs at least two vertices.
    int FindPiece(float distance, float& fraction) const;
    /// FindPiece starting from the cursor's piece; a few steps either way, else the full search.
    int FindPieceNear(float distance, float& fraction, PathCursor& cursor) const;
    float FractionAlong(int piece, float distance) const;

    std::vector<Vector3> anchors_;
    std::vector<CubicSegment> segments_;
    std::vector<Vector3> points_;
    std::vector<Vector3> tangents_;  ///< unit tangent of the curve at each vertex
    std::vector<float> distances_;   ///< arc length from the start to each vertex; front 0, back length_
    float length_ = 0.0f;
    bool closed_ = false;
};

}  // namespace vortex
