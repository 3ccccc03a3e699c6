#include "WorldArt.h"

#include "InterfaceArt.h"

#include <algorithm>
#include <array>

namespace vortex::app {

namespace {

// A card face: its rim, the top and bottom of its body, and its gloss.
struct CardColours {
    Color rim, top, bottom;
    float gloss;
};

// A world's track and hole colours, and its open and won level cards (world 1's are the same as
// the interface's own blue cards).
struct WorldTheme {
    WorldLook look;
    CardColours plain, won;
};

const std::array<WorldTheme, 4> kThemes{{
    // World 1: violet space, blue steel rails.
    {{{0.12f, 0.14f, 0.24f, 1}, {0.5f, 0.58f, 0.85f, 1}, {0.03f, 0.035f, 0.07f, 1}, {0.08f, 0.09f, 0.16f, 1},
      {0.45f, 0.7f, 1.0f, 0.35f}, {0.4f, 0.25f, 1.0f, 0.35f}, {0.7f, 0.6f, 1.0f, 1}, {0.6f, 0.9f, 1.0f, 0.9f},
      {0.2f, 0.6f, 1.0f, 0.3f}},
     {{0.5f, 0.85f, 1.0f, 0.95f}, {0.16f, 0.32f, 0.52f, 0.96f}, {0.05f, 0.1f, 0.22f, 0.96f}, 0.16f},
     {{0.7f, 0.85f, 1.0f, 1.0f}, {0.27f, 0.52f, 1.0f, 0.98f}, {0.07f, 0.18f, 0.55f, 0.98f}, 0.22f}},
    // World 2: frozen rings, teal ice rails with a mint rail light.
    {{{0.06f, 0.16f, 0.18f, 1}, {0.45f, 0.9f, 0.85f, 1}, {0.01f, 0.05f, 0.06f, 1}, {0.04f, 0.12f, 0.13f, 1},
      {0.5f, 1.0f, 0.85f, 0.35f}, {0.15f, 0.8f, 0.7f, 0.35f}, {0.45f, 1.0f, 0.85f, 1}, {0.55f, 1.0f, 0.9f, 0.9f},
      {0.1f, 0.8f, 0.7f, 0.3f}},
     {{0.55f, 1.0f, 0.9f, 0.95f}, {0.1f, 0.36f, 0.38f, 0.96f}, {0.03f, 0.12f, 0.14f, 0.96f}, 0.16f},
     {{0.7f, 1.0f, 0.95f, 1.0f}, {0.12f, 0.62f, 0.62f, 0.98f}, {0.03f, 0.3f, 0.34f, 0.98f}, 0.22f}},
    // World 3: the ember belt, bronze rails and a glowing orange seam.
    {{{0.22f, 0.09f, 0.05f, 1}, {0.95f, 0.55f, 0.28f, 1}, {0.06f, 0.02f, 0.01f, 1}, {0.15f, 0.06f, 0.04f, 1},
      {1.0f, 0.55f, 0.2f, 0.4f}, {1.0f, 0.35f, 0.1f, 0.35f}, {1.0f, 0.6f, 0.3f, 1}, {1.0f, 0.75f, 0.45f, 0.9f},
      {1.0f, 0.45f, 0.15f, 0.3f}},
     {{1.0f, 0.7f, 0.4f, 0.95f}, {0.42f, 0.16f, 0.08f, 0.96f}, {0.16f, 0.05f, 0.03f, 0.96f}, 0.16f},
     {{1.0f, 0.8f, 0.55f, 1.0f}, {0.85f, 0.35f, 0.12f, 0.98f}, {0.45f, 0.12f, 0.04f, 0.98f}, 0.22f}},
    // World 4: the event horizon, silver rails with a white-blue edge of light.
    {{{0.14f, 0.16f, 0.2f, 1}, {0.8f, 0.9f, 1.0f, 1}, {0.02f, 0.02f, 0.03f, 1}, {0.07f, 0.08f, 0.11f, 1},
      {0.85f, 0.95f, 1.0f, 0.35f}, {0.6f, 0.8f, 1.0f, 0.4f}, {0.8f, 0.9f, 1.0f, 1}, {0.85f, 0.95f, 1.0f, 0.9f},
      {0.55f, 0.8f, 1.0f, 0.3f}},
     {{0.8f, 0.9f, 1.0f, 0.95f}, {0.2f, 0.24f, 0.34f, 0.96f}, {0.06f, 0.07f, 0.12f, 0.96f}, 0.18f},
     {{0.9f, 0.96f, 1.0f, 1.0f}, {0.45f, 0.6f, 0.85f, 0.98f}, {0.14f, 0.2f, 0.38f, 0.98f}, 0.26f}},
}};

const WorldTheme& ThemeOf(int world) { return kThemes[static_cast<std::size_t>(std::clamp(world, 1, 4) - 1)]; }

constexpr std::string_view kPlainPrefix = "CardPlainWorld";
constexpr std::string_view kWonPrefix = "CardWonWorld";

// The world number after prefix in name, or 0.
int WorldAfter(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + 1 || name.substr(0, prefix.size()) != prefix) return 0;
    const char digit = name.back();
    return digit >= '2' && digit <= '4' ? digit - '0' : 0;
}

}  // namespace

const WorldLook& LookOfWorld(int world) { return ThemeOf(world).look; }

int WorldOfLevelCard(std::string_view name) { return std::max(WorldAfter(name, kPlainPrefix), WorldAfter(name, kWonPrefix)); }

bool PaintWorldLevelCard(std::string_view name, ArtCanvas& canvas) {
    const int world = WorldOfLevelCard(name);
    if (world == 0) return false;
    const CardColours& k = WorldAfter(name, kPlainPrefix) ? ThemeOf(world).plain : ThemeOf(world).won;
    PaintCardFace(canvas, k.rim, k.top, k.bottom, k.gloss);
    return true;
}

}  // namespace vortex::app
