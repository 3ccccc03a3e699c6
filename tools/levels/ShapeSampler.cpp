/*
 * Samples a shape in two passes: a function for the shape's type returns points along its path in
 * rolling order, then ResampleEvenly spaces them about one unit apart. SampleShape is the entry;
 * it picks the function by name and gives it a LevelItemReader that supplies the parameters and
 * their defaults. Curves are computed from formulas with many small steps, while serpentine,
 * zigzag and polyline list corners and leave the bends to RoundCorners. Bad input leaves through
 * FailItem at any depth, so no function returns a partly built shape.
 */
#include "ShapeSampler.h"

#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace vortex::levels {

namespace {

constexpr float kPi = 3.14159265358979f;
// Anchors about this far apart follow a shape closely once the track smooths between them.
constexpr float kAnchorSpacing = 1.0f;

Vector3 Point(float x, float z) { return {x, 0.0f, z}; }

// The fallback stands in only for a missing key; a key that is there goes through ReadPoint,
// whatever its value.
Vector3 ReadPointOr(const LevelItemReader& r, std::string_view key, Vector3 fallback) {
    const ItemJson* v = r.Find(key);
    return v ? LevelItemReader::ReadPoint(*v, r.At(key)) : fallback;
}

// A size [width, height] or radii [x, z]: two positive numbers.
Vector3 ReadExtent(const LevelItemReader& r, std::string_view key) {
    const ItemJson& v = r.Required(key, "[x, z] with two numbers above 0, at most 100");
    const Vector3 p = LevelItemReader::ReadPoint(v, r.At(key));
    // Zero is refused along with negatives, since a shape without width or height would collapse
    // onto a line.
    if (p.x <= 0.0f || p.z <= 0.0f || p.x > 100.0f || p.z > 100.0f) {
        FailItem(r.At(key), "[x, z] with two numbers above 0, at most 100", DescribeItemValue(&v));
    }
    return p;
}

// +1 for counter-clockwise (angles grow), -1 for clockwise.
float ReadTurning(const LevelItemReader& r) {
    const ItemJson* v = r.Find("direction");
    // A shape without a direction turns clockwise.
    if (!v) return -1.0f;
    if (v->is_string() && v->get<std::string>() == "cw") return -1.0f;
    if (v->is_string() && v->get<std::string>() == "ccw") return 1.0f;
    FailItem(r.At("direction"), "\"cw\" or \"ccw\"", DescribeItemValue(v));
}

// first is also the answer when the key is missing, so the order of the two words at a call
// decides the default.
std::string ReadChoice(const LevelItemReader& r, std::string_view key, std::string first, const std::string& second) {
    const ItemJson* v = r.Find(key);
    if (!v) return first;
    if (v->is_string() && (v->get<std::string>() == first || v->get<std::string>() == second)) return v->get<std::string>();
    FailItem(r.At(key), "\"" + first + "\" or \"" + second + "\"", DescribeItemValue(v));
}

// Polyline through corners with each inner corner replaced by a circular arc of up to radius
// (smaller where the legs are short), sampled densely.
std::vector<Vector3> RoundCorners(const std::vector<Vector3>& corners, float radius) {
    std::vector<Vector3> out;
    // Fewer than three corners leave no inner corner to round, and a radius of 0 asks for sharp
    // ones, so the corners come back as they are.
    if (corners.size() < 3 || radius <= 0.0f) return corners;
    out.push_back(corners.front());
    for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
        const Vector3 a = corners[i - 1], b = corners[i], c = corners[i + 1];
        // Both unit vectors point away from the corner, one back along the incoming leg and one
        // forward along the outgoing leg.
        const Vector3 u = (a - b).Normalized(), w = (c - b).Normalized();
        // Rounding can push the product of two unit vectors slightly past 1, where acos would give
        // NaN.
        const float cosAngle = std::clamp(Dot(u, w), -1.0f, 1.0f);
        const float angle = std::acos(cosAngle);  // inner angle at the corner
        // On a nearly straight line the two vectors almost cancel, so their sum gives no usable
        // bisector. The corner is kept as a plain point instead.
        if (angle > kPi - 0.01f) {
            out.push_back(b);
            continue;
        }
        // Tangent length for the arc, kept within half of each leg.
        const float maxCut = 0.5f * std::min(Distance(a, b), Distance(b, c));
        // The distance from the corner to where the arc touches each leg. At a right angle the
        // tangent is 1, so a radius of 1.5 cuts 1.5 off both legs. If the shorter leg is only 2
        // long, the cut is held to 1 and the radius shrinks to 1 with it, which keeps the arc
        // tangent to the legs.
        float cut = radius / std::tan(angle * 0.5f);
        float r = radius;
        if (cut > maxCut) {
            cut = maxCut;
            r = cut * std::tan(angle * 0.5f);
        }
        const Vector3 p0 = b + u * cut, p1 = b + w * cut;
        const Vector3 bisector = (u + w).Normalized();
        // The centre lies on the bisector, at the distance that puts both legs exactly r away:
        // about 1.41 for a right angle and a radius of 1.
        const Vector3 centre = b + bisector * (r / std::sin(angle * 0.5f));
        const float a0 = std::atan2(p0.z - centre.z, p0.x - centre.x);
        float a1 = std::atan2(p1.z - centre.z, p1.x - centre.x);
        // The raw difference can go the long way round: from 170 to -170 degrees it is -340. The
        // loops below bring it to 20, so the arc takes the short way between its ends.
        float sweep = a1 - a0;
        while (sweep > kPi) sweep -= 2.0f * kPi;
        while (sweep < -kPi) sweep += 2.0f * kPi;
        // Points sit at most a quarter unit apart along the arc. A quarter circle of radius 1 is
        // about 1.57 long and gets 7 steps; a tiny arc still gets 2.
        const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) * r / 0.25f)));
        for (int s = 0; s <= steps; ++s) {
            const float t = a0 + sweep * static_cast<float>(s) / static_cast<float>(steps);
            out.push_back(Point(centre.x + r * std::cos(t), centre.z + r * std::sin(t)));
        }
    }
    out.push_back(corners.back());
    return out;
}

