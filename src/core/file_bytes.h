// Whole files as bytes: the thin layer between the hall of fame's byte
// buffers and the file system.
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
    std::string error;  // the reason, when Failed
};

// Reads at most `maxBytes` bytes from the start of the file.
FileRead ReadFileBytes(const std::string& path, std::size_t maxBytes);

// Writes `bytes` to a new file beside `path`, flushes it to the disk and only
// then renames it over `path`. On any failure the file at `path` is left as it
// was, the temporary file is removed and the reason is put in `error`.
bool ReplaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes,
                         std::string* error);

}  // namespace quarvelo
