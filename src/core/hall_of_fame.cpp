// The hall of fame's ranking, insertion and file format.
#include "core/hall_of_fame.h"

#include <cassert>
#include <cstring>

#include "core/utf8.h"

namespace quarvelo {

namespace {

// Offsets of the tables in the two formats.
constexpr std::size_t kCurrentVeks = 8;
constexpr std::size_t kCurrentLengths = kCurrentVeks + 4 * HallOfFame::kEntries;
constexpr std::size_t kCurrentTimes = kCurrentLengths + 2 * HallOfFame::kEntries;
constexpr std::size_t kCurrentNames = kCurrentTimes + 4 * HallOfFame::kEntries;
constexpr std::size_t kOldLengths = 0;
constexpr std::size_t kOldTimes = kOldLengths + 2 * HallOfFame::kEntries;
constexpr std::size_t kOldNames = kOldTimes + 4 * HallOfFame::kEntries;
// The current tables start at 8, 1408 and 2108, with the names at 3508; the old ones start at 0
// and 700, with the names at 2100. A change to the number of entries or a field's width moves
// these offsets and makes existing files unreadable, so it stops the build here.
static_assert(kCurrentNames == 3508 && kOldNames == 2100);

// In milliseconds, as the times are. Parse tests old times against it: 7200000 is a whole two
// hours and gives count 0, 754000 is not and gives -1. An empty entry's time 0 also gives 0.
constexpr std::int32_t kHour = 3600000;

// Reads little-endian values from a buffer that may end early: bytes past its
// end read as zero, as if the file had been read into zeroed tables.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::uint8_t Byte(std::size_t offset) const {
        return offset < m_bytes.size() ? m_bytes[offset] : 0;
    }
    std::int16_t Int16(std::size_t offset) const {
        // The high byte carries the sign, so FF FF reads as -1. Parse takes such a length as no
        // name.
        return static_cast<std::int16_t>(Byte(offset) | Byte(offset + 1) << 8);
    }
    std::int32_t Int32(std::size_t offset) const {
        // Each byte is widened to unsigned first, because a byte of 128 or more shifted by 24
        // would reach the sign bit of an int. FF FF FF FF reads as -1, the count of a cleared
        // deck.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(Byte(offset)) |
                                         static_cast<std::uint32_t>(Byte(offset + 1)) << 8 |
                                         static_cast<std::uint32_t>(Byte(offset + 2)) << 16 |
                                         static_cast<std::uint32_t>(Byte(offset + 3)) << 24);
    }
    std::size_t Size() const { return m_bytes.size(); }
    std::span<const std::uint8_t> Bytes() const { return m_bytes; }

  private:
    std::span<const std::uint8_t> m_bytes;
};

void PutInt16(std::vector<std::uint8_t>& out, std::int16_t value) {
    // The shifts work on the unsigned bit pattern, so -1 is written as FF bytes and ByteReader
    // gets the same value back.
    const auto bits = static_cast<std::uint16_t>(value);
    out.push_back(static_cast<std::uint8_t>(bits));
    out.push_back(static_cast<std::uint8_t>(bits >> 8));
}

void PutInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
}

}  // namespace

bool EntryStaysAhead(std::int32_t entryVeks, std::int32_t entryTime, std::int32_t newVeks,
                     std::int32_t newTime) {
    // Equal counts include two cleared decks, which are then ranked by time. An empty entry (count
    // 0, time 0) stays ahead of a new result without VEKs, so such a result does not enter even an
    // empty table.
    if (entryVeks == newVeks) {
        return entryTime <= newTime;
    }
    // -1 is numerically below every count, so it has to be tested apart from the comparison. A
    // stored 12 stays ahead of a new 9, but not of a new -1.
    return entryVeks == -1 || (newVeks != -1 && entryVeks > newVeks);
}

std::string FormatVeks(std::int32_t veks) {
    if (veks >= 0) {
        return std::to_string(veks);
    }
    return veks == -1 ? "clear" : "undefined value";
}

int HallOfFame::EntryNumber(int attributes, int variants, int rank) {
    assert(attributes >= 1 && attributes <= kAttributes);
    assert(variants >= 1 && variants <= kVariants);
    assert(rank >= 0 && rank < kRanks);
    // Ranks of one setting lie next to each other, which lets AddScore step from rank to rank by
    // adding 1. Setting 4, 3 starts at (3 * 5 + 2) * 10 = 170; the last entry, 7, 5 at rank 9, is
    // 349. The file's tables use the same numbers, so changing the formula would assign stored
    // results to other settings.
    return ((attributes - 1) * kVariants + (variants - 1)) * kRanks + rank;
}

const std::string& HallOfFame::Name(int attributes, int variants, int rank) const {
    return m_names[EntryNumber(attributes, variants, rank)];
}

std::int32_t HallOfFame::Veks(int attributes, int variants, int rank) const {
    return m_veks[EntryNumber(attributes, variants, rank)];
}

std::int32_t HallOfFame::TimeMs(int attributes, int variants, int rank) const {
    return m_times[EntryNumber(attributes, variants, rank)];
}

bool HallOfFame::Qualifies(int attributes, int variants, std::int32_t veks,
                           std::int32_t timeMs) const {
    for (int rank = 0; rank < kRanks; ++rank) {
        const int e = EntryNumber(attributes, variants, rank);
        // The same comparison as in AddScore, so both agree on whether a result enters as long as
        // the table does not change in between.
        if (!EntryStaysAhead(m_veks[e], m_times[e], veks, timeMs)) {
            return true;
        }
    }
    return false;
}

