// One picture of many levels: each level's moment shrunk to a thumbnail, laid out in rows with
// its number and name under it, so a designer sees every level of the game at a glance.
#pragma once

#include "TextPainter.h"

#include <SDL.h>

#include <string>

namespace vortex::app {

class ContactSheet {
public:
    /// A sheet for count thumbnails, columns a row, each a quarter of a frame of frameWidth x
    /// frameHeight pixels.
    ContactSheet(int count, int columns, int frameWidth, int frameHeight);
    ~ContactSheet();
    ContactSheet(const ContactSheet&) = delete;
    ContactSheet& operator=(const ContactSheet&) = delete;

    /// False when the sheet could not be made (out of memory); the reason is in SDL_GetError.
    bool Ready() const { return renderer_ != nullptr; }
    /// Opens the fonts for the captions; false with the reason (the sheet then has no captions).
    bool OpenFonts(const std::string& fontDir, std::string& error) { return text_.Open(fontDir, error); }

    /// Shrinks frame (RGBA32, frameWidth x frameHeight) into place index and writes the caption
    /// under it.
    void Place(int index, const SDL_Surface& frame, const std::string& caption);
    /// Writes the sheet as a PNG; false with SDL's reason.
    bool Save(const std::string& path);

private:
    static constexpr int kShrink = 4;
    static constexpr int kCaption = 30;  // pixels under each thumbnail
    static constexpr int kGap = 8;

    int columns_;
    int thumbWidth_, thumbHeight_;
    SDL_Surface* sheet_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    TextPainter text_;
};

}  // namespace vortex::app
