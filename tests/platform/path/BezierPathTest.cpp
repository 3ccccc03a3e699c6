// Track paths: lengths and points against curves whose answers are known, the exact ends the hole
// check relies on, the three end-of-path behaviours, and bad anchor data that must still give a usable path.
#include "platform/path/BezierPath.h"

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace vortex {
namespace {

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance) {
    const float d = Distance(actual, expected);
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is " << d
                                         << " from (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

bool IsFiniteVector(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Arc length of a cubic by 16-point Gauss-Legendre on 256 sub-intervals, in double: the reference the
// flattened table is measured against.
double ReferenceLength(const CubicSegment& s) {
    static constexpr std::array<double, 8> kNodes = {0.0950125098376374, 0.2816035507792589, 0.4580167776572274,
                                                     0.6178762444026438, 0.7554044083550030, 0.8656312023878318,
                                                     0.9445750230732326, 0.9894009349916499};
    static constexpr std::array<double, 8> kWeights = {0.1894506104550685, 0.1826034150449236, 0.1691565193950025,
                                                       0.1495959888165767, 0.1246289712555339, 0.0951585116824928,
                                                       0.0622535239386479, 0.0271524594117541};
    auto speed = [&](double t) {
        const double u = 1.0 - t;
        double d[3];
        const float* p0 = &s.p0.x;
        const float* c0 = &s.c0.x;
        const float* c1 = &s.c1.x;
        const float* p1 = &s.p1.x;
        for (int k = 0; k < 3; ++k) {
            d[k] = 3.0 * u * u * (c0[k] - p0[k]) + 6.0 * u * t * (c1[k] - c0[k]) + 3.0 * t * t * (p1[k] - c1[k]);
        }
        return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    };
    const int parts = 256;
    double total = 0.0;
    for (int i = 0; i < parts; ++i) {
        const double mid = (i + 0.5) / parts;
        const double half = 0.5 / parts;
        for (std::size_t k = 0; k < kNodes.size(); ++k) {
            total += kWeights[k] * half * (speed(mid - half * kNodes[k]) + speed(mid + half * kNodes[k]));
        }
    }
    return total;
}

// A circle of radius r around the origin in the playfield plane, as four cubic quarter arcs.
std::vector<CubicSegment> CircleSegments(float r) {
    const float k = 0.5522847498f * r;  // the usual handle length for a quarter circle
    return {
        {{r, 0, 0}, {r, 0, k}, {k, 0, r}, {0, 0, r}},
        {{0, 0, r}, {-k, 0, r}, {-r, 0, k}, {-r, 0, 0}},
        {{-r, 0, 0}, {-r, 0, -k}, {-k, 0, -r}, {0, 0, -r}},
        {{0, 0, -r}, {k, 0, -r}, {r, 0, -k}, {r, 0, 0}},
    };
}

TEST(BezierPathTest, StraightLineHasExactLengthAndPoints) {
    const BezierPath anchored = BezierPath::FromAnchors({{0, 0, 0}, {10, 0, 0}});
    // Controls bunched towards one end still trace the line; only the speed along it changes.
    const BezierPath bunched = BezierPath::FromSegments({{{0, 0, 0}, {9, 0, 0}, {9.5f, 0, 0}, {10, 0, 0}}});
    for (const BezierPath* path : {&anchored, &bunched}) {
        EXPECT_NEAR(path->Length(), 10.0f, 1e-5f);
        for (float d : {0.0f, 0.5f, 3.25f, 7.0f, 9.99f, 10.0f}) {
            EXPECT_TRUE(Near(path->GetPointAtDistance(d, EndOfPathInstruction::Stop), {d, 0, 0}, 1e-5f)) << d;
            EXPECT_TRUE(Near(path->GetDirectionAtDistance(d, EndOfPathInstruction::Stop), Vector3::Right(), 1e-5f)) << d;
        }
    }
    // A line along a diagonal in 3-D, given by anchors with a repeated middle one.
    const BezierPath diagonal = BezierPath::FromAnchors({{1, 2, 3}, {2, 4, 5}, {2, 4, 5}, {3, 6, 7}});
    EXPECT_NEAR(diagonal.Length(), 6.0f, 1e-5f);
    EXPECT_TRUE(Near(diagonal.GetPointAtDistance(4.5f), {2.5f, 5.0f, 6.0f}, 1e-5f));
}

TEST(BezierPathTest, CurvedLengthsMatchTheIntegratedArcLength) {
    const std::vector<CubicSegment> curves = {
        {{0, 0, 0}, {4, 0, 6}, {8, 0, -6}, {12, 0, 0}},        // an S-bend
        {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}},      // a hairpin
        {{0, 0, 0}, {30, 5, 2}, {-20, -3, 4}, {5, 1, 1}},      // a 3-D knot with a loop
        {{-50, 0, 20}, {-40, 0, 60}, {60, 0, 40}, {80, 0, -5}},  // one long sweeping bend
    };
    for (const CubicSegment& curve : curves) {
        const BezierPath path = BezierPath::FromSegments({curve});
        const double reference = ReferenceLength(curve);
        EXPECT_NEAR(path.Length() / reference, 1.0, 1e-4) << "reference " << reference;
    }

    const float r = 5.0f;
    const BezierPath circle = BezierPath::FromSegments(CircleSegments(r));
    double reference = 0.0;
    for (const CubicSegment& s : CircleSegments(r)) reference += ReferenceLength(s);
    EXPECT_NEAR(circle.Length() / reference, 1.0, 1e-4);
    // The cubic circle bulges out by at most 0.027 % of the radius, so its length is within 0.03 % of 2 pi r.
    EXPECT_NEAR(circle.Length(), 2.0f * kPi * r, 2.0f * kPi * r * 3e-4f);
    for (int i = 0; i < 40; ++i) {
        const float d = circle.Length() * static_cast<float>(i) / 40.0f;
        const Vector3 p = circle.GetPointAtDistance(d);
        EXPECT_NEAR(p.Magnitude(), r, r * 3e-4f + 1e-4f) << d;
        EXPECT_EQ(p.y, 0.0f);
        // A quarter of the way round is a quarter of the circle.
        const float angle = std::atan2(p.z, p.x);
        const float expected = 2.0f * kPi * static_cast<float>(i) / 40.0f;
        EXPECT_NEAR(DeltaAngle(angle * kRad2Deg, expected * kRad2Deg), 0.0f, 0.05f) << d;
    }
}

TEST(BezierPathTest, ClampedEndsAreTheEndPointsBitForBit) {
    const BezierPath path = BezierPath::FromAnchors({{0.1f, 0, 0.3f}, {4.7f, 0, 1.9f}, {7.3f, 0, -2.2f}, {9.9f, 0, 5.1f}});
    const Vector3 first(0.1f, 0, 0.3f);
    const Vector3 last(9.9f, 0, 5.1f);
    EXPECT_TRUE(path.StartPoint().IsExactly(first));
    EXPECT_TRUE(path.EndPoint().IsExactly(last));
    EXPECT_TRUE(path.GetPoint(path.NumPoints() - 1).IsExactly(last));
    EXPECT_TRUE(path.GetPoint(1000).IsExactly(last)) << "indexes are clamped";
    EXPECT_TRUE(path.GetPoint(-3).IsExactly(first));
    for (float d : {path.Length(), path.Length() + 1e-6f, path.Length() + 0.3f, 1e9f, kInfinity}) {
        EXPECT_TRUE(path.GetPointAtDistance(d, EndOfPathInstruction::Stop).IsExactly(last)) << d;
    }
    for (float d : {0.0f, -0.0f, -1e-7f, -5.0f, -kInfinity, std::nanf("")}) {
        EXPECT_TRUE(path.GetPointAtDistance(d, EndOfPathInstruction::Stop).IsExactly(first)) << d;
    }
    // Just short of the end is close to it but is still an interpolated point.
    EXPECT_TRUE(Near(path.GetPointAtDistance(path.Length() - 1e-3f, EndOfPathInstruction::Stop), last, 2e-3f));
    // The vertex table runs from 0 to the length and grows strictly.
    EXPECT_EQ(path.GetDistanceOfPoint(0), 0.0f);
    EXPECT_EQ(path.GetDistanceOfPoint(path.NumPoints() - 1), path.Length());
    for (int i = 1; i < path.NumPoints(); ++i) ASSERT_LT(path.GetDistanceOfPoint(i - 1), path.GetDistanceOfPoint(i));
}

TEST(BezierPathTest, LoopWrapsAndReverseRunsBack) {
    const BezierPath open = BezierPath::FromAnchors({{0, 0, 0}, {5, 0, 3}, {10, 0, 0}, {14, 0, 6}});
    const float length = open.Length();
    auto at = [&](float d, EndOfPathInstruction end) { return open.GetPointAtDistance(d, end); };
    using E = EndOfPathInstruction;
    for (float d : {0.0f, 1.0f, 7.5f}) {
        EXPECT_TRUE(Near(at(d + length, E::Loop), at(d, E::Stop), 1e-4f)) << d;
        EXPECT_TRUE(Near(at(d - length, E::Loop), at(d, E::Stop), 1e-4f)) << d;
        EXPECT_TRUE(Near(at(d + 3.0f * length, E::Loop), at(d, E::Stop), 1e-3f)) << d;
        // Reverse: one length past the end is as far back from the end; two lengths is a full round trip.
        EXPECT_TRUE(Near(at(length + d, E::Reverse), at(length - d, E::Stop), 1e-4f)) << d;
        EXPECT_TRUE(Near(at(2.0f * length + d, E::Reverse), at(d, E::Stop), 1e-4f)) << d;
        EXPECT_TRUE(Near(at(-d, E::Reverse), at(d, E::Stop), 1e-4f)) << d;
    }
    // An open path has a seam: wrapping at the very end jumps back to the start.
    EXPECT_TRUE(at(length, E::Loop).IsExactly(open.StartPoint()));
    EXPECT_TRUE(at(length, E::Reverse).IsExactly(open.EndPoint()));
    EXPECT_TRUE(at(kInfinity, E::Loop).IsExactly(open.StartPoint()));
    // The look-ahead one unit past the end of a track lands one unit into it.
    EXPECT_TRUE(Near(at(length + 1.0f, E::Loop), at(1.0f, E::Stop), 1e-4f));
    // The direction stays the path's own on the way back.
    EXPECT_TRUE(Near(open.GetDirectionAtDistance(length + 2.0f, E::Reverse), open.GetDirectionAtDistance(length - 2.0f, E::Stop), 1e-4f));
}

TEST(BezierPathTest, ClosedLoopRunsRoundWithoutASeam) {
    const std::vector<Vector3> square = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    const BezierPath loop = BezierPath::FromAnchors(square, true);
    EXPECT_TRUE(loop.IsClosed());
    EXPECT_EQ(loop.Anchors().size(), 4u);
    EXPECT_EQ(loop.Segments().size(), 4u);
    EXPECT_TRUE(loop.StartPoint().IsExactly(loop.EndPoint()));
    // A rounded square: longer than its inscribed circle, shorter than its sides.
    EXPECT_GT(loop.Length(), 2.0f * kPi * 5.0f * std::sqrt(2.0f) * 0.9f);
    EXPECT_LT(loop.Length(), 40.0f * 1.2f);
    const float length = loop.Length();
    // Across the seam both position and direction change smoothly.
    const Vector3 before = loop.GetPointAtDistance(length - 0.05f);
    const Vector3 after = loop.GetPointAtDistance(length + 0.05f);
    EXPECT_NEAR(Distance(before, after), 0.1f, 1e-3f);
    const Vector3 seam = loop.GetDirectionAtDistance(0.0f);
    EXPECT_TRUE(Near(loop.GetDirectionAtDistance(length, EndOfPathInstruction::Stop), seam, 1e-6f));
    EXPECT_TRUE(Near(loop.GetDirectionAtDistance(length - 1e-4f), seam, 1e-3f));
    EXPECT_TRUE(Near(loop.GetDirectionAtDistance(1e-4f), seam, 1e-3f));
    EXPECT_TRUE(Near(loop.GetPointAtDistance(length + 2.5f), loop.GetPointAtDistance(2.5f), 1e-4f));
    // Writing the first anchor again at the end describes the same loop.
    std::vector<Vector3> repeated = square;
    repeated.push_back(square.front());
    EXPECT_NEAR(BezierPath::FromAnchors(repeated, true).Length(), length, 1e-5f);
    // Explicit segments that end where they began are a loop too.
    EXPECT_TRUE(BezierPath::FromSegments(CircleSegments(3.0f)).IsClosed());
    EXPECT_FALSE(BezierPath::FromAnchors(square).IsClosed());
}

TEST(BezierPathTest, AnchorSmoothingPassesThroughEveryAnchorWithoutKinks) {
    // Unevenly spaced anchors, including a sharp turn, as a level's track would have.
    const std::vector<Vector3> anchors = {{0, 0, 0}, {1, 0, 0}, {12, 0, 1}, {13, 0, 9}, {4, 0, 9.5f}, {3.5f, 0, 9}};
    const BezierPath path = BezierPath::FromAnchors(anchors);
    ASSERT_EQ(path.Segments().size(), anchors.size() - 1);
    for (std::size_t i = 0; i + 1 < anchors.size(); ++i) {
        const CubicSegment& s = path.Segments()[i];
        EXPECT_TRUE(s.p0.IsExactly(anchors[i]));
        EXPECT_TRUE(s.p1.IsExactly(anchors[i + 1]));
        if (i == 0) continue;
        // Each inner anchor's two controls lie on one line through it, on opposite sides.
        const CubicSegment& previous = path.Segments()[i - 1];
        const Vector3 in = (anchors[i] - previous.c1).Normalized();
        const Vector3 out = (s.c0 - anchors[i]).Normalized();
        EXPECT_TRUE(Near(in, out, 1e-4f)) << "anchor " << i;
    }
    // The first control heads straight at the second anchor.
    EXPECT_TRUE(Near((path.Segments()[0].c0 - anchors[0]).Normalized(), Vector3::Right(), 1e-5f));
    // Direction is unit length and tangent to the traced points everywhere.
    for (float d = 0.05f; d < path.Length() - 0.05f; d += 0.37f) {
        const Vector3 direction = path.GetDirectionAtDistance(d, EndOfPathInstruction::Stop);
        EXPECT_NEAR(direction.Magnitude(), 1.0f, 1e-5f) << d;
        const Vector3 chord = (path.GetPointAtDistance(d + 0.02f) - path.GetPointAtDistance(d - 0.02f)).Normalized();
        EXPECT_GT(Dot(direction, chord), 0.999f) << d;
    }
}

TEST(BezierPathTest, CursorLookupsGiveExactlyThePlainLookup) {
    const BezierPath path = BezierPath::FromAnchors({{-10, 0, 0}, {-4, 0, 6}, {3, 0, -5}, {9, 0, 2}, {12, 0, 12}});
    PathCursor rolling, jumping;
    // A ball rolling forward and back in small steps, and lookups that jump all over the path.
    for (int i = 0; i < 4000; ++i) {
        const float d = -2.0f + static_cast<float>(i % 2000) * 0.03f * (i < 2000 ? 1.0f : -1.0f) + (i < 2000 ? 0.0f : 60.0f);
        EXPECT_TRUE(path.GetPointAtDistance(d, EndOfPathInstruction::Stop, rolling)
                        .IsExactly(path.GetPointAtDistance(d, EndOfPathInstruction::Stop)))
            << d;
        const float far = std::fmod(static_cast<float>(i) * 7.77f, path.Length() + 4.0f) - 2.0f;
        EXPECT_TRUE(path.GetPointAtDistance(far, EndOfPathInstruction::Loop, jumping)
                        .IsExactly(path.GetPointAtDistance(far, EndOfPathInstruction::Loop)))
            << far;
    }
}

TEST(BezierPathTest, DegenerateInputsGiveASafePath) {
    const std::vector<Vector3> nowhere;
    const BezierPath empty = BezierPath::FromAnchors(nowhere);
    const BezierPath defaulted;
    for (const BezierPath* path : {&empty, &defaulted}) {
        EXPECT_TRUE(path->IsEmpty());
        EXPECT_EQ(path->Length(), 0.0f);
        EXPECT_EQ(path->NumPoints(), 0);
        EXPECT_TRUE(path->GetPoint(0).IsExactly(Vector3::Zero()));
        EXPECT_TRUE(path->GetPointAtDistance(3.0f).IsExactly(Vector3::Zero()));
        EXPECT_TRUE(path->EndPoint().IsExactly(Vector3::Zero()));
        EXPECT_TRUE(path->GetDirectionAtDistance(3.0f).IsExactly(Vector3::Forward()));
    }

    // One anchor, the same anchor repeated, or a segment shrunk to a point: a path that is a single point.
    const Vector3 spot(2, 0, -1);
    const BezierPath single = BezierPath::FromAnchors({spot});
    const BezierPath repeated = BezierPath::FromAnchors({spot, spot, spot}, true);
    const BezierPath collapsed = BezierPath::FromSegments({{spot, spot, spot, spot}});
    for (const BezierPath* path : {&single, &repeated, &collapsed}) {
        EXPECT_FALSE(path->IsEmpty());
        EXPECT_FALSE(path->IsClosed());
        EXPECT_EQ(path->Length(), 0.0f);
        EXPECT_EQ(path->NumPoints(), 1);
        for (EndOfPathInstruction end : {EndOfPathInstruction::Loop, EndOfPathInstruction::Reverse, EndOfPathInstruction::Stop}) {
            EXPECT_TRUE(path->GetPointAtDistance(5.0f, end).IsExactly(spot));
            EXPECT_TRUE(path->GetPointAtDistance(-5.0f, end).IsExactly(spot));
            EXPECT_TRUE(path->GetDirectionAtDistance(5.0f, end).IsExactly(Vector3::Forward()));
        }
    }

    // Bad numbers in the data are dropped with a log line; the rest still makes a path.
    Log log;
    log.SetSink(nullptr);
    const float nan = std::nanf("");
    const BezierPath patched = BezierPath::FromAnchors({{0, 0, 0}, {nan, 0, 0}, {5, 0, 0}, {kInfinity, 0, 1}}, false, &log);
    EXPECT_TRUE(log.Contains("not finite"));
    EXPECT_EQ(patched.Anchors().size(), 2u);
    EXPECT_NEAR(patched.Length(), 5.0f, 1e-5f);

    // A segment whose control sits on its anchor, two segments meeting in a corner, a doubling back,
    // and a gap between segments: every lookup stays finite and every direction unit length.
    log.Clear();
    const BezierPath awkward = BezierPath::FromSegments({
        {{0, 0, 0}, {0, 0, 0}, {4, 0, 0}, {4, 0, 0}},
        {{4, 0, 0}, {4, 0, 1}, {4, 0, 2}, {4, 0, 3}},
        {{4, 0, 3}, {4, 0, 5}, {4, 0, 5}, {4, 0, 1}},
        {{6, 0, 1}, {7, 0, 1}, {8, 0, 1}, {9, 0, 1}},
    }, &log);
    EXPECT_TRUE(log.Contains("straight piece"));
    EXPECT_TRUE(awkward.EndPoint().IsExactly({9, 0, 1}));
    for (float d = -1.0f; d < awkward.Length() + 1.0f; d += 0.013f) {
        for (EndOfPathInstruction end : {EndOfPathInstruction::Loop, EndOfPathInstruction::Reverse, EndOfPathInstruction::Stop}) {
            ASSERT_TRUE(IsFiniteVector(awkward.GetPointAtDistance(d, end))) << d;
            const Vector3 direction = awkward.GetDirectionAtDistance(d, end);
            ASSERT_TRUE(IsFiniteVector(direction)) << d;
            ASSERT_NEAR(direction.Magnitude(), 1.0f, 1e-4f) << d;
        }
    }
    EXPECT_TRUE(Near(awkward.GetDirectionAtDistance(0.0f), Vector3::Right(), 1e-4f)) << "starts heading for its first control";
}

}  // namespace
}  // namespace vortex
