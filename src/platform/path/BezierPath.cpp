// Building and querying track paths. Each cubic is flattened by adaptive subdivision (in double
// precision) until every polyline piece matches its curve to about 1e-5 of its length and 1e-3 units
// sideways; lookups then only search the distance table and interpolate.
#include "platform/path/BezierPath.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vortex {

namespace {

// Flattening tolerances. A piece is flat enough when splitting it in two lengthens it by less than
// kRelativeLengthTolerance and its curve midpoint is within kDeviationTolerance of the chord's midpoint.
constexpr double kRelativeLengthTolerance = 1e-5;
constexpr double kDeviationTolerance = 1e-3;  // world units
constexpr int kMinDepth = 3;                  // at least 8 pieces per segment, so no S-bend hides between samples
constexpr int kMaxDepth = 12;                 // at most 4096 pieces per segment
constexpr double kMergeDistance = 1e-6;       // vertices closer than this are one vertex
constexpr float kDuplicateAnchorDistance = 1e-4f;
constexpr float kGapDistance = 1e-4f;

struct DVec {
    double x = 0.0, y = 0.0, z = 0.0;
};

DVec operator+(DVec a, DVec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
DVec operator-(DVec a, DVec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
DVec operator*(DVec a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Length(DVec a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }
DVec ToD(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 ToF(DVec v) { return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)}; }

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct DCubic {
    DVec p0, c0, c1, p1;

    explicit DCubic(const CubicSegment& s) : p0(ToD(s.p0)), c0(ToD(s.c0)), c1(ToD(s.c1)), p1(ToD(s.p1)) {}

    DVec At(double t) const {
        const double u = 1.0 - t;
        return p0 * (u * u * u) + c0 * (3.0 * u * u * t) + c1 * (3.0 * u * t * t) + p1 * (t * t * t);
    }

    /// Direction of travel at t; a finite difference where the derivative vanishes (a control point
    /// on its anchor), which keeps the sign right at both ends.
    DVec TangentAt(double t) const {
        const double u = 1.0 - t;
        DVec d = (c0 - p0) * (3.0 * u * u) + (c1 - c0) * (6.0 * u * t) + (p1 - c1) * (3.0 * t * t);
        if (Length(d) < 1e-9) d = At(std::min(1.0, t + 1e-3)) - At(std::max(0.0, t - 1e-3));
        return d;
    }
};

// Collects the polyline vertices, their tangents and the running arc length.
class PolylineBuilder {
public:
    PolylineBuilder(std::vector<Vector3>& points, std::vector<Vector3>& tangents, std::vector<float>& distances)
        : points_(points), tangents_(tangents), distances_(distances) {}

    void AddSegment(const CubicSegment& segment) {
        const DCubic cubic(segment);
        AddVertex(cubic.p0, cubic.TangentAt(0.0), true);
        Subdivide(cubic, 0.0, cubic.p0, 1.0, cubic.p1, 0);
    }

    double TotalLength() const { return total_; }

private:
    void Subdivide(const DCubic& cubic, double t0, DVec a, double t1, DVec b, int depth) {
        const double tm = 0.5 * (t0 + t1);
        const DVec m = cubic.At(tm);
        const double chord = Length(b - a);
        const double halves = Length(m - a) + Length(b - m);
        const double deviation = Length(m - (a + b) * 0.5);
        const bool flat = halves - chord <= kRelativeLengthTolerance * halves && deviation <= kDeviationTolerance;
        if (depth >= kMaxDepth || (depth >= kMinDepth && flat)) {
            // The segment's own end point is taken exactly, so the path ends bit for bit on its anchor.
            AddVertex(t1 == 1.0 ? cubic.p1 : b, cubic.TangentAt(t1), false);
            return;
        }
        Subdivide(cubic, t0, a, tm, m, depth + 1);
        Subdivide(cubic, tm, m, t1, b, depth + 1);
    }

    void AddVertex(DVec point, DVec tangent, bool segmentStart) {
        const double tangentLength = Length(tangent);
        const Vector3 unitTangent = tangentLength > 0.0 ? ToF(tangent * (1.0 / tangentLength)) : Vector3::Zero();
        if (!points_.empty()) {
            const double step = Length(point - last_);
            if (step < kMergeDistance) {
                // Where two segments meet, the vertex takes the bisector of the two tangents so a corner
                // turns half way; a repeated vertex inside a segment keeps what it has.
                if (segmentStart) {
                    const Vector3 joined = (tangents_.back() + unitTangent).Normalized();
                    if (joined.SqrMagnitude() > 0.0f) tangents_.back() = joined;
                }
                return;
            }
            total_ += step;
        }
        last_ = point;
        points_.push_back(ToF(point));
        tangents_.push_back(unitTangent);
        distances_.push_back(static_cast<float>(total_));
    }

    std::vector<Vector3>& points_;
    std::vector<Vector3>& tangents_;
    std::vector<float>& distances_;
    DVec last_;
    double total_ = 0.0;
};

// Bezier controls of the centripetal Catmull-Rom segment from p1 to p2 (neighbours p0 and p3, all distinct
// from their neighbours). With alpha = 1/2 the knot spacing is the square root of each chord length.
CubicSegment CentripetalSegment(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    const DVec a = ToD(p0), b = ToD(p1), c = ToD(p2), d = ToD(p3);
    const double l1 = Length(b - a), l2 = Length(c - b), l3 = Length(d - c);
    const double s1 = std::sqrt(l1), s2 = std::sqrt(l2), s3 = std::sqrt(l3);
    const DVec c0 = (c * l1 - a * l2 + b * (2.0 * l1 + 3.0 * s1 * s2 + l2)) * (1.0 / (3.0 * s1 * (s1 + s2)));
    const DVec c1 = (b * l3 - d * l2 + c * (2.0 * l3 + 3.0 * s3 * s2 + l2)) * (1.0 / (3.0 * s3 * (s3 + s2)));
    return {p1, ToF(c0), ToF(c1), p2};
}

}  // namespace

BezierPath BezierPath::FromAnchors(const std::vector<Vector3>& anchors, bool closed, Log* log) {
    std::vector<Vector3> clean;
    clean.reserve(anchors.size());
    int dropped = 0;
    for (const Vector3& anchor : anchors) {
        if (!IsFinite(anchor)) {
            ++dropped;
            continue;
        }
        if (!clean.empty() && Distance(clean.back(), anchor) < kDuplicateAnchorDistance) continue;
        clean.push_back(anchor);
    }
    // A closed track written with its first anchor repeated at the end closes on that anchor anyway.
    if (closed && clean.size() > 1 && Distance(clean.back(), clean.front()) < kDuplicateAnchorDistance) {
        clean.pop_back();
    }
    if (dropped > 0 && log != nullptr) {
        log->Write(LogSeverity::Warning, "BezierPath",
                   "dropped " + std::to_string(dropped) + " anchor(s) that are not finite numbers");
    }

    const int n = static_cast<int>(clean.size());
    std::vector<CubicSegment> segments;
    if (n >= 2) {
        const int count = closed ? n : n - 1;
        segments.reserve(static_cast<std::size_t>(count));
        // An open end gets a mirrored phantom neighbour, so the path leaves its first anchor heading
        // straight for the second (and arrives at the last likewise).
        auto at = [&](int i) -> Vector3 {
            if (closed) return clean[static_cast<std::size_t>((i % n + n) % n)];
            if (i < 0) return clean[0] * 2.0f - clean[1];
            if (i >= n) return clean[static_cast<std::size_t>(n - 1)] * 2.0f - clean[static_cast<std::size_t>(n - 2)];
            return clean[static_cast<std::size_t>(i)];
        };
        for (int i = 0; i < count; ++i) segments.push_back(CentripetalSegment(at(i - 1), at(i), at(i + 1), at(i + 2)));
    }
    return Build(std::move(clean), std::move(segments), closed);
}

BezierPath BezierPath::FromSegments(const std::vector<CubicSegment>& segments, Log* log) {
    std::vector<CubicSegment> clean;
    clean.reserve(segments.size());
    std::vector<Vector3> anchors;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const CubicSegment& s = segments[i];
        if (!IsFinite(s.p0) || !IsFinite(s.c0) || !IsFinite(s.c1) || !IsFinite(s.p1)) {
            if (log != nullptr)
                log->Write(LogSeverity::Warning, "BezierPath",
                           "segment " + std::to_string(i) + " is not finite; skipped");
            continue;
        }
        if (!clean.empty()) {
            const float gap = Distance(clean.back().p1, s.p0);
            if (gap > kGapDistance && log != nullptr) {
                log->Write(LogSeverity::Warning, "BezierPath",
                           "segment " + std::to_string(i) + " starts " + std::to_string(gap) +
                               " units from the end of the one before; joined by a straight piece");
            }
        }
        if (anchors.empty() || !anchors.back().IsExactly(s.p0)) anchors.push_back(s.p0);
        anchors.push_back(s.p1);
        clean.push_back(s);
    }
    const bool closed = !clean.empty() && clean.front().p0.IsExactly(clean.back().p1);
    if (closed && anchors.size() > 1) anchors.pop_back();
    return Build(std::move(anchors), std::move(clean), closed);
}

BezierPath BezierPath::Build(std::vector<Vector3> anchors, std::vector<CubicSegment> segments, bool closed) {
    BezierPath path;
    path.anchors_ = std::move(anchors);
    path.segments_ = std::move(segments);
    if (path.segments_.empty()) {
        if (!path.anchors_.empty()) {
            path.points_.push_back(path.anchors_.front());
            path.tangents_.push_back(Vector3::Forward());
            path.distances_.push_back(0.0f);
        }
        return path;
    }

    PolylineBuilder builder(path.points_, path.tangents_, path.distances_);
    for (const CubicSegment& segment : path.segments_) builder.AddSegment(segment);
    path.length_ = static_cast<float>(builder.TotalLength());
    path.closed_ = closed && path.length_ > 0.0f;
    // Merging a final sliver piece may have moved the last vertex; the path still ends on its anchor.
    if (path.points_.size() > 1) path.points_.back() = path.segments_.back().p1;

    // A vertex whose curve has no direction there (a segment shrunk to a point) borrows the chord of
    // its neighbouring piece; a path that is one point looks forward.
    std::vector<Vector3>& points = path.points_;
    std::vector<Vector3>& tangents = path.tangents_;
    const std::size_t count = points.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (tangents[i].SqrMagnitude() > 0.0f) continue;
        Vector3 chord;
        if (i + 1 < count) chord = (points[i + 1] - points[i]).Normalized();
        if (chord.SqrMagnitude() == 0.0f && i > 0) chord = (points[i] - points[i - 1]).Normalized();
        tangents[i] = chord.SqrMagnitude() > 0.0f ? chord : Vector3::Forward();
    }
    if (path.closed_ && count > 1) {
        // Across the seam of a loop both ends share one tangent, so a patrol wraps without a kink.
        const Vector3 seam = (tangents.front() + tangents.back()).Normalized();
        if (seam.SqrMagnitude() > 0.0f) tangents.front() = tangents.back() = seam;
    }
    return path;
}

