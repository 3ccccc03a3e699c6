#include "ArtLibrary.h"

#include "ArtCanvas.h"
#include "InterfaceArt.h"
#include "PaintInParallel.h"
#include "WorldArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vortex::app {

namespace {

constexpr float kPi = 3.14159265f;

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
float SmoothStep(float e0, float e1, float x) {
    const float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

struct V3 {
    float x, y, z;
};
float Dot3(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 Norm3(V3 a) {
    const float l = std::sqrt(Dot3(a, a));
    return {a.x / l, a.y / l, a.z / l};
}
// Light from the top-left, in front: screen x right, y down, z towards the player.
const V3 kLight = Norm3({-0.5f, -0.65f, 0.75f});
const V3 kHalf = Norm3({kLight.x, kLight.y, kLight.z + 1.0f});

// Rotates p about the unit axis k by angle (Rodrigues).
V3 Rotate(V3 p, V3 k, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    const V3 kxp{k.y * p.z - k.z * p.y, k.z * p.x - k.x * p.z, k.x * p.y - k.y * p.x};
    const float kdp = Dot3(k, p);
    return {p.x * c + kxp.x * s + k.x * kdp * (1 - c), p.y * c + kxp.y * s + k.y * kdp * (1 - c),
            p.z * c + kxp.z * s + k.z * kdp * (1 - c)};
}

// Lambert plus ambient, a tight specular spot and a soft sheen, and a cool rim of reflected sky.
struct Shade {
    float light, spec, rim;
};
Shade ShadeSphere(V3 n) {
    const float diff = std::max(0.0f, Dot3(n, kLight));
    const float h = std::max(0.0f, Dot3(n, kHalf));
    const float spec = std::pow(h, 70.0f) * 0.95f + std::pow(h, 9.0f) * 0.12f;
    const float rim = std::pow(1.0f - n.z, 3.0f) * 0.3f;
    return {0.3f + 0.8f * diff, spec, rim};
}

// A shaded sphere filling a canvas square at (ox, oy), size s, with a colour per surface point.
template <class Albedo>
void PaintSphere(ArtCanvas& c, int ox, int oy, int s, Albedo albedo, float gloss = 1.0f) {
    const float r = static_cast<float>(s) * 0.5f;
    for (int y = 0; y < s; ++y) {
        for (int x = 0; x < s; ++x) {
            const float nx = (static_cast<float>(x) + 0.5f - r) / (r - 0.5f);
            const float ny = (static_cast<float>(y) + 0.5f - r) / (r - 0.5f);
            const float d2 = nx * nx + ny * ny;
            const float cover = Clamp01((1.0f - std::sqrt(d2)) * (r - 0.5f) + 0.5f);
            if (cover <= 0.0f) continue;
            const V3 n{nx, ny, std::sqrt(std::max(0.0f, 1.0f - std::min(d2, 1.0f)))};
            const Shade sh = ShadeSphere(n);
            Color a = albedo(n, nx, ny);
            Color out{a.r * sh.light + sh.spec * gloss + sh.rim * 0.55f, a.g * sh.light + sh.spec * gloss + sh.rim * 0.7f,
                      a.b * sh.light + sh.spec * gloss + sh.rim, a.a};
            out.r = std::min(1.0f, out.r);
            out.g = std::min(1.0f, out.g);
            out.b = std::min(1.0f, out.b);
            c.Blend(ox + x, oy + y, out, cover);
        }
    }
}

std::uint32_t PackColour(Color c) {
    auto b = [](float v) { return static_cast<std::uint32_t>(std::lround(Clamp01(v) * 255.0f)); };
    return (b(c.r) << 16) | (b(c.g) << 8) | b(c.b);
}

// One frame of a rolling ball: a bright band round the ball shows the roll, faint marbling gives
// it depth, the colour's symbol stays upright in the middle so it can always be read.
void PaintBallFrame(ArtCanvas& c, int ox, int oy, int s, Color base, int symbol, bool lava, float direction,
                    float roll) {
    const V3 t{std::cos(direction), std::sin(direction), 0.0f};
    const V3 axis{-t.y, t.x, 0.0f};
    const float r = static_cast<float>(s) * 0.5f;
    const float symbolScale = 0.5f;  // the symbol spans half the ball
    const Color ink = lava ? Color{1.0f, 0.55f, 0.15f, 1.0f} : Mix(base, {1, 1, 1, 1}, 0.82f);
    const Color outline = lava ? Color{0.25f, 0.05f, 0.0f, 1.0f} : Scale(base, 0.22f);
    for (int y = 0; y < s; ++y) {
        for (int x = 0; x < s; ++x) {
            const float nx = (static_cast<float>(x) + 0.5f - r) / (r - 0.5f);
            const float ny = (static_cast<float>(y) + 0.5f - r) / (r - 0.5f);
            const float d2 = nx * nx + ny * ny;
            const float cover = Clamp01((1.0f - std::sqrt(d2)) * (r - 0.5f) + 0.5f);
            if (cover <= 0.0f) continue;
            const V3 n{nx, ny, std::sqrt(std::max(0.0f, 1.0f - std::min(d2, 1.0f)))};
            const V3 q = Rotate(n, axis, -roll);
            const float along = Dot3(q, t);
            float albedo = 0.84f + 0.06f * std::sin(7.0f * q.x + 3.0f * std::sin(5.0f * q.y) + 4.0f * q.z);
            const float band = std::fabs(along);
            albedo *= band < 0.2f ? 1.2f : (band < 0.27f ? 0.62f : 1.0f);
            Color col = Scale(base, albedo);
            if (lava) {
                const float v = std::fabs(std::sin(9.0f * q.x + 4.0f * std::sin(6.0f * q.y)) * std::sin(8.0f * q.z + 3.0f * q.x));
                const float glow = SmoothStep(0.16f, 0.02f, v);
                col = Mix(col, {1.0f, 0.42f, 0.08f, 1.0f}, glow * 0.9f);
            }
            const Shade sh = ShadeSphere(n);
            Color out{col.r * sh.light, col.g * sh.light, col.b * sh.light, 1.0f};
            // The symbol, with a dark outline so it reads on every colour.
            const float unit = (r - 0.5f) * symbolScale;
            const float d = SdSymbol(symbol, {nx / symbolScale, ny / symbolScale}) * unit;
            const float outlineCover = Clamp01(0.5f - (d - 1.3f * static_cast<float>(s) / 40.0f));
            const float inkCover = Clamp01(0.5f - d);
            const float symbolLight = 0.8f + 0.3f * std::max(0.0f, Dot3(n, kLight));
            out = Mix(out, Scale(outline, 1.0f), outlineCover * 0.85f);
            out = Mix(out, Scale(ink, symbolLight), inkCover);
            out.r = std::min(1.0f, out.r + sh.spec + sh.rim * 0.55f);
            out.g = std::min(1.0f, out.g + sh.spec + sh.rim * 0.7f);
            out.b = std::min(1.0f, out.b + sh.spec + sh.rim);
            out.a = 1.0f;
            c.Blend(ox + x, oy + y, out, cover);
        }
    }
}

// Fills a shape given in unit coordinates (the canvas spans -1 to 1 both ways).
void FillUnit(ArtCanvas& c, const std::function<float(V2)>& sd, const std::function<Color(V2)>& col) {
    const float half = static_cast<float>(c.Width()) * 0.5f;
    auto at = [half](V2 p) { return V2{(p.x - half) / half, (p.y - half) / half}; };
    c.FillSdf([&](V2 p) { return sd(at(p)) * half; }, [&](V2 p) { return col(at(p)); });
}

std::function<Color(V2)> Solid(Color k) {
    return [k](V2) { return k; };
}

// Interface pictures by name, painted into a square canvas of any size.
bool PaintIcon(std::string_view name, ArtCanvas& c) {
    if (name == "StarFull") {
        FillUnit(c, [](V2 p) { return SdStar5({p.x, p.y + 0.05f}, 0.98f, 0.48f) - 0.04f; }, Solid({0.45f, 0.22f, 0.0f, 1.0f}));
        FillUnit(c, [](V2 p) { return SdStar5({p.x, p.y + 0.05f}, 0.88f, 0.48f); },
                 [](V2 p) { return Mix(Color{1.0f, 0.95f, 0.55f, 1.0f}, Color{1.0f, 0.62f, 0.08f, 1.0f}, Clamp01(p.y * 0.6f + 0.5f)); });
        FillUnit(c, [](V2 p) { return SdCircle({p.x + 0.22f, p.y + 0.3f}, 0.12f); }, Solid({1, 1, 1, 0.6f}));
        return true;
    }
    if (name == "StarEmpty") {
        FillUnit(c, [](V2 p) { return SdStar5({p.x, p.y + 0.05f}, 0.98f, 0.48f) - 0.04f; }, Solid({0.0f, 0.0f, 0.0f, 0.55f}));
        FillUnit(c, [](V2 p) { return SdStar5({p.x, p.y + 0.05f}, 0.86f, 0.48f); }, Solid({0.32f, 0.34f, 0.5f, 0.75f}));
        return true;
    }
    if (name == "BombIcon") {
        FillUnit(c, [](V2 p) { return SdCircle({p.x + 0.08f, p.y - 0.12f}, 0.62f); },
                 [](V2 p) { return Mix(Color{0.45f, 0.47f, 0.55f, 1.0f}, Color{0.08f, 0.08f, 0.1f, 1.0f}, Clamp01((p.x + p.y) * 0.6f + 0.5f)); });
        FillUnit(c, [](V2 p) { return SdBox({p.x - 0.38f, p.y + 0.55f}, 0.14f, 0.1f, 0.03f); }, Solid({0.7f, 0.65f, 0.5f, 1.0f}));
        FillUnit(c, [](V2 p) { return SdStar5({p.x - 0.55f, p.y + 0.78f}, 0.24f, 0.4f); }, Solid({1.0f, 0.8f, 0.2f, 1.0f}));
        return true;
    }
    if (name == "HourGlassIcon") {
        FillUnit(c, [](V2 p) { return SdBox({p.x, p.y + 0.78f}, 0.58f, 0.08f, 0.04f); }, Solid({0.85f, 0.6f, 0.3f, 1.0f}));
        FillUnit(c, [](V2 p) { return SdBox({p.x, p.y - 0.78f}, 0.58f, 0.08f, 0.04f); }, Solid({0.85f, 0.6f, 0.3f, 1.0f}));
        FillUnit(c, [](V2 p) { return SdPolygon(p, {{-0.45f, -0.68f}, {0.45f, -0.68f}, {0.06f, 0.0f}, {0.45f, 0.68f}, {-0.45f, 0.68f}, {-0.06f, 0.0f}}); },
                 Solid({0.8f, 0.92f, 1.0f, 0.85f}));
        FillUnit(c, [](V2 p) { return SdPolygon(p, {{-0.3f, 0.62f}, {0.3f, 0.62f}, {0.0f, 0.3f}}); }, Solid({1.0f, 0.8f, 0.35f, 1.0f}));
        FillUnit(c, [](V2 p) { return SdPolygon(p, {{-0.22f, -0.42f}, {0.22f, -0.42f}, {0.0f, -0.1f}}); }, Solid({1.0f, 0.8f, 0.35f, 1.0f}));
        return true;
    }
    if (name == "LighteningIcon") {
        const std::vector<V2> bolt{{0.25f, -0.92f}, {-0.5f, 0.12f}, {-0.05f, 0.12f}, {-0.28f, 0.92f}, {0.52f, -0.18f}, {0.08f, -0.18f}};
        FillUnit(c, [&](V2 p) { return SdPolygon(p, bolt) - 0.06f; }, Solid({0.4f, 0.25f, 0.0f, 1.0f}));
        FillUnit(c, [&](V2 p) { return SdPolygon(p, bolt); },
                 [](V2 p) { return Mix(Color{1.0f, 1.0f, 0.7f, 1.0f}, Color{1.0f, 0.75f, 0.1f, 1.0f}, Clamp01(p.y * 0.5f + 0.5f)); });
        return true;
    }
    if (name == "PaintIcon") {
        auto drop = [](V2 p) {
            return std::min(SdCircle({p.x, p.y - 0.25f}, 0.55f), SdPolygon(p, {{0.0f, -0.9f}, {0.5f, 0.05f}, {-0.5f, 0.05f}}));
        };
        FillUnit(c, [&](V2 p) { return drop(p) - 0.06f; }, Solid({0.25f, 0.0f, 0.2f, 1.0f}));
        FillUnit(c, drop, [](V2 p) {
            const float t = Clamp01(p.x * 0.5f + 0.5f);
            return Color{1.0f - 0.5f * t, 0.3f + 0.5f * t, 0.7f + 0.3f * t, 1.0f};
        });
        FillUnit(c, [](V2 p) { return SdCircle({p.x + 0.2f, p.y - 0.1f}, 0.12f); }, Solid({1, 1, 1, 0.7f}));
        return true;
    }
    if (name == "ReverseIcon") {
        auto arc = [](V2 p) {
            const float ring = std::fabs(SdCircle(p, 0.58f)) - 0.13f;
            // Leave a gap at the top right for the arrow head.
            const float gap = SdBox({p.x - 0.45f, p.y + 0.45f}, 0.35f, 0.35f, 0.0f);
            return std::max(ring, -gap);
        };
        auto head = [](V2 p) { return SdPolygon(p, {{0.1f, -0.95f}, {0.62f, -0.55f}, {0.1f, -0.2f}}); };
        FillUnit(c, [&](V2 p) { return std::min(arc(p), head(p)) - 0.05f; }, Solid({0.0f, 0.15f, 0.25f, 1.0f}));
        FillUnit(c, [&](V2 p) { return std::min(arc(p), head(p)); }, Solid({0.45f, 0.9f, 1.0f, 1.0f}));
        return true;
    }
    if (name == "ShopIcon") {
        FillUnit(c, [](V2 p) { return std::fabs(SdCircle({p.x, p.y + 0.3f}, 0.32f)) - 0.07f; }, Solid({0.9f, 0.9f, 0.95f, 1.0f}));
        FillUnit(c, [](V2 p) { return SdBox({p.x, p.y - 0.25f}, 0.62f, 0.5f, 0.12f); },
                 [](V2 p) { return Mix(Color{0.45f, 0.85f, 0.45f, 1.0f}, Color{0.15f, 0.5f, 0.2f, 1.0f}, Clamp01(p.y + 0.5f)); });
        FillUnit(c, [](V2 p) { return SdPolygon(p, {{0.0f, -0.45f}, {0.25f, -0.2f}, {0.0f, 0.2f}, {-0.25f, -0.2f}}); },
                 Solid({0.6f, 0.95f, 1.0f, 1.0f}));
        return true;
    }
    if (name == "PauseIcon") {
        FillUnit(c, [](V2 p) { return SdBox({p.x - 0.28f, p.y}, 0.14f, 0.55f, 0.06f); }, Solid({1, 1, 1, 1}));
        FillUnit(c, [](V2 p) { return SdBox({p.x + 0.28f, p.y}, 0.14f, 0.55f, 0.06f); }, Solid({1, 1, 1, 1}));
        return true;
    }
    if (name == "Badge") {
        // A pick-up's frame: a glowing hexagon.
        std::vector<V2> hex;
        for (int i = 0; i < 6; ++i) {
            const float a = static_cast<float>(i) * kPi / 3.0f + kPi / 6.0f;
            hex.push_back({0.86f * std::cos(a), 0.86f * std::sin(a)});
        }
        FillUnit(c, [&](V2 p) { return SdPolygon(p, hex); },
                 [](V2 p) { return Mix(Color{0.2f, 0.25f, 0.5f, 0.9f}, Color{0.05f, 0.05f, 0.15f, 0.9f}, Clamp01(p.y * 0.5f + 0.5f)); });
        FillUnit(c, [&](V2 p) { return std::fabs(SdPolygon(p, hex)) - 0.045f; }, Solid({0.6f, 0.9f, 1.0f, 1.0f}));
        return true;
    }
    if (name == "Disc") {
        // A button's back: a dark disc, a light rim, a soft sheen at the top.
        FillUnit(c, [](V2 p) { return SdCircle(p, 0.96f); }, Solid({0.55f, 0.75f, 1.0f, 0.9f}));
        FillUnit(c, [](V2 p) { return SdCircle(p, 0.88f); },
                 [](V2 p) { return Mix(Color{0.2f, 0.24f, 0.45f, 0.92f}, Color{0.04f, 0.05f, 0.14f, 0.92f}, Clamp01(p.y * 0.5f + 0.5f)); });
        FillUnit(c, [](V2 p) { return SdBox({p.x, p.y + 0.5f}, 0.55f, 0.18f, 0.18f); }, Solid({1, 1, 1, 0.1f}));
        return true;
    }
    if (name == "Orb") {
        // A white shaded sphere, tinted by whoever draws it (bosses, frost bombs).
        PaintSphere(c, 0, 0, c.Width(), [](V3 n, float, float) {
            const float swirl = 0.5f + 0.5f * std::sin(5.0f * n.x + 3.0f * std::sin(4.0f * n.y));
            return Color{0.75f + 0.2f * swirl, 0.75f + 0.2f * swirl, 0.8f + 0.2f * swirl, 1.0f};
        });
        return true;
    }
    if (name == "Mine") {
        FillUnit(c, [](V2 p) {
            const float spikes = 0.78f + 0.16f * std::cos(8.0f * std::atan2(p.y, p.x));
            return std::sqrt(p.x * p.x + p.y * p.y) - spikes;
        }, Solid({0.25f, 0.27f, 0.32f, 1.0f}));
        FillUnit(c, [](V2 p) { return SdCircle(p, 0.55f); },
                 [](V2 p) { return Mix(Color{1, 1, 1, 1}, Color{0.55f, 0.55f, 0.6f, 1}, Clamp01(0.5f + 0.6f * (p.x + p.y))); });
        FillUnit(c, [](V2 p) { return SdCircle(p, 0.2f); }, Solid({1.0f, 1.0f, 1.0f, 0.9f}));
        return true;
    }
    if (name == "Drone") {
        FillUnit(c, [](V2 p) { return SdBox(p, 0.92f, 0.3f, 0.28f); }, Solid({0.3f, 0.32f, 0.38f, 1.0f}));
        FillUnit(c, [](V2 p) { return SdCircle({p.x, p.y + 0.1f}, 0.45f); },
                 [](V2 p) { return Mix(Color{1, 1, 1, 1}, Color{0.5f, 0.52f, 0.6f, 1}, Clamp01(0.5f + 0.8f * (p.x + p.y))); });
        FillUnit(c, [](V2 p) { return SdCircle({p.x, p.y + 0.12f}, 0.2f); }, Solid({1.0f, 1.0f, 1.0f, 1.0f}));
        FillUnit(c, [](V2 p) { return std::min(SdCircle({p.x - 0.7f, p.y}, 0.1f), SdCircle({p.x + 0.7f, p.y}, 0.1f)); },
                 Solid({1, 1, 1, 0.9f}));
        return true;
    }
    if (name == "TurretBase") {
        std::vector<V2> hex;
        for (int i = 0; i < 6; ++i) {
            const float a = static_cast<float>(i) * kPi / 3.0f;
            hex.push_back({0.9f * std::cos(a), 0.9f * std::sin(a)});
        }
        FillUnit(c, [&](V2 p) { return SdPolygon(p, hex); },
                 [](V2 p) { return Mix(Color{0.75f, 0.85f, 0.95f, 1}, Color{0.25f, 0.32f, 0.42f, 1}, Clamp01(0.5f + 0.5f * (p.x + p.y))); });
        FillUnit(c, [](V2 p) { return std::fabs(SdCircle(p, 0.5f)) - 0.06f; }, Solid({0.5f, 0.9f, 1.0f, 1.0f}));
        return true;
    }
    return false;
}

}  // namespace

ArtLibrary::ArtLibrary(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) smooth_ = (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

SDL_Texture* ArtLibrary::Upload(const ArtCanvas& canvas) {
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

void ArtLibrary::Release() {
    auto drop = [](SDL_Texture*& t) {
        if (t) SDL_DestroyTexture(t);
        t = nullptr;
    };
    for (auto& [key, atlas] : balls_) drop(atlas.texture);
    balls_.clear();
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
    unitPixels_ = uiScale_ = 0.0f;
    sharedBuilt_ = false;
}

void ArtLibrary::Prepare(float unitPixels, float uiScale) {
    unitPixels = std::clamp(unitPixels, 8.0f, 112.0f);
    uiScale = std::clamp(uiScale, 0.25f, 4.0f);
    if (std::fabs(unitPixels - unitPixels_) < 0.5f && std::fabs(uiScale - uiScale_) < 0.01f) return;
    Release();
    unitPixels_ = unitPixels;
    uiScale_ = uiScale;
}

const ArtLibrary::BallAtlas& ArtLibrary::Ball(Color colour, int symbol, bool lava) {
    const auto key = std::make_tuple(PackColour(colour), symbol, lava);
    if (auto it = balls_.find(key); it != balls_.end()) return it->second;
    const int s = std::max(8, static_cast<int>(std::lround(unitPixels_)));
    ArtCanvas canvas(s * kRollSteps, s * kDirections);
    PaintInParallel(kDirections * kRollSteps, [&](int frame) {
        const int row = frame / kRollSteps, col = frame % kRollSteps;
        const float direction = static_cast<float>(row) * kPi / static_cast<float>(kDirections);
        const float roll = static_cast<float>(col) * 2.0f * kPi / static_cast<float>(kRollSteps);
        PaintBallFrame(canvas, col * s, row * s, s, colour, symbol, lava, direction, roll);
    });
    BallAtlas atlas{Upload(canvas), s};
    return balls_.emplace(key, atlas).first->second;
}

SDL_Rect ArtLibrary::BallFrame(const BallAtlas& atlas, float direction, float roll) {
    // Rolling one way along a direction looks like rolling back along the opposite one, so half a
    // turn of directions covers them all.
    float d = std::fmod(direction, 2.0f * kPi);
    if (d < 0.0f) d += 2.0f * kPi;
    if (d >= kPi) {
        d -= kPi;
        roll = -roll;
    }
    int row = static_cast<int>(std::lround(d / (kPi / kDirections)));
    if (row >= kDirections) {
        row = 0;
        roll = -roll;
    }
    float turns = roll / (2.0f * kPi);
    turns -= std::floor(turns);
    const int col = std::min(kRollSteps - 1, static_cast<int>(turns * kRollSteps));
    return {col * atlas.frame, row * atlas.frame, atlas.frame, atlas.frame};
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
            if (other > 0 && other != world) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = icons_.erase(it);
            } else {
                ++it;
            }
        }
    }
    ArtCanvas c(pw, ph);
    Sized made;
    if ((pw == ph && PaintIcon(name, c)) || PaintInterfacePicture(name, c)) made = {Upload(c), pw};
    if (icons_.size() > 256) {
        for (auto& [k, sized] : icons_) {
            if (sized.texture) SDL_DestroyTexture(sized.texture);
        }
        icons_.clear();
    }
    icons_[key] = made;
    return made;
}

SDL_Texture* ArtLibrary::MenuNebula() {
    if (menuNebula_) return menuNebula_;
    ArtCanvas c(480, 270);
    PaintMenuNebula(c);
    menuNebula_ = Upload(c);
    if (menuNebula_) {
        SDL_SetTextureBlendMode(menuNebula_, SDL_BLENDMODE_NONE);
        // Soft clouds stretched four times over: smooth even where other pictures are not.
        SDL_SetTextureScaleMode(menuNebula_, SDL_ScaleModeLinear);
    }
    return menuNebula_;
}

ArtLibrary::Sized ArtLibrary::Ladder(int kind, float outputPixels) {
    // Sizes 4, 5, 6.25, ... px: the nearest one is drawn as it is, never stretched.
    const float clamped = std::clamp(outputPixels, 4.0f, 700.0f);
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
            if (kind == 0) a = d >= 1.0f ? 0.0f : std::pow(1.0f - d, 2.2f);
            if (kind == 1) a = d >= 1.0f ? 0.0f : std::pow(1.0f - d, 1.4f);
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
    turns -= std::floor(turns);
    const int index = std::min(frames.count - 1, static_cast<int>(turns * static_cast<float>(frames.count)));
    return {(index % frames.columns) * frames.frame, (index / frames.columns) * frames.frame, frames.frame, frames.frame};
}

ArtLibrary::Frames ArtLibrary::Turning(int size, int count, float period, Color (*paint)(float dx, float dy, float turn)) {
    Frames f;
    f.frame = size;
    f.count = count;
    f.period = period;
    f.columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    const int rows = (count + f.columns - 1) / f.columns;
    ArtCanvas c(size * f.columns, size * rows);
    const float r = static_cast<float>(size) * 0.5f;
    PaintInParallel(count, [&](int k) {
        const float turn = period * static_cast<float>(k) / static_cast<float>(count);
        const int ox = (k % f.columns) * size, oy = (k / f.columns) * size;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f - r) / r, dy = (static_cast<float>(y) + 0.5f - r) / r;
                c.Set(ox + x, oy + y, paint(dx, dy, turn));
            }
        }
    });
    f.texture = Upload(c);
    return f;
}

