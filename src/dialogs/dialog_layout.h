// What the game's windows share in their layout: the one-row choice boxes,
// growing to fit a longer text, never squeezing a sizer below what it needs,
// opening where the game puts its dialogs and staying on a small screen, and
// ending only a modal run.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDialog;
class wxRadioBox;
class wxTopLevelWindow;
class wxWindow;

// A radio box with the choices "1" to `count`, all in one row, showing the
// 0-based `selection`.
wxRadioBox* MakeChoiceBox(wxWindow* parent, int id, const wxString& label, int count,
                          int selection);

// Makes the window at least as large as its sizer needs now. It only grows:
// a dialog fitted to its first texts must not cut off a longer one, nor jump
// about while the player browses shorter ones.
void GrowToFit(wxTopLevelWindow* window);

// Lays the window out at no less than what its sizer needs now, whatever size
// the window is given. A sizer given less room squeezes its controls below
// the sizes GTK can draw them at (a radio or static box whose inside comes out
// negative, a scrollbar with no room for its slider), and GTK prints critical
// warnings. A window made smaller than its minimum size anyway (by a display
// without a window manager, which heeds no size hints) clips its contents.
void LayOutNoSmallerThanSizer(wxTopLevelWindow* window);

// Makes what the window's sizer needs now its minimum size, which GTK and the
// window manager keep it to, and lays it out at no less than that. Called
// once per window: the minimum is the client area's, whatever frame a window
// manager puts around it later.
void KeepSizerMinimum(wxTopLevelWindow* window);

// Makes the window open at `position` on the screen when it is next shown,
// whatever placement the toolkit would give a dialog of its own accord.
void OpenAt(wxTopLevelWindow* window, const wxPoint& position);

// Keeps the window, not yet shown, wholly inside the work area of its
// display with every control reachable. A window that fits there keeps its
// size and place. A larger one is made smaller, down to what its sizer
// needs, and moved in no further than it must. One whose contents need more
// than the work area (a dialog on a small screen with large text) becomes
// resizable and shows its contents in a scrolled area, with its last row of
// buttons, if it has one, kept below that area where it is always seen.
void FitOnScreen(wxTopLevelWindow* window);

// Ends the dialog's modal run with `code` if it is in one. A key queued
// behind the one that closed the dialog arrives after the run has ended and
// must then change nothing.
void EndIfModal(wxDialog* dialog, int code);
