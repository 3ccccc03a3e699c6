/*
 * Draws the foes, hazards, bars and beams of a level, each from its object's transform, sprite
 * kind and material or line. World positions become pixels through ToPixels, and sizes in world
 * units are multiplied by unitPixels. Blinking, spinning and shaking are worked out from the real
 * time passed in, so nothing is remembered here between frames. Within a picture the calls are
 * layers: a wide glow first, the solid shape over it, bright sparks or flashes last.
 */
#include "HazardDrawer.h"

#include "platform/core/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace vortex::app {

namespace {
// Three cosine waves a third of a turn apart. h of 0 gives about (1, 0.25, 0.25), a red; the
// colours repeat with each whole number, so h may grow without limit.
Color Hue(float h, float alpha) {
    const float r = 0.5f + 0.5f * std::cos(6.2831853f * h);
    const float g = 0.5f + 0.5f * std::cos(6.2831853f * (h - 0.333f));
    const float b = 0.5f + 0.5f * std::cos(6.2831853f * (h - 0.667f));
    return {r, g, b, alpha};
}
// The angle on screen (radians, clockwise) of an object's own x axis.
float PointingAngleOfRight(const Transform& t) {
    // World z runs up the screen while pixel y runs down, hence the minus. An axis of (0, 0, 1)
    // gives -90 degrees, which is straight up.
    const Vector3 r = t.Right();
    return std::atan2(-r.z, r.x);
}
// The angle on screen (radians, clockwise) of the direction a turned picture points in.
float PointingAngle(const Transform& t) {
    Vector3 d = t.Forward();
    // The test is on the squared length: below 0.3 on the ground plane, forward points almost
    // straight at or away from the viewer and its angle would be meaningless.
    if (d.x * d.x + d.z * d.z < 0.09f) d = t.Up();  // pictures tilted flat point with their up
    return std::atan2(-d.z, d.x);
}
}  // namespace

