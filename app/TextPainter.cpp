/*
 * Turns strings into outlined textures and keeps one per owner, so an unchanged text costs a
 * lookup and a comparison. On a mismatch Get picks the size and line breaks through LayOut, takes
 * two font handles from Font, and turns the surface from RenderLines into a texture. Callers speak
 * in reference pixels; scale_ converts these on entry and the inner steps work in output pixels.
 * Open has to succeed first, since an empty fontDir_ makes Get and Measure return at once. Lines
 * handed out by Get live inside lines_, so Release, a changed scale or EndFrame's sweep can end
 * them.
 */
#include "TextPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vortex::app {

namespace {
constexpr const char* kRegularFont = "DejaVuSans.ttf";
constexpr const char* kBoldFont = "DejaVuSans-Bold.ttf";
// Lines unused for this many frames are dropped.
constexpr std::uint64_t kForgetAfterFrames = 300;
// Text is never drawn smaller than this (output pixels), even to fit.
constexpr int kSmallestPixels = 6;
// A line too long for its width wraps onto at most this many lines before its letters shrink...
constexpr int kMostLines = 3;
// ...and shrinks no further than this (reference pixels, or the size asked when that is smaller):
// below it the words no longer read.
constexpr float kReadableReferencePixels = 15.0f;

// Colours are compared after rounding to bytes, so a change too small to alter a byte renders
// nothing again. Red is the top byte and alpha the lowest: opaque red gives 0xFF0000FF, and a
// channel of 0.5 becomes 128.
std::uint32_t Pack(Color c) {
    auto b = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return (b(c.r) << 24) | (b(c.g) << 16) | (b(c.b) << 8) | b(c.a);
}
}  // namespace

// Textures belong to the renderer, so it must outlive this object.
TextPainter::~TextPainter() {
    Release();
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

bool TextPainter::Open(const std::string& fontDir, std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("cannot start the font renderer: ") + TTF_GetError();
        return false;
    }
    // Only the regular face is probed, because Font falls back to it when the bold one cannot be
    // opened.
    const std::string probe = fontDir + "/" + kRegularFont;
    TTF_Font* test = TTF_OpenFont(probe.c_str(), 16);
    if (!test) {
        error = "cannot read the font " + probe + " (install fonts-dejavu-core): " + TTF_GetError();
        return false;
    }
    TTF_CloseFont(test);
    // Set last, so a failed call leaves the painter as it was.
    fontDir_ = fontDir;
    return true;
}

void TextPainter::SetScale(float uiScale) {
    if (std::fabs(uiScale - scale_) < 0.001f) return;
    scale_ = uiScale;
    // Fonts stay open across a scale change, as they are keyed by output pixels and not by scale.
    Release();
}

void TextPainter::Release() {
    for (auto& [owner, entry] : lines_) {
        if (entry.line.texture) SDL_DestroyTexture(entry.line.texture);
    }
    lines_.clear();
}

// The outline is a setting of the font handle itself, so letters and edge need separate handles,
// hence the third part of the key. Handles stay open until the destructor.
TTF_Font* TextPainter::Font(int pixels, bool bold, bool outline) {
    const auto key = std::make_tuple(pixels, bold, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const std::string path = fontDir_ + "/" + (bold ? kBoldFont : kRegularFont);
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixels);
    if (!font && bold) font = TTF_OpenFont((fontDir_ + "/" + kRegularFont).c_str(), pixels);
    // Edge thickness grows with the size: 2 at 28 pixels, and still 1 at 13, where the division
    // gives 0.
    if (font && outline) TTF_SetFontOutline(font, std::max(1, pixels / 14));
    // A failed open is stored as nullptr too, so the same size does not go back to the disk on
    // every call.
    fonts_[key] = font;
    return font;
}

int TextPainter::FittingSize(const std::string& text, int pixels, bool bold, int widthLimit) {
    if (widthLimit <= 0) return pixels;
    // The width is nearly proportional to the size; a few steps settle hinting's rounding.
    for (int attempt = 0; attempt < 4 && pixels > kSmallestPixels; ++attempt) {
        TTF_Font* fill = Font(pixels, bold, false);
        TTF_Font* edge = Font(pixels, bold, true);
        int w = 0, h = 0;
        if (!fill || !edge || TTF_SizeUTF8(fill, text.c_str(), &w, &h) != 0) return pixels;
        const int total = w + 2 * TTF_GetFontOutline(edge);
        if (total <= widthLimit) return pixels;
        // Scales by the overshoot: 40 pixels measuring 500 against a limit of 300 gives 24. Taking
        // at least one pixel off below guarantees progress. The size left after the last step is
        // not measured again, so the text may still be slightly too wide.
        const int smaller = static_cast<int>(std::floor(static_cast<float>(pixels) * static_cast<float>(widthLimit) /
                                                        static_cast<float>(total)));
        pixels = std::max(kSmallestPixels, std::min(pixels - 1, smaller));
    }
    return pixels;
}

