// Whole files as bytes: the thin layer between the hall of fame's and the help
// window's byte buffers and the file system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "files/disk.h"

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
//
// The reason names the file and the absolute folder it is in, never the
// temporary file. New files are made, written and given room through `disk`.
bool ReplaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes,
                         std::string* error, Disk& disk = SystemDisk());

}  // namespace quarvelo
