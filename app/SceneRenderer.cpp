/*
 * Keeps a lasting list of draw entries beside the scene's objects and paints from it. Draw first
 * runs Observe, which notices a new scene, prepares art for the current scale, adds new objects,
 * updates their motion and sorts their indices into layers; DrawPlayfield then paints those
 * layers, followed by the interface, the ads and the fade. Entry i stands for object i of the
 * scene, which holds because Scan only appends and ResetForScene empties the list. A preparedUnit_
 * of zero is the signal that the next Observe must prepare the art again.
 */
#include "SceneRenderer.h"

#include "AdPainter.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/CameraShake.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace vortex::app {

namespace {
// A ball rolls one radian per half unit it travels (it is one unit across).
constexpr float kBallRadius = 0.5f;
constexpr float kFadeInSeconds = 0.4f;
}  // namespace

// The drawers are built from canvas_ and list_, so those two members must stay declared ahead of
// them.
SceneRenderer::SceneRenderer(SDL_Renderer* renderer, ArtLibrary& art, TextPainter& text)
    : canvas_(renderer, art, text), world_(canvas_, list_), hazards_(canvas_), effects_(canvas_),
      interface_(canvas_, list_) {
    for (auto& layer : list_.layers) layer.reserve(256);
}

SceneRenderer::~SceneRenderer() { ReleaseTextures(); }

void SceneRenderer::ReleaseTextures() {
    world_.ReleaseTextures();
    // Together with the zeroed preparedUnit_ this marks the prepared art as stale; the next
    // Observe with a scene prepares it again and raises the generation once more.
    ++canvas_.artGeneration;
    preparedUnit_ = 0.0f;
}

void SceneRenderer::SetOutputScale(float scale) {
    scale = std::clamp(scale, 0.25f, 4.0f);
    // Setting the same scale repeatedly costs nothing, as the art and the level's picture are
    // kept.
    if (std::fabs(scale - canvas_.outputScale) < 0.001f) return;
    canvas_.outputScale = scale;
    world_.InvalidateStaticLayer();
    // Zero forces the preparation even for a small change: at 40 pixels per unit, going from 1 to
    // 1.005 moves the unit by only 0.2, below the tolerance in Observe.
    preparedUnit_ = 0.0f;
}

void SceneRenderer::AddVictoryFlag(Vector3 world) {
    // Before the first Observe there is no engine to read a clock from, so the flag's time is 0.
    world_.AddVictoryFlag(world, canvas_.engine ? canvas_.engine->time.RealTime() : 0.0);
}

// --- the scene's objects ---

void SceneRenderer::ResetForScene(const Scene* scene) {
    scene_ = scene;
    list_.entries.clear();
    const double now = canvas_.engine ? canvas_.engine->time.RealTime() : 0.0;
    // Restarts the fade from black that Draw lays over the finished picture.
    sceneShownAt_ = now;
    world_.ResetForScene(scene, now);
}

void SceneRenderer::Scan(const Scene& scene) {
    const auto& objects = scene.Objects();
    // Starts at the number of entries, so only objects added since the last call are classified,
    // and each one's kind is settled when it is first seen.
    for (std::size_t i = list_.entries.size(); i < objects.size(); ++i) list_.entries.push_back(ClassifyForDrawing(*objects[i]));
}

// Notices (re)appearances and follows movement: where a ball heads and how far it has rolled.
void SceneRenderer::Track(DrawEntry& e, double gameTime, double realTime) {
    GameObject& o = *e.object;
    // A changed generation means the object was reused, even if it was never seen inactive. Its
    // old position is forgotten so that the move to the new place adds no roll, and its clocks and
    // trail start afresh.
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
            // The angle is for a screen whose y points down, hence the negated z: movement along
            // +x gives 0, along +z a quarter turn upwards. Standing still keeps the last
            // direction.
            e.direction = std::atan2(-dz, dx);
            // A move of 0.25 units adds 0.5 radians.
            e.roll += moved / kBallRadius;
        }
    }
    e.last = p;
    e.hasLast = true;
    if (e.kind == DrawKind::Marker) {
        // The trail is a ring: trailHead is the next slot to write, so once it is full the oldest
        // point is overwritten. trailCount says how many slots hold points since the last
        // appearance.
        e.trail[static_cast<std::size_t>(e.trailHead)] = p;
        e.trailHead = (e.trailHead + 1) % static_cast<int>(e.trail.size());
        e.trailCount = std::min(e.trailCount + 1, static_cast<int>(e.trail.size()));
    }
}

// --- one frame ---

