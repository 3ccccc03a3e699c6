// A real level scene for scenario tests: built from a JSON fixture by the same loader and builder
// the game uses, stepped at 1/60 s with a fixed seed, with every emitted event recorded. Helpers put
// balls straight onto a track and fire scripted hits, so a test can set up exactly the chain a rule
// is about. Every line the game logs fails the test unless the test said it expects it (ExpectLog):
// a warning nobody looked at is how a fault hides.
#pragma once

#include "support/EventRecorder.h"

#include "chain/BallManager.h"
#include "chain/BallMovement.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace vortex::test {

/// Palette indexes of the test fixtures' colours (red, green, blue), and the black ball.
inline constexpr int kRed = 0;
inline constexpr int kGreen = 1;
inline constexpr int kBlue = 2;
inline constexpr int kBlack = -1;

/// The object's component of type T, or a failed test and a stand-in (never a null dereference).
template <class T>
T& Require(const GameObject& object) {
    if (T* found = object.GetComponent<T>()) return *found;
    ADD_FAILURE() << "missing component on " << object.Name();
    static T none;
    return none;
}

/// A shot position beside a chain ball: dx along world x, a little off the track.
inline Vector3 Beside(const GameObject& ball, float dx) {
    return ball.transform().Position() + Vector3{dx, 0.0f, 0.4f};
}

class LevelHarness {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    /// Builds the level from JSON text (fails the test on a bad fixture). Nothing has run yet:
    /// no Start, no frame.
    explicit LevelHarness(std::string_view levelJson, std::uint64_t seed = 1);
    /// Fails the test for each logged line no ExpectLog text is part of.
    ~LevelHarness();
    LevelHarness(const LevelHarness&) = delete;
    LevelHarness& operator=(const LevelHarness&) = delete;
    /// The same, from a file under tests/data/ (e.g. "chain/match_basic.json").
    static std::string ReadFixture(std::string_view relativePath);

    Engine engine;
    EventRecorder events;

    /// Lets log lines containing text through (any number of them, at any time in the test).
    void ExpectLog(std::string_view text) { expectedLog_.emplace_back(text); }
    /// Every line logged since the harness was made, oldest first.
    const std::vector<std::string>& LogLines() const { return logLines_; }

    Scene& scene() { return *engine.ActiveScene(); }
    BallManager& Track(int brojStaze);

    void Frames(int n);
    void Seconds(double seconds);
    /// Runs frames until the event has been recorded count times or maxSeconds passed; true if it was.
    bool RunUntil(std::string_view event, int count = 1, double maxSeconds = 60.0);

    /// Puts a ball of palette colour index (or the black ball with colour -1) on the track at that
    /// distance, as the spawner would (tag, track fields, colour added to the cannon's colours in
    /// use), and keeps the chain ordered by distance. Its speed is 0 until a spacing pass sets it.
    GameObject& PlaceBall(int brojStaze, int colour, float distance);
    /// Puts several touching balls: colours from the rear to the front, the rear one at distance.
    std::vector<GameObject*> PlaceRun(int brojStaze, const std::vector<int>& coloursRearToFront, float rearDistance);

    /// A fired ball of palette colour index touches chainBall: sets the "CanBallHit" payload, emits
    /// it and returns the shot to its pool, as a real shot's contact does.
    void Hit(GameObject& chainBall, int colour, Vector3 shotPosition);
    /// The point on the track's path at that distance.
    Vector3 PointOnTrack(int brojStaze, float distance);

    /// Colour index of each chain ball from the front (index 0), -1 for a black ball.
    std::vector<int> ChainColours(int brojStaze);
    /// Distances of the chain balls from the front.
    std::vector<float> ChainDistances(int brojStaze);
    /// Colour index of a material in the palette (-1 when not in it).
    int ColourOf(const Material* material);

private:
    std::vector<std::string> logLines_;
    // Lines every harness level writes by design: the spawner's start line is the game's own
    // narration; the harness plays offline and without build settings. A pool growing in a small
    // fixture is let through too: the shipped levels are held to no growth by the level checker.
    std::vector<std::string> expectedLog_{"pocinje ball spawn", "leaderboard: a board fetch got no answer (no network",
                                          "store review: no store page address", "grew: no free"};
};

}  // namespace vortex::test
