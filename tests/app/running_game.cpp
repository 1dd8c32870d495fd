// The game in a process of its own, through posix_spawn, /proc and Xlib.
#include "running_game.h"

#include "support/game_directory.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/uiaction.h>

#include <fstream>
#include <iterator>
#include <system_error>

// Runs a program as a child process in a temporary folder holding the game's files and lets a test
// drive and watch it. Start fills in m_pid, which window lookups, signals, the /proc check and the
// exit check then use. Ended collects the wait status, and the destructor kills a child not yet
// seen to end before deleting the folder.
extern char** environ;

namespace quarvelo::test {

namespace fs = std::filesystem;

RunningGame::RunningGame()
    : m_dir(fs::temp_directory_path() / ("quarvelo-game-" + std::to_string(getpid()))) {
    fs::create_directories(m_dir);
    GameDirectory::CopyGameFiles(m_dir);
}

RunningGame::~RunningGame() {
    if (m_pid > 0 && !m_ended) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    // Passing an error_code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(m_dir, ignored);
}

bool RunningGame::Start(const char* program) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the order added, so after this change of folder the relative
    // "stderr.txt" opens in m_dir, where ErrorOutput reads it.
    posix_spawn_file_actions_addchdir_np(&actions, m_dir.c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "stderr.txt",
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    char* argv[] = {const_cast<char*>(program), nullptr};
    const int spawned = posix_spawn(&m_pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0;
}

void RunningGame::TypeInto(const std::string& title, int key, int modifiers) {
    const unsigned long window = m_windows.Find(m_pid, title);
    // A failed assertion leaves only this function, before any key is typed.
    ASSERT_NE(window, 0u) << "no window \"" << title << "\"";
    m_windows.Focus(window);
    wxUIActionSimulator keyboard;
    keyboard.Char(key, modifiers);
}

bool RunningGame::HasLoaded(const std::string& library) const {
    std::ifstream maps("/proc/" + std::to_string(m_pid) + "/maps");
    const std::string text((std::istreambuf_iterator<char>(maps)), {});
    return text.find(library) != std::string::npos;
}

void RunningGame::Send(int signal) const {
    kill(m_pid, signal);
}

bool RunningGame::Ended() {
    // WNOHANG gives 0 while the child runs and its pid once, when it is reaped; m_ended then
    // prevents another wait.
    if (!m_ended && waitpid(m_pid, &m_status, WNOHANG) == m_pid) {
        m_ended = true;
    }
    return m_ended;
}

std::string RunningGame::ErrorOutput() const {
    std::ifstream file(m_dir / "stderr.txt");
    return std::string((std::istreambuf_iterator<char>(file)), {});
}

}  // namespace quarvelo::test
