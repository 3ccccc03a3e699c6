// The settings holder in real scenes: what it loads when a key is missing or odd, the language
// applied before the first frame, and a toggle click flipped and saved before the listeners that
// subscribe on start hear it - also across a restart with the save file on disk.
#include "support/LevelHarness.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/save/MemorySaveFile.h"
#include "platform/save/SqliteSaveFile.h"
#include "scenes/LevelFlowBuilder.h"
#include "wiring/AudioStatus.h"
#include "wiring/EventName.h"
#include "wiring/PlayerPrefHandler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace vortex {
namespace {

// Keeps every bool saved, in order.
class RecordingSave : public MemorySaveFile {
public:
    void SaveBool(std::string_view key, bool value) override {
        saved.emplace_back(std::string(key), value);
        MemorySaveFile::SaveBool(key, value);
    }
    std::vector<std::pair<std::string, bool>> saved;
};

// A listener of the toggle clicks that subscribes on start, as the music player and the toggle
// pictures do: it notes the flag it sees and what the save file holds at that moment.
class ToggleListener : public Component {
public:
    void Start() override {
        engine().events.Subscribe(EventName::SoundButton, [this] {
            seen.emplace_back(AudioStatus::soundOn, engine().Save().LoadBool(PlayerPrefHandler::kSoundOnKey, true));
        });
        engine().events.Subscribe(EventName::MusicButton, [this] {
            seen.emplace_back(AudioStatus::musicOn, engine().Save().LoadBool(PlayerPrefHandler::kMusicOnKey, true));
        });
    }
    std::vector<std::pair<bool, bool>> seen;  // (flag, saved value)
};

class PlayerPrefHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioStatus::Reset();
        engine.log.SetSink({});
        engine.localisation.SetAvailableLanguages({"English", "Serbian", "German"});
        auto recording = std::make_unique<RecordingSave>();
        save = recording.get();
        engine.SetSaveFile(std::move(recording));
    }
    void TearDown() override { AudioStatus::Reset(); }

    // The main menu as the game builds it, with a start-subscribing listener made before it.
    void LoadMainMenu() {
        engine.scenes.SetBuilder([this](Scene& scene, std::string&) {
            listener = &scene.CreateObject("Listener").AddComponent<ToggleListener>();
            BuildMainMenuFlow(scene);
            return true;
        });
        ASSERT_TRUE(engine.scenes.LoadNow(0));
    }
    PlayerPrefHandler& Handler() { return *engine.ActiveScene()->Find("PlayerPrefHandler")->GetComponent<PlayerPrefHandler>(); }

    Engine engine;
    RecordingSave* save = nullptr;
    ToggleListener* listener = nullptr;
};

struct StoredSettings {
    const char* name;
    std::function<void(SaveFile&)> store;
    const char* language;
    bool soundOn;
    bool musicOn;
};

void PrintTo(const StoredSettings& settings, std::ostream* os) { *os << settings.name; }

class PlayerPrefHandlerLoad : public PlayerPrefHandlerTest, public ::testing::WithParamInterface<StoredSettings> {};

