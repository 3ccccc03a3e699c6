// Interface text with SDL_ttf and the DejaVu fonts: each line of text (UTF-8, so every language's
// letters) is rendered once into a texture (a dark outline around light letters, so it reads over
// any sky) and kept until its words, size, weight, width limit or colour change. A line given a
// width limit wraps onto more lines when it would not fit, and only then is rendered smaller (never
// below a readable size), never squeezed.
#pragma once

#include "platform/render/Material.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace vortex::app {

class TextPainter {
public:
    explicit TextPainter(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    /// Opens the fonts in fontDir; false with the reason when they cannot be read (text is then
    /// left out, the game still runs).
    bool Open(const std::string& fontDir, std::string& error);
    bool IsOpen() const { return !fontDir_.empty(); }

    /// Output pixels per reference pixel; changing it renders every text again at the new size.
    void SetScale(float uiScale);
    /// Drops every texture (the renderer lost them); texts are rendered again when next drawn.
    void Release();

    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0;   // output pixels
        int height = 0;
    };
    /// The rendered line for owner (any stable address: a UIText, a panel's label), made again
    /// only when its words, size or colour changed. maxWidth (reference pixels, 0 for none) is the
    /// widest the line may be: a longer one wraps onto more lines (see LayOut). nullptr for empty text or without
    /// fonts.
    const Line* Get(const void* owner, std::string_view text, float referenceSize, Color colour, bool bold,
                    float maxWidth = 0.0f);
    /// Width of text in reference pixels at a size, without its outline (0 without fonts).
    float Measure(std::string_view text, float referenceSize, bool bold);
    float Scale() const { return scale_; }

    /// How a text is drawn inside its width: the size and the lines it is broken into.
    struct Layout {
        int pixels = 0;
        std::vector<std::string> lines;
    };
    /// A text too wide for widthLimit (output pixels) wraps onto more lines at the size asked; only
    /// when even that fails do its letters shrink, and never below a readable size.
    Layout LayOut(const std::string& text, int asked, bool bold, int widthLimit);

    /// Forgets lines not asked for in the last few hundred frames (pooled texts come and go).
    void EndFrame();

private:
    TTF_Font* Font(int pixels, bool bold, bool outline);
    /// The largest size at most pixels at which text fits widthLimit output pixels (with outline).
    int FittingSize(const std::string& text, int pixels, bool bold, int widthLimit);

    int OutlinedWidth(const std::string& text, int pixels, bool bold);
    /// Breaks text at spaces into lines no wider than widthLimit; false when it takes too many
    /// lines or one word alone is too wide.
    bool Wrap(const std::string& text, int pixels, bool bold, int widthLimit, std::vector<std::string>& lines);
    /// The outlined lines stacked and centred on one surface (the caller frees it), or nullptr.
    SDL_Surface* RenderLines(const std::vector<std::string>& lines, TTF_Font* fill, TTF_Font* edge, SDL_Color letters);

    struct Entry {
        std::string text;
        int pixels = 0;       // the size asked for, before fitting
        int widthLimit = 0;   // output pixels, 0 for none
        std::uint32_t colour = 0;
        bool bold = false;
        Line line;
        std::uint64_t lastUsed = 0;
    };

    SDL_Renderer* renderer_;
    std::string fontDir_;
    float scale_ = 1.0f;
    std::uint64_t frame_ = 0;
    std::map<std::tuple<int, bool, bool>, TTF_Font*> fonts_;
    std::unordered_map<const void*, Entry> lines_;
};

}  // namespace vortex::app
