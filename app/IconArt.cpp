/*
 * Paints small square pictures out of signed-distance shapes, where a point inside a shape has a
 * negative distance. PaintIcon compares the name with the ones it knows, and the match paints its
 * layers from back to front, so the order of the fills inside a branch decides what covers what.
 * Most layers go through FillUnit, which lets shapes be written in units from -1 to 1, with y
 * growing downwards, whatever the canvas size. Nothing is kept between calls.
 */
#include "IconArt.h"

#include "ArtShading.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vortex::app {

namespace {

using namespace art;

// Fills a shape given in unit coordinates (the canvas spans -1 to 1 both ways).
void FillUnit(ArtCanvas& c, const std::function<float(V2)>& sd, const std::function<Color(V2)>& col) {
    // Half the width serves both axes, so the canvas must be square for y to be centred. On a
    // canvas 128 wide, pixel 96 becomes (96 - 64) / 64 = 0.5.
    const float half = static_cast<float>(c.Width()) * 0.5f;
    auto at = [half](V2 p) { return V2{(p.x - half) / half, (p.y - half) / half}; };
    // The shape answers in units, so its distance is multiplied back into pixels: 0.1 on a canvas
    // 128 wide is 6.4 pixels. Without this an edge's distance would not match the pixel points it
    // is asked about.
    c.FillSdf([&](V2 p) { return sd(at(p)) * half; }, [&](V2 p) { return col(at(p)); });
}

}  // namespace

