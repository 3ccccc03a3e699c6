// Every picture of the game, drawn by our own code when the program starts: the balls (one atlas
// per colour with the ball rolling in eight directions, sixteen steps a turn, its symbol on top),
// ice and question-mark shells, the vortex, portals, the turret, flames, flags, glows, interface
// icons and the four worlds' skies. Pictures are made at the pixel size they are shown at and made
// again when that size changes (a resized window, a level with another camera).
#pragma once

#include "platform/render/Material.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace vortex::app {

class ArtLibrary {
public:
    /// Rolling steps per full turn, and travel directions over half a turn.
    static constexpr int kRollSteps = 16;
    static constexpr int kDirections = 8;

    explicit ArtLibrary(SDL_Renderer* renderer);
    ~ArtLibrary() { Release(); }
    ArtLibrary(const ArtLibrary&) = delete;
    ArtLibrary& operator=(const ArtLibrary&) = delete;

    /// Sets the scale of the pictures: unitPixels output pixels per world unit and uiScale output
    /// pixels per reference pixel. Pictures of another scale are dropped and made again when next
    /// drawn; nothing changes when both are what they were.
    void Prepare(float unitPixels, float uiScale);
    /// Drops every texture (the renderer lost them, or the program ends).
    void Release();

    /// One colour's ball atlas: kRollSteps columns (roll) by kDirections rows (travel direction).
    struct BallAtlas {
        SDL_Texture* texture = nullptr;
        int frame = 0;  // pixels per frame side
    };
    /// The atlas of a ball colour with its symbol (0-8); lava marks the black ball's glowing cracks.
    const BallAtlas& Ball(Color colour, int symbol, bool lava);
    /// Picks the frame for a travel direction (radians, screen space, y down) and roll (radians).
    static SDL_Rect BallFrame(const BallAtlas& atlas, float directionRadians, float rollRadians);

    /// A picture made at a given pixel size, to be drawn at exactly that size.
    struct Sized {
        SDL_Texture* texture = nullptr;
        int pixels = 0;
    };
    /// Soft round light, a small sharp spark, a thin glowing ring: white, for tinting, at the
    /// nearest of a ladder of sizes (a quarter apart) to outputPixels.
    Sized Glow(float outputPixels) { return Ladder(0, outputPixels); }
    Sized Spark(float outputPixels) { return Ladder(1, outputPixels); }
    Sized Ring(float outputPixels) { return Ladder(2, outputPixels); }

    /// A picture turning in place, as a grid of frames covering one period of its symmetry.
    struct Frames {
        SDL_Texture* texture = nullptr;
        int frame = 0;        // pixels per frame side
        int columns = 1;
        int count = 1;
        float period = 6.2831853f;  // radians one period turns through
    };
    /// The frame showing the picture turned by angle (radians, clockwise on screen).
    static SDL_Rect FrameAt(const Frames& frames, float angle);
    /// The hole's dark core with its swirl, and the brighter arms turning over it.
    const Frames& Vortex() { return Shared().vortex_; }
    const Frames& VortexArms() { return Shared().vortexArms_; }
    /// The start portal's ring.
    const Frames& Portal() { return Shared().portal_; }
    SDL_Texture* Ice(int level) { return Shared().ice_[static_cast<std::size_t>(level < 1 ? 0 : (level > 4 ? 3 : level - 1))]; }
    SDL_Texture* QuestionShell() { return Shared().questionShell_; }
    SDL_Texture* Turret(bool frozen) { return frozen ? Shared().turretFrozen_ : Shared().turret_; }
    /// Where the turret's pivot sits in its texture, as shares of its width and height.
    static constexpr float kTurretPivotX = 1.0f / 3.0f;
    static constexpr float kTurretWidthUnits = 3.0f;
    static constexpr float kTurretHeightUnits = 2.0f;
    SDL_Texture* Flame() { return Shared().flame_; }
    SDL_Texture* Flag() { return Shared().flag_; }
    SDL_Texture* Bomb() { return Shared().bomb_; }
    SDL_Texture* PaintBall() { return Shared().paintBall_; }
    SDL_Texture* LightningBall() { return Shared().lightningBall_; }
    SDL_Texture* Shard() { return Shared().shard_; }
    /// An interface picture by name ("StarFull", "BombIcon", ..., "Disc" a button's back,
    /// "Badge" a pick-up's frame) made at outputPixels square; no texture for an unknown name.
    Sized Icon(std::string_view name, float outputPixels) { return Picture(name, outputPixels, outputPixels); }
    /// An interface picture made at outputWidth x outputHeight pixels (world cards, flags, frames of
    /// buttons and panels: "ButtonPlain", "ButtonPrimary", "PanelBody", "PanelRim", "PanelLight",
    /// "PanelShadow", "TextField", "FocusRing"); no texture for an unknown name.
    Sized Picture(std::string_view name, float outputWidth, float outputHeight);
    /// The main menu's nebula (small; drawn stretched, its stars drawn over it by the front end).
    SDL_Texture* MenuNebula();
    /// The sky of world 1-4 (small; drawn stretched and smooth).
    SDL_Texture* Sky(int world);

    float UnitPixels() const { return unitPixels_; }

    /// The window's icon: a blue ball with its symbol, size pixels square (the caller frees the
    /// surface). The installed program's icon files are the same picture.
    static SDL_Surface* MakeWindowIcon(int size = 64);

private:
    SDL_Texture* Upload(const class ArtCanvas& canvas);
    /// The playfield's pictures (vortex, portal, ice, turret, power balls...), painted the first
    /// time a screen draws one of them: the menus draw none, so they open without waiting for them.
    ArtLibrary& Shared() {
        if (!sharedBuilt_) BuildShared();
        return *this;
    }
    void BuildShared();
    Sized Ladder(int kind, float outputPixels);
    Frames Turning(int size, int count, float period, Color (*paint)(float dx, float dy, float turn));

    SDL_Renderer* renderer_;
    float unitPixels_ = 0.0f;
    bool sharedBuilt_ = false;
    float uiScale_ = 0.0f;
    std::map<std::tuple<std::uint32_t, int, bool>, BallAtlas> balls_;
    // Software drawing scales with nearest pixels: smooth scaling there makes a copy per draw.
    bool smooth_ = true;
    std::map<std::pair<int, int>, Sized> ladders_;
    Frames vortex_;
    Frames vortexArms_;
    Frames portal_;
    std::array<SDL_Texture*, 4> ice_{};
    SDL_Texture* questionShell_ = nullptr;
    SDL_Texture* turret_ = nullptr;
    SDL_Texture* turretFrozen_ = nullptr;
    SDL_Texture* flame_ = nullptr;
    SDL_Texture* flag_ = nullptr;
    SDL_Texture* bomb_ = nullptr;
    SDL_Texture* paintBall_ = nullptr;
    SDL_Texture* lightningBall_ = nullptr;
    SDL_Texture* shard_ = nullptr;
    std::map<std::tuple<std::string, int, int>, Sized, std::less<>> icons_;
    SDL_Texture* menuNebula_ = nullptr;
    std::array<SDL_Texture*, 4> skies_{};
};

}  // namespace vortex::app
