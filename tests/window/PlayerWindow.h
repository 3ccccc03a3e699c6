// A player's game in a real window for the window tests: an engine on a fresh save folder, the
// game's run recorder keeping runs in it, and the window open. The player is a returning one (no
// first-start dialogs, no reward due), and `won` tells when the victory card was asked for.
#pragma once

#include "GameWindow.h"
#include "WindowTestSupport.h"

#include "platform/core/Engine.h"
#include "platform/save/SqliteSaveFile.h"
#include "platform/services/Consent.h"
#include "platform/services/DailyRewardsCalendar.h"
#include "replay/LevelRunRecorder.h"
#include "scenes/SceneCatalog.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace vortex::app {

class PlayerWindow : public ::testing::Test {
protected:
    /// folderName names the test's folder under the system's temporary folder.
    explicit PlayerWindow(std::string folderName) : folderName_(std::move(folderName)) {}

    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER), 0) << SDL_GetError();
        folder = test::FreshFolder(folderName_);
        engine = std::make_unique<Engine>(5);
        SaveFileOpenResult save = OpenSaveFileIn(folder / "save", engine->log);
        ASSERT_TRUE(save.Ok()) << save.error;
        engine->SetSaveFile(std::move(save.file));
        engine->scenes.SetSceneExists([this](int index) { return catalog.SceneExists(index); });
        runs.emplace(*engine, catalog, (folder / "save").string());
        runs->Install();
        engine->events.SetEmitObserver([this](std::string_view name, const Payload*) {
            if (name == EventName::ShowVictoryScreen) won = true;
        });
        window = std::make_unique<GameWindow>(*engine);
        std::string error;
        ASSERT_TRUE(window->Open(false, RendererChoice::Auto, error)) << error;
        Consent::AcceptTerms(engine->Save());
        engine->Save().SaveInt(DailyRewardsCalendar::kLastDayKey, WallClock::LocalDayNumber(engine->clock.Now()));
    }
    void TearDown() override {
        if (engine) {
            engine->SetInputSource({});
            engine->events.SetEmitObserver({});
            engine->scenes.Unload();
        }
        window.reset();
        runs.reset();
        engine.reset();
        if (TTF_WasInit()) TTF_Quit();
        SDL_Quit();
    }

    std::filesystem::path folder;
    SceneCatalog catalog;
    std::unique_ptr<Engine> engine;
    std::optional<LevelRunRecorder> runs;
    std::unique_ptr<GameWindow> window;
    bool won = false;

private:
    std::string folderName_;
};

}  // namespace vortex::app
