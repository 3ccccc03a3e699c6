#include "DesktopGame.h"

#include "ArtLibrary.h"
#include "GameWindow.h"
#include "RunStats.h"
#include "SceneRenderer.h"
#include "SdlAudioMixer.h"
#include "TextPainter.h"

#include "Bot.h"
#include "InputScript.h"
#include "RunSummary.h"
#include "ScriptPlayer.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/net/OnlineServices.h"
#include "platform/save/SqliteSaveFile.h"
#include "scenes/LevelLocator.h"
#include "scenes/SceneCatalog.h"
#include "wiring/EventName.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace vortex::app {

float ClampFrameSeconds(double seconds) {
    if (!(seconds > 0.0)) return 0.0f;
    return static_cast<float>(std::min<double>(seconds, kMaxFrameSeconds));
}

namespace {

constexpr int kExitBadInput = 2;
constexpr int kExitLevelLost = 3;
constexpr float kFixedStep = 1.0f / 60.0f;
constexpr float kReferenceWidth = 1280.0f;
constexpr float kReferenceHeight = 720.0f;

void Fail(const std::string& line) { std::fprintf(stderr, "marble-vortex: %s\n", line.c_str()); }

// What the run plays: the scene catalogue, the first scene, the scripted inputs.
struct GameSetup {
    SceneCatalog catalog;
    int buildIndex = 1;
    std::vector<sim::ScriptInput> inputs;
};

// Everything the player or the developer gave is checked before a window opens.
bool PrepareGame(const DesktopOptions& o, GameSetup& setup) {
    if (!o.scriptPath.empty()) {
        sim::ScriptParseResult script = sim::LoadInputScript(o.scriptPath);
        if (!script.error.empty()) {
            Fail(script.error);
            return false;
        }
        setup.inputs = std::move(script.inputs);
    }
    if (!o.levelFile.empty()) {
        LevelLoadResult fromFile = LoadLevelFile(o.levelFile);
        if (!fromFile.Ok()) {
            Fail(fromFile.error);
            return false;
        }
        setup.buildIndex = fromFile.level->level;
        setup.catalog.UseLevelFile(o.levelFile);
        return true;
    }
    // The game opens on its main menu; --level N starts a level straight away.
    setup.buildIndex = o.level >= 0 ? o.level : 0;
    if (setup.buildIndex > 0) {
        if (LevelLoadResult check = setup.catalog.LoadDefinition(setup.buildIndex); !check.Ok()) {
            Fail(check.error);
            return false;
        }
    }
    return true;
}

std::uint64_t SeedFor(const DesktopOptions& o, bool deterministic) {
    if (o.seed != 0) return o.seed;
    if (deterministic) return 1;
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) | 1u;
}

void ConnectScenes(Engine& engine, GameSetup& setup) {
    SceneCatalog* catalog = &setup.catalog;
    engine.scenes.SetBuilder([catalog](Scene& scene, std::string& error) { return catalog->Build(scene, error); });
    engine.scenes.SetSceneExists([catalog](int index) { return catalog->SceneExists(index); });
}

// The save file: the given folder, or the player's data folder. When it cannot be opened the game
// still plays, on a save that lives only as long as the run, and says so once.
void OpenSave(Engine& engine, const std::string& folder) {
    if (folder.empty()) return;
    SaveFileOpenResult save = OpenSaveFileIn(folder, engine.log);
    if (!save.Ok()) {
        Fail("progress will not be kept: " + save.error);
        return;
    }
    engine.SetSaveFile(std::move(save.file));
}

std::string PlayerDataFolder() {
    char* path = SDL_GetPrefPath("MarbleVortex", "marble-vortex");
    if (!path) return {};
    std::string folder = path;
    SDL_free(path);
    return folder;
}

// The developer's drivers: a script and the bot feed the same input step the player's hand does.
// They feed the engine's input step for as long as they live.
struct Drivers {
    Drivers(Engine& engine, std::vector<sim::ScriptInput> inputs, bool withBot) : script(std::move(inputs)) {
        if (withBot) bot.emplace(engine);
        engine.SetInputSource([this, &engine] {
            script.Feed(engine);
            if (bot) bot->Feed();
        });
    }
    Drivers(const Drivers&) = delete;
    Drivers& operator=(const Drivers&) = delete;

