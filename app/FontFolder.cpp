#include "FontFolder.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <system_error>

namespace vortex::app {

namespace {

// Where the build expects the fonts (Debian's fonts-dejavu-core folder).
constexpr const char* kFallbackFolder = VORTEX_FONT_DIR;

// The file fontconfig gives for "DejaVu Sans" in the plain style, only when it is that font
// itself (fontconfig offers a substitute rather than nothing).
std::string MatchDejaVuSans() {
    // A configuration of our own, destroyed after the one question, leaves nothing behind.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string file;
    if (FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans:style=Book"))) {
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            FcChar8* path = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
                file = reinterpret_cast<const char*>(path);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return file;
}

}  // namespace

std::string FindFontFolder() {
    const std::filesystem::path file = MatchDejaVuSans();
    std::error_code ec;
    if (file.filename() == "DejaVuSans.ttf" &&
        std::filesystem::is_regular_file(file.parent_path() / "DejaVuSans-Bold.ttf", ec))
        return file.parent_path().string();
    return kFallbackFolder;
}

}  // namespace vortex::app
