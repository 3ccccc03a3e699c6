// The desktop program's parts on their own: its command line, the frame-time clamp, the pointer's
// way from the window to the reference screen, and pausing a level when the window loses focus.
#include "DesktopGame.h"
#include "DesktopOptions.h"
#include "DesktopWindow.h"
#include "GameWindow.h"

#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/save/MemorySaveFile.h"
#include "scenes/SceneCatalog.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vortex::app {
namespace {

// Parsing, clamping and pointer mapping are checked as plain calls that need no SDL start-up.
// Tests that open a window start SDL video themselves and keep the window in an inner block, so
// that it is destroyed before SDL_Quit. The focus tests open no window: RunningScene loads a scene
// into an engine and counts the pause-button events that PauseRunningLevel causes. The last test
// hands one engine, and the save inside it, to two windows in turn, which is how the fullscreen
// choice gets from one to the other.
TEST(DesktopOptions, DeveloperOptionsAreReadAndCheckedTogether) {
    const DesktopParseResult ok = ParseDesktopOptions(
        {"--level", "3", "--bot", "--quit-at-end", "--quit-after", "2.5", "--screenshot", "a.png", "--at", "4"});
    ASSERT_TRUE(ok.options) << ok.error;
    EXPECT_EQ(ok.options->level, 3);
    EXPECT_TRUE(ok.options->bot);
    EXPECT_TRUE(ok.options->quitAtEnd);
    EXPECT_DOUBLE_EQ(ok.options->quitAfter, 2.5);
    EXPECT_DOUBLE_EQ(ok.options->screenshotAt, 4.0);
    const DesktopParseResult traced = ParseDesktopOptions({"--level", "3", "--frames", "600", "--trace", "-"});
    ASSERT_TRUE(traced.options) << traced.error;
    EXPECT_EQ(traced.options->frames, 600);
    EXPECT_EQ(traced.options->tracePath, "-");

    // A refused command line comes back with empty options. "--at 2" is well formed and accepted
    // above beside --screenshot, so its refusal here shows that options are also checked against
    // each other.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--quit-after", "0"}, {"--quit-after"}, {"--at", "2"}, {"--level", "x"}, {"--frames", "0"},
          {"--trace"}}) {
        EXPECT_FALSE(ParseDesktopOptions(bad).options) << bad.front();
    }
}

TEST(DesktopFrameClock, AStallIsPlayedAsOneShortFrame) {
    // An ordinary frame passes through unchanged, two seconds are cut to kMaxFrameSeconds, and a
    // negative time becomes zero so that the game never runs backwards.
    EXPECT_FLOAT_EQ(ClampFrameSeconds(1.0 / 60.0), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(ClampFrameSeconds(2.0), kMaxFrameSeconds);
    EXPECT_FLOAT_EQ(ClampFrameSeconds(-0.01), 0.0f);
}

TEST(DesktopWindowPointer, LetterboxedPointsBecomeReferencePixelsFromTheBottomLeft) {
    Vector2 at;
    // Only y is turned over: 20 pixels below the top of the 720-pixel picture is 720 - 20 = 700
    // above its bottom.
    ASSERT_TRUE(DesktopWindow::LogicalToReference(100.0f, 20.0f, at));
    EXPECT_FLOAT_EQ(at.x, 100.0f);
    EXPECT_FLOAT_EQ(at.y, 700.0f);
    // Points off the picture are reported by the return value, so a caller has to test it before
    // using the point: x = -3 lies left of the picture and y = 721 just below it.
    EXPECT_FALSE(DesktopWindow::LogicalToReference(-3.0f, 20.0f, at)) << "a click on the letterbox bar";
    EXPECT_FALSE(DesktopWindow::LogicalToReference(100.0f, 721.0f, at));
}

TEST(DesktopWindowFullscreen, TogglesBothWaysAndKeepsTheReferenceScale) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        DesktopWindow window;
        std::string error;
        ASSERT_TRUE(window.Open(false, RendererChoice::Auto, error)) << error;
        EXPECT_FALSE(window.IsFullscreen());
        // Opened windowed, the window maps one reference pixel to one output pixel, within a
        // hundredth.
        EXPECT_NEAR(window.OutputScale(), 1.0f, 0.01f);
        window.ToggleFullscreen();
        EXPECT_TRUE(window.IsFullscreen());
        window.ToggleFullscreen();
        EXPECT_FALSE(window.IsFullscreen());
    }
    SDL_Quit();
}

