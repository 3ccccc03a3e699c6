// Space scenes: the world cards (one scene per world), the title emblem, the fire ring and the
// main menu's nebula.
#include "InterfacePictures.h"

#include "PaintInParallel.h"
#include "InterfaceShapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vortex::app {

namespace {

using namespace art;

// Colours and noise seed of one nebula. The clouds run from deep to mid, with accent laid over
// them to at most 60%. The seed feeds both clouds and stars, so each scene passes its own.
struct Theme {
    Color deep, mid, accent;
    std::uint32_t seed;
};

// A nebula over the whole canvas: folded noise between three colours, stars, a darker edge.
void PaintNebula(ArtCanvas& c, const Theme& t, float starDensity) {
    const Space sp = SpaceOf(c);
    // Turns pixels into units, so the clouds keep their size relative to the picture at any
    // resolution.
    const float k = 1.0f / sp.s;
    // The clouds are soft: worked out on every other pixel and blended between.
    const int gw = c.Width() / 2 + 2, gh = c.Height() / 2 + 2;
    // The two spare columns and rows are for the blend below, which also reads the next cell. At
    // width 101 there are 52 columns, and the last pixel, x = 100, reads columns 50 and 51.
    std::vector<Color> grid(static_cast<std::size_t>(gw * gh));
    // Each row writes its own slice of the grid, so rows need no lock and may run in any order.
    // The blend below relies on all of them being done when this returns.
    PaintInParallel(gh, [&](int gy) {
        for (int gx = 0; gx < gw; ++gx) {
            const float fx = static_cast<float>(gx * 2) * k, fy = static_cast<float>(gy * 2) * k;
            // Noise that shifts where the next two lookups sample, which folds the clouds into
            // curls.
            const float warp = Fbm(fx * 1.2f, fy * 1.2f, t.seed + 5u, 3);
            const float n = Fbm(fx * 0.9f + warp * 1.4f, fy * 0.9f - warp, t.seed, 4);
            // Cubing leaves accent on the peaks: noise of 0.5 becomes 0.125 and mixes in 18%,
            // while 0.8 already reaches the 60% cap.
            const float wisps = std::pow(Fbm(fx * 2.0f - warp, fy * 2.0f + warp, t.seed + 11u, 3), 3.0f);
            Color col = Mix(t.deep, t.mid, SmoothStep(0.35f, 0.78f, n));
            grid[static_cast<std::size_t>(gy * gw + gx)] = Mix(col, t.accent, Clamp01(wisps * 2.4f) * 0.6f);
        }
    });
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const int gx = x / 2, gy = y / 2;
            // Either 0 or 0.5: even pixels take their cell unchanged, odd ones the midpoint. Pixel
            // (3, 2) is the mean of cells (1, 1) and (2, 1).
            const float ax = static_cast<float>(x % 2) * 0.5f, ay = static_cast<float>(y % 2) * 0.5f;
            auto at = [&](int i, int j) { return grid[static_cast<std::size_t>((gy + j) * gw + gx + i)]; };
            const Color col = Mix(Mix(at(0, 0), at(1, 0), ax), Mix(at(0, 1), at(1, 1), ax), ay);
            const V2 u = ToUnit(sp, {static_cast<float>(x), static_cast<float>(y)});
            const float vx = u.x / sp.ex, vy = u.y / sp.ey;
            // 1 in the middle, 0.55 halfway along a side and 0.1 in the corners, so it stays
            // positive.
            const float vignette = 1.0f - 0.45f * (vx * vx + vy * vy);
            // Overwrites the pixel, so the nebula has to be painted before anything else in a
            // scene, and its own stars after this loop.
            c.Set(x, y, {col.r * vignette, col.g * vignette, col.b * vignette, 1.0f});
        }
    }
    // The density is stars per 1000 pixels: 400 by 300 at 0.5 gives 60. Zero gives none.
    const int stars = static_cast<int>(static_cast<float>(c.Width() * c.Height()) * starDensity / 1000.0f);
    for (int i = 0; i < stars; ++i) {
        // Each star uses h to h + 3 for its x, y, brightness and tint. The wide stride keeps
        // neighbouring stars from sharing these values, and unsigned overflow simply wraps.
        const std::uint32_t h = t.seed * 7919u + static_cast<std::uint32_t>(i) * 104729u;
        const float sx = Hash01(h) * static_cast<float>(c.Width());
        const float sy = Hash01(h + 1u) * static_cast<float>(c.Height());
        const float bright = 0.3f + 0.7f * std::pow(Hash01(h + 2u), 3.0f);
        const float radius = 0.6f + 1.4f * bright * sp.s / 120.0f;
        const Color tint = Mix(Color{0.75f, 0.85f, 1.0f, 1.0f}, Color{1.0f, 0.9f, 0.75f, 1.0f}, Hash01(h + 3u));
        // At twice the radius the glow is down to exp(-6), about 0.002, so the square's edge does
        // not show.
        const int r = static_cast<int>(std::ceil(radius * 2.0f));
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy)) / radius;
                c.Add(static_cast<int>(sx) + dx, static_cast<int>(sy) + dy, tint, bright * std::exp(-d * d * 1.5f));
            }
        }
    }
}

