// The opening deal of the largest game, 7 attributes with 5 variants, as the
// player waits for it: the "new game" button's start sequence with the busy
// cursor, batch after batch until a VEK lies, then the first paint of the
// table. Needs a display: run under xvfb-run -a.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include "frame/quarvelo_frame.h"
#include "table/table_window.h"
#include "wx_bench.h"

namespace {

// Argument 1: up to the first paint of the table; 0: the deal alone.
void BM_OpeningDealLargestGame(benchmark::State& state) {
    const bool withPaint = state.range(0) != 0;
    auto* frame = quarvelo::bench::MakeSilentFrame(1);
    if (!quarvelo::bench::RunUntil([frame] { return frame->IsShownOnScreen(); })) {
        state.SkipWithError("the main window never showed");
        frame->Destroy();
        return;
    }
    int paints = 0;
    auto countPaint = [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    };
    TableWindow* tableWindow = frame->GetTableWindow();
    tableWindow->Bind(wxEVT_PAINT, countPaint);
    quarvelo::bench::AnswerEveryDialog answer;
    answer.Register();

    long cards = 0;
    long dealPaints = 0;
    for (auto _ : state) {
        const int paintsBefore = paints;
        frame->StartGame(7, 5);
        // GTK 3 paints on its frame clock: Update() only asks for the paint,
        // so the loop runs until the table has painted.
        tableWindow->Update();
        if (withPaint && !quarvelo::bench::RunUntil([&] { return paints > paintsBefore; })) {
            state.SkipWithError("the table never painted");
            break;
        }

        state.PauseTiming();
        dealPaints += paints - paintsBefore;
        cards += frame->Session().Table().CardCount();
        // "end game", its report answered at once.
        wxCommandEvent end(wxEVT_BUTTON, ID_END_GAME);
        frame->GetEventHandler()->ProcessEvent(end);
        tableWindow->Update();
        state.ResumeTiming();
    }
    state.counters["cards"] =
        benchmark::Counter(static_cast<double>(cards), benchmark::Counter::kAvgIterations);
    state.counters["paints"] =
        benchmark::Counter(static_cast<double>(dealPaints), benchmark::Counter::kAvgIterations);
    tableWindow->Unbind(wxEVT_PAINT, countPaint);
    answer.Unregister();
    frame->Destroy();
    quarvelo::bench::RunUntil([] { return wxTopLevelWindows.IsEmpty(); });
}
BENCHMARK(BM_OpeningDealLargestGame)
    ->ArgName("paint")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    return quarvelo::bench::RunWithWx(argc, argv);
}
