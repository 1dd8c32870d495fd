// Whole files as bytes: the thin layer between the hall of fame's and the help
// window's byte buffers and the file system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quarvelo {

struct FileRead {
    enum class Status { Ok, Missing, Failed };
    Status status = Status::Missing;
    std::vector<std::uint8_t> bytes;
    std::string error;  // the reason, when Missing or Failed
};

// Reads a whole plain file of at most `maxBytes` bytes. Anything else is
// refused as Failed without being read: a FIFO, a device, a directory or a
// socket (none of which is ever opened in a way that can block), and a file
// larger than `maxBytes`. A file that does not exist is Missing.
FileRead ReadFileBytes(const std::string& path, std::size_t maxBytes);

// Writes `bytes` to a new file beside `path`, flushes it to the disk and only
// then renames it over `path`. On any failure the file at `path` is left as it
// was, the temporary file is removed and the reason is put in `error`.
// Temporary files that earlier saves of a process no longer running left
// beside `path` are removed first. A `path` that exists but is not a plain
// file is never replaced.
//
// When the directory cannot be written but the file can (a score file shared
// through a games group), the file is rewritten in place instead; see the
// comment at the code for why that is less safe.
bool ReplaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes,
                         std::string* error);

// For tests: a disk with `bytes` bytes free for the writes of ReplaceFileContents
// from now on. The write that reaches the limit is cut short and the next one
// fails with `error` (ENOSPC for a full disk); reserving space past the limit
// fails the same way. SIZE_MAX turns the limit off.
void SetWriteLimitForTesting(std::size_t bytes, int error);

}  // namespace quarvelo
