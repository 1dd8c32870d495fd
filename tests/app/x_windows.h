// The top-level windows of another process on the X display, seen through a
// connection of the test's own: found by process and title, given the focus.
// Kept apart so that Xlib's macros (None, Bool, Status) stay out of the tests.
#pragma once

#include <sys/types.h>

#include <string>

struct _XDisplay;

namespace quarvelo::test {

class XWindows {
  public:
    XWindows();
    ~XWindows();
    XWindows(const XWindows&) = delete;
    XWindows& operator=(const XWindows&) = delete;

    // The mapped top-level window of process `pid` with this title; 0 if
    // there is none.
    unsigned long Find(pid_t pid, const std::string& title);
    // Gives the keyboard focus to `window` and waits until the server has
    // done it.
    void Focus(unsigned long window);
    // Destroys `window` as any other client may, `xdotool windowclose` for one.
    void Destroy(unsigned long window);
    // Asks `window` to close, as a window manager's close button does
    // (WM_DELETE_WINDOW).
    void AskToClose(unsigned long window);

  private:
    // Among `parent`'s children, or their children when `parent` is the
    // root window.
    unsigned long FindUnder(unsigned long parent, pid_t pid, const std::string& title);
    long WindowPid(unsigned long window);
    std::string WindowTitle(unsigned long window);

    _XDisplay* m_display;
    unsigned long m_pidAtom;
    unsigned long m_protocolsAtom;
    unsigned long m_deleteAtom;
};

}  // namespace quarvelo::test
