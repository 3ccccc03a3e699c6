/*
 * Converts the renderer setting between text and enum, and tells from the OpenGL driver's own name
 * whether it draws on the processor. The name can be read only while a context is current on the
 * calling thread.
 */
#include "RendererChoice.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cctype>

namespace vortex::app {

std::optional<RendererChoice> ParseRendererChoice(std::string_view text) {
    if (text == "auto") return RendererChoice::Auto;
    if (text == "gpu") return RendererChoice::Gpu;
    if (text == "software") return RendererChoice::Software;
    return std::nullopt;
}

std::string_view RendererChoiceName(RendererChoice choice) {
    switch (choice) {
        case RendererChoice::Gpu: return "gpu";
        case RendererChoice::Software: return "software";
        // Leaving the switch lets the final return serve Auto and values outside the enum alike.
        case RendererChoice::Auto: break;
    }
    return "auto";
}

bool IsSoftwareRasteriser(std::string_view glRendererName) {
    std::string lower(glRendererName);
    // tolower is undefined for negative values, hence the unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
        if (lower.find(name) != std::string::npos) return true;
    }
    return false;
}

std::string CurrentGlRendererName() {
    if (!SDL_GL_GetCurrentContext()) return {};
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    // Looking the function up through SDL avoids linking against OpenGL.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return {};
    const GLubyte* name = getString(GL_RENDERER);
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

}  // namespace vortex::app
