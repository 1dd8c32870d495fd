// HallOfFame: ranking, insertion, both file formats byte for byte and damaged
// files, all as bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/hall_of_fame.h"
#include "support/byte_files.h"

namespace quarvelo {
namespace {

using test::Bytes;
using test::PutLittleEndian;

// Collects the bytes lowest first, then moves the sign bit of the field to bit 63 and shifts back
// arithmetically. With size 2 the bytes F9 FF give 0xFFF9, the shift is 48 and the result is -7.
// The size must be 1 to 8, since 0 would shift by 64; at() throws if the field runs past the end.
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
    // 3508 = 8 bytes of magic + 350 counts of 4 bytes + 350 name lengths of 2 + 350 times of 4.
    // The tables therefore start at 8, 1408 and 2108, and the names follow at 3508.
    Bytes bytes(3508, 0);
    std::copy(HallOfFame::kMagic.begin(), HallOfFame::kMagic.end(), bytes.begin());
    return bytes;
}

TEST(EntryStaysAheadTest, RanksClearFirstThenMoreVeksThenFasterAndTiesBelow) {
    // True means that the stored entry keeps its rank and the new result goes somewhere below it.
    // A count of -1 stands for a clear and ranks above all counts; otherwise more is better, and
    // the lower time decides between equals.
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
    // Counts below -1 can reach the display because Parse keeps them as stored, as the -5 in
    // ReadsEachTableAtItsOffset shows.
    EXPECT_EQ(FormatVeks(-2), "undefined value");
    EXPECT_EQ(FormatVeks(INT32_MIN), "undefined value");
}

// A table of 4 attributes and 3 variants filled with the given results, best
// first, the names "r0", "r1", ...
struct Result {
    int veks, timeMs;
};

// Builds the table through AddScore itself. Because r refers to the element inside the vector, &r
// - results.data() is its index, which serves both as the name and as the expected rank; looping
// over copies would break that. Each result has to rank below the ones before it, or the check on
// the returned rank fails.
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
    // Ten entries, so each insertion pushes one out. A new 8/1 ties with rank 3 and goes below it,
    // but ahead of 8/2, so it takes rank 4. A new 3/1 ties with rank 9 and finds no place, while
    // 3/0 beats that entry and replaces it.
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
        // Qualifies has to be asked before AddScore, because the insertion changes the table it
        // judges by. Both must agree: a result qualifies exactly when AddScore returns a rank
        // below 10.
        EXPECT_EQ(fame.Qualifies(4, 3, c.result.veks, c.result.timeMs), c.rank < 10);
        EXPECT_EQ(fame.AddScore(4, 3, "new", c.result.veks, c.result.timeMs), c.rank);
        if (c.rank == 10) {
            // A refused result must leave the whole object as it was, including the other
            // settings.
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
            // Ranks above the new entry keep their old content, and ranks below it hold what stood
            // one place higher. With c.rank = 4, rank 7 must show the old rank 6, and the old rank
            // 9 is gone. In a short table the empty entries move down in the same way.
            const int from = rank < c.rank ? rank : rank - 1;
            EXPECT_EQ(fame.Name(4, 3, rank), before.Name(4, 3, from)) << "rank " << rank;
            EXPECT_EQ(fame.Veks(4, 3, rank), before.Veks(4, 3, from)) << "rank " << rank;
            EXPECT_EQ(fame.TimeMs(4, 3, rank), before.TimeMs(4, 3, from)) << "rank " << rank;
        }
    }
}

TEST(AddScoreTest, TouchesOnlyItsOwnSetting) {
    HallOfFame fame;
    // The last and the first setting are used, so a block placed wrongly at either end would show
    // up in the other one or in 4x3 between them.
    fame.AddScore(7, 5, "last", 3, 1000);
    fame.AddScore(1, 1, "first", -1, 10);
    EXPECT_EQ(fame.Name(7, 5, 0), "last");
    EXPECT_EQ(fame.Name(1, 1, 0), "first");
    EXPECT_EQ(fame.Name(4, 3, 0), "");
    // Ten ranks per setting and five variants per attribute count: (7 - 1) * 50 + (5 - 1) * 10 + 9
    // = 349, the last of the 350 entries.
    EXPECT_EQ(HallOfFame::EntryNumber(7, 5, 9), 349);
    EXPECT_EQ(HallOfFame::EntryNumber(1, 1, 0), 0);
}

