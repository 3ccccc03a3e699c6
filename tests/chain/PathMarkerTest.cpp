// Track markers on a real two-track level: the opening run that starts each track's spawner, the
// hold while the pre-game offer is open, the victory flags on the stretch the chain never reached,
// and the victory run from where each track's last ball was destroyed.
#include "support/LevelHarness.h"

#include "chain/PathMarker.h"
#include "chain/PathVictory.h"
#include "level/GameManager.h"
#include "platform/path/PathCreator.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <vector>

namespace vortex {
namespace {

using test::LevelHarness;

// Follows each track's marker through its two runs: the opening run, whose end starts that track's
// spawner, and the victory run, which sets out from where the track's last ball was destroyed. The
// tests step the level frame by frame, or report tracks as exhausted through the event bus, and
// then compare marker distances with the recorded events. Markers move at 100 units per second on
// tracks about 100 and 20 units long, which gives the expected times. Victory flags are placed
// when the level is won, before the second run moves.
class PathMarkerTest : public ::testing::Test {
protected:
    LevelHarness level{LevelHarness::ReadFixture("chain/marker_two_tracks.json")};

    // A marker's object is switched off when its run ends, so the lookup has to include inactive
    // objects.
    GameObject& MarkerObject(int n) { return *level.scene().FindIncludingInactive("Marker" + std::to_string(n)); }
    PathMarker& Marker(int n) { return *MarkerObject(n).GetComponent<PathMarker>(); }
    PathVictory& Victory(int n) { return *MarkerObject(n).GetComponent<PathVictory>(); }

