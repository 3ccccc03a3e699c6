// What every drawer of a scene shares: the SDL renderer, the art and the text, this frame's scale,
// camera shake and origin, and the primitives all pictures are made of. Positions are reference
// pixels (1280 x 720, origin top-left); world points go through ToPixels.
#pragma once

#include "ArtCanvas.h"
#include "ArtLibrary.h"
#include "TextPainter.h"

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vortex {
class Engine;
enum class TextAlign;
}  // namespace vortex

namespace vortex::app {

inline constexpr float kPi = 3.14159265f;
inline constexpr float kRefW = 1280.0f;
inline constexpr float kRefH = 720.0f;
// The level's picture reaches this far past each screen edge, so a shaking camera never shows its border.
inline constexpr float kStaticMargin = 18.0f;

inline SDL_Color ToSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

class SceneCanvas {
public:
    SceneCanvas(SDL_Renderer* sdlRenderer, ArtLibrary& library, TextPainter& painter);
    SceneCanvas(const SceneCanvas&) = delete;
    SceneCanvas& operator=(const SceneCanvas&) = delete;

    SDL_Renderer* renderer;
    ArtLibrary& art;
    TextPainter& textPainter;
    const Engine* engine = nullptr;
    float outputScale = 1.0f;          // output pixels per reference pixel
    float unitPixels = 40.0f;          // reference pixels per world unit
    Vector2 shake;                     // reference pixels, while drawing the playfield
    Vector2 origin;                    // added to every drawn point (the level picture's margin)
    std::uint32_t artGeneration = 1;   // grows whenever the prepared art is made again
    // Scratch buffers reused every frame.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    /// A world point on screen, with the camera and the shake.
    Vector2 ToPixels(Vector3 world) const;

    /// A filled rectangle, straight alpha.
    void FillRect(float x, float y, float w, float h, Color colour);
    /// A vertical gradient rectangle.
    void FillGradient(float x, float y, float w, float h, Color top, Color bottom);
    /// A line of text centred (or aligned) at x, with its middle at y; size in reference pixels;
    /// maxWidth (0 for none) shrinks a longer line to fit.
    void DrawText(const void* owner, std::string_view text, float x, float y, float size, Color colour, TextAlign align,
                  bool bold = true, float maxWidth = 0.0f);
    /// A named interface picture centred at (x, y), w x h reference pixels.
    void DrawIcon(std::string_view picture, float x, float y, float w, float h, Color tint = {1, 1, 1, 1});

    // Angle in degrees, clockwise on screen.
    void Sprite(SDL_Texture* texture, const SDL_Rect* source, float cx, float cy, float w, float h, Color tint,
                SDL_BlendMode blend = SDL_BLENDMODE_BLEND, float angle = 0.0f);
    /// Soft lights at the nearest prepared size (never stretched); size in reference pixels.
    void Glow(float cx, float cy, float size, Color tint, SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
    void SparkAt(float cx, float cy, float size, Color tint, SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
    void RingAt(float cx, float cy, float size, Color tint, SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
    void Soft(ArtLibrary::Sized picture, float cx, float cy, Color tint, SDL_BlendMode blend);
    /// The frame of a turning picture for angle (radians), at its prepared size.
    void Frame(const ArtLibrary::Frames& frames, float cx, float cy, float angle, Color tint, SDL_BlendMode blend);
    /// A filled box (a wall, a barrel) centred at (cx, cy), turned by angle (radians).
    void Box(float cx, float cy, float length, float thickness, float angle, Color core, Color edge, float pivotX = 0.5f);
    /// A glowing line through points (reference pixels): a soft wide glow and a bright core.
    void BeamLine(const SDL_FPoint* points, int count, float width, Color colour);
    void Quad(SDL_Texture* texture, float cx, float cy, float w, float h, float angleRadians, Color tint,
              SDL_BlendMode blend, float pivotX = 0.5f);
};

}  // namespace vortex::app
