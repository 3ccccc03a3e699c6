#include "SceneRenderer.h"

#include "AdPainter.h"

#include "ArtCanvas.h"
#include "WorldArt.h"

#include "cannon/Cannon.h"
#include "chain/BallMovement.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/path/PathCreator.h"
#include "platform/render/Animator.h"
#include "platform/render/CameraShake.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RecyclingScroller.h"
#include "platform/ui/SnapCarousel.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UITextField.h"
#include "powerups/PowerUpValues.h"
#include "scenes/LevelInfo.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vortex::app {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kRefW = 1280.0f;
constexpr float kRefH = 720.0f;
// The level's picture reaches this far past each screen edge, so a shaking camera never shows its border.
constexpr float kStaticMargin = 18.0f;
// The last stretch of a track, in units, over which the hole warns of the chain coming, and how
// near a ball's path end must lie to a hole for the ball to belong to it.
constexpr float kDangerStretchUnits = 12.0f;
constexpr float kHoleMatchUnits = 1.5f;
// A ball rolls one radian per half unit it travels (it is one unit across).
constexpr float kBallRadius = 0.5f;
constexpr float kFadeInSeconds = 0.4f;

SDL_Color ToSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

std::uint32_t HashU(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}
float Hash01(std::uint32_t x) { return static_cast<float>(HashU(x) & 0xffffffu) / 16777215.0f; }

// The symbol on a pick-up's badge (none for a plain badge).
std::string_view PickUpIcon(Sprite sprite) {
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

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, ArtLibrary& art, TextPainter& text)
    : renderer_(renderer), art_(art), text_(text) {
    for (auto& layer : layers_) layer.reserve(256);
    vertices_.reserve(4096);
    indices_.reserve(8192);
}

SceneRenderer::~SceneRenderer() { ReleaseTextures(); }

void SceneRenderer::ReleaseTextures() {
    if (staticLayer_) SDL_DestroyTexture(staticLayer_);
    staticLayer_ = nullptr;
    staticDirty_ = true;
    ++artGeneration_;
    preparedUnit_ = 0.0f;
}

void SceneRenderer::SetOutputScale(float scale) {
    scale = std::clamp(scale, 0.25f, 4.0f);
    if (std::fabs(scale - outputScale_) < 0.001f) return;
    outputScale_ = scale;
    staticDirty_ = true;
    preparedUnit_ = 0.0f;
}

void SceneRenderer::AddVictoryFlag(Vector3 world) {
    if (flags_.size() < 64) flags_.push_back({world, -1.0, engine_ ? engine_->time.RealTime() : 0.0});
}

// --- the scene's objects ---

void SceneRenderer::ResetForScene(const Scene* scene) {
    scene_ = scene;
    entries_.clear();
    flags_.clear();
    staticDirty_ = true;
    sceneShownAt_ = engine_ ? engine_->time.RealTime() : 0.0;
    world_ = 1;
    if (scene) {
        if (const LevelInfo* info = LevelInfo::Find(*scene)) world_ = info->level.world;
    }
}

void SceneRenderer::Scan(const Scene& scene) {
    const auto& objects = scene.Objects();
    for (std::size_t i = entries_.size(); i < objects.size(); ++i) {
        Entry e;
        e.object = objects[i].get();
        Classify(e);
        entries_.push_back(e);
    }
}

void SceneRenderer::Classify(Entry& e) const {
    GameObject& o = *e.object;
    e.renderer = o.GetComponent<Renderer>();
    e.animator = o.GetComponent<Animator>();
    e.movement = o.GetComponent<BallMovement>();
    e.cannon = o.GetComponent<vortex::Cannon>();
    e.text = o.GetComponent<UIText>();
    e.image = o.GetComponent<UIImage>();
    e.bar = o.GetComponent<UIProgressBar>();
    e.panel = o.GetComponent<UIPanel>();
    e.button = o.GetComponent<UIButton>();
    e.field = o.GetComponent<UITextField>();
    e.kind = Kind::None;
    if (!e.renderer) return;
    switch (e.renderer->sprite) {
        case Sprite::Ball: e.kind = e.movement ? Kind::ChainBall : Kind::Shot; break;
        case Sprite::IceLevel1: e.kind = Kind::Ice; e.iceLevel = 1; break;
        case Sprite::IceLevel2: e.kind = Kind::Ice; e.iceLevel = 2; break;
        case Sprite::IceLevel3: e.kind = Kind::Ice; e.iceLevel = 3; break;
        case Sprite::IceLevel4: e.kind = Kind::Ice; e.iceLevel = 4; break;
        case Sprite::QuestionMark: e.kind = Kind::QuestionMark; break;
        case Sprite::Marker: e.kind = Kind::Marker; break;
        case Sprite::Effect: e.kind = Kind::Effect; e.effectStyle = 0; break;
        case Sprite::PopParticles: e.kind = Kind::Effect; e.effectStyle = 1; break;
        case Sprite::IceShatter: e.kind = Kind::Effect; e.effectStyle = 2; break;
        case Sprite::Explosion: e.kind = Kind::Effect; e.effectStyle = 3; break;
        case Sprite::IceBurst: e.kind = e.animator ? Kind::IceBurst : Kind::None; break;
        case Sprite::Track: e.kind = Kind::None; break;
        case Sprite::Cannon:
        case Sprite::FrozenCannon: e.kind = Kind::Cannon; break;
        case Sprite::Bomb: e.kind = Kind::Bomb; break;
        case Sprite::PaintBall: e.kind = Kind::Paint; break;
        case Sprite::LightningBall: e.kind = Kind::LightningBall; break;
        case Sprite::LightningBeam: e.kind = Kind::LightningBeam; break;
        case Sprite::BlackHole: e.kind = Kind::BlackHole; break;
        case Sprite::Portal: e.kind = Kind::Portal; break;
        case Sprite::Thruster: e.kind = Kind::Thruster; break;
        case Sprite::Other:
        case Sprite::PickUpPause:
        case Sprite::PickUpBomb:
        case Sprite::PickUpReverse:
        case Sprite::PickUpPaint:
        case Sprite::PickUpLightning: e.kind = Kind::PickUp; break;
        case Sprite::Bar:
        case Sprite::HealthBar: e.kind = Kind::HazardBar; break;
        case Sprite::FrostBeam: e.kind = Kind::HazardBeam; break;
        case Sprite::MoveSpot: e.kind = Kind::MoveSpot; break;
        default: e.kind = Kind::Hazard; break;
    }
}

// Notices (re)appearances and follows movement: where a ball heads and how far it has rolled.
void SceneRenderer::Track(Entry& e, double gameTime, double realTime) {
    GameObject& o = *e.object;
    if (!e.wasActive || o.Generation() != e.generation) {
        e.wasActive = true;
        e.generation = o.Generation();
        e.hasLast = false;
        e.shownAtGame = gameTime;
        e.shownAtReal = realTime;
        e.trailCount = 0;
    }
    const Vector3 p = o.transform().Position();
    if (e.hasLast) {
        const float dx = p.x - e.last.x, dz = p.z - e.last.z;
        const float moved = std::sqrt(dx * dx + dz * dz);
        // A jump of several units is a reuse or a relocation, not rolling.
        if (moved > 1e-4f && moved < 3.0f) {
            e.direction = std::atan2(-dz, dx);
            e.roll += moved / kBallRadius;
        }
    }
    e.last = p;
    e.hasLast = true;
    if (e.kind == Kind::Marker) {
        e.trail[static_cast<std::size_t>(e.trailHead)] = p;
        e.trailHead = (e.trailHead + 1) % static_cast<int>(e.trail.size());
        e.trailCount = std::min(e.trailCount + 1, static_cast<int>(e.trail.size()));
    }
}

Vector2 SceneRenderer::ToPixels(Vector3 world) const {
    const Vector2 s = engine_->camera.WorldToScreen(world);
    return {s.x + shake_.x, kRefH - s.y + shake_.y};
}

// --- one frame ---

void SceneRenderer::Observe(const Engine& engine) {
    engine_ = &engine;
    const Scene* scene = engine.ActiveScene();
    const std::int64_t sceneFrame = engine.time.SceneFrameCount();
    if (scene != scene_ || sceneFrame < lastSceneFrame_ || (scene && scene->Objects().size() < entries_.size())) {
        ResetForScene(scene);
    }
    lastSceneFrame_ = sceneFrame;
    if (!scene) return;

    unitPixels_ = engine.camera.PixelsPerUnit();
    if (std::fabs(preparedUnit_ - unitPixels_ * outputScale_) > 0.25f) {
        art_.Prepare(unitPixels_ * outputScale_, outputScale_);
        text_.SetScale(outputScale_);
        preparedUnit_ = unitPixels_ * outputScale_;
        ++artGeneration_;
        staticDirty_ = true;
    }

    Scan(*scene);
    const double gameTime = engine.time.GameTime();
    const double realTime = engine.time.RealTime();

    for (auto& layer : layers_) layer.clear();
    interface_.clear();
    markers_.clear();
    CameraShake* shake = nullptr;
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
        Entry& e = entries_[static_cast<std::size_t>(i)];
        if (!e.object->ActiveInHierarchy()) {
            e.wasActive = false;
            e.uiWasActive = false;
            continue;
        }
        if (!shake) shake = e.object->GetComponent<CameraShake>();
        if (e.text || e.image || e.bar || e.panel || e.button || e.field) {
            interface_.push_back(i);
            if (!e.uiWasActive) {
                e.uiWasActive = true;
                e.uiShownAt = realTime;
            }
        }
        if (e.kind == Kind::None) continue;
        if (e.renderer && !e.renderer->visible) continue;
        Track(e, gameTime, realTime);
        switch (e.kind) {
            case Kind::BlackHole:
            case Kind::Portal:
            case Kind::MoveSpot: layers_[kHoles].push_back(i); break;
            case Kind::ChainBall: layers_[kChain].push_back(i); break;
            case Kind::Ice:
            case Kind::QuestionMark: layers_[kOverlays].push_back(i); break;
            case Kind::PickUp:
            case Kind::Hazard: layers_[kPickUps].push_back(i); break;
            case Kind::HazardBar: layers_[kEffects].push_back(i); break;
            case Kind::HazardBeam: layers_[kBeams].push_back(i); break;
            case Kind::Marker:
                layers_[kMarkers].push_back(i);
                markers_.push_back(i);
                break;
            case Kind::Cannon:
            case Kind::Thruster: layers_[kCannon].push_back(i); break;
            case Kind::Shot:
            case Kind::Bomb:
            case Kind::Paint:
            case Kind::LightningBall: layers_[kShots].push_back(i); break;
            case Kind::LightningBeam: layers_[kBeams].push_back(i); break;
            case Kind::Effect:
            case Kind::IceBurst: layers_[kEffects].push_back(i); break;
            case Kind::None: break;
        }
    }
    const Vector3 offset = shake ? shake->Offset() : Vector3{};
    observedShake_ = {std::clamp(offset.x * unitPixels_, -kStaticMargin, kStaticMargin),
                      std::clamp(-offset.z * unitPixels_, -kStaticMargin, kStaticMargin)};
}