TEST(AddScoreTest, CutsLongNamesToTheFieldAtACharacterBoundary) {
    // The length is stored in a signed field of two bytes, so 32767 is the longest name it can
    // hold. The cut backs up to the start of a character that would not fit completely, which is
    // why the stored name may be up to three bytes shorter than the limit.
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
        // The round trip shows that the stored length still fits its field. A length of 32768
        // would be read back as negative, and the name would be lost.
        HallOfFame read;
        read.Parse(fame.Serialize());
        EXPECT_EQ(read, fame);
    }
}

TEST(FameFileTest, WorkedOffsetsOfTheClassicalTable) {
    HallOfFame fame;
    fame.AddScore(4, 3, "Zoë", -1, 123456);
    // (4 - 1) * 50 + (3 - 1) * 10 = 170. The offsets below follow from it: 8 + 4 * 170 = 688 for
    // the count, 1408 + 2 * 170 = 1748 for the length and 2108 + 4 * 170 = 2788 for the time.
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
    // The first, a middle and the last entry are filled, so a wrong start or a wrong width of any
    // table moves at least one of them.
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
    // Names stand back to back in entry order without separators, so each is found by adding up
    // the lengths before it. "z" starts after 2 + 3 bytes; if the -7 of entry 171 were added as it
    // stands, the reader would look in the wrong place.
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
    // Only the negative length is replaced. The negative count is kept and is also written back
    // unchanged.
    EXPECT_EQ(fame.Veks(4, 3, 1), -5);
    EXPECT_EQ(fame.Name(7, 5, 9), "z");
    EXPECT_EQ(fame.Veks(7, 5, 9), 77);
    EXPECT_EQ(fame.TimeMs(7, 5, 9), INT32_MAX);

    // Written back, the only change is the negative length, which becomes 0.
    PutLittleEndian(bytes, 1408 + 2 * 171, 0, 2);
    EXPECT_EQ(fame.Serialize(), bytes);
}

TEST(FameFileTest, OldFormatDerivesCountsFromTimes) {
    // The old layout has neither a magic nor a table of counts: 350 lengths of 2 bytes at 0, then
    // 350 times of 4 bytes at 700, which makes 2100 bytes before the names.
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
    // With no stored count, the time decides. 36000000 ms is exactly 10 * 3600000, a whole number
    // of hours, and gives 0 VEKs; 125300 ms is not a multiple and gives -1, a clear. The 7200000
    // ms of entry 172 are two whole hours and give 0 as well.
    EXPECT_EQ(fame.Veks(4, 3, 0), 0);
    EXPECT_EQ(fame.TimeMs(4, 3, 0), 36000000);
    EXPECT_EQ(fame.Name(4, 3, 1), "Newr");
    EXPECT_EQ(fame.Veks(4, 3, 1), -1);
    EXPECT_EQ(fame.TimeMs(4, 3, 1), 125300);
    // The byte F6 followed by "r" is not valid UTF-8, so any conversion or check while reading
    // would change this name.
    EXPECT_EQ(fame.Name(4, 3, 2), "J\xF6rg") << "name bytes are kept as stored";
    EXPECT_EQ(fame.Veks(4, 3, 2), 0);
    EXPECT_EQ(fame.Veks(1, 1, 0), 0) << "an empty entry has time 0, a whole hour";

    // Saved in the current format, it reads back the same.
    const Bytes saved = fame.Serialize();
    ASSERT_EQ(saved.size(), 3508u + 3 + 4 + 4);
    // The derived count is now stored in the file itself, so the next reading takes it from there
    // instead of deriving it from the time.
    EXPECT_EQ(GetLittleEndian(saved, 8 + 4 * 171, 4), -1);
    HallOfFame again;
    ASSERT_EQ(again.Parse(saved), FameFormat::Current);
    EXPECT_EQ(again, fame);
}

