#include "DesktopGame.h"

#include "ArtLibrary.h"
#include "ContactSheet.h"
#include "FontFolder.h"
#include "GameWindow.h"
#include "RunStats.h"
#include "SceneRenderer.h"
#include "SdlAudioMixer.h"
#include "TextPainter.h"

#include "Bot.h"
#include "InputScript.h"
#include "RunSummary.h"
#include "ScriptPlayer.h"
#include "TraceWriter.h"

#include "audio/GameSounds.h"
#include "leaderboard/LB_SubmitRun.h"
#include "level/LevelHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/files/CheckedOutput.h"
#include "platform/net/OnlineServices.h"
#include "platform/save/SqliteSaveFile.h"
#include "platform/services/Analytics.h"
#include "replay/LevelRunRecorder.h"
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
#include <memory>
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
constexpr float kFixedStep = kSimulationStep;
constexpr float kReferenceWidth = 1280.0f;
constexpr float kReferenceHeight = 720.0f;
// How far into each level the contact sheet looks, unless --at says otherwise.
constexpr double kContactSheetSeconds = 4.0;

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
        // The player hears it too, on the first screen.
        engine.Save().ReportTrouble(SaveTrouble::CannotWrite, save.error);
        return;
    }
    engine.SetSaveFile(std::move(save.file));
    // The analytics events and the player's data page live beside the save.
    engine.SetAnalytics(std::make_unique<LocalAnalytics>(engine.clock, engine.log, folder));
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
    bool won = false;  // the victory card came up
    bool lost = false;
    bool levelWon = false;  // the level said it was won (the card follows)
    int watchAsked = 0;     // the level whose kept run the player asked to watch

    // As a headless run's summary says it; a loss in the frame of a win does not count.
    std::string_view Word() const { return levelWon ? "won" : lost ? "lost" : "playing"; }
};

