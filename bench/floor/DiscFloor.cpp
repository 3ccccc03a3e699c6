// The floor the game's window is measured against: an empty SDL window of the reference size that
// draws N textured discs a frame, moving, with nothing else. It reports when its first frame was
// presented (since launch, when the launcher passes VORTEX_LAUNCHED_AT_NS, and since main), the
// median drawing time of a frame (clear, draw, present) and its peak memory.
//
//   vortex-disc-floor [--discs N] [--frames F] [--renderer gpu|software]
#include <SDL.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

double NowSeconds() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Seconds(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// A shaded disc on a transparent square, as a ball's picture is.
SDL_Texture* MakeDisc(SDL_Renderer* renderer, int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* pixels = static_cast<Uint32*>(s->pixels);
    const float r = static_cast<float>(size) / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - r;
            const float dy = static_cast<float>(y) + 0.5f - r;
            const float d = std::sqrt(dx * dx + dy * dy) / r;
            const Uint8 alpha = d >= 1.0f ? 0 : static_cast<Uint8>(255.0f * std::min(1.0f, (1.0f - d) * r));
            const Uint8 shade = static_cast<Uint8>(255.0f * std::clamp(1.0f - 0.6f * d, 0.0f, 1.0f));
            pixels[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, shade, static_cast<Uint8>(shade / 2), 64, alpha);
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    const Uint64 mainStart = SDL_GetPerformanceCounter();
    int discs = 200;
    int frames = 300;
    std::string renderer = "gpu";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--discs") == 0) discs = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--frames") == 0) frames = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--renderer") == 0) renderer = argv[i + 1];
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no display: %s\n", SDL_GetError());
        return 2;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
    const Uint32 flags = renderer == "software" ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, flags) : nullptr;
    if (!r) {
        std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
        return 2;
    }
    // A ball of the game is about 40 pixels across at the reference size.
    SDL_Texture* disc = MakeDisc(r, 40);
    std::vector<double> drawing;
    double firstFrameSinceMain = 0.0;
    double firstFrameAt = 0.0;
    for (int f = 0; f < frames; ++f) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        const Uint64 start = SDL_GetPerformanceCounter();
        SDL_SetRenderDrawColor(r, 8, 10, 24, 255);
        SDL_RenderClear(r);
        for (int i = 0; i < discs; ++i) {
            // Rows of discs creeping along, as chains do.
            const float along = static_cast<float>(i) * 40.0f + static_cast<float>(f) * 0.5f;
            const int row = static_cast<int>(along / 1240.0f);
            const SDL_FRect at{std::fmod(along, 1240.0f), static_cast<float>((row * 42) % 680), 40.0f, 40.0f};
            SDL_RenderCopyF(r, disc, nullptr, &at);
        }
        SDL_RenderPresent(r);
        const Uint64 end = SDL_GetPerformanceCounter();
        if (f == 0) {
            firstFrameSinceMain = Seconds(mainStart, end);
            firstFrameAt = NowSeconds();
        } else {
            drawing.push_back(Seconds(start, end));
        }
    }
    if (const char* launched = std::getenv("VORTEX_LAUNCHED_AT_NS")) {
        std::printf("first frame %.1f ms after launch\n", (firstFrameAt - std::atof(launched) * 1e-9) * 1000.0);
    }
    std::printf("first frame %.1f ms after main\n", firstFrameSinceMain * 1000.0);
    if (!drawing.empty()) {
        std::nth_element(drawing.begin(), drawing.begin() + static_cast<long>(drawing.size() / 2), drawing.end());
        std::printf("drawing %d discs: median %.2f ms a frame\n", discs, drawing[drawing.size() / 2] * 1000.0);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    SDL_DestroyTexture(disc);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
