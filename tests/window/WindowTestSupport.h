// Helpers for the window tests: run the desktop program as a player would start it (with an
// environment and a time limit) and read back what it printed, and compare saved pictures.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace vortex::test {

struct GameRunResult {
    int status = -1;      // exit status, -1 when it did not exit normally
    std::string out;      // standard output
    std::string err;      // standard error
};

/// A fresh folder under the system's temporary folder for one test.
inline std::filesystem::path FreshFolder(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("vortex-window-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Runs the game with arguments (already quoted where needed) and an environment prefix such as
/// "SDL_AUDIODRIVER=none"; it is killed after timeoutSeconds.
inline GameRunResult RunGame(const std::string& arguments, const std::string& environment, int timeoutSeconds,
                          const std::filesystem::path& folder) {
    const auto outPath = folder / "stdout.txt", errPath = folder / "stderr.txt";
    const std::string command = "env " + environment + " timeout -s KILL " + std::to_string(timeoutSeconds) + " '" +
                                VORTEX_GAME_PATH + "' " + arguments + " >'" + outPath.string() + "' 2>'" +
                                errPath.string() + "'";
    const int raw = std::system(command.c_str());
    GameRunResult run;
    run.status = (raw != -1 && WIFEXITED(raw)) ? WEXITSTATUS(raw) : -1;
    run.out = ReadAll(outPath);
    run.err = ReadAll(errPath);
    return run;
}

/// What a picture holds, roughly: how much its pixels vary, for "is it blank".
struct PictureStats {
    int width = 0, height = 0;
    double meanLuma = 0.0;
    double lumaDeviation = 0.0;
    int distinctColours = 0;  // up to a cap, in a coarse 4-bit-per-channel space
};

inline SDL_Surface* LoadRgba(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

inline PictureStats Measure(SDL_Surface* s) {
    PictureStats st;
    if (!s) return st;
    st.width = s->w;
    st.height = s->h;
    double sum = 0.0, sum2 = 0.0;
    static std::array<bool, 4096> seen;
    seen.fill(false);
    const auto* px = static_cast<const Uint8*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            const Uint8* p = px + y * s->pitch + x * 4;
            const double l = 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
            sum += l;
            sum2 += l * l;
            const int key = ((p[0] >> 4) << 8) | ((p[1] >> 4) << 4) | (p[2] >> 4);
            if (!seen[static_cast<std::size_t>(key)]) {
                seen[static_cast<std::size_t>(key)] = true;
                ++st.distinctColours;
            }
        }
    }
    const double n = static_cast<double>(s->w) * s->h;
    st.meanLuma = sum / n;
    st.lumaDeviation = std::sqrt(std::max(0.0, sum2 / n - st.meanLuma * st.meanLuma));
    return st;
}

/// Mean absolute difference per channel between two pictures of one size (0-255).
inline double MeanDifference(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return -1.0;
    double sum = 0.0;
    for (int y = 0; y < a->h; ++y) {
        const auto* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* pb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w * 4; ++x) {
            if (x % 4 != 3) sum += std::abs(static_cast<int>(pa[x]) - static_cast<int>(pb[x]));
        }
    }
    return sum / (static_cast<double>(a->w) * a->h * 3.0);
}

}  // namespace vortex::test
