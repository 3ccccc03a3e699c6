/*
 * Writes files and finishes streams, keeping the first error met. A regular file is replaced in a
 * fixed order: temporary file, permissions, content, sync, close, rename. After a failure the
 * later steps are skipped, except the close, and the temporary file is removed. Targets that exist
 * but are not regular files are written directly.
 */
#include "platform/files/CheckedOutput.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vortex {

namespace {

bool WriteAll(int fd, std::string_view text, int& err) {
    // write may accept fewer bytes than offered, so the view shrinks by what was taken until
    // nothing is left.
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string Reason(const std::string& path, int err) { return "cannot write " + path + ": " + std::strerror(err); }

// Opens without creating or truncating, as the target is an existing device, FIFO or the like.
bool WriteInPlace(const std::string& path, std::string_view text, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = Reason(path, errno);
        return false;
    }
    int err = 0;
    const bool written = WriteAll(fd, text, err);
    // close can be the first to report a failed write; an earlier error is kept because it is the
    // cause.
    if (::close(fd) != 0 && written) err = errno;
    if (!written || err != 0) {
        error = Reason(path, err);
        return false;
    }
    return true;
}

}  // namespace

bool WriteWholeFile(const std::string& path, std::string_view text, std::string& error) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return WriteInPlace(path, text, error);

    // Beside the target, so the rename stays within one file system; mkstemp gives a fresh name.
    std::string temporary = path + ".XXXXXX";
    // Replaces the X's inside the string, so temporary then holds the real name that rename and
    // unlink need.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = Reason(path, errno);
        return false;
    }
    // An existing file keeps its permissions; a new one gets the usual ones.
    const mode_t mode = ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0644;
    int err = 0;
    // mkstemp creates the file for its owner alone, hence the explicit mode. The comma expression
    // saves errno and yields false, which skips the following steps.
    bool ok = ::fchmod(fd, mode) == 0 || (err = errno, false);
    ok = ok && WriteAll(fd, text, err);
    // Synced before the rename, so that after a crash the path does not name content that had not
    // reached the disk.
    ok = ok && (::fsync(fd) == 0 || (err = errno, false));
    // Runs after a failure too, to release the descriptor, but then leaves the earlier reason in
    // place.
    if (::close(fd) != 0 && ok) {
        err = errno;
        ok = false;
    }
    ok = ok && (::rename(temporary.c_str(), path.c_str()) == 0 || (err = errno, false));
    if (!ok) {
        ::unlink(temporary.c_str());
        error = Reason(path, err);
        return false;
    }
    // The rename itself reaches the disk with the folder.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has an empty parent, which means the current folder.
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool FinishStream(std::FILE* stream, const std::string& name, std::string& error) {
    // No stream means nothing to finish, which counts as success.
    if (!stream) return true;
    // ferror can stem from an earlier write whose errno is gone. Clearing it here keeps an
    // unrelated old value out of the message; zero selects the general wording.
    errno = 0;
    bool ok = std::fflush(stream) == 0 && !std::ferror(stream);
    int err = errno;
    // Closes even when the flush failed, so the stream must not be used after this call.
    if (std::fclose(stream) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) error = "cannot write " + name + ": " + (err ? std::strerror(err) : "a write failed (is the disk full?)");
    return ok;
}

bool FinishStandardOutput(std::string& error) { return FinishStream(stdout, "to standard output", error); }

}  // namespace vortex
