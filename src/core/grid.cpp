// The table's grid arithmetic.
#include "core/grid.h"

#include <cstdint>

namespace quarvelo {

namespace {

// Whole cells per row times whole rows, in 64 bits so that the product cannot overflow. The cell
// must be at least 1, or the divisions fail.
bool Fits(std::int64_t w, std::int64_t h, std::int64_t n, std::int64_t cell) {
    return (w / cell) * (h / cell) >= n;
}

}  // namespace

int CellSize(int w, int h, int n) {
    if (n <= 0) {
        return 1;
    }
    if (w <= 0 || h <= 0) {
        return 0;
    }
    // Widened before the multiplication. A fitting cell has cell * cell * n <= w * h, so none
    // exceeds this quotient: 100 x 60 pixels and 12 cards give 500, and the search ends at 20 (5 *
    // 3 = 15 cells; 21 leaves 4 * 2 = 8).
    const std::int64_t start = static_cast<std::int64_t>(w) * h / n;
    if (start < 1) {
        return 0;
    }
    if (!Fits(w, h, n, 1)) {
        return 0;
    }
    // Invariant: Fits(low) and (high > start or !Fits(high)).
    std::int64_t low = 1;
    std::int64_t high = start + 1;
    while (high - low > 1) {
        const std::int64_t mid = low + (high - low) / 2;
        if (Fits(w, h, n, mid)) {
            low = mid;
        } else {
            high = mid;
        }
    }
    return static_cast<int>(low);
}

Grid MakeGrid(int w, int h, int n) {
    Grid grid;
    grid.cell = CellSize(w, h, n);
    grid.cols = grid.cell > 0 ? w / grid.cell : 0;
    return grid;
}

Hit HitTest(const Grid& grid, int n, int x, int y) {
    Hit hit;
    if (grid.cell <= 0 || x < 0 || y < 0) {
        return hit;
    }
    // Column and row stay filled in even when the slot ends as -1.
    hit.col = x / grid.cell;
    hit.row = y / grid.cell;
    const int slot = grid.cols * hit.row + hit.col;
    // The column needs its own test: with 5 columns, a click in column 5 of row 0 computes slot 5,
    // which is really the first cell of row 1.
    if (x % grid.cell < 0.1 * grid.cell || y % grid.cell < 0.1 * grid.cell ||
        hit.col >= grid.cols || slot >= n) {
        return hit;
    }
    hit.slot = slot;
    return hit;
}

int StepFocus(const Grid& grid, int n, int slot, FocusStep step) {
    if (n <= 0) {
        return 0;
    }
    const int last = n - 1;
    // A slot left over from a larger or empty table is clamped before any step.
    slot = slot < 0 ? 0 : (slot > last ? last : slot);
    if (step == FocusStep::First) {
        return 0;
    }
    if (step == FocusStep::Last) {
        return last;
    }
    if (grid.cols <= 0) {
        return slot;  // no grid on the screen: nowhere to go
    }
    const int col = slot % grid.cols;
    switch (step) {
        case FocusStep::Left:
            return col > 0 ? slot - 1 : slot;
        case FocusStep::Right:
            return col + 1 < grid.cols && slot < last ? slot + 1 : slot;
        case FocusStep::Up:
            return slot >= grid.cols ? slot - grid.cols : slot;
        case FocusStep::Down:
            if (slot / grid.cols == last / grid.cols) {
                return slot;
            }
            // With 5 columns and 12 cards, slot 3 leads to 8, and slot 8 would lead to 13, so it
            // lands on 11.
            return slot + grid.cols <= last ? slot + grid.cols : last;
        default:
            return slot;
    }
}

}  // namespace quarvelo
