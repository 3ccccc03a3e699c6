// Frames of buttons, panels and fields, the focus ring, and the level grid's cards.
#include "InterfacePictures.h"

#include "InterfaceShapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vortex::app {

namespace {

using namespace art;

// --- frames of buttons, panels and fields ---

void PaintButton(ArtCanvas& c, bool primary) {
    const Space sp = SpaceOf(c);
    // The shorter half extent is 1 in picture units, so this comes to 0.55 whatever the button's
    // proportions: a wide button gets rounder-looking ends but not stretched corners.
    const float r = std::min(sp.ex, sp.ey) * 0.55f;
    if (primary) {
        PaintFrame(c, {{0.85f, 0.97f, 1.0f, 1.0f}, {0.32f, 0.86f, 1.0f, 0.98f}, {0.08f, 0.36f, 0.85f, 0.98f}, 0.28f, r, 0.07f});
    } else {
        PaintFrame(c, {{0.5f, 0.75f, 1.0f, 0.95f}, {0.2f, 0.3f, 0.6f, 0.96f}, {0.06f, 0.08f, 0.22f, 0.96f}, 0.14f, r, 0.06f});
    }
}

void PaintPanelBody(ArtCanvas& c) {
    const Space sp = SpaceOf(c);
    // White, to be tinted with the panel's colour; lighter at the top, as if lit from above.
    Fill(c, [&](V2 p) { return SdBox(p, sp.ex - 0.01f, sp.ey - 0.01f, 0.12f); },
         Vertical({1.0f, 1.0f, 1.0f, 1.0f}, {0.62f, 0.64f, 0.72f, 1.0f}, sp.ey));
}

void PaintPanelRim(ArtCanvas& c) {
    const Space sp = SpaceOf(c);
    Fill(c, [&](V2 p) { return std::fabs(SdBox(p, sp.ex - 0.02f, sp.ey - 0.02f, 0.11f)) - 0.008f; },
         [&](V2 p) { return Color{1, 1, 1, 0.5f + 0.5f * (1.0f - Clamp01((p.y + sp.ey) / (2.0f * sp.ey)))}; });
}

void PaintPanelLight(ArtCanvas& c) {
    const Space sp = SpaceOf(c);
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const V2 u = ToUnit(sp, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            // Multiplying by sp.s turns the distance into pixels, so the edge ramps over one
            // pixel: 1 from half a pixel inside, 0 from half a pixel outside. This keeps the light
            // from spilling past the rounded corners.
            const float inside = Clamp01(0.5f - SdBox(u, sp.ex - 0.03f, sp.ey - 0.03f, 0.1f) * sp.s);
            const float nx = u.x / sp.ex, ny = (u.y + sp.ey) / sp.ey;
            const float a = 0.45f * std::exp(-(nx * nx * 1.6f + ny * ny * 2.5f));
            c.Set(x, y, {1, 1, 1, a * inside});
        }
    }
}

void PaintPanelShadow(ArtCanvas& c) {
    const Space sp = SpaceOf(c);
    constexpr float kSoft = 0.12f;
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const V2 u = ToUnit(sp, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            // The box is drawn in by kSoft so that the fade has room: along a straight side the
            // distance reaches kSoft just at the canvas edge, where alpha is 0. A wider blur needs
            // the same larger inset, or the shadow ends in a hard line.
            const float d = SdBox(u, sp.ex - kSoft, sp.ey - kSoft, 0.1f);
            c.Set(x, y, {0, 0, 0.02f, 0.6f * (1.0f - SmoothStep(-0.02f, kSoft, d))});
        }
    }
}

void PaintField(ArtCanvas& c) {
    const Space sp = SpaceOf(c);
    // With gloss 0, PaintFrame leaves out the sheen. The body is darker at the top than at the
    // bottom, the reverse of a button, so the field looks sunken.
    PaintFrame(c, {{0.45f, 0.62f, 0.9f, 0.9f}, {0.02f, 0.03f, 0.08f, 0.94f}, {0.05f, 0.07f, 0.16f, 0.94f}, 0.0f,
                   std::min(sp.ex, sp.ey) * 0.35f, 0.05f});
}

// A soft bright line round a rounded box: the keyboard focus.
void PaintFocusRing(ArtCanvas& c) {
    const Space sp = SpaceOf(c);
    const float r = std::min(sp.ex, sp.ey) * 0.5f;
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const V2 u = ToUnit(sp, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            // Distance counted in steps of 0.05 units; it is squared below, so the ring fades
            // alike inwards and outwards.
            const float d = SdBox(u, sp.ex - 0.16f, sp.ey - 0.16f, r) / 0.05f;
            // A narrow core plus a wide, weak halo. On the line the sum is 1.35, clamped to 1; at
            // 0.1 units away (d = 2) the core is nearly gone and the halo leaves about 0.23.
            const float a = Clamp01(std::exp(-d * d) + 0.35f * std::exp(-d * d * 0.12f));
            c.Set(x, y, {1, 1, 1, a});
        }
    }
}

// --- level cards ---

void PaintCard(ArtCanvas& c, Color rim, Color top, Color bottom, float gloss) {
    PaintFrame(c, {rim, top, bottom, gloss, 0.24f, 0.06f});
}

