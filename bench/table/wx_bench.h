// What the window benchmarks share: a main() that starts wx around Google
// Benchmark, a wait that runs the event loop without sleeping, a main window
// on a pinned deck, and a hook that answers the end-of-game report.
#pragma once

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/stopwatch.h>

#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <functional>

#include "core/game_session.h"
#include "frame/quarvelo_frame.h"
#include "seeded.h"

namespace quarvelo::bench {

// Runs the event loop until `done` holds; false after five seconds.
inline bool RunUntil(const std::function<bool()>& done) {
    wxStopWatch watch;
    while (!done()) {
        if (watch.Time() > 5000) {
            return false;
        }
        wxTheApp->Yield(true);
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

// A shown main window on a pinned deck, with Play Sound off.
inline QuarveloFrame* MakeSilentFrame(unsigned seed) {
    auto* frame = new QuarveloFrame(Seeded(seed));
    wxCommandEvent soundOff(wxEVT_MENU, ID_TOGGLE_SOUND);
    soundOff.SetInt(0);
    frame->GetEventHandler()->ProcessEvent(soundOff);
    frame->Show(true);
    return frame;
}

inline int RunWithWx(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        return 1;
    }
    wxTheApp->CallOnInit();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}

}  // namespace quarvelo::bench