void SceneRenderer::Draw(const Engine& engine) {
    Observe(engine);
    const Scene* scene = engine.ActiveScene();
    if (!scene) return;
    const double gameTime = engine.time.GameTime();
    const double realTime = engine.time.RealTime();
    shake_ = observedShake_;

    // The level's picture: sky, stars and grooves, made once.
    if (staticDirty_ || !staticLayer_) BuildStaticLayer(engine, *scene);
    origin_ = {0.0f, 0.0f};
    if (staticLayer_) {
        Sprite(staticLayer_, nullptr, kRefW * 0.5f + shake_.x, kRefH * 0.5f + shake_.y, kRefW + 2 * kStaticMargin,
               kRefH + 2 * kStaticMargin, {1, 1, 1, 1}, SDL_BLENDMODE_NONE);
    } else {
        FillRect(0, 0, kRefW, kRefH, {0.02f, 0.02f, 0.06f, 1.0f});
    }

    for (int i : layers_[kHoles]) {
        const Entry& e = entries_[static_cast<std::size_t>(i)];
        if (e.kind == Kind::BlackHole) DrawHole(e, realTime);
        else if (e.kind == Kind::MoveSpot) DrawMoveSpot(e, realTime);
        else DrawPortal(e, realTime);
    }
    for (int i : layers_[kChain]) DrawBall(entries_[static_cast<std::size_t>(i)]);
    for (int i : layers_[kOverlays]) {
        const Entry& e = entries_[static_cast<std::size_t>(i)];
        if (e.kind == Kind::Ice) DrawIce(e); else DrawQuestionMark(e, realTime);
    }
    for (int i : layers_[kPickUps]) {
        const Entry& e = entries_[static_cast<std::size_t>(i)];
        if (e.kind == Kind::PickUp) DrawPickUp(e, realTime); else DrawHazard(e, realTime);
    }
    DrawFlags(*scene, realTime);
    for (int i : layers_[kMarkers]) DrawMarker(entries_[static_cast<std::size_t>(i)], realTime);
    for (int i : layers_[kCannon]) {
        const Entry& e = entries_[static_cast<std::size_t>(i)];
        if (e.kind == Kind::Thruster) DrawThruster(e, realTime);
    }
    for (int i : layers_[kCannon]) {
        const Entry& e = entries_[static_cast<std::size_t>(i)];
        if (e.kind == Kind::Cannon) DrawCannon(e, realTime);
    }
    for (int i : layers_[kShots]) {
        Entry& e = entries_[static_cast<std::size_t>(i)];
        switch (e.kind) {
            case Kind::Shot: DrawBall(e); break;
            // The bomb sits at a fixed small scale; its picture is drawn at a ball's size.
            case Kind::Bomb: DrawPowerBall(e, art_.Bomb(), e.object->transform().LossyScale().x * 8.0f, realTime); break;
            case Kind::Paint: DrawPowerBall(e, art_.PaintBall(), e.object->transform().LossyScale().x, realTime); break;
            case Kind::LightningBall:
                DrawPowerBall(e, art_.LightningBall(), e.object->transform().LossyScale().x, realTime);
                break;
            default: break;
        }
    }
    for (int i : layers_[kBeams]) {
        const Entry& e = entries_[static_cast<std::size_t>(i)];
        if (e.kind == Kind::HazardBeam) DrawFrostBeam(e, realTime); else DrawBeam(e, gameTime);
    }
    for (int i : layers_[kEffects]) {
        const Entry& e = entries_[static_cast<std::size_t>(i)];
        if (e.kind == Kind::IceBurst) {
            DrawIceBurst(e);
        } else if (e.kind == Kind::HazardBar) {
            DrawHazardBar(e);
        } else {
            DrawEffect(e, gameTime);
        }
    }

    shake_ = {0.0f, 0.0f};
    DrawAimGuide(realTime);
    DrawInterface(*scene, realTime);
    PaintAds(*this, engine);

    // The enter transition: each scene fades in from black.
    const float sinceShown = static_cast<float>(realTime - sceneShownAt_);
    if (sinceShown < kFadeInSeconds) FillRect(0, 0, kRefW, kRefH, {0, 0, 0, 1.0f - sinceShown / kFadeInSeconds});
    text_.EndFrame();
}

// --- the level's picture ---

void SceneRenderer::BuildStaticLayer(const Engine& engine, const Scene& scene) {
    staticDirty_ = false;
    const int w = static_cast<int>(std::lround((kRefW + 2 * kStaticMargin) * outputScale_));
    const int h = static_cast<int>(std::lround((kRefH + 2 * kStaticMargin) * outputScale_));
    int oldW = 0, oldH = 0;
    if (staticLayer_) SDL_QueryTexture(staticLayer_, nullptr, nullptr, &oldW, &oldH);
    if (staticLayer_ && (oldW != w || oldH != h)) {
        SDL_DestroyTexture(staticLayer_);
        staticLayer_ = nullptr;
    }
    if (!staticLayer_) {
        staticLayer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!staticLayer_) {
            SDL_Log("marble-vortex: no render target for the level's picture (%s); drawing a plain sky", SDL_GetError());
            return;
        }
    }
    SDL_SetRenderTarget(renderer_, staticLayer_);
    SDL_RenderSetScale(renderer_, outputScale_, outputScale_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    origin_ = {kStaticMargin, kStaticMargin};
    shake_ = {0.0f, 0.0f};

    const float fullW = kRefW + 2 * kStaticMargin, fullH = kRefH + 2 * kStaticMargin;
    if (SDL_Texture* sky = art_.Sky(world_)) {
        Sprite(sky, nullptr, kRefW * 0.5f, kRefH * 0.5f, fullW, fullH, {1, 1, 1, 1}, SDL_BLENDMODE_NONE);
    }
    // Stars: many faint ones, a few bright ones with a glow.
    const std::uint32_t seed = 9001u + static_cast<std::uint32_t>(world_) * 131u;
    for (std::uint32_t i = 0; i < 320; ++i) {
        const float x = Hash01(seed + i * 3u) * fullW - kStaticMargin;
        const float y = Hash01(seed + i * 3u + 1u) * fullH - kStaticMargin;
        const float b = Hash01(seed + i * 3u + 2u);
        const float size = 1.5f + 3.5f * b * b * b;
        const Color tint = b > 0.8f ? Color{0.8f, 0.88f, 1.0f, 0.9f} : Color{1.0f, 0.95f, 0.9f, 0.35f + 0.5f * b};
        SparkAt(x, y, size, tint, SDL_BLENDMODE_ADD);
        if (b > 0.93f) Glow(x, y, size * 5.0f, {0.5f, 0.6f, 1.0f, 0.25f}, SDL_BLENDMODE_ADD);
    }

    // Tracks: a soft shadow, a lit rim on each side (brighter where the light falls), a dark
    // channel, and a faint glowing rail down the middle.
    const Camera& camera = engine.camera;
    const float ppu = camera.PixelsPerUnit();
    for (const auto& object : scene.Objects()) {
        const Renderer* groove = object->GetComponent<Renderer>();
        if (!groove || groove->sprite != Sprite::Track) continue;
        const PathCreator* pc = object->GetComponent<PathCreator>();
        if (!pc || !(pc->path.Length() > 0.0f)) continue;
        const BezierPath& path = pc->path;
        const float length = path.Length();
        const int samples = std::clamp(static_cast<int>(length / 0.2f), 2, 4000);
        std::vector<SDL_FPoint> centre(static_cast<std::size_t>(samples + 1));
        std::vector<SDL_FPoint> normal(static_cast<std::size_t>(samples + 1));
        for (int s = 0; s <= samples; ++s) {
            const float d = length * static_cast<float>(s) / static_cast<float>(samples);
            const Vector2 p = camera.WorldToScreen(path.GetPointAtDistance(d, EndOfPathInstruction::Stop));
            centre[static_cast<std::size_t>(s)] = {p.x, kRefH - p.y};
        }
        for (int s = 0; s <= samples; ++s) {
            const SDL_FPoint a = centre[static_cast<std::size_t>(std::max(0, s - 1))];
            const SDL_FPoint b = centre[static_cast<std::size_t>(std::min(samples, s + 1))];
            float tx = b.x - a.x, ty = b.y - a.y;
            const float l = std::sqrt(tx * tx + ty * ty);
            if (l > 1e-4f) {
                tx /= l;
                ty /= l;
            }
            normal[static_cast<std::size_t>(s)] = {-ty, tx};
        }
        // Cross-section: offsets in world units from the centre line, with a colour at each.
        struct Rib {
            float offset;
            Color colour;
        };
        auto band = [&](const std::vector<Rib>& ribs, bool lit) {
            vertices_.clear();
            indices_.clear();
            const int n = static_cast<int>(ribs.size());
            for (int s = 0; s <= samples; ++s) {
                const SDL_FPoint c = centre[static_cast<std::size_t>(s)];
                const SDL_FPoint nn = normal[static_cast<std::size_t>(s)];
                // The light comes from the top-left: the side whose normal points there is brighter.
                const float facing = -0.6f * nn.x - 0.8f * nn.y;
                for (const Rib& rib : ribs) {
                    Color col = rib.colour;
                    if (lit) {
                        const float k = 1.0f + 0.55f * facing * (rib.offset > 0 ? 1.0f : -1.0f);
                        col = {col.r * k, col.g * k, col.b * k, col.a};
                    }
                    SDL_Vertex v;
                    v.position = {c.x + nn.x * rib.offset * ppu + origin_.x, c.y + nn.y * rib.offset * ppu + origin_.y};
                    v.color = ToSdl(col);
                    v.tex_coord = {0, 0};
                    vertices_.push_back(v);
                }
                if (s > 0) {
                    const int base = (s - 1) * n;
                    for (int k = 0; k + 1 < n; ++k) {
                        const int a = base + k, b = base + k + 1, c2 = base + n + k, d = base + n + k + 1;
                        indices_.insert(indices_.end(), {a, b, c2, b, d, c2});
                    }
                }
            }
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                               static_cast<int>(indices_.size()));
        };
        const Color clear{0, 0, 0, 0};
        band({{-1.0f, clear}, {-0.6f, {0, 0, 0, 0.55f}}, {0.6f, {0, 0, 0, 0.55f}}, {1.0f, clear}}, false);
        const WorldLook& look = LookOfWorld(world_);
        band({{-0.64f, look.rimDark}, {-0.56f, look.rimBright}, {-0.47f, look.channel}, {0.0f, look.floor},
              {0.47f, look.channel}, {0.56f, look.rimBright}, {0.64f, look.rimDark}},
             true);
        const Color railEdge{look.rail.r, look.rail.g, look.rail.b, 0.0f};
        band({{-0.08f, railEdge}, {0.0f, look.rail}, {0.08f, railEdge}}, false);
        // A hollow at the hole end, where the groove sinks into the vortex.
        const SDL_FPoint end = centre.back();
        Glow(end.x, end.y, ppu * 5.2f, look.holeGlow, SDL_BLENDMODE_ADD);
        Glow(end.x, end.y, ppu * 3.6f, {0, 0, 0, 0.9f});
    }
    // A shade behind the HUD along the top edge.
    if (scene.BuildIndex() > 0) FillGradient(-kStaticMargin, -kStaticMargin, fullW, 96 + kStaticMargin, {0, 0, 0.02f, 0.6f}, {0, 0, 0.02f, 0.0f});

    SDL_SetRenderTarget(renderer_, nullptr);
    origin_ = {0.0f, 0.0f};
}

// --- world pictures ---

void SceneRenderer::DrawBall(Entry& e) {
    const Material* m = e.renderer->material;
    if (!m) return;
    if (e.atlasMaterial != m || !e.atlas || e.atlasGeneration != artGeneration_) {
        const bool lava = m->Symbol() == 8 || m->Name() == "LavaMaterial";
        e.atlas = &art_.Ball(m->GetColor(), m->Symbol(), lava);
        e.atlasMaterial = m;
        e.atlasGeneration = artGeneration_;
    }
    if (!e.atlas->texture) return;
    const Vector2 p = ToPixels(e.object->transform().Position());
    const float size = unitPixels_ * e.object->transform().LossyScale().x;
    const float fade = 1.0f - std::clamp(m->GetFloat("_FadeAmount"), 0.0f, 1.0f);
    const SDL_Rect frame = ArtLibrary::BallFrame(*e.atlas, e.direction, e.roll);
    Sprite(e.atlas->texture, &frame, p.x, p.y, size, size, {1, 1, 1, fade});
    if (m->IsKeywordEnabled("HITEFFECT_ON")) Sprite(e.atlas->texture, &frame, p.x, p.y, size, size, {1, 1, 1, 0.7f}, SDL_BLENDMODE_ADD);
}

