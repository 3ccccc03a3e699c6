/*
 * Draws the playfield entry by entry: each method converts its object's position to canvas pixels,
 * sizes things by the canvas's pixels per unit, and layers sprites with additive glows, sparks and
 * rings. The sky, stars and grooves are costly, so they are painted once into a texture that is
 * rebuilt only when marked stale or absent. A scene reset picks the world number, which then
 * decides the sky, the groove colours and the tints of the holes and portals. Holes, relocation
 * spots and victory flags also look through the shared draw list, so that list must be filled for
 * the frame before they are drawn.
 */
#include "WorldDrawer.h"

#include "ArtCanvas.h"
#include "WorldArt.h"

#include "cannon/Cannon.h"
#include "chain/BallMovement.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/path/PathCreator.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIText.h"
#include "powerups/PowerUpValues.h"
#include "scenes/LevelInfo.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vortex::app {

namespace {
// The last stretch of a track, in units, over which the hole warns of the chain coming, and how
// near a ball's path end must lie to a hole for the ball to belong to it.
constexpr float kDangerStretchUnits = 12.0f;
constexpr float kHoleMatchUnits = 1.5f;

// The symbol on a pick-up's badge (none for a plain badge).
std::string_view PickUpIcon(Sprite sprite) {
    // The views point at string literals, so they stay valid after the return. An empty view makes
    // DrawPickUp skip the icon lookup and put a spark on the badge.
    switch (sprite) {
        case Sprite::PickUpPause: return "HourGlassIcon";
        case Sprite::PickUpBomb: return "BombIcon";
        case Sprite::PickUpReverse: return "ReverseIcon";
        case Sprite::PickUpPaint: return "PaintIcon";
        case Sprite::PickUpLightning: return "LighteningIcon";
        default: return {};
    }
}
}  // namespace

// SDL frees a renderer's textures together with the renderer, so ReleaseTextures must have run
// before the renderer goes. After that the pointer is null and this call does nothing.
WorldDrawer::~WorldDrawer() { ReleaseTextures(); }

// The old texture is kept and only marked stale, so BuildStaticLayer can paint the new level into
// it when the size still fits.
void WorldDrawer::ResetForScene(const Scene* scene, double /*realTime*/) {
    flags_.clear();
    staticDirty_ = true;
    // Set before the lookup, so that a null scene or one without a LevelInfo gets the look of
    // world 1 and not that of the scene before it.
    world_ = 1;
    if (scene) {
        if (const LevelInfo* info = LevelInfo::Find(*scene)) world_ = info->level.world;
    }
}

// Clearing the pointer makes a second call harmless, and the stale mark makes the next
// DrawStaticLayer paint a fresh picture.
void WorldDrawer::ReleaseTextures() {
    if (staticLayer_) SDL_DestroyTexture(staticLayer_);
    staticLayer_ = nullptr;
    staticDirty_ = true;
}

void WorldDrawer::AddVictoryFlag(Vector3 world, double realTime) {
    // At most 64 flags are held and further ones are dropped. The -1.0 marks the flag as waiting;
    // DrawFlags replaces it with the time of planting.
    if (flags_.size() < 64) flags_.push_back({world, -1.0, realTime});
}

void WorldDrawer::DrawStaticLayer(const Scene& scene) {
    // The level's picture: sky, stars and grooves, made once.
    if (staticDirty_ || !staticLayer_) BuildStaticLayer(*c_.engine, scene);
    // The picture is placed in plain screen coordinates, so an offset left by other drawing must
    // not move it.
    c_.origin = {0.0f, 0.0f};
    if (staticLayer_) {
        // The picture reaches kStaticMargin beyond the screen on each side, so a shake smaller
        // than that shows no bare edge. It covers the whole screen and is copied without blending.
        c_.Sprite(staticLayer_, nullptr, kRefW * 0.5f + c_.shake.x, kRefH * 0.5f + c_.shake.y, kRefW + 2 * kStaticMargin,
                  kRefH + 2 * kStaticMargin, {1, 1, 1, 1}, SDL_BLENDMODE_NONE);
    } else {
        // Reached only when the texture could not be made. The pointer is then still null, so the
        // next call tries again.
        c_.FillRect(0, 0, kRefW, kRefH, {0.02f, 0.02f, 0.06f, 1.0f});
    }
}

// --- the level's picture ---

