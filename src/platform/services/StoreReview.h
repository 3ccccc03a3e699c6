// The store-review request: at a few milestones the game asks the player to rate it. How the
// platform asks is its own business (a phone shows the store's review sheet; the desktop build shows
// the game's own small dialog, StoreReviewDialog), so the game only calls RequestReview. Opening the
// game's store page goes through a URL hook the window sets; without one (headless, tests) the
// address is written to the log instead.
#pragma once

#include "platform/core/Log.h"

#include <functional>
#include <string_view>

namespace vortex {

/// Whatever shows a review request on this platform.
class StoreReviewPrompt {
public:
    virtual ~StoreReviewPrompt() = default;
    /// Shows the request; false when it could not be shown now.
    virtual bool ShowReviewRequest() = 0;
};

class StoreReview {
public:
    /// Opens an address in the system's browser or store app; true when it did.
    using UrlOpener = std::function<bool(std::string_view address)>;

    explicit StoreReview(Log& log) : log_(&log) {}
    StoreReview(const StoreReview&) = delete;
    StoreReview& operator=(const StoreReview&) = delete;

    /// Asks the platform to show a review request. Without a prompt the request is only logged.
    /// Returns whether a prompt showed it.
    bool RequestReview();
    /// Requests made since the program started (shown or not).
    int RequestCount() const { return requestCount_; }

    /// The prompt that shows requests from now on (the current scene's dialog); null for none.
    void SetPrompt(StoreReviewPrompt* prompt) { prompt_ = prompt; }
    /// Forgets the prompt if it is still the one set (its scene is going).
    void ClearPrompt(const StoreReviewPrompt* prompt);
    bool HasPrompt() const { return prompt_ != nullptr; }

    /// Opens the store page at address through the URL hook. An empty address, a missing hook or
    /// a hook that fails each log one line and return false.
    bool OpenStorePage(std::string_view address);
    /// Opens any address (the player's data page) through the same hook; false without one.
    bool OpenAddress(std::string_view address);
    /// Installs the window's way of opening addresses (SDL_OpenURL on the desktop).
    void SetUrlOpener(UrlOpener opener) { urlOpener_ = std::move(opener); }
    /// Addresses opened (or, without a hook, asked for) since the program started.
    int OpenedPageCount() const { return openedPageCount_; }

private:
    Log* log_;
    StoreReviewPrompt* prompt_ = nullptr;
    UrlOpener urlOpener_;
    int requestCount_ = 0;
    int openedPageCount_ = 0;
};

}  // namespace vortex