// A lit sphere (unit space) blended over the canvas; colour per surface normal.
void PaintPlanet(ArtCanvas& c, V2 centre, float radius, const std::function<Color(float nx, float ny, float nz)>& surface,
                 Color atmosphere) {
    const Space sp = SpaceOf(c);
    // The halo is cut at 1.35 radii, where it has faded to about 0.0002. The box below is clipped
    // to the canvas, and a sphere wholly outside gives an empty loop.
    const float reach = radius * 1.35f * sp.s;
    const int x0 = std::max(0, static_cast<int>(sp.cx + centre.x * sp.s - reach) - 1);
    const int x1 = std::min(c.Width(), static_cast<int>(sp.cx + centre.x * sp.s + reach) + 2);
    const int y0 = std::max(0, static_cast<int>(sp.cy + centre.y * sp.s - reach) - 1);
    const int y1 = std::min(c.Height(), static_cast<int>(sp.cy + centre.y * sp.s + reach) + 2);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const V2 u = ToUnit(sp, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            const V2 q{(u.x - centre.x) / radius, (u.y - centre.y) / radius};
            const float d = Length(q);
            if (d > 1.35f) continue;
            // Outside the disc there is just the halo, added as light. The atmosphere's alpha
            // scales this part alone: at 0 the halo goes, but the rim inside the edge stays.
            if (d >= 1.0f) {
                const float halo = std::exp(-std::pow((d - 1.0f) / 0.12f, 2.0f));
                c.Add(x, y, atmosphere, halo * atmosphere.a);
                continue;
            }
            // Height of the sphere towards the viewer, 1 in the middle and near 0 at the edge. The
            // root is real because d is below 1 here.
            const float nz = std::sqrt(1.0f - d * d);
            // Light comes from the upper left and the front, y growing downwards. The dark side
            // keeps 0.15; the brightest spot reaches about 1.1, hence the caps at 1 below.
            const float light = 0.15f + 0.95f * std::max(0.0f, -0.55f * q.x - 0.5f * q.y + 0.67f * nz);
            const Color k = surface(q.x, q.y, nz);
            const float rim = std::pow(1.0f - nz, 2.5f);
            Color out{std::min(1.0f, k.r * light + atmosphere.r * rim * 0.7f), std::min(1.0f, k.g * light + atmosphere.g * rim * 0.7f),
                      std::min(1.0f, k.b * light + atmosphere.b * rim * 0.7f), 1.0f};
            // Smooths the edge by its distance in pixels: 0.2 pixels inside gives 0.7 cover, half
            // a pixel or more is solid.
            c.Blend(x, y, out, Clamp01((1.0f - d) * radius * sp.s + 0.5f));
        }
    }
}

