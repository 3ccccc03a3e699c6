// The maths the chain, the cannon and every animation stand on: vector equality, Euler rotations in
// the engine's left-handed y-up convention, and the no-overshoot moves and springs.
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vortex {
namespace {

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    const float d = Distance(actual, expected);
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is " << d
                                         << " from (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Rotation angle between two quaternions in degrees, measured independently of Quaternion::Angle and
// in double, since a float acos cannot tell angles under about 0.06 degrees apart.
double AngleBetween(Quaternion a, Quaternion b) {
    const double qa[4] = {a.x, a.y, a.z, a.w};
    const double qb[4] = {b.x, b.y, b.z, b.w};
    double dot = 0.0, na = 0.0, nb = 0.0;
    for (int i = 0; i < 4; ++i) {
        dot += qa[i] * qb[i];
        na += qa[i] * qa[i];
        nb += qb[i] * qb[i];
    }
    dot = std::fabs(dot) / std::sqrt(na * nb);
    // The half-angle from its sine stays accurate for tiny angles, where acos does not.
    return 2.0 * std::atan2(std::sqrt(std::max(0.0, 1.0 - dot * dot)), dot) * 180.0 / 3.14159265358979323846;
}

TEST(Vector3Test, EqualityToleratesLessThanOneHundredThousandthOfAUnit) {
    const Vector3 a(3.0f, 0.0f, -2.0f);
    EXPECT_TRUE(a == Vector3(3.0f + 0.9e-5f, 0.0f, -2.0f));
    EXPECT_FALSE(a == Vector3(3.0f + 1.1e-5f, 0.0f, -2.0f));
    // The tolerance is a distance, not a per-axis bound.
    EXPECT_FALSE(a == Vector3(3.0f + 0.8e-5f, 0.0f, -2.0f + 0.8e-5f));
    EXPECT_TRUE(a != Vector3(3.0f, 1e-4f, -2.0f));
    EXPECT_FALSE(a.IsExactly(Vector3(3.0f + 0.9e-5f, 0.0f, -2.0f)));
}

TEST(QuaternionTest, RotatesAxesInTheLeftHandedYUpConvention) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},    // a quarter turn about y: forward to right
        {{90, 0, 0}, Vector3::Forward(), {0, -1, 0}},          // pitching by +90 points forward down
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},         // rolling by +90 lifts right to up
        {{0, -90, 0}, Vector3::Forward(), {-1, 0, 0}},
        {{0, 180, 0}, Vector3::Right(), {-1, 0, 0}},
        // z applies first, then x, then y: right rolls to up, up pitches to forward, forward yaws to right.
        {{90, 90, 90}, Vector3::Right(), Vector3::Right()},
        {{90, 90, 0}, Vector3::Up(), Vector3::Right()},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected))
            << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")";
    }
}

TEST(QuaternionTest, ComposesAsRotatingByTheRightThenTheLeft) {
    const Quaternion a = Quaternion::Euler(10, 70, -30);
    const Quaternion b = Quaternion::Euler(-45, 20, 100);
    const Vector3 v(0.3f, -1.2f, 2.0f);
    EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Quaternion::Euler(0, 90, 0) * Vector3::Forward(), {0, 0, -1}));
    EXPECT_TRUE(Near(a.Inverse() * (a * v), v));
    EXPECT_TRUE(Quaternion::AngleAxis(90, Vector3::Up()) == Quaternion::Euler(0, 90, 0));
}

TEST(QuaternionTest, EulerAnglesRoundTripAndLieInZeroTo360) {
    const float values[] = {0.0f, 15.0f, 45.0f, 89.0f, 89.9f, 89.99f, 89.999f, 90.0f, 90.01f, 91.0f, 135.0f, 180.0f, 269.5f, 270.0f, -30.0f, 359.9f};
    for (float x : values) {
        for (float y : values) {
            for (float z : values) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 e = q.EulerAngles();
                for (float angle : {e.x, e.y, e.z}) {
                    EXPECT_GE(angle, 0.0f);
                    EXPECT_LT(angle, 360.0f);
                }
                EXPECT_LT(AngleBetween(Quaternion::Euler(e), q), 0.05)
                    << "Euler(" << x << ", " << y << ", " << z << ") came back as (" << e.x << ", " << e.y << ", " << e.z << ")";
            }
        }
    }
}