// The edge adds its thickness on both sides. A failed measurement gives 0, which LayOut and Wrap
// take as fitting, so the text keeps its size.
int TextPainter::OutlinedWidth(const std::string& text, int pixels, bool bold) {
    TTF_Font* fill = Font(pixels, bold, false);
    TTF_Font* edge = Font(pixels, bold, true);
    int w = 0, h = 0;
    if (!fill || !edge || TTF_SizeUTF8(fill, text.c_str(), &w, &h) != 0) return 0;
    return w + 2 * TTF_GetFontOutline(edge);
}

// Greedy: each word joins the current line while the result fits, otherwise it starts the next.
// Runs of spaces shrink to one. After false, lines holds only a partial result.
bool TextPainter::Wrap(const std::string& text, int pixels, bool bold, int widthLimit, std::vector<std::string>& lines) {
    lines.clear();
    std::string current;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        start = end + 1;
        if (word.empty()) continue;
        const std::string longer = current.empty() ? word : current + " " + word;
        if (current.empty() || OutlinedWidth(longer, pixels, bold) <= widthLimit) {
            current = longer;
        } else {
            lines.push_back(current);
            current = word;
        }
        if (OutlinedWidth(current, pixels, bold) > widthLimit) return false;  // one word too wide
        // A word is already waiting in current here, so full lines mean one more than allowed.
        if (static_cast<int>(lines.size()) >= kMostLines) return false;
    }
    if (!current.empty()) lines.push_back(current);
    return static_cast<int>(lines.size()) <= kMostLines;
}

TextPainter::Layout TextPainter::LayOut(const std::string& text, int asked, bool bold, int widthLimit) {
    Layout layout{asked, {text}};
    if (widthLimit <= 0 || OutlinedWidth(text, asked, bold) <= widthLimit) return layout;
    // Never above the size asked: at scale 2 the floor is 30 pixels, but a text asked at 20 keeps
    // 20.
    const int readable = std::min(asked, std::max(kSmallestPixels, static_cast<int>(std::lround(kReadableReferencePixels * scale_))));
    // First more lines at the size asked, then smaller letters, down to the readable size.
    std::vector<std::string> lines;
    // Each round takes about 8% off, so 40 is followed by 36, 33 and 30, and the readable size
    // itself is always the last one tried.
    for (int pixels = asked; pixels >= readable;) {
        if (Wrap(text, pixels, bold, widthLimit, lines)) {
            layout.pixels = pixels;
            layout.lines = lines;
            return layout;
        }
        if (pixels == readable) break;
        pixels = std::max(readable, std::min(pixels - 1, static_cast<int>(std::floor(static_cast<float>(pixels) * 0.92f))));
    }
    // Nothing wraps (one long word): one line, as small as it must be but still readable.
    layout.pixels = std::max(readable, FittingSize(text, asked, bold, widthLimit));
    // layout.lines still holds the whole text from the start. At the readable floor it may run
    // past widthLimit.
    return layout;
}

SDL_Surface* TextPainter::RenderLines(const std::vector<std::string>& lines, TTF_Font* fill, TTF_Font* edge,
                                      SDL_Color letters) {
    const SDL_Color dark{10, 8, 24, 255};
    const int outline = TTF_GetFontOutline(edge);
    std::vector<SDL_Surface*> backs;
    std::vector<SDL_Surface*> fronts;
    bool ok = true;
    int width = 0;
    for (const std::string& line : lines) {
        SDL_Surface* front = TTF_RenderUTF8_Blended(fill, line.c_str(), letters);
        SDL_Surface* back = TTF_RenderUTF8_Blended(edge, line.c_str(), dark);
        fronts.push_back(front);
        backs.push_back(back);
        // Both surfaces are already in their lists, so the one that did render is freed below.
        if (!front || !back) {
            ok = false;
            break;
        }
        SDL_SetSurfaceBlendMode(front, SDL_BLENDMODE_BLEND);
        // The edge surface is larger by the outline on each side, so this offset centres the
        // letters in it.
        SDL_Rect at{outline, outline, front->w, front->h};
        SDL_BlitSurface(front, nullptr, back, &at);
        width = std::max(width, back->w);
    }
    SDL_Surface* result = nullptr;
    if (ok && backs.size() == 1) {
        result = backs.front();
        // The single surface is now the caller's; emptying the list keeps the cleanup from freeing
        // it.
        backs.clear();
    } else if (ok && !backs.empty()) {
        const int skip = TTF_FontLineSkip(fill);
        // The last line counts with its full height: three lines with a skip of 30 and a last
        // surface of 36 make 96.
        const int height = skip * static_cast<int>(backs.size() - 1) + backs.back()->h;
        result = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (result) {
            SDL_FillRect(result, nullptr, SDL_MapRGBA(result->format, 0, 0, 0, 0));
            for (std::size_t i = 0; i < backs.size(); ++i) {
                // Each line centred in the block.
                SDL_SetSurfaceBlendMode(backs[i], SDL_BLENDMODE_NONE);
                SDL_Rect at{(width - backs[i]->w) / 2, skip * static_cast<int>(i), backs[i]->w, backs[i]->h};
                SDL_BlitSurface(backs[i], nullptr, result, &at);
            }
        }
    }
    for (SDL_Surface* f : fronts) if (f) SDL_FreeSurface(f);
    for (SDL_Surface* b : backs) if (b) SDL_FreeSurface(b);
    return result;
}

