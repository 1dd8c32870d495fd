// Disk: the few calls through which the file layer uses up disk space, so that
// tests can hand it a disk that fills up or refuses new files. The game uses
// the system's own (SystemDisk).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace quarvelo {

class Disk {
  public:
    virtual ~Disk() = default;

    // Creates a new file for writing only (open with O_CREAT | O_EXCL, mode
    // 0666 before the umask); a descriptor, or -1 with errno set.
    virtual int CreateNew(const std::string& path) = 0;
    // Writes at the end of a new file, as write(2): the number of bytes
    // written, which may be fewer than asked, or -1 with errno set.
    virtual ssize_t Write(int fd, const std::uint8_t* data, std::size_t size) = 0;
    // Sets aside `length` bytes behind `offset` without changing the file's
    // size or contents, as fallocate(2) with FALLOC_FL_KEEP_SIZE: 0, or -1
    // with errno set (EOPNOTSUPP where the file system does not offer it).
    virtual int Reserve(int fd, off_t offset, off_t length) = 0;
};

// The machine's disk, through the plain system calls. It keeps no state, so
// one serves every caller.
Disk& SystemDisk();

}  // namespace quarvelo
