// The table's cell size, by binary search against counting down, for window
// sizes up to 8K and tables of 1 to 1,000 cards.
#include <benchmark/benchmark.h>

#include "core/grid.h"
#include "reference_grid.h"

namespace quarvelo {
namespace {

void GridArguments(benchmark::internal::Benchmark* bench) {
    for (auto [w, h] : {std::pair{640, 480}, {1920, 1080}, {7680, 4320}}) {
        for (int n : {1, 12, 81, 250, 1000}) {
            bench->Args({w, h, n});
        }
    }
}

void BM_CellSize_fast(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    const int n = static_cast<int>(state.range(2));
    for (auto _ : state) {
        benchmark::DoNotOptimize(CellSize(w, h, n));
    }
}

void BM_CellSize_reference(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    const int n = static_cast<int>(state.range(2));
    for (auto _ : state) {
        benchmark::DoNotOptimize(reference::CellSizeByCounting(w, h, n));
    }
}

BENCHMARK(BM_CellSize_fast)->Apply(GridArguments)->ArgNames({"w", "h", "cards"});
BENCHMARK(BM_CellSize_reference)
    ->Apply(GridArguments)
    ->ArgNames({"w", "h", "cards"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quarvelo
