#include "GameWindow.h"

#include "DesktopGame.h"
#include "FontFolder.h"
#include "SdlAudioMixer.h"

#include "cannon/Cannon.h"
#include "level/GameManager.h"
#include "menus/AimGuideSwitch.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/save/SaveFile.h"
#include "wiring/EventName.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>

namespace vortex::app {

namespace {
double SecondsSince(Uint64 start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
}
}  // namespace

bool WasFullscreen(const SaveFile& save) { return save.LoadBool(kFullscreenKey, false); }


bool PauseRunningLevel(Engine& engine) {
    const Scene* scene = engine.ActiveScene();
    if (!scene || scene->BuildIndex() <= 0) return false;
    if (!GameManager::instance || GameManager::instance->ReturnGameState() != GameState::Running) return false;
    engine.events.Emit(EventName::PauseButton);
    return true;
}

GameWindow::GameWindow(Engine& engine) : engine_(engine) {}

GameWindow::~GameWindow() {
    EndWatch();
    engine_.SetRenderer({});
    // Textures go before the renderer the window owns.
    hands_.reset();
    scene_.reset();
    text_.reset();
    art_.reset();
}

bool GameWindow::Open(bool fullscreen, RendererChoice choice, std::string& error) {
    if (!window_.Open(fullscreen, choice, error)) return false;
    if (!window_.WaitsForVsync() && SDL_GetHintBoolean(SDL_HINT_RENDER_VSYNC, SDL_TRUE)) {
        framePeriod_ = SDL_GetPerformanceFrequency() / static_cast<Uint64>(window_.RefreshRate());
    }
    SDL_Renderer* renderer = window_.Renderer();
    art_ = std::make_unique<ArtLibrary>(renderer);
    text_ = std::make_unique<TextPainter>(renderer);
    std::string fontError;
    if (!text_->Open(FindFontFolder(), fontError)) std::fprintf(stderr, "marble-vortex: %s; playing without text\n", fontError.c_str());
    scene_ = std::make_unique<SceneRenderer>(renderer, *art_, *text_);
    scene_->SetOutputScale(window_.OutputScale());
    // The engine calls this at the end of every step; of the steps of one pass only the last draws.
    engine_.SetRenderer([this] { AtStepEnd(); });
    if (window_.RefreshRate() > 0) clock_.SetDisplayPeriod(1.0 / window_.RefreshRate());
    hands_ = std::make_unique<DesktopInput>(
        engine_.input,
        DesktopInput::Hooks{[this](float x, float y, Vector2& out) {
                                int w = 0, h = 0;
                                SDL_GetWindowSize(window_.Window(), &w, &h);
                                return window_.ToReference(x * static_cast<float>(w), y * static_cast<float>(h), out);
                            },
                            [] {
                                std::string pasted;
                                if (char* clip = SDL_GetClipboardText()) {
                                    pasted = clip;
                                    SDL_free(clip);
                                }
                                return pasted;
                            },
                            [this] { ToggleFullscreen(); },
                            [this](bool mouse) {
                                engine_.localisation.SetPointer(mouse ? Localisation::Pointer::Mouse
                                                                      : Localisation::Pointer::Touch);
                            }});
    // A desktop is pointed at with a mouse until a finger touches the screen.
    engine_.localisation.SetPointer(Localisation::Pointer::Mouse);
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) hands_->OpenControllers();
    FollowTextInput(false);
    last_ = SDL_GetPerformanceCounter();
    return true;
}

void GameWindow::ToggleFullscreen() {
    window_.ToggleFullscreen();
    engine_.Save().SaveBool(kFullscreenKey, window_.IsFullscreen());
    // Some desktops send no size event for the way back; the picture must not stay zoomed.
    scene_->SetOutputScale(window_.OutputScale());
}

void GameWindow::KeepMinimumSize() {
    if (window_.IsFullscreen()) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.Window(), &w, &h);
    const int minW = DesktopWindow::kMinimumWidth, minH = DesktopWindow::kMinimumHeight;
    if (w < minW || h < minH) SDL_SetWindowSize(window_.Window(), std::max(w, minW), std::max(h, minH));
}

