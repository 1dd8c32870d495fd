// Reading whole files and replacing them safely, with POSIX calls.
#include "core/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace quarvelo {

namespace {

std::string Reason(const std::string& what, const std::string& path, int error) {
    return what + " \"" + path + "\": " + std::strerror(error);
}

// Closes a descriptor on every way out of a function.
class Descriptor {
  public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    int Get() const { return m_fd; }
    // Closes now, reporting the result; a failed close can mean lost data.
    int Close() {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result;
    }

  private:
    int m_fd;
};

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

FileRead ReadFileBytes(const std::string& path, std::size_t maxBytes) {
    FileRead result;
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        if (errno == ENOENT) {
            result.status = FileRead::Status::Missing;
        } else {
            result.status = FileRead::Status::Failed;
            result.error = Reason("Cannot open", path, errno);
        }
        return result;
    }
    // Read in chunks up to the limit instead of trusting the file's size: the
    // buffer never grows past what was actually read.
    std::uint8_t chunk[65536];
    while (result.bytes.size() < maxBytes) {
        const std::size_t want = std::min(sizeof chunk, maxBytes - result.bytes.size());
        const ssize_t n = ::read(file.Get(), chunk, want);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            result.status = FileRead::Status::Failed;
            result.error = Reason("Cannot read", path, errno);
            result.bytes.clear();
            return result;
        }
        if (n == 0) {
            break;
        }
        result.bytes.insert(result.bytes.end(), chunk, chunk + n);
    }
    result.status = FileRead::Status::Ok;
    return result;
}

bool ReplaceFileContents(const std::string& linkOrPath, std::span<const std::uint8_t> bytes,
                         std::string* error) {
    // A file that is a symbolic link is replaced where the link points, as a
    // write in place would do, instead of replacing the link itself.
    std::string path = linkOrPath;
    struct stat link {};
    if (::lstat(linkOrPath.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        if (char* resolved = ::realpath(linkOrPath.c_str(), nullptr)) {
            path = resolved;
            std::free(resolved);
        }
    }

    auto fail = [&](const std::string& reason) {
        if (error) {
            *error = reason;
        }
        return false;
    };

    // A file the user made read-only stays as it is, as it would if it were
    // rewritten in place.
    struct stat old {};
    const bool oldExists = ::stat(path.c_str(), &old) == 0;
    if (oldExists && S_ISREG(old.st_mode) && ::access(path.c_str(), W_OK) != 0) {
        return fail(Reason("Cannot write", path, errno));
    }

    // The temporary file lies beside the target so that the rename stays on
    // one file system and is atomic. O_EXCL with our own names (not mkstemp)
    // keeps the usual permissions from the umask.
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            return fail(Reason("Cannot create", temp, errno));
        }
    }
    if (fd < 0) {
        return fail(Reason("Cannot create", temp, EEXIST));
    }
    Descriptor file(fd);
    auto failAndRemove = [&](const std::string& what, int code) {
        const std::string reason = Reason(what, what == "Cannot replace" ? path : temp, code);
        if (file.Get() >= 0) {
            file.Close();
        }
        ::unlink(temp.c_str());
        return fail(reason);
    };

    if (!WriteAll(file.Get(), bytes)) {
        return failAndRemove("Cannot write", errno);
    }
    if (oldExists && S_ISREG(old.st_mode)) {
        // Keep the permissions the old file had; not worth failing over.
        (void)::fchmod(file.Get(), old.st_mode & 07777);
    }
    if (::fsync(file.Get()) != 0) {
        return failAndRemove("Cannot flush", errno);
    }
    if (file.Close() != 0) {
        return failAndRemove("Cannot close", errno);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        return failAndRemove("Cannot replace", errno);
    }
    // Make the rename itself durable. The new contents are in place already,
    // so a directory that cannot be flushed is no failure of the save.
    std::filesystem::path directory = std::filesystem::path(path).parent_path();
    if (directory.empty()) {
        directory = ".";
    }
    Descriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0) {
        (void)::fsync(dir.Get());
    }
    return true;
}

}  // namespace quarvelo