void SceneRenderer::DrawIce(const Entry& e) {
    const Vector2 p = ToPixels(e.object->transform().Position());
    const float size = unitPixels_ * 1.14f;
    Sprite(art_.Ice(e.iceLevel), nullptr, p.x, p.y, size, size, {1, 1, 1, 1});
}

void SceneRenderer::DrawQuestionMark(const Entry& e, double realTime) {
    const Vector2 p = ToPixels(e.object->transform().Position());
    float scale = 1.04f, alpha = 1.0f;
    // The reveal: the shell swells and fades, sparkling, while the colour shows through.
    if (e.animator && e.animator->IsPlaying()) {
        const float t = std::clamp(static_cast<float>(e.animator->Elapsed()) / PowerUpValues::AnimationTimeForQuestionMarkDespawn, 0.0f, 1.0f);
        scale = 1.04f + 0.6f * t;
        alpha = 1.0f - t;
        for (int k = 0; k < 6; ++k) {
            const float a = static_cast<float>(k) * kPi / 3.0f + t * 2.0f;
            const float r = unitPixels_ * (0.3f + 0.6f * t);
            SparkAt(p.x + std::cos(a) * r, p.y + std::sin(a) * r, 8, {0.8f, 0.7f, 1.0f, alpha}, SDL_BLENDMODE_ADD);
        }
    }
    const float size = unitPixels_ * scale;
    Sprite(art_.QuestionShell(), nullptr, p.x, p.y, size, size, {1, 1, 1, alpha});
    const float pulse = 0.85f + 0.15f * std::sin(static_cast<float>(realTime) * 4.0f);
    DrawText(&e, "?", p.x, p.y, unitPixels_ * 0.8f * scale, {1.0f, 0.92f, 0.55f, alpha * pulse}, TextAlign::Center);
}

void SceneRenderer::DrawMarker(const Entry& e, double realTime) {
    // A comet running the track: a fading trail and a bright head.
    const int n = e.trailCount;
    for (int k = 0; k < n; ++k) {
        const int idx = (e.trailHead - 1 - k + static_cast<int>(e.trail.size())) % static_cast<int>(e.trail.size());
        const Vector2 p = ToPixels(e.trail[static_cast<std::size_t>(idx)]);
        const float f = 1.0f - static_cast<float>(k) / static_cast<float>(e.trail.size());
        const float s = unitPixels_ * (0.3f + 0.7f * f);
        Glow(p.x, p.y, s, {0.45f, 0.85f, 1.0f, 0.5f * f}, SDL_BLENDMODE_ADD);
    }
    const Vector2 p = ToPixels(e.object->transform().Position());
    const float pulse = 1.0f + 0.15f * std::sin(static_cast<float>(realTime) * 12.0f);
    Glow(p.x, p.y, unitPixels_ * 2.0f * pulse, {0.3f, 0.7f, 1.0f, 0.7f}, SDL_BLENDMODE_ADD);
    SparkAt(p.x, p.y, unitPixels_ * 0.7f, {1, 1, 1, 1}, SDL_BLENDMODE_ADD);
}

void SceneRenderer::DrawEffect(const Entry& e, double gameTime) {
    const Vector2 p = ToPixels(e.object->transform().Position());
    const float age = static_cast<float>(gameTime - e.shownAtGame);
    const Material* m = e.renderer->material;
    const Color colour = m ? m->GetColor() : Color{1, 1, 1, 1};
    const std::uint32_t seed = e.object->Id() * 7919u + e.generation * 104729u;
    const float u = unitPixels_;
    switch (e.effectStyle) {
        case 1: {  // a pop: a flash, a ring and sparks in the ball's colour
            const float t = std::clamp(age / PowerUpValues::DespawnTimePop, 0.0f, 1.0f);
            const float out = 1.0f - (1.0f - t) * (1.0f - t);
            Glow(p.x, p.y, u * (1.2f + 1.2f * out), {colour.r, colour.g, colour.b, 0.9f * (1.0f - t)}, SDL_BLENDMODE_ADD);
            RingAt(p.x, p.y, u * (0.8f + 1.6f * out), {1, 1, 1, 0.7f * (1.0f - t)}, SDL_BLENDMODE_ADD);
            for (std::uint32_t k = 0; k < 10; ++k) {
                const float a = (static_cast<float>(k) + Hash01(seed + k)) * 2.0f * kPi / 10.0f;
                const float r = u * (0.3f + (1.0f + Hash01(seed + 50u + k)) * 0.9f * out);
                const float s = u * 0.35f * (1.0f - t) + 2.0f;
                SparkAt(p.x + std::cos(a) * r, p.y + std::sin(a) * r, s, {std::min(1.0f, colour.r + 0.3f), std::min(1.0f, colour.g + 0.3f), std::min(1.0f, colour.b + 0.3f), 1.0f - t}, SDL_BLENDMODE_ADD);
            }
            break;
        }
        case 2: {  // ice shatters into spinning shards
            const float t = std::clamp(age / PowerUpValues::DespawnTimePop, 0.0f, 1.0f);
            for (std::uint32_t k = 0; k < 8; ++k) {
                const float a = (static_cast<float>(k) + Hash01(seed + k)) * 2.0f * kPi / 8.0f;
                const float r = u * (0.2f + 1.4f * t * (0.6f + Hash01(seed + 20u + k)));
                const float s = u * 0.35f;
                Quad(art_.Shard(), p.x + std::cos(a) * r, p.y + std::sin(a) * r, s, s, a + t * 9.0f, {1, 1, 1, 1.0f - t},
                     SDL_BLENDMODE_BLEND);
            }
            Glow(p.x, p.y, u * 1.6f, {0.7f, 0.9f, 1.0f, 0.6f * (1.0f - t)}, SDL_BLENDMODE_ADD);
            break;
        }
        case 3: {  // an explosion: a white-hot flash, a shock ring, embers
            const float t = std::clamp(age / PowerUpValues::DespawnTimeBombParticles, 0.0f, 1.0f);
            const float flash = std::clamp(1.0f - age / 0.35f, 0.0f, 1.0f);
            Glow(p.x, p.y, u * (2.0f + 3.0f * (1.0f - flash)), {1.0f, 0.75f, 0.3f, flash}, SDL_BLENDMODE_ADD);
            Glow(p.x, p.y, u * 1.6f, {1, 1, 0.9f, flash}, SDL_BLENDMODE_ADD);
            const float ring = std::clamp(age / 0.6f, 0.0f, 1.0f);
            RingAt(p.x, p.y, u * (1.0f + 6.0f * ring), {1.0f, 0.8f, 0.5f, 0.8f * (1.0f - ring)}, SDL_BLENDMODE_ADD);
            for (std::uint32_t k = 0; k < 18; ++k) {
                const float a = Hash01(seed + k) * 2.0f * kPi;
                const float speed = 2.0f + 3.0f * Hash01(seed + 40u + k);
                const float r = u * speed * (1.0f - std::exp(-age * 3.0f));
                const float s = u * 0.25f * (1.0f - t) + 1.5f;
                SparkAt(p.x + std::cos(a) * r, p.y + std::sin(a) * r + u * age * age * 1.5f, s, {1.0f, 0.55f + 0.3f * Hash01(seed + k * 3u), 0.15f, 1.0f - t}, SDL_BLENDMODE_ADD);
            }
            break;
        }
        default: {
            const float t = std::clamp(age / 0.5f, 0.0f, 1.0f);
            Glow(p.x, p.y, u * (1.0f + t), {colour.r, colour.g, colour.b, 1.0f - t}, SDL_BLENDMODE_ADD);
            break;
        }
    }
}

void SceneRenderer::DrawCannon(const Entry& e, double realTime) {
    const Vector2 p = ToPixels(e.object->transform().Position());
    const bool frozen = e.renderer->sprite == Sprite::FrozenCannon;
    const float aim = e.cannon ? e.cannon->cannonAngle : 90.0f;
    const float angle = -aim * kPi / 180.0f;
    // A soft shadow and an energy ring under the turret.
    Glow(p.x + unitPixels_ * 0.15f, p.y + unitPixels_ * 0.2f, unitPixels_ * 2.6f, {0, 0, 0, 0.7f});
    const float pulse = 0.75f + 0.25f * std::sin(static_cast<float>(realTime) * 3.0f);
    RingAt(p.x, p.y, unitPixels_ * 2.2f, frozen ? Color{0.7f, 0.9f, 1.0f, 0.8f} : Color{1.0f, 0.6f, 0.25f, 0.45f * pulse}, SDL_BLENDMODE_ADD);
    Quad(art_.Turret(frozen), p.x, p.y, unitPixels_ * ArtLibrary::kTurretWidthUnits, unitPixels_ * ArtLibrary::kTurretHeightUnits,
         angle, {1, 1, 1, 1}, SDL_BLENDMODE_BLEND, ArtLibrary::kTurretPivotX);
    if (frozen) {
        Glow(p.x, p.y, unitPixels_ * 2.4f, {0.6f, 0.85f, 1.0f, 0.35f}, SDL_BLENDMODE_ADD);
    }
}

void SceneRenderer::DrawThruster(const Entry& e, double realTime) {
    // The flames sit on the turret's side pods and point away from the aim.
    const Transform* parent = e.object->transform().Parent();
    if (!parent) return;
    const vortex::Cannon* cannon = parent->gameObject().GetComponent<vortex::Cannon>();
    const Vector2 p = ToPixels(parent->Position());
    const float aim = (cannon ? cannon->cannonAngle : 90.0f) * kPi / 180.0f;
    const float angle = -aim;
    const float ca = std::cos(angle), sa = std::sin(angle);
    const bool flicker = e.renderer->material && e.renderer->material->IsKeywordEnabled("SHAKEUV_ON");
    const float t = static_cast<float>(realTime);
    const float age = static_cast<float>(realTime - e.shownAtReal);
    for (int side = -1; side <= 1; side += 2) {
        const float jitter = flicker ? 0.75f + 0.25f * std::sin(t * 61.0f + static_cast<float>(side) * 1.7f) : 1.0f;
        // Back end of a pod, in the turret's frame: behind the pivot and out to the side.
        const float bx = -0.8f, by = static_cast<float>(side) * 0.56f;
        const float wx = p.x + (bx * ca - by * sa) * unitPixels_;
        const float wy = p.y + (bx * sa + by * ca) * unitPixels_;
        const float len = unitPixels_ * 1.1f * jitter;
        // The flame's texture points along -x with its nozzle at the right edge.
        Quad(art_.Flame(), wx, wy, len, unitPixels_ * 0.5f, angle, {1, 1, 1, 1}, SDL_BLENDMODE_ADD, 1.0f);
        Glow(wx, wy, unitPixels_ * 0.9f, {1.0f, 0.6f, 0.2f, 0.6f}, SDL_BLENDMODE_ADD);
    }
    // A muzzle flash at the start of each shot.
    if (age < 0.09f) {
        const float mx = p.x + ca * unitPixels_ * 1.25f, my = p.y + sa * unitPixels_ * 1.25f;
        const float f = 1.0f - age / 0.09f;
        Glow(mx, my, unitPixels_ * 1.8f, {1.0f, 0.9f, 0.6f, f}, SDL_BLENDMODE_ADD);
    }
}

