/*
 * Builds a real level scene from JSON inside an engine and lets tests drive it frame by frame,
 * place balls on a track and strike them without flying a shot. The constructor loads the level
 * and runs its start hooks, so a test can place balls at once and then advance time. Events and
 * log lines are collected from the start; the destructor fails the test for any log line that was
 * not announced. Mistakes in a fixture are reported as test failures, after which most helpers
 * return something usable.
 */
#include "support/LevelHarness.h"

#include "cannon/Cannon.h"
#include "chain/BallSpawner.h"
#include "platform/path/PathCreator.h"
#include "platform/pool/Prefab.h"
#include "platform/render/Renderer.h"
#include "scenes/LevelFile.h"
#include "scenes/LevelSceneBuilder.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace vortex::test {

// The log sink and the event recorder are attached before loading, so what the load itself logs or
// emits is caught too.
LevelHarness::LevelHarness(std::string_view levelJson, std::uint64_t seed) : engine(seed) {
    engine.log.SetSink([this](std::string_view line) { logLines_.emplace_back(line); });
    events.Attach(engine);
    LevelLoadResult loaded = LoadLevelJson(levelJson, "fixture");
    if (!loaded.Ok()) {
        ADD_FAILURE() << "bad fixture: " << loaded.error;
        // The test has already failed; an empty scene is loaded so that later calls still have a
        // scene to work on.
        engine.scenes.SetBuilder([](Scene&, std::string&) { return true; });
        engine.scenes.LoadNow(1);
        return;
    }
    LevelDefinition level = *loaded.level;
    // The level is captured by value because the builder stays with the engine after this
    // constructor has returned.
    engine.scenes.SetBuilder([level](Scene& s, std::string& error) { return BuildLevelScene(s, level, error); });
    std::string error;
    if (!engine.scenes.LoadNow(level.level, &error)) ADD_FAILURE() << "fixture did not build: " << error;
    // Start hooks run now, so balls placed before the first frame are not cleared by them.
    scene().RunStarts();
}

// A line passes if it contains any of the expected texts. An expected text that never turns up is
// not a failure.
LevelHarness::~LevelHarness() {
    for (const std::string& line : logLines_) {
        bool expected = false;
        for (const std::string& text : expectedLog_) expected = expected || line.find(text) != std::string::npos;
        if (!expected) ADD_FAILURE() << "unexpected log line: " << line << " (ExpectLog it if the test means it)";
    }
}

std::string LevelHarness::ReadFixture(std::string_view relativePath) {
    const std::string path = std::string(VORTEX_TEST_DATA_DIR) + "/" + std::string(relativePath);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "missing fixture " << path;
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

BallManager& LevelHarness::Track(int brojStaze) {
    GameObject* track = scene().FindIncludingInactive("Track" + std::to_string(brojStaze));
    BallManager* manager = track ? track->GetComponent<BallManager>() : nullptr;
    if (!manager) {
        ADD_FAILURE() << "no track " << brojStaze;
        // A reference must be returned even on failure, so all failed lookups share this one
        // detached manager.
        static BallManager none;
        return none;
    }
    return *manager;
}

void LevelHarness::Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kStep);
}

// Adding a half rounds to the nearest frame, so a quotient such as 59.9999 gives 60 frames and not
// 59.
void LevelHarness::Seconds(double seconds) { Frames(static_cast<int>(seconds / kStep + 0.5)); }

// Counts from the start of the recording, not from this call: with one event already seen, a count
// of 2 waits for one more. It looks before each frame, so it may return without running any, and
// once more after the last.
bool LevelHarness::RunUntil(std::string_view event, int count, double maxSeconds) {
    const int maxFrames = static_cast<int>(maxSeconds / kStep);
    for (int i = 0; i < maxFrames; ++i) {
        if (events.Count(event) >= count) return true;
        engine.RunFrame(kStep);
    }
    return events.Count(event) >= count;
}

Vector3 LevelHarness::PointOnTrack(int brojStaze, float distance) {
    return Track(brojStaze).pathCreator->path.GetPointAtDistance(distance, EndOfPathInstruction::Stop);
}

