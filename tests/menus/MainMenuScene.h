// The real main menu for menu tests: built by the game's scene catalogue (the shipped translations
// included) on an engine whose save file a case fills first, stepped at 1/60 s, with every emitted
// event recorded. Level scenes are not built: a load of level N is only recorded, so a test can see
// which level a pick would start.
#pragma once

#include "support/EventRecorder.h"

#include "menus/CellViewMaker.h"
#include "menus/LevelCellView.h"
#include "menus/MainMenuHandlerScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/save/MemorySaveFile.h"
#include "platform/services/Consent.h"
#include "platform/services/DailyRewardsCalendar.h"
#include "platform/ui/UIButton.h"
#include "scenes/SceneCatalog.h"
#include "wiring/AudioStatus.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vortex::test {

/// What a save holds: the highest level won, and per level its stars and best score.
struct Progress {
    int savedLevel = -1;  // -1: no key (a fresh install)
    std::map<int, int> stars;
    std::map<int, int> scores;

    void WriteTo(SaveFile& save) const {
        if (savedLevel >= 0) save.SaveInt("savedLevel", savedLevel);
        for (const auto& [level, rating] : stars) save.SaveInt("starRating" + std::to_string(level), rating);
        for (const auto& [level, score] : scores) save.SaveInt("highScore" + std::to_string(level), score);
    }
};

/// The string or int a recorded event carried (empty or 0 when it carried another kind).
inline std::string StringPayload(const RecordedEvent& event) {
    const auto* text = std::get_if<std::string>(&event.payload.Value());
    return text ? *text : std::string();
}
inline int IntPayload(const RecordedEvent& event) {
    const auto* number = std::get_if<int>(&event.payload.Value());
    return number ? *number : 0;
}

class MainMenuScene {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    explicit MainMenuScene(const std::function<void(SaveFile&)>& fill = {}) {
        AudioStatus::Reset();
        engine.log.SetSink({});
        auto save = std::make_unique<MemorySaveFile>();
        // A player who has answered the first-start dialogs and collected today's reward: menu
        // tests see the menu itself. A case's fill may undo either.
        engine.clock.Set(WallClock::LocalTime(2026, 6, 1, 12));
        Consent::AcceptTerms(*save);
        save->SaveInt(DailyRewardsCalendar::kLastDayKey, WallClock::LocalDayNumber(engine.clock.Now()));
        if (fill) fill(*save);
        engine.SetSaveFile(std::move(save));
        engine.scenes.SetBuilder([this](Scene& scene, std::string& error) {
            if (scene.BuildIndex() == 0) return catalog.Build(scene, error);
            loadedLevels.push_back(scene.BuildIndex());
            return true;
        });
        engine.scenes.SetSceneExists([](int index) { return index >= 0 && index <= 80; });
        events.Attach(engine);
        std::string error;
        EXPECT_TRUE(engine.scenes.LoadNow(0, &error)) << error;
        Frames(2);
    }
    explicit MainMenuScene(const Progress& progress)
        : MainMenuScene([progress](SaveFile& save) { progress.WriteTo(save); }) {}
    ~MainMenuScene() { AudioStatus::Reset(); }

    Scene& scene() { return *engine.ActiveScene(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(kStep);
    }

    /// The object of that name, shown or not (fails the test when there is none).
    GameObject& Object(std::string_view name) {
        GameObject* found = scene().FindIncludingInactive(name);
        if (!found) {
            ADD_FAILURE() << "no object " << name << " in the main menu";
            return scene().CreateObject("Missing" + std::string(name));
        }
        return *found;
    }
    template <class T>
    T& Get(std::string_view name) {
        if (T* component = Object(name).GetComponent<T>()) return *component;
        ADD_FAILURE() << name << " lacks the component asked for";
        return Object(name).AddComponent<T>();
    }
    bool Shown(std::string_view name) { return Object(name).ActiveInHierarchy(); }

    MainMenuHandlerScript& Menu() { return Get<MainMenuHandlerScript>("MainMenuHandler"); }

    /// The level grid's recycled page views (they are renamed after the cards they show).
    const std::vector<LevelCellView*>& LevelPages() { return Get<CellViewMaker>("CellViewMaker").pageViews; }

    /// Clicks a button the way the interface does once it has decided on it.
    void Click(GameObject& button) {
        UIButton* press = button.GetComponent<UIButton>();
        ASSERT_NE(press, nullptr) << button.Name() << " is not a button";
        ASSERT_TRUE(button.ActiveInHierarchy()) << button.Name() << " is not shown";
        press->Click();
    }
    void Click(std::string_view name) { Click(Object(name)); }

    /// A finger's tap on the object's centre, through the input and the interface step.
    void Tap(GameObject& object) {
        const Vector3 at = object.transform().Position();
        engine.input.PressPointer({at.x, at.y});
        Frames(3);
    }

    /// Emits a menu event by name, as its button would.
    void Emit(std::string_view event) { engine.events.Emit(event); }

    /// Opens world picking and picks the world card of that index.
    void PickWorld(int index) {
        if (Menu().mainMenuState == MainMenuState::MainInterface) Emit(EventName::PlayButton);
        Frames(2);
        Click("WorldCard" + std::to_string(index + 1));
        Frames(2);
    }

    SceneCatalog catalog;
    Engine engine;
    EventRecorder events;
    std::vector<int> loadedLevels;
};

}  // namespace vortex::test
