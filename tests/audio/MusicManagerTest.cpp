/*
 * Checks the calls a MusicManager makes on the mixer, in their exact order, as a scene starts,
 * music is toggled and game events arrive. The fixture only installs the recording mixer; each
 * test creates the component itself, so that it can first set the music flag or the world. The
 * opening playlist comes from a delayed routine, so most tests run three frames before they emit
 * anything. Tests that care only about later calls clear the recorded list after that.
 */
#include "audio/MusicManager.h"

#include "audio/RecordingAudioMixer.h"
#include "platform/core/GameObject.h"
#include "support/TestScene.h"
#include "wiring/AudioStatus.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <memory>

namespace vortex {
namespace {

using test::RecordingAudioMixer;
using Calls = std::vector<std::string>;

class MusicManagerTest : public ::testing::Test {
protected:
    MusicManagerTest() {
        AudioStatus::Reset();
        auto owned = std::make_unique<RecordingAudioMixer>();
        mixer = owned.get();
        t.engine.SetAudioMixer(std::move(owned));
    }
    ~MusicManagerTest() override { AudioStatus::Reset(); }

    /// Builds the music player and runs the scene past its initial routine (two frames).
    void StartScene() {
        t.scene().CreateObject("Audio").AddComponent<MusicManager>();
        t.Frames(3);
    }
    void Emit(std::string_view event) { t.engine.events.Emit(event); }

    test::TestScene t;
    RecordingAudioMixer* mixer = nullptr;
};

TEST_F(MusicManagerTest, TheNormalPlaylistStartsTwoFramesIntoTheScene) {
    t.scene().CreateObject("Audio").AddComponent<MusicManager>();
    t.Frames(2);
    EXPECT_TRUE(mixer->music.empty());
    t.Frames(1);
    // Unpausing comes first, so a mixer left on hold by an earlier scene is released before the
    // playlist starts.
    EXPECT_EQ(mixer->music, (Calls{"unpause", "start NormalGamePlayList"}));
}

TEST_F(MusicManagerTest, TheScenesWorldChoosesWhoseMusicThePlaylistsPlay) {
    // The world is set before any frame runs, so the component has it when it starts.
    t.scene().CreateObject("Audio").AddComponent<MusicManager>().world = 3;
    t.Frames(3);
    EXPECT_EQ(mixer->musicWorld, 3);
    EXPECT_EQ(mixer->music, (Calls{"unpause", "start NormalGamePlayList"}));
}

TEST_F(MusicManagerTest, TheMenusKeepTheMusicOfTheLastWorldPlayed) {
    mixer->musicWorld = 3;
    StartScene();  // a scene that names no world
    EXPECT_EQ(mixer->musicWorld, 3);
}

TEST_F(MusicManagerTest, MusicOffAtStartHoldsThePlayerAtOnceAndAgainAfterTwoFrames) {
    AudioStatus::musicOn = false;
    t.scene().CreateObject("Audio").AddComponent<MusicManager>();
    t.Frames(1);
    EXPECT_EQ(mixer->music, (Calls{"pause"}));
    t.Frames(5);
    // One pause comes in the first frame and one from the delayed routine; the remaining frames
    // add no more. No playlist was started, so the current name stays empty.
    EXPECT_EQ(mixer->music, (Calls{"pause", "pause"}));
    EXPECT_TRUE(mixer->current.empty());
}

TEST_F(MusicManagerTest, TheMusicToggleHoldsAndThenRestartsTheNormalPlaylist) {
    StartScene();
    // Moves to the victory playlist first, so the restart below shows that switching music on
    // returns to the normal one instead of resuming what was playing.
    Emit(EventName::LevelWon);
    mixer->music.clear();
    // The settings holder flips the flag before the music player hears the click.
    AudioStatus::musicOn = false;
    Emit(EventName::MusicButton);
    AudioStatus::musicOn = true;
    Emit(EventName::MusicButton);
    EXPECT_EQ(mixer->music, (Calls{"pause", "start NormalGamePlayList", "unpause"}));
}

TEST_F(MusicManagerTest, DramaticMusicComesInLaterAndAResumeGoesBackToNormal) {
    StartScene();
    mixer->music.clear();
    Emit(EventName::GameStarted);  // already normal: nothing changes
    Emit(EventName::StartDramaticMusic);
    Emit(EventName::GameStarted);
    // "Later" means the mixer was told not to play the new playlist's first clip at once; the way
    // back to normal asks for it immediately.
    EXPECT_EQ(mixer->music, (Calls{"change later DramaticPlayList", "change now NormalGamePlayList"}));
}

TEST_F(MusicManagerTest, AWinPlaysTheVictoryPlaylistAndTheNextLevelIsNormalAgain) {
    StartScene();
    Emit(EventName::LevelWon);
    EXPECT_EQ(mixer->current, "VictoryPlayList");
    EXPECT_EQ(mixer->music.back(), "change now VictoryPlayList");
    t.engine.scenes.LoadNow(2);
    // The mixer outlives the scene and still names the victory playlist here, so a new music
    // player has to start the normal one.
    StartScene();
    Emit(EventName::GameStarted);
    EXPECT_EQ(mixer->current, "NormalGamePlayList");
}

}  // namespace
}  // namespace vortex
