// Interface text: every letter the game's languages use is in the fonts it draws with, and a line
// given a width limit is drawn smaller to fit, while a line that fits keeps its size.
#include "TextPainter.h"
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace vortex::app {
namespace {

// The code points beyond ASCII in a UTF-8 text.
std::set<Uint32> LettersBeyondAscii(const std::string& text) {
    std::set<Uint32> letters;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
        if (i + static_cast<std::size_t>(length) > text.size()) break;
        Uint32 code = length == 1 ? lead : lead & (0x3Fu >> (length - 1));
        for (int k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3Fu);
        if (code >= 0x80) letters.insert(code);
        i += static_cast<std::size_t>(length);
    }
    return letters;
}

TEST(TextPainterFonts, EveryLetterOfEveryLanguageIsInBothWeights) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        TTF_Font* font = TTF_OpenFont((std::filesystem::path(VORTEX_FONT_DIR) / file).c_str(), 24);
        ASSERT_NE(font, nullptr) << file << ": " << TTF_GetError();
        for (const char* language : {"English", "German", "French", "Spanish", "Serbian"}) {
            const std::string text = test::ReadAll(std::filesystem::path(VORTEX_DATA_DIR) / "i18n" / (std::string(language) + ".json"));
            ASSERT_FALSE(text.empty()) << language;
            for (Uint32 letter : LettersBeyondAscii(text)) {
                EXPECT_TRUE(TTF_GlyphIsProvided32(font, letter)) << file << " lacks U+" << std::hex << letter << " (" << language << ")";
            }
        }
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

TEST(TextPainterFit, ALongLineWrapsBeforeItShrinksAndNeverBelowAReadableSize) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 640, 160, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        TextPainter painter(renderer);
        std::string error;
        ASSERT_TRUE(painter.Open(VORTEX_FONT_DIR, error)) << error;
        const Color white{1, 1, 1, 1};
        const std::string longLine = "Đurđevdan: čarobne šljive žive ćudljivo";
        int a = 0, b = 0, c = 0, d = 0;
        const TextPainter::Line* free = painter.Get(&a, longLine, 40.0f, white, true);
        ASSERT_NE(free, nullptr);
        EXPECT_GT(free->width, 300);
        // Too wide for 300 pixels: two or three lines at the size asked, each within the width.
        const TextPainter::Line* fitted = painter.Get(&b, longLine, 40.0f, white, true, 300.0f);
        ASSERT_NE(fitted, nullptr);
        EXPECT_LE(fitted->width, 300);
        EXPECT_GE(fitted->height, 2 * free->height - 20) << "wrapped, not shrunk";
        // With room for a bit more than half of it, the line takes two lines at full size.
        const TextPainter::Layout layout = painter.LayOut(longLine, 40, true, free->width * 6 / 10);
        EXPECT_EQ(layout.pixels, 40);
        EXPECT_EQ(layout.lines.size(), 2u);
        // Asked again unchanged, the same line comes back (it is not made anew each frame).
        EXPECT_EQ(painter.Get(&b, longLine, 40.0f, white, true, 300.0f), fitted);

        // More text than three lines hold shrinks, but not below a readable size; one long word
        // cannot wrap at all.
        const std::string paragraph = longLine + " " + longLine + " " + longLine + " " + longLine;
        const TextPainter::Layout crowded = painter.LayOut(paragraph, 40, true, 300);
        EXPECT_LT(crowded.pixels, 40);
        EXPECT_GE(crowded.pixels, 15);
        EXPECT_GE(painter.LayOut("Donaudampfschifffahrtsgesellschaft", 40, true, 60).pixels, 15);

        const TextPainter::Line* shortFree = painter.Get(&c, "Über", 40.0f, white, false);
        const TextPainter::Line* shortLimited = painter.Get(&d, "Über", 40.0f, white, false, 300.0f);
        ASSERT_NE(shortFree, nullptr);
        ASSERT_NE(shortLimited, nullptr);
        EXPECT_EQ(shortLimited->width, shortFree->width);
        EXPECT_EQ(shortLimited->height, shortFree->height);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    if (TTF_WasInit()) TTF_Quit();
}

}  // namespace
}  // namespace vortex::app
