// Reading sound files: checked to be regular before they are opened, and
// again on the open descriptor, in case the name was replaced in between.
#include "sound/sound_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quarvelo {

namespace {

bool IsPlainFileOfSoundSize(const struct stat& info) {
    return S_ISREG(info.st_mode) && info.st_size >= 0 &&
           static_cast<unsigned long long>(info.st_size) <= kMaxSoundFileBytes;
}

class Descriptor {
  public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }

  private:
    int m_fd;
};

}  // namespace

std::optional<std::vector<unsigned char>> ReadSoundFile(const std::string& fileName) {
    // Opening a device can have effects of its own, and opening a FIFO
    // waits for a writer: look before opening.
    struct stat info {};
    if (fileName.empty() || stat(fileName.c_str(), &info) != 0 || !IsPlainFileOfSoundSize(info)) {
        return std::nullopt;
    }
    const Descriptor file(open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0 || fstat(file.Get(), &info) != 0 || !IsPlainFileOfSoundSize(info)) {
        return std::nullopt;
    }
    // One byte more than the size is asked for, so a file that grew since
    // the check is noticed and refused rather than read without bound.
    const auto size = static_cast<std::size_t>(info.st_size);
    std::vector<unsigned char> bytes(size + 1);
    std::size_t length = 0;
    while (length < bytes.size()) {
        const ssize_t got = read(file.Get(), bytes.data() + length, bytes.size() - length);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        length += static_cast<std::size_t>(got);
    }
    if (length > size) {
        return std::nullopt;
    }
    bytes.resize(length);
    return bytes;
}

}  // namespace quarvelo
