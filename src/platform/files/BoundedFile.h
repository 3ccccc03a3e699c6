// Reading a whole small file given from outside (a script, a settings file, a key file) without
// trusting what the path names: only a regular file is read, and only up to a limit, so /dev/zero
// cannot grow the program until it dies and a FIFO cannot hang it at start.
#pragma once

#include <cstddef>
#include <string>

namespace vortex {

struct BoundedFileResult {
    enum class Status {
        Read,     // text holds the whole file
        Missing,  // no such file
        Refused,  // not a regular file, or larger than the limit
        Failed,   // the file exists but could not be read (permissions, an I/O error)
    };
    Status status = Status::Failed;
    std::string text;
    /// One line saying why, naming the path; empty when read.
    std::string error;

    bool Ok() const { return status == Status::Read; }
};

/// Reads the regular file at path when it holds at most maxBytes bytes.
BoundedFileResult ReadBoundedFile(const std::string& path, std::size_t maxBytes);

}  // namespace vortex