// A glowing elliptic ring (unit space) added over the canvas; front: only its near half.
void AddRing(ArtCanvas& c, V2 centre, float radius, float squash, float tilt, float width, Color colour, int half) {
    // A negative half draws the upper, far part, a positive one the lower, near part, and 0 the
    // whole ring. Drawing far part, body, near part in that order makes the ring pass round the
    // body.
    const Space sp = SpaceOf(c);
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const V2 u = ToUnit(sp, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            // Turns the pixel back by the tilt, so the ellipse can be measured along its own axes.
            const V2 q = Turn(Minus(u, centre), -tilt);
            // The tests meet at zero without overlap, so two halves drawn with equal arguments
            // join with no doubled seam.
            if (half > 0 && q.y < 0.0f) continue;
            if (half < 0 && q.y >= 0.0f) continue;
            // Distance as if the ellipse were a circle: with squash 0.3, a point 0.258 below the
            // centre counts as 0.86. The width shrinks likewise above and below. Squash must not
            // be 0.
            const float e = std::sqrt(q.x * q.x + (q.y / squash) * (q.y / squash));
            const float d = (e - radius) / width;
            const float a = std::exp(-d * d) * (0.75f + 0.25f * std::sin(e * 60.0f));
            if (a > 0.004f) c.Add(x, y, colour, a * colour.a);
        }
    }
}

void PaintWorldGate(ArtCanvas& c) {
    PaintNebula(c, {{0.02f, 0.01f, 0.07f, 1}, {0.16f, 0.07f, 0.34f, 1}, {0.55f, 0.3f, 0.95f, 1}, 101u}, 0.9f);
    const Space sp = SpaceOf(c);
    const V2 centre{0.0f, -sp.ey * 0.22f};
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const V2 u = Minus(ToUnit(sp, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}), centre);
            const float r = std::sqrt(u.x * u.x + (u.y / 0.92f) * (u.y / 0.92f));
            const float theta = std::atan2(u.y, u.x);
            const float d = (r - 0.55f);
            // A sharp bright line plus a wider, weaker glow around it.
            const float ring = std::exp(-std::pow(d / 0.045f, 2.0f)) + 0.45f * std::exp(-std::pow(d / 0.18f, 2.0f));
            c.Add(x, y, {0.8f, 0.6f, 1.0f, 1.0f}, ring);
            if (r < 0.55f) {
                // Five arms, twisted by the 9r term. The factor on theta must be whole, or a seam
                // appears where atan2 jumps from pi to -pi.
                const float swirl = 0.5f + 0.5f * std::sin(5.0f * theta + 9.0f * r);
                c.Add(x, y, {0.45f, 0.85f, 1.0f, 1.0f}, (0.25f + 0.5f * swirl) * std::exp(-r * 3.0f) + 0.1f);
            }
        }
    }
}

void PaintWorldFrozenRings(ArtCanvas& c) {
    PaintNebula(c, {{0.0f, 0.02f, 0.04f, 1}, {0.02f, 0.17f, 0.2f, 1}, {0.15f, 0.6f, 0.5f, 1}, 202u}, 0.9f);
    const Space sp = SpaceOf(c);
    const V2 centre{0.08f, -sp.ey * 0.22f};
    const Color ice{0.55f, 0.95f, 1.0f, 0.9f};
    // Far half first: the planet is blended over it and hides the part behind. The near half after
    // the planet must repeat these numbers, or the ring breaks at the sides.
    AddRing(c, centre, 0.86f, 0.3f, -0.35f, 0.09f, ice, -1);
    PaintPlanet(c, centre, 0.5f, [](float nx, float ny, float) {
        const float bands = 0.5f + 0.5f * std::sin(ny * 9.0f + std::sin(nx * 4.0f) * 0.8f);
        return Mix(Color{0.16f, 0.45f, 0.55f, 1.0f}, Color{0.75f, 0.95f, 1.0f, 1.0f}, bands * 0.8f);
    }, {0.5f, 0.95f, 1.0f, 0.7f});
    AddRing(c, centre, 0.86f, 0.3f, -0.35f, 0.09f, ice, 1);
}

