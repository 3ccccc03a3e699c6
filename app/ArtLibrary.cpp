/*
 * A cache of textures painted on demand: a request returns the stored picture, or paints one on an
 * ArtCanvas, sends it through Upload and keeps it. The library owns what it hands out, so callers
 * must not destroy a texture or hold it for long: Release, a change of scale in Prepare, a full
 * icon store or a switch to another world destroys stored ones. Release must run while the
 * renderer still exists.
 */
#include "ArtLibrary.h"

#include "ArtCanvas.h"
#include "ArtShading.h"
#include "IconArt.h"
#include "InterfaceArt.h"
#include "PaintInParallel.h"
#include "WorldArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vortex::app {

using namespace art;

ArtLibrary::ArtLibrary(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    // If the renderer cannot be queried, smooth scaling stays on.
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) smooth_ = (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

SDL_Texture* ArtLibrary::Upload(const ArtCanvas& canvas) {
    // This format means the byte order R, G, B, A on every machine, which is the order ToRgba8
    // writes.
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, canvas.Width(),
                                       canvas.Height());
    if (!t) {
        SDL_Log("marble-vortex: cannot make a texture: %s", SDL_GetError());
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes = canvas.ToRgba8();
    SDL_UpdateTexture(t, nullptr, bytes.data(), canvas.Width() * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return t;
}

// Leaves the library as if newly made, so the next request paints again. A second call finds only
// nulls and empty maps.
void ArtLibrary::Release() {
    auto drop = [](SDL_Texture*& t) {
        if (t) SDL_DestroyTexture(t);
        t = nullptr;
    };
    for (auto& [key, atlas] : balls_) drop(atlas.texture);
    balls_.clear();
    // The list holds the addresses of the members, so drop clears the members themselves and not
    // copies.
    for (SDL_Texture** t : {&questionShell_, &turret_, &turretFrozen_, &flame_, &flag_, &bomb_, &paintBall_,
                            &lightningBall_, &shard_, &menuNebula_}) {
        drop(*t);
    }
    for (Frames* f : {&vortex_, &vortexArms_, &portal_}) {
        drop(f->texture);
        *f = Frames{};
    }
    for (auto& t : ice_) drop(t);
    for (auto& t : skies_) drop(t);
    for (auto& [key, sized] : icons_) drop(sized.texture);
    icons_.clear();
    for (auto& [key, sized] : ladders_) drop(sized.texture);
    ladders_.clear();
    // Prepare never accepts a scale of zero, so its next call cannot match these values and is
    // sure to set new ones.
    unitPixels_ = uiScale_ = 0.0f;
    sharedBuilt_ = false;
}

void ArtLibrary::Prepare(float unitPixels, float uiScale) {
    // Limiting comes before comparing, so 150 and 200 both count as 112 and cause no repainting.
    unitPixels = std::clamp(unitPixels, 8.0f, 112.0f);
    uiScale = std::clamp(uiScale, 0.25f, 4.0f);
    // Small changes keep the pictures. The stored scale is not moved along, so a slow drift still
    // triggers a rebuild once it adds up to half a pixel.
    if (std::fabs(unitPixels - unitPixels_) < 0.5f && std::fabs(uiScale - uiScale_) < 0.01f) return;
    // Must come before the new scales are stored, because Release sets them to zero.
    Release();
    unitPixels_ = unitPixels;
    uiScale_ = uiScale;
}

ArtLibrary::Sized ArtLibrary::Picture(std::string_view name, float outputWidth, float outputHeight) {
    // Sizes are kept in steps of two pixels, so a growing picture makes only a few of them.
    auto even = [](float v) { return std::clamp(static_cast<int>(std::lround(v * 0.5f)) * 2, 4, 1400); };
    const int pw = even(outputWidth), ph = even(outputHeight);
    const auto key = std::make_tuple(std::string(name), pw, ph);
    if (auto it = icons_.find(key); it != icons_.end()) return it->second;
    // One world's level cards at a time: the grid of another world lets the last one's go.
    if (const int world = WorldOfLevelCard(name); world > 0) {
        for (auto it = icons_.begin(); it != icons_.end();) {
            const int other = WorldOfLevelCard(std::get<0>(it->first));
            // Pictures that are not level cards give no positive world number and stay.
            if (other > 0 && other != world) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                // Erasing returns the next entry, so only the other branch steps forward.
                it = icons_.erase(it);
            } else {
                ++it;
            }
        }
    }
    ArtCanvas c(pw, ph);
    Sized made;
    // Icons are tried for square sizes only; other shapes, and names PaintIcon turns down, go to
    // the interface painter.
    if ((pw == ph && PaintIcon(name, c)) || PaintInterfacePicture(name, c)) made = {Upload(c), pw};
    // A full store is emptied as a whole. The new picture is not in the map yet, so it survives,
    // while all textures handed out from here earlier are gone.
    if (icons_.size() > 256) {
        for (auto& [k, sized] : icons_) {
            if (sized.texture) SDL_DestroyTexture(sized.texture);
        }
        icons_.clear();
    }
    // Failures are stored too, so an unknown name is not tried again on each request.
    icons_[key] = made;
    return made;
}

SDL_Texture* ArtLibrary::MenuNebula() {
    if (menuNebula_) return menuNebula_;
    ArtCanvas c(480, 270);
    PaintMenuNebula(c);
    menuNebula_ = Upload(c);
    if (menuNebula_) {
        // The picture replaces what lies under it, with no blending, so it belongs at the very
        // back.
        SDL_SetTextureBlendMode(menuNebula_, SDL_BLENDMODE_NONE);
        // Soft clouds stretched four times over: smooth even where other pictures are not.
        SDL_SetTextureScaleMode(menuNebula_, SDL_ScaleModeLinear);
    }
    return menuNebula_;
}

ArtLibrary::Sized ArtLibrary::Ladder(int kind, float outputPixels) {
    // Sizes 4, 5, 6.25, ... px: the nearest one is drawn as it is, never stretched.
    const float clamped = std::clamp(outputPixels, 4.0f, 700.0f);
    // The number of quarter steps above 4 pixels: 100 gives 14.4, so step 14, a picture 91 pixels
    // wide. Requests that round to the same step share one texture.
    const int step = static_cast<int>(std::lround(std::log(clamped / 4.0f) / std::log(1.25f)));
    const auto key = std::make_pair(kind, step);
    if (auto it = ladders_.find(key); it != ladders_.end()) return it->second;
    const int px = std::max(2, static_cast<int>(std::lround(4.0f * std::pow(1.25f, static_cast<float>(step)))));
    ArtCanvas c(px, px);
    const float r = static_cast<float>(px) * 0.5f;
    for (int y = 0; y < px; ++y) {
        for (int x = 0; x < px; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - r) / r, dy = (static_cast<float>(y) + 0.5f - r) / r;
            const float d = std::sqrt(dx * dx + dy * dy);
            float a = 0.0f;
            // The test for the rim is needed because a negative base with a fractional power is
            // not a number. Halfway out this leaves 0.22, against 0.38 for the next kind.
            if (kind == 0) a = d >= 1.0f ? 0.0f : std::pow(1.0f - d, 2.2f);
            if (kind == 1) a = d >= 1.0f ? 0.0f : std::pow(1.0f - d, 1.4f);
            // A bell curve around 0.78 of the radius, down to 0.37 at a distance of 0.09 to either
            // side.
            if (kind == 2) a = std::exp(-std::pow((d - 0.78f) / 0.09f, 2.0f));
            c.Set(x, y, {1, 1, 1, a});
        }
    }
    const Sized made{Upload(c), px};
    ladders_[key] = made;
    return made;
}