    sim::ScriptPlayer script;
    std::optional<sim::Bot> bot;
};

// How the level ended, from the events the game emitted.
struct Outcome {
    bool won = false;
    bool lost = false;
};

void WatchEvents(Engine& engine, SceneRenderer& renderer, Outcome& outcome) {
    engine.events.SetEmitObserver([&engine, &renderer, &outcome](std::string_view name, const Payload*) {
        if (name == EventName::ShowVictoryScreen) outcome.won = true;
        if (name == EventName::LevelLost) outcome.lost = true;
        if (name == EventName::WonPointLocation) {
            renderer.AddVictoryFlag(engine.events.GetGroupVector3(EventName::WonPointLocation, 0));
        }
    });
}

int FinishAtEnd(const Engine& engine, const Outcome& outcome, long long frames) {
    std::printf("{\"summary\":{%s}}\n", sim::DescribeRun(engine, frames).c_str());
    std::fflush(stdout);
    return outcome.lost && !outcome.won ? kExitLevelLost : 0;
}

// --- one moment of a level as a picture ---

int RunScreenshot(const DesktopOptions& o, GameSetup& setup, RunStats& stats) {
    if (SDL_Init(0) != 0) {
        Fail(std::string("cannot start SDL: ") + SDL_GetError());
        return kExitBadInput;
    }
    // Drawn without a window, by SDL's own software renderer: the same picture on every machine,
    // with or without a display.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kReferenceWidth),
                                                         static_cast<int>(kReferenceHeight), 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!renderer) {
        Fail(std::string("cannot draw the picture: ") + SDL_GetError());
        if (target) SDL_FreeSurface(target);
        return kExitBadInput;
    }
    int status = 0;
    {
        ArtLibrary art(renderer);
        TextPainter text(renderer);
        std::string error;
        if (!text.Open(VORTEX_FONT_DIR, error)) Fail(error + "; the picture has no text");
        SceneRenderer scene(renderer, art, text);
        scene.SetOutputScale(1.0f);

        Engine engine(SeedFor(o, true));
        OpenSave(engine, o.saveDir);
        Outcome outcome;
        WatchEvents(engine, scene, outcome);
        ConnectScenes(engine, setup);
        if (!engine.scenes.LoadNow(setup.buildIndex, &error)) {
            Fail(error);
            status = kExitBadInput;
        } else {
            Drivers drivers(engine, std::move(setup.inputs), o.bot);
            bool drawThisFrame = false;
            engine.SetRenderer([&] {
                if (!drawThisFrame) {
                    scene.Observe(engine);
                    return;
                }
                SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
                SDL_RenderClear(renderer);
                scene.Draw(engine);
            });
            // The moment is counted in fixed frames from the level's start, as headless runs are.
            const long long frames = std::max<long long>(1, std::llround(o.screenshotAt / kFixedStep));
            for (long long i = 0; i < frames && !engine.QuitRequested(); ++i) {
                drawThisFrame = i + 1 == frames;
                engine.RunFrame(kFixedStep);
            }
            SDL_RenderPresent(renderer);
            SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, target->w, target->h, 32, SDL_PIXELFORMAT_RGBA32);
            if (!shot || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0 ||
                IMG_SavePNG(shot, o.screenshotPath.c_str()) != 0) {
                Fail("cannot save the picture to " + o.screenshotPath + ": " + SDL_GetError());
                status = kExitBadInput;
            } else {
                stats.MarkFirstFrame();
                std::printf("marble-vortex: saved %s (scene %d after %.2f s)\n", o.screenshotPath.c_str(),
                            engine.scenes.ActiveBuildIndex(), static_cast<double>(frames) * kFixedStep);
            }
            if (shot) SDL_FreeSurface(shot);
            engine.scenes.Unload();
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
    return status;
}

// --- the window ---

