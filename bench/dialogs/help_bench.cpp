// The help window with the worst files it accepts, each as large as the cap:
// from opening a window to its first picture of the text, and from a resize
// to the next picture. The counter "longest_ms" is the longest single
// dispatch of the event loop until the text view has laid out the whole file
// in the background: the longest the game stood still; "longest_cpu_ms" the
// processor time of the dispatch that took most of it. Needs a display
// (xvfb-run -a).
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <stdlib.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "dialogs/help_window.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The processor time this thread has had: on a machine shared with other
// work, the part of a dispatch that was ours.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The longest dispatch so far, by the clock and by this thread's processor
// time.
struct Longest {
    double ms = 0;
    double cpuMs = 0;
    void Note(Clock::time_point start, double cpuStart) {
        ms = std::max(ms, MsSince(start));
        cpuMs = std::max(cpuMs, ThreadCpuMs() - cpuStart);
    }
    void Report(benchmark::State& state) const {
        state.counters["longest_ms"] = ms;
        state.counters["longest_cpu_ms"] = cpuMs;
    }
};

// The files: the shape of a real help text, then shapes that are hard on a
// text view's layout.
enum Kind {
    kLines,        // lines of 80 characters, as the real help texts are
    kParagraph,    // one paragraph of words, without a line break
    kUnbroken,     // one word: no space to wrap the line at
    kCombining,    // one letter under thousands of accents
    kUrls,         // one paragraph of web addresses, each marked as a link
    kWindows1252,  // one paragraph of 8-bit letters, twice as long as UTF-8
    kLineBreaks,   // nothing but line breaks
    kKinds
};
const char* const kKindNames[kKinds] = {"lines", "paragraph",    "unbroken",   "combining",
                                        "urls",  "windows-1252", "line-breaks"};

std::string FileOf(Kind kind, std::size_t size) {
    std::string unit;
    switch (kind) {
        case kLines:
            unit =
                "The cards on the table hold a VEK when every attribute is all alike or all "
                "diff.\n";
            break;
        case kParagraph:
            unit = "the cards on the table ";
            break;
        case kUnbroken:
            unit = "x";
            break;
        case kCombining:
            unit = "\xCC\x81";  // U+0301, on the "a" the file starts with
            break;
        case kUrls:
            unit = "https://example.org/vek ";
            break;
        case kWindows1252:
            unit = "caf\xe9 ";
            break;
        case kLineBreaks:
            unit = "\n";
            break;
        case kKinds:
            break;
    }
    std::string text = kind == kCombining ? "a" : "";
    while (text.size() + unit.size() <= size) {
        text += unit;
    }
    return text;
}

// Counts the pictures GTK draws of a text control's text view.
struct DrawCount {
    explicit DrawCount(wxTextCtrl* text) {
        g_signal_connect_after(text->GetConnectWidget(), "draw", G_CALLBACK(&DrawCount::OnDraw),
                               this);
        m_view = text->GetConnectWidget();
    }
    ~DrawCount() { g_signal_handlers_disconnect_by_data(m_view, this); }
    static gboolean OnDraw(GtkWidget*, cairo_t*, gpointer self) {
        ++static_cast<DrawCount*>(self)->m_draws;
        return FALSE;
    }
    GtkWidget* m_view;
    int m_draws = 0;
};

