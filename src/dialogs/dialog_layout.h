// What the game's windows share in their layout: the one-row choice boxes; a
// dialog whose contents can outgrow a small screen, built around a scrolled
// area with its row of buttons below; the minimum a window keeps; its size
// with a window manager's frame; opening where the game puts a window, inside
// the work area; and ending only a modal run.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <initializer_list>

class wxDialog;
class wxRadioBox;
class wxScrolledWindow;
class wxSizer;
class wxStaticText;
class wxTopLevelWindow;
class wxWindow;

// A radio box with the choices "1" to `count`, all in one row, showing the
// 0-based `selection`.
wxRadioBox* MakeChoiceBox(wxWindow* parent, int id, const wxString& label, int count,
                          int selection);

// The area of `dialog` for what can grow: the dialog's controls but its
// buttons are made in it. Its scrollbars show whenever it scrolls, not only
// under the pointer, so that a player sees there is more; and a control that
// takes the focus is scrolled into view.
wxScrolledWindow* MakeScrolledArea(wxDialog* dialog);

// Lays the dialog out as `contents` (the sizer of `area`'s controls) above
// `buttons`, and fits it: the area as large as its contents where the
// display's work area has room for them, and as large as the room otherwise,
// then scrolling. `wrapping` texts of the area that would make it wider than
// the room are wrapped instead. The dialog then opens at `position`, moved in
// as far as it must to lie inside the work area.
void LayOutScrolled(wxDialog* dialog, wxScrolledWindow* area, wxSizer* contents, wxSizer* buttons,
                    std::initializer_list<wxStaticText*> wrapping, const wxPoint& position);

// After texts of the area changed: wraps `wrapping`, if given, where it is
// now too wide for the room, and makes the dialog larger if its contents
// need more, as far as the work area allows. It never shrinks: a dialog
// fitted to its first texts must not jump about while the player browses
// shorter ones.
void GrowToFit(wxDialog* dialog, wxScrolledWindow* area, wxStaticText* wrapping = nullptr);

// Makes what the window's sizer needs now its minimum size, which GTK and the
// window manager keep it to, but never more than the work area: a window
// that cannot be made small enough for the screen could not be seen whole.
// Called once per window: the minimum is the client area's, whatever frame a
// window manager puts around it later.
void KeepSizerMinimum(wxTopLevelWindow* window);

// Keeps the window's size as it is now, not yet shown, the size of the whole
// window once a window manager has put its frame around it. wxGTK learns the
// frame's size only after the window shows, unless an earlier window of the
// same kind told it (wrongly, where a dialog's frame differs from a resizable
// window's); until then it sizes the contents, and the frame comes on top.
void KeepOverallSize(wxTopLevelWindow* window);

// Makes the window, not yet shown, open inside the work area of its display:
// no larger than it, and moved in from an edge it would cross. A window that
// fits keeps its size and place.
void KeepInsideWorkArea(wxTopLevelWindow* window);

// Makes the window open at `position` on the screen when it is next shown,
// whatever placement the toolkit would give a dialog of its own accord.
void OpenAt(wxTopLevelWindow* window, const wxPoint& position);

// Ends the dialog's modal run with `code` if it is in one. A key queued
// behind the one that closed the dialog arrives after the run has ended and
// must then change nothing.
void EndIfModal(wxDialog* dialog, int code);