Vector3 BezierPath::GetPoint(int index) const {
    if (points_.empty()) return Vector3::Zero();
    return points_[static_cast<std::size_t>(std::clamp(index, 0, NumPoints() - 1))];
}

float BezierPath::GetDistanceOfPoint(int index) const {
    if (distances_.empty()) return 0.0f;
    return distances_[static_cast<std::size_t>(std::clamp(index, 0, NumPoints() - 1))];
}

float BezierPath::MapDistance(float distance, EndOfPathInstruction end) const {
    if (!(length_ > 0.0f) || std::isnan(distance)) return 0.0f;
    switch (end) {
        case EndOfPathInstruction::Stop:
            return std::clamp(distance, 0.0f, length_);
        case EndOfPathInstruction::Loop: {
            if (!std::isfinite(distance)) return 0.0f;
            float d = std::fmod(distance, length_);
            if (d < 0.0f) d += length_;
            return d < length_ ? d : 0.0f;  // a tiny negative remainder can round up to the length
        }
        case EndOfPathInstruction::Reverse: {
            if (!std::isfinite(distance)) return 0.0f;
            const float period = 2.0f * length_;
            float d = std::fmod(distance, period);
            if (d < 0.0f) d += period;
            if (d >= period) d = 0.0f;
            return d > length_ ? period - d : d;
        }
    }
    return 0.0f;
}