// Why the video driver SDL settled on shows nothing, or nullptr when it shows the window. An
// off-screen driver asked for by name (SDL_VIDEODRIVER) is the caller's choice and is kept.
const char* NoVisibleDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return "no video driver";
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") return nullptr;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked && name == asked) return nullptr;
    return "DISPLAY is not set and no other display was found";
}

int RunWindow(const DesktopOptions& o, GameSetup& setup, RunStats& stats) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Fail(std::string("no display to open the game's window on (") + SDL_GetError() +
             ").\n  Play without a window instead: ./play --headless --level 1 --bot --trace -");
        return kExitBadInput;
    }
    // With no display SDL falls back to drawing off screen, where nobody sees the game.
    if (const char* reason = NoVisibleDisplay()) {
        SDL_Quit();
        Fail(std::string("no display to open the game's window on (") + reason +
             ").\n  Play without a window instead: ./play --headless --level 1 --bot --trace -");
        return kExitBadInput;
    }
    // Controllers are welcome, not needed: without them the game plays on mouse, touch and keys.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) SDL_Log("marble-vortex: no game controllers: %s", SDL_GetError());
    int status = 0;
    {
        Engine engine(SeedFor(o, false));
        OpenSave(engine, o.saveDir.empty() ? PlayerDataFolder() : o.saveDir);
        // The leaderboard service of the build settings beside the game (the local one by default).
        // Headless runs and pictures stay offline: they never post a score.
        ConnectOnlineServices(engine, LevelLocator::DefaultDataDir() + "/" + kBuildSettingsFileName);
        // The review dialog's link opens in the player's browser.
        engine.storeReview.SetUrlOpener(
            [](std::string_view address) { return SDL_OpenURL(std::string(address).c_str()) == 0; });
        // Sound: without a device the mixer is the silent one, with one log line. The engine (and
        // with it the mixer) goes before SDL_Quit at the end of this block.
        engine.SetAudioMixer(CreateSdlAudioMixer(engine.log));
        // --no-sound / --no-music silence this run only; the settings in the save file stay as they are.
        if (!o.sound) engine.audio().SetSoundVolume(0.0f);
        if (!o.music) engine.audio().SetMusicVolume(0.0f);

        GameWindow window(engine);
        std::string error;
        if (!window.Open(o.fullscreen.value_or(WasFullscreen(engine.Save())), error)) {
            Fail(error + "\n  Play without a window instead: ./play --headless --level 1 --bot --trace -");
            status = kExitBadInput;
        } else {
            Outcome outcome;
            WatchEvents(engine, window.Scene(), outcome);
            ConnectScenes(engine, setup);
            if (!engine.scenes.LoadNow(setup.buildIndex, &error)) {
                Fail(error);
                status = kExitBadInput;
            } else {
                Drivers drivers(engine, std::move(setup.inputs), o.bot);
                long long frames = 0;
                while (!engine.QuitRequested() && window.Step()) {
                    ++frames;
                    if (window.LastPass().presented) {
                        // The first frame makes every picture of the scene; it is reported as the start-up time.
                        if (stats.HasFirstFrame()) stats.AddFrame(window.LastPass().simulation, window.LastPass().drawing);
                        stats.MarkFirstFrame();
                    }
                    if (o.quitAtEnd && (outcome.won || outcome.lost)) {
                        status = FinishAtEnd(engine, outcome, frames);
                        break;
                    }
                    if (o.quitAfter > 0.0 && stats.Elapsed() >= o.quitAfter) break;
                }
                engine.SetInputSource({});
                if (o.stats) std::printf("renderer: %s\n", window.Window().Describe().c_str());
            }
        }
        engine.events.SetEmitObserver({});
        engine.scenes.Unload();
    }
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
    return status;
}

}  // namespace

int RunDesktop(const DesktopOptions& o) {
    RunStats stats;
    GameSetup setup;
    if (!PrepareGame(o, setup)) return kExitBadInput;
    const int status = o.screenshotPath.empty() ? RunWindow(o, setup, stats) : RunScreenshot(o, setup, stats);
    if (o.stats) std::printf("%s", stats.Report().c_str());
    return status;
}

}  // namespace vortex::app
