/*
 * Checks the language picker on the settings page: the row of choices that unfolds and folds, the
 * flag on its button, and the texts that change with the language. Most tests open the settings
 * first and then act through clicks or taps, as a player would. The results are read from the
 * scene objects, the recorded events and the save, so a pick is followed all the way from the tap
 * to the translated texts.
 */
#include "menus/MainMenuScene.h"

#include "menus/LanguageButtonScript.h"
#include "menus/LevelScrollerController.h"
#include "menus/WorldCardScript.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace vortex {
namespace {

using test::MainMenuScene;

// These strings are object names and language names at once, and their order is the order of the
// unfolded row, because the slide test computes each place from the index.
constexpr std::array<const char*, 5> kLanguages{"English", "German", "French", "Spanish", "Serbian"};

LanguageButtonScript& LanguageButton(MainMenuScene& menu) {
    return menu.Get<LanguageButtonScript>("LanguageButton");
}

void OpenSettings(MainMenuScene& menu) {
    menu.Emit(EventName::SettingsButton);
    menu.Frames(1);
}

// Every text shown through a term right now, by object.
std::map<GameObject*, std::string> ShownTermTexts(MainMenuScene& menu) {
    // Keyed by object rather than by term, so that the same text object can be compared before and
    // after a language change, even when several objects share a term.
    std::map<GameObject*, std::string> shown;
    for (const auto& object : menu.scene().Objects()) {
        // Hidden objects are left out, so a map describes only what is visible at that moment.
        if (!object->ActiveInHierarchy() || !object->GetComponent<LocalizedText>()) continue;
        if (UIText* text = object->GetComponent<UIText>()) shown[object.get()] = text->Text();
    }
    return shown;
}

TEST(LanguageButtonScript, TheRowUnfoldsStepByStepAndFoldsBackHidden) {
    MainMenuScene menu;
    OpenSettings(menu);
    LanguageButtonScript& button = LanguageButton(menu);
    ASSERT_EQ(button.languangeObjects.size(), kLanguages.size());
    // Taken before the first click; both the unfolded places and the return to the folded place
    // are measured from it.
    const Vector3 folded = button.originalPosition;

    menu.Click("LanguageButton");
    menu.Frames(20);  // longer than the 0.2 s slide
    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
        GameObject& choice = menu.Object(kLanguages[i]);
        EXPECT_TRUE(choice.ActiveSelf()) << kLanguages[i];
        // Each choice lies 132 further left than the one before: English stays at the folded x and
        // Serbian, index 4, ends 528 to the left.
        EXPECT_NEAR(choice.transform().LocalPosition().x, folded.x - 132.0f * static_cast<float>(i), 0.01f);
        EXPECT_NEAR(choice.transform().LocalPosition().y, folded.y, 0.01f);
    }

    menu.Click("LanguageButton");
    for (const char* language : kLanguages) {
        EXPECT_FALSE(menu.Object(language).ActiveSelf()) << language;
        EXPECT_TRUE(menu.Object(language).transform().LocalPosition() == folded) << language;
    }
    EXPECT_EQ(menu.events.Count(EventName::LanguageButton), 2);
}

TEST(LanguageButtonScript, PickingALanguageFoldsTheRowChangesTheFlagAndEveryShownText) {
    MainMenuScene menu;
    OpenSettings(menu);
    EXPECT_EQ(menu.Get<UIImage>("LanguageButton").picture, "FlagEnglish");
    const std::map<GameObject*, std::string> before = ShownTermTexts(menu);
    ASSERT_GE(before.size(), 5u);

    menu.Click("LanguageButton");
    menu.Frames(20);
    // Drops the LanguageButton event of the click that opened the row, so that the list below
    // holds only what the pick itself causes.
    menu.events.Clear();
    menu.Tap(menu.Object("German"));

    // The pick reports the new language first and then sends the same event as a click on the
    // button; the order is part of the check.
    EXPECT_EQ(menu.events.Names({EventName::LanguageChanged, EventName::LanguageButton}),
              (std::vector<std::string>{"LanguageChanged", "LanguageButton"}));
    EXPECT_EQ(test::StringPayload(*menu.events.Of(EventName::LanguageChanged)[0]), "German");
    EXPECT_EQ(menu.Get<UIImage>("LanguageButton").picture, "FlagGerman");
    for (const char* language : kLanguages) EXPECT_FALSE(menu.Object(language).ActiveSelf()) << language;
    EXPECT_EQ(menu.engine.Save().LoadString("languageChosen"), "German");

    // Every text on the page now reads in German (a few words are the same in both languages).
    const std::map<GameObject*, std::string> after = ShownTermTexts(menu);
    // The row is folded at both moments, so the same set of text objects is expected.
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (const auto& [object, text] : after) {
        EXPECT_EQ(text, menu.engine.localisation.Translate(object->GetComponent<LocalizedText>()->term)) << object->Name();
        // The call to at would throw for an object that was not shown before, so a new text cannot
        // slip through as a change.
        if (text != before.at(object)) ++changed;
    }
    // At most one shown text may read the same in both languages.
    EXPECT_GE(changed, static_cast<int>(after.size()) - 1);
    EXPECT_EQ(menu.Get<UIText>("SettingsTitle").Text(), "Einstellungen");

    // The world names follow too: the carousel and the world list speak German.
    EXPECT_EQ(menu.Get<WorldCardScript>("WorldCard1").worldNameTextOnCard->Text(), "Nebeltor");
    menu.PickWorld(0);
    EXPECT_EQ(menu.Get<UIText>("WorldNameText").Text(), "Nebeltor");
    // The language change must leave the level data whole: world one still has its 20 levels.
    EXPECT_EQ(menu.Get<LevelScrollerController>("LevelScrollerController").data.size(), 20u);
}

TEST(LanguageButtonScript, ALanguageSavedEarlierShowsItsFlag) {
    // The language is put into the save through the constructor's callback, so nothing is picked
    // in this test and the flag has to come from the stored value.
    MainMenuScene menu([](SaveFile& save) { save.SaveString("languageChosen", "Serbian"); });
    OpenSettings(menu);
    EXPECT_EQ(menu.Get<UIImage>("LanguageButton").picture, "FlagSerbian");
    EXPECT_EQ(menu.engine.localisation.CurrentLanguage(), "Serbian");
}

TEST(LanguageButtonScript, AnUnknownLanguageLeavesTheFlag) {
    MainMenuScene menu;
    OpenSettings(menu);
    // Called directly because no choice in the row has such a name; the flag shown before must
    // stay.
    LanguageButton(menu).ShowLanguageFlag("Klingon");
    EXPECT_EQ(menu.Get<UIImage>("LanguageButton").picture, "FlagEnglish");
}

}  // namespace
}  // namespace vortex