int BezierPath::FindPiece(float distance, float& fraction) const {
    // Branch-free binary search for the first vertex beyond distance: random lookups from many balls
    // defeat the branch predictor, and this cuts the cost of a lookup on a long track by about a third.
    const float* base = distances_.data();
    std::size_t n = distances_.size();
    while (n > 1) {
        const std::size_t half = n / 2;
        base = base[half] <= distance ? base + half : base;
        n -= half;
    }
    const std::size_t upper = static_cast<std::size_t>(base - distances_.data()) + (*base <= distance ? 1 : 0);
    const int i = std::clamp(static_cast<int>(upper), 1, NumPoints() - 1);
    fraction = FractionAlong(i, distance);
    return i;
}

Vector3 BezierPath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
    if (points_.empty()) return Vector3::Zero();
    const float d = MapDistance(distance, end);
    // The ends are returned as stored, never interpolated: callers compare positions to EndPoint().
    if (d <= 0.0f) return points_.front();
    if (d >= length_) return points_.back();
    float fraction = 0.0f;
    const int i = FindPiece(d, fraction);
    const Vector3 a = points_[static_cast<std::size_t>(i - 1)];
    const Vector3 b = points_[static_cast<std::size_t>(i)];
    return a + (b - a) * fraction;
}

float BezierPath::FractionAlong(int i, float distance) const {
    const float start = distances_[static_cast<std::size_t>(i - 1)];
    const float span = distances_[static_cast<std::size_t>(i)] - start;
    return span > 0.0f ? std::clamp((distance - start) / span, 0.0f, 1.0f) : 0.0f;
}

