// A click on a card of a 250-card 7x5 table at 1920x1080, from the mouse
// event to the repainted cell, per style. The time GTK waits for its frame
// clock before it paints is not the game's and is left out: the figure is
// the click handler plus the paint handler. Needs a display (xvfb-run -a).
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <chrono>
#include <functional>

#include "cardfaces/card_styles.h"
#include "frame/quarvelo_frame.h"
#include "table/table_window.h"
#include "wx_bench.h"

namespace {

using Clock = std::chrono::steady_clock;

using quarvelo::bench::RunUntil;

void BM_ClickToRepaintedCell(benchmark::State& state) {
    const auto style = static_cast<quarvelo::CardStyle>(state.range(0));
    // An opening deal of 250 cards or more.
    auto* frame = quarvelo::bench::MakeSilentFrame(quarvelo::bench::SeedDealing(7, 5, 250));
    frame->StartGame(7, 5);
    TableWindow* tableWindow = frame->GetTableWindow();
    // The table takes what the column leaves: make that 1920 x 1080.
    const wxSize table = tableWindow->GetSize();
    const wxSize client = frame->GetClientSize();
    frame->SetClientSize(client.x - table.x + 1920, client.y - table.y + 1080);
    tableWindow->SetStyle(style);

    int paints = 0;
    Clock::time_point paintStart;
    auto countPaint = [&](wxPaintEvent& event) {
        paintStart = Clock::now();
        ++paints;
        event.Skip();
    };
    tableWindow->Bind(wxEVT_PAINT, countPaint);
    // A first full paint fills the face cache, as the deal's paint does.
    tableWindow->Refresh();
    if (!RunUntil([&] { return paints > 0 && tableWindow->GetSize() == wxSize(1920, 1080); })) {
        state.SkipWithError("the table never painted at 1920x1080");
    }
    const quarvelo::Grid grid = tableWindow->CurrentGrid();
    int slot = 0;
    int clicks = 0;
    for (auto _ : state) {
        // Select, then deselect the same card, so the selection never fills.
        const int x = grid.CardX(slot) + grid.CardSide() / 2;
        const int y = grid.CardY(slot) + grid.CardSide() / 2;
        wxMouseEvent click(wxEVT_LEFT_DOWN);
        click.SetPosition(wxPoint(x, y));
        click.SetEventObject(tableWindow);
        const int paintsBefore = paints;
        const Clock::time_point start = Clock::now();
        tableWindow->GetEventHandler()->ProcessEvent(click);
        const Clock::time_point handled = Clock::now();
        if (!RunUntil([&] { return paints > paintsBefore; })) {
            state.SkipWithError("the cell never painted");
            break;
        }
        const Clock::time_point painted = Clock::now();
        state.SetIterationTime(
            std::chrono::duration<double>((handled - start) + (painted - paintStart)).count());
        if (++clicks % 2 == 0) {
            slot = (slot + 37) % frame->Session().Table().CardCount();
        }
    }
    tableWindow->Unbind(wxEVT_PAINT, countPaint);
    {
        // Closing with a game running shows no report.
        frame->Destroy();
    }
    RunUntil([] { return wxTopLevelWindows.IsEmpty(); });
}
BENCHMARK(BM_ClickToRepaintedCell)
    ->ArgName("style")
    ->DenseRange(0, quarvelo::kCardStyleCount - 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    return quarvelo::bench::RunWithWx(argc, argv);
}
