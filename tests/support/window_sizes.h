// Resizing top-level windows in tests: the way the program or a window manager
// asks for a size, within the window's size hints, and from behind the
// toolkit's back, as only something that heeds no hints can (a display
// without a window manager, told directly). Each waits until GTK has laid the
// window out at its new size.
#pragma once

#include <wx/gdicmn.h>

#include <string>

class wxTopLevelWindow;
class wxWindow;

namespace quarvelo::test {

// Asks for `size` through the toolkit and returns the size the window was
// given, which GTK keeps within the window's minimum. The window must not be
// in the middle of another resize.
wxSize AskSize(wxTopLevelWindow* window, const wxSize& size);

// Makes the window's X window `size`, whatever its hints, and waits until the
// window has been laid out at that size; GTK may resize it back to its
// minimum afterwards. Fails the test when the window is not found on the
// display or never gets the size.
bool ForceSize(wxTopLevelWindow* window, const wxSize& size);

// Puts the window back at a size it allows after forced sizes, and waits
// until it stands at it, later than any resize GTK made of its own accord.
bool ResizeBack(wxTopLevelWindow* window, const wxSize& size);

// Whether a window manager manages the display. Under one, a forced size is
// only a request the window manager answers within the window's size hints.
bool WindowManagerRuns();

// Under a window manager, waits until it has told the window its frame and
// the window has handled that (the game's windows then ask for their size
// again, the frame included): a size a test asks for before then may be
// undone. Without one, returns at once.
bool AwaitFrame(wxTopLevelWindow* window);

// Waits until the whole window, with the frame a window manager puts around
// it (once it has), stands at `rect` on the screen as the X server shows it
// (anywhere, at `rect`'s size, where its position is wxDefaultPosition);
// fails the test, naming `what` and where it stands, if it never does.
bool ExpectWholeWindowAt(const wxTopLevelWindow* window, const wxRect& rect,
                         const std::string& what);

// Every shown direct child but `except` lies inside the client area at no
// less than its minimum size.
void ExpectChildrenWhole(const wxTopLevelWindow* window, const wxWindow* except = nullptr);

}  // namespace quarvelo::test
