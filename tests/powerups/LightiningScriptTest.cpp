// The lightning ball's beam: every collider along the ray, at most 30 of them and none beyond 100
// units, reported in one "LightiningHit"; the ball goes back to its pool in every case.
#include "support/LevelHarness.h"

#include "cannon/Cannon.h"
#include "platform/physics/CircleCollider.h"
#include "platform/pool/ObjectPool.h"
#include "powerups/LightiningScript.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace vortex::test {
namespace {

// Below the cannon, away from the track and the cannon's own collider.
constexpr Vector3 kOrigin{0.0f, 0.0f, -9.0f};

class BeamScene {
public:
    BeamScene() : level(LevelHarness::ReadFixture("powerups/field.json")) {}

    /// A thing with a small round trigger on the playfield.
    GameObject& Put(Vector3 at) {
        GameObject& thing = level.scene().CreateObject("Thing" + std::to_string(++things_), "Obstacle");
        thing.transform().SetPosition(at);
        thing.AddComponent<CircleCollider>(0.3f);
        return thing;
    }

    /// Shoots a lightning ball from kOrigin along direction; the struck objects as reported.
    std::vector<GameObject*> Shoot(Vector3 direction) {
        const Cannon& cannon = Require<Cannon>(*level.scene().Find("Top"));
        ball = &level.engine.pools.Find("Djule")->Spawn(*cannon.lightiningBall, kOrigin, Quaternion::Identity());
        LightiningScript& script = Require<LightiningScript>(*ball);
        script.target = direction;
        script.ShootLightiningLaser();
        const auto hits = level.events.Of(EventName::LightiningHit);
        if (hits.size() != 1) {
            ADD_FAILURE() << hits.size() << " beams reported";
            return {};
        }
        return std::get<std::vector<GameObject*>>(hits[0]->payload.Value());
    }

    LevelHarness level;
    GameObject* ball = nullptr;

private:
    int things_ = 0;
};

TEST(LightiningScript, ABeamAcrossNothingReportsAnEmptyListAndStillRemovesTheBall) {
    BeamScene s;
    s.Put({3.0f, 0.0f, -9.0f});  // beside the beam, not on it
    EXPECT_TRUE(s.Shoot({0.0f, 0.0f, -1.0f}).empty());
    EXPECT_FALSE(s.ball->ActiveSelf());
}

TEST(LightiningScript, ACrowdedBeamReportsThirtyColliders) {
    BeamScene s;
    std::vector<GameObject*> row;
    for (int i = 0; i < 40; ++i) row.push_back(&s.Put({2.0f + static_cast<float>(i), 0.0f, -9.0f}));
    const std::vector<GameObject*> struck = s.Shoot({1.0f, 0.0f, 0.0f});
    EXPECT_EQ(struck.size(), 30u);
    for (GameObject* hit : struck) EXPECT_NE(std::find(row.begin(), row.end(), hit), row.end());
    EXPECT_FALSE(s.ball->ActiveSelf());
}

TEST(LightiningScript, NothingBeyondAHundredUnitsIsHit) {
    BeamScene s;
    GameObject& near = s.Put({kOrigin.x + 99.0f, 0.0f, -9.0f});
    s.Put({kOrigin.x + 100.5f, 0.0f, -9.0f});
    // The direction's length does not matter.
    EXPECT_EQ(s.Shoot({7.0f, 0.0f, 0.0f}), (std::vector<GameObject*>{&near}));
}

}  // namespace
}  // namespace vortex::test
