// The statistics of a game setting that the new-game dialog shows: deck size,
// VEK size, number of groups, number of VEKs and the chance of a VEK.
#pragma once

#include <cstdint>
#include <string>

namespace quarvelo {

// n over k by the product formula. Exact wherever the product of the k
// largest factors fits 32 bits, which covers every setting whose count is not
// taken from the fixed table.
std::int64_t Binomial(int n, int k);

struct SettingStatistics {
    std::int64_t cards = 0;    // variants to the power attributes
    std::int64_t veks = 0;     // cards · (cards − 1) / (variants · (variants − 1))
    std::string combinations;  // groups of `variants` different cards, in decimal
    std::string probability;   // percent, without the sign
};

// For attributes 1..7 and variants 1..5.
SettingStatistics ComputeStatistics(int attributes, int variants);

// The eight-line summary text of the setting.
std::string SummaryText(int attributes, int variants);

}  // namespace quarvelo
