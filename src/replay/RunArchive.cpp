/*
 * Stores won runs as replay files in one folder and reads them back. Keep writes the last win
 * before it looks at the best one, so a failure there returns early with the best run untouched.
 * The lookups build their paths through the same two path methods.
 */
#include "replay/RunArchive.h"

#include "platform/files/BoundedFile.h"

#include <filesystem>
#include <system_error>

namespace vortex {

RunArchive::RunArchive(std::string saveDir) : dir_(std::move(saveDir) + "/replays") {}

std::string RunArchive::BestRunPath(int level) const {
    const std::string number = std::to_string(level);
    return dir_ + "/level-" + (number.size() < 2 ? "0" : "") + number + ".replay";
}

std::string RunArchive::LastWonPath() const { return dir_ + "/last-won.replay"; }

RunArchive::KeepResult RunArchive::Keep(const ReplayRun& run) {
    KeepResult result;
    if (run.result != RunResult::Won) return result;
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (ec) {
        result.error = dir_ + ": cannot make the folder: " + ec.message();
        return result;
    }
    if (!SaveReplayFile(LastWonPath(), run, result.error)) return result;
    const ReplayReadResult kept = LoadBestRun(run.level);
    // A tie keeps the older run: 1500 against a kept 1500 returns here. A kept file that does not
    // read is overwritten.
    if (kept.Ok() && kept.run->result == RunResult::Won && kept.run->score >= run.score) return result;
    result.best = SaveReplayFile(BestRunPath(run.level), run, result.error);
    return result;
}

ReplayReadResult RunArchive::LoadBestRun(int level) const { return LoadReplayFile(BestRunPath(level)); }

bool RunArchive::HasBestRun(int level) const {
    // With an error code given, a failed check comes back as false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(BestRunPath(level), ec);
}

ReplayReadResult RunArchive::LoadLastWonRun() const { return LoadReplayFile(LastWonPath()); }

std::optional<std::string> RunArchive::LastWonRunBytes(std::string& error) const {
    BoundedFileResult file = ReadBoundedFile(LastWonPath(), ReplayLimits::kMaxFileBytes);
    if (!file.Ok()) {
        error = file.error;
        return std::nullopt;
    }
    return std::move(file.text);
}

}  // namespace vortex
