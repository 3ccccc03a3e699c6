/*
 * Tries the installed location, then pointer files, then a plain relative fallback; the first two
 * count only when they hold a levels folder, while the fallback is returned unchecked.
 */
#include "platform/install/GameDataFolder.h"

#include <fstream>
#include <system_error>

namespace vortex {

namespace {

bool HoldsGameData(const std::filesystem::path& folder) {
    // With an error code passed in, a missing or unreadable folder does not throw and simply
    // counts as no data.
    std::error_code ec;
    return std::filesystem::is_directory(folder / "levels", ec);
}

}  // namespace

std::filesystem::path ExecutableFolder() {
#ifdef __linux__
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.parent_path();
#endif
    return {};
}

std::string FindGameDataFolder(const std::filesystem::path& executableFolder) {
    if (!executableFolder.empty()) {
        const std::filesystem::path installed = executableFolder.parent_path() / "share" / "marble-vortex";
        if (HoldsGameData(installed)) return installed.lexically_normal().string();
        // Tests and benchmarks sit one or two folders below the build folder's top.
        std::filesystem::path folder = executableFolder;
        // From /b/tests/unit this looks in /b/tests/unit, /b/tests and /b, nearest first.
        for (int up = 0; up < 3 && !folder.empty(); ++up, folder = folder.parent_path()) {
            std::ifstream pointer(folder / kDataPointerFileName);
            std::string line;
            if (pointer && std::getline(pointer, line) && HoldsGameData(line)) return line;
            // The root is its own parent, so without this stop it would be searched again.
            if (folder == folder.parent_path()) break;
        }
    }
    return "data";
}

const std::string& GameDataFolder() {
    static const std::string folder = FindGameDataFolder(ExecutableFolder());
    return folder;
}

}  // namespace vortex
