// OwnDisplay: an X server (Xvfb) of the test program's own, started before the
// toolkit opens a display, and a window manager on it when asked. Each GUI
// test program gets one, so programs run side by side without sharing a
// pointer, a focus or a screen, and need no display from outside.
//
// The environment chooses:
//   QUARVELO_TEST_SCREEN  the screen's size, "1920x1200" unless set
//   QUARVELO_TEST_WINDOW_MANAGER=1  openbox manages the display
//   QUARVELO_TEST_DISPLAY=outside   use DISPLAY (or WAYLAND_DISPLAY) as it
//                                   is, to watch a test on a real screen
// A program started on a Wayland display (WAYLAND_DISPLAY set, no DISPLAY)
// starts no X server either.
#pragma once

#include <sys/types.h>

#include <string>

namespace quarvelo::test {

class OwnDisplay {
  public:
    // Starts what the environment asks for; false, with a message on
    // stderr, when the server or the window manager does not come up.
    bool Start();
    // Ends the window manager and the server, if this started them.
    ~OwnDisplay();

  private:
    bool StartServer(const std::string& screen);
    bool StartWindowManager();

    pid_t m_server = -1;
    pid_t m_windowManager = -1;
};

}  // namespace quarvelo::test