void GameWindow::FollowTextInput(bool typing) {
    // The system's text input (and a phone's on-screen keyboard) is on only while a field types.
    if (typing == textInputOn_) return;
    textInputOn_ = typing;
    if (typing) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

ControllerContext GameWindow::ReadControllerContext() {
    ControllerContext context;
    const vortex::Scene* scene = engine_.ActiveScene();
    if (!scene || scene->BuildIndex() <= 0) return context;
    context.inLevel = true;
    const bool running = GameManager::instance && GameManager::instance->ReturnGameState() == GameState::Running;
    if (!running || engine_.ui.TopModal()) return context;
    if (scene != cannonScene_ || engine_.time.SceneFrameCount() < cannonFrame_) {
        cannonScene_ = scene;
        cannon_ = nullptr;
        for (const auto& object : scene->Objects()) {
            if ((cannon_ = object->GetComponent<Cannon>())) break;
        }
    }
    cannonFrame_ = engine_.time.SceneFrameCount();
    if (!cannon_ || !cannon_->gameObject().ActiveInHierarchy()) return context;
    context.aiming = true;
    context.cannon = engine_.camera.WorldToScreen(cannon_->transform().Position());
    return context;
}

void GameWindow::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (!watch_) PauseRunningLevel(engine_);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            if (!watch_) PauseRunningLevel(engine_);
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED: minimised_ = false; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            KeepMinimumSize();
            scene_->SetOutputScale(window_.OutputScale());
            break;
        default: break;
    }
}

void GameWindow::AtStepEnd() {
    blend_.Remember(Shown());
    if (drawAtStepEnd_) {
        DrawScene();
    } else if (!minimised_) {
        scene_->Observe(Shown());
    }
}

void GameWindow::Watch(std::unique_ptr<RunWatch> watch) {
    EndWatch();
    if (!watch) return;
    watch_ = std::move(watch);
    watch_->engine().SetRenderer([this] { AtStepEnd(); });
    blend_.Clear();
    scene_->SetAimGuide(false, {}, {});
    FollowTextInput(false);
}

void GameWindow::EndWatch() {
    if (!watch_) return;
    watch_->engine().SetRenderer({});
    watch_.reset();
    blend_.Clear();
    // What the player pressed while watching is not theirs to act on.
    engine_.input.Reset();
}

// While a run is watched the player's hands steer only the way back: Esc, the back key, a
// controller's B or back, a click or tap on the bar's back button.
bool GameWindow::HandleWatchInput(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_KEYDOWN:
            return ev.key.repeat == 0 && (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK);
        case SDL_CONTROLLERBUTTONDOWN:
            return ev.cbutton.button == SDL_CONTROLLER_BUTTON_B || ev.cbutton.button == SDL_CONTROLLER_BUTTON_BACK;
        case SDL_MOUSEBUTTONUP: {
            if (ev.button.button != SDL_BUTTON_LEFT || ev.button.which == SDL_TOUCH_MOUSEID) return false;
            Vector2 at;
            return window_.ToReference(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y), at) &&
                   WatchBar::OnBack(at);
        }
        case SDL_FINGERUP: {
            int w = 0, h = 0;
            SDL_GetWindowSize(window_.Window(), &w, &h);
            Vector2 at;
            return window_.ToReference(ev.tfinger.x * static_cast<float>(w), ev.tfinger.y * static_cast<float>(h), at) &&
                   WatchBar::OnBack(at);
        }
        default: return false;
    }
}

bool GameWindow::Step() { return RunPass(std::nullopt); }

bool GameWindow::StepFor(double seconds) { return RunPass(seconds); }

