/*
 * Paints each effect afresh from its age, with no particles stored between frames. DrawEffect and
 * DrawBeam measure age in game time since the entry's shownAtGame, while DrawIceBurst reads it
 * from the animator. Scatter comes from Hash01 over a seed built from the object's id, and sizes
 * are multiples of the canvas's unitPixels, so effects scale with the playfield.
 */
#include "EffectsDrawer.h"

#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Renderer.h"
#include "powerups/PowerUpValues.h"

#include <algorithm>
#include <cmath>

namespace vortex::app {

void EffectsDrawer::DrawEffect(const DrawEntry& e, double gameTime) {
    const Vector2 p = c_.ToPixels(e.object->transform().Position());
    const float age = static_cast<float>(gameTime - e.shownAtGame);
    const Material* m = e.renderer->material;
    // An effect without a material is drawn in white.
    const Color colour = m ? m->GetColor() : Color{1, 1, 1, 1};
    // The age is left out of the seed, so sparks keep their directions while the effect runs; a
    // new generation scatters them differently. The unsigned arithmetic may wrap without harm.
    const std::uint32_t seed = e.object->Id() * 7919u + e.generation * 104729u;
    const float u = c_.unitPixels;
    switch (e.effectLook) {
        case EffectLook::Pop: {  // a pop: a flash, a ring and sparks in the ball's colour
            const float t = std::clamp(age / PowerUpValues::DespawnTimePop, 0.0f, 1.0f);
            // Eases out: the spread is fast at first and slows towards the end, so t = 0.5 already
            // gives 0.75 of the way.
            const float out = 1.0f - (1.0f - t) * (1.0f - t);
            c_.Glow(p.x, p.y, u * (1.2f + 1.2f * out), {colour.r, colour.g, colour.b, 0.9f * (1.0f - t)}, SDL_BLENDMODE_ADD);
            c_.RingAt(p.x, p.y, u * (0.8f + 1.6f * out), {1, 1, 1, 0.7f * (1.0f - t)}, SDL_BLENDMODE_ADD);
            for (std::uint32_t k = 0; k < 10; ++k) {
                // Each spark starts from its own tenth of the circle and the hash shifts it from
                // there, which keeps the ring of sparks full but uneven.
                const float a = (static_cast<float>(k) + Hash01(seed + k)) * 2.0f * kPi / 10.0f;
                const float r = u * (0.3f + (1.0f + Hash01(seed + 50u + k)) * 0.9f * out);
                // The last 2 pixels do not shrink, so a spark vanishes by its alpha and not by its
                // size.
                const float s = u * 0.35f * (1.0f - t) + 2.0f;
                c_.SparkAt(p.x + std::cos(a) * r, p.y + std::sin(a) * r, s, {std::min(1.0f, colour.r + 0.3f), std::min(1.0f, colour.g + 0.3f), std::min(1.0f, colour.b + 0.3f), 1.0f - t}, SDL_BLENDMODE_ADD);
            }
            break;
        }
        case EffectLook::IceShatter: {  // ice shatters into spinning shards
            const float t = std::clamp(age / PowerUpValues::DespawnTimePop, 0.0f, 1.0f);
            for (std::uint32_t k = 0; k < 8; ++k) {
                const float a = (static_cast<float>(k) + Hash01(seed + k)) * 2.0f * kPi / 8.0f;
                const float r = u * (0.2f + 1.4f * t * (0.6f + Hash01(seed + 20u + k)));
                const float s = u * 0.35f;
                // A shard starts turned along its own direction of flight and spins on from there,
                // adding 9 to the angle by the end.
                c_.Quad(c_.art.Shard(), p.x + std::cos(a) * r, p.y + std::sin(a) * r, s, s, a + t * 9.0f, {1, 1, 1, 1.0f - t},
                        SDL_BLENDMODE_BLEND);
            }
            c_.Glow(p.x, p.y, u * 1.6f, {0.7f, 0.9f, 1.0f, 0.6f * (1.0f - t)}, SDL_BLENDMODE_ADD);
            break;
        }
        case EffectLook::Explosion: {  // an explosion: a white-hot flash, a shock ring, embers
            const float t = std::clamp(age / PowerUpValues::DespawnTimeBombParticles, 0.0f, 1.0f);
            // The parts run on separate clocks: the flash is gone after 0.35 s, the ring after 0.6
            // s, and the embers fade over the whole despawn time. At 0.175 s the flash is 0.5 and
            // the outer glow's size is 3.5 units.
            const float flash = std::clamp(1.0f - age / 0.35f, 0.0f, 1.0f);
            c_.Glow(p.x, p.y, u * (2.0f + 3.0f * (1.0f - flash)), {1.0f, 0.75f, 0.3f, flash}, SDL_BLENDMODE_ADD);
            c_.Glow(p.x, p.y, u * 1.6f, {1, 1, 0.9f, flash}, SDL_BLENDMODE_ADD);
            const float ring = std::clamp(age / 0.6f, 0.0f, 1.0f);
            c_.RingAt(p.x, p.y, u * (1.0f + 6.0f * ring), {1.0f, 0.8f, 0.5f, 0.8f * (1.0f - ring)}, SDL_BLENDMODE_ADD);
            for (std::uint32_t k = 0; k < 18; ++k) {
                const float a = Hash01(seed + k) * 2.0f * kPi;
                const float speed = 2.0f + 3.0f * Hash01(seed + 40u + k);
                // Embers leave fast and slow down as if through air: after 1 s they have covered
                // about 95% of their full distance.
                const float r = u * speed * (1.0f - std::exp(-age * 3.0f));
                const float s = u * 0.25f * (1.0f - t) + 1.5f;
                // The term in age squared makes the embers fall, since y grows downwards in
                // pixels; after 1 s it adds 1.5 units.
                c_.SparkAt(p.x + std::cos(a) * r, p.y + std::sin(a) * r + u * age * age * 1.5f, s, {1.0f, 0.55f + 0.3f * Hash01(seed + k * 3u), 0.15f, 1.0f - t}, SDL_BLENDMODE_ADD);
            }
            break;
        }
        case EffectLook::Flash: {
            const float t = std::clamp(age / 0.5f, 0.0f, 1.0f);
            c_.Glow(p.x, p.y, u * (1.0f + t), {colour.r, colour.g, colour.b, 1.0f - t}, SDL_BLENDMODE_ADD);
            break;
        }
    }
}

void EffectsDrawer::DrawBeam(const DrawEntry& e, double gameTime) {
    const float age = static_cast<float>(gameTime - e.shownAtGame);
    const float fade = std::clamp(1.0f - age / PowerUpValues::LightiningDespawn, 0.0f, 1.0f);
    const Vector3 start = e.object->transform().Position();
    Vector3 dir = e.object->transform().Forward();
    // The beam lies flat on the playfield, so height is dropped and the rest brought back to
    // length 1; otherwise a tilted object would shoot a shorter beam.
    dir.y = 0.0f;
    const float l = std::sqrt(dir.x * dir.x + dir.z * dir.z);
    // An object facing straight up or down has no direction on the playfield, and dividing by that
    // length would spoil every point.
    if (l < 1e-4f) return;
    dir = {dir.x / l, 0.0f, dir.z / l};
    // A jagged bolt, re-drawn a few times a second so it crackles.
    const std::uint32_t seed = e.object->Id() * 31u + static_cast<std::uint32_t>(age * 24.0f);
    constexpr int kSegments = 48;
    constexpr float kReach = 40.0f;
    std::array<SDL_FPoint, kSegments + 1> pts{};
    for (int k = 0; k <= kSegments; ++k) {
        const float d = kReach * static_cast<float>(k) / kSegments;
        // The first point stays unshifted so that the bolt is joined to its source, where the glow
        // is drawn.
        const float side = k == 0 ? 0.0f : (Hash01(seed + static_cast<std::uint32_t>(k)) - 0.5f) * 0.7f;
        // The pair (-dir.z, dir.x) is at right angles to the beam: with dir (1, 0, 0), a side of
        // 0.2 moves the point 0.2 along z.
        const Vector2 p = c_.ToPixels({start.x + dir.x * d - dir.z * side, 0.0f, start.z + dir.z * d + dir.x * side});
        pts[static_cast<std::size_t>(k)] = {p.x, p.y};
    }
    // Both passes use the same points, so the thin bright core follows every kink of the wide blue
    // one.
    c_.BeamLine(pts.data(), kSegments + 1, c_.unitPixels * 0.6f, {0.3f, 0.5f, 1.0f, 0.7f * fade});
    c_.BeamLine(pts.data(), kSegments + 1, c_.unitPixels * 0.15f, {0.9f, 0.95f, 1.0f, fade});
    const Vector2 s = c_.ToPixels(start);
    c_.Glow(s.x, s.y, c_.unitPixels * 2.5f, {0.5f, 0.7f, 1.0f, fade}, SDL_BLENDMODE_ADD);
}

void EffectsDrawer::DrawIceBurst(const DrawEntry& e) {
    if (!e.animator || e.animator->PlayCount() == 0) return;
    const float age = static_cast<float>(e.animator->Elapsed());
    // The kind stays IceBurst after the shards are gone, so the 0.6 s limit is what ends the
    // drawing.
    if (age > 0.6f) return;
    const Vector2 p = c_.ToPixels(e.object->transform().Position());
    const float t = age / 0.6f;
    // The play count gives each replay on the same object its own scatter.
    const std::uint32_t seed = e.object->Id() * 13u + static_cast<std::uint32_t>(e.animator->PlayCount());
    for (std::uint32_t k = 0; k < 12; ++k) {
        const float a = (static_cast<float>(k) + Hash01(seed + k)) * 2.0f * kPi / 12.0f;
        // All shards share one radius, so they travel as a widening ring, from 0.5 to 2.5 units.
        const float r = c_.unitPixels * (0.5f + 2.0f * t);
        c_.Quad(c_.art.Shard(), p.x + std::cos(a) * r, p.y + std::sin(a) * r, c_.unitPixels * 0.4f, c_.unitPixels * 0.4f, a + t * 6.0f,
                {1, 1, 1, 1.0f - t}, SDL_BLENDMODE_BLEND);
    }
    c_.Glow(p.x, p.y, c_.unitPixels * 3.0f, {0.6f, 0.9f, 1.0f, 0.7f * (1.0f - t)}, SDL_BLENDMODE_ADD);
}

}  // namespace vortex::app
