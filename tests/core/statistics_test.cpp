// Statistics of the settings: the summary text, the counts, and the fixed
// tables checked against exact arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/statistics.h"

namespace quarvelo {
namespace {

TEST(SummaryTextTest, ClassicalGameInFull) {
    // The numbers can be followed by hand: 81 * 80 * 79 / 6 = 85320 combinations, and 1080 / 85320
    // = 1.2658 percent, rounded to 1.27.
    EXPECT_EQ(SummaryText(4, 3),
              "current game settings:\n"
              "\n"
              "4 attributes with 3 variants for each attribute\n"
              "this yields a total number of 3^4 = 81 cards\n"
              "number of cards in a VEK: 3\n"
              "number of possible combinations of 3 different cards: 85320\n"
              "of which VEKs: 1080\n"
              "probability that 3 random cards form a VEK: 1.27%");
}

TEST(SummaryTextTest, LargestSettingInFull) {
    // The number of combinations, about 2.4e22, is beyond 64 bits, whose limit is about 1.8e19.
    // This setting therefore shows whether any step loses digits.
    EXPECT_EQ(SummaryText(7, 5),
              "current game settings:\n"
              "\n"
              "7 attributes with 5 variants for each attribute\n"
              "this yields a total number of 5^7 = 78125 cards\n"
              "number of cards in a VEK: 5\n"
              "number of possible combinations of 5 different cards: 24250087777770996109375\n"
              "of which VEKs: 305171875\n"
              "probability that 5 random cards form a VEK: 0.00000000000126%");
}

TEST(ComputeStatisticsTest, EdgeSettings) {
    // With one variant there is a single card and a single combination. With two, any pair is a
    // VEK, as two values are either equal or different, so both counts agree and the probability
    // is 100. An exact result is shown without padding, 117 / 2925 = "4", but a rounded one keeps
    // its three digits: 20 / 1820 = 1.0989 becomes "1.10".
    const struct {
        int attributes, variants;
        std::int64_t cards, veks;
        const char* combinations;
        const char* probability;
    } cases[] = {
        {1, 1, 1, 1, "1", "100"},
        {1, 3, 3, 1, "1", "100"},
        {1, 5, 5, 1, "1", "100"},
        {6, 1, 1, 1, "1", "100"},
        {7, 1, 1, 1, "1", "100"},
        {3, 2, 8, 28, "28", "100"},
        {7, 2, 128, 8128, "8128", "100"},
        {3, 3, 27, 117, "2925", "4"},
        {2, 4, 16, 20, "1820", "1.10"},
        {4, 3, 81, 1080, "85320", "1.27"},
        {6, 3, 729, 88452, "64304604", "0.138"},
        {7, 3, 2187, 796797, "1741001445", "0.0458"},
        {7, 5, 78125, 305171875, "24250087777770996109375", "0.00000000000126"},
    };
    for (const auto& c : cases) {
        const SettingStatistics stats = ComputeStatistics(c.attributes, c.variants);
        SCOPED_TRACE(std::to_string(c.attributes) + "x" + std::to_string(c.variants));
        EXPECT_EQ(stats.cards, c.cards);
        EXPECT_EQ(stats.veks, c.veks);
        EXPECT_EQ(stats.combinations, c.combinations);
        EXPECT_EQ(stats.probability, c.probability);
    }
}

TEST(BinomialTest, SmallValues) {
    EXPECT_EQ(Binomial(5, 0), 1);
    EXPECT_EQ(Binomial(5, 5), 1);
    EXPECT_EQ(Binomial(1, 1), 1);
    EXPECT_EQ(Binomial(3, 2), 3);
    EXPECT_EQ(Binomial(81, 3), 85320);
    EXPECT_EQ(Binomial(25, 5), 53130);
}

// n over k exactly, in 128 bits (the largest count is about 2.4e22).
unsigned __int128 ExactBinomial(int n, int k) {
    unsigned __int128 result = 1;
    for (int i = 0; i < k; ++i) {
        // Multiplying before dividing keeps each step exact, because after step i the result is
        // itself the binomial n over i + 1. For 81 over 3 it runs 81, 81 * 80 / 2 = 3240, 3240 *
        // 79 / 3 = 85320; dividing 79 by 3 first would lose the remainder. n must not be smaller
        // than k.
        result = result * (n - i) / (i + 1);
    }
    return result;
}

std::string Decimal(unsigned __int128 value) {
    std::string digits;
    // std::to_string has no overload for 128-bit values. The digits come out lowest first, so each
    // goes to the front, and the do loop makes 0 come out as "0" instead of an empty text.
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + value % 10));
        value /= 10;
    } while (value > 0);
    return digits;
}

TEST(ComputeStatisticsTest, EverySettingAgreesWithExactArithmetic) {
    for (int p = 1; p <= 7; ++p) {
        for (int q = 1; q <= 5; ++q) {
            SCOPED_TRACE(std::to_string(p) + "x" + std::to_string(q));
            const SettingStatistics stats = ComputeStatistics(p, q);
            // The cast loses nothing, since the largest deck has 5^7 = 78125 cards.
            const unsigned __int128 combinations = ExactBinomial(static_cast<int>(stats.cards), q);
            EXPECT_EQ(stats.combinations, Decimal(combinations));
            // The probability is VEKs over combinations to three significant
            // digits (or "100" where every group is a VEK).
            const long double exact =
                static_cast<long double>(stats.veks) / static_cast<long double>(combinations) * 100;
            const long double shown = std::strtold(stats.probability.c_str(), nullptr);
            // Rounding to three digits is off by at most half a unit in the third. That weighs
            // most just above a leading 1.00, where 0.005 is 0.5 percent, so this bound holds for
            // every size of number. For 4x3 the difference is about 0.0042 and the bound about
            // 0.0063.
            EXPECT_LE(std::fabs(shown - exact), exact * 0.005L) << stats.probability;
        }
    }
}

}  // namespace
}  // namespace quarvelo
