// Starting a test program's own X server and window manager.
#include "support/own_display.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace quarvelo::test {

namespace {

std::string Environment(const char* name, const char* otherwise = "") {
    const char* value = std::getenv(name);
    return value && *value ? value : otherwise;
}

// Starts `arguments` as a child that ends with this process, even when this
// one is killed or crashes, so no server outlives its test. Its output goes
// nowhere: a server's chatter is not the test's. `keep` stays open in it.
pid_t StartChild(const std::vector<std::string>& arguments, int keep = -1) {
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child != 0) {
        return child;
    }
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) {
        _exit(1);
    }
    if (keep >= 0) {
        ::fcntl(keep, F_SETFD, 0);
    }
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    _exit(127);
}

void End(pid_t* child) {
    if (*child > 0) {
        ::kill(*child, SIGTERM);
        ::waitpid(*child, nullptr, 0);
        *child = -1;
    }
}

}  // namespace

bool OwnDisplay::Start() {
    const bool onWayland =
        !Environment("WAYLAND_DISPLAY").empty() && Environment("DISPLAY").empty();
    if (Environment("QUARVELO_TEST_DISPLAY") == "outside" || onWayland) {
        return true;
    }
    if (!StartServer(Environment("QUARVELO_TEST_SCREEN", "1920x1200"))) {
        return false;
    }
    return Environment("QUARVELO_TEST_WINDOW_MANAGER").empty() || StartWindowManager();
}

OwnDisplay::~OwnDisplay() {
    End(&m_windowManager);
    End(&m_server);
}

bool OwnDisplay::StartServer(const std::string& screen) {
    // The server picks a free display number itself and writes it to the
    // pipe once it takes connections: no race with another program's
    // server for a number, and no waiting on the clock.
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        std::perror("pipe");
        return false;
    }
    m_server = StartChild({"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0",
                           screen + "x24", "-nolisten", "tcp", "-noreset"},
                          ends[1]);
    ::close(ends[1]);
    std::string number;
    char c;
    while (::read(ends[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    ::close(ends[0]);
    if (m_server < 0 || number.empty()) {
        std::fprintf(stderr, "Xvfb did not start a display (is the package xvfb installed?)\n");
        End(&m_server);
        return false;
    }
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    return true;
}

bool OwnDisplay::StartWindowManager() {
    // Openbox runs its start-up command once it manages the screen.
    char folder[] = "/tmp/quarvelo-wm-XXXXXX";
    if (!::mkdtemp(folder)) {
        std::perror("mkdtemp");
        return false;
    }
    const std::filesystem::path ready = std::filesystem::path(folder) / "ready";
    m_windowManager =
        StartChild({"openbox", "--sm-disable", "--startup", "touch " + ready.string()});
    bool up = false;
    while (m_windowManager > 0 && !up) {
        up = std::filesystem::exists(ready);
        if (!up && ::waitpid(m_windowManager, nullptr, WNOHANG) != 0) {
            m_windowManager = -1;
            break;
        }
        ::usleep(10000);
    }
    std::filesystem::remove_all(folder);
    if (!up) {
        std::fprintf(stderr, "openbox did not take the display (is the package installed?)\n");
    }
    return up;
}

}  // namespace quarvelo::test
