// The game, or another program, in a process of its own started the way a
// desktop starts it, in a fresh folder holding links to the game's sounds and
// help texts; its windows watched and focused through Xlib, its standard
// error kept for the test to read.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "x_windows.h"

namespace quarvelo::test {

class RunningGame {
  public:
    RunningGame();
    ~RunningGame();
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    // Starts `program` (the game unless told) in the folder.
    bool Start(const char* program = QUARVELO_PROGRAM);
    // The folder it runs in, where it keeps its hall of fame.
    const std::filesystem::path& Folder() const { return m_dir; }

    bool Shows(const std::string& title) { return m_windows.Find(m_pid, title) != 0; }
    // The X window titled `title`; 0 if it does not show.
    unsigned long Window(const std::string& title) { return m_windows.Find(m_pid, title); }
    XWindows& Windows() { return m_windows; }

    // Gives the keyboard to the window titled `title`, then types.
    void TypeInto(const std::string& title, int key, int modifiers = 0);

    bool HasLoaded(const std::string& library) const;

    void Send(int signal) const;

    // Whether the process has ended; then Status() is its wait status.
    bool Ended();
    int Status() const { return m_status; }

    // What the process wrote to its standard error so far.
    std::string ErrorOutput() const;

  private:
    std::filesystem::path m_dir;
    XWindows m_windows;
    pid_t m_pid = 0;
    bool m_ended = false;
    int m_status = 0;
};

}  // namespace quarvelo::test
