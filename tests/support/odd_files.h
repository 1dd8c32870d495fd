// Things that stand where the game expects a plain file: FIFOs, devices, a
// directory, a huge sparse file. Each case makes itself at a path; the tests
// of every file the game reads walk the same table. Plain C++, no wx.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quarvelo::test {

struct OddFile {
    std::string what;
    std::function<void()> make;
    // What the refusal says about it.
    std::string reason;
};

// Makes a sparse file of `size` bytes at `file`.
inline void MakeSparseFile(const std::filesystem::path& file, off_t size) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
}

// The cases, made at `file`. A FIFO's writer end is left in `writer`, for the
// caller to close once the case is done.
inline std::vector<OddFile> NotPlainFiles(const std::filesystem::path& file, int& writer) {
    namespace fs = std::filesystem;
    return {
        {"a FIFO", [file] { ASSERT_EQ(::mkfifo(file.c_str(), 0666), 0); }, "is a FIFO"},
        {"a FIFO with a writer",
         [file, &writer] {
             ASSERT_EQ(::mkfifo(file.c_str(), 0666), 0);
             writer = ::open(file.c_str(), O_RDWR | O_NONBLOCK);
             ASSERT_EQ(::write(writer, "quarvelo", 8), 8);
         },
         "is a FIFO"},
        {"a link to /dev/zero", [file] { fs::create_symlink("/dev/zero", file); }, "is a device"},
        {"a link to /dev/urandom", [file] { fs::create_symlink("/dev/urandom", file); },
         "is a device"},
        {"a directory", [file] { fs::create_directory(file); }, "is a directory"},
        {"a sparse file of 1 GB", [file] { MakeSparseFile(file, off_t{1} << 30); },
         "is larger than"},
    };
}

}  // namespace quarvelo::test