// The entry's object and renderer must both be set; the material may be null, and then the boss
// takes its plain look.
void HazardDrawer::DrawHazard(const DrawEntry& e, double realTime) {
    const Transform& tr = e.object->transform();
    // Not const, because the boss's shake and the arrow's bob move it. The icon helper captures it
    // by reference and so draws at the moved place.
    Vector2 p = c_.ToPixels(tr.Position());
    const Vector3 scale = tr.LossyScale();
    const float t = static_cast<float>(realTime);
    const float u = c_.unitPixels;
    const Material* m = e.renderer->material;
    auto icon = [&](std::string_view name, float size, Color tint, float angle = 0.0f) {
        // The picture is requested at the size in output pixels, so it stays sharp on a scaled
        // display, but is placed at the unscaled size.
        const ArtLibrary::Sized pic = c_.art.Icon(name, size * c_.outputScale);
        if (angle == 0.0f) {
            c_.Sprite(pic.texture, nullptr, p.x, p.y, size, size, tint);
        } else {
            c_.Quad(pic.texture, p.x, p.y, size, size, angle, tint, SDL_BLENDMODE_BLEND);
        }
    };
    switch (e.renderer->sprite) {
        case Sprite::Boss: {
            // The floor of one world unit keeps a boss visible while its object is scaled down to
            // nothing.
            const float size = std::max(1.0f, scale.x) * u;
            // A colour equal to the default one counts as not set and gives way to the pink.
            const Color base = m && !(m->GetColor() == Color{}) ? m->GetColor() : Color{0.85f, 0.3f, 0.45f, 1.0f};
            float alpha = 1.0f;
            // A fade amount of 0.25 leaves alpha at 0.75. Each layer below multiplies by it, so
            // halo, body, eyes and hit flash fade as one.
            if (m && m->IsKeywordEnabled("FADE_ON")) alpha = 1.0f - std::clamp(m->GetFloat("_FadeAmount"), 0.0f, 1.0f);
            if (m && m->IsKeywordEnabled("SHAKEUV_ON")) {
                // Done before anything is drawn, so that the whole boss moves together. The two
                // rates differ, which keeps the shake from tracing a plain circle; it reaches 0.08
                // units each way.
                p.x += std::sin(t * 53.0f) * u * 0.08f;
                p.y += std::cos(t * 47.0f) * u * 0.08f;
            }
            c_.Glow(p.x, p.y, size * 1.7f, {base.r, base.g, base.b, 0.45f * alpha}, SDL_BLENDMODE_ADD);
            icon("Orb", size, {base.r, base.g, base.b, alpha});
            // Two glaring eyes, so it reads as a foe.
            for (int k = -1; k <= 1; k += 2) {
                c_.SparkAt(p.x + static_cast<float>(k) * size * 0.18f, p.y - size * 0.08f, size * 0.16f, {1.0f, 0.95f, 0.6f, alpha}, SDL_BLENDMODE_ADD);
            }
            // A white orb over body and eyes. It blends normally instead of adding, so it whitens
            // them at three quarters strength.
            if (m && m->IsKeywordEnabled("HITEFFECT_ON")) icon("Orb", size, {1, 1, 1, 0.75f * alpha});
            break;
        }
        case Sprite::Shield: {
            const float size = std::max(1.0f, scale.x) * u;
            // Swings between 0.6 and 1 about every 1.6 seconds and dims glow and ring together.
            const float pulse = 0.8f + 0.2f * std::sin(t * 4.0f);
            c_.Glow(p.x, p.y, size * 1.1f, {0.3f, 0.7f, 1.0f, 0.25f * pulse}, SDL_BLENDMODE_ADD);
            c_.RingAt(p.x, p.y, size, {0.5f, 0.85f, 1.0f, 0.9f * pulse}, SDL_BLENDMODE_ADD);
            break;
        }
        case Sprite::PrismaticMine: {
            const float size = std::max(0.6f, scale.x) * u;
            // A quarter turn of hue a second, so the colours come round every four seconds.
            const Color hue = Hue(t * 0.25f, 1.0f);
            c_.Glow(p.x, p.y, size * 1.8f, {hue.r, hue.g, hue.b, 0.5f}, SDL_BLENDMODE_ADD);
            icon("Mine", size, hue, t * 0.6f);
            break;
        }
        case Sprite::IceMine: {
            const float size = std::max(0.6f, scale.x) * u;
            c_.Glow(p.x, p.y, size * 1.8f, {0.5f, 0.85f, 1.0f, 0.45f}, SDL_BLENDMODE_ADD);
            // Turns the opposite way to the prismatic mine, and more slowly.
            icon("Mine", size, {0.7f, 0.92f, 1.0f, 1.0f}, -t * 0.4f);
            break;
        }
        case Sprite::Wall: {
            const float pulse = 0.75f + 0.25f * std::sin(t * 5.0f);
            // The soft box is 6 pixels larger in both directions, 3 on each side, whatever the
            // zoom. It is drawn first so that the bright wall lies over it. A wall thinner than
            // 0.15 units is drawn at 0.15.
            c_.Box(p.x, p.y, scale.x * u + 6.0f, std::max(0.15f, scale.z) * u + 6.0f, PointingAngleOfRight(tr),
                   {0.4f, 0.8f, 1.0f, 0.35f * pulse}, {0.4f, 0.8f, 1.0f, 0.0f});
            c_.Box(p.x, p.y, scale.x * u, std::max(0.15f, scale.z) * u, PointingAngleOfRight(tr),
                   {0.85f, 0.97f, 1.0f, 0.95f}, {0.3f, 0.6f, 1.0f, 0.8f});
            break;
        }
        case Sprite::FrostBomb: {
            // The bomb's object is scaled 12 at rest and pulses to 13 as it counts down: drawn
            // 1.3 units across at rest, so the pulse shows and the bomb never hides its lights.
            const float size = 1.3f * u * std::max(0.05f, scale.x / 12.0f);
            // Goes from 0 to 1 and back about every 0.8 seconds. The glow keeps at least 0.3 of
            // its strength, while the spark at the top goes out completely.
            const float blink = 0.5f + 0.5f * std::sin(t * 8.0f);
            c_.Glow(p.x, p.y, size * 2.0f, {0.5f, 0.85f, 1.0f, 0.3f + 0.4f * blink}, SDL_BLENDMODE_ADD);
            icon("Orb", size, {0.55f, 0.8f, 1.0f, 1.0f});
            c_.SparkAt(p.x, p.y - size * 0.55f, size * 0.35f, {1.0f, 1.0f, 1.0f, blink}, SDL_BLENDMODE_ADD);
            break;
        }
        case Sprite::WarningLight: {
            // Only the glow blinks, between 0.4 and 0.9; the core below stays steady, so the light
            // can be seen at each moment. Its size does not follow the object's scale.
            const float blink = 0.5f + 0.5f * std::sin(t * 10.0f);
            c_.Glow(p.x, p.y, u * 2.4f, {1.0f, 0.2f, 0.1f, 0.4f + 0.5f * blink}, SDL_BLENDMODE_ADD);
            c_.SparkAt(p.x, p.y, u * 0.6f, {1.0f, 0.8f, 0.7f, 1.0f}, SDL_BLENDMODE_ADD);
            break;
        }
        case Sprite::EnemyShooter: {
            // At scale 1 the drone is 1.4 units across; the floor of 0.5 keeps it at 0.7 or more.
            const float size = u * 1.4f * std::max(0.5f, scale.x);
            c_.Glow(p.x, p.y, size * 1.5f, {1.0f, 0.35f, 0.3f, 0.35f}, SDL_BLENDMODE_ADD);
            icon("Drone", size, {1.0f, 0.6f, 0.55f, 1.0f}, PointingAngleOfRight(tr));
            break;
        }
        case Sprite::EnemyProjectile:
        case Sprite::HardProjectile: {
            // Both kinds share this case and must stay easy to tell apart, since the player
            // answers them differently.
            const bool hard = e.renderer->sprite == Sprite::HardProjectile;
            if (hard) {
                // A shot the player cannot shoot down: a larger, solid, spinning violet core.
                c_.Glow(p.x, p.y, u * 1.7f, {0.8f, 0.35f, 1.0f, 0.85f}, SDL_BLENDMODE_ADD);
                icon("Orb", u * 0.75f, {0.75f, 0.4f, 1.0f, 1.0f}, t * 4.0f);
                c_.SparkAt(p.x, p.y, u * 0.3f, {1.0f, 0.85f, 1.0f, 1.0f}, SDL_BLENDMODE_ADD);
            } else {
                // One the player can shoot down: a light, flickering cyan spark.
                const float flicker = 0.75f + 0.25f * std::sin(t * 20.0f);
                // The flicker runs from 0.5 to 1, so the glow's size swings between 0.55 and 1.1
                // units; the white core keeps its size.
                c_.Glow(p.x, p.y, u * 1.1f * flicker, {0.5f, 0.9f, 1.0f, 0.8f}, SDL_BLENDMODE_ADD);
                c_.SparkAt(p.x, p.y, u * 0.45f, {1, 1, 1, 1}, SDL_BLENDMODE_ADD);
            }
            break;
        }
        case Sprite::TutorialArrow: {
            // Points down the screen at what to touch, bobbing so the eye finds it.
            const float bob = 0.25f * u * std::sin(t * 6.0f);
            p.y += bob;
            c_.Glow(p.x, p.y, u * 2.2f, {1.0f, 0.85f, 0.35f, 0.45f}, SDL_BLENDMODE_ADD);
            // The icon points right as painted; a quarter turn clockwise makes it point down.
            icon("NextIcon", u * 1.6f, {1.0f, 0.9f, 0.45f, 1.0f}, 1.5707963f);
            break;
        }
        case Sprite::IceTurret: {
            icon("TurretBase", u * 1.8f, {1, 1, 1, 1});
            break;
        }
        case Sprite::IceTurretBarrel: {
            // The barrel is an object of its own with its own direction, so it turns while the
            // base is drawn upright. The long side lies along the angle.
            c_.Box(p.x, p.y, u * 1.3f, u * 0.36f, PointingAngle(tr), {0.8f, 0.93f, 1.0f, 1.0f}, {0.35f, 0.55f, 0.75f, 1.0f}, 0.0f);
            break;
        }
        default: {
            // A picture kind this front end does not know yet: a plain marker, so it is not invisible.
            const float size = std::max(0.5f, scale.x) * u;
            c_.Glow(p.x, p.y, size * 1.4f, {1.0f, 1.0f, 1.0f, 0.35f}, SDL_BLENDMODE_ADD);
            icon("Orb", size, {0.8f, 0.8f, 0.85f, 1.0f});
            break;
        }
    }
}

