// The bomb's explosion: one effect per bomb hit, at the struck chain ball, gone 1.5 s later.
#include "support/LevelHarness.h"

#include "platform/pool/ObjectPool.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

namespace vortex::test {
namespace {

std::vector<GameObject*> Explosions(LevelHarness& h) {
    std::vector<GameObject*> shown;
    for (const auto& object : h.scene().Objects()) {
        if (object->Name() == "BombExplosion" && object->ActiveInHierarchy()) shown.push_back(object.get());
    }
    return shown;
}

void BombHits(LevelHarness& h, GameObject& chainBall) {
    h.engine.events.SetValue(EventName::BombHitTrack, &chainBall);
    h.engine.events.Emit(EventName::BombHitTrack);
}

TEST(SpawnBombEffect, EachHitShowsAnExplosionAtTheStruckBallForOneAndAHalfSeconds) {
    LevelHarness h(LevelHarness::ReadFixture("powerups/field.json"));
    const std::vector<GameObject*> chain = h.PlaceRun(1, {kRed, kGreen, kBlue, kRed, kGreen, kBlue, kRed, kGreen,
                                                          kBlue, kRed, kGreen, kBlue, kRed, kGreen, kBlue, kRed},
                                                      2.0f);
    // Each hit shows one new explosion where the struck ball stands at that moment.
    BombHits(h, *chain[1]);
    std::vector<GameObject*> shown = Explosions(h);
    ASSERT_EQ(shown.size(), 1u);
    GameObject* first = shown[0];
    EXPECT_EQ(first->transform().Position(), chain[1]->transform().Position());
    EXPECT_EQ(first->Pool(), h.engine.pools.Find("SFX"));

    h.Frames(6);
    const Vector3 struck = chain[13]->transform().Position();
    BombHits(h, *chain[13]);
    shown = Explosions(h);
    ASSERT_EQ(shown.size(), 2u);
    GameObject* second = shown[0] == first ? shown[1] : shown[0];
    EXPECT_EQ(second->transform().Position(), struck);

    // The first goes 1.5 s after it appeared, the second 0.1 s later.
    h.Seconds(1.5 - 0.1 + 2 * LevelHarness::kStep);
    EXPECT_EQ(Explosions(h), (std::vector<GameObject*>{second}));
    h.Seconds(0.1);
    EXPECT_TRUE(Explosions(h).empty());
}

}  // namespace
}  // namespace vortex::test