TEST(QuaternionTest, EulerAnglesGiveBackTheAnglesOfTheMainRange) {
    // Outside the gimbal poles the decomposition is unique, so the very angles come back.
    const Vector3 cases[] = {{0, 0, 0}, {30, 60, 90}, {10, 350, 5}, {300, 200, 100}, {45, 0, 270}};
    for (const Vector3& angles : cases) {
        const Vector3 e = Quaternion::Euler(angles).EulerAngles();
        EXPECT_NEAR(e.x, angles.x, 1e-3f);
        EXPECT_NEAR(e.y, angles.y, 1e-3f);
        EXPECT_NEAR(e.z, angles.z, 1e-3f);
    }
    // Negative and wrapped inputs come back in [0, 360).
    const Vector3 e = Quaternion::Euler(-10, -90, 720 + 20).EulerAngles();
    EXPECT_NEAR(e.x, 350.0f, 1e-3f);
    EXPECT_NEAR(e.y, 270.0f, 1e-3f);
    EXPECT_NEAR(e.z, 20.0f, 1e-3f);
}

TEST(QuaternionTest, LookRotationTurnsForwardOntoTheDirectionAndKeepsUpUpwards) {
    const Vector3 directions[] = {{1, 0, 0}, {0, 0, -1}, {3, 0, 4}, {1, 2, -1}, {-0.2f, -5, 0.1f}};
    for (const Vector3& d : directions) {
        const Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(Near(q * Vector3::Forward(), d.Normalized()));
        const Vector3 up = q * Vector3::Up();
        EXPECT_NEAR(Dot(up, d.Normalized()), 0.0f, 1e-5f);
        EXPECT_GT(up.y, 0.0f) << "the rotated up must stay on the upper side";
        EXPECT_NEAR(Dot(q * Vector3::Right(), Vector3::Up()), 0.0f, 1e-5f) << "no roll";
    }
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::Right()) == Quaternion::Euler(0, 90, 0));
    // Looking straight along up still looks there; a zero direction is no turn at all.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up()));
    EXPECT_TRUE(Near(Quaternion::LookRotation({0, -2, 0}) * Vector3::Forward(), {0, -1, 0}));
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::Zero()) == Quaternion::Identity());
}

TEST(QuaternionTest, SlerpFollowsTheShorterArcAtConstantRate) {
    const Quaternion a = Quaternion::Euler(0, 0, 0);
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 0.0f) == a);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 1.0f) == b);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 0.25f) == Quaternion::Euler(0, 22.5f, 0));
    EXPECT_TRUE(Quaternion::Slerp(a, b, 2.0f) == b) << "t is clamped";
    // 10 and 350 degrees are 20 apart through 0, not 340 through 180.
    EXPECT_TRUE(Quaternion::Slerp(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 0.5f) == a);
    // Nearly equal rotations take the linear branch and stay unit length.
    const Quaternion c = Quaternion::Slerp(a, Quaternion::Euler(0, 1, 0), 0.5f);
    EXPECT_NEAR(Dot(c, c), 1.0f, 1e-6f);
    EXPECT_LT(AngleBetween(c, Quaternion::Euler(0, 0.5f, 0)), 0.01);
}

TEST(QuaternionTest, RotateTowardsStepsByAtMostTheGivenAngle) {
    const Quaternion from = Quaternion::Identity();
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(from, to), 90.0f, 1e-3f);
    const Quaternion step = Quaternion::RotateTowards(from, to, 30.0f);
    EXPECT_NEAR(AngleBetween(step, from), 30.0, 1e-2);
    EXPECT_TRUE(step == Quaternion::Euler(0, 30, 0));
    EXPECT_TRUE(Quaternion::RotateTowards(from, to, 200.0f) == to) << "never past the target";
    Quaternion q = from;
    int steps = 0;
    while (!(q == to) && steps < 100) {
        q = Quaternion::RotateTowards(q, to, 7.0f);
        ++steps;
    }
    EXPECT_EQ(steps, 13);  // ceil(90 / 7)
}