// A spiral arm: radius shrinking from 1 to inner (shares of the radii) while the angle turns.
Vector3 ArmPoint(Vector3 centre, Vector3 radii, float start, float turning, float turns, float inner, float t) {
    // The share falls in a straight line with t, so the windings are evenly spaced. With inner at
    // 0.35 the arm is at 0.675 of its radii halfway along.
    const float share = 1.0f + (inner - 1.0f) * t;
    const float angle = start + turning * 2.0f * kPi * turns * t;
    return Point(centre.x + radii.x * share * std::cos(angle), centre.z + radii.z * share * std::sin(angle));
}

// Samples the arm from its outer end to its inner end. startAngle is therefore the angle of the
// outer end, also for an outward spiral, which starts at the other one.
SampledShape Spiral(const LevelItemReader& r) {
    const Vector3 centre = ReadPointOr(r, "center", {});
    const Vector3 radii = ReadExtent(r, "radius");
    const float turns = r.Float("turns", 1.0f, 0.0, 20.0, true);
    const float inner = r.Float("inner", 0.35f, 0.0, 1.0, true);
    const float start = r.Float("startAngle", 180.0f, -360.0, 360.0) * kDeg2Rad;
    const float turning = ReadTurning(r);
    const bool outward = r.Bool("outward", false);
    SampledShape shape;
    // About 400 steps a turn, so two turns take 800. The resampling measures straight pieces
    // between these points, and coarse steps would cut across the curve.
    const int steps = std::max(16, static_cast<int>(turns * 400.0f));
    for (int i = 0; i <= steps; ++i) {
        shape.points.push_back(ArmPoint(centre, radii, start, turning, turns, inner, static_cast<float>(i) / steps));
    }
    // Reversing the finished points changes only the rolling order; the path keeps its place. Seen
    // from the inside, though, the balls then turn the opposite way to direction.
    if (outward) std::reverse(shape.points.begin(), shape.points.end());
    return shape;
}

