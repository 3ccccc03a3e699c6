// Sharing an address with the player's friends. A phone hands it to the system's share sheet; the
// desktop build puts it on the clipboard (a hook the window sets), and the game says on screen that
// it did. Without a clipboard (headless, tests) the address is logged.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vortex {

class Log;

class Share {
public:
    using ClipboardWriter = std::function<bool(std::string_view text)>;

    explicit Share(Log& log) : log_(&log) {}

    /// Shares the address; true when it reached the clipboard.
    bool ShareAddress(std::string_view address, std::string_view subject);
    void SetClipboardWriter(ClipboardWriter writer) { writer_ = std::move(writer); }
    const std::string& LastShared() const { return lastShared_; }
    int ShareCount() const { return count_; }

private:
    Log* log_;
    ClipboardWriter writer_;
    std::string lastShared_;
    int count_ = 0;
};

}  // namespace vortex
