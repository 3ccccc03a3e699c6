// The menus' glyph icons, drawn on a square; the shapes span about -0.8 to 0.8.
#include "InterfacePictures.h"

#include "InterfaceShapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vortex::app {

namespace {

using namespace art;

// Direction 1 puts the point at x -0.28, on the left; -1 mirrors p, so the same two strokes point
// right. Mirroring keeps distances, so the edge stays equally sharp.
float Chevron(V2 p, float direction) {
    const V2 q{p.x * direction, p.y};
    return Union(SdSegment(q, {0.22f, -0.55f}, {-0.28f, 0.0f}, 0.13f), SdSegment(q, {-0.28f, 0.0f}, {0.22f, 0.55f}, 0.13f));
}

// With direction 1 the arrow points left. The shaft spans about x -0.25 to 0.65 and the head ends
// at -0.18, so they overlap by 0.07 and join without a seam.
float Arrow(V2 p, float direction) {
    const V2 q{p.x * direction, p.y};
    return Union(SdBox({q.x - 0.2f, q.y}, 0.45f, 0.13f, 0.05f), SdPolygon(q, {{-0.75f, 0.0f}, {-0.18f, -0.56f}, {-0.18f, 0.56f}}));
}

float CircularArrow(V2 p) {
    // Taking the absolute distance turns the disc into a band 0.12 either side of radius 0.5, so
    // from 0.38 to 0.62.
    const float ring = std::fabs(SdCircle(p, 0.5f)) - 0.12f;
    const float angle = std::atan2(p.y, p.x);
    // Inside the gap the term is +0.3, which max turns into "outside". Elsewhere it is -0.3, below
    // the ring's lowest value of -0.12, so the ring stays as it was.
    const float gap = (angle > -1.9f && angle < -0.75f) ? 1.0f : -1.0f;
    const float arc = std::max(ring, gap * 0.3f);
    // The arrowhead sits on the gap's upper angle, so this must stay equal to the -0.75 above, or
    // the head comes away from the end of the arc.
    const float a0 = -0.75f;
    const V2 at{0.5f * std::cos(a0), 0.5f * std::sin(a0)};
    const V2 radial{std::cos(a0), std::sin(a0)};
    const V2 along{radial.y, -radial.x};  // towards the gap
    // The base runs 0.3 to each side of the ring's centre line, wider than the band's 0.12, and
    // the tip reaches 0.36 into the gap.
    const std::vector<V2> head{{at.x + radial.x * 0.3f, at.y + radial.y * 0.3f},
                               {at.x + along.x * 0.36f, at.y + along.y * 0.36f},
                               {at.x - radial.x * 0.3f, at.y - radial.y * 0.3f}};
    return Union(arc, SdPolygon(p, head));
}

// The shape stops at x 0.02, which leaves the right half free for the sound waves or the cross.
float Speaker(V2 p) {
    return SdPolygon(p, {{-0.72f, -0.22f}, {-0.38f, -0.22f}, {0.02f, -0.6f}, {0.02f, 0.6f}, {-0.38f, 0.22f}, {-0.72f, 0.22f}});
}

float Note(V2 p) {
    float d = Union(SdCircle({p.x + 0.38f, p.y - 0.45f}, 0.21f), SdCircle({p.x - 0.42f, p.y - 0.3f}, 0.21f));
    d = Union(d, SdSegment(p, {-0.22f, 0.45f}, {-0.22f, -0.5f}, 0.07f));
    d = Union(d, SdSegment(p, {0.58f, 0.3f}, {0.58f, -0.65f}, 0.07f));
    // The beam's ends match the outer edges of the stems: -0.22 - 0.07 = -0.29 and 0.58 + 0.07 =
    // 0.65. Moving a stem means moving the beam too.
    return Union(d, SdPolygon(p, {{-0.29f, -0.56f}, {0.65f, -0.72f}, {0.65f, -0.44f}, {-0.29f, -0.28f}}));
}

float Gear(V2 p) {
    const float theta = std::atan2(p.y, p.x);
    // Multiplying by 3 before clamping flattens the wave into eight square-looking teeth; the rim
    // then steps between radius 0.48 and 0.72.
    const float teeth = std::clamp(std::cos(8.0f * theta) * 3.0f, -1.0f, 1.0f);
    const float outer = Length(p) - (0.6f + 0.12f * teeth);
    // The rim's radius changes with the angle, so this is not a true distance. The factor 0.8
    // eases its slope and leaves the edge, where it is zero, in place.
    return Cut(outer * 0.8f, SdCircle(p, 0.24f));
}

// The two parts are separate so that the caller can paint them in different colours: body true
// gives the box, false the shackle.
float Padlock(V2 p, bool body) {
    if (body) return SdBox({p.x, p.y - 0.32f}, 0.56f, 0.42f, 0.12f);
    const V2 q{p.x, p.y + 0.12f};
    float shackle = std::fabs(SdCircle(q, 0.34f)) - 0.1f;
    // Keeps only the half of the ring above its centre (y grows downwards); the two legs below
    // carry it on to y 0.1, past the body's top edge at about -0.1.
    shackle = std::max(shackle, q.y);
    shackle = Union(shackle, SdSegment(p, {-0.34f, -0.12f}, {-0.34f, 0.1f}, 0.1f));
    return Union(shackle, SdSegment(p, {0.34f, -0.12f}, {0.34f, 0.1f}, 0.1f));
}

float Cup(V2 p) {
    // A disc with its top sliced off at y -0.72; the box on the next line trims its sides to 0.6.
    float bowl = std::max(SdCircle({p.x, p.y + 0.62f}, 0.72f), -(p.y + 0.72f));
    bowl = std::max(bowl, SdBox({p.x, p.y + 0.3f}, 0.6f, 0.45f, 0.0f));
    float handles = Union(std::fabs(SdCircle({p.x + 0.52f, p.y + 0.45f}, 0.2f)) - 0.065f,
                          std::fabs(SdCircle({p.x - 0.52f, p.y + 0.45f}, 0.2f)) - 0.065f);
    // Drops the parts of the handle rings nearer the middle than 0.3, where the bowl is.
    handles = std::max(handles, 0.3f - std::fabs(p.x));
    float d = Union(bowl, handles);
    // Stem, foot and base overlap slightly, at about 0.08 to 0.48, 0.43 to 0.57 and 0.56 to 0.76,
    // so the cup is one piece.
    d = Union(d, SdBox({p.x, p.y - 0.28f}, 0.09f, 0.2f, 0.0f));
    d = Union(d, SdBox({p.x, p.y - 0.5f}, 0.28f, 0.07f, 0.03f));
    return Union(d, SdBox({p.x, p.y - 0.66f}, 0.44f, 0.1f, 0.04f));
}

// Runs from pale gold at the upper left to dark gold at the lower right. On the middle line, y
// -0.8 gives 0.06 and y 0.8 gives 0.94; corners beyond the range are clamped.
const Paint kGold = [](V2 p) {
    return Mix(Color{1.0f, 0.93f, 0.55f, 1.0f}, Color{0.85f, 0.52f, 0.06f, 1.0f}, Clamp01(p.y * 0.55f + 0.5f + p.x * 0.15f));
};

}  // namespace