SampledShape DoubleSpiral(const LevelItemReader& r) {
    const Vector3 centre = ReadPointOr(r, "center", {});
    const Vector3 radii = ReadExtent(r, "radius");
    const float turns = r.Float("turns", 1.0f, 0.0, 10.0, true);
    const float inner = r.Float("inner", 0.3f, 0.0, 1.0, true);
    const float start = r.Float("startAngle", 180.0f, -360.0, 360.0) * kDeg2Rad;
    const float turning = ReadTurning(r);
    SampledShape shape;
    const int steps = std::max(16, static_cast<int>(turns * 400.0f));
    // In along the first arm...
    for (int i = 0; i <= steps; ++i) {
        shape.points.push_back(ArmPoint(centre, radii, start, turning, turns, inner, static_cast<float>(i) / steps));
    }
    // ...an S through the middle: half a turn of each arm's inner circle, bending opposite ways...
    const Vector3 end = shape.points.back();
    // The inner end of the first arm reflected through the centre. The second arm starts half a
    // turn round, so this is also its inner end and the middle piece leads up to it.
    const Vector3 mirror = Point(2.0f * centre.x - end.x, 2.0f * centre.z - end.z);
    const Vector3 mid = Lerp(end, mirror, 0.5f);
    const Vector3 across = (mirror - end);
    const Vector3 side = Point(-across.z, across.x).Normalized() * (0.25f * across.Magnitude() * -turning);
    for (float t : {0.25f, 0.5f}) {
        const float bend = std::sin(t * 2.0f * kPi);
        shape.points.push_back(Lerp(end, mid, t * 2.0f) + side * bend);
    }
    for (float t : {0.5f, 0.75f}) {
        const float bend = std::sin(t * 2.0f * kPi);
        shape.points.push_back(Lerp(mid, mirror, t * 2.0f - 1.0f) - side * bend);
    }
    // ...and out along the second arm, half a turn round from the first.
    for (int i = steps; i >= 0; --i) {
        // Counting down walks this arm from the inside out. Both arms use the same turning and
        // turns, which makes the second an exact half-turn copy of the first.
        shape.points.push_back(ArmPoint(centre, radii, start + kPi, turning, turns, inner, static_cast<float>(i) / steps));
    }
    return shape;
}

SampledShape Serpentine(const LevelItemReader& r) {
    const Vector3 centre = ReadPointOr(r, "center", {});
    const Vector3 size = ReadExtent(r, "size");
    const int rows = r.Int("rows", 3, 2, 20);
    const bool fromTop = ReadChoice(r, "start", "top", "bottom") == "top";
    const bool fromLeft = ReadChoice(r, "from", "left", "right") == "left";
    const bool vertical = r.Bool("vertical", false);
    // Rows (or columns) joined by half circles. The first run starts at the corner named by
    // start and from: rows step down from the top (or up from the bottom) and run first away from
    // "from"; columns step away from "from" and run first away from "start".
    const float across = vertical ? size.z : size.x;
    const float along = vertical ? size.x : size.z;
    // The reader is given 2 as the least number of rows, so the division has at least one gap.
    // Three rows over a size of 6 lie 3 apart.
    const float gap = along / static_cast<float>(rows - 1);
    const bool stepForward = vertical ? fromLeft : !fromTop;  // rows/columns step towards +z or +x
    const bool firstForward = vertical ? !fromTop : fromLeft;  // the first run goes towards +x or +z
    std::vector<Vector3> corners;
    for (int row = 0; row < rows; ++row) {
        // Starts at one edge and moves one gap a row towards the other. Over a size of 6 with
        // three rows, stepping down gives 3, 0 and -3, and stepping up gives the reverse.
        const float level = (stepForward ? -0.5f : 0.5f) * along + (stepForward ? 1.0f : -1.0f) * gap * static_cast<float>(row);
        // Even rows run like the first and odd rows run back, so each run ends on the side where
        // the next begins.
        const bool forward = (row % 2 == 0) == firstForward;
        const float a = (forward ? -0.5f : 0.5f) * across, b = -a;
        // A run adds its two ends. The leg between one run's end and the next run's start is as
        // long as the gap, and it becomes the turn.
        corners.push_back(vertical ? Point(centre.x + level, centre.z + a) : Point(centre.x + a, centre.z + level));
        corners.push_back(vertical ? Point(centre.x + level, centre.z + b) : Point(centre.x + b, centre.z + level));
    }
    SampledShape shape;
    // Half the gap lets the two arcs on a joining leg meet in its middle and form a half circle,
    // provided the runs are at least as long as the gap. A larger cornerRadius changes nothing
    // there, because RoundCorners holds the cut to half the leg.
    shape.points = RoundCorners(corners, r.Float("cornerRadius", gap * 0.5f, 0.0, 50.0));
    return shape;
}

