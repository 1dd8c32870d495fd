// The file layer under the faults of real machines: files that are not plain
// files, a score file shared through a directory the player cannot write, a
// full disk, stale temporary files and a save killed at random moments.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "files/file_bytes.h"
#include "files/hall_of_fame_file.h"
#include "support/byte_files.h"
#include "support/child_process.h"
#include "support/test_disk.h"

namespace quarvelo {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using test::BecomePlayer;
using test::RunInChild;

Bytes Pattern(std::size_t size, std::uint8_t seed) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
    }
    return bytes;
}

void Write(const fs::path& path, const Bytes& bytes) {
    test::WriteBytes(path, bytes);
}

Bytes Read(const fs::path& path) {
    return test::ReadBytes(path);
}

std::string Describe(FileRead::Status status) {
    switch (status) {
        case FileRead::Status::Ok:
            return "Ok";
        case FileRead::Status::Missing:
            return "Missing";
        case FileRead::Status::Failed:
            return "Failed";
    }
    return "?";
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A sparse file: its size costs no disk and no time to make.
void MakeSparse(const fs::path& path, off_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
}

// A Unix socket bound at `path`; the descriptor stays open for the test.
int MakeSocket(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
    return fd;
}

// Each test in its own directory, which players may enter but not write.
class FileFaultTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "file_fault.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        ::chmod(m_dir.c_str(), 0755);
        m_path = m_dir / "quarvelo.fame";
    }
    void TearDown() override {
        for (const int fd : m_open) {
            ::close(fd);
        }
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(m_dir, ignored)) {
            if (entry.is_directory()) {
                ::chmod(entry.path().c_str(), 0755);
            }
        }
        ::chmod(m_dir.c_str(), 0755);
        fs::remove_all(m_dir);
    }

    std::vector<std::string> Files() const { return test::FileNamesIn(m_dir); }

    fs::path m_dir;
    fs::path m_path;
    std::vector<int> m_open;
};

