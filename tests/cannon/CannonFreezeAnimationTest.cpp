// The freeze shown on the cannon: the iced picture and the two ice bursts.
#include "cannon/CannonTestSupport.h"

#include "cannon/CannonFreezeAnimation.h"
#include "cannon/CannonLedeniTopHit.h"
#include "cannon/PlayIceHitAnimation.h"
#include "platform/render/Animator.h"
#include "wiring/EventName.h"

namespace vortex::test {
namespace {

TEST(CannonFreezeAnimation, PictureFollowsTheLastEventAcrossTwoFreezes) {
    CannonScene s("field.json");
    GameObject& top = *s.scene().Find("Top");
    const CannonFreezeAnimation& picture = *top.GetComponent<CannonFreezeAnimation>();
    const Animator& burst = *top.GetComponent<CannonLedeniTopHit>()->iceHitParticles;
    const Animator& secondBurst = *top.GetComponent<PlayIceHitAnimation>()->iceHitParticles;
    ASSERT_NE(&burst, &secondBurst);
    EventBus& events = s.engine().events;
    EXPECT_FALSE(picture.ShowsFrozen());

    // The unfreezes come 2.5 seconds after each freeze; the freeze timer is not part of this test.
    events.Emit(EventName::FreezePlayer);
    EXPECT_TRUE(picture.ShowsFrozen());
    EXPECT_EQ(burst.PlayCount(), 1);
    EXPECT_EQ(secondBurst.PlayCount(), 1);
    EXPECT_EQ(burst.Current(), "IceHit");
    s.level->Seconds(1.0);
    events.Emit(EventName::FreezePlayer);
    EXPECT_TRUE(picture.ShowsFrozen());
    EXPECT_EQ(burst.PlayCount(), 2);
    EXPECT_EQ(secondBurst.PlayCount(), 2);
    s.level->Seconds(1.5);
    events.Emit(EventName::UnfreezePlayer);
    EXPECT_FALSE(picture.ShowsFrozen());  // back although the second freeze has a second to run
    s.level->Seconds(1.0);
    events.Emit(EventName::UnfreezePlayer);
    EXPECT_FALSE(picture.ShowsFrozen());
    EXPECT_EQ(top.GetComponent<Renderer>()->sprite, Sprite::Cannon);
}

}  // namespace
}  // namespace vortex::test
