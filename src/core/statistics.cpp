// Statistics of the game settings, with the counts that overflow 64 bits and
// the rounded probabilities kept as fixed texts.
#include "core/statistics.h"

#include <cassert>
#include <string_view>

namespace quarvelo {

namespace {

struct FixedText {
    int attributes;
    int variants;
    std::string_view text;
};

// Combination counts whose product formula leaves the 32-bit range (the
// largest ones leave every integer type).
constexpr FixedText kFixedCombinations[] = {
    {3, 5, "234531275"},           {4, 4, "174792640"},
    {4, 5, "782083984500"},        {5, 4, "45545029376"},
    {5, 5, "2475588476563125"},    {6, 4, "11710951848960"},
    {6, 5, "7756055513916018750"}, {7, 3, "1741001445"},
    {7, 4, "3001300362981376"},    {7, 5, "24250087777770996109375"},
};

// VEKs over combinations in percent, to three significant digits; every
// setting not listed has only VEKs, 100 percent.
constexpr FixedText kFixedProbabilities[] = {
    {2, 3, "14.3"},   {2, 4, "1.10"},        {2, 5, "0.0565"},
    {3, 3, "4"},      {3, 4, "0.0529"},      {3, 5, "0.000330"},
    {4, 3, "1.27"},   {4, 4, "0.00311"},     {4, 5, "0.00000249"},
    {5, 3, "0.415"},  {5, 4, "0.000192"},    {5, 5, "0.0000000197"},
    {6, 3, "0.138"},  {6, 4, "0.0000119"},   {6, 5, "0.000000000157"},
    {7, 3, "0.0458"}, {7, 4, "0.000000745"}, {7, 5, "0.00000000000126"},
};

template <std::size_t N>
const std::string_view* Find(const FixedText (&table)[N], int attributes, int variants) {
    for (const FixedText& entry : table) {
        if (entry.attributes == attributes && entry.variants == variants) {
            return &entry.text;
        }
    }
    return nullptr;
}

}  // namespace

std::int64_t Binomial(int n, int k) {
    const int m = k < n - k ? k : n - k;
    std::int64_t numerator = 1;
    std::int64_t denominator = 1;
    for (int i = 0; i < m; ++i) {
        numerator *= n - i;
        denominator *= i + 1;
        assert(numerator <= INT32_MAX && "only used where the fixed table does not apply");
    }
    return numerator / denominator;
}

SettingStatistics ComputeStatistics(int attributes, int variants) {
    assert(attributes >= 1 && attributes <= 7 && variants >= 1 && variants <= 5);
    SettingStatistics stats;
    stats.cards = 1;
    for (int i = 0; i < attributes; ++i) {
        stats.cards *= variants;
    }
    // The number of groups in which any two cards decide the rest. With 4 or
    // 5 variants the VEK rule accepts more groups than this; the summary shows
    // this count all the same. The product exceeds 32 bits for 7 and 5.
    stats.veks =
        variants > 1 ? stats.cards * (stats.cards - 1) / (variants * (variants - 1)) : stats.cards;
    if (const std::string_view* fixed = Find(kFixedCombinations, attributes, variants)) {
        stats.combinations = std::string(*fixed);
    } else {
        stats.combinations = std::to_string(Binomial(static_cast<int>(stats.cards), variants));
    }
    if (const std::string_view* fixed = Find(kFixedProbabilities, attributes, variants)) {
        stats.probability = std::string(*fixed);
    } else {
        stats.probability = "100";
    }
    return stats;
}

std::string SummaryText(int attributes, int variants) {
    const SettingStatistics stats = ComputeStatistics(attributes, variants);
    const std::string p = std::to_string(attributes);
    const std::string q = std::to_string(variants);
    return "current game settings:\n\n" + p + " attributes with " + q +
           " variants for each attribute" + "\nthis yields a total number of " + q + "^" + p +
           " = " + std::to_string(stats.cards) + " cards" + "\nnumber of cards in a VEK: " + q +
           "\nnumber of possible combinations of " + q + " different cards: " + stats.combinations +
           "\nof which VEKs: " + std::to_string(stats.veks) + "\nprobability that " + q +
           " random cards form a VEK: " + stats.probability + "%";
}

}  // namespace quarvelo
