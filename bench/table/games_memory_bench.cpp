// Resident memory over many short games on the real main window: what a game
// leaves behind shows as growth from the end of the warm-up (fonts, the
// theme and the face caches settle in the first games) to the last game.
// The figure is a counter, growth_kB; the time is of no interest. Needs a
// display (xvfb-run -a).
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <wx/app.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "cardfaces/card_styles.h"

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

// Memory of this process's own, in kB: what no other process maps (the
// table's picture and faces among it).
long PrivateKb() {
    long kb = 0;
    if (FILE* rollup = std::fopen("/proc/self/smaps_rollup", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, rollup)) {
            long value = 0;
            if (std::sscanf(line, "Private_Clean: %ld", &value) == 1 ||
                std::sscanf(line, "Private_Dirty: %ld", &value) == 1) {
                kb += value;
            }
        }
        std::fclose(rollup);
    }
    return kb;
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

// Private memory of a maximised main window over style changes and new
// games: what the faces of styles and sides no longer shown hold. Run it at
// the scale and on the screen to measure, e.g. GDK_SCALE=2 on a 3840x2160
// display. The figures are counters in kB; the time is of no interest.
void BM_PrivateMemoryOverStylesAndGames(benchmark::State& state) {
    const int rounds = static_cast<int>(state.range(0));
    quarvelo::bench::AnswerEveryDialog answers;
    answers.Register();
    for (auto _ : state) {
        auto* frame = quarvelo::bench::MakeSilentFrame(1207);
        frame->Maximize();
        TableWindow* table = frame->GetTableWindow();
        const auto settle = [table] {
            return RunUntil([table] {
                table->Refresh();
                table->Update();
                return table->Settled() && !table->Faces().Rendering();
            });
        };
        frame->StartGame(4, 3);
        settle();
        state.counters["start_kB"] = static_cast<double>(PrivateKb());
        long most = 0;
        for (int round = 0; round < rounds; ++round) {
            // Each other style in turn, then back to the first.
            for (int i = 1; i <= quarvelo::kCardStyleCount; ++i) {
                table->SetStyle(quarvelo::kCardStyles[i % quarvelo::kCardStyleCount].style);
                settle();
            }
            for (int game = 0; game < 5; ++game) {
                frame->StartGame(4, 3);
                settle();
            }
            most = std::max(most, PrivateKb());
        }
        state.counters["end_kB"] = static_cast<double>(PrivateKb());
        state.counters["most_kB"] = static_cast<double>(most);
        frame->Destroy();
        RunUntil([] { return wxTopLevelWindows.IsEmpty(); });
    }
    answers.Unregister();
}
BENCHMARK(BM_PrivateMemoryOverStylesAndGames)
    ->ArgName("rounds")
    ->Arg(1)
    ->Arg(6)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return quarvelo::bench::RunWithWx(argc, argv);
}
