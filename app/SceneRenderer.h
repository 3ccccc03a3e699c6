// Draws the running scene into the window (or a screenshot): the world's sky and the tracks as lit
// grooves (made once per level into one picture), the spinning holes and the portals, the chain
// balls rolling with their symbols, ice and question marks, the turret with its flames, shots,
// beams, pick-ups, pops and explosions, victory flags, and on top the screen canvas: panels with
// their backdrops, buttons in their looks and states (hovered, pressed, focused, dimmed), texts,
// pictures, bars and text fields, with scroll views' contents kept inside their viewports. It reads
// scene objects by their components and picture kinds, so whatever a subsystem adds with a
// Renderer or a UI component shows up without changes here.
#pragma once

#include "ArtLibrary.h"
#include "TextPainter.h"

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vortex {
class Animator;
class BallMovement;
class CameraShake;
class Cannon;
class Engine;
class GameObject;
class PathCreator;
class Renderer;
class Scene;
class UIButton;
class UIImage;
class UIPanel;
class UIProgressBar;
class UIText;
class UITextField;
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
    float OutputScale() const { return outputScale_; }
    /// Draws the engine's active scene (the caller clears and presents).
    void Draw(const Engine& engine);
    /// Follows the scene without drawing (how far balls rolled, when effects began), for frames
    /// that are run but not shown, so that the one drawn at the end looks as if all were.
    void Observe(const Engine& engine);
    /// The renderer lost its render targets: the level's picture is made again on the next draw.
    void InvalidateStaticLayer() { staticDirty_ = true; }
    /// Drops every texture this renderer made (the renderer is going or was reset).
    void ReleaseTextures();
    /// A victory flag stands at a world point from now on (the level's "WonPointLocation").
    void AddVictoryFlag(Vector3 world);
    /// Shows (or hides) the controller's aim: a dotted line from the cannon to the aimed point
    /// (reference pixels, origin bottom-left).
    void SetAimGuide(bool shown, Vector2 from = {}, Vector2 to = {});

    // --- drawing helpers for the interface (reference pixels, origin top-left) ---
    /// A filled rectangle, straight alpha.
    void FillRect(float x, float y, float w, float h, Color colour);
    /// A vertical gradient rectangle.
    void FillGradient(float x, float y, float w, float h, Color top, Color bottom);
    /// A line of text centred (or aligned) at x, with its middle at y; size in reference pixels;
    /// maxWidth (0 for none) shrinks a longer line to fit.
    void DrawText(const void* owner, std::string_view text, float x, float y, float size, Color colour, TextAlign align,
                  bool bold = true, float maxWidth = 0.0f);
    /// A named interface picture centred at (x, y), w x h reference pixels.
    void DrawIcon(std::string_view picture, float x, float y, float w, float h, Color tint = {1, 1, 1, 1});
    ArtLibrary& Art() { return art_; }

private:
    enum class Kind : std::uint8_t {
        None, ChainBall, Shot, Ice, QuestionMark, Marker, Effect, Cannon, Bomb, Paint, LightningBall, LightningBeam,
        BlackHole, Portal, Thruster, PickUp, IceBurst, Hazard, HazardBar, HazardBeam, MoveSpot,
    };
    struct Entry {
        GameObject* object = nullptr;
        Renderer* renderer = nullptr;
        Animator* animator = nullptr;
        BallMovement* movement = nullptr;
        vortex::Cannon* cannon = nullptr;
        UIText* text = nullptr;
        UIImage* image = nullptr;
        UIProgressBar* bar = nullptr;
        UIPanel* panel = nullptr;
        UIButton* button = nullptr;
        UITextField* field = nullptr;
        bool uiWasActive = false;
        double uiShownAt = 0.0;  // real seconds: when the interface object was last shown
        Kind kind = Kind::None;
        int iceLevel = 0;
        int effectStyle = 0;
        std::uint32_t generation = 0;
        bool wasActive = false;
        bool hasLast = false;
        double shownAtGame = 0.0;
        double shownAtReal = 0.0;
        Vector3 last;
        float direction = 0.0f;  // radians, screen space (y down)
        float roll = 0.0f;       // radians
        const Material* atlasMaterial = nullptr;
        const ArtLibrary::BallAtlas* atlas = nullptr;
        std::uint32_t atlasGeneration = 0;
        int trailHead = 0;
        int trailCount = 0;
        std::array<Vector3, 12> trail{};
    };
    struct Flag {
        Vector3 at;
        double plantedAt = -1.0;  // real seconds; < 0 until the marker passes
        double addedAt = 0.0;
    };
    enum Layer { kHoles, kChain, kOverlays, kPickUps, kMarkers, kCannon, kShots, kBeams, kEffects, kLayerCount };

    void ResetForScene(const Scene* scene);
    void Scan(const Scene& scene);
    void Classify(Entry& e) const;
    void Track(Entry& e, double gameTime, double realTime);
    void BuildStaticLayer(const Engine& engine, const Scene& scene);

    // World drawing (world positions; the shake and the camera are applied inside).
    Vector2 ToPixels(Vector3 world) const;
    float UnitPixels() const { return unitPixels_; }
    void DrawBall(Entry& e);
    void DrawIce(const Entry& e);
    void DrawQuestionMark(const Entry& e, double realTime);
    void DrawMarker(const Entry& e, double realTime);
    void DrawEffect(const Entry& e, double gameTime);
    void DrawCannon(const Entry& e, double realTime);
    void DrawThruster(const Entry& e, double realTime);
    void DrawPowerBall(const Entry& e, SDL_Texture* picture, float sizeUnits, double realTime);
    void DrawBeam(const Entry& e, double gameTime);
    void DrawHole(const Entry& e, double realTime);
    void DrawPortal(const Entry& e, double realTime);
    void DrawPickUp(const Entry& e, double realTime);
    // Danger near a hole: a red glow pulsing faster as the front ball of the chain ending there nears it.
    float HoleDanger(const Entry& hole) const;
    void DrawHoleDanger(const Entry& hole, Vector2 p, float t);
    // A relocation spot: a ring to move to, or a faint disc under the cannon that stands on it.
    void DrawMoveSpot(const Entry& e, double realTime);
    void DrawIceBurst(const Entry& e);
    /// Enemies, bosses, mines, walls, frost bombs and their bars and beams.
    void DrawHazard(const Entry& e, double realTime);
    void DrawHazardBar(const Entry& e);
    void DrawFrostBeam(const Entry& e, double realTime);
    void DrawFlags(const Scene& scene, double realTime);
    void DrawInterface(const Scene& scene, double realTime);
    void DrawPauseButton(const Scene& scene);
    void DrawAimGuide(double realTime);

    // The screen canvas: where an interface object is drawn this frame.
    struct Placement {
        float x = 0.0f, y = 0.0f;  // centre, reference pixels, origin top-left
        float scale = 1.0f;        // the object's scale, times the press shrink of its button
        float angle = 0.0f;        // degrees, clockwise on screen
        bool clipped = false;      // inside a scroll view: drawn only within clip
        SDL_Rect clip{};
    };
    Placement Place(const Entry& e) const;
    void SetClip(const Placement& at);
    void DrawPanel(const UIPanel& panel, const Placement& at);
    void DrawButtonFrame(const Entry& e, const Placement& at, float realTime);
    void DrawFocusRing(float x, float y, float w, float h, bool round, float realTime);
    void DrawImage(const Entry& e, const Placement& at, float realTime);
    void DrawBar(const UIProgressBar& bar, const Placement& at);
    void DrawTextField(const UITextField& field, const Placement& at, float realTime);
    void DrawFireworks(const Entry& e, float x, float y, float w, float h, float seconds, float alpha);
    void DrawMenuBackdrop(float x, float y, float w, float h, float realTime);
    /// True when a button is drawn as a disc behind its own icon (Round, or a Plain button that is
    /// only a square icon, as the level's booster bar is).
    static bool DrawnRound(const Entry& e);

    // Primitives in reference pixels (origin top-left); angle in degrees, clockwise on screen.
    void Sprite(SDL_Texture* texture, const SDL_Rect* source, float cx, float cy, float w, float h, Color tint,
                SDL_BlendMode blend = SDL_BLENDMODE_BLEND, float angle = 0.0f);
    /// Soft lights at the nearest prepared size (never stretched); size in reference pixels.
    void Glow(float cx, float cy, float size, Color tint, SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
    void SparkAt(float cx, float cy, float size, Color tint, SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
    void RingAt(float cx, float cy, float size, Color tint, SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
    void Soft(ArtLibrary::Sized picture, float cx, float cy, Color tint, SDL_BlendMode blend);
    /// The frame of a turning picture for angle (radians), at its prepared size.
    void Frame(const ArtLibrary::Frames& frames, float cx, float cy, float angle, Color tint, SDL_BlendMode blend);
    /// A filled box (a wall, a barrel) centred at (cx, cy), turned by angle (radians).
    void Box(float cx, float cy, float length, float thickness, float angle, Color core, Color edge, float pivotX = 0.5f);
    /// A glowing line through points (reference pixels): a soft wide glow and a bright core.
    void BeamLine(const SDL_FPoint* points, int count, float width, Color colour);
    void Quad(SDL_Texture* texture, float cx, float cy, float w, float h, float angleRadians, Color tint,
              SDL_BlendMode blend, float pivotX = 0.5f);

    SDL_Renderer* renderer_;
    ArtLibrary& art_;
    TextPainter& text_;
    float outputScale_ = 1.0f;
    float unitPixels_ = 40.0f;   // reference pixels per world unit
    const Engine* engine_ = nullptr;
    Vector2 shake_;               // reference pixels, while drawing the playfield
    Vector2 observedShake_;       // the camera shake of this frame
    Vector2 origin_;              // added to every drawn point (the static layer's margin)

    const Scene* scene_ = nullptr;
    std::int64_t lastSceneFrame_ = -1;
    std::vector<Entry> entries_;
    std::array<std::vector<int>, kLayerCount> layers_;
    std::vector<int> interface_;
    std::vector<Flag> flags_;
    std::vector<int> markers_;
    std::uint32_t artGeneration_ = 1;
    bool aimShown_ = false;
    Vector2 aimFrom_, aimTo_;
    float preparedUnit_ = 0.0f;

    SDL_Texture* staticLayer_ = nullptr;
    bool staticDirty_ = true;
    int world_ = 1;
    double sceneShownAt_ = 0.0;
    // Scratch buffers reused every frame.
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace vortex::app
