/*
 * Drives a GameSoundManager in a small test scene and reads what it asked of a recording mixer.
 * The fixture installs the mixer, then creates the component and runs one frame, because the event
 * subscriptions are made on start. A plain event is checked straight after it is emitted, while
 * chain chimes go through a queue and need further frames before they can be counted. Refused
 * attempts are recorded too, which lets the tests tell a retry from a dropped chime. The sound
 * flag is static state shared by the whole process, so it is reset before and after each test.
 */
#include "audio/GameSoundManager.h"

#include "audio/RecordingAudioMixer.h"
#include "audio/SoundGroupName.h"
#include "platform/core/GameObject.h"
#include "support/TestScene.h"
#include "wiring/AudioStatus.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <memory>

namespace vortex {
namespace {

using test::RecordingAudioMixer;

class GameSoundManagerTest : public ::testing::Test {
protected:
    GameSoundManagerTest() {
        AudioStatus::Reset();
        auto owned = std::make_unique<RecordingAudioMixer>();
        // Taken before the move, since the engine owns the mixer afterwards and this pointer only
        // observes it.
        mixer = owned.get();
        t.engine.SetAudioMixer(std::move(owned));
        sounds = &t.scene().CreateObject("Audio").AddComponent<GameSoundManager>();
        t.Frames(1);  // Start: subscriptions and the chain-sound coordinator
    }
    ~GameSoundManagerTest() override { AudioStatus::Reset(); }

    // The counter must be set as the event's payload before the emit, because the handler runs
    // during the emit and derives the pitch from it.
    void EmitChain(int counter) {
        t.engine.events.SetValue(EventName::ChainTriggered, counter);
        t.engine.events.Emit(EventName::ChainTriggered);
    }
    // Skips refused attempts, which the mixer also records, so the result is the chimes that
    // sounded, in order.
    std::vector<float> ChainPitchesPlayed() const {
        std::vector<float> pitches;
        for (const auto& p : mixer->plays)
            if (p.played && p.group == SoundGroupName::ChainSound) pitches.push_back(p.pitch);
        return pitches;
    }

