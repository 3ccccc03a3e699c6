#include "DesktopGame.h"

#include "ArtLibrary.h"
#include "DesktopWindow.h"
#include "InterimPanels.h"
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
#include "platform/save/SqliteSaveFile.h"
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
    // Until the menus exist the game opens on level 1; --level 0 shows the title screen.
    setup.buildIndex = o.level >= 0 ? o.level : 1;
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
struct Drivers {
    explicit Drivers(std::vector<sim::ScriptInput> inputs) : script(std::move(inputs)) {}
    sim::ScriptPlayer script;
    std::optional<sim::Bot> bot;
};

// How the level ended, from the events the game emitted.
struct Outcome {
    bool won = false;
    bool lost = false;
};

void WatchEvents(Engine& engine, InterimPanels& panels, SceneRenderer& renderer, Outcome& outcome) {
    engine.events.SetEmitObserver([&engine, &panels, &renderer, &outcome](std::string_view name, const Payload*) {
        panels.OnEmit(name);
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
        InterimPanels panels(setup.buildIndex > 0 ? setup.buildIndex : 1);
        Outcome outcome;
        WatchEvents(engine, panels, scene, outcome);
        ConnectScenes(engine, setup);
        if (!engine.scenes.LoadNow(setup.buildIndex, &error)) {
            Fail(error);
            status = kExitBadInput;
        } else {
            Drivers drivers(std::move(setup.inputs));
            if (o.bot) drivers.bot.emplace(engine);
            engine.SetInputSource([&] {
                drivers.script.Feed(engine);
                if (drivers.bot) drivers.bot->Feed();
            });
            bool drawThisFrame = false;
            engine.SetRenderer([&] {
                if (!drawThisFrame) {
                    scene.Observe(engine);
                    return;
                }
                SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
                SDL_RenderClear(renderer);
                scene.Draw(engine);
                panels.Draw(engine, scene);
            });
            // The moment is counted in fixed frames from the level's start, as headless runs are.
            const long long frames = std::max<long long>(1, std::llround(o.screenshotAt / kFixedStep));
            for (long long i = 0; i < frames && !engine.QuitRequested(); ++i) {
                drawThisFrame = i + 1 == frames;
                engine.RunFrame(kFixedStep);
                panels.AfterFrame(engine);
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

bool IsTouchMouse(Uint32 which) { return which == SDL_TOUCH_MOUSEID; }

int RunWindow(const DesktopOptions& o, GameSetup& setup, RunStats& stats) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Fail(std::string("no display to open the game's window on (") + SDL_GetError() +
             ").\n  Play without a window instead: ./play --headless --level 1 --bot --trace -");
        return kExitBadInput;
    }
    int status = 0;
    {
        DesktopWindow window;
        std::string error;
        if (!window.Open(o.fullscreen, error)) {
            Fail(error + "\n  Play without a window instead: ./play --headless --level 1 --bot --trace -");
            SDL_Quit();
            return kExitBadInput;
        }
        SDL_Renderer* renderer = window.Renderer();
        ArtLibrary art(renderer);
        TextPainter text(renderer);
        if (!text.Open(VORTEX_FONT_DIR, error)) Fail(error + "; playing without text");
        SceneRenderer scene(renderer, art, text);
        scene.SetOutputScale(window.OutputScale());

        Engine engine(SeedFor(o, false));
        OpenSave(engine, o.saveDir.empty() ? PlayerDataFolder() : o.saveDir);
        // Sound: without a device the mixer is the silent one, with one log line. The engine (and
        // with it the mixer) goes before SDL_Quit at the end of this block.
        engine.SetAudioMixer(CreateSdlAudioMixer(engine.log));
        // --no-sound / --no-music silence this run only; the settings in the save file stay as they are.
        if (!o.sound) engine.audio().SetSoundVolume(0.0f);
        if (!o.music) engine.audio().SetMusicVolume(0.0f);
        InterimPanels panels(setup.buildIndex > 0 ? setup.buildIndex : 1);
        Outcome outcome;
        WatchEvents(engine, panels, scene, outcome);
        ConnectScenes(engine, setup);
        if (!engine.scenes.LoadNow(setup.buildIndex, &error)) {
            Fail(error);
            SDL_Quit();
            return kExitBadInput;
        }
        Drivers drivers(std::move(setup.inputs));
        if (o.bot) drivers.bot.emplace(engine);
        engine.SetInputSource([&] {
            drivers.script.Feed(engine);
            if (drivers.bot) drivers.bot->Feed();
        });
        bool minimised = false;
        double drawSeconds = 0.0;
        engine.SetRenderer([&] {
            if (minimised) return;
            const Uint64 t0 = SDL_GetPerformanceCounter();
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            scene.Draw(engine);
            panels.Draw(engine, scene);
            drawSeconds = static_cast<double>(SDL_GetPerformanceCounter() - t0) / static_cast<double>(SDL_GetPerformanceFrequency());
        });

        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        Uint64 last = SDL_GetPerformanceCounter();
        long long frames = 0;
        bool running = true;
        auto press = [&](Vector2 at) {
            if (!panels.HandlePress(engine, at)) engine.input.PressPointer(at);
        };
        while (running) {
            SDL_Event ev;
            while (SDL_PollEvent(&ev)) {
                switch (ev.type) {
                    case SDL_QUIT: running = false; break;
                    case SDL_WINDOWEVENT:
                        switch (ev.window.event) {
                            case SDL_WINDOWEVENT_FOCUS_LOST: panels.PauseIfRunning(engine); break;
                            case SDL_WINDOWEVENT_MINIMIZED:
                            case SDL_WINDOWEVENT_HIDDEN:
                                panels.PauseIfRunning(engine);
                                minimised = true;
                                break;
                            case SDL_WINDOWEVENT_RESTORED:
                            case SDL_WINDOWEVENT_SHOWN:
                            case SDL_WINDOWEVENT_EXPOSED: minimised = false; break;
                            case SDL_WINDOWEVENT_SIZE_CHANGED: scene.SetOutputScale(window.OutputScale()); break;
                            default: break;
                        }
                        break;
                    case SDL_RENDER_TARGETS_RESET: scene.InvalidateStaticLayer(); break;
                    case SDL_RENDER_DEVICE_RESET:
                        scene.ReleaseTextures();
                        art.Release();
                        text.Release();
                        break;
                    case SDL_KEYDOWN: {
                        if (ev.key.repeat) break;
                        const SDL_Keycode key = ev.key.keysym.sym;
                        const bool alt = (ev.key.keysym.mod & KMOD_ALT) != 0;
                        if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
                            window.ToggleFullscreen();
                        } else if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
                            if (!panels.HandleBack(engine)) engine.input.PressBack();
                        } else if (key == SDLK_r) {
                            panels.HandleKey(engine, 'r');
                        } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE) {
                            panels.HandleKey(engine, '\n');
                        }
                        break;
                    }
                    case SDL_MOUSEBUTTONDOWN: {
                        if (ev.button.button != SDL_BUTTON_LEFT || IsTouchMouse(ev.button.which)) break;
                        Vector2 at;
                        if (DesktopWindow::LogicalToReference(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y), at)) press(at);
                        break;
                    }
                    case SDL_MOUSEMOTION: {
                        if (IsTouchMouse(ev.motion.which)) break;
                        Vector2 at;
                        if (DesktopWindow::LogicalToReference(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y), at)) {
                            engine.input.MovePointer(at);
                        }
                        break;
                    }
                    case SDL_FINGERDOWN:
                    case SDL_FINGERMOTION: {
                        int w = 0, h = 0;
                        SDL_GetWindowSize(window.Window(), &w, &h);
                        Vector2 at;
                        if (!window.ToReference(ev.tfinger.x * static_cast<float>(w), ev.tfinger.y * static_cast<float>(h), at)) break;
                        if (ev.type == SDL_FINGERDOWN) {
                            press(at);
                        } else {
                            engine.input.MovePointer(at);
                        }
                        break;
                    }
                    default: break;
                }
            }
            if (!running || engine.QuitRequested()) break;

            const Uint64 now = SDL_GetPerformanceCounter();
            const float step = ClampFrameSeconds(static_cast<double>(now - last) / frequency);
            last = now;
            drawSeconds = 0.0;
            const Uint64 frameStart = SDL_GetPerformanceCounter();
            engine.RunFrame(step);
            const double frameSeconds = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
            panels.AfterFrame(engine);
            ++frames;
            if (minimised) {
                SDL_Delay(16);  // nothing to show, and vsync does not wait for a hidden window
            } else {
                const Uint64 presentStart = SDL_GetPerformanceCounter();
                SDL_RenderPresent(renderer);
                const double presentSeconds = static_cast<double>(SDL_GetPerformanceCounter() - presentStart) / frequency;
                // The first frame makes every picture of the level; it is reported as the start-up time.
                if (stats.HasFirstFrame()) stats.AddFrame(frameSeconds - drawSeconds, drawSeconds + presentSeconds);
                stats.MarkFirstFrame();
            }
            if (o.quitAtEnd && (outcome.won || outcome.lost)) {
                status = FinishAtEnd(engine, outcome, frames);
                break;
            }
            if (engine.QuitRequested()) break;
            if (o.quitAfter > 0.0 && stats.Elapsed() >= o.quitAfter) break;
        }
        if (o.stats) std::printf("renderer: %s\n", window.Describe().c_str());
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