void SceneRenderer::Observe(const Engine& engine) {
    // Set before any reset, since ResetForScene reads the time through it.
    canvas_.engine = &engine;
    const Scene* scene = engine.ActiveScene();
    const std::int64_t sceneFrame = engine.time.SceneFrameCount();
    // A different pointer is not the only sign of a new scene: a frame count that went back or a
    // list of objects that shrank also shows that the entries no longer match.
    if (scene != scene_ || sceneFrame < lastSceneFrame_ || (scene && scene->Objects().size() < list_.entries.size())) {
        ResetForScene(scene);
    }
    lastSceneFrame_ = sceneFrame;
    if (!scene) return;

    canvas_.unitPixels = engine.camera.PixelsPerUnit();
    // Output pixels per world unit, the size art is prepared at: 40 reference pixels at a scale of
    // 2 make 80. Differences up to a quarter pixel keep the present art.
    const float unit = canvas_.unitPixels * canvas_.outputScale;
    if (std::fabs(preparedUnit_ - unit) > 0.25f) {
        canvas_.art.Prepare(unit, canvas_.outputScale);
        canvas_.textPainter.SetScale(canvas_.outputScale);
        preparedUnit_ = unit;
        ++canvas_.artGeneration;
        world_.InvalidateStaticLayer();
    }

    Scan(*scene);
    const double gameTime = engine.time.GameTime();
    const double realTime = engine.time.RealTime();

    // The layers hold only indices and are filled anew each frame; what must last between frames
    // lives in the entries.
    for (auto& layer : list_.layers) layer.clear();
    list_.interface.clear();
    list_.markers.clear();
    CameraShake* shake = nullptr;
    for (int i = 0; i < static_cast<int>(list_.entries.size()); ++i) {
        DrawEntry& e = list_.At(i);
        if (!e.object->ActiveInHierarchy()) {
            // Clearing the flags makes the next activation count as a new appearance, with fresh
            // start times.
            e.wasActive = false;
            e.uiWasActive = false;
            continue;
        }
        // The first active object that carries a CameraShake supplies the shake; later ones are
        // not asked.
        if (!shake) shake = e.object->GetComponent<CameraShake>();
        // Interface parts are listed apart from the layers, and an object may be in both, so the
        // loop goes on to its kind.
        if (e.text || e.image || e.bar || e.panel || e.button || e.field) {
            list_.interface.push_back(i);
            if (!e.uiWasActive) {
                e.uiWasActive = true;
                e.uiShownAt = realTime;
            }
        }
        if (e.kind == DrawKind::None) continue;
        // A hidden renderer is passed over before Track, so roll and trail stand still. wasActive
        // stays set, so showing it again does not by itself restart its times.
        if (e.renderer && !e.renderer->visible) continue;
        Track(e, gameTime, realTime);
        switch (e.kind) {
            case DrawKind::BlackHole:
            case DrawKind::Portal:
            case DrawKind::MoveSpot: list_.layers[kHoles].push_back(i); break;
            case DrawKind::ChainBall: list_.layers[kChain].push_back(i); break;
            case DrawKind::Ice:
            case DrawKind::QuestionMark: list_.layers[kOverlays].push_back(i); break;
            case DrawKind::PickUp:
            case DrawKind::Hazard: list_.layers[kPickUps].push_back(i); break;
            case DrawKind::HazardBar: list_.layers[kEffects].push_back(i); break;
            case DrawKind::HazardBeam: list_.layers[kBeams].push_back(i); break;
            case DrawKind::Marker:
                list_.layers[kMarkers].push_back(i);
                list_.markers.push_back(i);
                break;
            case DrawKind::Cannon:
            case DrawKind::Thruster: list_.layers[kCannon].push_back(i); break;
            case DrawKind::Shot:
            case DrawKind::Bomb:
            case DrawKind::Paint:
            case DrawKind::LightningBall: list_.layers[kShots].push_back(i); break;
            case DrawKind::LightningBeam: list_.layers[kBeams].push_back(i); break;
            case DrawKind::Effect:
            case DrawKind::IceBurst: list_.layers[kEffects].push_back(i); break;
            case DrawKind::None: break;
        }
    }
    const Vector3 offset = shake ? shake->Offset() : Vector3{};
    // World units become reference pixels, with z negated because the canvas's y points down. The
    // clamp keeps the shift within the level picture's margin: 0.5 units at 40 pixels would be 20
    // and becomes 18.
    observedShake_ = {std::clamp(offset.x * canvas_.unitPixels, -kStaticMargin, kStaticMargin),
                      std::clamp(-offset.z * canvas_.unitPixels, -kStaticMargin, kStaticMargin)};
}