void PaintWorldEmberBelt(ArtCanvas& c) {
    PaintNebula(c, {{0.05f, 0.0f, 0.01f, 1}, {0.25f, 0.05f, 0.05f, 1}, {0.85f, 0.35f, 0.1f, 1}, 303u}, 0.8f);
    const Space sp = SpaceOf(c);
    const V2 centre{-0.2f, -sp.ey * 0.18f};
    PaintPlanet(c, centre, 0.56f, [](float nx, float ny, float nz) {
        // Close to 0 where the noise crosses 0.5, which happens along thin winding lines: these
        // are the cracks.
        const float cracks = std::fabs(Fbm(nx * 3.0f + 7.0f, ny * 3.0f + nz, 77u, 4) - 0.5f);
        // The edges are given in falling order, so the glow is full at 0 and gone from 0.06 on.
        const float glow = SmoothStep(0.06f, 0.0f, cracks);
        return Mix(Color{0.2f, 0.06f, 0.04f, 1.0f}, Color{1.0f, 0.55f, 0.1f, 1.0f}, glow);
    }, {1.0f, 0.45f, 0.1f, 0.8f});
    // The belt: rocks strewn along a tilted ellipse in front of the planet.
    for (int i = 0; i < 46; ++i) {
        // Angle, spread and size draw from 500, 600 and 700 up. With 46 rocks the ranges stay
        // apart; past 100 they would overlap.
        const float t = Hash01(500u + static_cast<std::uint32_t>(i)) * 2.0f * kPi;
        const float spread = 0.9f + 0.2f * Hash01(600u + static_cast<std::uint32_t>(i));
        const V2 at = Turn({std::cos(t) * spread * 0.95f, std::sin(t) * spread * 0.25f}, 0.3f);
        // The belt is painted after the planet, so nothing would cover these rocks; they have to
        // be left out.
        if (std::sin(t) < -0.2f && Length(at) < 0.56f) continue;  // behind the planet
        const V2 rock{centre.x + at.x + 0.1f, centre.y + at.y};
        const float size = 0.025f + 0.045f * Hash01(700u + static_cast<std::uint32_t>(i));
        // The lumpy outline below reaches 1.25 times the size, so the 1.3 limit leaves it whole.
        FillWithin(c, rock, size * 1.3f, [&](V2 p) {
            const V2 q = Minus(p, rock);
            return Length(q) - size * (1.0f + 0.25f * std::sin(std::atan2(q.y, q.x) * 3.0f + static_cast<float>(i)));
        }, [&](V2 p) {
            // Lit from the upper left, like the planet: 0.5 in the middle, 1 a quarter of the size
            // up and left.
            const float lit = Clamp01(0.5f - (p.x - rock.x + p.y - rock.y) / size);
            return Mix(Color{0.15f, 0.08f, 0.06f, 1.0f}, Color{0.95f, 0.55f, 0.25f, 1.0f}, lit * 0.8f);
        });
    }
}

void PaintWorldEventHorizon(ArtCanvas& c) {
    PaintNebula(c, {{0.0f, 0.01f, 0.03f, 1}, {0.03f, 0.12f, 0.22f, 1}, {0.4f, 0.75f, 0.95f, 1}, 404u}, 1.0f);
    const Space sp = SpaceOf(c);
    const V2 centre{0.0f, -sp.ey * 0.2f};
    const Color disk{0.75f, 0.9f, 1.0f, 1.0f};
    // The order makes the depth: far disk and bent arc, then the black hole over them, then its
    // bright rim, and last the near disk crossing in front.
    AddRing(c, centre, 0.62f, 0.26f, 0.18f, 0.16f, disk, -1);
    // The lensed far side of the disk, bent over the top of the hole.
    AddRing(c, {centre.x, centre.y + 0.02f}, 0.36f, 0.85f, 0.18f, 0.045f, {0.85f, 0.95f, 1.0f, 0.9f}, -1);
    Fill(c, [&](V2 p) { return SdCircle(Minus(p, centre), 0.3f); }, Solid({0.0f, 0.0f, 0.0f, 1.0f}));
    AddRing(c, centre, 0.32f, 1.0f, 0.0f, 0.025f, {0.9f, 0.97f, 1.0f, 1.0f}, 0);
    AddRing(c, centre, 0.62f, 0.26f, 0.18f, 0.16f, disk, 1);
}

