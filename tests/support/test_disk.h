// TestDisk: a disk for tests of the file layer that fills up, or refuses new
// files as a folder the player cannot write does, over the system's own.
// Plain C++, no wx.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/disk.h"

namespace quarvelo::test {

class TestDisk : public Disk {
  public:
    // `bytes` bytes free for new files' writes and reservations from now on.
    // The write that reaches the limit is cut short and the next one fails
    // with `error` (ENOSPC for a full disk); reserving past the limit fails
    // the same way. SIZE_MAX turns the limit off.
    void SetSpace(std::size_t bytes, int error = ENOSPC) {
        m_spaceLeft = bytes;
        m_spaceError = error;
    }
    // New files fail with `error` (EACCES for a folder closed to the player);
    // 0 makes them again.
    void RefuseNewFiles(int error) { m_createError = error; }

    int CreateNew(const std::string& path) override {
        if (m_createError != 0) {
            errno = m_createError;
            return -1;
        }
        return SystemDisk().CreateNew(path);
    }
    ssize_t Write(int fd, const std::uint8_t* data, std::size_t size) override {
        if (m_spaceLeft != SIZE_MAX) {
            if (m_spaceLeft == 0) {
                errno = m_spaceError;
                return -1;
            }
            size = std::min(size, m_spaceLeft);
        }
        const ssize_t n = SystemDisk().Write(fd, data, size);
        if (n > 0 && m_spaceLeft != SIZE_MAX) {
            m_spaceLeft -= static_cast<std::size_t>(n);
        }
        return n;
    }
    int Reserve(int fd, off_t offset, off_t length) override {
        if (m_spaceLeft != SIZE_MAX) {
            if (static_cast<std::size_t>(length) > m_spaceLeft) {
                errno = m_spaceError;
                return -1;
            }
            m_spaceLeft -= static_cast<std::size_t>(length);
        }
        return SystemDisk().Reserve(fd, offset, length);
    }

  private:
    std::size_t m_spaceLeft = SIZE_MAX;
    int m_spaceError = ENOSPC;
    int m_createError = 0;
};

}  // namespace quarvelo::test
