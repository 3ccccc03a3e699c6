// The runs the game keeps in the player's save folder: each level's best win
// (replays/level-07.replay), replaced only by a win with a higher score, and the last win
// (replays/last-won.replay), which the game sends to the leaderboard and watches from the
// victory card.
#pragma once

#include "replay/ReplayFile.h"

#include <optional>
#include <string>

namespace vortex {

class RunArchive {
public:
    /// Keeps runs under saveDir/replays (made when first needed).
    explicit RunArchive(std::string saveDir);

    std::string BestRunPath(int level) const;
    std::string LastWonPath() const;

    struct KeepResult {
        /// The run is now its level's best.
        bool best = false;
        /// Why a file could not be written; empty when everything was kept.
        std::string error;
    };
    /// Keeps a won run as the last win, and as its level's best when none is kept, the kept one
    /// cannot be read, or the run's score beats it. Lost and unfinished runs are not kept.
    KeepResult Keep(const ReplayRun& run);

    /// The level's best run (error "… no such file" style when none is kept).
    ReplayReadResult LoadBestRun(int level) const;
    /// True when the level has a kept best run file.
    bool HasBestRun(int level) const;
    /// The last won run, as kept.
    ReplayReadResult LoadLastWonRun() const;
    /// The last won run's file bytes, to send as they are; empty with error when there is none.
    std::optional<std::string> LastWonRunBytes(std::string& error) const;

private:
    std::string dir_;
};

}  // namespace vortex
