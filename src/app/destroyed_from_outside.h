// Windows that another X client destroys. Any client on the display may
// destroy our X windows (a task killer, `xdotool windowclose`); GTK then
// tears down its own widget behind wx's back, and the program would run on
// with a window it can neither show nor close, or crash when wx touches it.
#pragma once

namespace quarvelo {

// From now on, a top-level window of the program whose X window another
// client destroys ends as the player's close would end it: a dialog or a
// message box as if cancelled, the help window as by its close box, and the
// main window, like Exit, ends the program, once every modal dialog open
// over it has been ended as if cancelled and its caller has returned. A
// result whose name is being asked for is then lost, as a cancel loses it.
// Call it once, before the main window is made; later calls do nothing.
// Other backends than X never report such a destruction.
void CloseWindowsDestroyedFromOutside();

}  // namespace quarvelo