TEST(DesktopWindowRenderer, SoftwareRasterisersAreRecognisedByName) {
    for (const char* name : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer", "Mesa swrast"}) {
        EXPECT_TRUE(IsSoftwareRasteriser(name)) << name;
    }
    // The empty name counts as hardware, so a driver that gives no name is not taken for a
    // software rasteriser.
    for (const char* name : {"", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce RTX 3060/PCIe/SSE2"}) {
        EXPECT_FALSE(IsSoftwareRasteriser(name)) << name;
    }
    EXPECT_EQ(ParseRendererChoice("software"), RendererChoice::Software);
    // An unaccepted spelling gives nullopt rather than a default choice, which leaves the caller
    // to report it.
    EXPECT_EQ(ParseRendererChoice("GPU"), std::nullopt);
}

TEST(DesktopWindowRenderer, AutoDrawsInSoftwareWhereOpenGlIsASoftwareRasteriser) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    std::string gpuName;
    std::string glName;
    {
        DesktopWindow window;
        std::string error;
        ASSERT_TRUE(window.Open(false, RendererChoice::Gpu, error)) << error;
        gpuName = window.Describe();
        // Read while the Gpu window is still open, because an OpenGL renderer name belongs to a
        // live context. The strings outlive the window and tell the checks at the end which result
        // to expect from Auto.
        glName = CurrentGlRendererName();
        // Whatever the driver, the window keeps its reference scale and pointer mapping.
        EXPECT_NEAR(window.OutputScale(), 1.0f, 0.01f);
    }
    std::string autoName;
    std::string softwareName;
    {
        DesktopWindow window;
        std::string error;
        ASSERT_TRUE(window.Open(false, RendererChoice::Auto, error)) << error;
        autoName = window.Describe();
    }
    {
        DesktopWindow window;
        std::string error;
        ASSERT_TRUE(window.Open(false, RendererChoice::Software, error)) << error;
        softwareName = window.Describe();
        EXPECT_FALSE(window.WaitsForVsync());
        EXPECT_NEAR(window.OutputScale(), 1.0f, 0.01f);
    }
    SDL_Quit();
    // rfind with position 0 can match only at the start, so this asks whether the description
    // begins with "software".
    EXPECT_EQ(softwareName.rfind("software", 0), 0u) << softwareName;
    // Under Xvfb OpenGL is Mesa's llvmpipe: auto must not draw through it; on a real GPU it does.
    if (IsSoftwareRasteriser(glName)) {
        EXPECT_EQ(autoName, "software (in place of OpenGL on " + glName + ")");
    } else {
        // Only the first six characters are compared, so the two descriptions may differ in their
        // details.
        EXPECT_EQ(autoName.substr(0, 6), gpuName.substr(0, 6));
    }
}

// A scene that has started, as the window runs it.
struct RunningScene {
    // The callbacks capture this, so the object must stay where it was built. They are set before
    // LoadNow, which needs the builder, and one frame is then run so that the scene has started
    // when a test looks at it. A failed load is only an EXPECT because a fatal assertion cannot be
    // used in a constructor.
    explicit RunningScene(int buildIndex) {
        engine.scenes.SetBuilder([this](Scene& scene, std::string& error) { return catalog.Build(scene, error); });
        engine.scenes.SetSceneExists([this](int index) { return catalog.SceneExists(index); });
        engine.events.SetEmitObserver([this](std::string_view name, const Payload*) {
            if (name == EventName::PauseButton) ++pauseButtons;
        });
        std::string error;
        EXPECT_TRUE(engine.scenes.LoadNow(buildIndex, &error)) << error;
        engine.RunFrame(1.0f / 60.0f);
    }
    // Without a GameManager the state reads as MainMenu, so the call also works where no level is
    // loaded.
    GameState State() const { return GameManager::instance ? GameManager::instance->ReturnGameState() : GameState::MainMenu; }

    // Declared before the engine and so destroyed after it, since the engine's callbacks use the
    // catalog.
    SceneCatalog catalog;
    Engine engine{1};
    int pauseButtons = 0;
};