float TextPainter::Measure(std::string_view text, float referenceSize, bool bold) {
    if (fontDir_.empty() || text.empty()) return 0.0f;
    // Same rounding and limits as in Get, so the measured size is the one asked for there, before
    // any wrapping or shrinking.
    const int pixels = std::clamp(static_cast<int>(std::lround(referenceSize * scale_)), kSmallestPixels, 400);
    TTF_Font* fill = Font(pixels, bold, false);
    int w = 0, h = 0;
    const std::string copy(text);
    if (!fill || TTF_SizeUTF8(fill, copy.c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w) / scale_;
}

const TextPainter::Line* TextPainter::Get(const void* owner, std::string_view text, float referenceSize, Color colour,
                                          bool bold, float maxWidth) {
    if (fontDir_.empty() || text.empty()) return nullptr;
    const int asked = std::clamp(static_cast<int>(std::lround(referenceSize * scale_)), kSmallestPixels, 400);
    // 0 means no limit, so a tiny positive width is raised to 1.
    const int widthLimit = maxWidth > 0.0f ? std::max(1, static_cast<int>(std::lround(maxWidth * scale_))) : 0;
    const std::uint32_t packed = Pack(colour);
    // One entry per owner: two texts sharing an address would replace each other on every call.
    Entry& entry = lines_[owner];
    entry.lastUsed = frame_;
    // Compares the size asked, not the fitted one, or a shrunken text would be rendered again each
    // time.
    if (entry.line.texture && entry.pixels == asked && entry.widthLimit == widthLimit && entry.colour == packed &&
        entry.bold == bold && entry.text == text) {
        return &entry.line;
    }
    if (entry.line.texture) SDL_DestroyTexture(entry.line.texture);
    // If a later step fails the texture stays null, so the next call tries again.
    entry.line = {};
    entry.text.assign(text.data(), text.size());
    entry.pixels = asked;
    entry.widthLimit = widthLimit;
    entry.colour = packed;
    entry.bold = bold;

    const Layout layout = LayOut(entry.text, asked, bold, widthLimit);
    TTF_Font* fill = Font(layout.pixels, bold, false);
    TTF_Font* edge = Font(layout.pixels, bold, true);
    if (!fill || !edge) return nullptr;
    const SDL_Color letters{static_cast<Uint8>(packed >> 24), static_cast<Uint8>(packed >> 16),
                            static_cast<Uint8>(packed >> 8), 255};
    SDL_Surface* back = RenderLines(layout.lines, fill, edge, letters);
    if (!back) return nullptr;
    entry.line.texture = SDL_CreateTextureFromSurface(renderer_, back);
    entry.line.width = back->w;
    entry.line.height = back->h;
    SDL_FreeSurface(back);
    if (!entry.line.texture) return nullptr;
    SDL_SetTextureBlendMode(entry.line.texture, SDL_BLENDMODE_BLEND);
    // Letters and outline are rendered opaque and faded together here.
    SDL_SetTextureAlphaMod(entry.line.texture, static_cast<Uint8>(packed & 0xff));
    return &entry.line;
}

void TextPainter::EndFrame() {
    ++frame_;
    // Sweeping only every 120 frames means a line goes after 301 to 420 unused frames: last used
    // at frame 60, it survives the sweep at 360 and goes at 480.
    if (frame_ % 120 != 0) return;
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (frame_ - it->second.lastUsed > kForgetAfterFrames) {
            if (it->second.line.texture) SDL_DestroyTexture(it->second.line.texture);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace vortex::app