// With a trace, every event is written to it as it is emitted, as a headless run writes it.
void WatchEvents(Engine& engine, SceneRenderer& renderer, Outcome& outcome, sim::TraceWriter* trace = nullptr) {
    engine.events.SetEmitObserver([&engine, &renderer, &outcome, trace](std::string_view name, const Payload* payload) {
        if (trace) trace->WriteEvent(engine, name, payload);
        if (name == EventName::ShowVictoryScreen) outcome.won = true;
        if (name == EventName::LevelWon) outcome.levelWon = true;
        if (name == EventName::LevelLost) outcome.lost = true;
        if (name == EventName::WatchRun) outcome.watchAsked = engine.events.GetInt(EventName::WatchRun);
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

// Plays scene buildIndex from its start for the given seconds of fixed frames and draws the last
// one into the renderer's target; false with the reason when the scene cannot be built.
bool DrawMoment(const DesktopOptions& o, GameSetup& setup, int buildIndex, double seconds, bool bot,
                SDL_Renderer* renderer, SceneRenderer& scene, std::string& error) {
    Engine engine(SeedFor(o, true));
    OpenSave(engine, o.saveDir);
    Outcome outcome;
    WatchEvents(engine, scene, outcome);
    ConnectScenes(engine, setup);
    // The picture shows the desktop's words ("click").
    engine.localisation.SetPointer(Localisation::Pointer::Mouse);
    if (!engine.scenes.LoadNow(buildIndex, &error)) return false;
    {
        Drivers drivers(engine, setup.inputs, bot);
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
        const long long frames = std::max<long long>(1, std::llround(seconds / kFixedStep));
        for (long long i = 0; i < frames && !engine.QuitRequested(); ++i) {
            drawThisFrame = i + 1 == frames;
            engine.RunFrame(kFixedStep);
        }
        SDL_RenderPresent(renderer);
        engine.SetInputSource({});
    }
    engine.events.SetEmitObserver({});
    engine.scenes.Unload();
    return true;
}

// The picture's renderer: SDL's own software renderer into a surface of the reference size (or
// scale times it, drawn as a window of that size draws), the same picture on every machine, with
// or without a display.
struct PictureTarget {
    explicit PictureTarget(double scale = 1.0)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(std::lround(kReferenceWidth * scale)),
                                                 static_cast<int>(std::lround(kReferenceHeight * scale)), 32,
                                                 SDL_PIXELFORMAT_RGBA32)),
          renderer(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr) {
        if (renderer && scale != 1.0)
            SDL_RenderSetLogicalSize(renderer, static_cast<int>(kReferenceWidth), static_cast<int>(kReferenceHeight));
    }
    ~PictureTarget() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    PictureTarget(const PictureTarget&) = delete;
    PictureTarget& operator=(const PictureTarget&) = delete;

    /// The renderer's pixels as an RGBA32 surface (the caller frees it); null on failure.
    SDL_Surface* Read() const {
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGBA32);
        if (shot && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0) {
            SDL_FreeSurface(shot);
            return nullptr;
        }
        return shot;
    }

    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

int RunScreenshot(const DesktopOptions& o, GameSetup& setup, RunStats& stats) {
    if (SDL_Init(0) != 0) {
        Fail(std::string("cannot start SDL: ") + SDL_GetError());
        return kExitBadInput;
    }
    int status = 0;
    {
        PictureTarget target(o.pictureScale);
        if (!target.renderer) {
            Fail(std::string("cannot draw the picture: ") + SDL_GetError());
            status = kExitBadInput;
        } else {
            ArtLibrary art(target.renderer);
            TextPainter text(target.renderer);
            std::string error;
            if (!text.Open(FindFontFolder(), error)) Fail(error + "; the picture has no text");
            SceneRenderer scene(target.renderer, art, text);
            scene.SetOutputScale(static_cast<float>(o.pictureScale));
            if (!DrawMoment(o, setup, setup.buildIndex, o.screenshotAt, o.bot, target.renderer, scene, error)) {
                Fail(error);
                status = kExitBadInput;
            } else if (SDL_Surface* shot = target.Read(); !shot || IMG_SavePNG(shot, o.screenshotPath.c_str()) != 0) {
                Fail("cannot save the picture to " + o.screenshotPath + ": " + SDL_GetError());
                if (shot) SDL_FreeSurface(shot);
                status = kExitBadInput;
            } else {
                SDL_FreeSurface(shot);
                stats.MarkFirstFrame();
                std::printf("marble-vortex: saved %s (scene %d after %.2f s)\n", o.screenshotPath.c_str(), setup.buildIndex,
                            static_cast<double>(std::max<long long>(1, std::llround(o.screenshotAt / kFixedStep))) *
                                kFixedStep);
            }
        }
    }
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
    return status;
}

// Every shipped level a few seconds in, the bot playing (it also declines the pre-game offer that
// would cover the field), shrunk onto one sheet with its number and name.
int RunContactSheet(const DesktopOptions& o, GameSetup& setup) {
    if (SDL_Init(0) != 0) {
        Fail(std::string("cannot start SDL: ") + SDL_GetError());
        return kExitBadInput;
    }
    int status = 0;
    {
        std::vector<int> levels;
        for (int level = 1; level <= LevelHandler::kLastLevelBuildIndex; ++level) {
            if (setup.catalog.SceneExists(level)) levels.push_back(level);
        }
        constexpr int kColumns = 8;
        PictureTarget target;
        ContactSheet sheet(static_cast<int>(levels.size()), kColumns, static_cast<int>(kReferenceWidth),
                           static_cast<int>(kReferenceHeight));
        std::string error;
        if (!target.renderer || !sheet.Ready()) {
            Fail(std::string("cannot draw the contact sheet: ") + SDL_GetError());
            status = kExitBadInput;
        } else {
            if (!sheet.OpenFonts(FindFontFolder(), error)) Fail(error + "; the sheet has no captions");
            ArtLibrary art(target.renderer);
            TextPainter text(target.renderer);
            if (!text.Open(FindFontFolder(), error)) Fail(error + "; the pictures have no text");
            SceneRenderer scene(target.renderer, art, text);
            scene.SetOutputScale(1.0f);
            const double at = o.screenshotAt > 0.0 ? o.screenshotAt : kContactSheetSeconds;
            for (std::size_t i = 0; i < levels.size() && status == 0; ++i) {
                const LevelLoadResult definition = setup.catalog.LoadDefinition(levels[i]);
                const std::string caption = std::to_string(levels[i]) + "  " + (definition.Ok() ? definition.level->name : "");
                SDL_Surface* shot = nullptr;
                if (!DrawMoment(o, setup, levels[i], at, true, target.renderer, scene, error) || !(shot = target.Read())) {
                    Fail("level " + std::to_string(levels[i]) + ": " + (error.empty() ? SDL_GetError() : error));
                    status = kExitBadInput;
                } else {
                    sheet.Place(static_cast<int>(i), *shot, caption);
                    SDL_FreeSurface(shot);
                }
            }
            if (status == 0 && !sheet.Save(o.contactSheetPath)) {
                Fail("cannot save the contact sheet to " + o.contactSheetPath + ": " + SDL_GetError());
                status = kExitBadInput;
            } else if (status == 0) {
                std::printf("marble-vortex: saved %s (%zu levels after %.1f s each)\n", o.contactSheetPath.c_str(),
                            levels.size(), at);
            }
        }
    }
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
    return status;
}

// --- the window ---

// --renderer chooses and is kept as the setting for later runs; without it, the setting does.
RendererChoice ChooseRenderer(const DesktopOptions& o, Engine& engine) {
    SaveFile& save = engine.Save();
    if (!o.renderer.empty()) {
        save.SaveString(kRendererSettingKey, o.renderer);
        save.SaveString(kRendererFoundKey, "");
        return ParseRendererChoice(o.renderer).value_or(RendererChoice::Auto);
    }
    const std::string saved = save.LoadString(kRendererSettingKey, "auto");
    const auto choice = ParseRendererChoice(saved);
    if (!choice)
        engine.log.Write(LogSeverity::Warning, "DesktopGame",
                         "renderer setting '" + saved + "' unknown; drawing with auto");
    if (choice.value_or(RendererChoice::Auto) == RendererChoice::Auto && save.LoadString(kRendererFoundKey) == "software")
        return RendererChoice::Software;
    return choice.value_or(RendererChoice::Auto);
}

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

// "watch": the level's kept run in the window. A run that cannot be read or played is one log
// line, and the player stays where they were.
void StartWatching(Engine& engine, const LevelRunRecorder& runs, int level, GameWindow& window) {
    if (!runs.archive()) return;
    std::string error;
    std::unique_ptr<RunWatch> watch = WatchKeptRun(engine, *runs.archive(), level, error);
    if (!watch) {
        engine.log.Write(LogSeverity::Warning, "watch", "cannot watch the run of level " + std::to_string(level) + ": " + error);
        return;
    }
    window.Watch(std::move(watch));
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
    // SDL ends last, after the engine (and with it the mixer) of the block below, on every way out.
    struct SdlQuit {
        ~SdlQuit() {
            if (TTF_WasInit()) TTF_Quit();
            SDL_Quit();
        }
    } sdlQuit;
    // --trace: standard output or a file, checked through its close at the end.
    struct TraceCloser {
        void operator()(std::FILE* f) const {
            if (f != stdout) std::fclose(f);
        }
    };
    std::unique_ptr<std::FILE, TraceCloser> traceFile;
    if (o.tracePath == "-") {
        traceFile.reset(stdout);
    } else if (!o.tracePath.empty()) {
        traceFile.reset(std::fopen(o.tracePath.c_str(), "wb"));
        if (!traceFile) {
            Fail("cannot write the trace to " + o.tracePath);
            return kExitBadInput;
        }
    }
    sim::TraceWriter trace(traceFile.get());
    int status = 0;
    {
        Engine engine(SeedFor(o, false));
        const std::string saveFolder = o.saveDir.empty() ? PlayerDataFolder() : o.saveDir;
        OpenSave(engine, saveFolder);
        // The leaderboard service of the build settings beside the game (the local one by default).
        // Headless runs and pictures stay offline: they never post a score.
        // A traced run stays offline too, so that its trace is the headless one's.
        std::string settingsError;
        if (o.tracePath.empty() && !ConnectOnlineServices(engine, LevelLocator::DefaultDataDir() + "/" + kBuildSettingsFileName,
                                   settingsError)) {
            Fail(settingsError);
            return kExitBadInput;
        }
        // The review dialog's link opens in the player's browser.
        engine.storeReview.SetUrlOpener(
            [](std::string_view address) { return SDL_OpenURL(std::string(address).c_str()) == 0; });
        // Sharing puts the store page on the clipboard.
        engine.share.SetClipboardWriter(
            [](std::string_view text) { return SDL_SetClipboardText(std::string(text).c_str()) == 0; });
        // Sound: without a device the mixer is the silent one, with one log line. The engine (and
        // with it the mixer) goes before SDL_Quit at the end of this block.
        engine.SetAudioMixer(CreateSdlAudioMixer(engine.log));
        RegisterGameSounds(engine.audio());
        // --no-sound / --no-music silence this run only; the settings in the save file stay as they are.
        if (!o.sound) engine.audio().SetSoundVolume(0.0f);
        if (!o.music) engine.audio().SetMusicVolume(0.0f);

        GameWindow window(engine);
        std::string error;
        if (!window.Open(o.fullscreen.value_or(WasFullscreen(engine.Save())), ChooseRenderer(o, engine), error)) {
            Fail(error + "\n  Play without a window instead: ./play --headless --level 1 --bot --trace -");
            status = kExitBadInput;
        } else {
            if (window.Window().ReplacedSoftwareOpenGl()) engine.Save().SaveString(kRendererFoundKey, "software");
            Outcome outcome;
            WatchEvents(engine, window.Scene(), outcome, trace.Enabled() ? &trace : nullptr);
            ConnectScenes(engine, setup);
            // Every level played is recorded; its wins are kept beside the save.
            LevelRunRecorder runs(engine, setup.catalog, saveFolder);
            runs.Install();
            // A developer's seed is the first level's own, as vortex-sim --seed makes it.
            if (o.seed != 0) runs.UseSeedForNextLevel(o.seed);
            // A won level's kept run can be watched from its victory card and the level grid.
            engine.SetRunWatchCheck([&runs](int level) { return runs.archive() && runs.archive()->HasBestRun(level); });
            // Each win goes to the leaderboard too, to be played again there.
            runs.SetOnWin([&engine](const ReplayRun& run, const std::string& text) { LB_SubmitRun::SendWon(engine, run.score, text); });
            if (!engine.scenes.LoadNow(setup.buildIndex, &error)) {
                Fail(error);
                status = kExitBadInput;
            } else {
                Drivers drivers(engine, std::move(setup.inputs), o.bot);
                if (o.frames > 0) window.LimitFrames(o.frames);
                while (!engine.QuitRequested() && window.Step()) {
                    if (window.LastPass().presented) {
                        // The first frame makes every picture of the scene; it is reported as the start-up time.
                        if (stats.HasFirstFrame()) stats.AddFrame(window.LastPass().simulation, window.LastPass().drawing);
                        stats.MarkFirstFrame();
                    }
                    if (o.quitAtEnd && (outcome.won || outcome.lost)) {
                        status = FinishAtEnd(engine, outcome, window.FramesRun());
                        break;
                    }
                    if (o.frames > 0 && window.FramesRun() >= o.frames) break;
                    if (outcome.watchAsked > 0) {
                        StartWatching(engine, runs, outcome.watchAsked, window);
                        outcome.watchAsked = 0;
                    }
                    if (o.quitAfter > 0.0 && stats.Elapsed() >= o.quitAfter) break;
                }
                window.EndWatch();
                engine.SetInputSource({});
                std::string summary = sim::DescribeRun(engine, window.FramesRun(), outcome.Word());
                if (drivers.bot) summary += "," + drivers.bot->Describe();
                trace.WriteSummary(summary);
                if (o.stats) std::printf("renderer: %s\n", window.Window().Describe().c_str());
            }
        }
        engine.SetRunWatchCheck({});
        engine.events.SetEmitObserver({});
        engine.scenes.Unload();
    }
    std::string writeError;
    std::FILE* traceOut = traceFile.release();
    if (traceOut && traceOut != stdout && !FinishStream(traceOut, "the trace to " + o.tracePath, writeError)) {
        Fail(writeError);
        if (status == 0) status = kExitBadInput;
    }
    return status;
}

}  // namespace

int RunDesktop(const DesktopOptions& o) {
    RunStats stats;
    GameSetup setup;
    if (!PrepareGame(o, setup)) return kExitBadInput;
    const int status = !o.contactSheetPath.empty() ? RunContactSheet(o, setup)
                       : o.screenshotPath.empty()   ? RunWindow(o, setup, stats)
                                                    : RunScreenshot(o, setup, stats);
    if (o.stats) std::printf("%s", stats.Report().c_str());
    return status;
}

}  // namespace vortex::app
