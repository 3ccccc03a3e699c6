// The window's input against its fixed steps: a key pressed before a pass that runs no step waits
// for the next step, and one pressed before a pass that runs several acts in the first of them only.
// Each Esc in a running level toggles the pause exactly once, so a lost press leaves the state as it
// was and a doubled one toggles it back.
#include "GameWindow.h"

#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "scenes/SceneCatalog.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortex::app {
namespace {

void PushEscape() {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event ev{};
        ev.type = type;
        ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        ev.key.keysym.sym = SDLK_ESCAPE;
        ev.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        SDL_PushEvent(&ev);
    }
}

TEST(WindowInput, EveryKeyActsOnceWhateverNumberOfStepsItsPassRuns) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER), 0) << SDL_GetError();
    {
        SceneCatalog catalog;
        Engine engine(3);
        engine.scenes.SetBuilder([&catalog](Scene& scene, std::string& error) { return catalog.Build(scene, error); });
        engine.scenes.SetSceneExists([&catalog](int index) { return catalog.SceneExists(index); });
        int toggles = 0;
        engine.events.SetEmitObserver([&toggles](std::string_view name, const Payload*) {
            if (name == EventName::PauseButton) ++toggles;
        });
        GameWindow window(engine);
        std::string error;
        ASSERT_TRUE(window.Open(false, RendererChoice::Auto, error)) << error;
        ASSERT_TRUE(engine.scenes.LoadNow(3, &error)) << error;
        for (int i = 0; i < 30; ++i) window.StepFor(1.0 / 60.0);
        ASSERT_TRUE(GameManager::instance);
        ASSERT_EQ(GameManager::instance->ReturnGameState(), GameState::Running);

        const double step = 1.0 / 60.0;
        struct Passes {
            const char* name;
            std::vector<double> seconds;  // the passes after the key, each counted as that much time
        };
        const std::vector<Passes> cases = {
            {"one step", {step}},
            {"two passes without a step, then one", {step / 3, step / 3, step / 3}},
            {"three steps in one pass", {3 * step}},
            {"a stall: three steps, the rest dropped", {0.5}},
            {"144 Hz", {step / 2.4, step / 2.4, step / 2.4}},
        };
        bool paused = false;
        for (const Passes& c : cases) {
            const int before = toggles;
            const long long framesBefore = window.FramesRun();
            PushEscape();
            for (std::size_t i = 0; i < c.seconds.size(); ++i) {
                window.StepFor(c.seconds[i]);
                if (window.FramesRun() == framesBefore) {
                    EXPECT_EQ(toggles, before) << c.name << ": no step, no pause yet";
                }
            }
            EXPECT_GT(window.FramesRun(), framesBefore) << c.name;
            EXPECT_EQ(toggles, before + 1) << c.name;
            paused = !paused;
            EXPECT_EQ(GameManager::instance->ReturnGameState(), paused ? GameState::Paused : GameState::Running) << c.name;
        }
        engine.events.SetEmitObserver({});
        engine.scenes.Unload();
    }
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
}

}  // namespace
}  // namespace vortex::app