void ArtLibrary::BuildShared() {
    sharedBuilt_ = true;
    const float u = unitPixels_;
    const int us = std::max(8, static_cast<int>(std::lround(u)));

    // The vortex: a black core inside swirling violet arms that glow cyan at the rim. Five arms,
    // so a fifth of a turn shows every angle.
    const int vortexSize = std::max(32, static_cast<int>(std::lround(u * 3.4f)));
    vortex_ = Turning(vortexSize, 36, 2.0f * kPi / 5.0f, [](float dx, float dy, float turn) {
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d >= 1.0f) return Color{0, 0, 0, 0};
        const float theta = std::atan2(dy, dx) - turn;
        const float swirl = 0.5f + 0.5f * std::sin(5.0f * theta - 9.0f * std::log(d + 0.03f));
        const float fade = SmoothStep(1.0f, 0.45f, d);
        Color col = Mix(Color{0.05f, 0.0f, 0.12f, 1.0f}, Color{0.55f, 0.22f, 1.0f, 1.0f}, swirl * SmoothStep(0.15f, 0.55f, d));
        col = Mix(col, Color{0.35f, 0.85f, 1.0f, 1.0f}, SmoothStep(0.55f, 0.95f, d) * swirl * 0.7f);
        const float coreA = SmoothStep(0.3f, 0.16f, d);
        col = Mix(col, {0, 0, 0, 1}, coreA);
        return Color{col.r, col.g, col.b, std::max(coreA, fade * (0.55f + 0.45f * swirl))};
    });
    vortexArms_ = Turning(vortexSize, 36, 2.0f * kPi / 5.0f, [](float dx, float dy, float turn) {
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d >= 1.0f) return Color{0, 0, 0, 0};
        const float theta = std::atan2(dy, dx) - turn;
        const float swirl = 0.5f + 0.5f * std::sin(5.0f * theta - 9.0f * std::log(d + 0.03f) + 1.3f);
        const float arm = std::pow(swirl, 3.0f) * SmoothStep(0.18f, 0.4f, d) * SmoothStep(1.0f, 0.6f, d);
        return Color{0.75f, 0.6f, 1.0f, arm};
    });
    // The start portal: a bright ring with eight ticks and a soft inner haze.
    portal_ = Turning(std::max(32, static_cast<int>(std::lround(u * 2.6f))), 24, 2.0f * kPi / 8.0f,
                      [](float dx, float dy, float turn) {
                          const float d = std::sqrt(dx * dx + dy * dy);
                          const float ringA = std::exp(-std::pow((d - 0.7f) / 0.1f, 2.0f));
                          const float haze = d < 0.7f ? 0.25f * (1.0f - d / 0.7f) + 0.12f : 0.0f;
                          const float ticks = 0.7f + 0.3f * std::sin((std::atan2(dy, dx) - turn) * 8.0f);
                          return Color{0.6f + 0.4f * ringA, 0.9f, 1.0f, Clamp01(ringA * ticks + haze)};
                      });

    // Ice shells, one per level: thicker frost and more cracks as the level rises.
    for (int level = 1; level <= 4; ++level) {
        const int s = static_cast<int>(std::lround(u * 1.14f));
        ArtCanvas c(s, s);
        const float r = static_cast<float>(s) * 0.5f;
        const std::uint32_t seed = 77u + static_cast<std::uint32_t>(level);
        for (int y = 0; y < s; ++y) {
            for (int x = 0; x < s; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f - r) / (r - 0.5f), dy = (static_cast<float>(y) + 0.5f - r) / (r - 0.5f);
                const float d = std::sqrt(dx * dx + dy * dy);
                const float cover = Clamp01((1.0f - d) * (r - 0.5f) + 0.5f);
                if (cover <= 0.0f) continue;
                const float frost = Fbm(dx * 3.0f + 5.0f, dy * 3.0f, seed, 3);
                float a = 0.2f + 0.09f * static_cast<float>(level) + 0.3f * frost * (0.5f + 0.15f * static_cast<float>(level));
                a += 0.45f * SmoothStep(0.78f, 1.0f, d);  // the shell is thickest at its edge
                const V3 n{dx, dy, std::sqrt(std::max(0.0f, 1.0f - std::min(1.0f, d * d)))};
                const float spec = std::pow(std::max(0.0f, Dot3(n, kHalf)), 30.0f);
                c.Blend(x, y, {0.78f + 0.2f * spec, 0.93f + 0.07f * spec, 1.0f, Clamp01(a + spec * 0.6f)}, cover);
            }
        }
        // Cracks: short bright zigzags from the edge inwards.
        for (int k = 0; k < level * 3; ++k) {
            float angle = Noise2(static_cast<float>(k) * 3.7f, 1.3f, seed) * 2.0f * kPi + static_cast<float>(k);
            V2 p{r + std::cos(angle) * r * 0.95f, r + std::sin(angle) * r * 0.95f};
            for (int step = 0; step < 4; ++step) {
                angle += (Noise2(static_cast<float>(k), static_cast<float>(step), seed + 9u) - 0.5f) * 1.6f;
                const V2 q{p.x - std::cos(angle) * r * 0.22f, p.y - std::sin(angle) * r * 0.22f};
                const float w = std::max(0.5f, static_cast<float>(s) / 70.0f);
                c.FillSdf([&](V2 pt) { return SdSegment(pt, p, q, w); }, [](V2) { return Color{1, 1, 1, 0.85f}; },
                          static_cast<int>(std::min(p.x, q.x) - 3), static_cast<int>(std::min(p.y, q.y) - 3),
                          static_cast<int>(std::max(p.x, q.x) + 4), static_cast<int>(std::max(p.y, q.y) + 4));
                p = q;
            }
        }
        ice_[static_cast<std::size_t>(level - 1)] = Upload(c);
    }

    // The question-mark shell hides the ball's colour: a dark glassy sphere (the mark is text).
    {
        ArtCanvas c(us, us);
        PaintSphere(c, 0, 0, us, [](V3, float nx, float ny) {
            const float swirl = 0.5f + 0.5f * std::sin(6.0f * std::atan2(ny, nx) + 5.0f * std::sqrt(nx * nx + ny * ny));
            return Mix(Color{0.16f, 0.1f, 0.32f, 1.0f}, Color{0.3f, 0.2f, 0.55f, 1.0f}, swirl * 0.5f);
        });
        questionShell_ = Upload(c);
    }

    // The turret, pointing along +x: a round armoured body, a barrel, and two side pods.
    for (int frozen = 0; frozen < 2; ++frozen) {
        const int w = static_cast<int>(std::lround(u * kTurretWidthUnits));
        const int h = static_cast<int>(std::lround(u * kTurretHeightUnits));
        ArtCanvas c(w, h);
        const V2 pivot{static_cast<float>(w) * kTurretPivotX, static_cast<float>(h) * 0.5f};
        const Color metal = frozen ? Color{0.62f, 0.8f, 0.95f, 1.0f} : Color{0.5f, 0.55f, 0.66f, 1.0f};
        const Color accent = frozen ? Color{0.85f, 0.97f, 1.0f, 1.0f} : Color{1.0f, 0.62f, 0.2f, 1.0f};
        auto shaded = [&](Color base) {
            return [base, pivot, u](V2 p) {
                // Brighter towards the top-left, like the balls.
                const float k = 1.05f - 0.35f * ((p.x - pivot.x) + (p.y - pivot.y)) / (u * 1.6f);
                return Scale(base, std::clamp(k, 0.55f, 1.25f));
            };
        };
        // Side pods (the thrusters sit at their backs).
        for (int side = -1; side <= 1; side += 2) {
            const V2 podC{pivot.x - u * 0.38f, pivot.y + static_cast<float>(side) * u * 0.56f};
            c.FillSdf([&](V2 p) { return SdBox({p.x - podC.x, p.y - podC.y}, u * 0.4f, u * 0.15f, u * 0.13f); },
                      shaded(Scale(metal, 0.8f)));
            c.FillSdf([&](V2 p) { return SdBox({p.x - (podC.x - u * 0.36f), p.y - podC.y}, u * 0.06f, u * 0.11f, u * 0.03f); },
                      [&](V2) { return Color{accent.r, accent.g, accent.b, 0.9f}; });
        }
        // Barrel: a slim tube out to a cradle that holds the loaded ball.
        c.FillSdf([&](V2 p) { return SdBox({p.x - (pivot.x + u * 0.42f), p.y - pivot.y}, u * 0.36f, u * 0.15f, u * 0.06f); },
                  shaded(Scale(metal, 0.95f)));
        c.FillSdf([&](V2 p) { return SdBox({p.x - (pivot.x + u * 0.42f), p.y - pivot.y}, u * 0.3f, u * 0.04f, 0.0f); },
                  [](V2) { return Color{0.08f, 0.08f, 0.12f, 0.7f}; });
        c.FillSdf([&](V2 p) {
                      // A ring segment behind the ball, open towards it.
                      const V2 q{p.x - (pivot.x + u * 1.2f), p.y - pivot.y};
                      const float ring = std::fabs(SdCircle(q, u * 0.55f)) - u * 0.06f;
                      return std::max(ring, q.x + u * 0.2f);
                  },
                  shaded(accent));
        // Body: a dark rim, the armoured disc, an accent ring and a hub.
        c.FillSdf([&](V2 p) { return SdCircle({p.x - pivot.x, p.y - pivot.y}, u * 0.56f); },
                  [](V2) { return Color{0.06f, 0.07f, 0.1f, 1.0f}; });
        c.FillSdf([&](V2 p) { return SdCircle({p.x - pivot.x, p.y - pivot.y}, u * 0.5f); }, shaded(metal));
        c.FillSdf([&](V2 p) { return std::fabs(SdCircle({p.x - pivot.x, p.y - pivot.y}, u * 0.36f)) - u * 0.03f; },
                  [&](V2) { return Color{accent.r, accent.g, accent.b, 0.9f}; });
        c.FillSdf([&](V2 p) { return SdCircle({p.x - pivot.x, p.y - pivot.y}, u * 0.2f); }, shaded(Scale(metal, 0.7f)));
        c.FillSdf([&](V2 p) { return SdCircle({p.x - pivot.x + u * 0.06f, p.y - pivot.y + u * 0.08f}, u * 0.06f); },
                  [](V2) { return Color{1, 1, 1, 0.45f}; });
        if (frozen) {
            // Frost crystals over the whole turret.
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const Color under = c.Get(x, y);
                    if (under.a <= 0.01f) continue;
                    const float f = Fbm(static_cast<float>(x) / u * 4.0f, static_cast<float>(y) / u * 4.0f, 5u, 3);
                    c.Blend(x, y, {0.92f, 0.98f, 1.0f, under.a}, SmoothStep(0.45f, 0.75f, f) * 0.8f);
                }
            }
        }
        (frozen ? turretFrozen_ : turret_) = Upload(c);
    }

    // A thruster flame pointing along -x: white core, orange body, fading tail.
    {
        const int w = std::max(8, static_cast<int>(std::lround(u * 1.1f)));
        const int h = std::max(4, static_cast<int>(std::lround(u * 0.5f)));
        ArtCanvas c(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const float fx = 1.0f - (static_cast<float>(x) + 0.5f) / static_cast<float>(w);  // 0 at the nozzle (right)
                const float fy = std::fabs((static_cast<float>(y) + 0.5f) / static_cast<float>(h) * 2.0f - 1.0f);
                const float width = (1.0f - fx) * 0.9f + 0.1f;
                if (fy > width) continue;
                const float core = 1.0f - fy / width;
                const Color col = Mix(Color{1.0f, 0.45f, 0.1f, 1.0f}, Color{1.0f, 0.95f, 0.8f, 1.0f}, core * (1.0f - fx));
                c.Set(x, y, {col.r, col.g, col.b, Clamp01(core * 1.4f) * (1.0f - fx)});
            }
        }
        flame_ = Upload(c);
    }

    // A victory flag: a pole and a gold pennant.
    {
        const int w = us, h = static_cast<int>(std::lround(u * 1.3f));
        ArtCanvas c(w, h);
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        c.FillSdf([&](V2 p) { return SdBox({p.x - fw * 0.22f, p.y - fh * 0.5f}, fw * 0.04f, fh * 0.48f, 0.0f); },
                  [](V2) { return Color{0.85f, 0.87f, 0.92f, 1.0f}; });
        c.FillSdf([&](V2 p) { return SdPolygon(p, {{fw * 0.26f, fh * 0.06f}, {fw * 0.95f, fh * 0.22f}, {fw * 0.26f, fh * 0.45f}}); },
                  [&](V2 p) { return Mix(Color{1.0f, 0.85f, 0.2f, 1.0f}, Color{1.0f, 0.5f, 0.1f, 1.0f}, p.y / (fh * 0.45f)); });
        c.FillSdf([&](V2 p) { return SdCircle({p.x - fw * 0.22f, p.y - fh * 0.04f}, fw * 0.07f); },
                  [](V2) { return Color{1.0f, 0.95f, 0.6f, 1.0f}; });
        flag_ = Upload(c);
    }

    // Power balls: the bomb, the paint ball and the lightning ball.
    {
        ArtCanvas c(us, us);
        PaintSphere(c, 0, 0, us, [](V3, float, float) { return Color{0.13f, 0.13f, 0.16f, 1.0f}; });
        const float f = static_cast<float>(us);
        c.FillSdf([&](V2 p) { return SdBox({p.x - f * 0.68f, p.y - f * 0.2f}, f * 0.1f, f * 0.08f, f * 0.02f); },
                  [](V2) { return Color{0.6f, 0.55f, 0.45f, 1.0f}; });
        c.FillSdf([&](V2 p) { return SdCircle({p.x - f * 0.78f, p.y - f * 0.12f}, f * 0.09f); },
                  [](V2) { return Color{1.0f, 0.8f, 0.3f, 1.0f}; });
        bomb_ = Upload(c);
    }
    {
        ArtCanvas c(us, us);
        PaintSphere(c, 0, 0, us, [](V3 n, float, float) {
            const float h = std::atan2(n.y, n.x) / (2.0f * kPi) + 0.5f + n.z * 0.3f;
            const float k = h * 6.0f;
            return Color{0.5f + 0.5f * std::cos(2.0f * kPi * (k / 6.0f)), 0.5f + 0.5f * std::cos(2.0f * kPi * (k / 6.0f - 0.33f)),
                         0.5f + 0.5f * std::cos(2.0f * kPi * (k / 6.0f - 0.67f)), 1.0f};
        });
        paintBall_ = Upload(c);
    }
    {
        ArtCanvas c(us, us);
        PaintSphere(c, 0, 0, us, [](V3, float, float) { return Color{0.2f, 0.45f, 1.0f, 1.0f}; });
        const float f = static_cast<float>(us);
        const std::vector<V2> bolt{{f * 0.56f, f * 0.12f}, {f * 0.3f, f * 0.55f}, {f * 0.48f, f * 0.55f},
                                   {f * 0.4f, f * 0.9f}, {f * 0.72f, f * 0.42f}, {f * 0.53f, f * 0.42f}};
        c.FillSdf([&](V2 p) { return SdPolygon(p, bolt); }, [](V2) { return Color{1.0f, 0.97f, 0.7f, 1.0f}; });
        lightningBall_ = Upload(c);
    }

    // An ice shard for the shatter effect.
    {
        const int s = std::max(6, us / 3);
        ArtCanvas c(s, s);
        const float f = static_cast<float>(s);
        c.FillSdf([&](V2 p) { return SdPolygon(p, {{f * 0.5f, 0.5f}, {f - 0.5f, f * 0.65f}, {f * 0.3f, f - 0.5f}}); },
                  [](V2) { return Color{0.85f, 0.96f, 1.0f, 0.95f}; });
        shard_ = Upload(c);
    }

}

