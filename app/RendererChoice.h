// Which SDL renderer draws the window. On machines without a GPU the OpenGL driver is itself a
// software rasteriser (Mesa's llvmpipe, softpipe or swrast); there SDL's own software renderer
// draws the same pictures faster, starts sooner and needs far less memory, so "auto" picks it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vortex::app {

enum class RendererChoice { Auto, Gpu, Software };

/// "auto", "gpu" or "software"; nothing for anything else.
std::optional<RendererChoice> ParseRendererChoice(std::string_view text);
std::string_view RendererChoiceName(RendererChoice choice);

/// True for the name an OpenGL driver gives itself when it draws on the processor.
bool IsSoftwareRasteriser(std::string_view glRendererName);

/// GL_RENDERER of the OpenGL context current on this thread; empty without one.
std::string CurrentGlRendererName();

/// The save-file key of the setting (a desktop setting: the game itself never reads it).
inline constexpr std::string_view kRendererSettingKey = "DesktopRenderer";
/// Remembers that "auto" found OpenGL to be a software rasteriser, so later starts go straight to
/// the software renderer without loading the OpenGL driver first; an explicit --renderer forgets it.
inline constexpr std::string_view kRendererFoundKey = "DesktopRendererFound";

}  // namespace vortex::app