void WorldDrawer::BuildStaticLayer(const Engine& engine, const Scene& scene) {
    staticDirty_ = false;
    // The texture is sized in output pixels, margin included, and the same scale is set on the
    // renderer below, so drawing in reference units fills it exactly.
    const int w = static_cast<int>(std::lround((kRefW + 2 * kStaticMargin) * c_.outputScale));
    const int h = static_cast<int>(std::lround((kRefH + 2 * kStaticMargin) * c_.outputScale));
    int oldW = 0, oldH = 0;
    if (staticLayer_) SDL_QueryTexture(staticLayer_, nullptr, nullptr, &oldW, &oldH);
    // An SDL texture cannot change size, so a new output scale needs a new one. At an equal size
    // the old one is painted over.
    if (staticLayer_ && (oldW != w || oldH != h)) {
        SDL_DestroyTexture(staticLayer_);
        staticLayer_ = nullptr;
    }
    if (!staticLayer_) {
        staticLayer_ = SDL_CreateTexture(c_.renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!staticLayer_) {
            SDL_Log("marble-vortex: no render target for the level's picture (%s); drawing a plain sky", SDL_GetError());
            return;
        }
    }
    // All drawing from here to the reset at the end of this method lands in the texture. The scale
    // is set after the switch because SDL gives each new target its own scale.
    SDL_SetRenderTarget(c_.renderer, staticLayer_);
    SDL_RenderSetScale(c_.renderer, c_.outputScale, c_.outputScale);
    SDL_SetRenderDrawColor(c_.renderer, 0, 0, 0, 255);
    SDL_RenderClear(c_.renderer);
    // Reference point (0, 0) lies one margin in from the texture's corner, which leaves room for
    // coordinates down to -kStaticMargin. The shake is zeroed so that it is not baked into the
    // picture; DrawStaticLayer applies it when the picture is shown.
    c_.origin = {kStaticMargin, kStaticMargin};
    c_.shake = {0.0f, 0.0f};

    const float fullW = kRefW + 2 * kStaticMargin, fullH = kRefH + 2 * kStaticMargin;
    // Without a sky texture the black clear stays as the background.
    if (SDL_Texture* sky = c_.art.Sky(world_)) {
        c_.Sprite(sky, nullptr, kRefW * 0.5f, kRefH * 0.5f, fullW, fullH, {1, 1, 1, 1}, SDL_BLENDMODE_NONE);
    }
    // Stars: many faint ones, a few bright ones with a glow.
    const std::uint32_t seed = 9001u + static_cast<std::uint32_t>(world_) * 131u;
    // Each star takes three hash inputs in a row, for x, y and brightness. The seed depends on the
    // world alone, so a rebuild after a change of scale scatters the same stars.
    for (std::uint32_t i = 0; i < 320; ++i) {
        const float x = Hash01(seed + i * 3u) * fullW - kStaticMargin;
        const float y = Hash01(seed + i * 3u + 1u) * fullH - kStaticMargin;
        const float b = Hash01(seed + i * 3u + 2u);
        // The cube keeps most stars small: a brightness of 0.5 gives a size of about 1.9, and 0.9
        // gives about 4.1.
        const float size = 1.5f + 3.5f * b * b * b;
        const Color tint = b > 0.8f ? Color{0.8f, 0.88f, 1.0f, 0.9f} : Color{1.0f, 0.95f, 0.9f, 0.35f + 0.5f * b};
        c_.SparkAt(x, y, size, tint, SDL_BLENDMODE_ADD);
        if (b > 0.93f) c_.Glow(x, y, size * 5.0f, {0.5f, 0.6f, 1.0f, 0.25f}, SDL_BLENDMODE_ADD);
    }

    // Tracks: a soft shadow, a lit rim on each side (brighter where the light falls), a dark
    // channel, and a faint glowing rail down the middle.
    const Camera& camera = engine.camera;
    const float ppu = camera.PixelsPerUnit();
    for (const auto& object : scene.Objects()) {
        const Renderer* groove = object->GetComponent<Renderer>();
        if (!groove || groove->sprite != Sprite::Track) continue;
        const PathCreator* pc = object->GetComponent<PathCreator>();
        // Written as a negated comparison so that a NaN length is skipped along with a zero one.
        // The sample count and the spacing below need a real positive length.
        if (!pc || !(pc->path.Length() > 0.0f)) continue;
        const BezierPath& path = pc->path;
        const float length = path.Length();
        // One sample per 0.2 units: a track of 30 units gets about 150. The lower limit keeps a
        // very short path drawable, and the upper one is reached at 800 units.
        const int samples = std::clamp(static_cast<int>(length / 0.2f), 2, 4000);
        std::vector<SDL_FPoint> centre(static_cast<std::size_t>(samples + 1));
        std::vector<SDL_FPoint> normal(static_cast<std::size_t>(samples + 1));
        for (int s = 0; s <= samples; ++s) {
            const float d = length * static_cast<float>(s) / static_cast<float>(samples);
            const Vector2 p = camera.WorldToScreen(path.GetPointAtDistance(d, EndOfPathInstruction::Stop));
            // Screen points from the camera count y upwards while the canvas counts it downwards,
            // hence the flip.
            centre[static_cast<std::size_t>(s)] = {p.x, kRefH - p.y};
        }
        // A second pass, because each direction is taken between the neighbours on both sides. The
        // clamped indices make the two ends use their single neighbour.
        for (int s = 0; s <= samples; ++s) {
            const SDL_FPoint a = centre[static_cast<std::size_t>(std::max(0, s - 1))];
            const SDL_FPoint b = centre[static_cast<std::size_t>(std::min(samples, s + 1))];
            float tx = b.x - a.x, ty = b.y - a.y;
            const float l = std::sqrt(tx * tx + ty * ty);
            // Neighbours that nearly coincide have no usable direction, and dividing by their
            // distance would blow up.
            if (l > 1e-4f) {
                tx /= l;
                ty /= l;
            }
            // A quarter turn of the direction: a track running right, (1, 0), gets the normal (0,
            // 1), which points down the screen. Positive rib offsets therefore lie on the
            // right-hand side of travel.
            normal[static_cast<std::size_t>(s)] = {-ty, tx};
        }
        // Cross-section: offsets in world units from the centre line, with a colour at each.
        struct Rib {
            float offset;
            Color colour;
        };
        // Sweeps a cross-section along the track: each sample adds one vertex per rib, and
        // neighbouring samples are joined by triangles. Ribs must be listed from one side to the
        // other, since each is joined to the next. The canvas's vertex and index lists serve as
        // scratch space, so their old contents are lost.
        auto band = [&](const std::vector<Rib>& ribs, bool lit) {
            c_.vertices.clear();
            c_.indices.clear();
            const int n = static_cast<int>(ribs.size());
            for (int s = 0; s <= samples; ++s) {
                const SDL_FPoint c = centre[static_cast<std::size_t>(s)];
                const SDL_FPoint nn = normal[static_cast<std::size_t>(s)];
                // The light comes from the top-left: the side whose normal points there is brighter.
                const float facing = -0.6f * nn.x - 0.8f * nn.y;
                for (const Rib& rib : ribs) {
                    Color col = rib.colour;
                    if (lit) {
                        // For a track running right, facing is -0.8, so the upper rim is
                        // multiplied by 1.44 and the lower by 0.56. A rib at offset 0 counts as
                        // the negative side.
                        const float k = 1.0f + 0.55f * facing * (rib.offset > 0 ? 1.0f : -1.0f);
                        col = {col.r * k, col.g * k, col.b * k, col.a};
                    }
                    SDL_Vertex v;
                    // The vertices go straight to SDL and not through the canvas helpers, so the
                    // margin offset has to be added by hand.
                    v.position = {c.x + nn.x * rib.offset * ppu + c_.origin.x, c.y + nn.y * rib.offset * ppu + c_.origin.y};
                    v.color = ToSdl(col);
                    v.tex_coord = {0, 0};
                    c_.vertices.push_back(v);
                }
                // The first sample has nothing behind it to join. With three ribs, the first quad
                // uses vertices 0, 1, 3 and 4, as triangles 0-1-3 and 1-4-3.
                if (s > 0) {
                    const int base = (s - 1) * n;
                    for (int k = 0; k + 1 < n; ++k) {
                        const int a = base + k, b = base + k + 1, c2 = base + n + k, d = base + n + k + 1;
                        c_.indices.insert(c_.indices.end(), {a, b, c2, b, d, c2});
                    }
                }
            }
            // Geometry without a texture follows the renderer's draw blend mode. Without blending,
            // the transparent edge ribs would not fade out.
            SDL_SetRenderDrawBlendMode(c_.renderer, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(c_.renderer, nullptr, c_.vertices.data(), static_cast<int>(c_.vertices.size()), c_.indices.data(),
                               static_cast<int>(c_.indices.size()));
        };
        const Color clear{0, 0, 0, 0};
        // The bands are painted from the bottom up: shadow, groove, rail. The shadow reaches 1.0
        // units to each side and the groove only 0.64, so its soft edge shows beyond the rims.
        band({{-1.0f, clear}, {-0.6f, {0, 0, 0, 0.55f}}, {0.6f, {0, 0, 0, 0.55f}}, {1.0f, clear}}, false);
        const WorldLook& look = LookOfWorld(world_);
        band({{-0.64f, look.rimDark}, {-0.56f, look.rimBright}, {-0.47f, look.channel}, {0.0f, look.floor},
              {0.47f, look.channel}, {0.56f, look.rimBright}, {0.64f, look.rimDark}},
             true);
        // The edge keeps the rail's own colour at zero alpha, so the rail fades without darkening
        // on the way, as it would towards transparent black.
        const Color railEdge{look.rail.r, look.rail.g, look.rail.b, 0.0f};
        band({{-0.08f, railEdge}, {0.0f, look.rail}, {0.08f, railEdge}}, false);
        // A hollow at the hole end, where the groove sinks into the vortex.
        const SDL_FPoint end = centre.back();
        // The dark disc must come second: being smaller, 3.6 units against 5.2, it covers the
        // middle of the coloured glow and leaves light around it.
        c_.Glow(end.x, end.y, ppu * 5.2f, look.holeGlow, SDL_BLENDMODE_ADD);
        c_.Glow(end.x, end.y, ppu * 3.6f, {0, 0, 0, 0.9f});
    }
    // A shade behind the HUD along the top edge.
    if (scene.BuildIndex() > 0) c_.FillGradient(-kStaticMargin, -kStaticMargin, fullW, 96 + kStaticMargin, {0, 0, 0.02f, 0.6f}, {0, 0, 0.02f, 0.0f});

    // Until the target is handed back, everything drawn would go into the picture and not to the
    // screen.
    SDL_SetRenderTarget(c_.renderer, nullptr);
    c_.origin = {0.0f, 0.0f};
}

void WorldDrawer::DrawBall(DrawEntry& e) {
    const Material* m = e.renderer->material;
    if (!m) return;
    // The atlas found for a ball is remembered in its entry, which is why the entry is not const.
    // It is looked up again when the ball gets another material object or the art generation has
    // moved on.
    if (e.atlasMaterial != m || !e.atlas || e.atlasGeneration != c_.artGeneration) {
        const bool lava = m->Symbol() == 8 || m->Name() == "LavaMaterial";
        e.atlas = &c_.art.Ball(m->GetColor(), m->Symbol(), lava);
        e.atlasMaterial = m;
        e.atlasGeneration = c_.artGeneration;
    }
    if (!e.atlas->texture) return;
    const Vector2 p = c_.ToPixels(e.object->transform().Position());
    const float size = c_.unitPixels * e.object->transform().LossyScale().x;
    // A _FadeAmount of 0 draws the ball solid and 1 makes it vanish; values outside are clamped.
    const float fade = 1.0f - std::clamp(m->GetFloat("_FadeAmount"), 0.0f, 1.0f);
    const SDL_Rect frame = ArtLibrary::BallFrame(*e.atlas, e.direction, e.roll);
    c_.Sprite(e.atlas->texture, &frame, p.x, p.y, size, size, {1, 1, 1, fade});
    // The hit effect adds the same frame on top at 0.7, so it lines up with the ball: on a solid
    // ball a channel of 0.5 rises to 0.85.
    if (m->IsKeywordEnabled("HITEFFECT_ON")) c_.Sprite(e.atlas->texture, &frame, p.x, p.y, size, size, {1, 1, 1, 0.7f}, SDL_BLENDMODE_ADD);
}

void WorldDrawer::DrawIce(const DrawEntry& e) {
    const Vector2 p = c_.ToPixels(e.object->transform().Position());
    const float size = c_.unitPixels * 1.14f;
    c_.Sprite(c_.art.Ice(e.iceLevel), nullptr, p.x, p.y, size, size, {1, 1, 1, 1});
}

void WorldDrawer::DrawQuestionMark(const DrawEntry& e, double realTime) {
    const Vector2 p = c_.ToPixels(e.object->transform().Position());
    float scale = 1.04f, alpha = 1.0f;
    // The reveal: the shell swells and fades, sparkling, while the colour shows through.
    if (e.animator && e.animator->IsPlaying()) {
        // The clamp holds the shell at its end state if the animation runs long, so alpha cannot
        // go negative. Halfway through, the scale is 1.34 and alpha 0.5.
        const float t = std::clamp(static_cast<float>(e.animator->Elapsed()) / PowerUpValues::AnimationTimeForQuestionMarkDespawn, 0.0f, 1.0f);
        scale = 1.04f + 0.6f * t;
        alpha = 1.0f - t;
        for (int k = 0; k < 6; ++k) {
            // Six sparks, 60 degrees apart, turn by two radians in all while moving from 0.3 to
            // 0.9 units out.
            const float a = static_cast<float>(k) * kPi / 3.0f + t * 2.0f;
            const float r = c_.unitPixels * (0.3f + 0.6f * t);
            c_.SparkAt(p.x + std::cos(a) * r, p.y + std::sin(a) * r, 8, {0.8f, 0.7f, 1.0f, alpha}, SDL_BLENDMODE_ADD);
        }
    }
    const float size = c_.unitPixels * scale;
    c_.Sprite(c_.art.QuestionShell(), nullptr, p.x, p.y, size, size, {1, 1, 1, alpha});
    const float pulse = 0.85f + 0.15f * std::sin(static_cast<float>(realTime) * 4.0f);
    c_.DrawText(&e, "?", p.x, p.y, c_.unitPixels * 0.8f * scale, {1.0f, 0.92f, 0.55f, alpha * pulse}, TextAlign::Center);
}

void WorldDrawer::DrawMarker(const DrawEntry& e, double realTime) {
    // A comet running the track: a fading trail and a bright head.
    const int n = e.trailCount;
    for (int k = 0; k < n; ++k) {
        // The trail is a ring buffer with trailHead one past the newest point, so k = 0 is the
        // newest. Adding the size keeps the index from going negative: with 8 slots, head 2 and k
        // = 3 it gives slot 6.
        const int idx = (e.trailHead - 1 - k + static_cast<int>(e.trail.size())) % static_cast<int>(e.trail.size());
        const Vector2 p = c_.ToPixels(e.trail[static_cast<std::size_t>(idx)]);
        const float f = 1.0f - static_cast<float>(k) / static_cast<float>(e.trail.size());
        const float s = c_.unitPixels * (0.3f + 0.7f * f);
        c_.Glow(p.x, p.y, s, {0.45f, 0.85f, 1.0f, 0.5f * f}, SDL_BLENDMODE_ADD);
    }
    const Vector2 p = c_.ToPixels(e.object->transform().Position());
    const float pulse = 1.0f + 0.15f * std::sin(static_cast<float>(realTime) * 12.0f);
    c_.Glow(p.x, p.y, c_.unitPixels * 2.0f * pulse, {0.3f, 0.7f, 1.0f, 0.7f}, SDL_BLENDMODE_ADD);
    c_.SparkAt(p.x, p.y, c_.unitPixels * 0.7f, {1, 1, 1, 1}, SDL_BLENDMODE_ADD);
}

void WorldDrawer::DrawCannon(const DrawEntry& e, double realTime) {
    const Vector2 p = c_.ToPixels(e.object->transform().Position());
    const bool frozen = e.renderer->sprite == Sprite::FrozenCannon;
    const float aim = e.cannon ? e.cannon->cannonAngle : 90.0f;
    // The aim is in degrees counted anticlockwise, and screen y grows downwards, so the sign
    // flips. The fallback aim of 90 points straight up.
    const float angle = -aim * kPi / 180.0f;
    // A soft shadow and an energy ring under the turret.
    c_.Glow(p.x + c_.unitPixels * 0.15f, p.y + c_.unitPixels * 0.2f, c_.unitPixels * 2.6f, {0, 0, 0, 0.7f});
    const float pulse = 0.75f + 0.25f * std::sin(static_cast<float>(realTime) * 3.0f);
    c_.RingAt(p.x, p.y, c_.unitPixels * 2.2f, frozen ? Color{0.7f, 0.9f, 1.0f, 0.8f} : Color{1.0f, 0.6f, 0.25f, 0.45f * pulse}, SDL_BLENDMODE_ADD);
    // The turret turns about its own pivot along the picture's length, which must sit on the
    // cannon's position.
    c_.Quad(c_.art.Turret(frozen), p.x, p.y, c_.unitPixels * ArtLibrary::kTurretWidthUnits, c_.unitPixels * ArtLibrary::kTurretHeightUnits,
            angle, {1, 1, 1, 1}, SDL_BLENDMODE_BLEND, ArtLibrary::kTurretPivotX);
    if (frozen) {
        c_.Glow(p.x, p.y, c_.unitPixels * 2.4f, {0.6f, 0.85f, 1.0f, 0.35f}, SDL_BLENDMODE_ADD);
    }
}

void WorldDrawer::DrawThruster(const DrawEntry& e, double realTime) {
    // The flames sit on the turret's side pods and point away from the aim.
    const Transform* parent = e.object->transform().Parent();
    // The flames take both place and aim from the parent object, so without one there is nothing
    // to draw.
    if (!parent) return;
    const vortex::Cannon* cannon = parent->gameObject().GetComponent<vortex::Cannon>();
    const Vector2 p = c_.ToPixels(parent->Position());
    const float aim = (cannon ? cannon->cannonAngle : 90.0f) * kPi / 180.0f;
    const float angle = -aim;
    const float ca = std::cos(angle), sa = std::sin(angle);
    const bool flicker = e.renderer->material && e.renderer->material->IsKeywordEnabled("SHAKEUV_ON");
    const float t = static_cast<float>(realTime);
    const float age = static_cast<float>(realTime - e.shownAtReal);
    for (int side = -1; side <= 1; side += 2) {
        // With flicker on, the length swings between half and full, and the side term puts the two
        // flames out of step.
        const float jitter = flicker ? 0.75f + 0.25f * std::sin(t * 61.0f + static_cast<float>(side) * 1.7f) : 1.0f;
        // Back end of a pod, in the turret's frame: behind the pivot and out to the side.
        const float bx = -0.8f, by = static_cast<float>(side) * 0.56f;
        // Rotates the pod's offset by the aim. Aiming straight up, the pod at (-0.8, 0.56) lands
        // 0.56 units right of the pivot and 0.8 below it.
        const float wx = p.x + (bx * ca - by * sa) * c_.unitPixels;
        const float wy = p.y + (bx * sa + by * ca) * c_.unitPixels;
        const float len = c_.unitPixels * 1.1f * jitter;
        // The flame's texture points along -x with its nozzle at the right edge.
        c_.Quad(c_.art.Flame(), wx, wy, len, c_.unitPixels * 0.5f, angle, {1, 1, 1, 1}, SDL_BLENDMODE_ADD, 1.0f);
        c_.Glow(wx, wy, c_.unitPixels * 0.9f, {1.0f, 0.6f, 0.2f, 0.6f}, SDL_BLENDMODE_ADD);
    }
    // A muzzle flash at the start of each shot.
    if (age < 0.09f) {
        // The flash sits 1.25 units ahead of the pivot along the aim and fades evenly, to half
        // strength after 0.045 seconds. Its age counts from when this entry was last shown.
        const float mx = p.x + ca * c_.unitPixels * 1.25f, my = p.y + sa * c_.unitPixels * 1.25f;
        const float f = 1.0f - age / 0.09f;
        c_.Glow(mx, my, c_.unitPixels * 1.8f, {1.0f, 0.9f, 0.6f, f}, SDL_BLENDMODE_ADD);
    }
}

void WorldDrawer::DrawPowerBall(const DrawEntry& e, SDL_Texture* picture, float sizeUnits, double realTime) {
    const Vector2 p = c_.ToPixels(e.object->transform().Position());
    const float size = c_.unitPixels * sizeUnits;
    const float pulse = 0.8f + 0.2f * std::sin(static_cast<float>(realTime) * 8.0f);
    // Orange serves every kind that the two checks below do not recolour.
    Color glow{1.0f, 0.6f, 0.2f, 0.55f * pulse};
    if (e.kind == DrawKind::LightningBall) glow = {0.4f, 0.7f, 1.0f, 0.8f * pulse};
    if (e.kind == DrawKind::Paint) glow = {1.0f, 0.4f, 0.9f, 0.55f * pulse};
    c_.Glow(p.x, p.y, size * 2.0f, glow, SDL_BLENDMODE_ADD);
    c_.Sprite(picture, nullptr, p.x, p.y, size, size, {1, 1, 1, 1});
}

void WorldDrawer::DrawHole(const DrawEntry& e, double realTime) {
    const Material* m = e.renderer->material;
    const float distort = m ? m->GetFloat("_DistortAmount") : 0.2f;
    const float restless = m ? m->GetFloat("_ShakeUvSpeed") : 0.0f;
    const float t = static_cast<float>(realTime);
    Vector2 p = c_.ToPixels(e.object->transform().Position());
    // Each ball that fell in makes the hole shake harder and faster.
    const float jitter = std::min(restless, 6.0f) * 0.035f * c_.unitPixels;
    p.x += jitter * std::sin(t * (9.0f + restless * 5.0f));
    p.y += jitter * std::cos(t * (11.0f + restless * 4.0f));
    // The spin comes from the hole's transform, so it pauses with the game.
    const Vector3 right = e.object->transform().Right();
    const float spin = std::atan2(-right.z, right.x);
    // Distortion makes the arms flare and flicker, faster the more balls fell in.
    const float heat = std::clamp((distort - 0.2f) / 1.0f, 0.0f, 1.0f);
    const float flare = 0.7f + 0.3f * std::sin(t * (2.0f + distort * 4.0f));
    c_.Frame(c_.art.Vortex(), p.x, p.y, -spin, {1, 1, 1, 1}, SDL_BLENDMODE_BLEND);
    const Color arms = LookOfWorld(world_).vortexArms;
    c_.Frame(c_.art.VortexArms(), p.x, p.y, -spin * 1.7f + 0.8f,
             {arms.r + (1.0f - arms.r) * heat, arms.g * (1.0f - 0.35f * heat), arms.b * (1.0f - 0.4f * heat),
             std::min(1.0f, (0.55f + 0.5f * distort) * flare)},
             SDL_BLENDMODE_ADD);
    c_.RingAt(p.x, p.y, c_.unitPixels * 3.3f, {0.5f + 0.5f * heat, 0.8f - 0.4f * heat, 1.0f, 0.3f + 0.25f * flare}, SDL_BLENDMODE_ADD);
    DrawHoleDanger(e, p, t);
}

float WorldDrawer::HoleDanger(const DrawEntry& hole) const {
    // How near the chain that ends here is to falling in: 0 while its front is more than the last
    // stretch away, 1 at the hole.
    const Vector3 at = hole.object->transform().Position();
    // Starts far beyond any track, so a hole with no matching ball comes out at danger 0.
    float nearest = 1e9f;
    for (int i : list_.layers[kChain]) {
        const BallMovement* ball = list_.At(i).movement;
        if (!ball || !ball->pathCreator || Distance(ball->pathEnd, at) > kHoleMatchUnits) continue;
        // The smallest distance left belongs to the front ball, whatever the order of the list.
        // With 3 units left, the danger is 1 - 3/12 = 0.75; a ball past the end is clamped to 1.
        nearest = std::min(nearest, ball->pathCreator->path.Length() - ball->distanceTravelled);
    }
    return std::clamp(1.0f - nearest / kDangerStretchUnits, 0.0f, 1.0f);
}

void WorldDrawer::DrawHoleDanger(const DrawEntry& hole, Vector2 p, float t) {
    const float danger = HoleDanger(hole);
    if (danger <= 0.0f) return;
    // A red glow that pulses faster the nearer the front ball comes.
    const float pulse = 0.5f + 0.5f * std::sin(t * (3.0f + 9.0f * danger));
    c_.Glow(p.x, p.y, c_.unitPixels * (4.0f + 1.5f * danger * pulse), {1.0f, 0.15f, 0.1f, (0.25f + 0.45f * pulse) * danger},
            SDL_BLENDMODE_ADD);
}

void WorldDrawer::DrawPortal(const DrawEntry& e, double realTime) {
    const Vector2 p = c_.ToPixels(e.object->transform().Position());
    const float t = static_cast<float>(realTime);
    float flash = 0.0f;
    // The play count keeps a portal that has not played yet from flashing. After a play, the flash
    // falls evenly to nothing in 0.35 seconds, passing 0.8 at 0.07 seconds.
    if (e.animator && e.animator->PlayCount() > 0) flash = std::clamp(1.0f - static_cast<float>(e.animator->Elapsed()) / 0.35f, 0.0f, 1.0f);
    const WorldLook& look = LookOfWorld(world_);
    const Color glow = look.portalGlow, ring = look.portal;
    c_.Glow(p.x, p.y, c_.unitPixels * 3.4f, {glow.r, glow.g, glow.b, glow.a + 0.6f * flash}, SDL_BLENDMODE_ADD);
    c_.Frame(c_.art.Portal(), p.x, p.y, t * 0.8f, {ring.r + (1.0f - ring.r) * flash, ring.g, ring.b, ring.a}, SDL_BLENDMODE_ADD);
}

void WorldDrawer::DrawPickUp(const DrawEntry& e, double realTime) {
    const Vector2 p = c_.ToPixels(e.object->transform().Position());
    const float t = static_cast<float>(realTime - e.shownAtReal);
    // Pops in, then bobs gently.
    const float grow = std::min(1.0f, t / 0.25f);
    const float size = c_.unitPixels * 1.35f * grow * (1.0f + 0.06f * std::sin(t * 5.0f));
    c_.Glow(p.x, p.y, size * 2.0f, {0.4f, 0.8f, 1.0f, 0.45f}, SDL_BLENDMODE_ADD);
    const float full = c_.unitPixels * 1.35f;
    // The icons are asked for at the full size in output pixels, not at the animated one, so the
    // request stays the same through the pop and the bobbing.
    const ArtLibrary::Sized badge = c_.art.Icon("Badge", full * c_.outputScale);
    c_.Sprite(badge.texture, nullptr, p.x, p.y, size, size, {1, 1, 1, 1});
    const std::string_view icon = PickUpIcon(e.renderer->sprite);
    const ArtLibrary::Sized picture = icon.empty() ? ArtLibrary::Sized{} : c_.art.Icon(icon, full * 0.62f * c_.outputScale);
    // The spark stands in both for a badge without a symbol and for an icon that gave no texture.
    if (picture.texture) {
        c_.Sprite(picture.texture, nullptr, p.x, p.y, size * 0.62f, size * 0.62f, {1, 1, 1, 1});
    } else {
        c_.SparkAt(p.x, p.y, size * 0.5f, {1, 1, 1, 1}, SDL_BLENDMODE_ADD);
    }
}

void WorldDrawer::DrawMoveSpot(const DrawEntry& e, double realTime) {
    const Vector3 at = e.object->transform().Position();
    const Vector2 p = c_.ToPixels(at);
    const float size = c_.unitPixels * 2.0f * std::max(0.5f, e.object->transform().LocalScale().x);
    bool occupied = false;
    for (int i : list_.layers[kCannon]) {
        const DrawEntry& c = list_.At(i);
        // The kind is checked because being in the cannon layer does not by itself make an entry a
        // cannon.
        if (c.kind == DrawKind::Cannon && Distance(c.object->transform().Position(), at) < 0.5f) occupied = true;
    }
    if (occupied) {
        c_.Glow(p.x, p.y, size * 1.3f, {0.35f, 0.75f, 1.0f, 0.35f}, SDL_BLENDMODE_ADD);
        return;
    }
    // Breathes slowly so the eye finds it without it nagging.
    const float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(realTime) * 3.0f);
    c_.Glow(p.x, p.y, size * 1.2f, {0.35f, 0.75f, 1.0f, 0.15f + 0.15f * pulse}, SDL_BLENDMODE_ADD);
    c_.RingAt(p.x, p.y, size, {0.55f, 0.9f, 1.0f, 0.55f + 0.35f * pulse}, SDL_BLENDMODE_ADD);
}

