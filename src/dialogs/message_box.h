// ShowMessage: a modal message box as wxMessageBox shows it, with its button
// on the screen however long the text and however large the letters.
#pragma once

#include <wx/string.h>

class wxWindow;

// Shows `text` under `caption` with an OK button, and the icon `style` names
// (wxICON_INFORMATION, say), over `parent`, as wxMessageBox does; returns
// once it is closed. A text too tall for the work area (a long one in large
// letters on a small screen) would push GTK's box and its button past the
// screen's edge: it scrolls instead, in a dialog laid out as the game's
// others are, with its button below (and no icon).
void ShowMessage(const wxString& text, const wxString& caption, long style, wxWindow* parent);
