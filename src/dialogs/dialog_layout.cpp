// Layout helpers shared by the game's windows.
#include "dialogs/dialog_layout.h"

#include <wx/arrstr.h>
#include <wx/dialog.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

#include <algorithm>

wxRadioBox* MakeChoiceBox(wxWindow* parent, int id, const wxString& label, int count,
                          int selection) {
    wxArrayString choices;
    for (int i = 1; i <= count; ++i) {
        choices.Add(wxString::Format("%d", i));
    }
    // Major dimension 0 with columns: every choice in one row.
    auto* box = new wxRadioBox(parent, id, label, wxDefaultPosition, wxDefaultSize, choices, 0,
                               wxRA_SPECIFY_COLS);
    box->SetSelection(selection);
    return box;
}

void GrowToFit(wxTopLevelWindow* window) {
    wxSizer* sizer = window->GetSizer();
    if (sizer == nullptr) {
        return;  // still being built; it is fitted once it is complete
    }
    // GTK happens to grow a fixed-size window to its contents by itself, but
    // the sizer's minimum has to follow as well.
    const wxSize needed = sizer->ComputeFittingWindowSize(window);
    const wxSize current = window->GetSize();
    const wxSize size(std::max(needed.x, current.x), std::max(needed.y, current.y));
    if (size != current) {
        window->SetMinSize(size);
        window->SetSize(size);
    }
    LayOutNoSmallerThanSizer(window);
    window->Layout();
}

void LayOutNoSmallerThanSizer(wxTopLevelWindow* window) {
    wxSizer* sizer = window->GetSizer();
    if (sizer == nullptr) {
        return;
    }
    // wx lays a window's sizer out over its virtual size, which is never
    // less than the client area; outside scrolled windows nothing else reads
    // it.
    window->SetVirtualSize(sizer->ComputeFittingClientSize(window));
}

void KeepSizerMinimum(wxTopLevelWindow* window) {
    wxSizer* sizer = window->GetSizer();
    if (sizer == nullptr) {
        return;
    }
    const wxSize client = sizer->ComputeFittingClientSize(window);
    window->SetMinClientSize(client);
    // wx keeps the minimum as one of the whole window, frame included, and
    // a window manager's frame is known only once the window is up: then the
    // same minimum would leave the contents the frame's size less than they
    // need. Set again, it takes the frame in. The frame is measured as the
    // window's size less its client area's, which holds only while the
    // window is no smaller than its minimum (a display without a window
    // manager lets it be forced smaller).
    window->Bind(wxEVT_SIZE, [window, client](wxSizeEvent& event) {
        event.Skip();
        const wxSize now = window->GetClientSize();
        if (now.x >= client.x && now.y >= client.y && window->GetMinClientSize() != client) {
            window->SetMinClientSize(client);
        }
    });
    LayOutNoSmallerThanSizer(window);
    window->Layout();
}

void OpenAt(wxTopLevelWindow* window, const wxPoint& position) {
    // wxGTK gives every dialog GTK's centre-on-parent placement, and for such
    // a window it skips the move to the position it was created with. GTK
    // places a window where a move made before it is mapped puts it, over
    // any placement policy, so make that move: wx moves the GTK window only
    // when the position changes, hence the detour through "no position".
    window->SetSize(wxDefaultCoord, wxDefaultCoord, wxDefaultCoord, wxDefaultCoord,
                    wxSIZE_ALLOW_MINUS_ONE);
    window->Move(position);
}

void EndIfModal(wxDialog* dialog, int code) {
    if (dialog->IsModal()) {
        dialog->EndModal(code);
    }
}