void WorldDrawer::DrawFlags(const Scene& /*scene*/, double realTime) {
    for (Flag& f : flags_) {
        if (f.plantedAt < 0.0) {
            // A flag is planted as the victory run's marker reaches it.
            bool reached = realTime - f.addedAt > 6.0;
            for (int i : list_.markers) {
                const Vector3 m = list_.At(i).object->transform().Position();
                const float dx = m.x - f.at.x, dz = m.z - f.at.z;
                // Measured flat on the playfield, in x and z, so a difference in height does not
                // matter. Comparing squares saves a root.
                if (dx * dx + dz * dz < 1.5f * 1.5f) reached = true;
            }
            if (!reached) continue;
            f.plantedAt = realTime;
        }
        const float t = std::min(1.0f, static_cast<float>(realTime - f.plantedAt) / 0.3f);
        const Vector2 p = c_.ToPixels(f.at);
        const float w = c_.unitPixels * 1.0f, h = c_.unitPixels * 1.3f * t;
        c_.Glow(p.x, p.y, c_.unitPixels * 1.6f, {1.0f, 0.85f, 0.3f, 0.5f * t}, SDL_BLENDMODE_ADD);
        // The centre rises by half the height, which keeps the flag's foot on its point while it
        // grows for 0.3 seconds.
        c_.Sprite(c_.art.Flag(), nullptr, p.x + w * 0.28f, p.y - h * 0.5f, w, h, {1, 1, 1, 1});
    }
}

}  // namespace vortex::app
