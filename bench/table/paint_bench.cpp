// The table's paints at 250 cards or more (a 7x5 game) in a 1920 x 1080
// table, per style, as a player meets them: the first paint after the window
// grows to 1920 x 1080 (from 1600 x 900, and maximised from the main window's
// first size), after a style change and after the opening deal, and every step of a live resize
// (the window's edge dragged by 8 x 5 pixels a frame, 40 frames); and a repaint with every face
// kept. Each iteration has a new main window, so the face cache starts cold, as the first time the
// player does it.
//
// The figure is the longest paint handler's time from the change until the
// exact table shows, against a 16.7 ms frame (for the live resize, from the
// first step). Counters: first_ms, the first paint at the new size;
// settle_ms, the time from the change (the last step) to the end of the
// paint that shows the exact table; paints, the paints between.
//
// BM_BareWindow* give the floor under those figures: what the toolkit and the
// X server take to show a window of the main window's size with nothing of
// the game in it.
// Needs a display: run under xvfb-run -a.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/menu.h>

#ifdef __WXGTK__
#include <gdk/gdk.h>
#endif

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "cardfaces/card_styles.h"
#include "frame/quarvelo_frame.h"
#include "table/table_window.h"
#include "wx_bench.h"

namespace {

using Clock = std::chrono::steady_clock;
using quarvelo::bench::PaintTimer;
using quarvelo::bench::RunUntil;

const wxSize kTable(1920, 1080);

// Waits as an idle event loop would, resting between rounds: the figures
// come from the paint timer, not from when the wait ends.
bool Await(const std::function<bool()>& done) {
    return RunUntil(done, std::chrono::microseconds(500));
}

double Ms(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// A main window whose table is `size`, in `style`, with the largest game's
// opening deal unless `deal` is false, its table exact.
class Table {
  public:
    Table(quarvelo::CardStyle style, wxSize size, bool deal) {
        static const unsigned seed = quarvelo::bench::SeedDealing(7, 5, 250);
        m_frame = quarvelo::bench::MakeSilentFrame(seed);
        m_tableWindow = m_frame->GetTableWindow();
        m_timer = std::make_unique<PaintTimer>(m_tableWindow);
        m_tableWindow->SetStyle(style);
        if (deal) {
            m_frame->StartGame(7, 5);
        }
        // wxDefaultSize leaves the main window at its first size.
        if (size != wxDefaultSize) {
            Resize(size);
        }
        m_ok = Await([&] {
            return m_timer->Paints() > 0 &&
                   (size == wxDefaultSize || m_tableWindow->GetSize() == size) &&
                   m_tableWindow->Settled();
        });
    }
    ~Table() {
        m_timer.reset();
        // Closing with a game running shows no report.
        m_frame->Destroy();
        RunUntil([] { return wxTopLevelWindows.IsEmpty(); });
    }

    bool Ok() const { return m_ok; }
    QuarveloFrame* Frame() const { return m_frame; }
    TableWindow* GetTableWindow() const { return m_tableWindow; }
    PaintTimer& Timer() const { return *m_timer; }

    // The main window's client size that gives a table of `size`: the table
    // takes what the column leaves.
    wxSize ClientSizeFor(wxSize size) const {
        return m_frame->GetClientSize() - m_tableWindow->GetSize() + size;
    }
    void Resize(wxSize size) { m_frame->SetClientSize(ClientSizeFor(size)); }

  private:
    QuarveloFrame* m_frame = nullptr;
    TableWindow* m_tableWindow = nullptr;
    std::unique_ptr<PaintTimer> m_timer;
    bool m_ok = false;
};

// What one change cost: its first paint, the longest paint and the time to
// the exact table.
struct Change {
    double firstMs = 0;
    double longestMs = 0;
    double settleMs = 0;
    int paints = 0;
};

// Runs the loop after a change made at `start`, when the table had painted
// `before` times, until the table, at `size`, has painted and is exact.
bool Follow(Table& table, wxSize size, Clock::time_point start, int before, Change* change) {
    PaintTimer& timer = table.Timer();
    const bool ok = Await([&] {
        return timer.Paints() > before && table.GetTableWindow()->GetSize() == size &&
               table.GetTableWindow()->Settled();
    });
    *change = {timer.FirstMs(), timer.LongestMs(), Ms(timer.LastEnd() - start),
               timer.Paints() - before};
    return ok;
}

class Totals {
  public:
    void Add(const Change& change) {
        m_first += change.firstMs;
        m_settle += change.settleMs;
        m_paints += change.paints;
    }
    void Report(benchmark::State& state) const {
        using benchmark::Counter;
        state.counters["first_ms"] = Counter(m_first, Counter::kAvgIterations);
        state.counters["settle_ms"] = Counter(m_settle, Counter::kAvgIterations);
        state.counters["paints"] = Counter(m_paints, Counter::kAvgIterations);
    }

  private:
    double m_first = 0;
    double m_settle = 0;
    double m_paints = 0;
};

// Each iteration: a new table as `setup` says (style, size, whether dealt)
// settles, then `change` is made to it, and the loop runs until the table, at 1920 x 1080,
// is exact again. The iteration's time is the longest paint in between.
struct Setup {
    quarvelo::CardStyle style;
    wxSize size;
    bool deal;
};
void MeasureChange(benchmark::State& state, const Setup& setup,
                   const std::function<void(Table&)>& change) {
    Totals totals;
    for (auto _ : state) {
        Table table(setup.style, setup.size, setup.deal);
        if (!table.Ok()) {
            state.SkipWithError("the table never settled");
            break;
        }
        const int before = table.Timer().Paints();
        table.Timer().Reset();
        const Clock::time_point start = Clock::now();
        change(table);
        Change measured;
        if (!Follow(table, kTable, start, before, &measured)) {
            state.SkipWithError("the changed table never settled");
            break;
        }
        state.SetIterationTime(measured.longestMs / 1000);
        totals.Add(measured);
    }
    totals.Report(state);
}

quarvelo::CardStyle StyleOf(const benchmark::State& state) {
    return static_cast<quarvelo::CardStyle>(state.range(0));
}

void BM_FirstPaintAfterResize(benchmark::State& state) {
    MeasureChange(state, {StyleOf(state), wxSize(1600, 900), true},
                  [](Table& table) { table.Resize(kTable); });
}

// From the main window's first size, 640 x 480.
void BM_FirstPaintAfterMaximise(benchmark::State& state) {
    MeasureChange(state, {StyleOf(state), wxDefaultSize, true},
                  [](Table& table) { table.Resize(kTable); });
}

void BM_FirstPaintAfterStyleChange(benchmark::State& state) {
    const quarvelo::CardStyle style = StyleOf(state);
    const auto before =
        static_cast<quarvelo::CardStyle>((static_cast<int>(style) + 1) % quarvelo::kCardStyleCount);
    MeasureChange(state, {before, kTable, true},
                  [style](Table& table) { table.GetTableWindow()->SetStyle(style); });
}

void BM_FirstPaintAfterOpeningDeal(benchmark::State& state) {
    MeasureChange(state, {StyleOf(state), kTable, false},
                  [](Table& table) { table.Frame()->StartGame(7, 5); });
}

// 40 steps a frame apart, each waiting for its paint; settle_ms counts from
// the last step, first_ms is the last step's paint.
void BM_LiveResize(benchmark::State& state) {
    const quarvelo::CardStyle style = StyleOf(state);
    constexpr int kSteps = 40;
    constexpr auto kFrame = std::chrono::microseconds(16667);
    double stepSum = 0;
    int steps = 0;
    Totals totals;
    for (auto _ : state) {
        Table table(style, kTable, true);
        if (!table.Ok()) {
            state.SkipWithError("the table never settled");
            break;
        }
        PaintTimer& timer = table.Timer();
        double longestStep = 0;
        bool ok = true;
        wxSize size = kTable;
        Clock::time_point start;
        int before = 0;
        for (int step = 1; step <= kSteps && ok; ++step) {
            size = wxSize(kTable.x - 8 * step, kTable.y - 5 * step);
            start = Clock::now();
            before = timer.Paints();
            timer.Reset();
            table.Resize(size);
            ok = Await([&] {
                return timer.Paints() > before && table.GetTableWindow()->GetSize() == size;
            });
            stepSum += timer.FirstMs();
            ++steps;
            // The next step comes a frame after this one began.
            Await([&] { return Clock::now() - start >= kFrame; });
            longestStep = std::max(longestStep, timer.LongestMs());
        }
        // The last step's paints count towards the end of the drag.
        Change change;
        if (!ok || !Follow(table, size, start, before, &change)) {
            state.SkipWithError("a step never painted, or the table never settled");
            break;
        }
        state.SetIterationTime(std::max(change.longestMs, longestStep) / 1000);
        totals.Add(change);
    }
    totals.Report(state);
    state.counters["step_ms"] = steps > 0 ? stepSum / steps : 0;
}

// A repaint of the whole settled table, every face kept: what a paint costs
// at the least (the window's Refresh, as after a deal that needs no face).
void BM_FullRepaint(benchmark::State& state) {
    const quarvelo::CardStyle style = StyleOf(state);
    Table table(style, kTable, true);
    if (!table.Ok()) {
        state.SkipWithError("the table never settled");
        return;
    }
    for (auto _ : state) {
        const int before = table.Timer().Paints();
        table.GetTableWindow()->Refresh();
        if (!Await([&] { return table.Timer().Paints() > before; })) {
            state.SkipWithError("the table never painted");
            break;
        }
        state.SetIterationTime(table.Timer().LastMs() / 1000);
    }
}

// The main window's client size when its table is `table`.
wxSize MainClientSize(wxSize table) {
    return Table(quarvelo::CardStyle::Basic, wxDefaultSize, false).ClientSizeFor(table);
}

// A frame with a menu bar, of the main window's size, whose one child paints
// itself grey: what any program of that size costs the toolkit and the X
// server, none of it the game's.
class BareWindow {
  public:
    explicit BareWindow(wxSize client) {
        m_frame = new wxFrame(nullptr, wxID_ANY, "bare");
        auto* menus = new wxMenuBar;
        menus->Append(new wxMenu, "&Game");
        m_frame->SetMenuBar(menus);
        auto* child = new wxWindow(m_frame, wxID_ANY);
        child->Bind(wxEVT_PAINT, [this, child](wxPaintEvent&) {
            wxPaintDC dc(child);
            dc.SetBackground(*wxLIGHT_GREY_BRUSH);
            dc.Clear();
            ++m_paints;
        });
        m_frame->SetClientSize(client);
        m_frame->Show();
        Settle(0);
    }
    ~BareWindow() {
        m_frame->Destroy();
        RunUntil([] { return wxTopLevelWindows.IsEmpty(); });
    }

    wxFrame* Frame() const { return m_frame; }
    int Paints() const { return m_paints; }
    // Runs the loop until the child has painted more than `before` times,
    // then until the X server has done what the paint asked of it.
    bool Settle(int before) {
        const bool painted = Await([&] { return m_paints > before; });
#ifdef __WXGTK__
        gdk_display_sync(gdk_display_get_default());
#endif
        return painted;
    }

  private:
    wxFrame* m_frame = nullptr;
    int m_paints = 0;
};

// The change the resize benchmark makes, to a bare window: from a table of
// 1600 x 900 to one of 1920 x 1080. The time runs until the X server has
// shown the one paint the change needs; the table's settle needs two.
void BM_BareWindowResize(benchmark::State& state) {
    const wxSize from = MainClientSize(wxSize(1600, 900));
    const wxSize to = MainClientSize(kTable);
    for (auto _ : state) {
        BareWindow bare(from);
        const int before = bare.Paints();
        const Clock::time_point start = Clock::now();
        bare.Frame()->SetClientSize(to);
        if (!bare.Settle(before)) {
            state.SkipWithError("the bare window never painted");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

// The whole window repainted at its size, as a deal repaints the table and
// the column beside it.
void BM_BareWindowRepaint(benchmark::State& state) {
    BareWindow bare(MainClientSize(kTable));
    for (auto _ : state) {
        const int before = bare.Paints();
        const Clock::time_point start = Clock::now();
        bare.Frame()->Refresh();
        if (!bare.Settle(before)) {
            state.SkipWithError("the bare window never painted");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

void Styles(benchmark::internal::Benchmark* bench) {
    bench->ArgName("style")
        ->DenseRange(0, quarvelo::kCardStyleCount - 1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    bench->Iterations(12);
}

BENCHMARK(BM_FullRepaint)->Apply(Styles);
BENCHMARK(BM_FirstPaintAfterResize)->Apply(Styles);
BENCHMARK(BM_FirstPaintAfterMaximise)->Apply(Styles);
BENCHMARK(BM_FirstPaintAfterStyleChange)->Apply(Styles);
BENCHMARK(BM_FirstPaintAfterOpeningDeal)->Apply(Styles);
BENCHMARK(BM_BareWindowResize)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWindowRepaint)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveResize)
    ->ArgName("style")
    ->DenseRange(0, quarvelo::kCardStyleCount - 1)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return quarvelo::bench::RunWithWx(argc, argv);
}