bool GameWindow::RunPass(std::optional<double> seconds) {
    if (!scene_) return false;
    const ControllerContext context = watch_ ? ControllerContext{} : ReadControllerContext();
    const bool typing = !watch_ && engine_.ui.FocusedTextField() != nullptr;
    FollowTextInput(typing);
    bool open = true;
    bool leaveWatch = false;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT: HandleWindowEvent(ev.window); break;
            case SDL_RENDER_TARGETS_RESET: scene_->InvalidateStaticLayer(); break;
            case SDL_RENDER_DEVICE_RESET:
                scene_->ReleaseTextures();
                art_->Release();
                text_->Release();
                break;
            default:
                if (watch_) {
                    leaveWatch = HandleWatchInput(ev) || leaveWatch;
                } else {
                    hands_->Handle(ev, context, typing);
                }
                break;
        }
    }
    if (!open) return false;
    if (leaveWatch) EndWatch();
    // The drawing scale follows the window's real size every pass: size events can come late or
    // not at all after a fullscreen switch. Unchanged, this costs nothing.
    scene_->SetOutputScale(window_.OutputScale());

    const Uint64 now = SDL_GetPerformanceCounter();
    const double wall =
        seconds.value_or(static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency()));
    last_ = now;
    const int allowed = frameLimit_ < 0 ? FixedStepClock::kMaxStepsPerPass
                                        : static_cast<int>(std::min<long long>(FixedStepClock::kMaxStepsPerPass,
                                                                               std::max(0LL, frameLimit_ - framesRun_)));
    const FixedStepClock::Pass pass = clock_.Advance(wall, allowed);
    blendNow_ = pass.blend;
    // The hands (a held direction's repeat, the stick's aim) follow the wall clock; what they
    // queue is latched by the next step, as the mouse's and the keys' input is.
    const float step = ClampFrameSeconds(wall);
    if (!watch_) hands_->Tick(step, context);
    const bool stickAims = !watch_ && hands_->ShowsAim() && context.aiming;
    const bool mouseAims =
        !watch_ && context.aiming && engine_.input.PointerHovers() && AimGuideSwitch::IsOn(engine_.Save());
    if ((stickAims || mouseAims) && cannon_ && cannon_->AimsFreely()) {
        // The guide runs from the muzzle to the first thing the shot would meet (the stick moves
        // the pointer to its aimed point, so both hands aim the same way). A watched run shows none.
        const Cannon::AimLine line = cannon_->AimLineNow();
        scene_->SetAimGuide(true, engine_.camera.WorldToScreen(line.from), engine_.camera.WorldToScreen(line.to));
    } else if (stickAims) {
        scene_->SetAimGuide(true, context.cannon, hands_->AimedPoint());
    } else {
        scene_->SetAimGuide(false, {}, {});
    }

    drawSeconds_ = 0.0;
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    // Whatever was queued since the last step waits in the engine's input for the next one, so a
    // pass without a step loses nothing and a pass of several hands it to the first of them.
    for (int i = 0; i < pass.steps && !engine_.QuitRequested(); ++i) {
        drawAtStepEnd_ = i + 1 == pass.steps;
        if (watch_) {
            watch_->Step(kSimulationStep);
        } else {
            engine_.RunFrame(kSimulationStep);
            ++framesRun_;
        }
    }
    drawAtStepEnd_ = false;
    // A pass without a step draws the same state further along its blend. A scene loaded at the
    // end of the last step has not run yet: the picture before it stays up until it has.
    bool shown = pass.steps > 0;
    if (pass.steps == 0 && Shown().time.SceneFrameCount() > 0) {
        DrawScene();
        shown = true;
    }
    const double frameSeconds = SecondsSince(frameStart);
    lastPass_ = {frameSeconds - drawSeconds_, drawSeconds_, !minimised_ && shown};
    if (minimised_) {
        SDL_Delay(16);  // nothing to show, and vsync does not wait for a hidden window
    } else if (!shown) {
        SDL_Delay(1);
    } else {
        const Uint64 presentStart = SDL_GetPerformanceCounter();
        SDL_RenderPresent(window_.Renderer());
        lastPass_.drawing += SecondsSince(presentStart);
        PaceFrame();
    }
    AfterFrameShown(engine_.audio());
    return true;
}

void GameWindow::DrawScene() {
    if (minimised_) return;
    const Uint64 start = SDL_GetPerformanceCounter();
    SDL_Renderer* renderer = window_.Renderer();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    blend_.Apply(Shown(), blendNow_);
    scene_->Draw(Shown());
    blend_.Restore();
    if (watch_) {
        const float played = watch_->RunFrames() > 0 ? static_cast<float>(watch_->Frames()) / static_cast<float>(watch_->RunFrames())
                                                     : 1.0f;
        watchBar_.Draw(*scene_, engine_.localisation.Translate("back"),
                       engine_.localisation.Translate("watch") + "  " + std::to_string(watch_->Level()), played);
    }
    drawSeconds_ += SecondsSince(start);
}

void GameWindow::PaceFrame() {
    if (framePeriod_ == 0) return;
    const Uint64 now = SDL_GetPerformanceCounter();
    // A frame that ran late starts the count again rather than rushing to catch up.
    if (nextFrame_ == 0 || now > nextFrame_ + framePeriod_) nextFrame_ = now;
    nextFrame_ += framePeriod_;
    if (nextFrame_ > now) {
        const Uint64 waitMs = (nextFrame_ - now) * 1000 / SDL_GetPerformanceFrequency();
        if (waitMs > 0) SDL_Delay(static_cast<Uint32>(waitMs));
    }
}

bool GameWindow::SavePicture(const std::string& path, std::string& error) {
    SDL_Renderer* renderer = window_.Renderer();
    if (!renderer || !scene_) {
        error = "the window is not open";
        return false;
    }
    // Drawn once more and read back before presenting: what a presented buffer holds afterwards
    // is up to the driver.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    scene_->Draw(Shown());
    if (watch_) watchBar_.Draw(*scene_, engine_.localisation.Translate("back"),
                               engine_.localisation.Translate("watch") + "  " + std::to_string(watch_->Level()), 0.0f);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    const bool saved = shot && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
                       IMG_SavePNG(shot, path.c_str()) == 0;
    if (!saved) error = "cannot save the picture to " + path + ": " + SDL_GetError();
    if (shot) SDL_FreeSurface(shot);
    return saved;
}

}  // namespace vortex::app