SDL_Rect ArtLibrary::FrameAt(const Frames& frames, float angle) {
    float turns = angle / frames.period;
    // Taking off the floor wraps negative angles as well: -0.25 of a period becomes 0.75, which is
    // frame 12 of 16.
    turns -= std::floor(turns);
    // The limit covers a share that rounding has pushed up to exactly 1.
    const int index = std::min(frames.count - 1, static_cast<int>(turns * static_cast<float>(frames.count)));
    return {(index % frames.columns) * frames.frame, (index / frames.columns) * frames.frame, frames.frame, frames.frame};
}

SDL_Texture* ArtLibrary::Sky(int world) {
    // World numbers outside 1-4 get the nearest world's sky.
    const std::size_t i = static_cast<std::size_t>(std::clamp(world, 1, 4) - 1);
    if (skies_[i]) return skies_[i];
    // One world's sky at a time: a level of another world lets the last one go.
    for (SDL_Texture*& other : skies_) {
        if (other) SDL_DestroyTexture(other);
        other = nullptr;
    }
    struct Theme {
        Color deep, mid, accent;
    };
    static const std::array<Theme, 4> kThemes{{
        {{0.01f, 0.01f, 0.05f, 1}, {0.1f, 0.06f, 0.25f, 1}, {0.35f, 0.2f, 0.7f, 1}},    // violet nebula
        {{0.0f, 0.02f, 0.04f, 1}, {0.02f, 0.16f, 0.18f, 1}, {0.1f, 0.55f, 0.45f, 1}},   // teal aurora
        {{0.04f, 0.0f, 0.01f, 1}, {0.22f, 0.05f, 0.06f, 1}, {0.75f, 0.3f, 0.1f, 1}},    // ember
        {{0.0f, 0.015f, 0.03f, 1}, {0.04f, 0.14f, 0.24f, 1}, {0.45f, 0.78f, 0.95f, 1}},  // ice blue
    }};
    const Theme& th = kThemes[i];
    constexpr int kW = 320, kH = 180;
    ArtCanvas c(kW, kH);
    const std::uint32_t seed = 1000u + static_cast<std::uint32_t>(i) * 17u;
    // Rows can be painted side by side because each call sets pixels of its own row only.
    PaintInParallel(kH, [&](int y) {
        for (int x = 0; x < kW; ++x) {
            // Both are divided by the height, so the clouds are not stretched sideways; x runs to
            // about 1.78.
            const float fx = static_cast<float>(x) / kH, fy = static_cast<float>(y) / kH;
            const float warp = Fbm(fx * 2.0f, fy * 2.0f, seed + 5u, 3);
            const float n = Fbm(fx * 1.6f + warp * 1.5f, fy * 1.6f - warp, seed, 4);
            // Cubing leaves only the peaks: 0.5 falls to 0.125, but 0.8 keeps 0.51.
            const float wisps = std::pow(Fbm(fx * 3.5f - warp, fy * 3.5f + warp, seed + 11u, 3), 3.0f);
            Color col = Mix(th.deep, th.mid, SmoothStep(0.35f, 0.75f, n));
            // The accent never covers more than 55 percent.
            col = Mix(col, th.accent, Clamp01(wisps * 2.2f) * 0.55f);
            // Darker towards the edges so the playfield stands out in the middle.
            const float vx = static_cast<float>(x) / kW - 0.5f, vy = static_cast<float>(y) / kH - 0.5f;
            // Brightness falls from 1 in the middle to 0.55 in the corners.
            const float vignette = 1.0f - 0.9f * (vx * vx + vy * vy);
            c.Set(x, y, {col.r * vignette, col.g * vignette, col.b * vignette, 1.0f});
        }
    });
    skies_[i] = Upload(c);
    // Each pixel was set with alpha 1, so blending would change nothing.
    if (skies_[i]) SDL_SetTextureBlendMode(skies_[i], SDL_BLENDMODE_NONE);
    return skies_[i];
}

}  // namespace vortex::app
