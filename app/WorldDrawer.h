// Draws the playfield's own things: the level's picture (the world's sky and the tracks as lit
// grooves, made once per level), the spinning holes with their danger glow, the portals and the
// relocation spots, the chain balls rolling with their symbols, ice and question marks, the track
// markers, the turret with its flames, shots and power balls, pick-ups and the victory flags.
#pragma once

#include "DrawEntry.h"
#include "SceneCanvas.h"

#include <vector>

namespace vortex {
class Scene;
}

namespace vortex::app {

class WorldDrawer {
public:
    WorldDrawer(SceneCanvas& canvas, const DrawList& list) : c_(canvas), list_(list) {}
    ~WorldDrawer();
    WorldDrawer(const WorldDrawer&) = delete;
    WorldDrawer& operator=(const WorldDrawer&) = delete;

    /// A new scene: no flags, its world's look, its picture made again.
    void ResetForScene(const Scene* scene, double realTime);
    /// The level's picture is made again on the next draw (new render targets, a new scale).
    void InvalidateStaticLayer() { staticDirty_ = true; }
    /// Drops the level's picture (the renderer is going or was reset).
    void ReleaseTextures();
    /// A victory flag stands at a world point from now on.
    void AddVictoryFlag(Vector3 world, double realTime);

    /// The level's picture across the screen, made first when needed.
    void DrawStaticLayer(const Scene& scene);

    void DrawBall(DrawEntry& e);
    void DrawIce(const DrawEntry& e);
    void DrawQuestionMark(const DrawEntry& e, double realTime);
    void DrawMarker(const DrawEntry& e, double realTime);
    void DrawCannon(const DrawEntry& e, double realTime);
    void DrawThruster(const DrawEntry& e, double realTime);
    void DrawPowerBall(const DrawEntry& e, SDL_Texture* picture, float sizeUnits, double realTime);
    void DrawHole(const DrawEntry& e, double realTime);
    void DrawPortal(const DrawEntry& e, double realTime);
    void DrawPickUp(const DrawEntry& e, double realTime);
    // A relocation spot: a ring to move to, or a faint disc under the cannon that stands on it.
    void DrawMoveSpot(const DrawEntry& e, double realTime);
    void DrawFlags(const Scene& scene, double realTime);

private:
    struct Flag {
        Vector3 at;
        double plantedAt = -1.0;  // real seconds; < 0 until the marker passes
        double addedAt = 0.0;
    };

    void BuildStaticLayer(const Engine& engine, const Scene& scene);
    // Danger near a hole: a red glow pulsing faster as the front ball of the chain ending there nears it.
    float HoleDanger(const DrawEntry& hole) const;
    void DrawHoleDanger(const DrawEntry& hole, Vector2 p, float t);

    SceneCanvas& c_;
    const DrawList& list_;
    SDL_Texture* staticLayer_ = nullptr;
    bool staticDirty_ = true;
    int world_ = 1;
    std::vector<Flag> flags_;
};

}  // namespace vortex::app
