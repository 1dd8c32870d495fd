// The grid: the cell size against plain counting, the worked layout and hits.
#include <gtest/gtest.h>

#include <random>

#include "core/grid.h"
#include "reference_grid.h"

namespace quarvelo {
namespace {

// Each size is compared with a plain counting search, so the expected values do not rest on the
// code under test. The sweep includes zero widths, zero heights and n = 0.
TEST(GridTest, CellSizeEqualsCountingDownForManySizesAndCounts) {
    for (int w = 0; w <= 60; ++w) {
        for (int h = 0; h <= 60; h += 3) {
            for (int n = 0; n <= 40; ++n) {
                ASSERT_EQ(CellSize(w, h, n), reference::CellSizeByCounting(w, h, n))
                    << w << "x" << h << " n=" << n;
            }
        }
    }
    // The output sequence of std::mt19937 is fixed by the standard, and the plain % keeps
    // library-specific distributions out, so the seed replays the same cases everywhere.
    std::mt19937 random(20261216);
    for (int i = 0; i < 3000; ++i) {
        const int w = static_cast<int>(random() % 2000);
        const int h = static_cast<int>(random() % 1200);
        const int n = 1 + static_cast<int>(random() % 1000);
        ASSERT_EQ(CellSize(w, h, n), reference::CellSizeByCounting(w, h, n))
            << w << "x" << h << " n=" << n << " (seed 20261216)";
    }
    // One card is limited by the shorter side alone, hence 4320.
    EXPECT_EQ(CellSize(7680, 4320, 1), 4320);
    EXPECT_EQ(CellSize(1920, 1080, 250), reference::CellSizeByCounting(1920, 1080, 250));
}

TEST(GridTest, TwelveCardsInFiveHundredByFourHundred) {
    // Cell 125 gives 500 / 125 = 4 columns and 400 / 125 = 3 rows, exactly 12 cells. At 126 it
    // would be 3 by 3, too few.
    const Grid grid = MakeGrid(500, 400, 12);
    EXPECT_EQ(grid.cell, 125);
    EXPECT_EQ(grid.cols, 4);
    // Slot 5 is column 1, row 1, so its cell starts at 125. A margin of a tenth of the cell, 12.5,
    // puts the card at 137.
    EXPECT_EQ(grid.CardX(5), 137);
    EXPECT_EQ(grid.CardY(5), 137);
    EXPECT_EQ(grid.CardSide(), 112);

    const struct {
        int x, y, slot;
    } clicks[] = {
        {130, 130, -1},                                  // left margin: 5 < 12.5
        {140, 140, 5},  {137, 120, -1},                  // top margin
        {499, 370, 11}, {270, 370, 10}, {499, 399, -1},  // below the third row
    };
    for (const auto& click : clicks) {
        EXPECT_EQ(HitTest(grid, 12, click.x, click.y).slot, click.slot)
            << click.x << "," << click.y;
    }
}

TEST(GridTest, ClicksPastTheLastCellOrRightOfTheGridMiss) {
    const Grid grid = MakeGrid(500, 400, 10);  // cell 125, 4 columns, 3 rows
    // Column 400 / 125 = 3 and row 300 / 125 = 2 make slot 2 * 4 + 3 = 11, but ten cards end at
    // slot 9.
    EXPECT_EQ(HitTest(grid, 10, 400, 300).slot, -1) << "slot 11 is past the last cell";
    const Grid wide = MakeGrid(1000, 100, 3);  // cell 100, 10 columns
    EXPECT_EQ(HitTest(wide, 3, 350, 50).slot, -1);
    const Grid tall = MakeGrid(130, 500, 3);  // cell 130, 1 column; x in 0..129
    EXPECT_EQ(HitTest(tall, 3, 140, 50).slot, -1) << "no cell right of the column";
}

TEST(GridTest, AreaBelowOnePixelPerCardHasNoCells) {
    for (const auto& [w, h, n] : {std::tuple{0, 0, 1}, {640, 0, 3}, {2, 2, 5}, {0, 480, 1}}) {
        const Grid grid = MakeGrid(w, h, n);
        EXPECT_EQ(grid.cell, 0) << w << "x" << h;
        // With a cell of 0 there is nothing to divide a coordinate by, so the hit test has to
        // answer -1 before any such division.
        EXPECT_EQ(HitTest(grid, n, 0, 0).slot, -1);
    }
    EXPECT_EQ(CellSize(10, 10, 0), 1) << "a table without cards";
}

TEST(GridTest, FocusStepsAlongRowsAndBetweenThemStoppingAtTheEdges) {
    // 10 cells in 4 columns: rows 0-3, 4-7 and the short row 8-9.
    const Grid grid = MakeGrid(500, 400, 10);
    ASSERT_EQ(grid.cols, 4);
    using S = FocusStep;
    // Down from 6 aims at 10, which does not exist, and lands on the last cell, 9; from 8, already
    // in the last row, it stays. A start outside the cells is first pulled to the nearest one: 15
    // becomes 9 and Left gives 8, -3 becomes 0 and Right gives 1.
    const struct {
        int from;
        FocusStep step;
        int to;
    } cases[] = {
        {5, S::Left, 4}, {4, S::Left, 4},  {5, S::Right, 6},  {7, S::Right, 7}, {9, S::Right, 9},
        {5, S::Up, 1},   {2, S::Up, 2},    {1, S::Down, 5},   {5, S::Down, 9},  {6, S::Down, 9},
        {7, S::Down, 9}, {8, S::Down, 8},  {9, S::Up, 5},     {6, S::First, 0}, {0, S::Last, 9},
        {9, S::Last, 9}, {15, S::Left, 8}, {-3, S::Right, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StepFocus(grid, 10, c.from, c.step), c.to)
            << "from " << c.from << " step " << static_cast<int>(c.step);
    }
    EXPECT_EQ(StepFocus(grid, 0, 3, S::Right), 0) << "no cells";
    const Grid none = MakeGrid(2, 2, 12);  // no cell fits
    // Without columns an arrow step leaves the focus alone, while Last still goes by the card
    // count: 12 - 1 = 11.
    EXPECT_EQ(StepFocus(none, 12, 4, S::Down), 4);
    EXPECT_EQ(StepFocus(none, 12, 4, S::Last), 11);
}

}  // namespace
}  // namespace quarvelo
