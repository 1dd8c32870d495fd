// FormatTime: every row of the clock's format, and the odd inputs.
#include <gtest/gtest.h>

#include "core/format_time.h"

namespace quarvelo {
namespace {

// Compares whole strings for times on both sides of a change of form, such as 59999 and 60000 ms,
// and shows that tenths are cut off, not rounded: 950 gives 0.9.
TEST(FormatTimeTest, FormatsEachMagnitude) {
    const struct {
        int ms;
        const char* text;
    } cases[] = {
        {0, "0.0"},
        {99, "0.0"},
        {950, "0.9"},
        {9000, "9.0"},
        {10000, "10.0"},
        {59900, "59.9"},
        {59999, "59.9"},
        {60000, "1:00.0"},
        {61000, "1:01.0"},
        {600000, "10:00.0"},
        {723400, "12:03.4"},
        {3599999, "59:59.9"},
        {3600000, "1:00:00.0"},
        {3723400, "1:02:03.4"},
        {36000000, "10:00:00.0"},
        {360000000, "100:00:00.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatTime(c.ms), c.text) << c.ms << " ms";
    }
}

TEST(FormatTimeTest, NegativeTimesFromDamagedFilesShowASign) {
    EXPECT_EQ(FormatTime(-1500), "-1.5");
    EXPECT_EQ(FormatTime(-3723400), "-1:02:03.4");
    // Without its sign this is 2147483648 ms, one more than a 32-bit int can hold, so the input
    // cannot simply be negated as an int.
    EXPECT_EQ(FormatTime(INT32_MIN), "-596:31:23.6");
}

TEST(FormatTimeTest, LargestTimeHasNoUpperBoundOnHours) {
    EXPECT_EQ(FormatTime(INT32_MAX), "596:31:23.6");
}

}  // namespace
}  // namespace quarvelo
