/*
 * Draws the primitives of a scene by turning reference-pixel positions into SDL calls. Glow,
 * SparkAt, RingAt, Frame and DrawIcon end in Sprite, which puts tint and blend mode on the
 * texture, while Quad, Box and BeamLine turn their own corners and carry colour in the vertices.
 * Every primitive adds origin, but the shake enters only through ToPixels, so a shape placed
 * directly in reference pixels does not shake. The engine pointer must be set before ToPixels is
 * called, and outputScale before art is asked for by size.
 */
#include "SceneCanvas.h"

#include "platform/core/Engine.h"
#include "platform/ui/UIText.h"

namespace vortex::app {

SceneCanvas::SceneCanvas(SDL_Renderer* sdlRenderer, ArtLibrary& library, TextPainter& painter)
    : renderer(sdlRenderer), art(library), textPainter(painter) {
    // BeamLine adds three vertices per point and twelve indices per segment, so these hold a line
    // of about 680 points before they grow.
    vertices.reserve(4096);
    indices.reserve(8192);
}

Vector2 SceneCanvas::ToPixels(Vector3 world) const {
    // The camera's y grows upwards and the canvas's downwards: a point at y = 700 lands at 20. The
    // shake is added after the flip, so a positive shake.y moves the picture down.
    const Vector2 s = engine->camera.WorldToScreen(world);
    return {s.x + shake.x, kRefH - s.y + shake.y};
}

void SceneCanvas::DrawIcon(std::string_view picture, float x, float y, float w, float h, Color tint) {
    // Art is chosen in output pixels: w = 32 at a scale of 2 asks for 64. Without a texture
    // nothing is drawn.
    if (SDL_Texture* tex = art.Icon(picture, w * outputScale).texture) Sprite(tex, nullptr, x, y, w, h, tint);
}

void SceneCanvas::DrawText(const void* owner, std::string_view text, float x, float y, float size, Color colour,
                             TextAlign align, bool bold, float maxWidth) {
    const TextPainter::Line* line = textPainter.Get(owner, text, size, colour, bold, maxWidth);
    if (!line) return;
    // The line is measured in output pixels and divided by the painter's own scale: 300 pixels at
    // a scale of 2 take 150 reference pixels.
    const float w = static_cast<float>(line->width) / textPainter.Scale();
    const float h = static_cast<float>(line->height) / textPainter.Scale();
    // With w = 150 and x = 640 the left edge is 565 when centred, 640 for Left and 490 for Right.
    float left = x - w * 0.5f;
    if (align == TextAlign::Left) left = x;
    if (align == TextAlign::Right) left = x - w;
    // SDL keeps the alpha on the texture, so it is set before every copy; a line drawn again would
    // otherwise keep its earlier fade.
    SDL_SetTextureAlphaMod(line->texture, static_cast<Uint8>(std::lround(std::clamp(colour.a, 0.0f, 1.0f) * 255.0f)));
    const SDL_FRect dst{left + origin.x, y - h * 0.5f + origin.y, w, h};
    SDL_RenderCopyF(renderer, line->texture, nullptr, &dst);
}

void SceneCanvas::FillRect(float x, float y, float w, float h, Color c) {
    const SDL_Color k = ToSdl(c);
    // BeamLine leaves the renderer in additive mode, so an untextured fill has to choose its own
    // mode first.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, k.r, k.g, k.b, k.a);
    const SDL_FRect r{x + origin.x, y + origin.y, w, h};
    SDL_RenderFillRectF(renderer, &r);
}

void SceneCanvas::FillGradient(float x, float y, float w, float h, Color top, Color bottom) {
    const SDL_Color a = ToSdl(top), b = ToSdl(bottom);
    const float x0 = x + origin.x, y0 = y + origin.y;
    // Corners run clockwise from the top left. The upper two share one colour and the lower two
    // the other, and SDL blends between them down the rectangle.
    const SDL_Vertex v[4] = {{{x0, y0}, a, {0, 0}}, {{x0 + w, y0}, a, {0, 0}}, {{x0 + w, y0 + h}, b, {0, 0}}, {{x0, y0 + h}, b, {0, 0}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, v, 4, idx, 6);
}

void SceneCanvas::Sprite(SDL_Texture* texture, const SDL_Rect* source, float cx, float cy, float w, float h, Color tint,
                           SDL_BlendMode blend, float angle) {
    if (!texture || w <= 0.0f || h <= 0.0f || tint.a <= 0.0f) return;
    const SDL_Color k = ToSdl(tint);
    // Tint, alpha and blend mode stay on a texture after the copy, so all three are set each time
    // and no earlier sprite's look carries over.
    SDL_SetTextureColorMod(texture, k.r, k.g, k.b);
    SDL_SetTextureAlphaMod(texture, k.a);
    SDL_SetTextureBlendMode(texture, blend);
    const SDL_FRect dst{cx - w * 0.5f + origin.x, cy - h * 0.5f + origin.y, w, h};
    if (angle == 0.0f) {
        SDL_RenderCopyF(renderer, texture, source, &dst);
    } else {
        // The null centre makes SDL turn the picture about the middle of dst.
        SDL_RenderCopyExF(renderer, texture, source, &dst, angle, nullptr, SDL_FLIP_NONE);
    }
}

void SceneCanvas::Soft(ArtLibrary::Sized picture, float cx, float cy, Color tint, SDL_BlendMode blend) {
    // The size comes from the picture received, not from the size asked for: 96 pixels at a scale
    // of 2 are drawn 48 wide, one texel to each output pixel.
    const float size = static_cast<float>(picture.pixels) / outputScale;
    Sprite(picture.texture, nullptr, cx, cy, size, size, tint, blend);
}

void SceneCanvas::Glow(float cx, float cy, float size, Color tint, SDL_BlendMode blend) {
    Soft(art.Glow(size * outputScale), cx, cy, tint, blend);
}

void SceneCanvas::SparkAt(float cx, float cy, float size, Color tint, SDL_BlendMode blend) {
    Soft(art.Spark(size * outputScale), cx, cy, tint, blend);
}

void SceneCanvas::RingAt(float cx, float cy, float size, Color tint, SDL_BlendMode blend) {
    Soft(art.Ring(size * outputScale), cx, cy, tint, blend);
}

void SceneCanvas::Frame(const ArtLibrary::Frames& frames, float cx, float cy, float angle, Color tint, SDL_BlendMode blend) {
    if (!frames.texture) return;
    // The angle selects an already turned frame, so Sprite is given no angle of its own.
    const SDL_Rect source = ArtLibrary::FrameAt(frames, angle);
    const float size = static_cast<float>(frames.frame) / outputScale;
    Sprite(frames.texture, &source, cx, cy, size, size, tint, blend);
}

void SceneCanvas::Quad(SDL_Texture* texture, float cx, float cy, float w, float h, float angle, Color tint,
                         SDL_BlendMode blend, float pivotX) {
    if (!texture || tint.a <= 0.0f) return;
    const float c = std::cos(angle), s = std::sin(angle);
    // pivotX is the share of the width lying before (cx, cy): for w = 100, 0 spans 0 to 100 and
    // 0.5 spans -50 to 50.
    const float x0 = -pivotX * w, x1 = (1.0f - pivotX) * w, y0 = -0.5f * h, y1 = 0.5f * h;
    const SDL_Color k = ToSdl(tint);
    auto corner = [&](float lx, float ly, float u, float v) {
        // Each corner is turned about the pivot and then moved into place. As y points down, a
        // positive angle turns clockwise: a quarter turn takes (10, 0) to (0, 10), below the
        // pivot.
        return SDL_Vertex{{cx + lx * c - ly * s + origin.x, cy + lx * s + ly * c + origin.y}, k, {u, v}};
    };
    const SDL_Vertex v[4] = {corner(x0, y0, 0, 0), corner(x1, y0, 1, 0), corner(x1, y1, 1, 1), corner(x0, y1, 0, 1)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    // The tint travels in the vertices, so the texture's modulation is put back to neutral. With a
    // texture, SDL_RenderGeometry takes the blend mode from the texture, not from the renderer.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_RenderGeometry(renderer, texture, v, 4, idx, 6);
}

void SceneCanvas::Box(float cx, float cy, float length, float thickness, float angle, Color core, Color edge, float pivotX) {
    const float c = std::cos(angle), s = std::sin(angle);
    const float x0 = -pivotX * length, x1 = (1.0f - pivotX) * length, h = thickness * 0.5f;
    const SDL_Color kc = ToSdl(core), ke = ToSdl(edge);
    auto at = [&](float lx, float ly, SDL_Color k) {
        return SDL_Vertex{{cx + lx * c - ly * s + origin.x, cy + lx * s + ly * c + origin.y}, k, {0, 0}};
    };
    // Edges along the length fade to the edge colour; the middle line carries the core colour.
    const SDL_Vertex v[6] = {at(x0, -h, ke), at(x1, -h, ke), at(x1, 0, kc), at(x0, 0, kc), at(x1, h, ke), at(x0, h, ke)};
    // Two bands of two triangles each meet along the middle vertices 3 and 2.
    const int idx[12] = {0, 1, 2, 0, 2, 3, 3, 2, 4, 3, 4, 5};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, v, 6, idx, 12);
}

void SceneCanvas::BeamLine(const SDL_FPoint* pts, int count, float width, Color colour) {
    vertices.clear();
    indices.clear();
    for (int k = 0; k < count; ++k) {
        // The direction at a point runs from its previous to its next neighbour, which smooths the
        // bends. At the ends the index is clamped, so the first point uses the direction from
        // itself to the second.
        const SDL_FPoint a = pts[std::max(0, k - 1)];
        const SDL_FPoint b = pts[std::min(count - 1, k + 1)];
        float nx = -(b.y - a.y), ny = b.x - a.x;
        const float nl = std::sqrt(nx * nx + ny * ny);
        // When both neighbours coincide there is no direction; skipping the division leaves the
        // normal near zero, and the glow narrows to nothing at that point.
        if (nl > 1e-4f) {
            nx /= nl;
            ny /= nl;
        }
        const SDL_FPoint c = pts[k];
        const SDL_Color edge = ToSdl({colour.r, colour.g, colour.b, 0.0f});
        const SDL_Color mid = ToSdl(colour);
        // The edges lie a full width to either side of the middle, so the glow is 2 * width
        // across, fading from the line's colour to zero alpha.
        vertices.push_back({{c.x + nx * width + origin.x, c.y + ny * width + origin.y}, edge, {0, 0}});
        vertices.push_back({{c.x + origin.x, c.y + origin.y}, mid, {0, 0}});
        vertices.push_back({{c.x - nx * width + origin.x, c.y - ny * width + origin.y}, edge, {0, 0}});
        if (k > 0) {
            // Joins the previous point's three vertices to this one's: for k = 2, base is 3 and
            // four triangles link vertices 3 to 5 with 6 to 8.
            const int base = (k - 1) * 3;
            indices.insert(indices.end(), {base, base + 1, base + 3, base + 1, base + 4, base + 3, base + 1, base + 2, base + 4,
                                             base + 2, base + 5, base + 4});
        }
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_ADD);
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

}  // namespace vortex::app