TEST_P(PlayerPrefHandlerLoad, TakesWhatIsSavedAndKeepsTheCurrentValueForWhatIsNot) {
    GetParam().store(*save);
    LoadMainMenu();
    // Awake has run, no frame has: this is what the first shown text and sound see.
    EXPECT_EQ(engine.localisation.CurrentLanguage(), GetParam().language);
    EXPECT_EQ(AudioStatus::soundOn, GetParam().soundOn);
    EXPECT_EQ(AudioStatus::musicOn, GetParam().musicOn);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerPrefHandlerLoad,
    ::testing::Values(
        StoredSettings{"FreshInstall", [](SaveFile&) {}, "English", true, true},
        StoredSettings{"AllSaved",
                       [](SaveFile& s) {
                           s.SaveString("languageChosen", "Serbian");
                           s.SaveBool("soundOn", false);
                           s.SaveBool("musicOn", false);
                       },
                       "Serbian", false, false},
        StoredSettings{"OnlyMusicOff", [](SaveFile& s) { s.SaveBool("musicOn", false); }, "English", true, false},
        StoredSettings{"ValuesOfAnotherType",
                       [](SaveFile& s) {
                           s.SaveInt("soundOn", 0);
                           s.SaveInt("languageChosen", 2);
                       },
                       "English", true, true},
        StoredSettings{"ALanguageNoLongerShipped", [](SaveFile& s) { s.SaveString("languageChosen", "Klingon"); },
                       "English", true, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PlayerPrefHandlerTest, ASavedLanguageIsKeptInItsField) {
    save->SaveString("languageChosen", "German");
    LoadMainMenu();
    EXPECT_EQ(Handler().languageChosen, "German");
}

struct Toggle {
    const char* name;
    std::string_view event;
    std::string_view key;
    bool* flag;
};

void PrintTo(const Toggle& toggle, std::ostream* os) { *os << toggle.name; }

class PlayerPrefHandlerToggle : public PlayerPrefHandlerTest, public ::testing::WithParamInterface<Toggle> {};

TEST_P(PlayerPrefHandlerToggle, TwoClicksSaveFalseThenTrueAndListenersSeeTheSavedFlag) {
    const Toggle& t = GetParam();
    save->SaveBool(t.key, true);
    LoadMainMenu();
    engine.RunFrame(1.0f / 60);  // the listener subscribes on start

    engine.events.Emit(t.event);
    EXPECT_FALSE(*t.flag);
    engine.events.Emit(t.event);
    EXPECT_TRUE(*t.flag);

    using Saved = std::vector<std::pair<std::string, bool>>;
    const std::string key(t.key);
    EXPECT_EQ(save->saved, (Saved{{key, true}, {key, false}, {key, true}}));
    // Subscribed in its awake hook, the handler flips and saves before the start listeners hear it.
    EXPECT_EQ(listener->seen, (std::vector<std::pair<bool, bool>>{{false, false}, {true, true}}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerPrefHandlerToggle,
    ::testing::Values(Toggle{"Sound", EventName::SoundButton, PlayerPrefHandler::kSoundOnKey, &AudioStatus::soundOn},
                      Toggle{"Music", EventName::MusicButton, PlayerPrefHandler::kMusicOnKey, &AudioStatus::musicOn}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PlayerPrefHandlerTest, APickedLanguageIsSavedAppliedAndKeptForTheNextScene) {
    LoadMainMenu();
    engine.events.SetValue(EventName::LanguageChanged, std::string("Serbian"));
    engine.events.Emit(EventName::LanguageChanged);
    EXPECT_EQ(save->LoadString("languageChosen"), "Serbian");
    EXPECT_EQ(engine.localisation.CurrentLanguage(), "Serbian");
    EXPECT_EQ(Handler().languageChosen, "Serbian");

    // A language change without a name is bad data: nothing is saved or changed.
    engine.events.SetValue(EventName::LanguageChanged, std::string());
    engine.events.Emit(EventName::LanguageChanged);
    EXPECT_EQ(save->LoadString("languageChosen"), "Serbian");
    EXPECT_TRUE(engine.log.Contains("without a language"));
}

TEST(PlayerPrefHandlerRestart, SettingsOnDiskComeBackOnTheNextStartBeforeAnyFrame) {
    char pattern[] = "/tmp/vortex-prefs-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = pattern;
    auto run = [&](const std::function<void(Engine&)>& play) {
        Engine engine;
        engine.log.SetSink({});
        engine.localisation.SetAvailableLanguages({"English", "Serbian"});
        SaveFileOpenResult opened = OpenSaveFileIn(folder, engine.log);
        ASSERT_TRUE(opened.Ok()) << opened.error;
        engine.SetSaveFile(std::move(opened.file));
        engine.scenes.SetBuilder([](Scene& scene, std::string&) {
            BuildMainMenuFlow(scene);
            return true;
        });
        ASSERT_TRUE(engine.scenes.LoadNow(0));
        play(engine);
    };

    AudioStatus::Reset();
    run([](Engine& engine) {
        engine.events.Emit(EventName::SoundButton);
        engine.events.SetValue(EventName::LanguageChanged, std::string("Serbian"));
        engine.events.Emit(EventName::LanguageChanged);
    });
    AudioStatus::Reset();  // a new run of the game starts with the flags' initial values
    run([](Engine& engine) {
        EXPECT_FALSE(AudioStatus::soundOn);
        EXPECT_TRUE(AudioStatus::musicOn);
        EXPECT_EQ(engine.localisation.CurrentLanguage(), "Serbian");
    });
    AudioStatus::Reset();
    std::filesystem::remove_all(folder);
}

TEST(PlayerPrefHandlerLevel, ALevelSceneCarriesTheHandler) {
    AudioStatus::Reset();
    test::LevelHarness level(test::LevelHarness::ReadFixture("level/flow.json"));
    ASSERT_NE(level.scene().Find("PlayerPrefHandler"), nullptr);
    level.engine.events.Emit(EventName::MusicButton);
    EXPECT_FALSE(AudioStatus::musicOn);
    EXPECT_FALSE(level.engine.Save().LoadBool("musicOn", true));
    AudioStatus::Reset();
}

}  // namespace
}  // namespace vortex
