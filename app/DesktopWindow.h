// The game's window: created high-DPI aware and resizable at 1280 x 720, the reference screen
// letterboxed into it (the renderer's logical size, which maps the pointer too), borderless
// fullscreen on F11 or Alt+Enter, adaptive vsync where the driver has it and plain vsync otherwise.
#pragma once

#include "RendererChoice.h"
#include "platform/math/Vector2.h"

#include <SDL.h>

#include <string>

namespace vortex::app {

class DesktopWindow {
public:
    /// The smallest window the game is laid out for: half the reference screen.
    static constexpr int kMinimumWidth = 640;
    static constexpr int kMinimumHeight = 360;

    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    /// Opens the window and its renderer; false with a reason (no display, no renderer).
    bool Open(bool fullscreen, RendererChoice choice, std::string& error);
    /// True when presenting waits for the display (the software renderer does not).
    bool WaitsForVsync() const;
    /// The display's refresh rate in frames per second (60 when it cannot tell).
    int RefreshRate() const;

    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    /// Name of the renderer in use ("opengl", "software", ...) and whether it waits for vsync.
    std::string Describe() const;
    /// True when "auto" put the software renderer in place of OpenGL on a software rasteriser.
    bool ReplacedSoftwareOpenGl() const { return !replacedGl_.empty(); }

    void ToggleFullscreen();
    bool IsFullscreen() const;

    /// Output pixels per reference pixel inside the letterbox (1 at 1280 x 720).
    float OutputScale() const;
    /// A point in window coordinates to the reference screen (origin bottom-left); false when it
    /// falls on the letterbox bars.
    bool ToReference(float windowX, float windowY, Vector2& out) const;
    /// A logical (letterboxed) renderer point, as SDL gives for mouse events, to the reference screen.
    static bool LogicalToReference(float x, float y, Vector2& out);

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool adaptiveVsync_ = false;
    std::string replacedGl_;  // the software OpenGL driver "auto" replaced, for Describe
};

}  // namespace vortex::app
