/*
 * Builds level definitions into real scenes and checks what comes out: named tracks with their
 * path lengths and end points, the cannon, the camera, one material per colour, and the refusal of
 * a level without tracks. A definition is read from a fixture, found by the locator or filled in
 * by hand, then handed to BuiltLevel, whose constructor runs the whole load. The tests then look
 * objects up by name in the engine's active scene, so they check built first wherever they expect
 * success.
 */
#include "scenes/LevelSceneBuilder.h"

#include "scenes/LevelFile.h"
#include "scenes/LevelInfo.h"
#include "scenes/LevelLocator.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/path/PathCreator.h"

#include <gtest/gtest.h>

#include <string>

namespace vortex {
namespace {

const std::string kFixtures = std::string(VORTEX_TEST_DATA_DIR) + "/levels/";

// Loads the level into a fresh engine the way the game does: through the scene manager's build.
struct BuiltLevel {
    explicit BuiltLevel(const LevelDefinition& level) {
        engine.log.SetSink({});
        // The callback holds a reference to the definition and stays installed in the engine after
        // the constructor returns, so the caller's level has to outlive this object if anything
        // loads again.
        engine.scenes.SetBuilder(
            [&level](Scene& scene, std::string& reason) { return BuildLevelScene(scene, level, reason); });
        built = engine.scenes.LoadNow(level.level, &error);
    }
    Scene& scene() { return *engine.ActiveScene(); }

    Engine engine;
    bool built = false;
    std::string error;
};

// A failed load is recorded with EXPECT, because ASSERT cannot be used in a function that returns
// a value. The empty definition handed back then avoids reading a missing level.
LevelDefinition Load(const std::string& path) {
    LevelLoadResult result = LoadLevelFile(path);
    EXPECT_TRUE(result.Ok()) << result.error;
    return result.Ok() ? *result.level : LevelDefinition{};
}

TEST(LevelSceneBuilder, BuildsEachTrackWithItsPathHoleAndPortal) {
    // Track 2 is listed first in the file and is one straight cubic of 4 units; track 1 is a
    // straight anchor path of 10 units.
    const LevelDefinition level = Load(kFixtures + "two_tracks.json");
    BuiltLevel built(level);
    ASSERT_TRUE(built.built) << built.error;
    Scene& scene = built.scene();

    struct Expected {
        int track;
        float length;
        Vector3 start;
        Vector3 end;
    };
    // The path ends give the lengths: track 1 runs from x = -5 to 5 for 10 units, track 2 from 0
    // to 4 for 4. The portal belongs at the start and the hole at the end, so a reversed path
    // fails even though its length is right.
    for (const Expected& e : {Expected{1, 10.0f, {-5, 0, -2}, {5, 0, -2}}, Expected{2, 4.0f, {0, 0, 3}, {4, 0, 3}}}) {
        const GameObject* track = scene.Find(TrackObjectName(e.track));
        ASSERT_NE(track, nullptr) << e.track;
        const PathCreator* creator = track->GetComponent<PathCreator>();
        ASSERT_NE(creator, nullptr) << e.track;
        EXPECT_NEAR(creator->path.Length(), e.length, 1e-3f) << e.track;
        ASSERT_NE(scene.Find(HoleObjectName(e.track)), nullptr);
        ASSERT_NE(scene.Find(StartPortalObjectName(e.track)), nullptr);
        EXPECT_EQ(scene.Find(HoleObjectName(e.track))->transform().Position(), e.end) << e.track;
        EXPECT_EQ(scene.Find(StartPortalObjectName(e.track))->transform().Position(), e.start) << e.track;
    }
    EXPECT_EQ(scene.Find("Track3"), nullptr);
    EXPECT_NE(scene.Find("SpecialEffects"), nullptr);
}

TEST(LevelSceneBuilder, PlacesTheCannonSetsTheCameraAndKeepsThePaletteInOrder) {
    const LevelDefinition level = Load(kFixtures + "two_tracks.json");
    BuiltLevel built(level);
    ASSERT_TRUE(built.built) << built.error;
    Scene& scene = built.scene();

    const GameObject* top = scene.Find("Top");
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->CompareTag("Player"));
    EXPECT_EQ(top->transform().Position(), (Vector3{2, 0, -6}));
    EXPECT_EQ(built.engine.camera.Center(), (Vector3{1, 0, -1}));
    EXPECT_FLOAT_EQ(built.engine.camera.ViewHeight(), 20.0f);

    // The kept level lists the palette in file order; the scene has one material per colour with
    // the file's colour and symbol, plus the black ball's.
    const LevelInfo* info = LevelInfo::Find(scene);
    ASSERT_NE(info, nullptr);
    std::string order;
    for (const BallColorData& colour : info->level.materials) {
        order += colour.name + " ";
        const Material* material = scene.FindMaterial(colour.name);
        ASSERT_NE(material, nullptr) << colour.name;
        EXPECT_EQ(material->GetColor(), colour.color) << colour.name;
        EXPECT_EQ(material->Symbol(), colour.symbol) << colour.name;
    }
    EXPECT_EQ(order, "TealMaterial AmberMaterial VioletMaterial ");
    // The loop compares materials with the kept level itself, so a symbol lost before that would
    // go unnoticed there; the literal 7 catches it.
    EXPECT_EQ(info->level.materials[2].symbol, 7);
    const Material* lava = scene.FindMaterial("LavaMaterial");
    ASSERT_NE(lava, nullptr);
    EXPECT_EQ(lava->GetColor(), (Color{16 / 255.0f, 16 / 255.0f, 16 / 255.0f, 1.0f}));
}

TEST(LevelSceneBuilder, ShippedLevelOneBuilds) {
    const LevelLoadResult result = LevelLocator().LoadLevel(1);
    ASSERT_TRUE(result.Ok()) << result.error;
    BuiltLevel built(*result.level);
    ASSERT_TRUE(built.built) << built.error;
    const GameObject* track = built.scene().Find("Track1");
    ASSERT_NE(track, nullptr);
    // The expected length comes from the same path builder run on the loaded definition, so
    // editing the level's track does not break this test.
    EXPECT_NEAR(track->GetComponent<PathCreator>()->path.Length(),
                BuildTrackPath(result.level->tracks[0].path).Length(), 1e-4f);
    EXPECT_EQ(built.scene().Find("Top")->transform().Position(), result.level->cannon.cannonPosition);
}

TEST(LevelSceneBuilder, RefusesALevelWithoutTracksAndLeavesAnEmptyScene) {
    LevelDefinition level;
    level.level = 4;
    // One colour is supplied, so the palette is not empty and the refusal is about the tracks.
    level.materials.push_back({"Blue", Color{0, 0, 1, 1}, 0});
    BuiltLevel built(level);
    EXPECT_FALSE(built.built);
    EXPECT_NE(built.error.find("at least one track"), std::string::npos) << built.error;
    EXPECT_TRUE(built.scene().Objects().empty());
}

}  // namespace
}  // namespace vortex
