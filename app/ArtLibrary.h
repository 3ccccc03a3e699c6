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

    explicit ArtLibrary(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ArtLibrary() { Release(); }
    ArtLibrary(const ArtLibrary&) = delete;
    ArtLibrary& operator=(const ArtLibrary&) = delete;

    /// Makes the pictures for unitPixels output pixels per world unit and uiScale output pixels per
    /// reference pixel; does nothing when both are what they were.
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

    SDL_Texture* Glow() const { return glow_; }
    SDL_Texture* Spark() const { return spark_; }
    SDL_Texture* Ring() const { return ring_; }
    SDL_Texture* Vortex() const { return vortex_; }
    SDL_Texture* VortexArms() const { return vortexArms_; }
    SDL_Texture* Portal() const { return portal_; }
    SDL_Texture* Ice(int level) const { return ice_[static_cast<std::size_t>(level < 1 ? 0 : (level > 4 ? 3 : level - 1))]; }
    SDL_Texture* QuestionShell() const { return questionShell_; }
    SDL_Texture* Turret(bool frozen) const { return frozen ? turretFrozen_ : turret_; }
    /// Where the turret's pivot sits in its texture, as shares of its width and height.
    static constexpr float kTurretPivotX = 1.0f / 3.0f;
    static constexpr float kTurretWidthUnits = 3.0f;
    static constexpr float kTurretHeightUnits = 2.0f;
    SDL_Texture* Flame() const { return flame_; }
    SDL_Texture* Flag() const { return flag_; }
    SDL_Texture* Bomb() const { return bomb_; }
    SDL_Texture* PaintBall() const { return paintBall_; }
    SDL_Texture* LightningBall() const { return lightningBall_; }
    SDL_Texture* Shard() const { return shard_; }
    SDL_Texture* Badge() const { return badge_; }
    /// A filled disc with a soft top light and a bright rim (button backs).
    SDL_Texture* Disc() const { return disc_; }
    /// An interface picture by name ("StarFull", "BombIcon", ...), or nullptr.
    SDL_Texture* Icon(std::string_view name) const;
    /// The sky of world 1-4 (small; drawn stretched and smooth).
    SDL_Texture* Sky(int world);

    float UnitPixels() const { return unitPixels_; }

private:
    SDL_Texture* Upload(const class ArtCanvas& canvas, bool smooth = true);
    void BuildShared();

    SDL_Renderer* renderer_;
    float unitPixels_ = 0.0f;
    float uiScale_ = 0.0f;
    std::map<std::tuple<std::uint32_t, int, bool>, BallAtlas> balls_;
    SDL_Texture* glow_ = nullptr;
    SDL_Texture* spark_ = nullptr;
    SDL_Texture* ring_ = nullptr;
    SDL_Texture* vortex_ = nullptr;
    SDL_Texture* vortexArms_ = nullptr;
    SDL_Texture* portal_ = nullptr;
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
    SDL_Texture* badge_ = nullptr;
    SDL_Texture* disc_ = nullptr;
    std::map<std::string, SDL_Texture*, std::less<>> icons_;
    std::array<SDL_Texture*, 4> skies_{};
};

}  // namespace vortex::app