SampledShape Zigzag(const LevelItemReader& r) {
    const Vector3 centre = ReadPointOr(r, "center", {});
    const Vector3 size = ReadExtent(r, "size");
    const int legs = r.Int("legs", 4, 1, 40);
    const bool fromTop = ReadChoice(r, "start", "top", "bottom") == "top";
    const bool fromLeft = ReadChoice(r, "from", "left", "right") == "left";
    std::vector<Vector3> corners;
    // One corner more than there are legs: four legs give five corners at even steps across the
    // width, the first and last on its edges.
    for (int i = 0; i <= legs; ++i) {
        const float x = (fromLeft ? -0.5f : 0.5f) * size.x + (fromLeft ? 1.0f : -1.0f) * size.x * static_cast<float>(i) / legs;
        // Even corners lie on the starting side and odd ones opposite, so an even number of legs
        // ends on the side where it began.
        const bool top = (i % 2 == 0) == fromTop;
        corners.push_back(Point(centre.x + x, centre.z + (top ? 0.5f : -0.5f) * size.z));
    }
    SampledShape shape;
    shape.points = RoundCorners(corners, r.Float("cornerRadius", 1.5f, 0.0, 50.0));
    return shape;
}

SampledShape Wave(const LevelItemReader& r) {
    const Vector3 from = r.RequiredPoint("from");
    const Vector3 to = r.RequiredPoint("to");
    const float amplitude = r.Float("amplitude", 3.0f, -100.0, 100.0);
    const float periods = r.Float("periods", 1.0f, 0.0, 20.0, true);
    const float phase = r.Float("phase", 0.0f, -360.0, 360.0) * kDeg2Rad;
    // Points that nearly coincide give no reliable direction of travel, and the sideways swing
    // below is built on it.
    if (Distance(from, to) < 1.0f) FailItem(r.At("to"), "a point at least 1 unit from \"from\"", "a point too close");
    const Vector3 dir = (to - from).Normalized();
    // The direction turned a quarter to the left: travelling along +x, it points to +z. A positive
    // amplitude with phase 0 therefore swings left first, and a negative one right.
    const Vector3 normal = Point(-dir.z, dir.x);
    SampledShape shape;
    const int steps = std::max(32, static_cast<int>(Distance(from, to) * 8.0f));
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        // The sine is added at the ends too, so the wave starts exactly at "from" only when the
        // phase makes it 0 there. A phase of 90 degrees with amplitude 3 starts 3 units to the
        // side.
        shape.points.push_back(Lerp(from, to, t) + normal * (amplitude * std::sin(phase + t * periods * 2.0f * kPi)));
    }
    return shape;
}

SampledShape Polyline(const LevelItemReader& r) {
    const ItemJson& list = r.Required("points", "2 to 200 points [x, z]");
    if (!list.is_array() || list.size() < 2 || list.size() > 200) {
        FailItem(r.At("points"), "2 to 200 points [x, z]", DescribeItemValue(&list));
    }
    std::vector<Vector3> corners;
    for (std::size_t i = 0; i < list.size(); ++i) {
        corners.push_back(LevelItemReader::ReadPoint(list[i], ItemIndexPath(r.At("points"), i)));
    }
    const bool closed = r.Bool("closed", false);
    // Repeating the first point gives the path its closing leg, so the last listed corner becomes
    // an inner one and is rounded too.
    if (closed) corners.push_back(corners.front());
    SampledShape shape;
    shape.points = RoundCorners(corners, r.Float("cornerRadius", 1.5f, 0.0, 50.0));
    if (closed) {
        // The smoothing closes the path; the repeated first point would make a zero-length piece.
        shape.points.pop_back();
        shape.closed = true;
    }
    return shape;
}