int HallOfFame::AddScore(int attributes, int variants, std::string_view name, std::int32_t veks,
                         std::int32_t timeMs) {
    const int first = EntryNumber(attributes, variants, 0);
    int rank = 0;
    // Stops at the first entry the new result beats; a stored entry equal in count and time is
    // passed over and keeps its place.
    while (rank < kRanks &&
           EntryStaysAhead(m_veks[first + rank], m_times[first + rank], veks, timeMs)) {
        ++rank;
    }
    if (rank == kRanks) {
        return kRanks;
    }
    // From the bottom up, so that each entry is moved before the one above overwrites it. For rank
    // 9 nothing moves and the last entry is simply replaced.
    for (int j = kRanks - 1; j > rank; --j) {
        m_names[first + j] = std::move(m_names[first + j - 1]);
        m_veks[first + j] = m_veks[first + j - 1];
        m_times[first + j] = m_times[first + j - 1];
    }
    // The cut keeps the length within the signed 16-bit field that Serialize writes.
    m_names[first + rank] = std::string(TruncateUtf8(name, kMaxNameBytes));
    m_veks[first + rank] = veks;
    m_times[first + rank] = timeMs;
    return rank;
}

FameFormat HallOfFame::Parse(std::span<const std::uint8_t> bytes) {
    // Everything is emptied first, as the name loop below skips entries without a name and may
    // stop early; names of the former content would otherwise survive.
    m_times.fill(0);
    m_veks.fill(0);
    m_names.fill(std::string());
    if (bytes.empty()) {
        return FameFormat::Empty;
    }
    const ByteReader in(bytes);
    // The size is compared first so that memcmp stays inside the buffer. Any non-empty input
    // without the magic, even one of a few bytes, is read as the old format.
    const bool current = bytes.size() >= kMagic.size() &&
                         std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) == 0;

    std::array<std::int16_t, kEntries> lengths{};
    std::size_t names = 0;
    if (current) {
        for (int e = 0; e < kEntries; ++e) {
            m_veks[e] = in.Int32(kCurrentVeks + 4 * e);
            lengths[e] = in.Int16(kCurrentLengths + 2 * e);
            m_times[e] = in.Int32(kCurrentTimes + 4 * e);
        }
        names = kCurrentNames;
    } else {
        for (int e = 0; e < kEntries; ++e) {
            lengths[e] = in.Int16(kOldLengths + 2 * e);
            m_times[e] = in.Int32(kOldTimes + 4 * e);
            // The old format kept no counts: results without "reveal" were
            // the only ones with a time, and whole hours marked the others.
            m_veks[e] = m_times[e] % kHour == 0 ? 0 : -1;
        }
        names = kOldNames;
    }

    // Names stand back to back without separators, so each one's place follows from the sum of the
    // positive lengths before it. One wrong length shifts all names after it.
    std::size_t offset = names;
    for (int e = 0; e < kEntries; ++e) {
        if (lengths[e] <= 0) {
            continue;
        }
        if (offset >= in.Size()) {
            // Nothing of this or any later name is in the file.
            break;
        }
        const std::size_t length = static_cast<std::size_t>(lengths[e]);
        // The check above keeps offset below the size, so the subtraction cannot wrap around. With
        // length 10 and 4 bytes left, the name gets those 4 and then 6 zero bytes; offset moves
        // past the end and the next entry with a name ends the loop.
        const std::size_t available = std::min(length, in.Size() - offset);
        std::string& name = m_names[e];
        name.assign(reinterpret_cast<const char*>(in.Bytes().data() + offset), available);
        name.resize(length, '\0');
        offset += length;
    }
    return current ? FameFormat::Current : FameFormat::Old;
}

// Writes magic, counts, lengths, times and names in the order of the kCurrent offsets. Parse turns
// the bytes back into an equal table.
std::vector<std::uint8_t> HallOfFame::Serialize() const {
    std::array<std::size_t, kEntries> lengths{};
    std::size_t total = kCurrentNames;
    for (int e = 0; e < kEntries; ++e) {
        // AddScore and Parse keep names within the field; cut rather than
        // write a length that disagrees with the bytes behind it.
        assert(m_names[e].size() <= kMaxNameBytes);
        lengths[e] = std::min(m_names[e].size(), kMaxNameBytes);
        total += lengths[e];
    }
    std::vector<std::uint8_t> out;
    out.reserve(total);
    // Byte by byte: GCC 12 mistakes a range insert after reserve for an
    // overflow.
    for (const char c : kMagic) {
        out.push_back(static_cast<std::uint8_t>(c));
    }
    for (int e = 0; e < kEntries; ++e) {
        PutInt32(out, m_veks[e]);
    }
    for (int e = 0; e < kEntries; ++e) {
        PutInt16(out, static_cast<std::int16_t>(lengths[e]));
    }
    for (int e = 0; e < kEntries; ++e) {
        PutInt32(out, m_times[e]);
    }
    // Same entry order as the length table, since Parse finds the names only by adding up lengths.
    for (int e = 0; e < kEntries; ++e) {
        out.insert(out.end(), m_names[e].begin(), m_names[e].begin() + lengths[e]);
    }
    return out;
}

bool HallOfFame::operator==(const HallOfFame& other) const {
    return m_times == other.m_times && m_veks == other.m_veks && m_names == other.m_names;
}

}  // namespace quarvelo
