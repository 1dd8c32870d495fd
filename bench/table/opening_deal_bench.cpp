// The opening deal of the largest game, 7 attributes with 5 variants, as the
// player waits for it: the "new game" button's start sequence with the busy
// cursor, batch after batch until a VEK lies, then the first paint of the
// table. Needs a display: run under xvfb-run -a.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <functional>

#include "clock/watch.h"
#include "frame/quarvelo_frame.h"
#include "wx_bench.h"

namespace {

// Lets the event loop run until `done` holds or a few seconds pass.
bool WaitFor(const std::function<bool()>& done) {
    wxStopWatch watch;
    while (!done()) {
        if (watch.Time() > 5000) {
            return false;
        }
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    return true;
}

// Argument 1: up to the first paint of the table; 0: the deal alone.
void BM_OpeningDealLargestGame(benchmark::State& state) {
    const bool withPaint = state.range(0) != 0;
    auto* frame = new QuarveloFrame;
    frame->m_playSound = false;
    frame->m_attributes = 7;
    frame->m_variants = 5;
    frame->Show(true);
    if (!WaitFor([frame] { return frame->IsShownOnScreen(); })) {
        state.SkipWithError("the main window never showed");
        frame->Destroy();
        return;
    }
    int paints = 0;
    auto countPaint = [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    };
    frame->m_tafel->Bind(wxEVT_PAINT, countPaint);

    wxCommandEvent command;
    long cards = 0;
    long dealPaints = 0;
    for (auto _ : state) {
        const int paintsBefore = paints;
        frame->OnRestartGame(command);
        // GTK 3 paints on its frame clock: Update() only asks for the paint,
        // so the loop runs until the table has painted.
        frame->m_tafel->Update();
        if (withPaint && !quarvelo::bench::RunUntil([&] { return paints > paintsBefore; })) {
            state.SkipWithError("the table never painted");
            break;
        }

        state.PauseTiming();
        dealPaints += paints - paintsBefore;
        cards += frame->m_tafel->CardCount();
        // A stopped clock makes "end game" clear the table without the
        // end-of-game report.
        frame->m_watch->Stop();
        frame->OnEndGame(command);
        frame->m_tafel->Update();
        state.ResumeTiming();
    }
    state.counters["cards"] =
        benchmark::Counter(static_cast<double>(cards), benchmark::Counter::kAvgIterations);
    state.counters["paints"] =
        benchmark::Counter(static_cast<double>(dealPaints), benchmark::Counter::kAvgIterations);
    frame->m_tafel->Unbind(wxEVT_PAINT, countPaint);
    frame->Destroy();
    WaitFor([] { return wxTopLevelWindows.IsEmpty(); });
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