void PaintLockedCard(ArtCanvas& c) {
    PaintCard(c, {0.36f, 0.38f, 0.46f, 0.95f}, {0.2f, 0.21f, 0.27f, 0.96f}, {0.09f, 0.09f, 0.13f, 0.96f}, 0.06f);
    const Space sp = SpaceOf(c);
    // Faint hazard stripes: this one is not open yet.
    Fill(c, [&](V2 p) {
        // Diagonal stripes repeating every 0.5 of x + y, inked where the remainder lies between
        // 0.18 and 0.32. Adding 40, a multiple of the period, keeps fmod's argument positive
        // without shifting the pattern; a negative remainder would break it.
        const float band = std::fabs(std::fmod(p.x + p.y + 40.0f, 0.5f) - 0.25f) - 0.07f;
        // The larger of two distances is their overlap, so the stripes stop short of the card's
        // rim.
        return std::max(band, SdBox(p, sp.ex - 0.12f, sp.ey - 0.12f, 0.16f));
    }, Solid({0, 0, 0, 0.16f}));
}

void PaintNumberBacking(ArtCanvas& c) {
    const Space sp = SpaceOf(c);
    // The radius equals the box's shorter half extent, which makes the plate a pill, or a disc on
    // a square canvas. The dark fill below shrinks box and radius by the same 0.06, leaving a pale
    // edge of even width.
    const float r = std::min(sp.ex, sp.ey) - 0.04f;
    Fill(c, [&](V2 p) { return SdBox(p, sp.ex - 0.04f, sp.ey - 0.04f, r); }, Solid({1, 1, 1, 0.22f}));
    Fill(c, [&](V2 p) { return SdBox(p, sp.ex - 0.1f, sp.ey - 0.1f, r - 0.06f); },
         Vertical({0.01f, 0.02f, 0.07f, 0.86f}, {0.04f, 0.06f, 0.14f, 0.86f}, sp.ey));
}

void PaintNextLevelGlow(ArtCanvas& c) {
    const Space sp = SpaceOf(c);
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const V2 u = ToUnit(sp, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            const float r = Length(u);
            const float theta = std::atan2(u.y, u.x);
            // A ring of light at radius 0.72 over a faint glow from the centre; on the ring the
            // two add up to about 0.78.
            float a = 0.7f * std::exp(-std::pow((r - 0.72f) / 0.16f, 2.0f)) + 0.22f * std::exp(-r * r * 2.0f);
            // Four rays, along the axes, where cos(4 * theta) peaks. Negative values are cut off
            // first, since an even power would turn them into four more rays; the tenth power
            // narrows what is left.
            a += 0.25f * std::pow(std::max(0.0f, std::cos(4.0f * theta)), 10.0f) * std::exp(-r * 1.5f);
            // Fades everything to nothing by radius 1, so the glow does not end in a straight cut
            // at the canvas sides.
            a *= 1.0f - SmoothStep(0.85f, 1.0f, r);
            c.Set(x, y, {1.0f, 0.9f, 0.6f, Clamp01(a)});
        }
    }
}

}  // namespace

void PaintCardFace(ArtCanvas& c, Color rim, Color top, Color bottom, float gloss) { PaintCard(c, rim, top, bottom, gloss); }

// Names are compared exactly, case included. The level cards share one shape and differ in their
// colours and gloss, so a new card colour needs just a branch here.
bool PaintFramePicture(std::string_view name, ArtCanvas& c) {
    if (name == "ButtonPlain") {
        PaintButton(c, false);
    } else if (name == "ButtonPrimary") {
        PaintButton(c, true);
    } else if (name == "PanelBody") {
        PaintPanelBody(c);
    } else if (name == "PanelRim") {
        PaintPanelRim(c);
    } else if (name == "PanelLight") {
        PaintPanelLight(c);
    } else if (name == "PanelShadow") {
        PaintPanelShadow(c);
    } else if (name == "TextField") {
        PaintField(c);
    } else if (name == "FocusRing") {
        PaintFocusRing(c);
    } else if (name == "CardPlain") {
        PaintCard(c, {0.5f, 0.85f, 1.0f, 0.95f}, {0.16f, 0.32f, 0.52f, 0.96f}, {0.05f, 0.1f, 0.22f, 0.96f}, 0.16f);
    } else if (name == "CardBlue") {
        PaintCard(c, {0.7f, 0.85f, 1.0f, 1.0f}, {0.27f, 0.52f, 1.0f, 0.98f}, {0.07f, 0.18f, 0.55f, 0.98f}, 0.22f);
    } else if (name == "CardGolden") {
        PaintCard(c, {1.0f, 0.96f, 0.72f, 1.0f}, {1.0f, 0.84f, 0.38f, 0.98f}, {0.72f, 0.42f, 0.04f, 0.98f}, 0.3f);
    } else if (name == "CardLocked") {
        PaintLockedCard(c);
    } else if (name == "NumberBacking") {
        PaintNumberBacking(c);
    } else if (name == "NextLevelGlow") {
        PaintNextLevelGlow(c);
    } else {
        return false;
    }
    return true;
}

}  // namespace vortex::app

