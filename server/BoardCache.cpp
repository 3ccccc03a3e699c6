// Kept board answers. A stored score can only reach the answer when the answer is not yet full or
// the score is at least its lowest points (a later equal score ranks below, but with PostgreSQL
// the order numbers of concurrent stores need not follow their commits, so equal counts too).
// Points only grow and rows are never dropped, so judging by an older answer is always on the
// safe side.
#include "BoardCache.h"

namespace vortex {

BoardCache::BoardCache(std::chrono::milliseconds maxAge) : maxAge_(maxAge) {}

BoardCache::Slot& BoardCache::SlotOf(std::int32_t board) {
    auto it = slots_.find(board);
    if (it != slots_.end()) return it->second;
    if (slots_.size() >= kMaxBoards) {
        slots_.clear();
        // Answers read before the drop carry older versions than any slot made from now on.
        floor_ = ++counter_;
    }
    Slot& slot = slots_[board];
    slot.version = floor_;
    return slot;
}

BoardCache::Version BoardCache::CurrentVersion(std::int32_t board) {
    std::lock_guard lock(mutex_);
    const auto it = slots_.find(board);
    return it == slots_.end() ? floor_ : it->second.version;
}

std::shared_ptr<const std::string> BoardCache::Find(std::int32_t board) {
    if (maxAge_.count() <= 0) return nullptr;
    std::lock_guard lock(mutex_);
    const auto it = slots_.find(board);
    if (it == slots_.end()) return nullptr;
    const Slot& slot = it->second;
    if (!slot.answer || slot.answerVersion != slot.version) return nullptr;
    if (std::chrono::steady_clock::now() - slot.keptAt > maxAge_) return nullptr;
    return slot.answer;
}

void BoardCache::Keep(std::int32_t board, Version version, std::shared_ptr<const std::string> answer, int rows,
                      std::int32_t lowestPoints, int limit) {
    if (maxAge_.count() <= 0) return;
    std::lock_guard lock(mutex_);
    Slot& slot = SlotOf(board);
    // A change landed while this answer was being read: it may be missing from it.
    if (slot.version != version) return;
    slot.answer = std::move(answer);
    slot.answerVersion = version;
    slot.rows = rows;
    slot.limit = limit;
    slot.lowestPoints = lowestPoints;
    slot.keptAt = std::chrono::steady_clock::now();
}

void BoardCache::NoteStore(std::int32_t board, std::int32_t points) {
    std::lock_guard lock(mutex_);
    Slot& slot = SlotOf(board);
    if (slot.answer && slot.rows >= slot.limit && points < slot.lowestPoints) return;
    slot.version = ++counter_;
    slot.answer.reset();
}

void BoardCache::NoteChange(std::int32_t board) {
    std::lock_guard lock(mutex_);
    Slot& slot = SlotOf(board);
    slot.version = ++counter_;
    slot.answer.reset();
}

}  // namespace vortex
