// HallOfFame: ranking, insertion, both file formats byte for byte, damaged
// files, saving through a temporary file, and files that could not be read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "child_process.h"
#include "core/hall_of_fame.h"
#include "support/byte_files.h"

namespace quarvelo {
namespace {

using test::Bytes;
using test::PutLittleEndian;
namespace fs = std::filesystem;

std::int64_t GetLittleEndian(const Bytes& bytes, std::size_t offset, int size) {
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i) {
        value |= static_cast<std::uint64_t>(bytes.at(offset + i)) << 8 * i;
    }
    // Sign-extend.
    const int shift = 64 - 8 * size;
    return static_cast<std::int64_t>(value << shift) >> shift;
}

void Append(Bytes& bytes, std::string_view text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// An empty current-format file: the magic and three zeroed tables.
Bytes EmptyCurrentFile() {
    Bytes bytes(3508, 0);
    std::copy(HallOfFame::kMagic.begin(), HallOfFame::kMagic.end(), bytes.begin());
    return bytes;
}

TEST(EntryStaysAheadTest, RanksClearFirstThenMoreVeksThenFasterAndTiesBelow) {
    const struct {
        int entryVeks, entryTime, newVeks, newTime;
        bool staysAhead;
    } cases[] = {
        {-1, 9000, -1, 8000, false},  // clear against clear: faster wins
        {-1, 8000, -1, 8000, true},   // equal in both: the stored entry stays ahead
        {-1, 99999, 50, 1000, true},  // clear beats any count
        {50, 1000, -1, 99999, false}, {5, 9000, 4, 1000, true},  // more VEKs beat a faster time
        {4, 1000, 5, 9000, false},    {3, 5000, 3, 5001, true}, {3, 5001, 3, 5000, false},
        {0, 0, 0, 0, true},  // an empty entry keeps out a result of 0 VEKs
        {0, 0, 1, 99999, false},      {-2, 0, 0, 0, false},  // counts below -1 compare as numbers
        {-1, 0, -2, 0, true},         {-2, 0, -1, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EntryStaysAhead(c.entryVeks, c.entryTime, c.newVeks, c.newTime), c.staysAhead)
            << c.entryVeks << "/" << c.entryTime << " vs " << c.newVeks << "/" << c.newTime;
    }
}

TEST(FormatVeksTest, CountsClearAndDamagedValues) {
    EXPECT_EQ(FormatVeks(0), "0");
    EXPECT_EQ(FormatVeks(27), "27");
    EXPECT_EQ(FormatVeks(-1), "clear");
    EXPECT_EQ(FormatVeks(-2), "undefined value");
    EXPECT_EQ(FormatVeks(INT32_MIN), "undefined value");
}

// A table of 4 attributes and 3 variants filled with the given results, best
// first, the names "r0", "r1", ...
struct Result {
    int veks, timeMs;
};

HallOfFame TableOf(const std::vector<Result>& results) {
    HallOfFame fame;
    for (const Result& r : results) {
        const int rank =
            fame.AddScore(4, 3, "r" + std::to_string(&r - results.data()), r.veks, r.timeMs);
        EXPECT_EQ(rank, &r - results.data()) << "results must be given best first";
    }
    return fame;
}

TEST(AddScoreTest, InsertsAtTheRankingsPlace) {
    const std::vector<Result> counts = {{9, 100}, {8, 100}, {7, 100}};
    const std::vector<Result> clears = {{-1, 100}, {-1, 200}, {-1, 300}};
    const std::vector<Result> full = {{-1, 1}, {-1, 2}, {9, 1}, {8, 1}, {8, 2},
                                      {7, 1},  {6, 1},  {5, 1}, {4, 1}, {3, 1}};
    const struct {
        const char* what;
        std::vector<Result> table;
        Result result;
        int rank;  // 10: does not enter
    } cases[] = {
        {"clear into an empty table", {}, {-1, 50000}, 0},
        {"one VEK into an empty table", {}, {1, 50000}, 0},
        {"0 VEKs never enter an empty table", {}, {0, 0}, 10},
        {"0 VEKs never enter, even behind counts", counts, {0, 1}, 10},
        {"clear above counts", counts, {-1, 999999}, 0},
        {"count below clears", clears, {50, 1}, 3},
        {"equal counts by time", counts, {8, 99}, 1},
        {"a tie goes below the stored entry", full, {8, 1}, 4},
        {"a result behind a full table", full, {3, 1}, 10},
        {"a result ahead of rank 9 only", full, {3, 0}, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HallOfFame fame = TableOf(c.table);
        const HallOfFame before = fame;
        EXPECT_EQ(fame.Qualifies(4, 3, c.result.veks, c.result.timeMs), c.rank < 10);
        EXPECT_EQ(fame.AddScore(4, 3, "new", c.result.veks, c.result.timeMs), c.rank);
        if (c.rank == 10) {
            EXPECT_EQ(fame, before);
            continue;
        }
        EXPECT_EQ(fame.Name(4, 3, c.rank), "new");
        EXPECT_EQ(fame.Veks(4, 3, c.rank), c.result.veks);
        EXPECT_EQ(fame.TimeMs(4, 3, c.rank), c.result.timeMs);
        // Everything below moved down one place; the last one dropped out.
        for (int rank = 0; rank < 10; ++rank) {
            if (rank == c.rank) {
                continue;
            }
            const int from = rank < c.rank ? rank : rank - 1;
            EXPECT_EQ(fame.Name(4, 3, rank), before.Name(4, 3, from)) << "rank " << rank;
            EXPECT_EQ(fame.Veks(4, 3, rank), before.Veks(4, 3, from)) << "rank " << rank;
            EXPECT_EQ(fame.TimeMs(4, 3, rank), before.TimeMs(4, 3, from)) << "rank " << rank;
        }
    }
}

TEST(AddScoreTest, TouchesOnlyItsOwnSetting) {
    HallOfFame fame;
    fame.AddScore(7, 5, "last", 3, 1000);
    fame.AddScore(1, 1, "first", -1, 10);
    EXPECT_EQ(fame.Name(7, 5, 0), "last");
    EXPECT_EQ(fame.Name(1, 1, 0), "first");
    EXPECT_EQ(fame.Name(4, 3, 0), "");
    EXPECT_EQ(HallOfFame::EntryNumber(7, 5, 9), 349);
    EXPECT_EQ(HallOfFame::EntryNumber(1, 1, 0), 0);
}

TEST(AddScoreTest, CutsLongNamesToTheFieldAtACharacterBoundary) {
    const struct {
        std::string name;
        std::size_t size;
    } cases[] = {
        {std::string(32767, 'a'), 32767},
        {std::string(40000, 'a'), 32767},
        // "é" is two bytes; the cut would fall between them.
        {std::string(32766, 'a') + "\xC3\xA9", 32766},
        // "€" is three bytes, starting at 32766.
        {std::string(32766, 'a') + "\xE2\x82\xAC", 32766},
        // A four-byte character starting at 32764, cut after its third byte.
        {std::string(32764, 'a') + "\xF0\x9F\x83\x8F", 32764},
    };
    for (const auto& c : cases) {
        HallOfFame fame;
        fame.AddScore(2, 2, c.name, -1, 1);
        EXPECT_EQ(fame.Name(2, 2, 0).size(), c.size);
        EXPECT_EQ(fame.Name(2, 2, 0), c.name.substr(0, c.size));
        HallOfFame read;
        read.Parse(fame.Serialize());
        EXPECT_EQ(read, fame);
    }
}

TEST(FameFileTest, WorkedOffsetsOfTheClassicalTable) {
    HallOfFame fame;
    fame.AddScore(4, 3, "Zoë", -1, 123456);
    EXPECT_EQ(HallOfFame::EntryNumber(4, 3, 0), 170);

    const Bytes bytes = fame.Serialize();
    Bytes expected = EmptyCurrentFile();
    PutLittleEndian(expected, 688, -1, 4);
    PutLittleEndian(expected, 1748, 4, 2);  // "Zoë" is four bytes of UTF-8
    PutLittleEndian(expected, 2788, 123456, 4);
    Append(expected, "Zo\xC3\xAB");
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(bytes.size(), 3508u + 4);
}

TEST(FameFileTest, ReadsEachTableAtItsOffset) {
    Bytes bytes = EmptyCurrentFile();
    // Entries 0, 170 and 349 with names; 171 with a negative length.
    PutLittleEndian(bytes, 8 + 4 * 0, 5, 4);
    PutLittleEndian(bytes, 1408 + 2 * 0, 2, 2);
    PutLittleEndian(bytes, 2108 + 4 * 0, 1000, 4);
    PutLittleEndian(bytes, 688, -1, 4);
    PutLittleEndian(bytes, 1748, 3, 2);
    PutLittleEndian(bytes, 2788, 60000, 4);
    PutLittleEndian(bytes, 1408 + 2 * 171, -7, 2);
    PutLittleEndian(bytes, 8 + 4 * 171, -5, 4);
    PutLittleEndian(bytes, 8 + 4 * 349, 77, 4);
    PutLittleEndian(bytes, 1408 + 2 * 349, 1, 2);
    PutLittleEndian(bytes, 2108 + 4 * 349, INT32_MAX, 4);
    Append(bytes, "ab");
    Append(bytes, "Ann");
    Append(bytes, "z");

    HallOfFame fame;
    ASSERT_EQ(fame.Parse(bytes), FameFormat::Current);
    EXPECT_EQ(fame.Name(1, 1, 0), "ab");
    EXPECT_EQ(fame.Veks(1, 1, 0), 5);
    EXPECT_EQ(fame.TimeMs(1, 1, 0), 1000);
    EXPECT_EQ(fame.Name(4, 3, 0), "Ann");
    EXPECT_EQ(fame.Veks(4, 3, 0), -1);
    EXPECT_EQ(fame.TimeMs(4, 3, 0), 60000);
    EXPECT_EQ(fame.Name(4, 3, 1), "") << "a negative length is an empty name and takes no bytes";
    EXPECT_EQ(fame.Veks(4, 3, 1), -5);
    EXPECT_EQ(fame.Name(7, 5, 9), "z");
    EXPECT_EQ(fame.Veks(7, 5, 9), 77);
    EXPECT_EQ(fame.TimeMs(7, 5, 9), INT32_MAX);

    // Written back, the only change is the negative length, which becomes 0.
    PutLittleEndian(bytes, 1408 + 2 * 171, 0, 2);
    EXPECT_EQ(fame.Serialize(), bytes);
}

TEST(FameFileTest, OldFormatDerivesCountsFromTimes) {
    Bytes bytes(2100, 0);
    // Entry 170: a whole number of hours, 10:00:00.0; entry 171: 2:05.3;
    // entry 172: a name in an 8-bit code page.
    PutLittleEndian(bytes, 2 * 170, 3, 2);
    PutLittleEndian(bytes, 700 + 4 * 170, 36000000, 4);
    PutLittleEndian(bytes, 2 * 171, 4, 2);
    PutLittleEndian(bytes, 700 + 4 * 171, 125300, 4);
    PutLittleEndian(bytes, 2 * 172, 4, 2);
    PutLittleEndian(bytes, 700 + 4 * 172, 7200000, 4);
    Append(bytes, "Old");
    Append(bytes, "Newr");
    Append(bytes, "J\xF6rg");

    HallOfFame fame;
    ASSERT_EQ(fame.Parse(bytes), FameFormat::Old);
    EXPECT_EQ(fame.Name(4, 3, 0), "Old");
    EXPECT_EQ(fame.Veks(4, 3, 0), 0);
    EXPECT_EQ(fame.TimeMs(4, 3, 0), 36000000);
    EXPECT_EQ(fame.Name(4, 3, 1), "Newr");
    EXPECT_EQ(fame.Veks(4, 3, 1), -1);
    EXPECT_EQ(fame.TimeMs(4, 3, 1), 125300);
    EXPECT_EQ(fame.Name(4, 3, 2), "J\xF6rg") << "name bytes are kept as stored";
    EXPECT_EQ(fame.Veks(4, 3, 2), 0);
    EXPECT_EQ(fame.Veks(1, 1, 0), 0) << "an empty entry has time 0, a whole hour";

    // Saved in the current format, it reads back the same.
    const Bytes saved = fame.Serialize();
    ASSERT_EQ(saved.size(), 3508u + 3 + 4 + 4);
    EXPECT_EQ(GetLittleEndian(saved, 8 + 4 * 171, 4), -1);
    HallOfFame again;
    ASSERT_EQ(again.Parse(saved), FameFormat::Current);
    EXPECT_EQ(again, fame);
}

TEST(FameFileTest, CurrentFormatRoundTrips) {
    HallOfFame fame;
    fame.AddScore(4, 3, "Ann", -1, 95000);
    fame.AddScore(4, 3, "Bob", 12, 300000);
    fame.AddScore(4, 3, std::string("nul\0byte", 8), 12, 200000);
    fame.AddScore(2, 5, "\xFF\xFE", 1, INT32_MAX);
    fame.AddScore(7, 5, "", 3, 0);
    fame.AddScore(1, 1, std::string(32767, 'x'), -1, 1);
    const Bytes bytes = fame.Serialize();
    HallOfFame read;
    ASSERT_EQ(read.Parse(bytes), FameFormat::Current);
    EXPECT_EQ(read, fame);
    EXPECT_EQ(read.Serialize(), bytes);
}

TEST(FameFileTest, DamagedFilesReadWhatTheyHold) {
    Bytes full = EmptyCurrentFile();
    for (int e = 0; e < 350; ++e) {
        PutLittleEndian(full, 8 + 4 * e, e + 1, 4);
        PutLittleEndian(full, 1408 + 2 * e, 2, 2);
        PutLittleEndian(full, 2108 + 4 * e, 1000 * (e + 1), 4);
    }
    for (int e = 0; e < 350; ++e) {
        full.push_back(static_cast<std::uint8_t>('A' + e % 26));
        full.push_back('!');
    }
    auto cut = [&](std::size_t size) { return Bytes(full.begin(), full.begin() + size); };

    struct Expect {
        int entry;
        std::int32_t veks, timeMs;
        std::string name;
    };
    const struct {
        const char* what;
        Bytes bytes;
        FameFormat format;
        std::vector<Expect> entries;
    } cases[] = {
        {"empty file", {}, FameFormat::Old, {{0, 0, 0, ""}, {349, 0, 0, ""}}},
        {"only part of the magic", cut(5), FameFormat::Old, {{0, 0, 0, ""}}},
        {"only the magic", cut(8), FameFormat::Current, {{0, 0, 0, ""}, {349, 0, 0, ""}}},
        {"cut inside a VEK count",
         cut(8 + 4 * 10 + 1),
         FameFormat::Current,
         {{9, 10, 0, ""}, {10, 11 & 0xFF, 0, ""}, {11, 0, 0, ""}}},
        {"cut inside the times",
         cut(2108 + 4 * 100),
         FameFormat::Current,
         {{99, 100, 100000, ""}, {100, 101, 0, ""}, {349, 350, 0, ""}}},
        {"cut inside the second name",
         cut(3508 + 3),
         FameFormat::Current,
         {{0, 1, 1000, "A!"}, {1, 2, 2000, std::string("B\0", 2)}, {2, 3, 3000, ""}}},
        {"cut after the last name but one",
         cut(full.size() - 2),
         FameFormat::Current,
         {{348, 349, 349000, "K!"}, {349, 350, 350000, ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HallOfFame fame;
        fame.AddScore(4, 3, "left over", -1, 5);
        EXPECT_EQ(fame.Parse(c.bytes), c.format);
        for (const Expect& e : c.entries) {
            const int a = e.entry / 50 + 1, v = e.entry / 10 % 5 + 1, rank = e.entry % 10;
            EXPECT_EQ(fame.Veks(a, v, rank), e.veks) << "entry " << e.entry;
            EXPECT_EQ(fame.TimeMs(a, v, rank), e.timeMs) << "entry " << e.entry;
            EXPECT_EQ(fame.Name(a, v, rank), e.name) << "entry " << e.entry;
        }
        HallOfFame again;
        again.Parse(fame.Serialize());
        EXPECT_EQ(again, fame);
    }
}

TEST(FameFileTest, LengthsPastTheEndAllocateNothing) {
    // Every length at its maximum, and no name bytes at all.
    Bytes bytes = EmptyCurrentFile();
    for (int e = 0; e < 350; ++e) {
        PutLittleEndian(bytes, 1408 + 2 * e, 32767, 2);
    }
    HallOfFame fame;
    fame.Parse(bytes);
    EXPECT_EQ(fame.Serialize(), EmptyCurrentFile());

    // One byte of the first name: that name is filled up, the rest stay empty.
    bytes.push_back('x');
    fame.Parse(bytes);
    EXPECT_EQ(fame.Name(1, 1, 0), 'x' + std::string(32766, '\0'));
    EXPECT_EQ(fame.Name(1, 1, 1), "");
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
    EXPECT_EQ(fame.Load(m_path), FameLoad::Missing);
    EXPECT_EQ(fame, HallOfFame());
    EXPECT_TRUE(Files().empty()) << "loading never writes";
}

TEST_F(FameSaveTest, LoadTellsTheFormat) {
    Bytes old(2100, 0);
    Write(m_path, old);
    HallOfFame fame;
    EXPECT_EQ(fame.Load(m_path), FameLoad::Old);
    EXPECT_EQ(Read(m_path), old) << "loading never rewrites an old file";
    Write(m_path, EmptyCurrentFile());
    EXPECT_EQ(fame.Load(m_path), FameLoad::Current);
}

TEST_F(FameSaveTest, UnreadableFileLoadsEmptyWithAReason) {
    fs::create_directory(m_path);
    HallOfFame fame;
    std::string error;
    EXPECT_EQ(fame.Load(m_path, &error), FameLoad::Unreadable);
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
    ASSERT_EQ(loaded.Load(m_path), FameLoad::Current);
    EXPECT_EQ(loaded.AddScore(4, 3, "slow", -1, 5000), 10);
    std::string error;
    ASSERT_TRUE(loaded.Save(m_path, &error)) << error;
    EXPECT_EQ(Read(m_path), original);
}

TEST_F(FameSaveTest, SaveReplacesTheFileByRenameAndLeavesNoTemporaryFile) {
    HallOfFame fame;
    fame.AddScore(4, 3, "first", -1, 1000);
    ASSERT_TRUE(fame.Save(m_path, nullptr));
    const Bytes first = Read(m_path);
    ASSERT_EQ(first, fame.Serialize());

    // A second name for the old file keeps seeing the old contents only if
    // the save wrote a new file and renamed it, instead of rewriting in place.
    const fs::path link = m_dir / "link";
    fs::create_hard_link(m_path, link);
    fame.AddScore(4, 3, "second", -1, 500);
    ASSERT_TRUE(fame.Save(m_path, nullptr));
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
    ASSERT_TRUE(fame.Save(m_path, nullptr));
    EXPECT_TRUE(fs::is_symlink(m_path));
    EXPECT_EQ(Read(elsewhere / "kept.fame"), fame.Serialize());
}

TEST_F(FameSaveTest, SaveKeepsTheFilesPermissions) {
    Write(m_path, EmptyCurrentFile());
    fs::permissions(m_path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    HallOfFame fame;
    fame.AddScore(1, 2, "x", 1, 1);
    ASSERT_TRUE(fame.Save(m_path, nullptr));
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
    EXPECT_FALSE(fame.Save(m_path, &error));
    EXPECT_NE(error.find("quarvelo.fame"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(m_path));
    EXPECT_EQ(Read(fs::path(m_path) / "inside"), (Bytes{1, 2, 3}));
    EXPECT_EQ(Files(), std::vector<std::string>{"quarvelo.fame"}) << "temporary file removed";
    EXPECT_EQ(fame.Name(4, 3, 0), "kept");

    // A directory that does not exist: nothing can be created.
    error.clear();
    EXPECT_FALSE(fame.Save((m_dir / "missing" / "quarvelo.fame").string(), &error));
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
    EXPECT_FALSE(fame.Save(m_path, &error));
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
                std::string error;
                if (fame.Load(m_path, &error) != FameLoad::Unreadable ||
                    error.find(c.reason) == std::string::npos) {
                    return "not refused at loading: \"" + error + "\"";
                }
                if (fame.AddScore(4, 3, "new", -1, 1000) != 0) {
                    return "the result did not enter";
                }
                error.clear();
                if (fame.Save(m_path, &error)) {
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

// The refusal belongs to the file Load could not read: once it reads again,
// or for another file, saving works.
TEST_F(FameSaveTest, RefusalLastsOnlyWhileTheFileCouldNotBeRead) {
    fs::create_directory(m_path);
    HallOfFame fame;
    ASSERT_EQ(fame.Load(m_path), FameLoad::Unreadable);
    fame.AddScore(4, 3, "kept", -1, 1000);
    const std::string other = (m_dir / "other.fame").string();
    std::string error;
    EXPECT_TRUE(fame.Save(other, &error)) << error;
    EXPECT_FALSE(fame.Save(m_path, &error));

    fs::remove(m_path);
    ASSERT_EQ(fame.Load(m_path), FameLoad::Missing);
    fame.AddScore(4, 3, "new", -1, 1000);
    EXPECT_TRUE(fame.Save(m_path, &error)) << error;
    EXPECT_EQ(Read(m_path), fame.Serialize());
}

}  // namespace
}  // namespace quarvelo