TEST(MathfTest, MoveTowardsReachesTheTargetExactlyWithoutOvershoot) {
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(MoveTowards(10.0f, 10.0f, 3.0f), 10.0f);

    const Vector3 target(3.0f, 0.0f, 4.0f);
    const Vector3 step = MoveTowards(Vector3::Zero(), target, 1.0f);
    EXPECT_TRUE(Near(step, {0.6f, 0.0f, 0.8f}, 1e-6f));
    EXPECT_TRUE(MoveTowards(Vector3(2.9f, 0.0f, 3.9f), target, 1.0f).IsExactly(target));
    EXPECT_TRUE(MoveTowards(target, target, 0.0f).IsExactly(target));
    Vector3 p = Vector3::Zero();
    for (int i = 0; i < 5; ++i) p = MoveTowards(p, target, 1.3f);
    EXPECT_TRUE(p.IsExactly(target)) << "arrives exactly on the target and stays there";
}

TEST(MathfTest, DeltaAngleIsTheShortestSignedTurn) {
    struct Case {
        float current, target, expected;
    };
    const Case cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, -180, 180}, {90, 90 + 720, 0}, {-30, 30, 60}};
    for (const Case& c : cases) EXPECT_NEAR(DeltaAngle(c.current, c.target), c.expected, 1e-4f) << c.current << " to " << c.target;
}

// Runs the float spring from start to target for the given time and reports the path it took.
struct DampRun {
    float final = 0.0f;
    float velocity = 0.0f;
    float maxStepSpeed = 0.0f;
    bool overshot = false;
    bool monotonic = true;
};

DampRun RunSmoothDamp(float start, float target, float smoothTime, float dt, float seconds, float velocity = 0.0f,
                      float maxSpeed = kInfinity) {
    DampRun run;
    float x = start;
    run.velocity = velocity;
    const int steps = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < steps; ++i) {
        const float next = SmoothDamp(x, target, run.velocity, smoothTime, dt, maxSpeed);
        if ((target - start) * (next - target) > 0.0f) run.overshot = true;
        if ((next - x) * (target - start) < 0.0f) run.monotonic = false;
        run.maxStepSpeed = std::max(run.maxStepSpeed, std::fabs(next - x) / dt);
        x = next;
    }
    run.final = x;
    return run;
}

TEST(MathfTest, SmoothDampFollowsACriticallyDampedCurve) {
    // A critically damped spring from rest leaves (1 + w t) e^(-w t) of the gap after t, with w = 2 / smoothTime.
    const float smoothTime = 0.3f;
    for (float multiple : {0.5f, 1.0f, 2.0f, 4.0f}) {
        const DampRun run = RunSmoothDamp(0.0f, 10.0f, smoothTime, 1.0f / 60.0f, multiple * smoothTime);
        const float wt = 2.0f * multiple;
        const float expectedGap = 10.0f * (1.0f + wt) * std::exp(-wt);
        EXPECT_NEAR(10.0f - run.final, expectedGap, 0.02f * 10.0f) << multiple << " smooth times";
        EXPECT_TRUE(run.monotonic);
        EXPECT_FALSE(run.overshot);
    }
    EXPECT_NEAR(RunSmoothDamp(0.0f, 10.0f, smoothTime, 1.0f / 60.0f, 4.0f * smoothTime).final, 10.0f, 0.05f);
}

