// The last answer to "fetch the board", kept per board so that the many fetches of a busy evening
// cost no database read. A store or a rename marks the board changed when it may have altered the
// top rows, and a changed board is read afresh on the next fetch; an answer also ages out after a
// set time, for boards that another process writes to. Safe to use from every worker thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace vortex {

class BoardCache {
public:
    /// A stamp taken before reading a board; an answer read under an old stamp is not kept.
    using Version = std::uint64_t;

    /// maxAge: how long an answer is reused at most; zero turns the cache off.
    explicit BoardCache(std::chrono::milliseconds maxAge);

    /// The current version of board; take it before reading the board from storage.
    Version CurrentVersion(std::int32_t board);

    /// The kept answer of board, when it is still valid.
    std::shared_ptr<const std::string> Find(std::int32_t board);

    /// Keeps answer as board's, read under version; rows is the number of rows it holds,
    /// lowestPoints the points of its last row, limit the most rows an answer holds.
    void Keep(std::int32_t board, Version version, std::shared_ptr<const std::string> answer, int rows,
              std::int32_t lowestPoints, int limit);

    /// A score of points was stored on board: drops the kept answer when the score may enter it.
    void NoteStore(std::int32_t board, std::int32_t points);

    /// Something on board changed that any answer may show (a rename): drops its kept answer.
    void NoteChange(std::int32_t board);

    /// Boards tracked at most; past it every slot is dropped, which only costs fresh reads.
    static constexpr std::size_t kMaxBoards = 10000;

private:
    struct Slot {
        Version version = 0;  // renewed on every change that may alter the answer
        std::shared_ptr<const std::string> answer;
        Version answerVersion = 0;
        int rows = 0;
        int limit = 0;
        std::int32_t lowestPoints = 0;
        std::chrono::steady_clock::time_point keptAt;
    };

    // The slot of board, made when missing (dropping all slots first when there are too many).
    Slot& SlotOf(std::int32_t board);

    std::chrono::milliseconds maxAge_;
    std::mutex mutex_;
    // Versions come from one counter, so a slot made after a drop never repeats an old version.
    Version counter_ = 0;
    Version floor_ = 0;  // the version of a board without a slot
    std::unordered_map<std::int32_t, Slot> slots_;
};

}  // namespace vortex
