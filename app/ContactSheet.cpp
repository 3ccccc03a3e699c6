/*
 * Builds one RGBA surface holding a grid of shrunken frames with captions. Thumbnails are averaged
 * straight into the surface's pixels, while the background and captions go through a software
 * renderer drawing on that same surface, so pending drawing is flushed before pixels are touched
 * or saved. Without a renderer, placing does nothing and saving fails.
 */
#include "ContactSheet.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>

namespace vortex::app {

namespace {
SDL_Surface* MakeSheet(int count, int columns, int thumbWidth, int thumbHeight, int caption, int gap) {
    // Rounds up so a part-filled last row still gets room: 9 thumbnails in 8 columns give (9 + 7)
    // / 8 = 2 rows.
    const int rows = (count + columns - 1) / columns;
    return SDL_CreateRGBSurfaceWithFormat(0, gap + columns * (thumbWidth + gap), gap + rows * (thumbHeight + caption + gap), 32,
                                          SDL_PIXELFORMAT_RGBA32);
}
}  // namespace

ContactSheet::ContactSheet(int count, int columns, int frameWidth, int frameHeight)
    : columns_(std::max(1, columns)),
      thumbWidth_(frameWidth / kShrink),
      thumbHeight_(frameHeight / kShrink),
      sheet_(MakeSheet(std::max(1, count), columns_, thumbWidth_, thumbHeight_, kCaption, kGap)),
      renderer_(sheet_ ? SDL_CreateSoftwareRenderer(sheet_) : nullptr),
      text_(renderer_) {
    if (!renderer_) return;
    SDL_SetRenderDrawColor(renderer_, 10, 12, 24, 255);
    SDL_RenderClear(renderer_);
}

ContactSheet::~ContactSheet() {
    // The member text_ outlives this body, so it must let go before its renderer is destroyed; the
    // surface goes last because the renderer draws into it.
    text_.Release();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (sheet_) SDL_FreeSurface(sheet_);
}

void ContactSheet::Place(int index, const SDL_Surface& frame, const std::string& caption) {
    if (!renderer_) return;
    // With 320x180 thumbnails and 8 columns, index 9 lands at left 8 + 1 * 328 = 336, top 8 + 1 *
    // 218 = 226.
    const int left = kGap + (index % columns_) * (thumbWidth_ + kGap);
    const int top = kGap + (index / columns_) * (thumbHeight_ + kCaption + kGap);
    // Each thumbnail pixel is the average of a square of frame pixels: a clean shrink, no shimmer.
    SDL_RenderPresent(renderer_);  // the software renderer's drawing is in the surface from here
    const auto* in = static_cast<const std::uint8_t*>(frame.pixels);
    auto* out = static_cast<std::uint8_t*>(sheet_->pixels);
    for (int y = 0; y < thumbHeight_; ++y) {
        for (int x = 0; x < thumbWidth_; ++x) {
            int sum[3] = {0, 0, 0};
            for (int dy = 0; dy < kShrink; ++dy) {
                const int fy = std::min(frame.h - 1, y * kShrink + dy);
                for (int dx = 0; dx < kShrink; ++dx) {
                    const int fx = std::min(frame.w - 1, x * kShrink + dx);
                    const std::uint8_t* p = in + fy * frame.pitch + fx * 4;
                    for (int k = 0; k < 3; ++k) sum[k] += p[k];
                }
            }
            std::uint8_t* q = out + (top + y) * sheet_->pitch + (left + x) * 4;
            // Sixteen samples sum to at most 4080, so the quotient fits a byte.
            for (int k = 0; k < 3; ++k) q[k] = static_cast<std::uint8_t>(sum[k] / (kShrink * kShrink));
            q[3] = 255;
        }
    }
    if (const TextPainter::Line* line = text_.Get(this, caption, 20.0f, {0.85f, 0.9f, 1.0f, 1.0f}, false,
                                                  static_cast<float>(thumbWidth_))) {
        const SDL_Rect at{left, top + thumbHeight_ + (kCaption - line->height) / 2, line->width, line->height};
        SDL_RenderCopy(renderer_, line->texture, nullptr, &at);
    }
}

bool ContactSheet::Save(const std::string& path) {
    if (!renderer_) return false;
    // Flushes captions still queued since the last Place.
    SDL_RenderPresent(renderer_);
    return IMG_SavePNG(sheet_, path.c_str()) == 0;
}

}  // namespace vortex::app