void SceneRenderer::DrawPowerBall(const Entry& e, SDL_Texture* picture, float sizeUnits, double realTime) {
    const Vector2 p = ToPixels(e.object->transform().Position());
    const float size = unitPixels_ * sizeUnits;
    const float pulse = 0.8f + 0.2f * std::sin(static_cast<float>(realTime) * 8.0f);
    Color glow{1.0f, 0.6f, 0.2f, 0.55f * pulse};
    if (e.kind == Kind::LightningBall) glow = {0.4f, 0.7f, 1.0f, 0.8f * pulse};
    if (e.kind == Kind::Paint) glow = {1.0f, 0.4f, 0.9f, 0.55f * pulse};
    Glow(p.x, p.y, size * 2.0f, glow, SDL_BLENDMODE_ADD);
    Sprite(picture, nullptr, p.x, p.y, size, size, {1, 1, 1, 1});
}

void SceneRenderer::DrawBeam(const Entry& e, double gameTime) {
    const float age = static_cast<float>(gameTime - e.shownAtGame);
    const float fade = std::clamp(1.0f - age / PowerUpValues::LightiningDespawn, 0.0f, 1.0f);
    const Vector3 start = e.object->transform().Position();
    Vector3 dir = e.object->transform().Forward();
    dir.y = 0.0f;
    const float l = std::sqrt(dir.x * dir.x + dir.z * dir.z);
    if (l < 1e-4f) return;
    dir = {dir.x / l, 0.0f, dir.z / l};
    // A jagged bolt, re-drawn a few times a second so it crackles.
    const std::uint32_t seed = e.object->Id() * 31u + static_cast<std::uint32_t>(age * 24.0f);
    constexpr int kSegments = 48;
    constexpr float kReach = 40.0f;
    std::array<SDL_FPoint, kSegments + 1> pts{};
    for (int k = 0; k <= kSegments; ++k) {
        const float d = kReach * static_cast<float>(k) / kSegments;
        const float side = k == 0 ? 0.0f : (Hash01(seed + static_cast<std::uint32_t>(k)) - 0.5f) * 0.7f;
        const Vector2 p = ToPixels({start.x + dir.x * d - dir.z * side, 0.0f, start.z + dir.z * d + dir.x * side});
        pts[static_cast<std::size_t>(k)] = {p.x, p.y};
    }
    BeamLine(pts.data(), kSegments + 1, unitPixels_ * 0.6f, {0.3f, 0.5f, 1.0f, 0.7f * fade});
    BeamLine(pts.data(), kSegments + 1, unitPixels_ * 0.15f, {0.9f, 0.95f, 1.0f, fade});
    const Vector2 s = ToPixels(start);
    Glow(s.x, s.y, unitPixels_ * 2.5f, {0.5f, 0.7f, 1.0f, fade}, SDL_BLENDMODE_ADD);
}

void SceneRenderer::DrawHole(const Entry& e, double realTime) {
    const Material* m = e.renderer->material;
    const float distort = m ? m->GetFloat("_DistortAmount") : 0.2f;
    const float restless = m ? m->GetFloat("_ShakeUvSpeed") : 0.0f;
    const float t = static_cast<float>(realTime);
    Vector2 p = ToPixels(e.object->transform().Position());
    // Each ball that fell in makes the hole shake harder and faster.
    const float jitter = std::min(restless, 6.0f) * 0.035f * unitPixels_;
    p.x += jitter * std::sin(t * (9.0f + restless * 5.0f));
    p.y += jitter * std::cos(t * (11.0f + restless * 4.0f));
    // The spin comes from the hole's transform, so it pauses with the game.
    const Vector3 right = e.object->transform().Right();
    const float spin = std::atan2(-right.z, right.x);
    // Distortion makes the arms flare and flicker, faster the more balls fell in.
    const float heat = std::clamp((distort - 0.2f) / 1.0f, 0.0f, 1.0f);
    const float flare = 0.7f + 0.3f * std::sin(t * (2.0f + distort * 4.0f));
    Frame(art_.Vortex(), p.x, p.y, -spin, {1, 1, 1, 1}, SDL_BLENDMODE_BLEND);
    const Color arms = LookOfWorld(world_).vortexArms;
    Frame(art_.VortexArms(), p.x, p.y, -spin * 1.7f + 0.8f,
          {arms.r + (1.0f - arms.r) * heat, arms.g * (1.0f - 0.35f * heat), arms.b * (1.0f - 0.4f * heat),
           std::min(1.0f, (0.55f + 0.5f * distort) * flare)},
          SDL_BLENDMODE_ADD);
    RingAt(p.x, p.y, unitPixels_ * 3.3f, {0.5f + 0.5f * heat, 0.8f - 0.4f * heat, 1.0f, 0.3f + 0.25f * flare}, SDL_BLENDMODE_ADD);
    DrawHoleDanger(e, p, t);
}

float SceneRenderer::HoleDanger(const Entry& hole) const {
    // How near the chain that ends here is to falling in: 0 while its front is more than the last
    // stretch away, 1 at the hole.
    const Vector3 at = hole.object->transform().Position();
    float nearest = 1e9f;
    for (int i : layers_[kChain]) {
        const BallMovement* ball = entries_[static_cast<std::size_t>(i)].movement;
        if (!ball || !ball->pathCreator || Distance(ball->pathEnd, at) > kHoleMatchUnits) continue;
        nearest = std::min(nearest, ball->pathCreator->path.Length() - ball->distanceTravelled);
    }
    return std::clamp(1.0f - nearest / kDangerStretchUnits, 0.0f, 1.0f);
}

void SceneRenderer::DrawHoleDanger(const Entry& hole, Vector2 p, float t) {
    const float danger = HoleDanger(hole);
    if (danger <= 0.0f) return;
    // A red glow that pulses faster the nearer the front ball comes.
    const float pulse = 0.5f + 0.5f * std::sin(t * (3.0f + 9.0f * danger));
    Glow(p.x, p.y, unitPixels_ * (4.0f + 1.5f * danger * pulse), {1.0f, 0.15f, 0.1f, (0.25f + 0.45f * pulse) * danger},
         SDL_BLENDMODE_ADD);
}

void SceneRenderer::DrawPortal(const Entry& e, double realTime) {
    const Vector2 p = ToPixels(e.object->transform().Position());
    const float t = static_cast<float>(realTime);
    float flash = 0.0f;
    if (e.animator && e.animator->PlayCount() > 0) flash = std::clamp(1.0f - static_cast<float>(e.animator->Elapsed()) / 0.35f, 0.0f, 1.0f);
    const WorldLook& look = LookOfWorld(world_);
    const Color glow = look.portalGlow, ring = look.portal;
    Glow(p.x, p.y, unitPixels_ * 3.4f, {glow.r, glow.g, glow.b, glow.a + 0.6f * flash}, SDL_BLENDMODE_ADD);
    Frame(art_.Portal(), p.x, p.y, t * 0.8f, {ring.r + (1.0f - ring.r) * flash, ring.g, ring.b, ring.a}, SDL_BLENDMODE_ADD);
}

void SceneRenderer::DrawPickUp(const Entry& e, double realTime) {
    const Vector2 p = ToPixels(e.object->transform().Position());
    const float t = static_cast<float>(realTime - e.shownAtReal);
    // Pops in, then bobs gently.
    const float grow = std::min(1.0f, t / 0.25f);
    const float size = unitPixels_ * 1.35f * grow * (1.0f + 0.06f * std::sin(t * 5.0f));
    Glow(p.x, p.y, size * 2.0f, {0.4f, 0.8f, 1.0f, 0.45f}, SDL_BLENDMODE_ADD);
    const float full = unitPixels_ * 1.35f;
    const ArtLibrary::Sized badge = art_.Icon("Badge", full * outputScale_);
    Sprite(badge.texture, nullptr, p.x, p.y, size, size, {1, 1, 1, 1});
    const std::string_view icon = PickUpIcon(e.renderer->sprite);
    const ArtLibrary::Sized picture = icon.empty() ? ArtLibrary::Sized{} : art_.Icon(icon, full * 0.62f * outputScale_);
    if (picture.texture) {
        Sprite(picture.texture, nullptr, p.x, p.y, size * 0.62f, size * 0.62f, {1, 1, 1, 1});
    } else {
        SparkAt(p.x, p.y, size * 0.5f, {1, 1, 1, 1}, SDL_BLENDMODE_ADD);
    }
}

void SceneRenderer::DrawMoveSpot(const Entry& e, double realTime) {
    const Vector3 at = e.object->transform().Position();
    const Vector2 p = ToPixels(at);
    const float size = unitPixels_ * 2.0f * std::max(0.5f, e.object->transform().LocalScale().x);
    bool occupied = false;
    for (int i : layers_[kCannon]) {
        const Entry& c = entries_[static_cast<std::size_t>(i)];
        if (c.kind == Kind::Cannon && Distance(c.object->transform().Position(), at) < 0.5f) occupied = true;
    }
    if (occupied) {
        Glow(p.x, p.y, size * 1.3f, {0.35f, 0.75f, 1.0f, 0.35f}, SDL_BLENDMODE_ADD);
        return;
    }
    // Breathes slowly so the eye finds it without it nagging.
    const float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(realTime) * 3.0f);
    Glow(p.x, p.y, size * 1.2f, {0.35f, 0.75f, 1.0f, 0.15f + 0.15f * pulse}, SDL_BLENDMODE_ADD);
    RingAt(p.x, p.y, size, {0.55f, 0.9f, 1.0f, 0.55f + 0.35f * pulse}, SDL_BLENDMODE_ADD);
}

void SceneRenderer::DrawIceBurst(const Entry& e) {
    if (!e.animator || e.animator->PlayCount() == 0) return;
    const float age = static_cast<float>(e.animator->Elapsed());
    if (age > 0.6f) return;
    const Vector2 p = ToPixels(e.object->transform().Position());
    const float t = age / 0.6f;
    const std::uint32_t seed = e.object->Id() * 13u + static_cast<std::uint32_t>(e.animator->PlayCount());
    for (std::uint32_t k = 0; k < 12; ++k) {
        const float a = (static_cast<float>(k) + Hash01(seed + k)) * 2.0f * kPi / 12.0f;
        const float r = unitPixels_ * (0.5f + 2.0f * t);
        Quad(art_.Shard(), p.x + std::cos(a) * r, p.y + std::sin(a) * r, unitPixels_ * 0.4f, unitPixels_ * 0.4f, a + t * 6.0f,
             {1, 1, 1, 1.0f - t}, SDL_BLENDMODE_BLEND);
    }
    Glow(p.x, p.y, unitPixels_ * 3.0f, {0.6f, 0.9f, 1.0f, 0.7f * (1.0f - t)}, SDL_BLENDMODE_ADD);
}

void SceneRenderer::DrawFlags(const Scene& /*scene*/, double realTime) {
    for (Flag& f : flags_) {
        if (f.plantedAt < 0.0) {
            // A flag is planted as the victory run's marker reaches it.
            bool reached = realTime - f.addedAt > 6.0;
            for (int i : markers_) {
                const Vector3 m = entries_[static_cast<std::size_t>(i)].object->transform().Position();
                const float dx = m.x - f.at.x, dz = m.z - f.at.z;
                if (dx * dx + dz * dz < 1.5f * 1.5f) reached = true;
            }
            if (!reached) continue;
            f.plantedAt = realTime;
        }
        const float t = std::min(1.0f, static_cast<float>(realTime - f.plantedAt) / 0.3f);
        const Vector2 p = ToPixels(f.at);
        const float w = unitPixels_ * 1.0f, h = unitPixels_ * 1.3f * t;
        Glow(p.x, p.y, unitPixels_ * 1.6f, {1.0f, 0.85f, 0.3f, 0.5f * t}, SDL_BLENDMODE_ADD);
        Sprite(art_.Flag(), nullptr, p.x + w * 0.28f, p.y - h * 0.5f, w, h, {1, 1, 1, 1});
    }
}