SampledShape FigureEight(const LevelItemReader& r) {
    const Vector3 centre = ReadPointOr(r, "center", {});
    const Vector3 size = ReadExtent(r, "size");
    const float laps = r.Float("laps", 1.0f, 0.25, 1.5);
    const float inner = r.Float("inner", 0.7f, 0.2, 1.0);
    const float start = r.Float("startAngle", 90.0f, -360.0, 360.0) * kDeg2Rad;
    const float turning = ReadTurning(r);
    const bool vertical = r.Bool("vertical", false);
    // A lemniscate of two lobes side by side (or stacked): it crosses itself in the middle, once
    // each time it goes from one lobe to the other. It shrinks from its full size to inner over
    // the run, so a whole lap ends inside where it began instead of on the start portal.
    SampledShape shape;
    const int steps = std::max(64, static_cast<int>(laps * 800.0f));
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        const float share = 1.0f + (inner - 1.0f) * t;
        // The minus sign makes the default clockwise setting increase the angle. In the
        // side-by-side form a start of 90 degrees is the tip of the right lobe, and the path then
        // heads down from it.
        const float a = start - turning * 2.0f * kPi * laps * t;
        // The second sine runs twice as fast, which draws the two lobes. At 90 degrees across is
        // half the width and up is 0; at 45 degrees up reaches its half height. Both are scaled by
        // share.
        const float across = 0.5f * share * std::sin(a), up = 0.5f * share * std::sin(2.0f * a);
        shape.points.push_back(vertical ? Point(centre.x + size.x * up, centre.z + size.z * across)
                                        : Point(centre.x + size.x * across, centre.z + size.z * up));
    }
    return shape;
}

SampledShape Loops(const LevelItemReader& r) {
    const Vector3 from = r.RequiredPoint("from");
    const Vector3 to = r.RequiredPoint("to");
    const int count = r.Int("count", 3, 1, 20);
    const float radius = r.Float("radius", 2.0f, 0.5, 20.0);
    const bool right = ReadChoice(r, "side", "left", "right") == "right";
    if (Distance(from, to) < 1.0f) FailItem(r.At("to"), "a point at least 1 unit from \"from\"", "a point too close");
    // A line that curls into a loop count times on its way from "from" to "to" (a trochoid): each
    // loop crosses the line's own run. The loops bulge to the left of the direction of travel, or
    // to the right.
    const Vector3 dir = (to - from).Normalized();
    // The left-hand normal, flipped for "right", so that the bulge below can stay positive for
    // both sides.
    const Vector3 normal = Point(-dir.z, dir.x) * (right ? -1.0f : 1.0f);
    const float length = Distance(from, to);
    SampledShape shape;
    // The steps grow with the length and with the number of loops, as a short line with many loops
    // still has a long path. A length of 20 with 3 loops takes 760.
    const int steps = std::max(64, static_cast<int>(length * 8.0f + count * 200.0f));
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        const float a = 2.0f * kPi * static_cast<float>(count) * t;
        // Both added terms are 0 at the ends, so the path starts at "from" and finishes at "to".
        // In between it bulges up to twice the radius. It runs backwards, and so curls, only where
        // 2 pi times count times radius exceeds the length: over 20 units with 3 loops, a radius
        // of 2 curls, while a radius of 1 only ripples.
        shape.points.push_back(from + dir * (length * t - radius * std::sin(a)) + normal * (radius * (1.0f - std::cos(a))));
    }
    return shape;
}

}  // namespace

// Written by hand beside the branches in SampleShape, so a new shape has to be added in both.
const char* ShapeNames() { return "spiral, doubleSpiral, serpentine, zigzag, wave, polyline, figureEight, loops"; }

