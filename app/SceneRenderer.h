// Draws the running scene into the window (or a screenshot). It follows the scene's objects from
// frame to frame, sorts them into layers by their draw kinds (set by the builders from what each
// object is, never from its name) and has its drawers paint them back to front: the world (the
// level's picture, holes, balls, the cannon, pick-ups), the hazards, the effects, and on top the
// interface. Whatever a subsystem adds with a Renderer or a UI component shows up without changes
// here.
#pragma once

#include "ArtLibrary.h"
#include "DrawEntry.h"
#include "EffectsDrawer.h"
#include "HazardDrawer.h"
#include "InterfaceDrawer.h"
#include "SceneCanvas.h"
#include "TextPainter.h"
#include "WorldDrawer.h"

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <SDL.h>

#include <cstdint>
#include <string_view>

namespace vortex {
class Engine;
class Scene;
enum class TextAlign;
}  // namespace vortex

namespace vortex::app {

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, ArtLibrary& art, TextPainter& text);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Output pixels per reference pixel (1 for a 1280 x 720 target, 2 for a doubled window).
    void SetOutputScale(float scale);
    float OutputScale() const { return canvas_.outputScale; }
    /// Draws the engine's active scene (the caller clears and presents).
    void Draw(const Engine& engine);
    /// Follows the scene without drawing (how far balls rolled, when effects began), for frames
    /// that are run but not shown, so that the one drawn at the end looks as if all were.
    void Observe(const Engine& engine);
    /// The renderer lost its render targets: the level's picture is made again on the next draw.
    void InvalidateStaticLayer() { world_.InvalidateStaticLayer(); }
    /// Drops every texture this renderer made (the renderer is going or was reset).
    void ReleaseTextures();
    /// A victory flag stands at a world point from now on (the level's "WonPointLocation").
    void AddVictoryFlag(Vector3 world);
    /// Shows (or hides) the controller's aim: a dotted line from the cannon to the aimed point
    /// (reference pixels, origin bottom-left).
    void SetAimGuide(bool shown, Vector2 from = {}, Vector2 to = {}) { interface_.SetAimGuide(shown, from, to); }

    // --- drawing helpers for the interface (reference pixels, origin top-left) ---
    void FillRect(float x, float y, float w, float h, Color colour) { canvas_.FillRect(x, y, w, h, colour); }
    void FillGradient(float x, float y, float w, float h, Color top, Color bottom) {
        canvas_.FillGradient(x, y, w, h, top, bottom);
    }
    void DrawText(const void* owner, std::string_view text, float x, float y, float size, Color colour, TextAlign align,
                  bool bold = true, float maxWidth = 0.0f) {
        canvas_.DrawText(owner, text, x, y, size, colour, align, bold, maxWidth);
    }
    void DrawIcon(std::string_view picture, float x, float y, float w, float h, Color tint = {1, 1, 1, 1}) {
        canvas_.DrawIcon(picture, x, y, w, h, tint);
    }
    ArtLibrary& Art() { return canvas_.art; }

private:
    void ResetForScene(const Scene* scene);
    void Scan(const Scene& scene);
    void Track(DrawEntry& e, double gameTime, double realTime);
    void DrawPlayfield(const Scene& scene, double gameTime, double realTime);

    SceneCanvas canvas_;
    DrawList list_;
    WorldDrawer world_;
    HazardDrawer hazards_;
    EffectsDrawer effects_;
    InterfaceDrawer interface_;
    Vector2 observedShake_;  // the camera shake of this frame
    const Scene* scene_ = nullptr;
    std::int64_t lastSceneFrame_ = -1;
    float preparedUnit_ = 0.0f;
    double sceneShownAt_ = 0.0;
};

}  // namespace vortex::app