    /// What the remover reports when a track's last ball is gone.
    void ReportTrackExhausted(int n, float lastDistance) {
        // Emit is given only the event name, so the data must be stored under that name first.
        level.engine.events.SetDataGroup(EventName::PobedaNaOvomMenadzeru, {n, lastDistance});
        level.engine.events.Emit(EventName::PobedaNaOvomMenadzeru);
    }
};

TEST_F(PathMarkerTest, TheShorterTrackFinishesFirstAndOnlyItsSpawnerStarts) {
    level.Frames(6);  // 0.1 s: both markers under way, below the balls' plane
    for (int n : {1, 2}) {
        // Six frames of 1/60 s at 100 units per second make 10 units on both tracks, half of the
        // shorter one.
        EXPECT_NEAR(Marker(n).distanceTravelled, 10.0f, 1e-3f);
        const Vector3 onPath = Marker(n).pathCreator->path.GetPointAtDistance(10.0f, EndOfPathInstruction::Stop);
        // Only x and z come from the path; the height is fixed at -3.
        EXPECT_EQ(MarkerObject(n).transform().Position(), (Vector3{onPath.x, -3.0f, onPath.z}));
    }
    ASSERT_TRUE(level.RunUntil(EventName::TrackMarkerFinished, 1, 1.0));
    level.Frames(1);
    const auto finished = level.events.Of(EventName::TrackMarkerFinished);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(std::get<int>(finished[0]->payload.Value()), 2);
    EXPECT_FALSE(MarkerObject(2).ActiveSelf());
    EXPECT_TRUE(MarkerObject(1).ActiveSelf());
    EXPECT_FALSE(level.Track(2).ballList.empty());
    EXPECT_TRUE(level.Track(1).ballList.empty());

    ASSERT_TRUE(level.RunUntil(EventName::TrackMarkerFinished, 2, 2.0));
    EXPECT_EQ(std::get<int>(level.events.Of(EventName::TrackMarkerFinished)[1]->payload.Value()), 1);
    // Track 1's 100 units take one second, while track 2's 20 units take about 0.2 s.
    EXPECT_NEAR(level.events.Of(EventName::TrackMarkerFinished)[1]->time, 1.0, 2 * LevelHarness::kStep);
    EXPECT_FALSE(level.Track(1).ballList.empty());
    EXPECT_EQ(level.events.Count(EventName::VictoryMarkerFinished), 0);
}

TEST_F(PathMarkerTest, AMarkerHeldForThePreGameOfferStaysWhereItIsThenMovesOnFromThere) {
    level.Frames(3);
    // Set after three frames, about 5 units into the run, so the hold is tested on a marker
    // already moving.
    Marker(2).waitForPreGameAdWindow = true;
    const float heldAt = Marker(2).distanceTravelled;
    level.Seconds(2.0);
    EXPECT_FLOAT_EQ(Marker(2).distanceTravelled, heldAt);
    EXPECT_EQ(level.events.Count(EventName::TrackMarkerFinished), 1);  // track 1 only
    EXPECT_TRUE(level.Track(2).ballList.empty());

    Marker(2).waitForPreGameAdWindow = false;
    level.Frames(1);
    // One frame's travel, about 1.67 units, is all that is added: the two held seconds are not
    // made up.
    EXPECT_NEAR(Marker(2).distanceTravelled, heldAt + 100.0f / 60.0f, 1e-3f);
    ASSERT_TRUE(level.RunUntil(EventName::TrackMarkerFinished, 2, 1.0));
    EXPECT_EQ(std::get<int>(level.events.Of(EventName::TrackMarkerFinished)[1]->payload.Value()), 2);
}

TEST_F(PathMarkerTest, VictoryFlagsCoverOnlyTheStretchTheChainNeverReached) {
    const float length = Marker(1).pathCreator->path.Length();
    // Flags stand at whole multiples of this step, from 1 to 10, so the last one is one unit short
    // of the path's end.
    const float tenth = (length - 1.0f) / 10.0f;
    struct Case {
        float lastBall;
        int firstFlag;  // i of the first flag; all up to 10 follow
    };
    // On a 100-unit path the step is 9.9. A last ball at 54.45 lies past flag 5 at 49.5, so flags
    // 6 to 10 remain. A ball at the start leaves all ten, and one at the very end leaves none.
    for (const Case& c : {Case{0.0f, 1}, Case{0.55f * (length - 1.0f), 6}, Case{length, 11}}) {
        // Drops the flags recorded by the previous case, so each count covers one case.
        level.events.Clear();
        Victory(1).savedLastBallDistanceTravelled = c.lastBall;
        Victory(1).OnLevelWon();
        const auto flags = level.events.Of(EventName::WonPointLocation);
        ASSERT_EQ(flags.size(), static_cast<std::size_t>(11 - c.firstFlag)) << "last ball at " << c.lastBall;
        for (std::size_t k = 0; k < flags.size(); ++k) {
            const float b = tenth * static_cast<float>(c.firstFlag + static_cast<int>(k));
            EXPECT_EQ(std::get<Vector3>(flags[k]->payload.DataGroup().at(0)),
                      Marker(1).pathCreator->path.GetPointAtDistance(b, EndOfPathInstruction::Stop));
        }
        // Winning also moves the marker to the last ball's distance, ready for the victory run.
        EXPECT_FLOAT_EQ(Marker(1).distanceTravelled, c.lastBall);
    }
}

TEST_F(PathMarkerTest, AfterTheWinEachMarkerRunsFromItsOwnTracksLastBallAndReportsTheVictoryRun) {
    // Both opening runs have to end first, so that the later movement belongs to the victory run
    // alone.
    ASSERT_TRUE(level.RunUntil(EventName::TrackMarkerFinished, 2, 2.0));
    // Track 2 was exhausted first; its stored distance survives track 1's report.
    ReportTrackExhausted(2, 12.0f);
    // One exhausted track does not win the level; the win comes with the report of the second.
    EXPECT_EQ(level.events.Count(EventName::LevelWon), 0);
    ReportTrackExhausted(1, 40.0f);
    ASSERT_EQ(level.events.Count(EventName::LevelWon), 1);
    EXPECT_EQ(GameManager::instance->gameState, GameState::Victory);
    EXPECT_FLOAT_EQ(Marker(1).distanceTravelled, 40.0f);
    EXPECT_FLOAT_EQ(Marker(2).distanceTravelled, 12.0f);
    EXPECT_TRUE(MarkerObject(1).ActiveSelf());
    EXPECT_TRUE(MarkerObject(2).ActiveSelf());
    // Track 1 has steps of 9.9, so flags 5 to 10 lie past 40; track 2 has steps of 1.9, so flags 7
    // to 10 lie past 12.
    EXPECT_EQ(level.events.Count(EventName::WonPointLocation), 6 + 4);  // tenths of 99 past 40, of 19 past 12

    level.Frames(1);
    EXPECT_NEAR(Marker(1).distanceTravelled, 40.0f + 100.0f / 60.0f, 1e-3f);
    ASSERT_TRUE(level.RunUntil(EventName::ShowVictoryScreen, 1, 2.0));
    const auto runs = level.events.Of(EventName::VictoryMarkerFinished);
    ASSERT_EQ(runs.size(), 2u);
    // Track 2 has only about 8 units left to cover against track 1's 60, so it reports first.
    EXPECT_EQ(std::get<int>(runs[0]->payload.DataGroup().at(0)), 2);
    EXPECT_EQ(std::get<int>(runs[1]->payload.DataGroup().at(0)), 1);
    // Track 1's run covered 60 units at 100 per second.
    EXPECT_NEAR(runs[1]->time - level.events.Of(EventName::LevelWon)[0]->time, 0.6, 2 * LevelHarness::kStep);
    // Still the two from the opening: victory runs end with their own event, not the one tied to
    // starting the spawners.
    EXPECT_EQ(level.events.Count(EventName::TrackMarkerFinished), 2);
    EXPECT_FALSE(MarkerObject(1).ActiveSelf());
}

}  // namespace
}  // namespace vortex
