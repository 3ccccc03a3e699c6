// "watch" in a real window: the bot wins level 1, the victory card offers to watch it, the player
// goes to the level grid by clicks, watches the kept run from the level's card (it plays to the
// same win and score), leaves with Esc and is back on the grid. Watching changes nothing in the
// player's save folder, byte for byte.
#include "PlayerWindow.h"

#include "Bot.h"

#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/UIText.h"
#include "replay/LevelRunRecorder.h"
#include "scenes/SceneCatalog.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

namespace vortex::app {
namespace {

// Every file under folder with its bytes.
std::map<std::string, std::string> FolderBytes(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Keys are paths relative to folder, so two snapshots of the same folder can be compared
        // entry by entry. Directories are skipped, so an empty one leaves no trace in the map.
        if (entry.is_regular_file()) files[entry.path().lexically_relative(folder).string()] = test::ReadAll(entry.path());
    }
    return files;
}

// Adds the step from asking for a watch to starting it: the event observer only notes the level in
// watchAsked, and RunUntil starts the watch once the pass is over. Tests must therefore advance
// through RunUntil after a click that asks for a watch.
class WatchRun : public PlayerWindow {
protected:
    WatchRun() : PlayerWindow("watch") {}

    void SetUp() override {
        PlayerWindow::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the lines below could use an engine that was never made.
        if (HasFatalFailure()) return;
        engine->SetRunWatchCheck([this](int level) { return runs->archive() && runs->archive()->HasBestRun(level); });
        engine->events.SetEmitObserver([this](std::string_view name, const Payload*) {
            // The base fixture's observer also set won; it is set here again because this observer
            // is installed in its place.
            if (name == EventName::ShowVictoryScreen) won = true;
            if (name == EventName::WatchRun) watchAsked = engine->events.GetInt(EventName::WatchRun);
        });
    }
    void TearDown() override {
        // gtest calls TearDown even after a failed SetUp, hence the null checks. The watch is
        // ended and the check that reads runs is cleared before the base class destroys the
        // window, the runs and the engine.
        if (window) window->EndWatch();
        if (engine) engine->SetRunWatchCheck({});
        PlayerWindow::TearDown();
    }

    // Passes of three steps each (the game runs as fast as it draws) until the condition holds.
    bool RunUntil(const std::function<bool()>& condition, double seconds, double passSeconds = 3.0 / 60.0) {
        // The limit is counted in real time, while passSeconds is the game time handed to each
        // pass.
        const Uint64 start = SDL_GetTicks64();
        while (SDL_GetTicks64() - start < static_cast<Uint64>(seconds * 1000.0)) {
            if (!window->StepFor(passSeconds)) return false;
            // As the program does: a "watch" asked for in a pass starts after it.
            if (watchAsked > 0) {
                std::string error;
                std::unique_ptr<RunWatch> watch = WatchKeptRun(*engine, *runs->archive(), watchAsked, error);
                // EXPECT is used because ASSERT returns without a value, which a function
                // returning bool cannot do.
                EXPECT_NE(watch, nullptr) << error;
                window->Watch(std::move(watch));
                watchAsked = 0;
            }
            if (condition()) return true;
        }
        // One last look after the time is up. A condition that is always false turns the call into
        // a plain wait.
        return condition();
    }

    // Gives the first active object of that name that passes check, or null. The scene keeps the
    // object, so the pointer holds only as long as the object stays in it.
    GameObject* Shown(const std::string& name, const std::function<bool(GameObject&)>& check = {}) const {
        for (const auto& object : engine->ActiveScene()->Objects()) {
            if (object->Name() != name || !object->ActiveInHierarchy()) continue;
            if (!check || check(*object)) return object.get();
        }
        return nullptr;
    }

    void PushMouse(Uint32 type, int x, int y) {
        SDL_Event ev{};
        ev.type = type;
        // Motion and button data share one union in SDL_Event, so only the member belonging to the
        // type is filled.
        if (type == SDL_MOUSEMOTION) {
            ev.motion.windowID = SDL_GetWindowID(window->Window().Window());
            ev.motion.x = x;
            ev.motion.y = y;
        } else {
            ev.button.windowID = SDL_GetWindowID(window->Window().Window());
            ev.button.button = SDL_BUTTON_LEFT;
            ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            ev.button.clicks = 1;
            ev.button.x = x;
            ev.button.y = y;
        }
        SDL_PushEvent(&ev);
    }

