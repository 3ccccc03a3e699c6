// The save file's reader on any bytes as the file on disk: it opens (moving a file it cannot read
// aside and starting afresh) and every typed read gives a value or the default, never a crash.
#include "platform/core/Log.h"
#include "platform/save/SqliteSaveFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vortex-fuzz-save-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec)) std::filesystem::remove(entry.path(), ec);
    const std::filesystem::path path = Folder() / "save.db";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    vortex::Log log;
    log.SetSink({});
    vortex::SaveFileOpenResult opened = vortex::SqliteSaveFile::Open(path, log);
    if (!opened.Ok()) return 0;
    vortex::SqliteSaveFile& save = *opened.file;
    for (const char* key : {"totalScore", "highScore1", "gems", "userName", "lastLocation", "lastAdTime", "soundOn",
                            "hoursInGame"}) {
        (void)save.HasKey(key);
        (void)save.LoadInt(key);
        (void)save.LoadFloat(key);
        (void)save.LoadBool(key);
        (void)save.LoadString(key);
        (void)save.LoadVector3(key);
        (void)save.LoadDateTime(key);
    }
    save.SaveInt("gems", 1);
    return 0;
}
