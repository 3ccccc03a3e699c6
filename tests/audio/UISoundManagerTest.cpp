/*
 * Checks that interface events lead to the right sound: a click, a reward or a refusal. The
 * recording mixer is installed first, then each test starts the component, emits events and reads
 * the recorded plays without running further frames. The shared sound flag is reset around each
 * test because one of them flips it.
 */
#include "audio/UISoundManager.h"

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

class UISoundManagerTest : public ::testing::Test {
protected:
    UISoundManagerTest() {
        AudioStatus::Reset();
        auto owned = std::make_unique<RecordingAudioMixer>();
        mixer = owned.get();
        t.engine.SetAudioMixer(std::move(owned));
    }
    ~UISoundManagerTest() override { AudioStatus::Reset(); }

    void StartScene() {
        UISoundManager& ui = t.scene().CreateObject("Audio").AddComponent<UISoundManager>();
        // Both names are set before the first frame runs. The refusal sound "fail" is not set
        // here, so the component supplies that name itself.
        ui.buttonSound = "Click";
        ui.chaChingSound = "Cash";
        t.Frames(1);
    }

    test::TestScene t;
    RecordingAudioMixer* mixer = nullptr;
};

TEST_F(UISoundManagerTest, ClicksRewardsAndRefusalsEachPlayTheirSoundOnce) {
    StartScene();
    const std::pair<std::string_view, std::string_view> cases[] = {
        {EventName::PlayButton, "Click"},        {EventName::SoundButton, "Click"},
        {EventName::LanguageChanged, "Click"},   {EventName::PrivacyButton, "Click"},
        {EventName::GemsBack, "Click"},          {EventName::ChangedUserName, "Click"},
        {EventName::PurchaseComplete, "Cash"},   {EventName::WatchedPreGameAd, "Cash"},
        {EventName::BoughtBoosters, "Cash"},     {EventName::WatchedShopVideo, "Cash"},
        {EventName::PickedInvalid, "fail"},      {EventName::NoGemsLeft, "fail"},
        {EventName::NameExistsAlready, "fail"},  {EventName::VideoAdStoppedDuringPlay, "fail"},
    };
    for (const auto& [event, sound] : cases) {
        // Cleared for each event, so the count of one cannot include an earlier sound.
        mixer->plays.clear();
        t.engine.events.Emit(event);
        ASSERT_EQ(mixer->plays.size(), 1u) << event;
        EXPECT_EQ(mixer->plays[0].group, sound) << event;
    }
}

TEST_F(UISoundManagerTest, TheSoundToggleClicksWhenTurnedOnAndIsSilentWhenTurnedOff) {
    // Stands in for the settings holder, which subscribes first and flips the flag.
    t.engine.events.Subscribe(EventName::SoundButton, [] { AudioStatus::soundOn = !AudioStatus::soundOn; });
    // Has to come after the subscription above: handlers run in that order, so the component sees
    // the flag already flipped. The other way round, switching off would click and switching on
    // would be silent.
    StartScene();
    t.engine.events.Emit(EventName::SoundButton);  // off
    EXPECT_TRUE(mixer->plays.empty());
    t.engine.events.Emit(EventName::SoundButton);  // on
    // The single click belongs to the second press, as the list was still empty after the first.
    EXPECT_EQ(mixer->Played(), (std::vector<std::string>{"Click"}));
}

}  // namespace
}  // namespace vortex