TEST(DesktopFocus, LosingFocusPausesARunningLevelThroughItsOwnPauseButtonOnce) {
    RunningScene level(1);
    ASSERT_EQ(level.State(), GameState::Running);
    // No frame is run between this call and the checks, so the pause has to take effect within the
    // call itself.
    EXPECT_TRUE(PauseRunningLevel(level.engine));
    EXPECT_EQ(level.State(), GameState::Paused);
    EXPECT_EQ(level.pauseButtons, 1);
    // The search includes inactive objects, so a missing panel and a hidden one fail at different
    // checks.
    const GameObject* panel = level.engine.ActiveScene()->FindIncludingInactive("PausePanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ActiveSelf()) << "the level's own pause panel shows";
    // Focus lost again while paused: the pause button would resume, so nothing is sent.
    EXPECT_FALSE(PauseRunningLevel(level.engine));
    EXPECT_EQ(level.pauseButtons, 1);
    EXPECT_EQ(level.State(), GameState::Paused);
}

TEST(DesktopFocus, NothingIsPausedOnTheMenuOrOnceALevelIsWon) {
    {
        // GameManager::instance is shared by all scenes, so this level is gone before the menu is
        // built.
        RunningScene level(1);
        GameManager::instance->UpdateGameState(GameState::Victory);
        EXPECT_FALSE(PauseRunningLevel(level.engine));
        EXPECT_EQ(level.State(), GameState::Victory);
    }
    RunningScene menu(0);
    EXPECT_FALSE(PauseRunningLevel(menu.engine));
    EXPECT_EQ(menu.pauseButtons, 0);
}

// The window keeps to its smallest size, the fullscreen choice outlives the run, and two F11
// presses at a small size leave the picture scaled to the window, not zoomed in.
TEST(GameWindowSize, TheMinimumSizeHoldsAndFullscreenIsRememberedAndUndoneCleanly) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        Engine engine{1};
        // A save in memory starts empty, so no fullscreen choice from an earlier run can reach the
        // first Open.
        engine.SetSaveFile(std::make_unique<MemorySaveFile>());
        SceneCatalog catalog;
        engine.scenes.SetBuilder([&catalog](Scene& scene, std::string& error) { return catalog.Build(scene, error); });
        std::string error;
        ASSERT_TRUE(engine.scenes.LoadNow(0, &error)) << error;
        {
            GameWindow window(engine);
            ASSERT_TRUE(window.Open(WasFullscreen(engine.Save()), RendererChoice::Auto, error)) << error;
            EXPECT_FALSE(window.Window().IsFullscreen());
            SDL_SetWindowSize(window.Window().Window(), 50, 50);
            // The size is read only after a few steps, which give the window time to handle the
            // resize request.
            for (int i = 0; i < 5; ++i) window.Step();
            int w = 0, h = 0;
            SDL_GetWindowSize(window.Window().Window(), &w, &h);
            EXPECT_GE(w, DesktopWindow::kMinimumWidth);
            EXPECT_GE(h, DesktopWindow::kMinimumHeight);

            window.ToggleFullscreen();
            for (int i = 0; i < 3; ++i) window.Step();
            window.ToggleFullscreen();
            for (int i = 0; i < 3; ++i) window.Step();
            EXPECT_FALSE(window.Window().IsFullscreen());
            // Scene() and Window() each report a scale; if the scene kept the fullscreen one, they
            // would differ here.
            EXPECT_NEAR(window.Scene().OutputScale(), window.Window().OutputScale(), 0.01f);
            window.ToggleFullscreen();
            // Checked without another Step, so the toggle itself must have recorded the choice.
            EXPECT_TRUE(WasFullscreen(engine.Save()));
        }
        GameWindow again(engine);
        ASSERT_TRUE(again.Open(WasFullscreen(engine.Save()), RendererChoice::Auto, error)) << error;
        EXPECT_TRUE(again.Window().IsFullscreen());
        // The builder refers to the catalog, which is destroyed before the engine, so the scene is
        // unloaded while both still exist.
        engine.scenes.Unload();
    }
    SDL_Quit();
}

}  // namespace
}  // namespace vortex::app
