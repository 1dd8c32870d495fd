// Locking a file's folder with flock, bounded in time.
#include "files/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

namespace quarvelo {

namespace {

// A save takes milliseconds; a game that keeps the lock longer than this is
// not saving any more, and a player's save must not wait on it.
constexpr auto kPatience = std::chrono::seconds(2);
constexpr auto kRetry = std::chrono::milliseconds(5);

}  // namespace

FolderLock::FolderLock(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    const auto giveUp = std::chrono::steady_clock::now() + kPatience;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) ||
            std::chrono::steady_clock::now() >= giveUp) {
            ::close(fd);
            return;
        }
        std::this_thread::sleep_for(kRetry);
    }
    m_folder = fd;
}

FolderLock::~FolderLock() {
    if (m_folder >= 0) {
        ::close(m_folder);  // closing the last descriptor releases the lock
    }
}

}  // namespace quarvelo
