// vortex-icon: paints the game's icon with the game's own art code and saves it as a PNG, so the
// installed menu entry shows the same ball the window does. Run by the build; not installed.
#include "ArtLibrary.h"

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vortex-icon PIXELS OUT.png\n");
        return 2;
    }
    const int size = std::atoi(argv[1]);
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "vortex-icon: PIXELS must be 16 to 1024, got '%s'\n", argv[1]);
        return 2;
    }
    SDL_Surface* icon = vortex::app::ArtLibrary::MakeWindowIcon(size);
    if (!icon) {
        std::fprintf(stderr, "vortex-icon: %s\n", SDL_GetError());
        return 1;
    }
    const bool saved = IMG_SavePNG(icon, argv[2]) == 0;
    if (!saved) std::fprintf(stderr, "vortex-icon: cannot write %s: %s\n", argv[2], IMG_GetError());
    SDL_FreeSurface(icon);
    return saved ? 0 : 1;
}
