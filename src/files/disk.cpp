// The system's disk: the Disk calls straight onto POSIX.
#include "files/disk.h"

#include <fcntl.h>
#include <unistd.h>

namespace quarvelo {

namespace {

class PosixDisk final : public Disk {
  public:
    int CreateNew(const std::string& path) override {
        return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    }
    ssize_t Write(int fd, const std::uint8_t* data, std::size_t size) override {
        return ::write(fd, data, size);
    }
    int Reserve(int fd, off_t offset, off_t length) override {
        return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, offset, length);
    }
};

}  // namespace

Disk& SystemDisk() {
    // Stateless: sharing it shares nothing.
    static PosixDisk disk;
    return disk;
}

}  // namespace quarvelo
