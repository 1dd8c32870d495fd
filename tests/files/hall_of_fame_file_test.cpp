// HallOfFameFile: loading tells the format, an empty file is an empty hall of
// fame, saving goes through a temporary file (or in place in a folder closed
// to the player), errors name the file and its folder, and a file that could
// not be read is never replaced.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/hall_of_fame_file.h"
#include "support/byte_files.h"
#include "support/child_process.h"
#include "support/test_disk.h"

namespace quarvelo {
namespace {

using test::Bytes;
namespace fs = std::filesystem;

// An empty current-format file: the magic and three zeroed tables.
Bytes EmptyCurrentFile() {
    Bytes bytes(3508, 0);
    std::copy(HallOfFame::kMagic.begin(), HallOfFame::kMagic.end(), bytes.begin());
    return bytes;
}

// Each test in its own fresh directory.
class FameSaveTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "fame_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_path = (m_dir / "quarvelo.fame").string();
    }
    void TearDown() override { fs::remove_all(m_dir); }

    static void Write(const fs::path& path, const Bytes& bytes) { test::WriteBytes(path, bytes); }
    static Bytes Read(const fs::path& path) { return test::ReadBytes(path); }
    std::vector<std::string> Files() const { return test::FileNamesIn(m_dir); }

    fs::path m_dir;
    std::string m_path;
};

TEST_F(FameSaveTest, MissingFileLoadsEmpty) {
    HallOfFame fame;
    fame.AddScore(4, 3, "stale", 1, 1);
    EXPECT_EQ(HallOfFameFile(m_path).Load(fame), FameLoad::Missing);
    EXPECT_EQ(fame, HallOfFame());
    EXPECT_TRUE(Files().empty()) << "loading never writes";
}

TEST_F(FameSaveTest, LoadTellsTheFormat) {
    Bytes old(2100, 0);
    Write(m_path, old);
    HallOfFame fame;
    HallOfFameFile file(m_path);
    EXPECT_EQ(file.Load(fame), FameLoad::Old);
    EXPECT_EQ(Read(m_path), old) << "loading never rewrites an old file";
    Write(m_path, EmptyCurrentFile());
    EXPECT_EQ(file.Load(fame), FameLoad::Current);
}

TEST_F(FameSaveTest, UnreadableFileLoadsEmptyWithAReason) {
    fs::create_directory(m_path);
    HallOfFame fame;
    std::string error;
    EXPECT_EQ(HallOfFameFile(m_path).Load(fame, &error), FameLoad::Unreadable);
    EXPECT_NE(error.find("quarvelo.fame"), std::string::npos) << error;
    EXPECT_EQ(fame, HallOfFame());
}

TEST_F(FameSaveTest, ResultThatDoesNotEnterRewritesTheFileByteForByte) {
    HallOfFame fame;
    for (int i = 0; i < 10; ++i) {
        fame.AddScore(4, 3, "player " + std::to_string(i), -1, 1000 + i);
    }
    fame.AddScore(6, 2, "J\xF6rg", 4, 77);
    const Bytes original = fame.Serialize();
    Write(m_path, original);

    HallOfFame loaded;
    HallOfFameFile file(m_path);
    ASSERT_EQ(file.Load(loaded), FameLoad::Current);
    EXPECT_EQ(loaded.AddScore(4, 3, "slow", -1, 5000), 10);
    std::string error;
    ASSERT_TRUE(file.Save(loaded, &error)) << error;
    EXPECT_EQ(Read(m_path), original);
}

TEST_F(FameSaveTest, SaveReplacesTheFileByRenameAndLeavesNoTemporaryFile) {
    HallOfFame fame;
    fame.AddScore(4, 3, "first", -1, 1000);
    ASSERT_TRUE(HallOfFameFile(m_path).Save(fame, nullptr));
    const Bytes first = Read(m_path);
    ASSERT_EQ(first, fame.Serialize());

    // A second name for the old file keeps seeing the old contents only if
    // the save wrote a new file and renamed it, instead of rewriting in place.
    const fs::path link = m_dir / "link";
    fs::create_hard_link(m_path, link);
    fame.AddScore(4, 3, "second", -1, 500);
    ASSERT_TRUE(HallOfFameFile(m_path).Save(fame, nullptr));
    EXPECT_EQ(Read(link), first);
    EXPECT_EQ(Read(m_path), fame.Serialize());
    EXPECT_EQ(Files(), (std::vector<std::string>{"link", "quarvelo.fame"}));
}

