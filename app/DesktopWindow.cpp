#include "DesktopWindow.h"

#include "ArtLibrary.h"

#include <algorithm>
#include <cstring>

namespace vortex::app {

namespace {
constexpr int kReferenceWidth = 1280;
constexpr int kReferenceHeight = 720;
}  // namespace

DesktopWindow::~DesktopWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

bool DesktopWindow::Open(bool fullscreen, RendererChoice choice, std::string& error) {
    // Smooth scaling of the letterboxed picture; the compositor may keep running while we play.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // When SDL draws in software, its picture goes straight to the window rather than through a
    // second (GPU or emulated GPU) renderer, which would cost more than the drawing itself.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Touches are read as touches; the mouse events SDL also makes from them carry the touch
    // device id and are skipped, so one tap never fires twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Marble Vortex", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kReferenceWidth,
                               kReferenceHeight, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
    if (SDL_Surface* icon = ArtLibrary::MakeWindowIcon()) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    if (choice != RendererChoice::Software) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    }
    if (renderer_ && choice == RendererChoice::Auto) {
        SDL_RendererInfo probe{};
        SDL_GetRendererInfo(renderer_, &probe);
        const std::string gl = probe.name && std::strncmp(probe.name, "opengl", 6) == 0 ? CurrentGlRendererName() : "";
        if (IsSoftwareRasteriser(gl)) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
            replacedGl_ = gl;
        }
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    // Adaptive vsync (late frames are shown at once instead of waiting a whole refresh) where the
    // driver offers it, plain vsync where it does not.
    if (info.name && std::strncmp(info.name, "opengl", 6) == 0) {
        adaptiveVsync_ = SDL_GL_SetSwapInterval(-1) == 0;
        if (!adaptiveVsync_) SDL_GL_SetSwapInterval(1);
    }
    SDL_RenderSetLogicalSize(renderer_, kReferenceWidth, kReferenceHeight);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

std::string DesktopWindow::Describe() const {
    SDL_RendererInfo info{};
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "no renderer";
    std::string text = info.name ? info.name : "?";
    if (!replacedGl_.empty()) text += " (in place of OpenGL on " + replacedGl_ + ")";
    if (adaptiveVsync_) {
        text += ", adaptive vsync";
    } else if (WaitsForVsync()) {
        text += ", vsync";
    }
    return text;
}

bool DesktopWindow::WaitsForVsync() const {
    SDL_RendererInfo info{};
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return false;
    // SDL's software renderer may carry the flag, but on X11 its window updates never wait.
    if (info.name && std::strcmp(info.name, "software") == 0) return false;
    return (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

int DesktopWindow::RefreshRate() const {
    SDL_DisplayMode mode{};
    if (!window_ || SDL_GetWindowDisplayMode(window_, &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return mode.refresh_rate;
}

void DesktopWindow::ToggleFullscreen() {
    if (!window_) return;
    SDL_SetWindowFullscreen(window_, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool DesktopWindow::IsFullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

float DesktopWindow::OutputScale() const {
    int w = 0, h = 0;
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return 1.0f;
    return std::min(static_cast<float>(w) / kReferenceWidth, static_cast<float>(h) / kReferenceHeight);
}

bool DesktopWindow::ToReference(float windowX, float windowY, Vector2& out) const {
    if (!renderer_) return false;
    float lx = 0.0f, ly = 0.0f;
    SDL_RenderWindowToLogical(renderer_, static_cast<int>(windowX), static_cast<int>(windowY), &lx, &ly);
    return LogicalToReference(lx, ly, out);
}

bool DesktopWindow::LogicalToReference(float x, float y, Vector2& out) {
    if (x < 0.0f || y < 0.0f || x > kReferenceWidth || y > kReferenceHeight) return false;
    out = {x, static_cast<float>(kReferenceHeight) - y};
    return true;
}

}  // namespace vortex::app
