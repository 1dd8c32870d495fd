// What the window benchmarks share: a main() that starts wx around Google
// Benchmark, a wait that runs the event loop without sleeping, a main window
// on a pinned deck, a hook that answers the end-of-game report, and a timer
// of a window's paint handler.
#pragma once

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/stopwatch.h>

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/modalhook.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "core/game_session.h"
#include "frame/quarvelo_frame.h"
#include "seeded.h"

namespace quarvelo::bench {

// Runs the event loop until `done` holds; false after five seconds. Between
// rounds it rests for `rest`, as a real event loop waits for its next event:
// a loop that never rests keeps a core busy that the game's background
// threads would have.
inline bool RunUntil(const std::function<bool()>& done,
                     std::chrono::microseconds rest = std::chrono::microseconds(0)) {
    wxStopWatch watch;
    while (!done()) {
        if (watch.Time() > 5000) {
            return false;
        }
        wxTheApp->Yield(true);
        if (rest.count() > 0) {
            std::this_thread::sleep_for(rest);
        }
    }
    return true;
}

// Answers every modal dialog at once (the end-of-game report among them).
class AnswerEveryDialog : public wxModalDialogHook {
  protected:
    int Enter(wxDialog*) override { return wxID_OK; }
    void Exit(wxDialog*) override {}
};

// The first seed whose opening deal of the setting lays at least `cards`.
inline unsigned SeedDealing(int attributes, int variants, int cards) {
    for (unsigned seed = 1;; ++seed) {
        GameSession session(Seeded(seed), SteadyClockMs, nullptr);
        session.Start(attributes, variants);
        if (session.Table().CardCount() >= cards) {
            return seed;
        }
    }
}

// Times a window's own paint handler: pushed in front of the window's
// handlers, it runs them itself and notes when each paint began and ended.
// What GTK does around a paint (its frame clock, copying the picture out)
// is not the game's and is left out.
class PaintTimer : public wxEvtHandler {
  public:
    using Clock = std::chrono::steady_clock;

    explicit PaintTimer(wxWindow* window) : m_window(window) {
        Bind(wxEVT_PAINT, &PaintTimer::OnPaint, this);
        m_window->PushEventHandler(this);
    }
    ~PaintTimer() override { m_window->RemoveEventHandler(this); }

    int Paints() const { return m_paints; }
    // The last paint's duration and end, and the first and the longest
    // since Reset().
    double LastMs() const { return m_lastMs; }
    Clock::time_point LastEnd() const { return m_lastEnd; }
    double FirstMs() const { return m_firstMs; }
    double LongestMs() const { return m_longestMs; }
    void Reset() {
        m_firstMs = -1;
        m_longestMs = 0;
    }

  private:
    void OnPaint(wxPaintEvent& event) {
        const Clock::time_point start = Clock::now();
        GetNextHandler()->ProcessEventLocally(event);
        m_lastEnd = Clock::now();
        m_lastMs = std::chrono::duration<double, std::milli>(m_lastEnd - start).count();
        m_longestMs = std::max(m_longestMs, m_lastMs);
        if (m_firstMs < 0) {
            m_firstMs = m_lastMs;
        }
        ++m_paints;
    }

    wxWindow* m_window;
    int m_paints = 0;
    double m_lastMs = 0;
    double m_firstMs = -1;
    double m_longestMs = 0;
    Clock::time_point m_lastEnd;
};

// A shown main window on a pinned deck, with Play Sound off.
inline QuarveloFrame* MakeSilentFrame(unsigned seed) {
    auto* frame = new QuarveloFrame(Seeded(seed));
    wxCommandEvent soundOff(wxEVT_MENU, ID_TOGGLE_SOUND);
    soundOff.SetInt(0);
    frame->GetEventHandler()->ProcessEvent(soundOff);
    frame->Show(true);
    return frame;
}

// The screen's scale goes into the report's context: the table paints in
// device pixels, four times as many at GDK_SCALE=2 (run such a benchmark on
// a display large enough, for instance xvfb-run -a -s "-screen 0
// 4200x2600x24" with GDK_SCALE=2).
inline int RunWithWx(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        return 1;
    }
    wxTheApp->CallOnInit();
    {
        wxFrame probe(nullptr, wxID_ANY, "scale");
        benchmark::AddCustomContext("screen_scale", std::to_string(probe.GetContentScaleFactor()));
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}

}  // namespace quarvelo::bench
