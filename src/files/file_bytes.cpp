// Reading whole files and replacing them safely, with POSIX calls.
#include "files/file_bytes.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace quarvelo {

namespace {

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

std::string Reason(const std::string& what, const std::string& path, int error) {
    return what + " " + Quoted(path) + ": " + std::strerror(error);
}

// A failure of a save told by the file the player knows and the folder it is
// in, never by the temporary file's name: that is ours, not theirs.
std::string InFolder(const std::string& what, const std::string& path, int error) {
    std::error_code ignored;
    const std::filesystem::path whole =
        std::filesystem::absolute(std::filesystem::path(path), ignored).lexically_normal();
    return what + " " + Quoted(whole.filename().string()) + " in the folder " +
           Quoted(whole.parent_path().string()) + ": " + std::strerror(error);
}

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a directory";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "a special file";
}

std::string NotPlain(const std::string& path, mode_t mode) {
    return Quoted(path) + " is " + KindOf(mode) + ", not a plain file";
}

std::string TooLarge(const std::string& path, std::size_t maxBytes) {
    return Quoted(path) + " is larger than " + std::to_string(maxBytes) + " bytes";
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

// Writes into a new file, which uses up disk space.
bool WriteAll(Disk& disk, int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = disk.Write(fd, bytes.data() + done, bytes.size() - done);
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

// Writes over a file from its start. The space is the file's own or was
// reserved before, so this uses up none.
bool WriteAllFromStart(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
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

// Sets aside `length` bytes of disk behind `offset` without changing the
// file's size or contents. False with errno set when it cannot; EOPNOTSUPP
// means the file system does not offer it.
bool Reserve(Disk& disk, int fd, off_t offset, std::size_t length) {
    while (disk.Reserve(fd, offset, static_cast<off_t>(length)) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

std::string DirectoryOf(const std::string& path) {
    const std::filesystem::path directory = std::filesystem::path(path).parent_path();
    return directory.empty() ? "." : directory.string();
}

// Our temporary files are named after the target, the saving process and an
// attempt: "quarvelo.fame.tmp1234-0".
std::string TemporaryName(const std::string& base, pid_t pid, int attempt) {
    return base + ".tmp" + std::to_string(pid) + "-" + std::to_string(attempt);
}

// The process id in one of our temporary names for `base`, or 0.
pid_t TemporaryOwner(std::string_view name, std::string_view base) {
    const std::string_view prefix = ".tmp";
    if (name.size() <= base.size() + prefix.size() || name.substr(0, base.size()) != base ||
        name.substr(base.size(), prefix.size()) != prefix) {
        return 0;
    }
    const char* first = name.data() + base.size() + prefix.size();
    const char* last = name.data() + name.size();
    pid_t pid = 0;
    auto [afterPid, pidError] = std::from_chars(first, last, pid);
    if (pidError != std::errc() || afterPid == first || pid <= 0 || afterPid == last ||
        *afterPid != '-') {
        return 0;
    }
    int attempt = 0;
    auto [afterAttempt, attemptError] = std::from_chars(afterPid + 1, last, attempt);
    if (attemptError != std::errc() || afterAttempt == afterPid + 1 || afterAttempt != last) {
        return 0;
    }
    return pid;
}

// A save killed between creating its temporary file and renaming it leaves the
// file behind. The name says which process made it; once that process is gone
// the file is nobody's and goes. (A process in another PID namespace sharing
// the directory would look gone too: its save then fails and says so, while
// the file it meant to replace stays whole.)
void RemoveStaleTemporaries(const std::string& directory, const std::string& base) {
    DIR* dir = ::opendir(directory.c_str());
    if (!dir) {
        return;
    }
    const pid_t self = ::getpid();
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t owner = TemporaryOwner(entry->d_name, base);
        if (owner == 0) {
            continue;
        }
        // Our own process never leaves one behind, so a file with our id is
        // from an earlier process that had it.
        if (owner == self || (::kill(owner, 0) != 0 && errno == ESRCH)) {
            (void)::unlinkat(::dirfd(dir), entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

// The directory is closed to us but the file is open: the way Linux games
// share one score file among players (a games group, a directory such as
// /var/games that only its owner may write). No temporary file can be made
// there, so the file is rewritten where it lies. This is less safe than the
// rename: a crash, a kill or an I/O error in the middle leaves a file that is
// part new and part old, and a game reading it at that moment can see such a
// mixture. Reserving the room the file grows by before the first write at least
// makes a full disk fail while the old contents are still whole.
bool RewriteInPlace(Disk& disk, const std::string& path, std::span<const std::uint8_t> bytes,
                    std::string* error) {
    auto fail = [&](const std::string& what, int code) {
        if (error) {
            *error = InFolder(what, path, code);
        }
        return false;
    };
    Descriptor file(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) {
        return fail("Cannot write", errno);
    }
    struct stat old {};
    if (::fstat(file.Get(), &old) != 0) {
        return fail("Cannot write", errno);
    }
    if (!S_ISREG(old.st_mode)) {
        if (error) {
            *error = NotPlain(path, old.st_mode);
        }
        return false;
    }
    const auto oldSize = static_cast<std::size_t>(old.st_size);
    if (bytes.size() > oldSize && !Reserve(disk, file.Get(), old.st_size, bytes.size() - oldSize) &&
        errno != EOPNOTSUPP && errno != ENOSYS) {
        return fail("Cannot write", errno);
    }
    if (!WriteAllFromStart(file.Get(), bytes)) {
        return fail("Cannot write", errno);
    }
    // Until this cut a shorter file is followed by the old one's tail, which
    // the reader never looks at: the names end where their lengths say.
    if (::ftruncate(file.Get(), static_cast<off_t>(bytes.size())) != 0) {
        return fail("Cannot write", errno);
    }
    if (::fsync(file.Get()) != 0) {
        return fail("Cannot flush", errno);
    }
    if (file.Close() != 0) {
        return fail("Cannot close", errno);
    }
    return true;
}

}  // namespace

FileRead ReadFileBytes(const std::string& path, std::size_t maxBytes) {
    FileRead result;
    auto fail = [&](FileRead::Status status, const std::string& reason) {
        result.status = status;
        result.error = reason;
        result.bytes.clear();
        return result;
    };
    auto failOpen = [&](int code) {
        return fail(code == ENOENT ? FileRead::Status::Missing : FileRead::Status::Failed,
                    Reason("Cannot open", path, code));
    };

    // Look before opening: opening a FIFO waits for a writer, and opening some
    // devices has effects of its own.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return failOpen(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return fail(FileRead::Status::Failed, NotPlain(path, info.st_mode));
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        return fail(FileRead::Status::Failed, TooLarge(path, maxBytes));
    }

    // Non-blocking and checked again, in case the name has been given to
    // something else since.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) {
        return failOpen(errno);
    }
    if (::fstat(file.Get(), &info) != 0) {
        return fail(FileRead::Status::Failed, Reason("Cannot read", path, errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return fail(FileRead::Status::Failed, NotPlain(path, info.st_mode));
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        return fail(FileRead::Status::Failed, TooLarge(path, maxBytes));
    }
    result.bytes.reserve(static_cast<std::size_t>(info.st_size));

    // Read in chunks up to one byte past the limit instead of trusting the
    // size: a file that grows meanwhile is still refused, and the buffer never
    // grows past the limit.
    std::uint8_t chunk[65536];
    for (;;) {
        const std::size_t left = maxBytes - result.bytes.size();
        const ssize_t n = ::read(file.Get(), chunk, left < sizeof chunk ? left + 1 : sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail(FileRead::Status::Failed, Reason("Cannot read", path, errno));
        }
        if (n == 0) {
            break;
        }
        if (static_cast<std::size_t>(n) > left) {
            return fail(FileRead::Status::Failed, TooLarge(path, maxBytes));
        }
        result.bytes.insert(result.bytes.end(), chunk, chunk + n);
    }
    result.status = FileRead::Status::Ok;
    return result;
}

bool ReplaceFileContents(const std::string& linkOrPath, std::span<const std::uint8_t> bytes,
                         std::string* error, Disk& disk) {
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

    struct stat old {};
    const bool oldExists = ::stat(path.c_str(), &old) == 0;
    // A FIFO, a device or a directory under our name is the player's, not a
    // hall of fame to replace (the link "quarvelo.fame -> /dev/null" is a way
    // to keep no records, and as root a rename would replace /dev/null itself).
    if (oldExists && !S_ISREG(old.st_mode)) {
        return fail(NotPlain(path, old.st_mode));
    }
    // A file the user made read-only stays as it is, as it would if it were
    // rewritten in place. The effective ids decide, as they do for opening:
    // a games group may be what lets this process write it.
    if (oldExists && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        return fail(InFolder("Cannot write", path, errno));
    }

    const std::string directory = DirectoryOf(path);
    const std::string base = std::filesystem::path(path).filename().string();
    RemoveStaleTemporaries(directory, base);

    // The temporary file lies beside the target so that the rename stays on
    // one file system and is atomic. O_EXCL with our own names (not mkstemp)
    // keeps the usual permissions from the umask.
    const std::string stem = path.substr(0, path.size() - base.size());
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = stem + TemporaryName(base, ::getpid(), attempt);
        fd = disk.CreateNew(temp);
        if (fd < 0 && errno != EEXIST) {
            if ((errno == EACCES || errno == EPERM) && oldExists) {
                return RewriteInPlace(disk, path, bytes, error);
            }
            return fail(InFolder("Cannot save", path, errno));
        }
    }
    if (fd < 0) {
        return fail(InFolder("Cannot save", path, EEXIST));
    }
    Descriptor file(fd);
    auto failAndRemove = [&](const std::string& what, int code) {
        const std::string reason = InFolder(what, path, code);
        if (file.Get() >= 0) {
            file.Close();
        }
        ::unlink(temp.c_str());
        return fail(reason);
    };

    if (!WriteAll(disk, file.Get(), bytes)) {
        return failAndRemove("Cannot write", errno);
    }
    if (oldExists) {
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
    Descriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0) {
        (void)::fsync(dir.Get());
    }
    return true;
}

}  // namespace quarvelo