// --- enemies and hazards ---

namespace {
Color Hue(float h, float alpha) {
    const float r = 0.5f + 0.5f * std::cos(6.2831853f * h);
    const float g = 0.5f + 0.5f * std::cos(6.2831853f * (h - 0.333f));
    const float b = 0.5f + 0.5f * std::cos(6.2831853f * (h - 0.667f));
    return {r, g, b, alpha};
}
// The angle on screen (radians, clockwise) of an object's own x axis.
float PointingAngleOfRight(const Transform& t) {
    const Vector3 r = t.Right();
    return std::atan2(-r.z, r.x);
}
// The angle on screen (radians, clockwise) of the direction a turned picture points in.
float PointingAngle(const Transform& t) {
    Vector3 d = t.Forward();
    if (d.x * d.x + d.z * d.z < 0.09f) d = t.Up();  // pictures tilted flat point with their up
    return std::atan2(-d.z, d.x);
}
}  // namespace

void SceneRenderer::DrawHazard(const Entry& e, double realTime) {
    const Transform& tr = e.object->transform();
    Vector2 p = ToPixels(tr.Position());
    const Vector3 scale = tr.LossyScale();
    const float t = static_cast<float>(realTime);
    const float u = unitPixels_;
    const Material* m = e.renderer->material;
    auto icon = [&](std::string_view name, float size, Color tint, float angle = 0.0f) {
        const ArtLibrary::Sized pic = art_.Icon(name, size * outputScale_);
        if (angle == 0.0f) {
            Sprite(pic.texture, nullptr, p.x, p.y, size, size, tint);
        } else {
            Quad(pic.texture, p.x, p.y, size, size, angle, tint, SDL_BLENDMODE_BLEND);
        }
    };
    switch (e.renderer->sprite) {
        case Sprite::Boss: {
            const float size = std::max(1.0f, scale.x) * u;
            const Color base = m && !(m->GetColor() == Color{}) ? m->GetColor() : Color{0.85f, 0.3f, 0.45f, 1.0f};
            float alpha = 1.0f;
            if (m && m->IsKeywordEnabled("FADE_ON")) alpha = 1.0f - std::clamp(m->GetFloat("_FadeAmount"), 0.0f, 1.0f);
            if (m && m->IsKeywordEnabled("SHAKEUV_ON")) {
                p.x += std::sin(t * 53.0f) * u * 0.08f;
                p.y += std::cos(t * 47.0f) * u * 0.08f;
            }
            Glow(p.x, p.y, size * 1.7f, {base.r, base.g, base.b, 0.45f * alpha}, SDL_BLENDMODE_ADD);
            icon("Orb", size, {base.r, base.g, base.b, alpha});
            // Two glaring eyes, so it reads as a foe.
            for (int k = -1; k <= 1; k += 2) {
                SparkAt(p.x + static_cast<float>(k) * size * 0.18f, p.y - size * 0.08f, size * 0.16f, {1.0f, 0.95f, 0.6f, alpha}, SDL_BLENDMODE_ADD);
            }
            if (m && m->IsKeywordEnabled("HITEFFECT_ON")) icon("Orb", size, {1, 1, 1, 0.75f * alpha});
            break;
        }
        case Sprite::Shield: {
            const float size = std::max(1.0f, scale.x) * u;
            const float pulse = 0.8f + 0.2f * std::sin(t * 4.0f);
            Glow(p.x, p.y, size * 1.1f, {0.3f, 0.7f, 1.0f, 0.25f * pulse}, SDL_BLENDMODE_ADD);
            RingAt(p.x, p.y, size, {0.5f, 0.85f, 1.0f, 0.9f * pulse}, SDL_BLENDMODE_ADD);
            break;
        }
        case Sprite::PrismaticMine: {
            const float size = std::max(0.6f, scale.x) * u;
            const Color hue = Hue(t * 0.25f, 1.0f);
            Glow(p.x, p.y, size * 1.8f, {hue.r, hue.g, hue.b, 0.5f}, SDL_BLENDMODE_ADD);
            icon("Mine", size, hue, t * 0.6f);
            break;
        }
        case Sprite::IceMine: {
            const float size = std::max(0.6f, scale.x) * u;
            Glow(p.x, p.y, size * 1.8f, {0.5f, 0.85f, 1.0f, 0.45f}, SDL_BLENDMODE_ADD);
            icon("Mine", size, {0.7f, 0.92f, 1.0f, 1.0f}, -t * 0.4f);
            break;
        }
        case Sprite::Wall: {
            const float pulse = 0.75f + 0.25f * std::sin(t * 5.0f);
            Box(p.x, p.y, scale.x * u + 6.0f, std::max(0.15f, scale.z) * u + 6.0f, PointingAngleOfRight(tr),
                {0.4f, 0.8f, 1.0f, 0.35f * pulse}, {0.4f, 0.8f, 1.0f, 0.0f});
            Box(p.x, p.y, scale.x * u, std::max(0.15f, scale.z) * u, PointingAngleOfRight(tr),
                {0.85f, 0.97f, 1.0f, 0.95f}, {0.3f, 0.6f, 1.0f, 0.8f});
            break;
        }
        case Sprite::FrostBomb: {
            // The bomb's object is scaled 12 at rest and pulses to 13 as it counts down: drawn
            // 1.3 units across at rest, so the pulse shows and the bomb never hides its lights.
            const float size = 1.3f * u * std::max(0.05f, scale.x / 12.0f);
            const float blink = 0.5f + 0.5f * std::sin(t * 8.0f);
            Glow(p.x, p.y, size * 2.0f, {0.5f, 0.85f, 1.0f, 0.3f + 0.4f * blink}, SDL_BLENDMODE_ADD);
            icon("Orb", size, {0.55f, 0.8f, 1.0f, 1.0f});
            SparkAt(p.x, p.y - size * 0.55f, size * 0.35f, {1.0f, 1.0f, 1.0f, blink}, SDL_BLENDMODE_ADD);
            break;
        }
        case Sprite::WarningLight: {
            const float blink = 0.5f + 0.5f * std::sin(t * 10.0f);
            Glow(p.x, p.y, u * 2.4f, {1.0f, 0.2f, 0.1f, 0.4f + 0.5f * blink}, SDL_BLENDMODE_ADD);
            SparkAt(p.x, p.y, u * 0.6f, {1.0f, 0.8f, 0.7f, 1.0f}, SDL_BLENDMODE_ADD);
            break;
        }
        case Sprite::EnemyShooter: {
            const float size = u * 1.4f * std::max(0.5f, scale.x);
            Glow(p.x, p.y, size * 1.5f, {1.0f, 0.35f, 0.3f, 0.35f}, SDL_BLENDMODE_ADD);
            icon("Drone", size, {1.0f, 0.6f, 0.55f, 1.0f}, PointingAngleOfRight(tr));
            break;
        }
        case Sprite::EnemyProjectile:
        case Sprite::HardProjectile: {
            const bool hard = e.renderer->sprite == Sprite::HardProjectile;
            if (hard) {
                // A shot the player cannot shoot down: a larger, solid, spinning violet core.
                Glow(p.x, p.y, u * 1.7f, {0.8f, 0.35f, 1.0f, 0.85f}, SDL_BLENDMODE_ADD);
                icon("Orb", u * 0.75f, {0.75f, 0.4f, 1.0f, 1.0f}, t * 4.0f);
                SparkAt(p.x, p.y, u * 0.3f, {1.0f, 0.85f, 1.0f, 1.0f}, SDL_BLENDMODE_ADD);
            } else {
                // One the player can shoot down: a light, flickering cyan spark.
                const float flicker = 0.75f + 0.25f * std::sin(t * 20.0f);
                Glow(p.x, p.y, u * 1.1f * flicker, {0.5f, 0.9f, 1.0f, 0.8f}, SDL_BLENDMODE_ADD);
                SparkAt(p.x, p.y, u * 0.45f, {1, 1, 1, 1}, SDL_BLENDMODE_ADD);
            }
            break;
        }
        case Sprite::TutorialArrow: {
            // Points down the screen at what to touch, bobbing so the eye finds it.
            const float bob = 0.25f * u * std::sin(t * 6.0f);
            p.y += bob;
            Glow(p.x, p.y, u * 2.2f, {1.0f, 0.85f, 0.35f, 0.45f}, SDL_BLENDMODE_ADD);
            icon("NextIcon", u * 1.6f, {1.0f, 0.9f, 0.45f, 1.0f}, 1.5707963f);
            break;
        }
        case Sprite::IceTurret: {
            icon("TurretBase", u * 1.8f, {1, 1, 1, 1});
            break;
        }
        case Sprite::IceTurretBarrel: {
            Box(p.x, p.y, u * 1.3f, u * 0.36f, PointingAngle(tr), {0.8f, 0.93f, 1.0f, 1.0f}, {0.35f, 0.55f, 0.75f, 1.0f}, 0.0f);
            break;
        }
        default: {
            // A picture kind this front end does not know yet: a plain marker, so it is not invisible.
            const float size = std::max(0.5f, scale.x) * u;
            Glow(p.x, p.y, size * 1.4f, {1.0f, 1.0f, 1.0f, 0.35f}, SDL_BLENDMODE_ADD);
            icon("Orb", size, {0.8f, 0.8f, 0.85f, 1.0f});
            break;
        }
    }
}

void SceneRenderer::DrawHazardBar(const Entry& e) {
    // A bar's filling is a child of its frame: the frame is centred on its object, the filling
    // grows from the frame's left end. Their x scales are their lengths in world units.
    const Transform& tr = e.object->transform();
    const Transform* parent = tr.Parent();
    const Renderer* parentLook = parent ? parent->gameObject().GetComponent<Renderer>() : nullptr;
    const bool filling = parentLook && (parentLook->sprite == Sprite::Bar || parentLook->sprite == Sprite::HealthBar);
    const float u = unitPixels_;
    const float height = u * 0.22f;
    if (!filling) {
        const Vector2 p = ToPixels(tr.Position());
        const float w = tr.LossyScale().x * u;
        FillRect(p.x - w * 0.5f - 2.0f, p.y - height * 0.5f - 2.0f, w + 4.0f, height + 4.0f, {0.02f, 0.02f, 0.06f, 0.85f});
        return;
    }
    const Vector2 frame = ToPixels(parent->Position());
    const float frameW = parent->LossyScale().x * u;
    const float w = std::max(0.0f, tr.LossyScale().x) * u;
    const bool health = e.renderer->sprite == Sprite::HealthBar;
    const Color top = health ? Color{1.0f, 0.45f, 0.35f, 1.0f} : Color{0.6f, 0.95f, 1.0f, 1.0f};
    const Color bottom = health ? Color{0.7f, 0.1f, 0.1f, 1.0f} : Color{0.2f, 0.5f, 0.9f, 1.0f};
    if (w > 0.5f) FillGradient(frame.x - frameW * 0.5f, frame.y - height * 0.5f, std::min(w, frameW), height, top, bottom);
}