TEST(MathfTest, SmoothDampNeverOvershootsEvenWithLargeStepsOrAFastStart) {
    struct Case {
        float dt, velocity;
    };
    const Case cases[] = {{1.0f / 60.0f, 0.0f}, {0.5f, 0.0f}, {2.0f, 0.0f}, {1.0f / 60.0f, 400.0f}, {0.1f, -50.0f}};
    for (const Case& c : cases) {
        for (float target : {5.0f, -5.0f}) {
            const float velocity = target > 0.0f ? c.velocity : -c.velocity;
            const DampRun run = RunSmoothDamp(0.0f, target, 0.2f, c.dt, 4.0f, velocity);
            EXPECT_FALSE(run.overshot) << "dt " << c.dt << " velocity " << velocity;
            EXPECT_NEAR(run.final, target, 1e-3f);
        }
    }
    // Once at the target it rests there, with no velocity left to carry it on.
    float v = 0.0f;
    EXPECT_EQ(SmoothDamp(5.0f, 5.0f, v, 0.2f, 1.0f / 60.0f), 5.0f);
    EXPECT_EQ(v, 0.0f);
}

TEST(MathfTest, SmoothDampRespectsMaxSpeed) {
    const DampRun run = RunSmoothDamp(0.0f, 100.0f, 0.5f, 1.0f / 60.0f, 3.0f, 0.0f, 8.0f);
    EXPECT_LE(run.maxStepSpeed, 8.0f * 1.001f);
    EXPECT_GT(run.maxStepSpeed, 8.0f * 0.95f) << "a long way is covered at about the top speed";
    EXPECT_NEAR(run.final, 8.0f * 3.0f, 8.0f * 0.5f + 1.0f);
}

TEST(MathfTest, SmoothDampCarriesItsVelocityBetweenCalls) {
    // With the velocity handed back, halving the frame step barely changes where the spring is after one
    // second; dropping the velocity between calls would stall it almost completely.
    const DampRun coarse = RunSmoothDamp(0.0f, 10.0f, 0.4f, 1.0f / 30.0f, 1.0f);
    const DampRun fine = RunSmoothDamp(0.0f, 10.0f, 0.4f, 1.0f / 120.0f, 1.0f);
    EXPECT_NEAR(coarse.final, fine.final, 0.05f);
    EXPECT_GT(fine.velocity, 0.0f);

    float velocity = 0.0f;
    float x = 0.0f;
    for (int i = 0; i < 10; ++i) x = SmoothDamp(x, 10.0f, velocity, 0.4f, 1.0f / 60.0f);
    float forgetful = 0.0f;
    for (int i = 0; i < 10; ++i) {
        float fresh = 0.0f;
        forgetful = SmoothDamp(forgetful, 10.0f, fresh, 0.4f, 1.0f / 60.0f);
    }
    EXPECT_GT(x, 2.0f * forgetful);
}

TEST(MathfTest, VectorSmoothDampConvergesWithoutOvershootAndBoundsItsSpeed) {
    const Vector3 target(6.0f, 0.0f, -8.0f);
    for (float dt : {1.0f / 60.0f, 0.5f}) {
        Vector3 p = Vector3::Zero();
        Vector3 velocity;
        bool overshot = false;
        for (int i = 0; i < static_cast<int>(3.0f / dt); ++i) {
            p = SmoothDamp(p, target, velocity, 0.25f, dt);
            if (Dot(target, p - target) > 1e-6f) overshot = true;
        }
        EXPECT_FALSE(overshot) << "dt " << dt;
        EXPECT_TRUE(Near(p, target, 1e-3f)) << "dt " << dt;
    }
    // It moves straight along the line to the target, and the speed limit applies to the vector's length.
    Vector3 p = Vector3::Zero();
    Vector3 velocity;
    float maxSpeed = 0.0f;
    for (int i = 0; i < 60; ++i) {
        const Vector3 next = SmoothDamp(p, target * 10.0f, velocity, 0.5f, 1.0f / 60.0f, 4.0f);
        maxSpeed = std::max(maxSpeed, Distance(next, p) * 60.0f);
        p = next;
    }
    EXPECT_LE(maxSpeed, 4.0f * 1.001f);
    EXPECT_NEAR(Cross(p, target).Magnitude(), 0.0f, 1e-3f);
    EXPECT_GT(velocity.Magnitude(), 3.0f) << "the velocity is carried between calls";
}

}  // namespace
}  // namespace vortex