// Puts a resting ball into the chain as the spawner would set it up. A negative colour means a
// black ball, which has its own template and pool; other colours index the templates and throw
// when out of range. The pool must exist already.
GameObject& LevelHarness::PlaceBall(int brojStaze, int colour, float distance) {
    BallManager& track = Track(brojStaze);
    BallSpawner& spawner = *track.ballSpawner;
    const bool black = colour < 0;
    const Prefab* prefab = black ? spawner.blackBallTemplate : spawner.ballTemplates.at(static_cast<std::size_t>(colour));
    ObjectPool* pool = engine.pools.Find(black ? track.icePoolName : track.poolName);
    GameObject& ball = pool->Spawn(*prefab, PointOnTrack(brojStaze, distance), Quaternion::Identity());
    ball.SetTag(track.poolName);
    auto* movement = ball.GetComponent<BallMovement>();
    movement->SetEnabled(true);
    spawner.DefaultNewBallSettings(*movement, !black);
    // Set after the spawner's defaults, so that the distance and the zero speed asked for here are
    // what remains.
    movement->distanceTravelled = distance;
    movement->speed = 0.0f;
    // Keep the chain ordered from the front (largest distance) to the rear.
    std::size_t at = 0;
    while (at < track.scriptBallList.size() && track.scriptBallList[at]->distanceTravelled >= distance) ++at;
    // Both lists get the ball at the same index, since they describe one chain. Equal distances go
    // behind: adding 4 to a chain at 5, 4, 2 inserts at index 2.
    track.ballList.insert(track.ballList.begin() + static_cast<long>(at), &ball);
    track.scriptBallList.insert(track.scriptBallList.begin() + static_cast<long>(at), movement);
    return ball;
}

// Colours are given from the rear, one unit apart: three colours from 10 lie at 10, 11 and 12. The
// returned balls keep that order, while the track's lists and ChainColours run from the front, the
// reverse.
std::vector<GameObject*> LevelHarness::PlaceRun(int brojStaze, const std::vector<int>& colours, float rearDistance) {
    std::vector<GameObject*> balls;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        balls.push_back(&PlaceBall(brojStaze, colours[i], rearDistance + static_cast<float>(i)));
    }
    return balls;
}

// Stands in for a shot's flight: it spawns a ball of the colour at the given place and emits the
// hit event itself. The scene needs its Top object with a cannon, whose material list gives the
// colour.
void LevelHarness::Hit(GameObject& chainBall, int colour, Vector3 shotPosition) {
    static const Prefab shotPrefab("CanBall", "Djule", [](GameObject& shot) {
        shot.AddComponent<Renderer>(nullptr, Sprite::Ball);
    });
    Cannon* cannon = scene().Find("Top")->GetComponent<Cannon>();
    ObjectPool& pool = engine.pools.GetOrCreate(scene(), "Djule");
    GameObject& shot = pool.Spawn(shotPrefab, shotPosition, Quaternion::Identity());
    shot.GetComponent<Renderer>()->material = cannon->listOfMaterials.at(static_cast<std::size_t>(colour));
    // The payload is stored under the event's name before the emit, so listeners find both balls.
    // The shot goes back to its pool only after the emit has returned.
    engine.events.SetIndexedDataGroup(EventName::CanBallHit, {{"CanBall", &shot}, {"hitGameObject", &chainBall}});
    engine.events.Emit(EventName::CanBallHit);
    pool.Despawn(shot);
}

// The reverse of the lookup in Hit: a material's place in the cannon's list is its colour number.
int LevelHarness::ColourOf(const Material* material) {
    Cannon* cannon = scene().Find("Top")->GetComponent<Cannon>();
    return cannon->IndexOfMaterial(material);
}

std::vector<int> LevelHarness::ChainColours(int brojStaze) {
    std::vector<int> colours;
    for (const BallMovement* ball : Track(brojStaze).scriptBallList) colours.push_back(ColourOf(ball->material));
    return colours;
}

// Front first, in step with ChainColours, so the same index in both results is the same ball.
std::vector<float> LevelHarness::ChainDistances(int brojStaze) {
    std::vector<float> distances;
    for (const BallMovement* ball : Track(brojStaze).scriptBallList) distances.push_back(ball->distanceTravelled);
    return distances;
}

}  // namespace vortex::test
