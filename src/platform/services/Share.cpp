/*
 * Joins subject and address into one text for the clipboard hook, and logs a line whenever it
 * cannot be delivered.
 */
#include "platform/services/Share.h"

#include "platform/core/Log.h"

namespace vortex {

bool Share::ShareAddress(std::string_view address, std::string_view subject) {
    // Count and address are recorded before the checks, so failed attempts, even with an empty
    // address, are included.
    ++count_;
    lastShared_ = std::string(address);
    if (address.empty()) {
        log_->Write(LogSeverity::Warning, "share", "no store page address in the build settings");
        return false;
    }
    const std::string text = subject.empty() ? std::string(address) : std::string(subject) + " " + std::string(address);
    if (!writer_) {
        log_->Write(LogSeverity::Info, "share", "no clipboard here; the address is " + std::string(address));
        return false;
    }
    if (!writer_(text)) {
        log_->Write(LogSeverity::Warning, "share", "could not put the address on the clipboard");
        return false;
    }
    return true;
}

}  // namespace vortex
