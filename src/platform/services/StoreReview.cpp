/*
 * Passes rating requests to the registered prompt and page addresses to the URL hook, with a log
 * line when either is missing or the hook reports failure.
 */
#include "platform/services/StoreReview.h"

#include <string>

namespace vortex {

bool StoreReview::RequestReview() {
    ++requestCount_;
    if (prompt_ == nullptr) {
        log_->Write(LogSeverity::Info, "store review", "asked for, but this platform has no review prompt");
        return false;
    }
    return prompt_->ShowReviewRequest();
}

void StoreReview::ClearPrompt(const StoreReviewPrompt* prompt) {
    // A prompt that has already been replaced must not remove its successor.
    if (prompt_ == prompt) prompt_ = nullptr;
}

bool StoreReview::OpenStorePage(std::string_view address) {
    if (address.empty()) {
        log_->Write(LogSeverity::Warning, "store page", "no address in the build settings; nothing opened");
        return false;
    }
    // Counted before the hook is tried, so a failed opening counts too, but an empty address does
    // not.
    ++openedPageCount_;
    if (!urlOpener_) {
        log_->Write(LogSeverity::Info, "store page", "no browser here; the page is " + std::string(address));
        return false;
    }
    if (!urlOpener_(address)) {
        log_->Write(LogSeverity::Warning, "store page", "could not open " + std::string(address));
        return false;
    }
    return true;
}

// Leaves the page count alone and passes the address on without testing for an empty one.
bool StoreReview::OpenAddress(std::string_view address) {
    if (!urlOpener_) {
        log_->Write(LogSeverity::Info, "store page", "no browser here; the page is " + std::string(address));
        return false;
    }
    if (!urlOpener_(address)) {
        log_->Write(LogSeverity::Warning, "store page", "could not open " + std::string(address));
        return false;
    }
    return true;
}

}  // namespace vortex
