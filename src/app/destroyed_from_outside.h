// Closing a window that another X client destroyed. Any client on the display
// may destroy our X windows (a task killer, `xdotool windowclose`); GTK then
// tears down its own widget behind wx's back, and the program would run on
// with no window to show or to close.
#pragma once

class wxTopLevelWindow;

namespace quarvelo {

// From now on, when another client destroys the X window of `window`, the
// window closes as the player's Close would close it; for the main window
// that ends the program, as Exit does. A request GTK made before it learnt of
// the destruction may still fail, and GDK's X error handler then ends the
// program with status 1: either way nothing is lost, since the hall of fame
// is saved whenever an entry is added. Meant for the main window.
void CloseWhenDestroyedFromOutside(wxTopLevelWindow* window);

}  // namespace quarvelo
