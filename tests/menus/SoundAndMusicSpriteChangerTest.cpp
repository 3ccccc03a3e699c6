/*
 * Checks that the pictures of the sound and music toggles agree with the switches in AudioStatus.
 * The tests work a toggle by tap, click or bare event and then read the picture's name from the
 * scene. The switches are also followed into the save file and back out of it at start.
 */
#include "menus/MainMenuScene.h"

#include "platform/ui/UIImage.h"

#include <gtest/gtest.h>

#include <string>

namespace vortex {
namespace {

using test::MainMenuScene;

std::string Picture(MainMenuScene& menu, const char* toggle) { return menu.Get<UIImage>(toggle).picture; }

TEST(SoundAndMusicSpriteChanger, EachTogglesPictureFollowsItsClicksAndTheSwitch) {
    MainMenuScene menu;
    menu.Emit(EventName::SettingsButton);
    menu.Frames(1);
    EXPECT_EQ(Picture(menu, "SoundButton"), "SoundOnIcon");
    EXPECT_EQ(Picture(menu, "MusicButton"), "MusicOnIcon");

    menu.Tap(menu.Object("SoundButton"));
    EXPECT_EQ(Picture(menu, "SoundButton"), "SoundOffIcon");
    EXPECT_FALSE(AudioStatus::soundOn);
    EXPECT_EQ(Picture(menu, "MusicButton"), "MusicOnIcon") << "the other toggle stays";

    menu.Click("MusicButton");
    EXPECT_EQ(Picture(menu, "MusicButton"), "MusicOffIcon");
    EXPECT_FALSE(AudioStatus::musicOn);

    menu.Click("SoundButton");
    EXPECT_EQ(Picture(menu, "SoundButton"), "SoundOnIcon");
    EXPECT_TRUE(AudioStatus::soundOn);
    // The fallback is false, so a switch that was never written would fail here.
    EXPECT_TRUE(menu.engine.Save().LoadBool("soundOn", false));
}

TEST(SoundAndMusicSpriteChanger, SavedSwitchesShowWhenTheMenuStarts) {
    // The callback fills the save file that the menu starts from.
    MainMenuScene menu([](SaveFile& save) {
        save.SaveBool("soundOn", false);
        save.SaveBool("musicOn", false);
    });
    EXPECT_EQ(Picture(menu, "SoundButton"), "SoundOffIcon");
    EXPECT_EQ(Picture(menu, "MusicButton"), "MusicOffIcon");
}

TEST(SoundAndMusicSpriteChanger, APictureThatIsNeitherOfItsTwoIsLeftAlone) {
    MainMenuScene menu;
    // Set before the event, so the changer meets a picture it has no counterpart for.
    menu.Get<UIImage>("SoundButton").picture = "GemIcon";
    menu.Emit(EventName::SoundButton);
    EXPECT_EQ(Picture(menu, "SoundButton"), "GemIcon");
}

}  // namespace
}  // namespace vortex
