/*
 * Reads a whole regular file into memory under a byte limit, using POSIX calls. The file is opened
 * first, its type and size are checked through the open descriptor, and then it is read to its
 * end. The buffer may grow to one byte past the limit, and filling that byte is the sign that the
 * file became too large meanwhile.
 */
#include "platform/files/BoundedFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vortex {

namespace {

// Uses a larger unit when the division is exact: 65536 gives "64 KB", but 1536 stays "1536 bytes".
std::string SizeText(std::size_t bytes) {
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0) return std::to_string(bytes / (1024 * 1024)) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KB";
    return std::to_string(bytes) + " bytes";
}

// The result carries no text, so bytes read before a failure are dropped.
BoundedFileResult Outcome(BoundedFileResult::Status status, std::string error) {
    BoundedFileResult result;
    result.status = status;
    result.error = std::move(error);
    return result;
}

}  // namespace

BoundedFileResult ReadBoundedFile(const std::string& path, std::size_t maxBytes) {
    using Status = BoundedFileResult::Status;
    // Non-blocking, so opening a FIFO with no writer returns at once instead of waiting for one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Saved at once, because building the message may change errno.
        const int err = errno;
        // ENOTDIR means a folder part of the path is not a folder, so the file cannot exist
        // either.
        if (err == ENOENT || err == ENOTDIR) return Outcome(Status::Missing, path + ": no such file");
        if (err == ENXIO) return Outcome(Status::Refused, path + ": not a regular file");
        return Outcome(Status::Failed, path + ": cannot be read: " + std::strerror(err));
    }
    // Closes the descriptor on each return below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat info {};
    // Asks the descriptor, not the path, so the answer is about the file being read even if the
    // path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) return Outcome(Status::Failed, path + ": cannot be read: " + std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return Outcome(Status::Refused, path + ": not a regular file");
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        return Outcome(Status::Refused, path + ": larger than " + SizeText(maxBytes) + ", too big to read");
    }

    // The file may still grow while it is read: never keep more than the limit.
    BoundedFileResult result;
    std::size_t have = 0;
    result.text.resize(std::min<std::size_t>(static_cast<std::size_t>(info.st_size), maxBytes) + 1);
    for (;;) {
        // A full buffer means more arrived than fstat announced. A 100-byte file starts with 101
        // bytes and so does not get here unless it grows; then the buffer goes to 203, or to the
        // limit plus one if that is less.
        if (have == result.text.size()) {
            if (have > maxBytes) {
                return Outcome(Status::Refused, path + ": larger than " + SizeText(maxBytes) + ", too big to read");
            }
            result.text.resize(std::min(have * 2 + 1, maxBytes + 1));
        }
        const ssize_t n = ::read(fd, result.text.data() + have, result.text.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Outcome(Status::Failed, path + ": cannot be read: " + std::strerror(errno));
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    if (have > maxBytes) return Outcome(Status::Refused, path + ": larger than " + SizeText(maxBytes) + ", too big to read");
    // Cuts off the unused tail of the buffer.
    result.text.resize(have);
    result.status = Status::Read;
    return result;
}

}  // namespace vortex
