// What the window benchmarks share: a main() that starts wx around Google
// Benchmark, and a wait that runs the event loop without sleeping.
#pragma once

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/stopwatch.h>

#include <functional>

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
