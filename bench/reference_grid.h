// The cell size found by counting down from w * h / n, one step at a time:
// the plain method CellSize is compared with in tests and benchmarks.
#pragma once

namespace quarvelo::reference {

inline int CellSizeByCounting(int w, int h, int n) {
    if (n <= 0) {
        return 1;
    }
    long long cell = static_cast<long long>(w) * h / n;
    while (cell > 0 && (w / cell) * (h / cell) < n) {
        --cell;
    }
    return static_cast<int>(cell);
}

}  // namespace quarvelo::reference