void SceneRenderer::DrawFrostBeam(const Entry& e, double realTime) {
    const LineRenderer* line = e.object->GetComponent<LineRenderer>();
    if (!line || line->PositionCount() < 2) return;
    std::array<SDL_FPoint, 16> pts{};
    const int n = std::min(line->PositionCount(), static_cast<int>(pts.size()));
    for (int k = 0; k < n; ++k) {
        const Vector2 p = ToPixels(line->GetPosition(k));
        pts[static_cast<std::size_t>(k)] = {p.x, p.y};
    }
    BeamLine(pts.data(), n, unitPixels_ * 0.5f, {0.4f, 0.8f, 1.0f, 0.75f});
    BeamLine(pts.data(), n, unitPixels_ * 0.12f, {0.9f, 0.98f, 1.0f, 1.0f});
    // Frost sparkles running along the beam with the texture's scroll.
    const float scroll = line->textureOffset.x + static_cast<float>(realTime) * 2.0f;
    for (int k = 0; k + 1 < n; ++k) {
        const SDL_FPoint a = pts[static_cast<std::size_t>(k)], b = pts[static_cast<std::size_t>(k + 1)];
        for (int s = 0; s < 8; ++s) {
            float f = (static_cast<float>(s) + scroll) / 8.0f;
            f -= std::floor(f);
            SparkAt(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, unitPixels_ * 0.35f, {0.85f, 0.95f, 1.0f, 0.9f}, SDL_BLENDMODE_ADD);
        }
    }
}

void SceneRenderer::Box(float cx, float cy, float length, float thickness, float angle, Color core, Color edge, float pivotX) {
    const float c = std::cos(angle), s = std::sin(angle);
    const float x0 = -pivotX * length, x1 = (1.0f - pivotX) * length, h = thickness * 0.5f;
    const SDL_Color kc = ToSdl(core), ke = ToSdl(edge);
    auto at = [&](float lx, float ly, SDL_Color k) {
        return SDL_Vertex{{cx + lx * c - ly * s + origin_.x, cy + lx * s + ly * c + origin_.y}, k, {0, 0}};
    };
    // Edges along the length fade to the edge colour; the middle line carries the core colour.
    const SDL_Vertex v[6] = {at(x0, -h, ke), at(x1, -h, ke), at(x1, 0, kc), at(x0, 0, kc), at(x1, h, ke), at(x0, h, ke)};
    const int idx[12] = {0, 1, 2, 0, 2, 3, 3, 2, 4, 3, 4, 5};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, v, 6, idx, 12);
}

void SceneRenderer::BeamLine(const SDL_FPoint* pts, int count, float width, Color colour) {
    vertices_.clear();
    indices_.clear();
    for (int k = 0; k < count; ++k) {
        const SDL_FPoint a = pts[std::max(0, k - 1)];
        const SDL_FPoint b = pts[std::min(count - 1, k + 1)];
        float nx = -(b.y - a.y), ny = b.x - a.x;
        const float nl = std::sqrt(nx * nx + ny * ny);
        if (nl > 1e-4f) {
            nx /= nl;
            ny /= nl;
        }
        const SDL_FPoint c = pts[k];
        const SDL_Color edge = ToSdl({colour.r, colour.g, colour.b, 0.0f});
        const SDL_Color mid = ToSdl(colour);
        vertices_.push_back({{c.x + nx * width + origin_.x, c.y + ny * width + origin_.y}, edge, {0, 0}});
        vertices_.push_back({{c.x + origin_.x, c.y + origin_.y}, mid, {0, 0}});
        vertices_.push_back({{c.x - nx * width + origin_.x, c.y - ny * width + origin_.y}, edge, {0, 0}});
        if (k > 0) {
            const int base = (k - 1) * 3;
            indices_.insert(indices_.end(), {base, base + 1, base + 3, base + 1, base + 4, base + 3, base + 1, base + 2, base + 4,
                                             base + 2, base + 5, base + 4});
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_ADD);
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

// --- the screen canvas ---

namespace {

// A pressed button and everything on it shrink to this share, about the button's centre.
constexpr float kPressedScale = 0.96f;
// A button that cannot be pressed now is drawn at this opacity.
constexpr float kDimmedAlpha = 0.45f;
// A pressed button's frame is darkened to this share of its colour.
constexpr float kPressedShade = 0.78f;
// Icons on a disc fill this share of the disc.
constexpr float kIconOnDisc = 0.62f;
const Color kFocusColour{0.55f, 0.95f, 1.0f, 1.0f};
const Color kRimColour{0.6f, 0.85f, 1.0f, 0.9f};

bool IsIconPicture(std::string_view picture) {
    return picture.size() > 4 && picture.compare(picture.size() - 4, 4, "Icon") == 0;
}

// The first code points of a UTF-8 text.
std::string_view Utf8Prefix(std::string_view text, int codePoints) {
    std::size_t i = 0;
    int seen = 0;
    while (i < text.size()) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u) {
            if (seen == codePoints) break;
            ++seen;
        }
        ++i;
    }
    return text.substr(0, i);
}

SDL_Rect ViewportRect(const Transform& view, float width, float height) {
    const Vector3 c = view.Position();
    const float s = view.LossyScale().x;
    const float w = width * s, h = height * s;
    return {static_cast<int>(std::floor(c.x - w * 0.5f)), static_cast<int>(std::floor(kRefH - c.y - h * 0.5f)),
            static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h))};
}

}  // namespace

bool SceneRenderer::DrawnRound(const Entry& e) {
    if (!e.button) return false;
    if (e.button->look == ButtonLook::Round) return true;
    return e.button->look == ButtonLook::Plain && e.image && IsIconPicture(e.image->picture) &&
           std::fabs(e.image->width - e.image->height) < 0.5f;
}

SceneRenderer::Placement SceneRenderer::Place(const Entry& e) const {
    const Transform& tr = e.object->transform();
    const Vector3 p = tr.Position();
    Placement at;
    at.x = p.x;
    at.y = kRefH - p.y;
    at.scale = tr.LossyScale().x;
    at.angle = -tr.EulerAngles().z;
    // The nearest button at or above the object shrinks while it is held down; the nearest scroll
    // view keeps the object inside its viewport.
    bool buttonSeen = false;
    for (const Transform* a = &tr; a; a = a->Parent()) {
        const GameObject& o = a->gameObject();
        if (!buttonSeen) {
            if (const UIButton* b = o.GetComponent<UIButton>()) {
                buttonSeen = true;
                if (b->IsPressed() && b->interactable) {
                    const Vector3 c = a->Position();
                    const float cx = c.x, cy = kRefH - c.y;
                    at.x = cx + (at.x - cx) * kPressedScale;
                    at.y = cy + (at.y - cy) * kPressedScale;
                    at.scale *= kPressedScale;
                }
            }
        }
        if (a == &tr) continue;  // a view's own backdrop is not clipped by itself
        if (const SnapCarousel* carousel = o.GetComponent<SnapCarousel>()) {
            at.clipped = true;
            at.clip = ViewportRect(*a, carousel->viewportWidth, carousel->viewportHeight);
            break;
        }
        if (const RecyclingScroller* scroller = o.GetComponent<RecyclingScroller>()) {
            at.clipped = true;
            at.clip = ViewportRect(*a, scroller->viewportWidth, scroller->viewportHeight);
            break;
        }
    }
    return at;
}

void SceneRenderer::SetClip(const Placement& at) { SDL_RenderSetClipRect(renderer_, at.clipped ? &at.clip : nullptr); }

void SceneRenderer::DrawInterface(const Scene& scene, double realTime) {
    const bool level = scene.BuildIndex() > 0;
    const float t = static_cast<float>(realTime);
    bool clipping = false;
    for (int i : interface_) {
        const Entry& e = entries_[static_cast<std::size_t>(i)];
        const Placement at = Place(e);
        if (at.clipped || clipping) SetClip(at);
        clipping = at.clipped;
        if (e.panel) DrawPanel(*e.panel, at);
        if (e.button) DrawButtonFrame(e, at, t);
        if (e.bar) DrawBar(*e.bar, at);
        if (e.image) DrawImage(e, at, t);
        if (e.field) DrawTextField(*e.field, at, t);
        if (e.text && !e.text->Text().empty()) {
            const UIText& text = *e.text;
            DrawText(e.text, text.Text(), at.x, at.y, text.fontSize * at.scale, text.color, text.align, text.bold,
                     text.maxWidth * at.scale);
        }
        if (e.button && e.button->HasFocus()) {
            DrawFocusRing(at.x, at.y, e.button->width * at.scale, e.button->height * at.scale, DrawnRound(e), t);
        }
    }
    if (clipping) SDL_RenderSetClipRect(renderer_, nullptr);
    if (level) DrawPauseButton(scene);
}

void SceneRenderer::DrawPanel(const UIPanel& panel, const Placement& at) {
    if (panel.dimScreen > 0.0f) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        FillRect(0, 0, kRefW, kRefH, {0.0f, 0.0f, 0.02f, std::clamp(panel.dimScreen, 0.0f, 1.0f)});
        SetClip(at);
    }
    const float w = panel.width * at.scale, h = panel.height * at.scale;
    if (w <= 0.0f || h <= 0.0f) return;
    const float os = outputScale_;
    const float fade = std::clamp(panel.color.a, 0.0f, 1.0f);
    // A soft shadow under the card, a little below it, as if the card floated over the screen.
    const float margin = 0.068f * std::min(w, h);
    Sprite(art_.Picture("PanelShadow", (w + 2 * margin) * os, (h + 2 * margin) * os).texture, nullptr, at.x,
           at.y + margin * 0.25f, w + 2 * margin, h + 2 * margin, {1, 1, 1, fade});
    Sprite(art_.Picture("PanelBody", w * os, h * os).texture, nullptr, at.x, at.y, w, h, panel.color);
    Sprite(art_.Picture("PanelLight", w * os, h * os).texture, nullptr, at.x, at.y, w, h,
           {0.45f, 0.6f, 1.0f, 0.5f * fade}, SDL_BLENDMODE_ADD);
    Sprite(art_.Picture("PanelRim", w * os, h * os).texture, nullptr, at.x, at.y, w, h,
           {kRimColour.r, kRimColour.g, kRimColour.b, kRimColour.a * fade});
}

void SceneRenderer::DrawButtonFrame(const Entry& e, const Placement& at, float realTime) {
    const UIButton& b = *e.button;
    if (b.look == ButtonLook::Invisible) return;
    const float w = b.width * at.scale, h = b.height * at.scale;
    if (w <= 0.0f || h <= 0.0f) return;
    const float os = outputScale_;
    const float shade = b.IsPressed() && b.interactable ? kPressedShade : 1.0f;
    const float alpha = b.interactable ? 1.0f : kDimmedAlpha;
    const Color tint{shade, shade, shade, alpha};
    const bool hovered = b.IsHovered() && b.interactable && !b.IsPressed();
    if (DrawnRound(e)) {
        const float d = std::min(w, h);
        SDL_Texture* disc = art_.Icon("Disc", std::min(b.width, b.height) * os).texture;
        Sprite(disc, nullptr, at.x, at.y, d, d, tint);
        if (hovered) Sprite(disc, nullptr, at.x, at.y, d, d, {0.45f, 0.65f, 1.0f, 0.3f}, SDL_BLENDMODE_ADD);
        return;
    }
    const bool primary = b.look == ButtonLook::Primary;
    // The main action is drawn a little larger than its hit area, and breathes.
    const float grow = primary ? 1.04f : 1.0f;
    const float pulse = primary ? 1.0f + 0.015f * std::sin(realTime * 2.6f) : 1.0f;
    const float fw = w * grow, fh = h * grow;
    if (primary && b.interactable) {
        const float glow = 0.3f + 0.15f * std::sin(realTime * 2.6f);
        Sprite(art_.Picture("FocusRing", (b.width * grow + 28.0f) * os, (b.height * grow + 28.0f) * os).texture, nullptr,
               at.x, at.y, (fw + 28.0f) * pulse, (fh + 28.0f) * pulse, {0.35f, 0.8f, 1.0f, glow}, SDL_BLENDMODE_ADD);
    }
    SDL_Texture* frame = art_.Picture(primary ? "ButtonPrimary" : "ButtonPlain", b.width * grow * os, b.height * grow * os).texture;
    Sprite(frame, nullptr, at.x, at.y, fw * pulse, fh * pulse, tint);
    if (hovered) Sprite(frame, nullptr, at.x, at.y, fw * pulse, fh * pulse, {0.4f, 0.55f, 0.9f, 0.22f}, SDL_BLENDMODE_ADD);
}

