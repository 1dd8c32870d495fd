// The table's grid: square cells as large as fit n cards into w x h pixels,
// filled row by row. Pure arithmetic, shared by painting and hit-testing.
#pragma once

namespace quarvelo {

struct Grid {
    int cell = 0;  // side of a cell in pixels; 0 when no cell of 1 pixel fits
    int cols = 0;  // cells in a row

    // The card square inside cell `slot`: a tenth of the cell as margin at
    // the left and the top, nine tenths as side.
    int CardX(int slot) const { return static_cast<int>(0.1 * cell + (slot % cols) * cell); }
    int CardY(int slot) const { return static_cast<int>(0.1 * cell + (slot / cols) * cell); }
    int CardSide() const { return static_cast<int>(0.9 * cell); }
};

// The largest cell with floor(w / cell) * floor(h / cell) >= n. That product
// never grows with the cell, so a binary search finds the same cell as
// counting down from w * h / n, in a few steps instead of up to w * h.
// n = 0 (no cards) gives cell 1; an area below n pixels gives cell 0.
int CellSize(int w, int h, int n);

Grid MakeGrid(int w, int h, int n);

// Where a click lands: the slot, or -1 in a cell's left or top margin, right
// of the grid or past the last cell. Needs a grid with cell > 0.
struct Hit {
    int slot = -1;
    int col = 0;
    int row = 0;
};
Hit HitTest(const Grid& grid, int n, int x, int y);

// A move of the keyboard's focus over the n cells of the grid.
enum class FocusStep { Left, Right, Up, Down, First, Last };
// The cell a step leads to from `slot`: along the row or between rows,
// staying put at the grid's edges. Down from above the gap of a short last
// row lands on the last cell, as the row below is still there.
int StepFocus(const Grid& grid, int n, int slot, FocusStep step);

}  // namespace quarvelo