// Paints the icon called name onto the canvas, layer by layer in the order of the calls. An
// unknown name returns false before anything is painted, so the caller can try elsewhere.
bool PaintGlyph(std::string_view name, ArtCanvas& c) {
    if (name == "PlayIcon") {
        // Subtracting 0.06 grows the triangle and rounds its corners; the shift to the left
        // balances the heavier left side.
        Glyph(c, [](V2 p) { return SdPolygon({p.x + 0.06f, p.y}, {{-0.42f, -0.6f}, {0.62f, 0.0f}, {-0.42f, 0.6f}}) - 0.06f; });
    } else if (name == "BackIcon") {
        Glyph(c, [](V2 p) { return Arrow(p, 1.0f); });
    } else if (name == "NextIcon") {
        Glyph(c, [](V2 p) {
            const float a = SdPolygon(p, {{-0.7f, -0.5f}, {-0.08f, 0.0f}, {-0.7f, 0.5f}}) - 0.04f;
            const float b = SdPolygon(p, {{-0.08f, -0.5f}, {0.54f, 0.0f}, {-0.08f, 0.5f}}) - 0.04f;
            // The bar's left edge is at about 0.59, just clear of the second triangle, whose grown
            // tip ends at 0.58.
            return Union(Union(a, b), SdBox({p.x - 0.66f, p.y}, 0.07f, 0.52f, 0.03f));
        });
    } else if (name == "PrevPageIcon") {
        Glyph(c, [](V2 p) { return Chevron(p, 1.0f); });
    } else if (name == "NextPageIcon") {
        Glyph(c, [](V2 p) { return Chevron(p, -1.0f); });
    } else if (name == "CloseIcon") {
        Glyph(c, [](V2 p) {
            return Union(SdSegment(p, {-0.48f, -0.48f}, {0.48f, 0.48f}, 0.14f), SdSegment(p, {-0.48f, 0.48f}, {0.48f, -0.48f}, 0.14f));
        });
    } else if (name == "RestartIcon") {
        Glyph(c, CircularArrow);
    } else if (name == "HomeIcon") {
        Glyph(c, [](V2 p) {
            const float roof = SdPolygon(p, {{0.0f, -0.78f}, {0.8f, -0.05f}, {-0.8f, -0.05f}});
            const float walls = SdBox({p.x, p.y - 0.3f}, 0.52f, 0.42f, 0.04f);
            // The door is cut from roof and walls together and reaches a little below the walls
            // (0.73 against 0.72), so no sliver is left under it.
            return Cut(Union(roof, walls), SdBox({p.x, p.y - 0.46f}, 0.14f, 0.27f, 0.04f));
        });
    } else if (name == "VideoIcon") {
        Glyph(c, [](V2 p) {
            const float body = SdBox({p.x + 0.15f, p.y}, 0.52f, 0.4f, 0.1f);
            const float lens = SdPolygon(p, {{0.3f, 0.0f}, {0.82f, -0.36f}, {0.82f, 0.36f}});
            return Cut(Union(body, lens), SdPolygon({p.x + 0.15f, p.y}, {{-0.16f, -0.2f}, {0.2f, 0.0f}, {-0.16f, 0.2f}}));
        });
    } else if (name == "GemIcon") {
        // Built once for the whole icon, instead of anew on each call of the shape's function.
        const std::vector<V2> gem{{-0.75f, -0.22f}, {-0.4f, -0.62f}, {0.4f, -0.62f}, {0.75f, -0.22f}, {0.0f, 0.72f}};
        Glyph(c, [&](V2 p) { return SdPolygon(p, gem); }, [](V2 p) {
            return Mix(Color{0.55f, 1.0f, 0.95f, 1.0f}, Color{0.75f, 0.2f, 0.95f, 1.0f}, Clamp01(p.y * 0.6f + 0.45f + p.x * 0.2f));
        });
        Fill(c, [](V2 p) { return SdPolygon(p, {{-0.62f, -0.22f}, {-0.32f, -0.52f}, {0.32f, -0.52f}, {0.62f, -0.22f}}); },
             Solid({1, 1, 1, 0.45f}));
        Fill(c, [](V2 p) { return SdPolygon(p, {{-0.18f, -0.22f}, {0.18f, -0.22f}, {0.0f, 0.55f}}); }, Solid({1, 1, 1, 0.22f}));
    } else if (name == "HelpIcon") {
        Glyph(c, QuestionMark);
    } else if (name == "SettingsIcon") {
        Glyph(c, Gear);
    } else if (name == "LeaderboardIcon") {
        Glyph(c, [](V2 p) {
            // The three bars share one baseline: 0.38 + 0.32, 0.16 + 0.54 and 0.48 + 0.22 all give
            // 0.7. Change a bar's centre and half-height together.
            float d = SdBox({p.x + 0.5f, p.y - 0.38f}, 0.19f, 0.32f, 0.04f);
            d = Union(d, SdBox({p.x, p.y - 0.16f}, 0.19f, 0.54f, 0.04f));
            d = Union(d, SdBox({p.x - 0.5f, p.y - 0.48f}, 0.19f, 0.22f, 0.04f));
            return Union(d, SdStar5({p.x, p.y + 0.62f}, 0.2f, 0.45f));
        });
    } else if (name == "SoundOnIcon") {
        Glyph(c, [](V2 p) {
            const V2 q{p.x - 0.02f, p.y};
            const float angle = std::fabs(std::atan2(q.y, q.x));
            float waves = Union(std::fabs(SdCircle(q, 0.36f)) - 0.075f, std::fabs(SdCircle(q, 0.62f)) - 0.075f);
            // Keeps the rings within 0.85 radians of the rightward axis. An angle is not a
            // distance, so it is only scaled to a gentler slope; the cut stays where it is.
            waves = std::max(waves, (angle - 0.85f) * 0.5f);
            waves = std::max(waves, 0.16f - q.x);
            return Union(Speaker(p), waves);
        });
    } else if (name == "SoundOffIcon") {
        Glyph(c, [](V2 p) {
            const float cross = Union(SdSegment(p, {0.3f, -0.28f}, {0.76f, 0.28f}, 0.09f), SdSegment(p, {0.3f, 0.28f}, {0.76f, -0.28f}, 0.09f));
            return Union(Speaker(p), cross);
        });
    } else if (name == "MusicOnIcon") {
        Glyph(c, Note);
    } else if (name == "MusicOffIcon") {
        // The slot is wider than the stroke painted next, 0.17 against 0.08, which leaves a clear
        // gap of 0.09 on each side of the stroke.
        Glyph(c, [](V2 p) { return Cut(Note(p), SdSegment(p, {-0.8f, -0.8f}, {0.8f, 0.8f}, 0.17f)); });
        Glyph(c, [](V2 p) { return SdSegment(p, {-0.72f, -0.72f}, {0.72f, 0.72f}, 0.08f); });
    } else if (name == "AimOnIcon" || name == "AimOffIcon") {
        // A crosshair; struck through when the guide is off.
        Glyph(c, [](V2 p) {
            float d = std::fabs(SdCircle(p, 0.48f)) - 0.08f;
            d = Union(d, SdCircle(p, 0.12f));
            d = Union(d, Union(SdSegment(p, {0.0f, -0.85f}, {0.0f, -0.3f}, 0.07f), SdSegment(p, {0.0f, 0.3f}, {0.0f, 0.85f}, 0.07f)));
            return Union(d, Union(SdSegment(p, {-0.85f, 0.0f}, {-0.3f, 0.0f}, 0.07f), SdSegment(p, {0.3f, 0.0f}, {0.85f, 0.0f}, 0.07f)));
        });
        // Painted over the finished crosshair, without a slot cut for it.
        if (name == "AimOffIcon") Glyph(c, [](V2 p) { return SdSegment(p, {-0.72f, -0.72f}, {0.72f, 0.72f}, 0.09f); });
    } else if (name == "LinkIcon") {
        Glyph(c, [](V2 p) {
            float box = std::fabs(SdBox({p.x + 0.1f, p.y - 0.1f}, 0.5f, 0.5f, 0.1f)) - 0.08f;
            // Opens the frame's upper right corner, near (0.4, -0.4), so the arrow can leave
            // through it.
            box = Cut(box, SdBox({p.x - 0.3f, p.y + 0.3f}, 0.26f, 0.26f, 0.0f));
            const float shaft = SdSegment(p, {-0.08f, 0.08f}, {0.5f, -0.5f}, 0.09f);
            const float head = SdPolygon(p, {{0.72f, -0.72f}, {0.2f, -0.72f}, {0.72f, -0.2f}});
            return Union(box, Union(shaft, head));
        });
    } else if (name == "LockIcon") {
        // The shackle goes first so that the body covers the ends of its legs; the keyhole comes
        // last, on top of the body.
        Glyph(c, [](V2 p) { return Padlock(p, false); }, Solid({0.85f, 0.88f, 0.95f, 1.0f}));
        Glyph(c, [](V2 p) { return Padlock(p, true); }, kGold);
        Fill(c, [](V2 p) {
            return Union(SdCircle({p.x, p.y - 0.25f}, 0.11f), SdPolygon(p, {{-0.07f, 0.28f}, {0.07f, 0.28f}, {0.1f, 0.52f}, {-0.1f, 0.52f}}));
        }, Solid({0.25f, 0.14f, 0.0f, 1.0f}));
    } else if (name == "Trophy") {
        Glyph(c, Cup, kGold);
        Fill(c, [](V2 p) { return SdCircle({p.x + 0.22f, p.y + 0.45f}, 0.1f); }, Solid({1, 1, 1, 0.65f}));
    } else {
        return false;
    }
    return true;
}

}  // namespace vortex::app