void SceneRenderer::DrawFocusRing(float x, float y, float w, float h, bool round, float realTime) {
    // A bright ring that breathes, so the keyboard player always sees where they are.
    const float beat = 0.5f + 0.5f * std::sin(realTime * 5.0f);
    const Color colour = Mix(kFocusColour, Color{1, 1, 1, 1}, beat * 0.5f);
    const float grow = 1.0f + 0.03f * beat;
    if (round) {
        const float d = std::min(w, h);
        Glow(x, y, (d + 60.0f) * grow, {colour.r, colour.g, colour.b, 0.25f + 0.15f * beat}, SDL_BLENDMODE_ADD);
        RingAt(x, y, (d + 22.0f) * grow, {colour.r, colour.g, colour.b, 1.0f}, SDL_BLENDMODE_ADD);
        RingAt(x, y, (d + 24.0f) * grow, {1.0f, 1.0f, 1.0f, 0.4f + 0.4f * beat}, SDL_BLENDMODE_ADD);
        return;
    }
    const float rw = w + 20.0f, rh = h + 20.0f;
    Sprite(art_.Picture("FocusRing", rw * outputScale_, rh * outputScale_).texture, nullptr, x, y, rw * grow, rh * grow,
           {colour.r, colour.g, colour.b, 0.7f + 0.3f * beat}, SDL_BLENDMODE_ADD);
}

void SceneRenderer::DrawBar(const UIProgressBar& b, const Placement& at) {
    const float w = b.width * at.scale, h = b.height * at.scale;
    const float left = at.x - w * 0.5f, top = at.y - h * 0.5f;
    FillRect(left - 3, top - 3, w + 6, h + 6, {0.55f, 0.7f, 1.0f, 0.55f});
    FillRect(left - 1.5f, top - 1.5f, w + 3, h + 3, {0.02f, 0.03f, 0.08f, 0.9f});
    const float fill = std::clamp(b.Fill(), 0.0f, 1.0f) * w;
    if (fill > 0.5f) {
        FillGradient(left, top, fill, h, {0.45f, 0.95f, 1.0f, 1.0f}, {0.15f, 0.45f, 0.95f, 1.0f});
        FillRect(left, top, fill, h * 0.35f, {1, 1, 1, 0.22f});
        Glow(left + fill, at.y, h * 2.2f, {0.5f, 0.9f, 1.0f, 0.6f}, SDL_BLENDMODE_ADD);
    }
}

void SceneRenderer::DrawImage(const Entry& e, const Placement& at, float realTime) {
    const UIImage& img = *e.image;
    if (img.picture.empty()) return;
    const float w = img.width * at.scale, h = img.height * at.scale;
    if (w <= 0.0f || h <= 0.0f) return;
    const float os = outputScale_;
    Color tint = img.color;
    if (e.button && !e.button->interactable && e.button->look != ButtonLook::Invisible) tint.a *= kDimmedAlpha;
    const std::string_view name = img.picture;
    if (name == "Fireworks") {
        DrawFireworks(e, at.x, at.y, w, h, static_cast<float>(realTime - e.uiShownAt), tint.a);
        return;
    }
    if (name == "MenuBackdrop") {
        DrawMenuBackdrop(at.x, at.y, w, h, realTime);
        return;
    }
    if (name == "TitleLogo") {
        Sprite(art_.Picture(name, img.width * os, img.height * os).texture, nullptr, at.x, at.y, w, h, tint, SDL_BLENDMODE_ADD);
        // The game's name is the same in every language.
        DrawText(&img.picture, "MARBLE VORTEX", at.x, at.y, h * 0.4f, {1.0f, 0.86f, 0.42f, tint.a}, TextAlign::Center, true,
                 w * 0.92f);
        return;
    }
    if (name == "TutorialHighlight") {
        // The tutorial darkens everything but the thing to touch, which a warm ring marks.
        const float l = at.x - w * 0.5f, r = at.x + w * 0.5f, top = at.y - h * 0.5f, bottom = at.y + h * 0.5f;
        const Color dark{0.0f, 0.01f, 0.04f, 0.62f * tint.a};
        FillRect(0, 0, kRefW, std::max(0.0f, top), dark);
        FillRect(0, bottom, kRefW, std::max(0.0f, kRefH - bottom), dark);
        FillRect(0, top, std::max(0.0f, l), h, dark);
        FillRect(r, top, std::max(0.0f, kRefW - r), h, dark);
        const float beat = 0.5f + 0.5f * std::sin(realTime * 5.0f);
        Glow(at.x, at.y, w * (0.9f + 0.15f * beat), {1.0f, 0.9f, 0.45f, (0.3f + 0.3f * beat) * tint.a}, SDL_BLENDMODE_ADD);
        const float ring = 1.0f + 0.08f * beat;
        Sprite(art_.Picture("FocusRing", w * os, h * os).texture, nullptr, at.x, at.y, w * ring, h * ring,
               {1.0f, 0.9f, 0.5f, tint.a}, SDL_BLENDMODE_ADD);
        return;
    }
    if (name == "NextLevelGlow") {
        const float beat = 0.5f + 0.5f * std::sin(realTime * 3.0f);
        const float grow = 1.0f + 0.06f * beat;
        Sprite(art_.Picture(name, img.width * os, img.height * os).texture, nullptr, at.x, at.y, w * grow, h * grow,
               {tint.r, tint.g, tint.b, tint.a * (0.55f + 0.45f * beat)}, SDL_BLENDMODE_ADD);
        // Sparks run round the card's edge once they are played, so the next level catches the eye
        // among the others.
        if (!e.animator || e.animator->PlayCount() == 0) return;
        constexpr int kSparks = 6;
        const ArtLibrary::Sized spark = art_.Spark(w * 0.1f * os);
        for (int i = 0; i < kSparks; ++i) {
            const float turn = static_cast<float>(realTime) * 0.3f + static_cast<float>(i) / static_cast<float>(kSparks);
            const float a = turn * 2.0f * kPi;
            const float twinkle = 0.5f + 0.5f * std::sin(static_cast<float>(realTime) * 6.0f + static_cast<float>(i) * 1.9f);
            Soft(spark, at.x + std::cos(a) * w * 0.4f, at.y + std::sin(a) * h * 0.4f,
                 {1.0f, 0.93f, 0.65f, tint.a * (0.35f + 0.65f * twinkle)}, SDL_BLENDMODE_ADD);
        }
        return;
    }
    const bool onDisc = e.button && DrawnRound(e) && IsIconPicture(name);
    const float share = onDisc ? kIconOnDisc : 1.0f;
    // Pictures are made at their unscaled size; a growing one (a flying star) is stretched.
    SDL_Texture* tex = art_.Picture(name, img.width * share * os, img.height * share * os).texture;
    const SDL_BlendMode blend = name == "FireRing" ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (!tex) {
        FillRect(at.x - w * 0.5f, at.y - h * 0.5f, w * std::clamp(img.fillAmount, 0.0f, 1.0f), h,
                 {tint.r, tint.g, tint.b, tint.a * 0.8f});
        return;
    }
    if (img.fillAmount < 0.999f) {
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        const float f = std::clamp(img.fillAmount, 0.0f, 1.0f);
        const SDL_Rect src{0, 0, static_cast<int>(static_cast<float>(tw) * f), th};
        Sprite(tex, &src, at.x - w * share * 0.5f + w * share * f * 0.5f, at.y, w * share * f, h * share, tint, blend);
    } else {
        Sprite(tex, nullptr, at.x, at.y, w * share, h * share, tint, blend, at.angle);
    }
}

void SceneRenderer::DrawTextField(const UITextField& field, const Placement& at, float realTime) {
    const float w = field.width * at.scale, h = field.height * at.scale;
    if (w <= 0.0f || h <= 0.0f) return;
    const bool focused = field.IsFocused();
    Sprite(art_.Picture("TextField", field.width * outputScale_, field.height * outputScale_).texture, nullptr, at.x, at.y,
           w, h, {1, 1, 1, field.interactable ? 1.0f : kDimmedAlpha});
    if (focused) DrawFocusRing(at.x, at.y, w, h, false, realTime);

    const float pad = 14.0f * at.scale;
    const float left = at.x - w * 0.5f + pad, inner = w - 2.0f * pad;
    const float size = field.fontSize * at.scale;
    Placement inside = at;
    inside.clip = {static_cast<int>(std::floor(left)), static_cast<int>(std::floor(at.y - h * 0.5f)),
                   static_cast<int>(std::ceil(inner)), static_cast<int>(std::ceil(h))};
    if (at.clipped) SDL_IntersectRect(&at.clip, &inside.clip, &inside.clip);
    inside.clipped = true;
    SetClip(inside);
    if (field.Text().empty()) {
        if (!field.placeholder.empty() && !focused) {
            DrawText(&field.placeholder, field.placeholder, left, at.y, size, {0.62f, 0.68f, 0.85f, 0.75f}, TextAlign::Left,
                     false);
        }
    }
    // A long text slides left so that the caret stays in view.
    const float caretX = text_.Measure(Utf8Prefix(field.Text(), field.Caret()), size, false);
    const float shift = std::max(0.0f, caretX - inner + 3.0f);
    if (!field.Text().empty()) {
        DrawText(&field.Text(), field.Text(), left - shift, at.y, size, {1, 1, 1, 1}, TextAlign::Left, false);
    }
    if (focused && std::fmod(realTime, 1.0f) < 0.6f) {
        FillRect(left - shift + caretX, at.y - size * 0.55f, std::max(2.0f, 2.0f * at.scale), size * 1.1f, {0.8f, 0.95f, 1.0f, 1.0f});
    }
    SetClip(at);
}