void PaintWorldSoon(ArtCanvas& c) {
    PaintNebula(c, {{0.02f, 0.02f, 0.04f, 1}, {0.08f, 0.09f, 0.14f, 1}, {0.25f, 0.28f, 0.4f, 1}, 505u}, 0.5f);
    const Space sp = SpaceOf(c);
    const V2 centre{0.0f, -sp.ey * 0.2f};
    // A dashed orbit round a question: a world still being charted.
    Fill(c, [&](V2 p) {
        const V2 q = Minus(p, centre);
        const float dash = std::sin(std::atan2(q.y, q.x) * 14.0f);
        // Negative means inside, and the larger value keeps what both shapes share: a band 0.05
        // wide, cut to the 14 stretches where the sine is positive.
        return std::max(std::fabs(SdCircle(q, 0.6f)) - 0.025f, -dash * 0.05f);
    }, Solid({0.6f, 0.66f, 0.85f, 0.55f}));
    // Dividing the point by 0.7 shrinks the mark; multiplying the result by 0.7 makes it a true
    // distance again, so the edge keeps its softness.
    Fill(c, [&](V2 p) { return QuestionMark({(p.x - centre.x) / 0.7f, (p.y - centre.y) / 0.7f}) * 0.7f; },
         Solid({0.7f, 0.75f, 0.9f, 0.5f}));
}

// Runs after the scene, whose nebula fills every pixel and would undo the mask and the frame.
void FinishWorldCard(ArtCanvas& c, Color rim) {
    MaskRounded(c, 0.16f, 0.02f);
    const Space sp = SpaceOf(c);
    Fill(c, [&](V2 p) { return std::fabs(SdBox(p, sp.ex - 0.035f, sp.ey - 0.035f, 0.14f)) - 0.015f; }, Solid(rim));
    // A faint gloss on the top of the card: alpha 0.1 at the upper edge, falling to 0 exactly
    // where the shape is cut, at 0.55 of the half height, so no line shows.
    Fill(c, [&](V2 p) { return std::max(SdBox(p, sp.ex - 0.06f, sp.ey - 0.06f, 0.12f), p.y + sp.ey * 0.55f); },
         [&](V2 p) { return Color{1, 1, 1, 0.1f * (1.0f - Clamp01((p.y + sp.ey) / (sp.ey * 0.45f)))}; });
}

// --- the title emblem and the fire ring ---

// Behind the game's name: a soft glow and an orbit of glossy marbles round a small vortex.
void PaintTitleEmblem(ArtCanvas& c) {
    const Space sp = SpaceOf(c);
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const V2 u = ToUnit(sp, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            const float nx = u.x / sp.ex, ny = u.y / sp.ey;
            // Fades the glow to nothing at the border, so the canvas leaves no visible rectangle.
            const float edge = 1.0f - SmoothStep(0.6f, 1.0f, std::max(std::fabs(nx), std::fabs(ny)));
            const float glow = 0.55f * std::exp(-(nx * nx * 2.2f + ny * ny * 3.0f)) * edge;
            c.Add(x, y, {0.35f, 0.2f, 0.75f, 1.0f}, glow);
        }
    }
    const float radius = sp.ex * 0.9f;
    AddRing(c, {0.0f, 0.0f}, radius, sp.ey / sp.ex * 0.75f, -0.06f, 0.035f, {0.5f, 0.9f, 1.0f, 0.9f}, 0);
    const std::array<Color, 5> colours{{{0.95f, 0.25f, 0.3f, 1}, {0.2f, 0.55f, 1.0f, 1}, {0.3f, 0.9f, 0.4f, 1},
                                        {1.0f, 0.8f, 0.2f, 1}, {0.75f, 0.35f, 1.0f, 1}}};
    // Round the top and the bottom of the orbit, clear of the name written across its middle.
    const std::array<float, 5> angles{{-2.25f, -1.45f, -0.75f, 1.0f, 2.05f}};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Uses the same radius, flattening and tilt as the ring above, so the marbles sit on it;
        // change them together.
        const V2 at = Turn({std::cos(angles[i]) * radius, std::sin(angles[i]) * radius * sp.ey / sp.ex * 0.75f}, -0.06f);
        // Lower marbles are larger, as if nearer: angle 1.0 gives about 0.17, angle -1.45 about
        // 0.10.
        const float r = 0.14f + 0.04f * std::sin(angles[i]);
        PaintPlanet(c, at, r, [&](float, float, float) { return colours[i]; }, {1, 1, 1, 0.0f});
        FillWithin(c, at, r, [&](V2 p) { return SdCircle({p.x - at.x + r * 0.35f, p.y - at.y + r * 0.4f}, r * 0.22f); },
                   Solid({1, 1, 1, 0.8f}));
    }
}