TEST_F(FileFaultTest, ReadsPlainFilesUpToTheLimitAndNoFurther) {
    const std::size_t limit = 100;
    Write(m_dir / "empty", {});
    Write(m_dir / "at-limit", Pattern(limit, 1));
    Write(m_dir / "past-limit", Pattern(limit + 1, 2));
    Write(m_dir / "small", Pattern(50, 3));
    fs::create_symlink(m_dir / "small", m_dir / "link");
    fs::create_symlink(m_dir / "nowhere", m_dir / "dangling");
    const struct {
        const char* name;
        FileRead::Status status;
        std::size_t size;
        const char* reason;  // part of the error text
    } cases[] = {
        {"empty", FileRead::Status::Ok, 0, ""},
        {"at-limit", FileRead::Status::Ok, limit, ""},
        {"past-limit", FileRead::Status::Failed, 0, "is larger than 100 bytes"},
        {"link", FileRead::Status::Ok, 50, ""},
        {"missing", FileRead::Status::Missing, 0, "No such file"},
        {"dangling", FileRead::Status::Missing, 0, "No such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FileRead read = ReadFileBytes((m_dir / c.name).string(), limit);
        EXPECT_EQ(Describe(read.status), Describe(c.status));
        EXPECT_EQ(read.bytes.size(), c.size);
        EXPECT_TRUE(Contains(read.error, c.reason)) << read.error;
        if (read.status != FileRead::Status::Ok) {
            EXPECT_TRUE(Contains(read.error, c.name)) << read.error;
        }
    }
    EXPECT_EQ(ReadFileBytes((m_dir / "at-limit").string(), limit).bytes, Pattern(limit, 1));
}

// Each read runs in a child that is killed if it blocks; none may take a byte.
TEST_F(FileFaultTest, RefusesWhatIsNotAPlainFileWithoutBlockingOrReading) {
    fs::create_directory(m_dir / "directory");
    ASSERT_EQ(::mkfifo((m_dir / "fifo").c_str(), 0666), 0);
    ASSERT_EQ(::mkfifo((m_dir / "fifo-with-writer").c_str(), 0666), 0);
    // A writer that stays: a reader that got past opening would wait for more.
    const int writer = ::open((m_dir / "fifo-with-writer").c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    m_open.push_back(writer);
    ASSERT_EQ(::write(writer, "x", 1), 1);
    fs::create_symlink("/dev/zero", m_dir / "zero");
    fs::create_symlink("/dev/urandom", m_dir / "urandom");
    m_open.push_back(MakeSocket(m_dir / "socket"));
    MakeSparse(m_dir / "sparse-1GB", off_t{1} << 30);
    MakeSparse(m_dir / "one-past-the-largest-fame",
               static_cast<off_t>(HallOfFame::kMaxFileBytes) + 1);
    Write(m_dir / "unreadable", Pattern(10, 4));
    ::chmod((m_dir / "unreadable").c_str(), 0200);

    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"directory", "is a directory, not a plain file"},
        {"fifo", "is a FIFO, not a plain file"},
        {"fifo-with-writer", "is a FIFO, not a plain file"},
        {"zero", "is a device, not a plain file"},
        {"urandom", "is a device, not a plain file"},
        {"socket", "is a socket, not a plain file"},
        {"sparse-1GB", "is larger than 11471958 bytes"},
        {"one-past-the-largest-fame", "is larger than 11471958 bytes"},
        {"unreadable", "Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (m_dir / c.name).string();
        QUARVELO_EXPECT_CHILD_SUCCEEDS(
            [&]() -> std::string {
                // As a player: root may read a file whatever its permissions.
                if (std::string failed = BecomePlayer(); !failed.empty()) {
                    return failed;
                }
                const FileRead read = ReadFileBytes(path, HallOfFame::kMaxFileBytes);
                if (read.status != FileRead::Status::Failed || !read.bytes.empty() ||
                    !Contains(read.error, c.reason) || !Contains(read.error, c.name)) {
                    return Describe(read.status) + ", " + std::to_string(read.bytes.size()) +
                           " bytes, \"" + read.error + "\"";
                }
                return "";
            },
            5);
    }
    // The largest well-formed hall of fame still reads.
    MakeSparse(m_dir / "largest-fame", static_cast<off_t>(HallOfFame::kMaxFileBytes));
    EXPECT_EQ(
        ReadFileBytes((m_dir / "largest-fame").string(), HallOfFame::kMaxFileBytes).bytes.size(),
        HallOfFame::kMaxFileBytes);
}

// Games that share a score file keep it writable by the players in a
// directory they cannot write; the save rewrites such a file in place.
TEST_F(FileFaultTest, SharedScoreFileIsRewrittenInPlaceByAPlayerWhoCannotWriteTheDirectory) {
    const Bytes old = Pattern(5000, 10);
    const struct {
        const char* what;
        mode_t directoryMode;
        mode_t fileMode;
        std::size_t newSize;
        bool saved;
        bool inPlace;  // the same file, not a new one renamed over it
    } cases[] = {
        {"closed directory, open file, growing", 0555, 0666, 9000, true, true},
        {"closed directory, open file, shrinking", 0555, 0666, 3000, true, true},
        {"closed directory, open file, same size", 0555, 0666, 5000, true, true},
        {"closed directory, closed file", 0555, 0444, 9000, false, false},
        {"open directory, open file", 0777, 0666, 9000, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::chmod(m_dir.c_str(), 0755);
        fs::remove(m_path);
        Write(m_path, old);
        ::chmod(m_path.c_str(), c.fileMode);
        ::chmod(m_dir.c_str(), c.directoryMode);
        struct stat before {};
        ASSERT_EQ(::stat(m_path.c_str(), &before), 0);
        const Bytes replacement = Pattern(c.newSize, 20);

        const std::string report = RunInChild([&]() -> std::string {
            if (std::string failed = BecomePlayer(); !failed.empty()) {
                return failed;
            }
            std::string error;
            const bool saved = ReplaceFileContents(m_path.string(), replacement, &error);
            if (saved != c.saved) {
                return "saved: " + std::to_string(saved) + " \"" + error + "\"";
            }
            if (!saved && !Contains(error, "Permission denied")) {
                return "the error does not say why: \"" + error + "\"";
            }
            return "";
        });
        if (report.rfind(test::kSkipPrefix, 0) == 0) {
            GTEST_SKIP() << report;
        }
        EXPECT_EQ(report, "");
        ::chmod(m_dir.c_str(), 0755);

        struct stat after {};
        ASSERT_EQ(::stat(m_path.c_str(), &after), 0);
        EXPECT_EQ(Read(m_path), c.saved ? replacement : old);
        EXPECT_EQ(after.st_ino == before.st_ino, c.inPlace || !c.saved);
        EXPECT_EQ(after.st_mode & 07777, c.fileMode) << "the file keeps its permissions";
        EXPECT_EQ(Files(), std::vector<std::string>{"quarvelo.fame"}) << "no temporary file";
    }
}

// A full disk modelled in the file layer: the write that reaches the free
// space is cut short and the next fails with ENOSPC, wherever that falls.
TEST_F(FileFaultTest, FullDiskLeavesTheOldFileWholeAndSaysSo) {
    const Bytes old = Pattern(5000, 30);
    const Bytes replacement = Pattern(9000, 40);
    const std::string noSpace = std::strerror(ENOSPC);
    for (const std::size_t space : {std::size_t{0}, std::size_t{1}, std::size_t{4096},
                                    replacement.size() - 1, replacement.size()}) {
        SCOPED_TRACE(testing::Message() << space << " bytes free");
        Write(m_path, old);
        test::TestDisk disk;
        disk.SetSpace(space, ENOSPC);
        std::string error;
        const bool saved = ReplaceFileContents(m_path.string(), replacement, &error, disk);
        const bool fits = space >= replacement.size();
        EXPECT_EQ(saved, fits) << error;
        EXPECT_EQ(Read(m_path), fits ? replacement : old);
        if (!fits) {
            EXPECT_TRUE(Contains(error, noSpace)) << error;
        }
        EXPECT_EQ(Files(), std::vector<std::string>{"quarvelo.fame"}) << "no temporary file";
    }

    // In place, the room to grow is reserved before the first byte is written.
    const std::size_t growth = replacement.size() - old.size();
    for (const std::size_t space : {std::size_t{0}, growth - 1, growth}) {
        SCOPED_TRACE(testing::Message() << "in place, " << space << " bytes free");
        Write(m_path, old);
        ::chmod(m_path.c_str(), 0666);
        ::chmod(m_dir.c_str(), 0555);
        QUARVELO_EXPECT_CHILD_SUCCEEDS([&]() -> std::string {
            if (std::string failed = BecomePlayer(); !failed.empty()) {
                return failed;
            }
            test::TestDisk disk;
            disk.SetSpace(space, ENOSPC);
            std::string error;
            const bool saved = ReplaceFileContents(m_path.string(), replacement, &error, disk);
            if (saved != (space >= growth)) {
                return "saved: " + std::to_string(saved) + " \"" + error + "\"";
            }
            if (!saved && !Contains(error, noSpace)) {
                return "the error does not say why: \"" + error + "\"";
            }
            return "";
        });
        ::chmod(m_dir.c_str(), 0755);
        EXPECT_EQ(Read(m_path), space >= growth ? replacement : old);
    }
}

// The same on a real full disk: a small tmpfs in a mount namespace of the
// child's own, so nothing is left mounted whatever happens.
TEST_F(FileFaultTest, FullTmpfsLeavesTheOldFileWholeAndSaysSo) {
    const fs::path disk = m_dir / "disk";
    fs::create_directory(disk);
    const fs::path path = disk / "quarvelo.fame";
    const Bytes old = Pattern(6000, 50);
    const Bytes replacement = Pattern(40000, 60);
    const std::string noSpace = std::strerror(ENOSPC);

    QUARVELO_EXPECT_CHILD_SUCCEEDS([&]() -> std::string {
        if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=128k,mode=0755") != 0) {
            return std::string(test::kSkipPrefix) +
                   "mounting a tmpfs needs root where mounts are allowed; the full disk "
                   "modelled in the file layer covers the same ground";
        }
        Write(path, old);
        ::chmod(path.c_str(), 0666);
        // Fill what is left.
        {
            const int filler = ::open((disk / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
            const Bytes block(4096, 0xAA);
            while (::write(filler, block.data(), block.size()) > 0) {
            }
            ::close(filler);
        }
        auto check = [&](const char* how) -> std::string {
            std::string error;
            if (ReplaceFileContents(path.string(), replacement, &error)) {
                return std::string(how) + ": saved on a full disk";
            }
            if (!Contains(error, noSpace)) {
                return std::string(how) + ": the error does not say why: \"" + error + "\"";
            }
            if (Read(path) != old) {
                return std::string(how) + ": the old file was changed";
            }
            std::vector<std::string> names;
            for (const auto& entry : fs::directory_iterator(disk)) {
                names.push_back(entry.path().filename().string());
            }
            std::sort(names.begin(), names.end());
            if (names != std::vector<std::string>{"filler", "quarvelo.fame"}) {
                return std::string(how) + ": a temporary file was left";
            }
            return "";
        };
        if (std::string failed = check("through a new file"); !failed.empty()) {
            return failed;
        }
        if (std::string failed = BecomePlayer(); !failed.empty()) {
            return failed;
        }
        return check("in place");
    });
}

TEST_F(FileFaultTest, NeverReplacesWhatIsNotAPlainFile) {
    const struct {
        const char* what;
        std::function<bool(const fs::path&)> make;  // false: cannot here
        fs::file_type type;
    } cases[] = {
        {"a directory", [](const fs::path& p) { return fs::create_directory(p); },
         fs::file_type::directory},
        {"a FIFO", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0666) == 0; },
         fs::file_type::fifo},
        // A node for the null device of our own, not /dev/null: were it
        // replaced, nothing outside the test would suffer.
        {"a device",
         [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
         fs::file_type::character},
        {"a socket",
         [this](const fs::path& p) {
             m_open.push_back(MakeSocket(p));
             return true;
         },
         fs::file_type::socket},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(m_path);
        if (!c.make(m_path)) {
            std::printf("(cannot make %s here; not tried)\n", c.what);
            continue;
        }
        // Also through a link, the way a player would point the file elsewhere.
        for (const fs::path& name : {m_path, m_dir / "link"}) {
            fs::remove(m_dir / "link");
            fs::create_symlink(m_path, m_dir / "link");
            std::string error;
            EXPECT_FALSE(ReplaceFileContents(name.string(), Pattern(100, 1), &error));
            EXPECT_TRUE(Contains(error, std::string(c.what) + ", not a plain file")) << error;
            EXPECT_EQ(fs::symlink_status(m_path).type(), c.type);
        }
        fs::remove(m_dir / "link");
        EXPECT_EQ(Files(), std::vector<std::string>{"quarvelo.fame"}) << "no temporary file";
    }
}

TEST_F(FileFaultTest, SaveRemovesTemporariesThatGoneProcessesLeft) {
    // A process that has ended and been reaped: its id is free.
    const pid_t gone = ::fork();
    if (gone == 0) {
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(gone, &status, 0);
    const std::string live = std::to_string(::getppid());
    const std::string own = std::to_string(::getpid());
    const std::string dead = std::to_string(gone);
    const std::vector<std::string> removed = {
        "quarvelo.fame.tmp" + dead + "-0",
        "quarvelo.fame.tmp" + dead + "-17",
        "quarvelo.fame.tmp" + own + "-3",
    };
    const std::vector<std::string> kept = {
        "quarvelo.fame.tmp" + live + "-0",  // its process may be saving now
        "quarvelo.fame.tmp" + dead,         // not our pattern
        "quarvelo.fame.tmp" + dead + "-1x", "quarvelo.fame.tmpx-1",
        "other.fame.tmp" + dead + "-0",     "quarvelo.fame.old",
    };
    for (const auto& name : removed) {
        Write(m_dir / name, Pattern(10, 1));
    }
    for (const auto& name : kept) {
        Write(m_dir / name, Pattern(10, 1));
    }
    std::string error;
    ASSERT_TRUE(ReplaceFileContents(m_path.string(), Pattern(100, 2), &error)) << error;
    std::vector<std::string> expected = kept;
    expected.push_back("quarvelo.fame");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Files(), expected);
}

// A process that saves over and over is killed at random moments. Afterwards
// the file is always one whole version, and the next save clears what the
// killed one left.
TEST_F(FileFaultTest, SaveKilledAtAnyMomentLeavesAWholeFile) {
    // Two versions of different sizes.
    HallOfFame first;
    HallOfFame second;
    for (int i = 0; i < 40; ++i) {
        first.AddScore(1 + i % 7, 1 + i / 7 % 5, std::string(300, 'a' + i % 26), -1, i);
    }
    for (int i = 0; i < 120; ++i) {
        second.AddScore(1 + i % 7, 1 + i / 7 % 5, std::string(500, 'A' + i % 26), -1, i);
    }
    const Bytes firstBytes = first.Serialize();
    const Bytes secondBytes = second.Serialize();
    // In memory where the machine has it: a killed process, unlike a power
    // cut, loses nothing the kernel already holds, so the file system does
    // not change the outcome, while a disk's flushes would make every kill
    // wait for one and the test slow.
    fs::path dir = m_dir;
    std::string shm = "/dev/shm/file_fault.XXXXXX";
    if (::access("/dev/shm", W_OK | X_OK) == 0 && mkdtemp(shm.data()) != nullptr) {
        dir = shm;
    }
    struct RemoveAfter {
        fs::path dir;
        fs::path keep;
        ~RemoveAfter() {
            if (dir != keep) {
                fs::remove_all(dir);
            }
        }
    } removeAfter{dir, m_dir};
    auto files = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    };
    const std::string path = (dir / "quarvelo.fame").string();
    HallOfFameFile file(path);
    std::string error;
    ASSERT_TRUE(file.Save(first, &error)) << error;

    // Kill moments spread over about two saves of each version.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(file.Save(second, &error)) << error;
        ASSERT_TRUE(file.Save(first, &error)) << error;
    }
    const auto cycle = (std::chrono::steady_clock::now() - start) / 3;
    const long windowUs = std::clamp<long>(
        std::chrono::duration_cast<std::chrono::microseconds>(2 * cycle).count(), 300, 8000);

    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> moment(0, windowUs);
    const int kills = 250;
    int leftTemporary = 0;
    int sawSecond = 0;
    std::size_t mostFiles = 0;
    for (int kill = 0; kill < kills; ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t saver = ::fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            // Each version in turn goes first, and the kill moment counts
            // from the end of the first save, so that kills fall anywhere in
            // the saves of both rather than in the start of the process.
            const HallOfFame& a = kill % 2 ? first : second;
            const HallOfFame& b = kill % 2 ? second : first;
            file.Save(a, nullptr);
            if (::write(ready[1], "r", 1) != 1) {
                ::_exit(1);  // the parent reads no start and says so
            }
            for (;;) {
                file.Save(b, nullptr);
                file.Save(a, nullptr);
            }
        }
        ::close(ready[1]);
        char signal = 0;
        const bool started = ::read(ready[0], &signal, 1) == 1;
        ::close(ready[0]);
        if (started) {
            ::usleep(static_cast<useconds_t>(moment(random)));
        }
        ::kill(saver, SIGKILL);
        int status = 0;
        ::waitpid(saver, &status, 0);
        ASSERT_TRUE(started) << "the saver did not start";

        const Bytes now = Read(path);
        ASSERT_TRUE(now == firstBytes || now == secondBytes)
            << "kill " << kill << " (seed " << seed << "): a file of " << now.size()
            << " bytes, neither version";
        sawSecond += now == secondBytes;
        const std::size_t count = files().size();
        leftTemporary += count > 1;
        mostFiles = std::max(mostFiles, count);
    }
    ASSERT_TRUE(file.Save(first, &error)) << error;
    EXPECT_EQ(files(), std::vector<std::string>{"quarvelo.fame"})
        << "the next save removes what killed saves left";
    // Each save removes stale files before it makes its own, so there is
    // never more than one beside the file.
    EXPECT_LE(mostFiles, 2u);
    std::printf(
        "%d kills in %s (seed %u, window %ld us): %d found the second version, %d left a "
        "temporary file, at most %zu files at once\n",
        kills, dir.c_str(), seed, windowUs, sawSecond, leftTemporary, mostFiles);
}

}  // namespace
}  // namespace quarvelo