TEST(FameFileTest, CurrentFormatRoundTrips) {
    HallOfFame fame;
    fame.AddScore(4, 3, "Ann", -1, 95000);
    fame.AddScore(4, 3, "Bob", 12, 300000);
    // The explicit length 8 keeps the part after the zero byte, which a plain literal would lose.
    // With 12 VEKs in a shorter time, this entry also goes above Bob, so the names are written in
    // an order other than that of insertion.
    fame.AddScore(4, 3, std::string("nul\0byte", 8), 12, 200000);
    fame.AddScore(2, 5, "\xFF\xFE", 1, INT32_MAX);
    // An empty name with a real result must survive too: a length of 0 does not mean that the
    // entry is unused.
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
    // Every value is derived from the entry number, so a field read from the wrong place gives a
    // recognizable wrong number. Entry 99, for example, holds count 100 and time 100000.
    for (int e = 0; e < 350; ++e) {
        PutLittleEndian(full, 8 + 4 * e, e + 1, 4);
        PutLittleEndian(full, 1408 + 2 * e, 2, 2);
        PutLittleEndian(full, 2108 + 4 * e, 1000 * (e + 1), 4);
    }
    for (int e = 0; e < 350; ++e) {
        // The letters repeat after 26 entries: entry 348 has 348 % 26 = 10 and is named "K!".
        full.push_back(static_cast<std::uint8_t>('A' + e % 26));
        full.push_back('!');
    }
    auto cut = [&](std::size_t size) { return Bytes(full.begin(), full.begin() + size); };

    struct Expect {
        int entry;
        std::int32_t veks, timeMs;
        std::string name;
    };
    // Missing bytes count as zero. The count 11 of entry 10 survives with its low byte alone, and
    // a name that has at least one byte is filled up to its length, as "B" is. A name with no byte
    // left becomes empty instead of a row of zeros. Five bytes cannot match the whole magic, so
    // that file is taken for the old format.
    const struct {
        const char* what;
        Bytes bytes;
        FameFormat format;
        std::vector<Expect> entries;
    } cases[] = {
        {"empty file", {}, FameFormat::Empty, {{0, 0, 0, ""}, {349, 0, 0, ""}}},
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
            // Turns the entry number back into a setting and a rank, the inverse of EntryNumber.
            // 349 gives 349 / 50 + 1 = 7 attributes, 34 % 5 + 1 = 5 variants and rank 9.
            const int a = e.entry / 50 + 1, v = e.entry / 10 % 5 + 1, rank = e.entry % 10;
            EXPECT_EQ(fame.Veks(a, v, rank), e.veks) << "entry " << e.entry;
            EXPECT_EQ(fame.TimeMs(a, v, rank), e.timeMs) << "entry " << e.entry;
            EXPECT_EQ(fame.Name(a, v, rank), e.name) << "entry " << e.entry;
        }
        // Whatever was salvaged must be a regular table: saved and read again, it may not change
        // any further.
        HallOfFame again;
        again.Parse(fame.Serialize());
        EXPECT_EQ(again, fame);
    }
}

TEST(FameFileTest, LengthsPastTheEndAllocateNothing) {
    // Every length at its maximum, and no name bytes at all.
    Bytes bytes = EmptyCurrentFile();
    // Together the lengths claim 350 * 32767 = 11468450 bytes of names in a file of 3508. Names
    // without any bytes stay empty, so the lengths written back are all 0.
    for (int e = 0; e < 350; ++e) {
        PutLittleEndian(bytes, 1408 + 2 * e, 32767, 2);
    }
    HallOfFame fame;
    fame.Parse(bytes);
    EXPECT_EQ(fame.Serialize(), EmptyCurrentFile());

    // One byte of the first name: that name is filled up, the rest stay empty.
    bytes.push_back('x');
    // Parsing into the same object again replaces what the first reading left there.
    fame.Parse(bytes);
    EXPECT_EQ(fame.Name(1, 1, 0), 'x' + std::string(32766, '\0'));
    EXPECT_EQ(fame.Name(1, 1, 1), "");
}

}  // namespace
}  // namespace quarvelo