void PaintFireRing(ArtCanvas& c) {
    const Space sp = SpaceOf(c);
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const V2 u = ToUnit(sp, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            const float r = Length(u);
            const float theta = std::atan2(u.y, u.x);
            // Two waves multiplied give flames of uneven height. Both factors on theta are whole,
            // so the ring closes without a seam.
            const float flicker = (0.5f + 0.5f * std::sin(9.0f * theta)) * (0.5f + 0.5f * std::sin(5.0f * theta + 1.3f));
            const float height = 0.07f + 0.12f * flicker;
            const float out = (r - 0.68f) / height;  // 0 at the ring, 1 at a flame's tip
            // The tallest flame has height 0.19 and is cut at 0.68 + 1.6 * 0.19, about 0.98, just
            // inside a radius of 1.
            if (out < -1.2f || out > 1.6f) continue;
            const float heat = Clamp01(1.0f - std::fabs(out));
            const float a = Clamp01(std::exp(-out * out * 1.6f));
            const Color col = Mix(Color{1.0f, 0.25f, 0.05f, 1.0f}, Color{1.0f, 0.95f, 0.55f, 1.0f}, heat * heat);
            c.Add(x, y, col, a);
        }
    }
}

}  // namespace

// An unknown name returns false and leaves the canvas untouched. The world cards get their frame
// as a second step, each in its own rim colour.
bool PaintSpacePicture(std::string_view name, ArtCanvas& c) {
    if (name == "TitleLogo") {
        PaintTitleEmblem(c);
    } else if (name == "FireRing") {
        PaintFireRing(c);
    } else if (name == "World1") {
        PaintWorldGate(c);
        FinishWorldCard(c, {0.8f, 0.65f, 1.0f, 0.9f});
    } else if (name == "World2") {
        PaintWorldFrozenRings(c);
        FinishWorldCard(c, {0.55f, 0.95f, 0.95f, 0.9f});
    } else if (name == "World3") {
        PaintWorldEmberBelt(c);
        FinishWorldCard(c, {1.0f, 0.65f, 0.35f, 0.9f});
    } else if (name == "World4") {
        PaintWorldEventHorizon(c);
        FinishWorldCard(c, {0.65f, 0.85f, 1.0f, 0.9f});
    } else if (name == "WorldSoon") {
        PaintWorldSoon(c);
        FinishWorldCard(c, {0.45f, 0.5f, 0.62f, 0.8f});
    } else {
        return false;
    }
    return true;
}

void PaintMenuNebula(ArtCanvas& c) {
    // Density 0: this background has no stars.
    PaintNebula(c, {{0.01f, 0.01f, 0.05f, 1}, {0.1f, 0.05f, 0.22f, 1}, {0.7f, 0.25f, 0.7f, 1}, 909u}, 0.0f);
    const Space sp = SpaceOf(c);
    // Spiral arms round the middle: the vortex everything falls towards.
    PaintInParallel(c.Height(), [&](int y) {
        for (int x = 0; x < c.Width(); ++x) {
            const V2 u = ToUnit(sp, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            // The floor keeps the logarithm below finite at the very middle.
            const float r = std::max(0.02f, Length(u));
            const float theta = std::atan2(u.y, u.x);
            // Three arms that wind with the logarithm of the distance, so they tighten towards the
            // middle; cubing narrows them.
            const float arms = std::pow(0.5f + 0.5f * std::sin(3.0f * theta + 4.0f * std::log(r)), 3.0f);
            c.Add(x, y, {0.3f, 0.5f, 1.0f, 1.0f}, arms * 0.35f * std::exp(-r * 1.1f));
        }
    });
}

}  // namespace vortex::app