// The playfield back to front, each layer by its drawer.
void SceneRenderer::DrawPlayfield(const Scene& scene, double gameTime, double realTime) {
    world_.DrawStaticLayer(scene);
    for (int i : list_.layers[kHoles]) {
        const DrawEntry& e = list_.At(i);
        if (e.kind == DrawKind::BlackHole) world_.DrawHole(e, realTime);
        else if (e.kind == DrawKind::MoveSpot) world_.DrawMoveSpot(e, realTime);
        else world_.DrawPortal(e, realTime);
    }
    for (int i : list_.layers[kChain]) world_.DrawBall(list_.At(i));
    for (int i : list_.layers[kOverlays]) {
        const DrawEntry& e = list_.At(i);
        if (e.kind == DrawKind::Ice) world_.DrawIce(e); else world_.DrawQuestionMark(e, realTime);
    }
    for (int i : list_.layers[kPickUps]) {
        const DrawEntry& e = list_.At(i);
        if (e.kind == DrawKind::PickUp) world_.DrawPickUp(e, realTime); else hazards_.DrawHazard(e, realTime);
    }
    world_.DrawFlags(scene, realTime);
    for (int i : list_.layers[kMarkers]) world_.DrawMarker(list_.At(i), realTime);
    // The layer is walked twice so that thrusters lie beneath the cannon whatever their order in
    // the scene.
    for (int i : list_.layers[kCannon]) {
        const DrawEntry& e = list_.At(i);
        if (e.kind == DrawKind::Thruster) world_.DrawThruster(e, realTime);
    }
    for (int i : list_.layers[kCannon]) {
        const DrawEntry& e = list_.At(i);
        if (e.kind == DrawKind::Cannon) world_.DrawCannon(e, realTime);
    }
    ArtLibrary& art = canvas_.art;
    for (int i : list_.layers[kShots]) {
        DrawEntry& e = list_.At(i);
        const float scale = e.object->transform().LossyScale().x;
        switch (e.kind) {
            case DrawKind::Shot: world_.DrawBall(e); break;
            // The bomb sits at a fixed small scale; its picture is drawn at a ball's size.
            case DrawKind::Bomb: world_.DrawPowerBall(e, art.Bomb(), scale * 8.0f, realTime); break;
            case DrawKind::Paint: world_.DrawPowerBall(e, art.PaintBall(), scale, realTime); break;
            case DrawKind::LightningBall: world_.DrawPowerBall(e, art.LightningBall(), scale, realTime); break;
            default: break;
        }
    }
    for (int i : list_.layers[kBeams]) {
        const DrawEntry& e = list_.At(i);
        // Both kinds of beam share this layer in scene order, but the frost beam is drawn by real
        // time and the lightning by game time.
        if (e.kind == DrawKind::HazardBeam) hazards_.DrawFrostBeam(e, realTime); else effects_.DrawBeam(e, gameTime);
    }
    for (int i : list_.layers[kEffects]) {
        const DrawEntry& e = list_.At(i);
        if (e.kind == DrawKind::IceBurst) {
            effects_.DrawIceBurst(e);
        } else if (e.kind == DrawKind::HazardBar) {
            hazards_.DrawHazardBar(e);
        } else {
            effects_.DrawEffect(e, gameTime);
        }
    }
}

void SceneRenderer::Draw(const Engine& engine) {
    Observe(engine);
    const Scene* scene = engine.ActiveScene();
    if (!scene) return;
    const double gameTime = engine.time.GameTime();
    const double realTime = engine.time.RealTime();

    canvas_.shake = observedShake_;
    DrawPlayfield(*scene, gameTime, realTime);
    // The shake is for the playfield alone; it is cleared here so that points the interface sends
    // through ToPixels hold still.
    canvas_.shake = {0.0f, 0.0f};
    interface_.DrawAimGuide(realTime);
    interface_.DrawInterface(realTime);
    PaintAds(*this, engine);

    // The enter transition: each scene fades in from black.
    const float sinceShown = static_cast<float>(realTime - sceneShownAt_);
    // Drawn last, so the black covers the interface and the ads too. At 0.1 seconds its alpha is 1
    // - 0.1 / 0.4 = 0.75, and from 0.4 seconds on it is not drawn.
    if (sinceShown < kFadeInSeconds) canvas_.FillRect(0, 0, kRefW, kRefH, {0, 0, 0, 1.0f - sinceShown / kFadeInSeconds});
    canvas_.textPainter.EndFrame();
}

}  // namespace vortex::app