// Called for the frame and for its filling alike, and tells them apart by the parent: an object
// whose parent is itself drawn as a bar is a filling, anything else a frame. A bar hung on a boss
// is therefore still a frame.
void HazardDrawer::DrawHazardBar(const DrawEntry& e) {
    // A bar's filling is a child of its frame: the frame is centred on its object, the filling
    // grows from the frame's left end. Their x scales are their lengths in world units.
    const Transform& tr = e.object->transform();
    const Transform* parent = tr.Parent();
    const Renderer* parentLook = parent ? parent->gameObject().GetComponent<Renderer>() : nullptr;
    const bool filling = parentLook && (parentLook->sprite == Sprite::Bar || parentLook->sprite == Sprite::HealthBar);
    const float u = c_.unitPixels;
    const float height = u * 0.22f;
    if (!filling) {
        const Vector2 p = c_.ToPixels(tr.Position());
        const float w = tr.LossyScale().x * u;
        // The dark backing stands out 2 pixels on each side, which leaves a border round a full
        // bar.
        c_.FillRect(p.x - w * 0.5f - 2.0f, p.y - height * 0.5f - 2.0f, w + 4.0f, height + 4.0f, {0.02f, 0.02f, 0.06f, 0.85f});
        return;
    }
    // The parent cannot be null here, since a filling was recognised by its parent's renderer.
    // Only the filling's length is its own; its place comes from the frame.
    const Vector2 frame = c_.ToPixels(parent->Position());
    const float frameW = parent->LossyScale().x * u;
    // The lossy scale already includes the frame's. At 50 pixels a unit, a frame 4 units long is
    // 200 pixels, and a filling at local scale 0.5 is 100, starting at the frame's left end.
    const float w = std::max(0.0f, tr.LossyScale().x) * u;
    const bool health = e.renderer->sprite == Sprite::HealthBar;
    const Color top = health ? Color{1.0f, 0.45f, 0.35f, 1.0f} : Color{0.6f, 0.95f, 1.0f, 1.0f};
    const Color bottom = health ? Color{0.7f, 0.1f, 0.1f, 1.0f} : Color{0.2f, 0.5f, 0.9f, 1.0f};
    // Less than half a pixel is left out, and an overfull bar is cut at the frame's width.
    if (w > 0.5f) c_.FillGradient(frame.x - frameW * 0.5f, frame.y - height * 0.5f, std::min(w, frameW), height, top, bottom);
}