    // A left click where the object is drawn (reference pixels, origin bottom-left).
    void ClickAt(Vector2 at) {
        int x = 0, y = 0;
        // The y axis is turned over because SDL counts from the top: a point at y 620 lies 100
        // below the top edge. SDL then converts this to window pixels, whatever the window's size.
        SDL_RenderLogicalToWindow(window->Window().Renderer(), at.x, 720.0f - at.y, &x, &y);
        PushMouse(SDL_MOUSEMOTION, x, y);
        PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
        // The press gets steps of its own before the release. These steps bypass RunUntil, so a
        // watch asked for here waits in watchAsked until the next RunUntil call.
        for (int i = 0; i < 3; ++i) window->StepFor(1.0 / 60.0);
        PushMouse(SDL_MOUSEBUTTONUP, x, y);
        for (int i = 0; i < 3; ++i) window->StepFor(1.0 / 60.0);
    }
    void ClickOn(const GameObject& object) {
        const Vector3 at = object.transform().Position();
        ClickAt({at.x, at.y});
    }
    bool ClickShown(const std::string& name) {
        GameObject* object = nullptr;
        if (!RunUntil([&] { return (object = Shown(name)) != nullptr; }, 5.0, 1.0 / 60.0)) return false;
        ClickOn(*object);
        return true;
    }

