// A turn through the game session: the click that completes a VEK, with the
// wait off, to the dealt and compacted table. Compare with BM_Turn_fast,
// the same turn on the bare table model.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/game_session.h"
#include "seeded.h"

namespace quarvelo {
namespace {

void BM_Turn_session(benchmark::State& state) {
    const int attributes = static_cast<int>(state.range(0));
    const int variants = static_cast<int>(state.range(1));
    unsigned seed = 1;
    std::int64_t now = 0;
    double dealt = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameSession session(
            bench::Seeded(seed++), [&now] { return now; }, nullptr);
        session.SetWaitAfterVek(false);
        session.Start(attributes, variants);
        const TableModel& table = session.Table();
        std::vector<int> vek;
        for (int entry = 0; vek.empty(); ++entry) {
            if (const int* slots = table.VekAt(entry)) {
                vek.assign(slots, slots + variants);
            }
        }
        for (int k = 0; k + 1 < variants; ++k) {
            session.Click(vek[k]);
        }
        state.ResumeTiming();
        const Outcome outcome = session.Click(vek.back());
        state.PauseTiming();
        dealt += outcome.cardsDealt;
        // The session and its deck are freed outside the timed region.
        { GameSession discard = std::move(session); }
        state.ResumeTiming();
    }
    state.counters["dealt"] = dealt / static_cast<double>(state.iterations());
}

BENCHMARK(BM_Turn_session)->Args({4, 3})->Args({7, 5})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quarvelo