// Interface pictures by name, painted into a square canvas of any size.
bool PaintIcon(std::string_view name, ArtCanvas& c) {
    if (name == "StarFull") {
        // Taking 0.04 off a distance grows the shape by that much all round. The larger dark star
        // goes down first, and what the next one leaves uncovered becomes its outline.
        FillUnit(c, [](V2 p) { return SdStar5({p.x, p.y + 0.05f}, 0.98f, 0.48f) - 0.04f; }, Solid({0.45f, 0.22f, 0.0f, 1.0f}));
        FillUnit(c, [](V2 p) { return SdStar5({p.x, p.y + 0.05f}, 0.88f, 0.48f); },
                 [](V2 p) { return Mix(Color{1.0f, 0.95f, 0.55f, 1.0f}, Color{1.0f, 0.62f, 0.08f, 1.0f}, Clamp01(p.y * 0.6f + 0.5f)); });
        FillUnit(c, [](V2 p) { return SdCircle({p.x + 0.22f, p.y + 0.3f}, 0.12f); }, Solid({1, 1, 1, 0.6f}));
        return true;
    }
    // The outline has the same numbers as the full star's, so the two pictures line up when one
    // replaces the other.
    if (name == "StarEmpty") {
        FillUnit(c, [](V2 p) { return SdStar5({p.x, p.y + 0.05f}, 0.98f, 0.48f) - 0.04f; }, Solid({0.0f, 0.0f, 0.0f, 0.55f}));
        FillUnit(c, [](V2 p) { return SdStar5({p.x, p.y + 0.05f}, 0.86f, 0.48f); }, Solid({0.32f, 0.34f, 0.5f, 0.75f}));
        return true;
    }
    if (name == "BombIcon") {
        // Adding to p moves a shape the opposite way: this circle is centred at (-0.08, 0.12).
        // Shading by x + y runs along the diagonal, which puts the light at the top left.
        FillUnit(c, [](V2 p) { return SdCircle({p.x + 0.08f, p.y - 0.12f}, 0.62f); },
                 [](V2 p) { return Mix(Color{0.45f, 0.47f, 0.55f, 1.0f}, Color{0.08f, 0.08f, 0.1f, 1.0f}, Clamp01((p.x + p.y) * 0.6f + 0.5f)); });
        FillUnit(c, [](V2 p) { return SdBox({p.x - 0.38f, p.y + 0.55f}, 0.14f, 0.1f, 0.03f); }, Solid({0.7f, 0.65f, 0.5f, 1.0f}));
        FillUnit(c, [](V2 p) { return SdStar5({p.x - 0.55f, p.y + 0.78f}, 0.24f, 0.4f); }, Solid({1.0f, 0.8f, 0.2f, 1.0f}));
        return true;
    }
    if (name == "HourGlassIcon") {
        FillUnit(c, [](V2 p) { return SdBox({p.x, p.y + 0.78f}, 0.58f, 0.08f, 0.04f); }, Solid({0.85f, 0.6f, 0.3f, 1.0f}));
        FillUnit(c, [](V2 p) { return SdBox({p.x, p.y - 0.78f}, 0.58f, 0.08f, 0.04f); }, Solid({0.85f, 0.6f, 0.3f, 1.0f}));
        // The six points run round the glass in order and pinch it to 0.12 wide at the middle.
        FillUnit(c, [](V2 p) { return SdPolygon(p, {{-0.45f, -0.68f}, {0.45f, -0.68f}, {0.06f, 0.0f}, {0.45f, 0.68f}, {-0.45f, 0.68f}, {-0.06f, 0.0f}}); },
                 Solid({0.8f, 0.92f, 1.0f, 0.85f}));
        // The sand comes after the glass so that it shows on top: a heap with its tip up below,
        // and the remainder with its tip down above.
        FillUnit(c, [](V2 p) { return SdPolygon(p, {{-0.3f, 0.62f}, {0.3f, 0.62f}, {0.0f, 0.3f}}); }, Solid({1.0f, 0.8f, 0.35f, 1.0f}));
        FillUnit(c, [](V2 p) { return SdPolygon(p, {{-0.22f, -0.42f}, {0.22f, -0.42f}, {0.0f, -0.1f}}); }, Solid({1.0f, 0.8f, 0.35f, 1.0f}));
        return true;
    }
    if (name == "LighteningIcon") {
        // The outline and the fill share these points, so changing one moves both.
        const std::vector<V2> bolt{{0.25f, -0.92f}, {-0.5f, 0.12f}, {-0.05f, 0.12f}, {-0.28f, 0.92f}, {0.52f, -0.18f}, {0.08f, -0.18f}};
        FillUnit(c, [&](V2 p) { return SdPolygon(p, bolt) - 0.06f; }, Solid({0.4f, 0.25f, 0.0f, 1.0f}));
        FillUnit(c, [&](V2 p) { return SdPolygon(p, bolt); },
                 [](V2 p) { return Mix(Color{1.0f, 1.0f, 0.7f, 1.0f}, Color{1.0f, 0.75f, 0.1f, 1.0f}, Clamp01(p.y * 0.5f + 0.5f)); });
        return true;
    }
    if (name == "PaintIcon") {
        auto drop = [](V2 p) {
            // The smaller of two distances joins two shapes. The triangle's base at y 0.05 lies
            // inside the circle, which hides the seam.
            return std::min(SdCircle({p.x, p.y - 0.25f}, 0.55f), SdPolygon(p, {{0.0f, -0.9f}, {0.5f, 0.05f}, {-0.5f, 0.05f}}));
        };
        FillUnit(c, [&](V2 p) { return drop(p) - 0.06f; }, Solid({0.25f, 0.0f, 0.2f, 1.0f}));
        FillUnit(c, drop, [](V2 p) {
            // The colour runs from left to right, from pink (1, 0.3, 0.7) to pale blue (0.5, 0.8,
            // 1).
            const float t = Clamp01(p.x * 0.5f + 0.5f);
            return Color{1.0f - 0.5f * t, 0.3f + 0.5f * t, 0.7f + 0.3f * t, 1.0f};
        });
        FillUnit(c, [](V2 p) { return SdCircle({p.x + 0.2f, p.y - 0.1f}, 0.12f); }, Solid({1, 1, 1, 0.7f}));
        return true;
    }
    if (name == "ReverseIcon") {
        auto arc = [](V2 p) {
            // The absolute distance to a circle measures from its line, so taking 0.13 off leaves
            // a band from radius 0.45 to 0.71.
            const float ring = std::fabs(SdCircle(p, 0.58f)) - 0.13f;
            // Leave a gap at the top right for the arrow head.
            const float gap = SdBox({p.x - 0.45f, p.y + 0.45f}, 0.35f, 0.35f, 0.0f);
            // The larger of a distance and another's negative cuts the second shape out of the
            // first.
            return std::max(ring, -gap);
        };
        auto head = [](V2 p) { return SdPolygon(p, {{0.1f, -0.95f}, {0.62f, -0.55f}, {0.1f, -0.2f}}); };
        // Arc and head are joined before they are grown, so one outline runs round both with no
        // dark line between them.
        FillUnit(c, [&](V2 p) { return std::min(arc(p), head(p)) - 0.05f; }, Solid({0.0f, 0.15f, 0.25f, 1.0f}));
        FillUnit(c, [&](V2 p) { return std::min(arc(p), head(p)); }, Solid({0.45f, 0.9f, 1.0f, 1.0f}));
        return true;
    }
    if (name == "ShopIcon") {
        // The handle is a whole ring; the bag painted over it next hides its lower part.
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
            // Starting 30 degrees round puts corners at the top and bottom: i = 1 gives 90
            // degrees, the point (0, 0.86).
            const float a = static_cast<float>(i) * kPi / 3.0f + kPi / 6.0f;
            hex.push_back({0.86f * std::cos(a), 0.86f * std::sin(a)});
        }
        FillUnit(c, [&](V2 p) { return SdPolygon(p, hex); },
                 [](V2 p) { return Mix(Color{0.2f, 0.25f, 0.5f, 0.9f}, Color{0.05f, 0.05f, 0.15f, 0.9f}, Clamp01(p.y * 0.5f + 0.5f)); });
        // The rim reaches 0.045 to either side of the hexagon's edge, so it also covers the edge
        // of the body.
        FillUnit(c, [&](V2 p) { return std::fabs(SdPolygon(p, hex)) - 0.045f; }, Solid({0.6f, 0.9f, 1.0f, 1.0f}));
        return true;
    }
    if (name == "Disc") {
        // A button's back: a dark disc, a light rim, a soft sheen at the top.
        FillUnit(c, [](V2 p) { return SdCircle(p, 0.96f); }, Solid({0.55f, 0.75f, 1.0f, 0.9f}));
        // The smaller disc leaves a rim 0.08 wide of the lighter one below it.
        FillUnit(c, [](V2 p) { return SdCircle(p, 0.88f); },
                 [](V2 p) { return Mix(Color{0.2f, 0.24f, 0.45f, 0.92f}, Color{0.04f, 0.05f, 0.14f, 0.92f}, Clamp01(p.y * 0.5f + 0.5f)); });
        FillUnit(c, [](V2 p) { return SdBox({p.x, p.y + 0.5f}, 0.55f, 0.18f, 0.18f); }, Solid({1, 1, 1, 0.1f}));
        return true;
    }
    if (name == "Orb") {
        // A white shaded sphere, tinted by whoever draws it (bosses, frost bombs).
        PaintSphere(c, 0, 0, c.Width(), [](V3 n, float, float) {
            // The swirl stays between 0 and 1, which holds each channel at 0.75 or more, so a tint
            // multiplied in later keeps its hue.
            const float swirl = 0.5f + 0.5f * std::sin(5.0f * n.x + 3.0f * std::sin(4.0f * n.y));
            return Color{0.75f + 0.2f * swirl, 0.75f + 0.2f * swirl, 0.8f + 0.2f * swirl, 1.0f};
        });
        return true;
    }
    if (name == "Mine") {
        FillUnit(c, [](V2 p) {
            // Eight waves round the circle make eight spikes, with the edge between radius 0.62
            // and 0.94. The body of radius 0.55 painted next therefore stays inside the notches.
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
        // One fill paints both side lamps, as the smaller distance joins the two circles.
        FillUnit(c, [](V2 p) { return std::min(SdCircle({p.x - 0.7f, p.y}, 0.1f), SdCircle({p.x + 0.7f, p.y}, 0.1f)); },
                 Solid({1, 1, 1, 0.9f}));
        return true;
    }
    if (name == "TurretBase") {
        std::vector<V2> hex;
        for (int i = 0; i < 6; ++i) {
            // With no starting offset the corners point left and right, unlike the badge's, which
            // point up and down.
            const float a = static_cast<float>(i) * kPi / 3.0f;
            hex.push_back({0.9f * std::cos(a), 0.9f * std::sin(a)});
        }
        FillUnit(c, [&](V2 p) { return SdPolygon(p, hex); },
                 [](V2 p) { return Mix(Color{0.75f, 0.85f, 0.95f, 1}, Color{0.25f, 0.32f, 0.42f, 1}, Clamp01(0.5f + 0.5f * (p.x + p.y))); });
        FillUnit(c, [](V2 p) { return std::fabs(SdCircle(p, 0.5f)) - 0.06f; }, Solid({0.5f, 0.9f, 1.0f, 1.0f}));
        return true;
    }
    // An unknown name gets here with nothing painted, so the caller may still try another painter
    // on the same canvas.
    return false;
}

}  // namespace vortex::app
