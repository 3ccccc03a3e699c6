// The playfield's pictures, painted together the first time a screen shows a playfield: the
// vortex and the start portal (turning frames), ice and question-mark shells, the turret, its
// thruster flame, the victory flag, the power balls and the ice shard.
#include "ArtLibrary.h"

#include "ArtCanvas.h"
#include "ArtShading.h"
#include "PaintInParallel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vortex::app {

using namespace art;

// Paints count frames of a turning picture into one near-square sheet and uploads it once. paint
// receives the pixel's offset from the frame's centre, in units of half the frame, and the angle
// of that frame. period is the angle after which the picture looks the same again, so a pattern
// with n equal arms passes 2 pi / n. count must be at least 1, because the column count is a
// divisor.
ArtLibrary::Frames ArtLibrary::Turning(int size, int count, float period, Color (*paint)(float dx, float dy, float turn)) {
    Frames f;
    f.frame = size;
    f.count = count;
    f.period = period;
    // 36 frames give 6 columns and 6 rows. 24 frames give 5 columns (the root 4.9 rounded up) and
    // (24 + 4) / 5 = 5 rows, which leaves the last cell unpainted.
    f.columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    const int rows = (count + f.columns - 1) / f.columns;
    ArtCanvas c(size * f.columns, size * rows);
    const float r = static_cast<float>(size) * 0.5f;
    // Each part is one frame with its own cell, so the workers never write the same pixel; the
    // upload waits until all have finished.
    PaintInParallel(count, [&](int k) {
        // The last frame stops one step short of the full period, so the loop shows no doubled
        // frame: 36 frames over 72 degrees are 2 degrees apart and end at 70.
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

// Sizes each picture from unitPixels_ and uploads it as soon as it is painted. The minimum sizes
// on some of them keep a small unit from yielding an empty picture. Later fills cover earlier
// ones, so the order of the drawing calls matters.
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
        // The factor 5 makes five arms, and since it is whole, neither the jump of atan2 at half a
        // turn nor the step from the last frame to the first shows. The logarithm winds the arms
        // into spirals, and 0.03 keeps it finite at the centre.
        const float swirl = 0.5f + 0.5f * std::sin(5.0f * theta - 9.0f * std::log(d + 0.03f));
        const float fade = SmoothStep(1.0f, 0.45f, d);
        Color col = Mix(Color{0.05f, 0.0f, 0.12f, 1.0f}, Color{0.55f, 0.22f, 1.0f, 1.0f}, swirl * SmoothStep(0.15f, 0.55f, d));
        col = Mix(col, Color{0.35f, 0.85f, 1.0f, 1.0f}, SmoothStep(0.55f, 0.95f, d) * swirl * 0.7f);
        const float coreA = SmoothStep(0.3f, 0.16f, d);
        col = Mix(col, {0, 0, 0, 1}, coreA);
        // Inside the core the arms alone could be as faint as 0.55, so the larger alpha wins and
        // the centre stays solid black.
        return Color{col.r, col.g, col.b, std::max(coreA, fade * (0.55f + 0.45f * swirl))};
    });
    // The arms alone, with the same size, frame count and period as vortex_, so the two can turn
    // in step. The extra 1.3 in the sine sets them about 15 degrees (1.3 / 5 radians) off the arms
    // of vortex_.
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
                          // A bell curve about radius 0.7: it is 1 on the ring, 0.37 at 0.6 and
                          // 0.8, and about 0.0001 at radius 1, so the picture needs no cut-off at
                          // the rim.
                          const float ringA = std::exp(-std::pow((d - 0.7f) / 0.1f, 2.0f));
                          const float haze = d < 0.7f ? 0.25f * (1.0f - d / 0.7f) + 0.12f : 0.0f;
                          // Eight whole waves per turn match the period of an eighth of a turn
                          // passed above; if one changes without the other, the loop jumps.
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
                // Dividing by r - 0.5 puts the rim (d = 1) half a pixel inside the canvas, which
                // leaves room for its soft edge.
                const float dx = (static_cast<float>(x) + 0.5f - r) / (r - 0.5f), dy = (static_cast<float>(y) + 0.5f - r) / (r - 0.5f);
                const float d = std::sqrt(dx * dx + dy * dy);
                // Coverage comes from the distance to the rim in pixels: 1 from half a pixel
                // inside, 0.5 on the rim, 0 from half a pixel outside.
                const float cover = Clamp01((1.0f - d) * (r - 0.5f) + 0.5f);
                if (cover <= 0.0f) continue;
                const float frost = Fbm(dx * 3.0f + 5.0f, dy * 3.0f, seed, 3);
                // Without frost the alpha starts at 0.29 for level 1 and 0.56 for level 4; a frost
                // of 1 adds 0.195 or 0.33. With the edge term the sum can pass 1, hence the clamp
                // when blending.
                float a = 0.2f + 0.09f * static_cast<float>(level) + 0.3f * frost * (0.5f + 0.15f * static_cast<float>(level));
                a += 0.45f * SmoothStep(0.78f, 1.0f, d);  // the shell is thickest at its edge
                // Soft rim pixels have d slightly above 1, so the limits keep the root from a
                // negative value.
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
                // angle points outwards, so subtracting moves inwards. Four steps of 0.22 r cover
                // at most 0.88 r of the 0.95 r to the centre.
                const V2 q{p.x - std::cos(angle) * r * 0.22f, p.y - std::sin(angle) * r * 0.22f};
                const float w = std::max(0.5f, static_cast<float>(s) / 70.0f);
                // Only the box around this segment is passed on. Its margin of 3 to 4 pixels must
                // exceed the line's width plus its soft edge, so a much thicker line needs a
                // larger margin.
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
        // Both variants share one geometry and differ in colours and frost, so one can replace the
        // other without a shift.
        const int w = static_cast<int>(std::lround(u * kTurretWidthUnits));
        const int h = static_cast<int>(std::lround(u * kTurretHeightUnits));
        ArtCanvas c(w, h);
        const V2 pivot{static_cast<float>(w) * kTurretPivotX, static_cast<float>(h) * 0.5f};
        const Color metal = frozen ? Color{0.62f, 0.8f, 0.95f, 1.0f} : Color{0.5f, 0.55f, 0.66f, 1.0f};
        const Color accent = frozen ? Color{0.85f, 0.97f, 1.0f, 1.0f} : Color{1.0f, 0.62f, 0.2f, 1.0f};
        auto shaded = [&](Color base) {
            // base, pivot and u are captured by value because this lambda outlives the call that
            // received base.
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
                      // max intersects the ring with the half-plane left of q.x = -0.2 u, which
                      // leaves just the arc on the turret's side.
                      return std::max(ring, q.x + u * 0.2f);
                  },
                  shaded(accent));
        // Body: a dark rim, the armoured disc, an accent ring and a hub.
        c.FillSdf([&](V2 p) { return SdCircle({p.x - pivot.x, p.y - pivot.y}, u * 0.56f); },
                  [](V2) { return Color{0.06f, 0.07f, 0.1f, 1.0f}; });
        // The disc is 0.06 u smaller than the dark circle under it, and that difference is the
        // visible rim; together they hide the inner end of the barrel.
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
                    // Empty pixels stay empty, and the frost takes the alpha beneath it, so the
                    // turret's outline does not grow.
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
                // The half-height shrinks from about 1 at the nozzle to 0.1 at the tail; it never
                // reaches 0, which also keeps the division below valid.
                const float width = (1.0f - fx) * 0.9f + 0.1f;
                if (fy > width) continue;
                const float core = 1.0f - fy / width;
                const Color col = Mix(Color{1.0f, 0.45f, 0.1f, 1.0f}, Color{1.0f, 0.95f, 0.8f, 1.0f}, core * (1.0f - fx));
                // Halfway along (fx 0.5, width 0.55) a pixel with fy 0.11 has core 0.8, which
                // clamps to 1 after scaling, so its alpha is 0.5.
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
            // The hue runs once round the ball, and n.z shifts it so the bands bend between centre
            // and rim. The cosines below repeat at each whole number of h, so the atan2 seam does
            // not show.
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
        // The corners keep half a pixel from the canvas edge so that the soft outline is not cut
        // off.
        c.FillSdf([&](V2 p) { return SdPolygon(p, {{f * 0.5f, 0.5f}, {f - 0.5f, f * 0.65f}, {f * 0.3f, f - 0.5f}}); },
                  [](V2) { return Color{0.85f, 0.96f, 1.0f, 0.95f}; });
        shard_ = Upload(c);
    }

}

}  // namespace vortex::app
