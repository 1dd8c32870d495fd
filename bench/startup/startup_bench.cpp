// Start-up: how long the game takes from exec to its main window mapped on
// the display, and how much memory it holds then, against a bare wx frame of
// the same size. The two are started alternately, in pairs whose order
// swaps, so load from elsewhere on the machine falls on both alike; the
// figures are medians over the pairs.
//
// Run under Xvfb: xvfb-run -a -s "-screen 0 1920x1200x24" build/bench/startup/startup_bench
// QUARVELO_STARTUP_GAME and QUARVELO_STARTUP_BARE name other programs to
// compare (an older build, say); QUARVELO_STARTUP_PAIRS sets the number of
// pairs (default 21). Both programs run in the game's run/ folder.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string ProgramFromEnvironment(const char* variable, const char* builtIn) {
    const char* value = std::getenv(variable);
    return value && *value ? value : builtIn;
}

int PairsFromEnvironment() {
    const char* value = std::getenv("QUARVELO_STARTUP_PAIRS");
    const int pairs = value ? std::atoi(value) : 0;
    return pairs > 0 ? pairs : 21;
}

// Resident memory of a process in megabytes, from /proc.
double ResidentMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::atof(line.c_str() + 6) / 1024.0;
        }
    }
    return 0.0;
}

// Processor time all threads of a process have used so far, in
// milliseconds, from the scheduler's own account in /proc (nanoseconds, so
// finer than the clock ticks of /proc/<pid>/stat): less sensitive than the
// wall clock to load from elsewhere on the machine.
double CpuMs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double ns = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double onCpu = 0;
        if (schedstat >> onCpu) {
            ns += onCpu;
        }
    }
    return ns / 1e6;
}

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Launch {
    double ms = 0;     // exec to main window mapped
    double cpuMs = 0;  // processor time used up to the map
    double rssMb = 0;  // resident memory once settled after the map
};

// Watches the display for top-level windows being mapped: without a window
// manager they are children of the root window, so the root's substructure
// events report each map.
class MapWatcher {
  public:
    MapWatcher() : m_display(XOpenDisplay(nullptr)) {
        if (m_display) {
            XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
            m_pidAtom = XInternAtom(m_display, "_NET_WM_PID", False);
        }
    }
    ~MapWatcher() {
        if (m_display) {
            XCloseDisplay(m_display);
        }
    }
    MapWatcher(const MapWatcher&) = delete;
    MapWatcher& operator=(const MapWatcher&) = delete;

    bool Ok() const { return m_display != nullptr; }

    // Forgets maps reported before a launch.
    void Drain() {
        XSync(m_display, False);
        XEvent event;
        while (XPending(m_display)) {
            XNextEvent(m_display, &event);
        }
    }

    // Waits until a window of process `pid` is mapped; the moment it was
    // seen, or nothing after `timeout`.
    std::optional<Clock::time_point> WaitForMap(pid_t pid, std::chrono::milliseconds timeout) {
        const Clock::time_point deadline = Clock::now() + timeout;
        while (Clock::now() < deadline) {
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == MapNotify && !event.xmap.override_redirect &&
                    WindowPid(event.xmap.window) == pid) {
                    return Clock::now();
                }
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(std::max<long>(1, left.count())));
        }
        return std::nullopt;
    }

  private:
    long WindowPid(Window window) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        long pid = -1;
        if (XGetWindowProperty(m_display, window, m_pidAtom, 0, 1, False, XA_CARDINAL, &type,
                               &format, &count, &after, &data) == Success &&
            data) {
            if (type == XA_CARDINAL && format == 32 && count == 1) {
                pid = *reinterpret_cast<long*>(data);
            }
            XFree(data);
        }
        return pid;
    }

    Display* m_display;
    Atom m_pidAtom = None;
};

// Ends a child: SIGTERM first, SIGKILL if it is still there after a while.
void EndChild(pid_t pid) {
    kill(pid, SIGTERM);
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::optional<Launch> StartOnce(MapWatcher& watcher, const std::string& program) {
    watcher.Drain();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};

    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return std::nullopt;
    }
    const auto mapped = watcher.WaitForMap(pid, std::chrono::seconds(10));
    std::optional<Launch> launch;
    if (mapped) {
        launch = Launch{};
        launch->ms = std::chrono::duration<double, std::milli>(*mapped - start).count();
        launch->cpuMs = CpuMs(pid);
        // The first paint and the idle work after the map belong to the start.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        launch->rssMb = ResidentMb(pid);
    }
    EndChild(pid);
    return launch;
}

void BM_StartUpAgainstBareFrame(benchmark::State& state) {
    const std::string game = ProgramFromEnvironment("QUARVELO_STARTUP_GAME", QUARVELO_GAME_PROGRAM);
    const std::string bare = ProgramFromEnvironment("QUARVELO_STARTUP_BARE", QUARVELO_BARE_PROGRAM);
    const int pairs = PairsFromEnvironment();
    MapWatcher watcher;
    if (!watcher.Ok()) {
        state.SkipWithError("no X display");
        return;
    }
    if (chdir(QUARVELO_RUN_DIR) != 0) {
        state.SkipWithError("no run folder");
        return;
    }

    for (auto _ : state) {
        // One pair unmeasured, so both start from a warm file cache.
        StartOnce(watcher, bare);
        StartOnce(watcher, game);

        std::vector<double> gameMs, bareMs, pairRatios, gameCpu, bareCpu, gameRss, bareRss;
        for (int pair = 0; pair < pairs; ++pair) {
            const bool gameFirst = pair % 2 == 1;
            std::optional<Launch> first = StartOnce(watcher, gameFirst ? game : bare);
            std::optional<Launch> second = StartOnce(watcher, gameFirst ? bare : game);
            if (!first || !second) {
                state.SkipWithError("a program did not map its window within 10 s");
                return;
            }
            const Launch& g = gameFirst ? *first : *second;
            const Launch& b = gameFirst ? *second : *first;
            gameMs.push_back(g.ms);
            bareMs.push_back(b.ms);
            pairRatios.push_back(g.ms / b.ms);
            gameCpu.push_back(g.cpuMs);
            bareCpu.push_back(b.cpuMs);
            gameRss.push_back(g.rssMb);
            bareRss.push_back(b.rssMb);
        }
        const double gameMedian = Median(gameMs);
        const double bareMedian = Median(bareMs);
        state.SetIterationTime(gameMedian / 1000.0);
        state.counters["game_ms"] = gameMedian;
        state.counters["bare_ms"] = bareMedian;
        state.counters["ratio"] = gameMedian / bareMedian;
        // The two of a pair start within a second of each other, under much
        // the same load; their ratio moves less between runs than the
        // ratio of the medians.
        state.counters["pair_ratio"] = Median(pairRatios);
        state.counters["game_cpu_ms"] = Median(gameCpu);
        state.counters["bare_cpu_ms"] = Median(bareCpu);
        state.counters["game_rss_MB"] = Median(gameRss);
        state.counters["bare_rss_MB"] = Median(bareRss);
        state.counters["extra_rss_MB"] = Median(gameRss) - Median(bareRss);
        state.counters["pairs"] = pairs;
    }
}
BENCHMARK(BM_StartUpAgainstBareFrame)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
