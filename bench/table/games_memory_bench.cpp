// Resident memory over many short games on the real main window: what a game
// leaves behind shows as growth from the end of the warm-up (fonts, the
// theme and the face caches settle in the first games) to the last game.
// The figure is a counter, growth_kB; the time is of no interest. Needs a
// display (xvfb-run -a).
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <wx/app.h>

#include <array>
#include <cstdio>

#include "frame/quarvelo_frame.h"
#include "table/table_window.h"
#include "wx_bench.h"

namespace {

using quarvelo::bench::RunUntil;

long ResidentKb() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Short settings that always clear their deck.
constexpr std::array<std::array<int, 2>, 4> kSettings{{{1, 1}, {2, 2}, {1, 4}, {2, 3}}};

// Plays one game to its end by sending the table's card clicks for each VEK
// in turn, with the wait after a VEK off; the report is answered.
bool PlayGame(QuarveloFrame* frame, int game) {
    const auto& setting = kSettings[static_cast<std::size_t>(game / 2) % kSettings.size()];
    frame->StartGame(setting[0], setting[1]);
    for (int veks = 0; frame->Session().IsRunning(); ++veks) {
        const quarvelo::TableModel& table = frame->Session().Table();
        const int* slots = nullptr;
        for (int entry = 0; entry < table.VekListCapacity() && !slots; ++entry) {
            slots = table.VekAt(entry);
        }
        if (!slots || veks > 50) {
            return false;
        }
        for (int card = 0, cards = table.Variants(); card < cards; ++card) {
            wxCommandEvent click(EVT_CARD_CLICKED);
            click.SetInt(slots[card]);
            frame->GetEventHandler()->ProcessEvent(click);
        }
    }
    return RunUntil([] { return !wxTheApp->Pending(); });
}

void BM_ResidentGrowthOverGames(benchmark::State& state) {
    const int games = static_cast<int>(state.range(0));
    constexpr int kWarmUp = 20;
    quarvelo::bench::AnswerEveryDialog answers;
    answers.Register();
    for (auto _ : state) {
        auto* frame = quarvelo::bench::MakeSilentFrame(1207);
        wxCommandEvent waitOff(wxEVT_MENU, ID_TOGGLE_WAIT);
        waitOff.SetInt(0);
        frame->GetEventHandler()->ProcessEvent(waitOff);
        long warmKb = 0;
        for (int game = 0; game < kWarmUp + games; ++game) {
            if (!PlayGame(frame, game)) {
                state.SkipWithError("a game did not end");
                break;
            }
            if (game + 1 == kWarmUp) {
                warmKb = ResidentKb();
            }
        }
        state.counters["growth_kB"] = static_cast<double>(ResidentKb() - warmKb);
        frame->Destroy();
        RunUntil([] { return wxTopLevelWindows.IsEmpty(); });
    }
    answers.Unregister();
}
BENCHMARK(BM_ResidentGrowthOverGames)
    ->ArgName("games")
    ->Arg(180)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return quarvelo::bench::RunWithWx(argc, argv);
}