// Runs the event loop one dispatch at a time until `done` holds (false after
// `limitMs`), noting the longest dispatch in `longestMs`.
template <typename Done>
bool Dispatch(Done done, Longest& longest, double limitMs = 60000) {
    const Clock::time_point start = Clock::now();
    while (!done()) {
        if (MsSince(start) > limitMs) {
            return false;
        }
        const Clock::time_point one = Clock::now();
        const double cpu = ThreadCpuMs();
        if (g_main_context_iteration(nullptr, FALSE)) {
            longest.Note(one, cpu);
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }
    return true;
}

// Until nothing is left to do: the text view has laid out the whole text.
bool Settle(Longest& longest) {
    return Dispatch([] { return !g_main_context_pending(nullptr); }, longest);
}

// A working directory of its own holding the help files.
class HelpFiles {
  public:
    HelpFiles() {
        m_oldDir = wxGetCwd();
        std::string pattern = (fs::temp_directory_path() / "quarvelo-help-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            m_dir = pattern;
            wxSetWorkingDirectory(m_dir.string());
        }
    }
    ~HelpFiles() {
        wxSetWorkingDirectory(m_oldDir);
        fs::remove_all(m_dir);
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(m_dir / name, std::ios::binary) << text;
    }

  private:
    wxString m_oldDir;
    fs::path m_dir;
};

std::size_t SizeOf(const benchmark::State& state) {
    return state.range(1) > 0 ? static_cast<std::size_t>(state.range(1)) * 1024
                              : HelpWindow::kMaxFileBytes;
}

// A new help window whose "help.help" is the file, up to its first picture.
void BM_OpenHelpWindow(benchmark::State& state) {
    const Kind kind = static_cast<Kind>(state.range(0));
    HelpFiles files;
    files.Write("help.help", FileOf(kind, SizeOf(state)));
    auto* parent = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(700, 60), wxSize(200, 150));
    parent->Show();
    Longest settle;
    Settle(settle);
    Longest longest;
    for (auto _ : state) {
        // The menu command's handler: one dispatch of the event loop.
        const Clock::time_point start = Clock::now();
        const double cpuStart = ThreadCpuMs();
        auto* help = new HelpWindow(parent);
        help->Show(true);
        longest.Note(start, cpuStart);
        bool settled = false;
        {
            DrawCount draws(help->m_text);
            if (!Dispatch([&] { return draws.m_draws > 0; }, longest)) {
                state.SkipWithError("the help window never drew its text");
                break;
            }
            state.SetIterationTime(MsSince(start) / 1000);
            settled = Settle(longest);
        }
        help->Destroy();
        if (!settled) {
            state.SkipWithError("the help window never settled");
            break;
        }
        Settle(settle);
    }
    longest.Report(state);
    state.SetLabel(kKindNames[kind]);
    parent->Destroy();
    Settle(settle);
}

// A shown help window with the file, resized between 520 x 360 and 800 x 600,
// up to the next picture.
void BM_ResizeHelpWindow(benchmark::State& state) {
    const Kind kind = static_cast<Kind>(state.range(0));
    HelpFiles files;
    files.Write("help.help", FileOf(kind, SizeOf(state)));
    auto* parent = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(700, 60), wxSize(200, 150));
    parent->Show();
    auto* help = new HelpWindow(parent);
    help->Show(true);
    Longest longest;
    {
        DrawCount draws(help->m_text);
        Dispatch([&] { return draws.m_draws > 0; }, longest);
        Settle(longest);
    }
    longest = Longest();
    bool large = false;
    for (auto _ : state) {
        large = !large;
        DrawCount draws(help->m_text);
        const Clock::time_point start = Clock::now();
        const double cpuStart = ThreadCpuMs();
        help->SetSize(large ? wxSize(800, 600) : wxSize(520, 360));
        longest.Note(start, cpuStart);
        if (!Dispatch([&] { return draws.m_draws > 0; }, longest)) {
            state.SkipWithError("the help window never drew its text");
            break;
        }
        state.SetIterationTime(MsSince(start) / 1000);
        if (!Settle(longest)) {
            state.SkipWithError("the help window never settled");
            break;
        }
    }
    longest.Report(state);
    state.SetLabel(kKindNames[kind]);
    parent->Destroy();
    Settle(longest);
}

// First a file of the real help texts' shape and size, whose figures are
// what the window costs with any text; then every kind as large as the cap
// (KiB 0).
void Kinds(benchmark::internal::Benchmark* b) {
    b->ArgNames({"kind", "KiB"});
    b->Args({kLines, 7});
    for (int kind = 0; kind < kKinds; ++kind) {
        b->Args({kind, 0});
    }
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
}
BENCHMARK(BM_OpenHelpWindow)->Apply(Kinds);
BENCHMARK(BM_ResizeHelpWindow)->Apply(Kinds);

}  // namespace

int main(int argc, char** argv) {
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