    // The level whose run was asked for, 0 when no request is waiting.
    int watchAsked = 0;
};

TEST_F(WatchRun, AWonLevelIsWatchedFromTheGridAndLeftWithoutTouchingTheSave) {
    std::string error;
    ASSERT_TRUE(engine->scenes.LoadNow(1, &error)) << error;
    {
        sim::Bot bot(*engine);
        engine->SetInputSource([&bot] { bot.Feed(); });
        ASSERT_TRUE(RunUntil([&] { return won; }, 120.0)) << "the bot wins level 1";
        // The input source holds a reference to bot, so it is cleared before bot goes out of
        // scope.
        engine->SetInputSource({});
    }
    ASSERT_TRUE(runs->archive()->HasBestRun(1)) << "the win is kept";
    EXPECT_TRUE(RunUntil([&] { return Shown(std::string(EventName::WatchRun)) != nullptr; }, 2.0, 1.0 / 60.0))
        << "the victory card offers to watch it";
    window->SavePicture((folder / "victory.png").string(), error);

    // To the level grid: the victory card's main menu button, play, the first world.
    ASSERT_TRUE(ClickShown(std::string(EventName::MainMenuButton)));
    ASSERT_TRUE(RunUntil([&] { return engine->ActiveScene()->BuildIndex() == 0; }, 10.0, 1.0 / 60.0));
    ASSERT_TRUE(ClickShown(std::string(EventName::PlayButton)));
    ASSERT_TRUE(ClickShown("WorldCard1"));
    // A card is recognised by the number written on it, not by the index in its object name.
    auto isLevelOne = [](GameObject& card) {
        for (Transform* child : card.transform().Children()) {
            const UIText* number = child->gameObject().GetComponent<UIText>();
            if (child->gameObject().Name() == "LevelNumber" && number && number->Text() == "1") return true;
        }
        return false;
    };
    GameObject* levelOne = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        for (int i = 0; i < 40 && !levelOne; ++i) levelOne = Shown("LevelCard" + std::to_string(i), isLevelOne);
        return levelOne != nullptr;
    }, 5.0, 1.0 / 60.0));
    GameObject* watchOnCard = nullptr;
    for (Transform* child : levelOne->transform().Children()) {
        if (child->gameObject().Name() == EventName::WatchRun && child->gameObject().ActiveInHierarchy()) watchOnCard = &child->gameObject();
    }
    ASSERT_NE(watchOnCard, nullptr) << "level 1's card offers to watch its run";
    RunUntil([] { return false; }, 0.8, 1.0 / 60.0);  // the grid settles

    std::string error2;
    window->SavePicture((folder / "grid.png").string(), error2);
    // Taken after the win and the walk through the menus, so what those wrote is already included.
    // The pictures go to folder itself, outside save, and do not disturb the comparison.
    const auto before = FolderBytes(folder / "save");
    ASSERT_TRUE(std::any_of(before.begin(), before.end(), [](const auto& file) { return file.first.find("replays") == 0; }))
        << "the save folder holds the kept runs";
    const int gems = engine->Save().LoadInt("gems"), best = engine->Save().LoadInt("highScore1");
    ClickOn(*watchOnCard);
    ASSERT_TRUE(RunUntil([&] { return window->Watching(); }, 2.0, 1.0 / 60.0)) << "the click starts the watch";
    const ReplayRun kept = *runs->archive()->LoadBestRun(1).run;
    // More than 120 frames, about two seconds at 60 steps a second, lets the level get going
    // before its picture is taken.
    ASSERT_TRUE(RunUntil([&] { return window->Watching() && window->Shown().ActiveScene() &&
                                      window->Shown().ActiveScene()->BuildIndex() == 1 && window->Shown().time.SceneFrameCount() > 120; },
                         10.0));
    const auto picture = folder / "watching.png";
    ASSERT_TRUE(window->SavePicture(picture.string(), error)) << error;
    SDL_Surface* shot = test::LoadRgba(picture);
    ASSERT_NE(shot, nullptr);
    EXPECT_GT(test::Measure(shot).distinctColours, 150) << "the watched level is drawn";
    SDL_FreeSurface(shot);

    // The run plays to the end it had: the same result and score in the same frame.
    const RunWatch* watched = window->Watched();
    // Stops up to six frames early so that single steps can reach the end. For a run of 3000
    // frames the wait ends at 2994 or later; a three-step pass from 2993 reaches only 2996.
    // Watching is tested first because watched is usable only while the watch lasts.
    ASSERT_TRUE(RunUntil([&] { return !window->Watching() || watched->Frames() + 6 >= watched->RunFrames(); }, 120.0));
    ASSERT_TRUE(window->Watching());
    ASSERT_TRUE(RunUntil([&] { return watched->Over(); }, 10.0, 1.0 / 60.0));
    EXPECT_EQ(watched->Result(), RunResult::Won);
    EXPECT_EQ(watched->Score(), kept.score);
    RunUntil([] { return false; }, 1.0, 1.0 / 60.0);
    ASSERT_TRUE(window->Watching()) << "the watch stays on its end until the player leaves";

    // Left by the bar's back button: back on the grid, as the player left it.
    ClickAt({WatchBar::kBackX + WatchBar::kBackW * 0.5f, 720.0f - (WatchBar::kBackY + WatchBar::kBackH * 0.5f)});
    EXPECT_FALSE(window->Watching()) << "the bar's back button leaves the watch";
    RunUntil([] { return false; }, 0.5, 1.0 / 60.0);
    EXPECT_EQ(engine->ActiveScene()->BuildIndex(), 0);
    GameObject* cardAgain = nullptr;
    for (int i = 0; i < 40 && !cardAgain; ++i) cardAgain = Shown("LevelCard" + std::to_string(i), isLevelOne);
    ASSERT_NE(cardAgain, nullptr) << "back on the level grid";
    ASSERT_TRUE(GameManager::instance) << "the player's scene singletons are back";

    // Again, and left at once with Esc.
    ClickOn(*watchOnCard);
    ASSERT_TRUE(RunUntil([&] { return window->Watching(); }, 2.0, 1.0 / 60.0));
    SDL_Event esc{};
    esc.type = SDL_KEYDOWN;
    esc.key.state = SDL_PRESSED;
    esc.key.keysym.sym = SDLK_ESCAPE;
    esc.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&esc);
    window->StepFor(1.0 / 60.0);
    EXPECT_FALSE(window->Watching()) << "Esc leaves the watch";
    RunUntil([] { return false; }, 0.5, 1.0 / 60.0);
    EXPECT_EQ(engine->ActiveScene()->BuildIndex(), 0) << "Esc went to the watch, not to the menu behind it";

    EXPECT_EQ(engine->Save().LoadInt("gems"), gems);
    EXPECT_EQ(engine->Save().LoadInt("highScore1"), best);
    // A file added, removed or altered makes the maps differ. Comparing inside EXPECT_TRUE keeps a
    // failure from printing the files' bytes.
    EXPECT_TRUE(FolderBytes(folder / "save") == before) << "watching wrote nothing to the save folder";
}

}  // namespace
}  // namespace vortex::app
