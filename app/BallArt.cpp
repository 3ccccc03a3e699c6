// The balls' pictures: one atlas per colour and symbol with the ball rolling in every travel
// direction, and the window's icon, which is one frame of the blue ball.
#include "ArtLibrary.h"

#include "ArtCanvas.h"
#include "ArtShading.h"
#include "PaintInParallel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vortex::app {

namespace {

using namespace art;

std::uint32_t PackColour(Color c) {
    auto b = [](float v) { return static_cast<std::uint32_t>(std::lround(Clamp01(v) * 255.0f)); };
    return (b(c.r) << 16) | (b(c.g) << 8) | b(c.b);
}

// One frame of a rolling ball: a bright band round the ball shows the roll, faint marbling gives
// it depth, the colour's symbol stays upright in the middle so it can always be read.
void PaintBallFrame(ArtCanvas& c, int ox, int oy, int s, Color base, int symbol, bool lava, float direction,
                    float roll) {
    const V3 t{std::cos(direction), std::sin(direction), 0.0f};
    const V3 axis{-t.y, t.x, 0.0f};
    const float r = static_cast<float>(s) * 0.5f;
    const float symbolScale = 0.5f;  // the symbol spans half the ball
    const Color ink = lava ? Color{1.0f, 0.55f, 0.15f, 1.0f} : Mix(base, {1, 1, 1, 1}, 0.82f);
    const Color outline = lava ? Color{0.25f, 0.05f, 0.0f, 1.0f} : Scale(base, 0.22f);
    ForEachSpherePixel(s, [&](int x, int y, float nx, float ny, V3 n, float cover) {
        const V3 q = Rotate(n, axis, -roll);
        const float along = Dot3(q, t);
        float albedo = 0.84f + 0.06f * std::sin(7.0f * q.x + 3.0f * std::sin(5.0f * q.y) + 4.0f * q.z);
        const float band = std::fabs(along);
        albedo *= band < 0.2f ? 1.2f : (band < 0.27f ? 0.62f : 1.0f);
        Color col = Scale(base, albedo);
        if (lava) {
            const float v = std::fabs(std::sin(9.0f * q.x + 4.0f * std::sin(6.0f * q.y)) * std::sin(8.0f * q.z + 3.0f * q.x));
            const float glow = SmoothStep(0.16f, 0.02f, v);
            col = Mix(col, {1.0f, 0.42f, 0.08f, 1.0f}, glow * 0.9f);
        }
        const Shade sh = ShadeSphere(n);
        Color out{col.r * sh.light, col.g * sh.light, col.b * sh.light, 1.0f};
        // The symbol, with a dark outline so it reads on every colour.
        const float unit = (r - 0.5f) * symbolScale;
        const float d = SdSymbol(symbol, {nx / symbolScale, ny / symbolScale}) * unit;
        const float outlineCover = Clamp01(0.5f - (d - 1.3f * static_cast<float>(s) / 40.0f));
        const float inkCover = Clamp01(0.5f - d);
        const float symbolLight = 0.8f + 0.3f * std::max(0.0f, Dot3(n, kLight));
        out = Mix(out, Scale(outline, 1.0f), outlineCover * 0.85f);
        out = Mix(out, Scale(ink, symbolLight), inkCover);
        out.r = std::min(1.0f, out.r + sh.spec + sh.rim * 0.55f);
        out.g = std::min(1.0f, out.g + sh.spec + sh.rim * 0.7f);
        out.b = std::min(1.0f, out.b + sh.spec + sh.rim);
        out.a = 1.0f;
        c.Blend(ox + x, oy + y, out, cover);
    });
}

}  // namespace

const ArtLibrary::BallAtlas& ArtLibrary::Ball(Color colour, int symbol, bool lava) {
    const auto key = std::make_tuple(PackColour(colour), symbol, lava);
    if (auto it = balls_.find(key); it != balls_.end()) return it->second;
    const int s = std::max(8, static_cast<int>(std::lround(unitPixels_)));
    ArtCanvas canvas(s * kRollSteps, s * kDirections);
    PaintInParallel(kDirections * kRollSteps, [&](int frame) {
        const int row = frame / kRollSteps, col = frame % kRollSteps;
        const float direction = static_cast<float>(row) * kPi / static_cast<float>(kDirections);
        const float roll = static_cast<float>(col) * 2.0f * kPi / static_cast<float>(kRollSteps);
        PaintBallFrame(canvas, col * s, row * s, s, colour, symbol, lava, direction, roll);
    });
    BallAtlas atlas{Upload(canvas), s};
    return balls_.emplace(key, atlas).first->second;
}

SDL_Rect ArtLibrary::BallFrame(const BallAtlas& atlas, float direction, float roll) {
    // Rolling one way along a direction looks like rolling back along the opposite one, so half a
    // turn of directions covers them all.
    float d = std::fmod(direction, 2.0f * kPi);
    if (d < 0.0f) d += 2.0f * kPi;
    if (d >= kPi) {
        d -= kPi;
        roll = -roll;
    }
    int row = static_cast<int>(std::lround(d / (kPi / kDirections)));
    if (row >= kDirections) {
        row = 0;
        roll = -roll;
    }
    float turns = roll / (2.0f * kPi);
    turns -= std::floor(turns);
    const int col = std::min(kRollSteps - 1, static_cast<int>(turns * kRollSteps));
    return {col * atlas.frame, row * atlas.frame, atlas.frame, atlas.frame};
}

SDL_Surface* ArtLibrary::MakeWindowIcon(int size) {
    const int kSize = size;
    ArtCanvas c(kSize, kSize);
    PaintBallFrame(c, 0, 0, kSize, {0.18f, 0.49f, 0.96f, 1.0f}, 0, false, 0.6f, 0.9f);
    const std::vector<std::uint8_t> bytes = c.ToRgba8();
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return nullptr;
    for (int y = 0; y < kSize; ++y) {
        std::copy_n(bytes.data() + static_cast<std::size_t>(y * kSize * 4), kSize * 4,
                    static_cast<std::uint8_t*>(icon->pixels) + y * icon->pitch);
    }
    return icon;
}

}  // namespace vortex::app