    test::TestScene t;
    RecordingAudioMixer* mixer = nullptr;
    GameSoundManager* sounds = nullptr;
};

TEST_F(GameSoundManagerTest, EachEventPlaysItsSoundGroupOnce) {
    struct Case {
        std::string_view event;
        std::string_view group;
    };
    namespace G = SoundGroupName;
    // Not one to one: BossDied shares the group of BombHitTrack, HoleClosed that of BallAttached,
    // BlackBall that of ThreeSame and PreGameBooster that of StarAcquired.
    const Case cases[] = {
        {EventName::LightiningHit, G::LightiningHitTrack}, {EventName::LightiningPowerUpActivated, G::LightiningPowerActivated},
        {EventName::PaintPowerUpActivated, G::PaintPowerUpActivated}, {EventName::PaintHitTrack, G::PaintHitTrack},
        {EventName::PausePowerUpActivated, G::PausePowerUpActivated}, {EventName::BombPowerUpActivated, G::BombPowerUpActivated},
        {EventName::BombHitTrack, G::BombHitTrack}, {EventName::BossDied, G::BombHitTrack},
        {EventName::ReversePowerUpActivated, G::ReversePowerUpActivated}, {EventName::LevelWon, G::LevelWon},
        {EventName::LevelLost, G::LevelLost}, {EventName::BallCloseToEnd, G::BallCloseToEnd},
        {EventName::KrajStaze, G::KrajStaze}, {EventName::CannonFired, G::CannonFired},
        {EventName::BallAttached, G::BallAttached}, {EventName::HoleClosed, G::BallAttached},
        {EventName::ThreeSame, G::ThreeSame}, {EventName::BlackBall, G::ThreeSame},
        {EventName::LongRewind, G::LongRewind}, {EventName::IceBreak, G::IceBreak},
        {EventName::ReloadedWeapon, G::ReloadedWeapon}, {EventName::StarAcquired, G::StarAcquired},
        {EventName::PreGameBooster, G::StarAcquired}, {EventName::FreezePlayer, G::FreezePlayer},
        {EventName::FiredOnPlayer, G::FiredOnPlayer}, {EventName::FreezeMineHit, G::FreezeMineHit},
        {EventName::CannonMoved, G::CannonMoved}, {EventName::ReachedLeaderboard, G::ReachedLeaderboard},
        {EventName::BossTookDamage, G::BossTookDamage}, {EventName::HitShield, G::HitShield},
        {EventName::HitWall, G::HitWall}, {EventName::WallTurnedOn, G::WallTurnedOn},
        {EventName::FrostBombDetonated, G::FrostBombDetonated}, {EventName::FrostBeam, G::FrostBeam},
        {EventName::TurretTurn, G::TurretTurn},
    };
    for (const Case& c : cases) {
        mixer->plays.clear();
        t.engine.events.Emit(c.event);
        // No frame runs between the emit and this check, so the sound has to be requested inside
        // the event handler. The assert also guards the index below.
        ASSERT_EQ(mixer->plays.size(), 1u) << c.event;
        EXPECT_EQ(mixer->plays[0].group, c.group) << c.event;
        EXPECT_FLOAT_EQ(mixer->plays[0].pitch, 1.0f) << c.event;
    }
}

TEST_F(GameSoundManagerTest, SoundOffPlaysNothingAndQueuesNoChimeThatLaterReplays) {
    AudioStatus::soundOn = false;
    t.engine.events.Emit(EventName::ThreeSame);
    EmitChain(2);
    EmitChain(3);
    t.Frames(5);
    AudioStatus::soundOn = true;
    // With sound back on, a chime queued during the silent part would be played in these frames.
    t.Frames(5);
    EXPECT_TRUE(mixer->plays.empty());
    EXPECT_TRUE(sounds->routineQueue.empty());
}

TEST_F(GameSoundManagerTest, ABurstOfChainPopsPlaysOneChimePerTurnWithRisingPitch) {
    // A match followed by six chain pops, all in one frame.
    for (int counter = 2; counter <= 7; ++counter) EmitChain(counter);
    t.Frames(1);
    EXPECT_LE(ChainPitchesPlayed().size(), 1u);  // spread over the following frames, not one burst
    t.Frames(20);
    // Counter 2 gives 0.4 and each further pop adds 0.2, so counter 6 reaches 1.2; counter 7 stays
    // there, which shows the cap. The vectors are compared exactly, without a float tolerance.
    const std::vector<float> expected{0.4f, 0.6f, 0.8f, 1.0f, 1.2f, 1.2f};
    EXPECT_EQ(ChainPitchesPlayed(), expected);
}

TEST_F(GameSoundManagerTest, ABusyGroupIsTriedAgainEachFrameAndLaterChimesWaitTheirTurn) {
    // The mixer refuses three attempts and counts down with each, so the fourth is the first that
    // can sound.
    mixer->refuseNext[std::string(SoundGroupName::ChainSound)] = 3;
    EmitChain(2);
    EmitChain(3);
    t.Frames(1);  // the coordinator takes the first chime
    // One attempt is made per frame: passes 0, 1 and 2 find 1, 2 and 3 recorded plays, all
    // refused, and the last step inside the loop brings the fourth.
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_EQ(mixer->plays.size(), static_cast<std::size_t>(frame + 1));
        EXPECT_FALSE(mixer->plays.back().played);
        EXPECT_FLOAT_EQ(mixer->plays.back().pitch, 0.4f);  // the second chime has not been tried
        t.Frames(1);
    }
    ASSERT_EQ(mixer->plays.size(), 4u);
    EXPECT_TRUE(mixer->plays.back().played);
    EXPECT_FLOAT_EQ(mixer->plays.back().pitch, 0.4f);
    t.Frames(5);
    EXPECT_EQ(ChainPitchesPlayed(), (std::vector<float>{0.4f, 0.6f}));
}

TEST_F(GameSoundManagerTest, ChimesGoOnWhileTheGameIsPaused) {
    // Pauses the engine's routines before anything is queued, so both chimes have to be served
    // during the pause.
    t.engine.routines.PauseAll();
    EmitChain(2);
    EmitChain(3);
    t.Frames(6);
    EXPECT_EQ(ChainPitchesPlayed().size(), 2u);
}

TEST_F(GameSoundManagerTest, AGroupTheMixerCannotPlayDoesNotHoldTheQueue) {
    // PlaySound returns false for an unknown group just as for a busy one, but here a retry could
    // never succeed and would block the chimes behind it.
    mixer->unknown.insert(std::string(SoundGroupName::ChainSound));
    EmitChain(2);
    EmitChain(3);
    t.Frames(6);
    // Each chime was tried once and dropped; the queue moved on.
    EXPECT_EQ(mixer->plays.size(), 2u);
    EXPECT_TRUE(sounds->routineQueue.empty());
}

TEST_F(GameSoundManagerTest, LeavingTheLevelDropsPendingChimes) {
    for (int counter = 2; counter <= 7; ++counter) EmitChain(counter);
    // The scene is replaced before any frame has served the queue. The mixer stays with the
    // engine, so a chime that outlived the old scene would still be recorded.
    t.engine.scenes.LoadNow(2);
    t.Frames(10);
    EXPECT_LE(ChainPitchesPlayed().size(), 1u);
}

}  // namespace
}  // namespace vortex
