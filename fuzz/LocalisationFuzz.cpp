// The localisation loader on any bytes, as the English texts (the first byte even) or as the term
// list (the first byte odd), beside a small valid partner file.
#include "platform/core/Log.h"
#include "platform/i18n/Localisation.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

const std::string& Folder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vortex-fuzz-i18n-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    return folder;
}

void Write(const std::string& name, const char* data, std::size_t size) {
    std::ofstream(Folder() + "/" + name, std::ios::binary | std::ios::trunc).write(data, static_cast<std::streamsize>(size));
}

constexpr char kTerms[] = R"({"languages":["English"],"terms":[{"term":"play","note":"n"},{"term":"levelLabel","note":"n"}]})";
constexpr char kEnglish[] = R"({"play":"Play","levelLabel":"Level {levelNumber}"})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char* text = reinterpret_cast<const char*>(data) + 1;
    const bool asTerms = (data[0] & 1) != 0;
    Write("terms.json", asTerms ? text : kTerms, asTerms ? size - 1 : sizeof kTerms - 1);
    Write("English.json", asTerms ? kEnglish : text, asTerms ? sizeof kEnglish - 1 : size - 1);
    vortex::Log log;
    log.SetSink({});
    vortex::Localisation localisation(log);
    std::string error;
    if (localisation.LoadFrom(Folder(), &error)) {
        (void)localisation.Translate("play");
        (void)localisation.Translate("levelLabel");
    } else if (error.empty()) {
        __builtin_trap();  // a refusal always says why
    }
    return 0;
}