int BezierPath::FindPieceNear(float distance, float& fraction, PathCursor& cursor) const {
    // The piece FindPiece picks is the one with distances_[i - 1] <= distance < distances_[i], so a
    // short walk from the cursor finds the very same piece whenever it is close by.
    constexpr int kMaxSteps = 8;
    const int last = NumPoints() - 1;
    int i = std::clamp(cursor.piece, 1, last);
    for (int step = 0; step <= kMaxSteps; ++step) {
        const float before = distances_[static_cast<std::size_t>(i - 1)];
        const float after = distances_[static_cast<std::size_t>(i)];
        if (distance < before) {
            if (i == 1) break;
            --i;
        } else if (distance >= after && i < last) {
            ++i;
        } else {
            cursor.piece = i;
            fraction = FractionAlong(i, distance);
            return i;
        }
    }
    i = FindPiece(distance, fraction);
    cursor.piece = i;
    return i;
}

Vector3 BezierPath::GetPointAtDistance(float distance, EndOfPathInstruction end, PathCursor& cursor) const {
    if (points_.empty()) return Vector3::Zero();
    const float d = MapDistance(distance, end);
    if (d <= 0.0f) return points_.front();
    if (d >= length_) return points_.back();
    float fraction = 0.0f;
    const int i = FindPieceNear(d, fraction, cursor);
    const Vector3 a = points_[static_cast<std::size_t>(i - 1)];
    const Vector3 b = points_[static_cast<std::size_t>(i)];
    return a + (b - a) * fraction;
}

Vector3 BezierPath::GetDirectionAtDistance(float distance, EndOfPathInstruction end) const {
    if (points_.size() < 2 || !(length_ > 0.0f)) return Vector3::Forward();
    float fraction = 0.0f;
    const int i = FindPiece(MapDistance(distance, end), fraction);
    const std::size_t a = static_cast<std::size_t>(i - 1);
    const std::size_t b = static_cast<std::size_t>(i);
    const Vector3 blended = (tangents_[a] * (1.0f - fraction) + tangents_[b] * fraction).Normalized();
    if (blended.SqrMagnitude() > 0.0f) return blended;
    // Opposite tangents cancel only where the path doubles back on itself; its chord still has a direction.
    const Vector3 chord = (points_[b] - points_[a]).Normalized();
    return chord.SqrMagnitude() > 0.0f ? chord : Vector3::Forward();
}

}  // namespace vortex
