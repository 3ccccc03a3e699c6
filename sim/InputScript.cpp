/*
 * Turns a text script of timed inputs into a list ordered by time, or into one error that names
 * the source and line. Loading reads the file under a size cap and passes its text to the parser,
 * which takes one input per line and stops at the first bad one. A caller gets either the whole
 * script or an error with no inputs, so it checks the error first. A script with nothing but blank
 * lines and comments is valid and gives an empty list.
 */
#include "InputScript.h"

#include "platform/files/BoundedFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vortex::sim {

namespace {

// A script is a few lines per input; far past any real one, and small enough to hold.
constexpr std::size_t kMaxScriptBytes = 4 * 1024 * 1024;

// The whole word must be a finite number: "1.5" passes, while "1.5s" leaves end on the 's' and
// fails. Refusing NaN also keeps the range checks and the sort by time sound.
bool ToReal(const std::string& word, double& out) {
    if (word.empty()) return false;
    // strtod sets errno on a range error but doesn't clear it on success, so an old value would
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(out);
}

bool IsEventName(const std::string& word) {
    return !word.empty() && word.size() <= 64 &&
           std::all_of(word.begin(), word.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

}  // namespace

ScriptParseResult ParseInputScript(std::string_view text, std::string_view sourceName) {
    ScriptParseResult result;
    std::istringstream in{std::string(text)};
    std::string lineText;
    int lineNumber = 0;
    // Captures lineNumber by reference, so the message names the line being read when it fails.
    auto fail = [&](const std::string& what) {
        result.inputs.clear();
        result.error = std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + what;
        return result;
    };
    while (std::getline(in, lineText)) {
        ++lineNumber;
        if (auto hash = lineText.find('#'); hash != std::string::npos) lineText.erase(hash);
        // Splitting on whitespace also drops the '\r' of Windows line endings.
        std::istringstream words(lineText);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        ScriptInput input;
        input.line = lineNumber;
        if (!ToReal(w[0], input.at) || input.at < 0.0)
            return fail("expected a time in seconds (>= 0) first, got '" + w[0] + "'");
        if (w.size() < 2) return fail("expected touch, back or emit after the time");
        if (w[1] == "touch") {
            double x = 0, y = 0;
            if (w.size() != 4 || !ToReal(w[2], x) || !ToReal(w[3], y))
                return fail("expected '<seconds> touch <x> <y>' with x and y in screen pixels");
            // Both edges count as on the screen, so 1280,720 is accepted.
            if (x < 0 || x > 1280 || y < 0 || y > 720)
                return fail("touch position must lie on the 1280 x 720 screen");
            input.kind = ScriptInput::Kind::Touch;
            input.position = {static_cast<float>(x), static_cast<float>(y)};
        } else if (w[1] == "back") {
            if (w.size() != 2) return fail("expected '<seconds> back'");
            input.kind = ScriptInput::Kind::Back;
        } else if (w[1] == "emit") {
            if (w.size() != 3 || !IsEventName(w[2])) return fail("expected '<seconds> emit <EventName>'");
            input.kind = ScriptInput::Kind::Emit;
            input.event = w[2];
        } else {
            return fail("unknown input '" + w[1] + "' (touch, back or emit)");
        }
        result.inputs.push_back(std::move(input));
    }
    // Lines may come in any time order; inputs with equal times keep their script order, which a
    // plain sort wouldn't promise.
    std::stable_sort(result.inputs.begin(), result.inputs.end(),
                     [](const ScriptInput& a, const ScriptInput& b) { return a.at < b.at; });
    return result;
}

ScriptParseResult LoadInputScript(const std::string& path) {
    BoundedFileResult file = ReadBoundedFile(path, kMaxScriptBytes);
    if (!file.Ok()) return {{}, file.error};
    return ParseInputScript(file.text, path);
}

}  // namespace vortex::sim