std::vector<Vector3> ResampleEvenly(const std::vector<Vector3>& points, float spacing) {
    if (points.size() < 2) return points;
    std::vector<float> at(points.size(), 0.0f);
    // The distance rolled from the start to each point, which lets the loop below look up places
    // by length.
    for (std::size_t i = 1; i < points.size(); ++i) at[i] = at[i - 1] + Distance(points[i - 1], points[i]);
    const float length = at.back();
    // The spacing gives way so that the pieces come out equal: a length of 10.4 at spacing 1
    // becomes 10 pieces of 1.04. At least one piece is made, which keeps both ends of a very short
    // path.
    const int pieces = std::max(1, static_cast<int>(std::round(length / spacing)));
    std::vector<Vector3> out;
    // k is the far end of the piece being read. The wanted distances only grow, so it carries on
    // from where it was and the points are walked once.
    std::size_t k = 1;
    for (int i = 0; i <= pieces; ++i) {
        const float d = length * static_cast<float>(i) / pieces;
        while (k + 1 < points.size() && at[k] < d) ++k;
        const float span = at[k] - at[k - 1];
        // Repeated points make a piece of length 0, which must not be divided by; its near end is
        // used instead.
        const float t = span > 0.0f ? std::clamp((d - at[k - 1]) / span, 0.0f, 1.0f) : 0.0f;
        out.push_back(Lerp(points[k - 1], points[k], t));
    }
    return out;
}

SampledShape SampleShape(const ItemJson& shape, const std::string& path) {
    const std::string what = std::string("a shape object {\"type\": ...} (") + ShapeNames() + ")";
    if (!shape.is_object()) FailItem(path, what, DescribeItemValue(&shape));
    const auto type = shape.find("type");
    if (type == shape.end() || !type->is_string()) {
        // The null pointer stands for a missing key, as there is no value to describe.
        FailItem(path + ".type", std::string("one of ") + ShapeNames(), DescribeItemValue(type == shape.end() ? nullptr : &*type));
    }
    const std::string name = type->get<std::string>();
    SampledShape sampled;
    if (name == "spiral") {
        // The list names "type" and the keys that Spiral reads, and the branches below do the same
        // for their shapes. A new parameter belongs both in the list and in the function.
        sampled = Spiral(LevelItemReader(shape, path, {"type", "center", "radius", "turns", "inner", "startAngle", "direction", "outward"}, what));
    } else if (name == "doubleSpiral") {
        sampled = DoubleSpiral(LevelItemReader(shape, path, {"type", "center", "radius", "turns", "inner", "startAngle", "direction"}, what));
    } else if (name == "serpentine") {
        sampled = Serpentine(LevelItemReader(shape, path, {"type", "center", "size", "rows", "start", "from", "vertical", "cornerRadius"}, what));
    } else if (name == "zigzag") {
        sampled = Zigzag(LevelItemReader(shape, path, {"type", "center", "size", "legs", "start", "from", "cornerRadius"}, what));
    } else if (name == "wave") {
        sampled = Wave(LevelItemReader(shape, path, {"type", "from", "to", "amplitude", "periods", "phase"}, what));
    } else if (name == "polyline") {
        sampled = Polyline(LevelItemReader(shape, path, {"type", "points", "cornerRadius", "closed"}, what));
    } else if (name == "figureEight") {
        sampled = FigureEight(LevelItemReader(shape, path, {"type", "center", "size", "laps", "inner", "startAngle", "direction", "vertical"}, what));
    } else if (name == "loops") {
        sampled = Loops(LevelItemReader(shape, path, {"type", "from", "to", "count", "radius", "side"}, what));
    } else {
        FailItem(path + ".type", std::string("one of ") + ShapeNames(), DescribeItemValue(&*type));
    }
    // Done here for every shape, so the functions above are free to place their points as densely
    // or unevenly as suits them.
    sampled.points = ResampleEvenly(sampled.points, kAnchorSpacing);
    return sampled;
}

}  // namespace vortex::levels