void HazardDrawer::DrawFrostBeam(const DrawEntry& e, double realTime) {
    const LineRenderer* line = e.object->GetComponent<LineRenderer>();
    // A beam needs two points to have a direction; with fewer, nothing is drawn.
    if (!line || line->PositionCount() < 2) return;
    std::array<SDL_FPoint, 16> pts{};
    // At most 16 points are drawn, the size of the fixed array; points after those are left out.
    const int n = std::min(line->PositionCount(), static_cast<int>(pts.size()));
    for (int k = 0; k < n; ++k) {
        const Vector2 p = c_.ToPixels(line->GetPosition(k));
        pts[static_cast<std::size_t>(k)] = {p.x, p.y};
    }
    // A wide, dim stroke first, then a narrow, nearly white one over it as the core.
    c_.BeamLine(pts.data(), n, c_.unitPixels * 0.5f, {0.4f, 0.8f, 1.0f, 0.75f});
    c_.BeamLine(pts.data(), n, c_.unitPixels * 0.12f, {0.9f, 0.98f, 1.0f, 1.0f});
    // Frost sparkles running along the beam with the texture's scroll.
    const float scroll = line->textureOffset.x + static_cast<float>(realTime) * 2.0f;
    for (int k = 0; k + 1 < n; ++k) {
        const SDL_FPoint a = pts[static_cast<std::size_t>(k)], b = pts[static_cast<std::size_t>(k + 1)];
        for (int s = 0; s < 8; ++s) {
            // Spaces the sparks an eighth of a segment apart and keeps only the fraction: s 7 with
            // scroll 2 gives 1.125, so 0.125. Floor also brings a negative scroll into 0 to 1.
            // Segments use the same fractions, so a spark leaving one seems to run on into the
            // next.
            float f = (static_cast<float>(s) + scroll) / 8.0f;
            f -= std::floor(f);
            c_.SparkAt(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, c_.unitPixels * 0.35f, {0.85f, 0.95f, 1.0f, 0.9f}, SDL_BLENDMODE_ADD);
        }
    }
}

}  // namespace vortex::app