SDL_Surface* ArtLibrary::MakeWindowIcon(int size) {
    const int kSize = size;
    ArtCanvas c(kSize, kSize);
    PaintBallFrame(c, 0, 0, kSize, {0.18f, 0.49f, 0.96f, 1.0f}, 0, false, 0.6f, 0.9f);
    const std::vector<std::uint8_t> bytes = c.ToRgba8();
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return nullptr;
    for (int y = 0; y < kSize; ++y) {
        std::copy_n(bytes.data() + static_cast<std::size_t>(y * kSize * 4), kSize * 4,
                    static_cast<std::uint8_t*>(icon->pixels) + y * icon->pitch);
    }
    return icon;
}

SDL_Texture* ArtLibrary::Sky(int world) {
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
    PaintInParallel(kH, [&](int y) {
        for (int x = 0; x < kW; ++x) {
            const float fx = static_cast<float>(x) / kH, fy = static_cast<float>(y) / kH;
            const float warp = Fbm(fx * 2.0f, fy * 2.0f, seed + 5u, 3);
            const float n = Fbm(fx * 1.6f + warp * 1.5f, fy * 1.6f - warp, seed, 4);
            const float wisps = std::pow(Fbm(fx * 3.5f - warp, fy * 3.5f + warp, seed + 11u, 3), 3.0f);
            Color col = Mix(th.deep, th.mid, SmoothStep(0.35f, 0.75f, n));
            col = Mix(col, th.accent, Clamp01(wisps * 2.2f) * 0.55f);
            // Darker towards the edges so the playfield stands out in the middle.
            const float vx = static_cast<float>(x) / kW - 0.5f, vy = static_cast<float>(y) / kH - 0.5f;
            const float vignette = 1.0f - 0.9f * (vx * vx + vy * vy);
            c.Set(x, y, {col.r * vignette, col.g * vignette, col.b * vignette, 1.0f});
        }
    });
    skies_[i] = Upload(c);
    if (skies_[i]) SDL_SetTextureBlendMode(skies_[i], SDL_BLENDMODE_NONE);
    return skies_[i];
}

}  // namespace vortex::app