TEST_F(FameSaveTest, SaveThroughASymbolicLinkReplacesTheFileItPointsTo) {
    const fs::path elsewhere = m_dir / "elsewhere";
    fs::create_directory(elsewhere);
    Write(elsewhere / "kept.fame", EmptyCurrentFile());
    fs::create_symlink(elsewhere / "kept.fame", m_path);
    HallOfFame fame;
    fame.AddScore(4, 3, "through", -1, 1);
    ASSERT_TRUE(HallOfFameFile(m_path).Save(fame, nullptr));
    EXPECT_TRUE(fs::is_symlink(m_path));
    EXPECT_EQ(Read(elsewhere / "kept.fame"), fame.Serialize());
}

TEST_F(FameSaveTest, SaveKeepsTheFilesPermissions) {
    Write(m_path, EmptyCurrentFile());
    fs::permissions(m_path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    HallOfFame fame;
    fame.AddScore(1, 2, "x", 1, 1);
    ASSERT_TRUE(HallOfFameFile(m_path).Save(fame, nullptr));
    EXPECT_EQ(fs::status(m_path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(FameSaveTest, FailedSaveLeavesTheOldFileAndTheRecordsInMemory) {
    HallOfFame fame;
    fame.AddScore(4, 3, "kept", -1, 1000);

    // A directory where the file should be: the rename cannot replace it.
    fs::create_directory(m_path);
    Write(fs::path(m_path) / "inside", {1, 2, 3});
    std::string error;
    EXPECT_FALSE(HallOfFameFile(m_path).Save(fame, &error));
    EXPECT_NE(error.find("quarvelo.fame"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(m_path));
    EXPECT_EQ(Read(fs::path(m_path) / "inside"), (Bytes{1, 2, 3}));
    EXPECT_EQ(Files(), std::vector<std::string>{"quarvelo.fame"}) << "temporary file removed";
    EXPECT_EQ(fame.Name(4, 3, 0), "kept");

    // A directory that does not exist: nothing can be created.
    error.clear();
    EXPECT_FALSE(HallOfFameFile((m_dir / "missing" / "quarvelo.fame").string()).Save(fame, &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(FameSaveTest, ReadOnlyFileIsNotReplaced) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop root";
    }
    const Bytes original = EmptyCurrentFile();
    Write(m_path, original);
    fs::permissions(m_path, fs::perms::owner_read);
    HallOfFame fame;
    fame.AddScore(4, 3, "x", 1, 1);
    std::string error;
    EXPECT_FALSE(HallOfFameFile(m_path).Save(fame, &error));
    EXPECT_EQ(Read(m_path), original);
}

// A file that is there but could not be read may hold records the game never
// saw: no save replaces it, the save says why, and the new entry stays in
// memory. The player here may write the files and the directory is closed to
// them, so a save that ignored the rule would rewrite the file in place.
TEST_F(FameSaveTest, FileThatCouldNotBeReadIsNeverReplaced) {
    ::chmod(m_dir.c_str(), 0755);
    const Bytes kept = EmptyCurrentFile();
    auto plain = [&](mode_t mode) {
        return [&, mode] {
            Write(m_path, kept);
            return ::chmod(m_path.c_str(), mode) == 0;
        };
    };
    auto sparse = [&](off_t size) {
        return [&, size] {
            const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT, 0666);
            const bool made = fd >= 0 && ::ftruncate(fd, size) == 0;
            ::close(fd);
            return made && ::chmod(m_path.c_str(), 0666) == 0;
        };
    };
    const struct {
        const char* what;
        std::function<bool()> make;
        const char* reason;  // part of the error texts
    } cases[] = {
        {"a file the player may write but not read", plain(0222), "Permission denied"},
        {"a directory",
         [&] {
             fs::create_directory(m_path);
             Write(fs::path(m_path) / "inside", {1, 2, 3});
             return true;
         },
         "is a directory"},
        {"a FIFO", [&] { return ::mkfifo(m_path.c_str(), 0666) == 0; }, "is a FIFO"},
        {"a link to /dev/zero",
         [&] {
             fs::create_symlink("/dev/zero", m_path);
             return true;
         },
         "is a device"},
        {"a link to /dev/urandom",
         [&] {
             fs::create_symlink("/dev/urandom", m_path);
             return true;
         },
         "is a device"},
        {"a sparse file of 1 GB", sparse(off_t{1} << 30), "is larger than"},
        {"one byte more than the largest hall of fame",
         sparse(static_cast<off_t>(HallOfFame::kMaxFileBytes) + 1), "is larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::chmod(m_dir.c_str(), 0755);
        fs::remove_all(m_path);
        ASSERT_TRUE(c.make());
        ::chmod(m_dir.c_str(), 0555);
        const fs::file_status before = fs::symlink_status(m_path);
        const std::uintmax_t sizeBefore = fs::is_regular_file(before) ? fs::file_size(m_path) : 0;

        QUARVELO_EXPECT_CHILD_SUCCEEDS(
            [&]() -> std::string {
                if (std::string failed = test::BecomePlayer(); !failed.empty()) {
                    return failed;
                }
                HallOfFame fame;
                HallOfFameFile file(m_path);
                std::string error;
                if (file.Load(fame, &error) != FameLoad::Unreadable ||
                    error.find(c.reason) == std::string::npos) {
                    return "not refused at loading: \"" + error + "\"";
                }
                if (fame.AddScore(4, 3, "new", -1, 1000) != 0) {
                    return "the result did not enter";
                }
                error.clear();
                if (file.Save(fame, &error)) {
                    return "saved over it";
                }
                if (error.find("could not be read") == std::string::npos ||
                    error.find(c.reason) == std::string::npos ||
                    error.find("quarvelo.fame") == std::string::npos) {
                    return "the error does not say why: \"" + error + "\"";
                }
                if (fame.Name(4, 3, 0) != "new") {
                    return "the new entry is gone from memory";
                }
                return "";
            },
            5);

        ::chmod(m_dir.c_str(), 0755);
        const fs::file_status after = fs::symlink_status(m_path);
        EXPECT_EQ(after.type(), before.type());
        EXPECT_EQ(after.permissions(), before.permissions());
        if (fs::is_regular_file(after)) {
            EXPECT_EQ(fs::file_size(m_path), sizeBefore);
            if (sizeBefore == kept.size()) {
                ::chmod(m_path.c_str(), 0644);
                EXPECT_EQ(Read(m_path), kept);
            }
        }
        if (fs::is_directory(after)) {
            EXPECT_EQ(Read(fs::path(m_path) / "inside"), (Bytes{1, 2, 3}));
        }
        std::vector<std::string> expected = {"quarvelo.fame"};
        EXPECT_EQ(Files(), expected) << "no temporary file";
    }
}

// An administrator makes an empty "quarvelo.fame" with `touch` to share the
// scores: it holds no entries of any version, so it loads as an empty hall of
// fame, and the first save writes the current format into it, in place when
// the folder is closed to the player.
TEST_F(FameSaveTest, EmptyFileIsAnEmptyHallOfFameAndTheFirstSaveFillsIt) {
    const struct {
        const char* what;
        bool folderClosed;
    } cases[] = {
        {"a folder the player may write", false},
        {"a folder closed to the player", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(m_path);
        Write(m_path, {});
        struct stat before {};
        ASSERT_EQ(::stat(m_path.c_str(), &before), 0);
        test::TestDisk disk;
        if (c.folderClosed) {
            disk.RefuseNewFiles(EACCES);
        }
        HallOfFameFile file(m_path, disk);
        HallOfFame fame;
        fame.AddScore(4, 3, "stale", 1, 1);
        ASSERT_EQ(file.Load(fame), FameLoad::Empty);
        EXPECT_EQ(fame, HallOfFame());

        fame.AddScore(4, 3, "first", -1, 1000);
        std::string error;
        ASSERT_TRUE(file.Save(fame, &error)) << error;
        EXPECT_EQ(Read(m_path), fame.Serialize());
        struct stat after {};
        ASSERT_EQ(::stat(m_path.c_str(), &after), 0);
        if (c.folderClosed) {
            EXPECT_EQ(after.st_ino, before.st_ino) << "rewritten in place";
        }
        HallOfFame again;
        EXPECT_EQ(file.Load(again), FameLoad::Current);
        EXPECT_EQ(again, fame);
        EXPECT_EQ(Files(), std::vector<std::string>{"quarvelo.fame"});
    }
}

// A save that fails names the file the player knows and the folder it is in,
// never the temporary file the save makes beside it; for the file in the
// working directory, the folder is the whole path of that directory.
TEST_F(FameSaveTest, FailedSaveNamesTheFileAndItsFolder) {
    const std::string folder = "in the folder \"" + m_dir.string() + "\"";
    const struct {
        const char* what;
        std::function<void(test::TestDisk&)> fault;
        const char* reason;
    } cases[] = {
        {"a folder closed to the player", [](test::TestDisk& d) { d.RefuseNewFiles(EACCES); },
         "Permission denied"},
        {"a full disk", [](test::TestDisk& d) { d.SetSpace(100); }, "No space left on device"},
    };
    const fs::path oldDir = fs::current_path();
    fs::current_path(m_dir);
    for (const auto& c : cases) {
        for (const std::string& path : {m_path, std::string("quarvelo.fame")}) {
            SCOPED_TRACE(std::string(c.what) + ", " + path);
            test::TestDisk disk;
            c.fault(disk);
            HallOfFame fame;
            fame.AddScore(4, 3, "lost", -1, 1000);
            std::string error;
            EXPECT_FALSE(HallOfFameFile(path, disk).Save(fame, &error));
            EXPECT_NE(error.find("\"quarvelo.fame\" " + folder), std::string::npos) << error;
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
            EXPECT_EQ(error.find(".tmp"), std::string::npos) << error;
            EXPECT_TRUE(Files().empty()) << "no temporary file left";
        }
    }
    fs::current_path(oldDir);
}

// The same in a folder whose permissions close it to a player who is not
// root (root writes through permission bits, so the test drops to "nobody").
TEST_F(FameSaveTest, FailedSaveInAClosedFolderNamesTheFileAndItsFolder) {
    ::chmod(m_dir.c_str(), 0555);
    QUARVELO_EXPECT_CHILD_SUCCEEDS([&]() -> std::string {
        if (std::string failed = test::BecomePlayer(); !failed.empty()) {
            return failed;
        }
        HallOfFame fame;
        fame.AddScore(4, 3, "lost", -1, 1000);
        std::string error;
        if (HallOfFameFile(m_path).Save(fame, &error)) {
            return "saved in a closed folder";
        }
        const std::string expected =
            "\"quarvelo.fame\" in the folder \"" + m_dir.string() + "\": " + std::strerror(EACCES);
        if (error.find(expected) == std::string::npos || error.find(".tmp") != std::string::npos) {
            return "the error does not name the file and its folder: \"" + error + "\"";
        }
        return "";
    });
    ::chmod(m_dir.c_str(), 0755);
    EXPECT_TRUE(Files().empty());
}

// The refusal belongs to the file Load could not read: once it reads again,
// or for another file, saving works.
TEST_F(FameSaveTest, RefusalLastsOnlyWhileTheFileCouldNotBeRead) {
    fs::create_directory(m_path);
    HallOfFame fame;
    HallOfFameFile file(m_path);
    ASSERT_EQ(file.Load(fame), FameLoad::Unreadable);
    fame.AddScore(4, 3, "kept", -1, 1000);
    const std::string other = (m_dir / "other.fame").string();
    std::string error;
    EXPECT_TRUE(HallOfFameFile(other).Save(fame, &error)) << error;
    EXPECT_FALSE(file.Save(fame, &error));

    fs::remove(m_path);
    ASSERT_EQ(file.Load(fame), FameLoad::Missing);
    fame.AddScore(4, 3, "new", -1, 1000);
    EXPECT_TRUE(file.Save(fame, &error)) << error;
    EXPECT_EQ(Read(m_path), fame.Serialize());
}

// --- Games sharing one file ----------------------------------------------------

// The entries of the file, as "name" strings, every setting and rank.
std::vector<std::string> NamesIn(const std::string& path) {
    HallOfFame fame;
    HallOfFameFile(path).Load(fame);
    std::vector<std::string> names;
    for (int attributes = 1; attributes <= HallOfFame::kAttributes; ++attributes) {
        for (int variants = 1; variants <= HallOfFame::kVariants; ++variants) {
            for (int rank = 0; rank < HallOfFame::kRanks; ++rank) {
                if (!fame.Name(attributes, variants, rank).empty()) {
                    names.push_back(fame.Name(attributes, variants, rank));
                }
            }
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Enters `name` in the setting `entry` picks, as a cleared deck.
void Enter(HallOfFameFile& file, HallOfFame& records, const std::string& name, int entry) {
    std::string error;
    const bool saved = file.Add(
        records,
        [&](HallOfFame& fame) { fame.AddScore(1 + entry % 7, 1 + entry / 7 % 5, name, -1, 1000); },
        &error);
    if (!saved) {
        ADD_FAILURE() << error;
    }
}

TEST_F(FameSaveTest, TwoGamesSavingInTurnKeepBothEntries) {
    HallOfFameFile first(m_path);
    HallOfFameFile second(m_path);
    HallOfFame firstRecords;
    HallOfFame secondRecords;
    first.Load(firstRecords);
    second.Load(secondRecords);
    Enter(first, firstRecords, "Ann", 0);
    Enter(second, secondRecords, "Bob", 1);
    Enter(first, firstRecords, "Cy", 2);
    EXPECT_EQ(NamesIn(m_path), (std::vector<std::string>{"Ann", "Bob", "Cy"}));
    EXPECT_EQ(firstRecords.Name(1 + 1, 1, 0), "Bob") << "the records are what was saved";
}

TEST_F(FameSaveTest, FileReplacedSinceTheGameStartedKeepsItsEntries) {
    HallOfFame before;
    before.AddScore(4, 3, "Old", -1, 5000);
    ASSERT_TRUE(HallOfFameFile(m_path).Save(before, nullptr));
    HallOfFameFile file(m_path);
    HallOfFame records;
    ASSERT_EQ(file.Load(records), FameLoad::Current);
    HallOfFame replaced;
    replaced.AddScore(2, 2, "New", -1, 700);
    Write(m_dir / "other.fame", replaced.Serialize());
    fs::rename(m_dir / "other.fame", m_path);
    Enter(file, records, "Mine", 0);
    EXPECT_EQ(NamesIn(m_path), (std::vector<std::string>{"Mine", "New"}));
}

// Two processes that read the file once and then save twenty entries each,
// at the same moment: every entry is in the file at the end.
TEST_F(FameSaveTest, TwoGamesSavingAtOnceLoseNoEntry) {
    constexpr int kEach = 20;
    int ready[2];
    int go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> children;
    for (const char* player : {"A", "B"}) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(ready[0]);
            ::close(go[1]);
            ::alarm(30);
            HallOfFameFile file(m_path);
            HallOfFame records;
            file.Load(records);
            char byte = 1;
            (void)!::write(ready[1], &byte, 1);
            (void)!::read(go[0], &byte, 1);  // returns when the parent lets go
            bool saved = true;
            for (int entry = 0; entry < kEach; ++entry) {
                std::string error;
                saved &= file.Add(
                    records,
                    [&](HallOfFame& fame) {
                        fame.AddScore(1 + entry % 7, 1 + entry / 7 % 5,
                                      player + std::to_string(entry), -1, 1000 + entry);
                    },
                    &error);
            }
            ::_exit(saved ? 0 : 1);
        }
        children.push_back(pid);
    }
    ::close(ready[1]);
    ::close(go[0]);
    char byte;
    for (std::size_t child = 0; child < children.size(); ++child) {
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "a child did not get ready";
    }
    ::close(go[1]);  // both children go at once
    ::close(ready[0]);
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
    }
    std::vector<std::string> expected;
    for (const char* player : {"A", "B"}) {
        for (int entry = 0; entry < kEach; ++entry) {
            expected.push_back(player + std::to_string(entry));
        }
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(NamesIn(m_path), expected);
}

}  // namespace
}  // namespace quarvelo
