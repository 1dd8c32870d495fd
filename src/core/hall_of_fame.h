// HallOfFame: the ten best results of each of the 35 game settings, their
// ranking and the bytes of the file "quarvelo.fame" that keeps them. The file
// itself is HallOfFameFile's (src/files), the window that shows them
// HallOfFameDialog's.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_result.h"

namespace quarvelo {

// A cleared deck's count in the records and their file.
inline constexpr std::int32_t kClearedVeks = -1;

// The count a result is ranked and stored with.
inline std::int32_t StoredVeks(const GameResult& result) {
    return result.cleared ? kClearedVeks : result.acquired;
}

// Whether a stored entry stays ranked above a new result: "clear" (-1) beats
// every count, more VEKs beat fewer, equal counts go by time, and a result
// equal in both goes below the stored one.
bool EntryStaysAhead(std::int32_t entryVeks, std::int32_t entryTime, std::int32_t newVeks,
                     std::int32_t newTime);

// The text of a VEK count in the table: the number, "clear" for -1, and
// "undefined value" for what only a damaged file can hold.
std::string FormatVeks(std::int32_t veks);

enum class FameFormat {
    Current,  // starts with the magic "quarvelo"
    Old,      // an earlier version's file: no magic, no VEK counts
    Empty,    // no bytes at all, as `touch` makes: no entries of any version
};

class HallOfFame {
  public:
    static constexpr int kAttributes = 7;
    static constexpr int kVariants = 5;
    static constexpr int kRanks = 10;
    static constexpr int kEntries = kAttributes * kVariants * kRanks;
    // The width of the length field in the file.
    static constexpr std::size_t kMaxNameBytes = 32767;
    static constexpr std::string_view kMagic = "quarvelo";
    // The largest file the reader looks at: the current format's tables and
    // 350 names of the greatest length.
    static constexpr std::size_t kMaxFileBytes = 3508 + kEntries * kMaxNameBytes;

    // The entry number of a rank in the table of a setting; settings are
    // 1-based (attributes 1..7, variants 1..5), ranks 0..9 with 0 the best.
    static int EntryNumber(int attributes, int variants, int rank);

    const std::string& Name(int attributes, int variants, int rank) const;
    std::int32_t Veks(int attributes, int variants, int rank) const;
    std::int32_t TimeMs(int attributes, int variants, int rank) const;

    // Whether the result would enter the setting's table.
    bool Qualifies(int attributes, int variants, std::int32_t veks, std::int32_t timeMs) const;
    // Inserts the result at its rank, pushing the last entry out, and returns
    // the rank, or kRanks when it does not enter. Names longer than the file
    // can hold are cut at a character boundary.
    int AddScore(int attributes, int variants, std::string_view name, std::int32_t veks,
                 std::int32_t timeMs);

    // Replaces every entry with what the bytes hold, in either format; no
    // bytes at all leave every entry empty. The bytes are not trusted: values
    // past their end read as zero, names past their end stay empty, and a
    // name cut short is filled up with zero bytes.
    FameFormat Parse(std::span<const std::uint8_t> bytes);
    // The current format.
    std::vector<std::uint8_t> Serialize() const;

    bool operator==(const HallOfFame& other) const;

  private:
    std::array<std::int32_t, kEntries> m_times{};
    std::array<std::int32_t, kEntries> m_veks{};
    std::array<std::string, kEntries> m_names;
};

}  // namespace quarvelo