void SceneRenderer::DrawFireworks(const Entry& e, float x, float y, float w, float h, float seconds, float alpha) {
    // Bursts one after another over the picture's area, each a ring of sparks that spreads, falls
    // and fades; the show repeats while the object is shown.
    constexpr int kBursts = 6;
    constexpr int kSparks = 22;
    constexpr float kPeriod = 2.4f;
    constexpr float kLife = 1.7f;
    static const std::array<Color, 5> kColours{{{1.0f, 0.8f, 0.3f, 1}, {0.45f, 0.9f, 1.0f, 1}, {1.0f, 0.45f, 0.6f, 1},
                                                {0.6f, 1.0f, 0.5f, 1}, {0.8f, 0.6f, 1.0f, 1}}};
    const auto seed = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(e.object) & 0xffffu);
    for (int b = 0; b < kBursts; ++b) {
        const float local = seconds - static_cast<float>(b) * (kPeriod / kBursts);
        if (local < 0.0f) continue;
        const int cycle = static_cast<int>(std::floor(local / kPeriod));
        const float tb = local - static_cast<float>(cycle) * kPeriod;
        if (tb > kLife) continue;
        const std::uint32_t key = seed * 131u + static_cast<std::uint32_t>(b) * 977u + static_cast<std::uint32_t>(cycle) * 7919u;
        const float cx = x + (Hash01(key) - 0.5f) * w * 0.8f;
        const float cy = y + (Hash01(key + 1u) - 0.5f) * h * 0.6f;
        const Color colour = kColours[HashU(key + 2u) % kColours.size()];
        const float reach = std::min(w, h) * (0.22f + 0.12f * Hash01(key + 3u));
        const float spread = reach * (1.0f - std::exp(-tb * 3.5f));
        const float fall = 28.0f * tb * tb;
        const float fade = (1.0f - tb / kLife) * alpha;
        if (tb < 0.25f) Glow(cx, cy, reach * 0.9f, {colour.r, colour.g, colour.b, (1.0f - tb / 0.25f) * 0.8f * alpha}, SDL_BLENDMODE_ADD);
        for (int s = 0; s < kSparks; ++s) {
            const float a = (static_cast<float>(s) + Hash01(key + 10u + static_cast<std::uint32_t>(s)) * 0.5f) * 2.0f * kPi / kSparks;
            const float r = spread * (0.8f + 0.2f * Hash01(key + 40u + static_cast<std::uint32_t>(s)));
            const float px = cx + std::cos(a) * r, py = cy + std::sin(a) * r + fall;
            SparkAt(px, py, 4.0f + 8.0f * fade, {colour.r, colour.g, colour.b, fade}, SDL_BLENDMODE_ADD);
            SparkAt(cx + std::cos(a) * r * 0.75f, cy + std::sin(a) * r * 0.75f + fall * 0.8f, 3.0f + 4.0f * fade,
                    {colour.r, colour.g, colour.b, fade * 0.5f}, SDL_BLENDMODE_ADD);
        }
    }
}

void SceneRenderer::DrawMenuBackdrop(float x, float y, float w, float h, float realTime) {
    Sprite(art_.MenuNebula(), nullptr, x, y, w, h, {1, 1, 1, 1}, SDL_BLENDMODE_NONE);
    // Stars drift round the middle and slowly inwards, faster the nearer they are, and fade as the
    // vortex takes them; new ones come in from the edge.
    constexpr int kStars = 170;
    const float reach = std::hypot(w, h) * 0.55f;
    for (int i = 0; i < kStars; ++i) {
        const std::uint32_t k = 4000u + static_cast<std::uint32_t>(i) * 31u;
        float inward = Hash01(k) + realTime * (0.006f + 0.01f * Hash01(k + 1u));
        inward -= std::floor(inward);
        const float r = reach * (1.0f - inward) + 8.0f;
        const float spin = 0.03f + 14.0f / (r + 80.0f);
        const float a = Hash01(k + 2u) * 2.0f * kPi + realTime * spin;
        const float px = x + std::cos(a) * r, py = y + std::sin(a) * r * 0.62f;
        if (px < x - w * 0.5f - 8.0f || px > x + w * 0.5f + 8.0f || py < y - h * 0.5f - 8.0f || py > y + h * 0.5f + 8.0f) continue;
        const float twinkle = 0.65f + 0.35f * std::sin(realTime * (1.5f + 2.0f * Hash01(k + 3u)) + static_cast<float>(i));
        const float swallowed = std::clamp((r - 20.0f) / 140.0f, 0.0f, 1.0f);
        const float size = 3.0f + 5.0f * Hash01(k + 4u);
        SparkAt(px, py, size, {0.85f, 0.9f, 1.0f, twinkle * swallowed}, SDL_BLENDMODE_ADD);
    }
    // The vortex: a dark eye with three arms of light winding slowly round it.
    Glow(x, y, 360.0f, {0.45f, 0.3f, 1.0f, 0.3f + 0.08f * std::sin(realTime * 0.8f)}, SDL_BLENDMODE_ADD);
    constexpr int kArms = 3;
    constexpr int kArmLights = 16;
    for (int arm = 0; arm < kArms; ++arm) {
        for (int k = 0; k < kArmLights; ++k) {
            const float f = static_cast<float>(k) / kArmLights;
            const float r = 40.0f + 240.0f * f;
            const float a = static_cast<float>(arm) * 2.0f * kPi / kArms + 2.2f * std::log(r / 40.0f) - realTime * 0.25f;
            const float fade = (1.0f - f) * std::clamp(f * 5.0f, 0.0f, 1.0f);
            Glow(x + std::cos(a) * r, y + std::sin(a) * r * 0.62f, 70.0f - 30.0f * f, {0.55f, 0.5f, 1.0f, 0.22f * fade},
                 SDL_BLENDMODE_ADD);
        }
    }
    Glow(x, y, 130.0f, {0.0f, 0.0f, 0.0f, 0.85f});
}

void SceneRenderer::SetAimGuide(bool shown, Vector2 from, Vector2 to) {
    aimShown_ = shown;
    aimFrom_ = from;
    aimTo_ = to;
}

void SceneRenderer::DrawAimGuide(double realTime) {
    if (!aimShown_) return;
    const float x0 = aimFrom_.x, y0 = kRefH - aimFrom_.y, x1 = aimTo_.x, y1 = kRefH - aimTo_.y;
    constexpr int kDots = 9;
    const float march = static_cast<float>(std::fmod(realTime * 1.5, 1.0));
    for (int i = 0; i < kDots; ++i) {
        const float f = (static_cast<float>(i) + march) / kDots;
        SparkAt(x0 + (x1 - x0) * f, y0 + (y1 - y0) * f, 9.0f, {0.6f, 0.9f, 1.0f, 0.35f + 0.5f * f}, SDL_BLENDMODE_ADD);
    }
    RingAt(x1, y1, 38.0f, {0.7f, 0.95f, 1.0f, 0.9f}, SDL_BLENDMODE_ADD);
}

void SceneRenderer::DrawPauseButton(const Scene& scene) {
    // Until the pause panel brings its own button object, the button the touch filter keeps free
    // is drawn from the level's layout.
    if (scene.FindIncludingInactive("PauseButton")) return;
    const LevelInfo* info = LevelInfo::Find(scene);
    if (!info) return;
    const auto& r = info->level.cannonTargetValidity.pauseButton;
    const float cx = r.x + r.width * 0.5f, cy = kRefH - (r.y + r.height * 0.5f);
    Sprite(art_.Icon("Disc", r.width * outputScale_).texture, nullptr, cx, cy, r.width, r.height, {1, 1, 1, 1});
    DrawIcon("PauseIcon", cx, cy, r.width * 0.5f, r.height * 0.5f);
}

void SceneRenderer::DrawIcon(std::string_view picture, float x, float y, float w, float h, Color tint) {
    if (SDL_Texture* tex = art_.Icon(picture, w * outputScale_).texture) Sprite(tex, nullptr, x, y, w, h, tint);
}

void SceneRenderer::DrawText(const void* owner, std::string_view text, float x, float y, float size, Color colour,
                             TextAlign align, bool bold, float maxWidth) {
    const TextPainter::Line* line = text_.Get(owner, text, size, colour, bold, maxWidth);
    if (!line) return;
    const float w = static_cast<float>(line->width) / text_.Scale();
    const float h = static_cast<float>(line->height) / text_.Scale();
    float left = x - w * 0.5f;
    if (align == TextAlign::Left) left = x;
    if (align == TextAlign::Right) left = x - w;
    SDL_SetTextureAlphaMod(line->texture, static_cast<Uint8>(std::lround(std::clamp(colour.a, 0.0f, 1.0f) * 255.0f)));
    const SDL_FRect dst{left + origin_.x, y - h * 0.5f + origin_.y, w, h};
    SDL_RenderCopyF(renderer_, line->texture, nullptr, &dst);
}

void SceneRenderer::FillRect(float x, float y, float w, float h, Color c) {
    const SDL_Color k = ToSdl(c);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, k.a);
    const SDL_FRect r{x + origin_.x, y + origin_.y, w, h};
    SDL_RenderFillRectF(renderer_, &r);
}

void SceneRenderer::FillGradient(float x, float y, float w, float h, Color top, Color bottom) {
    const SDL_Color a = ToSdl(top), b = ToSdl(bottom);
    const float x0 = x + origin_.x, y0 = y + origin_.y;
    const SDL_Vertex v[4] = {{{x0, y0}, a, {0, 0}}, {{x0 + w, y0}, a, {0, 0}}, {{x0 + w, y0 + h}, b, {0, 0}}, {{x0, y0 + h}, b, {0, 0}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

// --- primitives ---

void SceneRenderer::Sprite(SDL_Texture* texture, const SDL_Rect* source, float cx, float cy, float w, float h, Color tint,
                           SDL_BlendMode blend, float angle) {
    if (!texture || w <= 0.0f || h <= 0.0f || tint.a <= 0.0f) return;
    const SDL_Color k = ToSdl(tint);
    SDL_SetTextureColorMod(texture, k.r, k.g, k.b);
    SDL_SetTextureAlphaMod(texture, k.a);
    SDL_SetTextureBlendMode(texture, blend);
    const SDL_FRect dst{cx - w * 0.5f + origin_.x, cy - h * 0.5f + origin_.y, w, h};
    if (angle == 0.0f) {
        SDL_RenderCopyF(renderer_, texture, source, &dst);
    } else {
        SDL_RenderCopyExF(renderer_, texture, source, &dst, angle, nullptr, SDL_FLIP_NONE);
    }
}

void SceneRenderer::Soft(ArtLibrary::Sized picture, float cx, float cy, Color tint, SDL_BlendMode blend) {
    const float size = static_cast<float>(picture.pixels) / outputScale_;
    Sprite(picture.texture, nullptr, cx, cy, size, size, tint, blend);
}

void SceneRenderer::Glow(float cx, float cy, float size, Color tint, SDL_BlendMode blend) {
    Soft(art_.Glow(size * outputScale_), cx, cy, tint, blend);
}

void SceneRenderer::SparkAt(float cx, float cy, float size, Color tint, SDL_BlendMode blend) {
    Soft(art_.Spark(size * outputScale_), cx, cy, tint, blend);
}

void SceneRenderer::RingAt(float cx, float cy, float size, Color tint, SDL_BlendMode blend) {
    Soft(art_.Ring(size * outputScale_), cx, cy, tint, blend);
}

void SceneRenderer::Frame(const ArtLibrary::Frames& frames, float cx, float cy, float angle, Color tint, SDL_BlendMode blend) {
    if (!frames.texture) return;
    const SDL_Rect source = ArtLibrary::FrameAt(frames, angle);
    const float size = static_cast<float>(frames.frame) / outputScale_;
    Sprite(frames.texture, &source, cx, cy, size, size, tint, blend);
}

void SceneRenderer::Quad(SDL_Texture* texture, float cx, float cy, float w, float h, float angle, Color tint,
                         SDL_BlendMode blend, float pivotX) {
    if (!texture || tint.a <= 0.0f) return;
    const float c = std::cos(angle), s = std::sin(angle);
    const float x0 = -pivotX * w, x1 = (1.0f - pivotX) * w, y0 = -0.5f * h, y1 = 0.5f * h;
    const SDL_Color k = ToSdl(tint);
    auto corner = [&](float lx, float ly, float u, float v) {
        return SDL_Vertex{{cx + lx * c - ly * s + origin_.x, cy + lx * s + ly * c + origin_.y}, k, {u, v}};
    };
    const SDL_Vertex v[4] = {corner(x0, y0, 0, 0), corner(x1, y0, 1, 0), corner(x1, y1, 1, 1), corner(x0, y1, 0, 1)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_RenderGeometry(renderer_, texture, v, 4, idx, 6);
}

}  // namespace vortex::app
