// Layout helpers shared by the game's windows.
#include "dialogs/dialog_layout.h"

#include <gtk/gtk.h>
#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/radiobox.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace {

// The name of the scrolled area FitOnScreen puts a dialog's contents in, by
// which later layouts find it.
const char kScrolledAreaName[] = "scrolled contents";

wxScrolledWindow* ScrolledArea(wxWindow* window) {
    return dynamic_cast<wxScrolledWindow*>(window->FindWindow(kScrolledAreaName));
}

// Where a window of `size` lies in `area` as near `position` as it can: moved
// in from an edge it would cross, and to the area's top left where it is the
// larger.
wxPoint MovedInside(const wxPoint& position, const wxSize& size, const wxRect& area) {
    const auto along = [](int at, int length, int start, int room) {
        return std::max(start, std::min(at, start + room - length));
    };
    return wxPoint(along(position.x, size.x, area.x, area.width),
                   along(position.y, size.y, area.y, area.height));
}

// What the window's sizer needs, window and all. wx's own fitting sizes stop
// at the display's size, which is what a window too large for it must know.
wxSize NeededWindowSize(const wxTopLevelWindow* window) {
    return window->ClientToWindowSize(window->GetSizer()->GetMinSize());
}

bool HoldsButton(const wxSizer* sizer) {
    for (const wxSizerItem* item : sizer->GetChildren()) {
        if (dynamic_cast<const wxButton*>(item->GetWindow()) != nullptr ||
            (item->IsSizer() && HoldsButton(item->GetSizer()))) {
            return true;
        }
    }
    return false;
}

// Gives a window created without a resizable border one. wxGTK sets
// resizability up only when it creates the window: GTK is told here, and the
// window manager by the hints wx hands it when the window is realised.
void MakeResizable(wxTopLevelWindow* window) {
    if (window->HasFlag(wxRESIZE_BORDER)) {
        return;
    }
    window->SetWindowStyleFlag(window->GetWindowStyleFlag() | wxRESIZE_BORDER);
    window->m_gdkFunc |= GDK_FUNC_RESIZE;
    window->m_gdkDecor |= GDK_DECOR_RESIZEH;
    GtkWidget* widget = window->GetHandle();
    gtk_window_set_resizable(GTK_WINDOW(widget), TRUE);
    // wx holds a window that cannot be resized at its size by a size request,
    // which would keep it from being made smaller: it becomes the size the
    // window starts at.
    int width = -1;
    int height = -1;
    gtk_widget_get_size_request(widget, &width, &height);
    gtk_widget_set_size_request(widget, -1, -1);
    if (width > 0 && height > 0) {
        gtk_window_set_default_size(GTK_WINDOW(widget), width, height);
        gtk_window_resize(GTK_WINDOW(widget), width, height);
    }
    if (GdkWindow* shown = gtk_widget_get_window(widget)) {
        gdk_window_set_functions(shown, static_cast<GdkWMFunction>(window->m_gdkFunc));
        gdk_window_set_decorations(shown, static_cast<GdkWMDecoration>(window->m_gdkDecor));
    }
}

// Moves the window's contents into a scrolled area that fills it, all but the
// last item of its sizer when that is a row of buttons: the buttons stay
// below the area, where they are always seen.
wxScrolledWindow* PutInScrolledArea(wxTopLevelWindow* window) {
    wxSizer* contents = window->GetSizer();
    auto* area = new wxScrolledWindow(window, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxHSCROLL | wxVSCROLL | wxTAB_TRAVERSAL | wxBORDER_NONE,
                                      kScrolledAreaName);
    wxSizer* buttons = nullptr;
    int buttonFlags = 0;
    int buttonBorder = 0;
    if (!contents->GetChildren().IsEmpty()) {
        const wxSizerItem* last = contents->GetChildren().GetLast()->GetData();
        if (last->IsSizer() && HoldsButton(last->GetSizer())) {
            buttons = last->GetSizer();
            buttonFlags = last->GetFlag();
            buttonBorder = last->GetBorder();
            contents->Detach(buttons);
        }
    }
    const wxWindowList children = window->GetChildren();
    for (wxWindow* child : children) {
        if (child != area && !child->IsTopLevel() &&
            (buttons == nullptr || buttons->GetItem(child, true) == nullptr)) {
            child->Reparent(area);
        }
    }
    auto* top = new wxBoxSizer(wxVERTICAL);
    window->SetSizer(top, false);
    area->SetSizer(contents);
    top->Add(area, 1, wxEXPAND);
    if (buttons != nullptr) {
        top->Add(buttons, 0, buttonFlags, buttonBorder);
    }
    area->SetScrollRate(10, 10);
    return area;
}

}  // namespace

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
    if (wxScrolledWindow* area = ScrolledArea(window)) {
        // The contents scroll: only how far they scroll follows them.
        area->FitInside();
        window->Layout();
        return;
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
    // Grown past the screen's edge, it is moved back in, or made to scroll.
    if (window->IsShown()) {
        FitOnScreen(window);
    }
}

void LayOutNoSmallerThanSizer(wxTopLevelWindow* window) {
    wxSizer* sizer = window->GetSizer();
    if (sizer == nullptr) {
        return;
    }
    // wx lays a window's sizer out over its virtual size, which is never
    // less than the client area; outside scrolled windows nothing else reads
    // it. Not wx's fitting size, which stops at the display's size.
    window->SetVirtualSize(sizer->GetMinSize());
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

void FitOnScreen(wxTopLevelWindow* window) {
    const wxRect area = wxDisplay(window).GetClientArea();
    const wxRect rect = window->GetRect();
    wxSizer* sizer = window->GetSizer();
    if (area.Contains(rect) || sizer == nullptr) {
        return;
    }
    wxSize needed = NeededWindowSize(window);
    wxSize size = rect.GetSize();
    if ((needed.x > area.width || needed.y > area.height) &&
        dynamic_cast<wxDialog*>(window) != nullptr && ScrolledArea(window) == nullptr) {
        wxScrolledWindow* scrolled = PutInScrolledArea(window);
        MakeResizable(window);
        // As large as the contents with room for both scrollbars, as far as
        // the work area allows; and able to be made much smaller than that.
        const wxSize bars(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, window),
                          wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, window));
        scrolled->SetMinSize(scrolled->GetSizer()->GetMinSize() + bars);
        size = NeededWindowSize(window);
        scrolled->SetMinSize(wxSize(10 * window->GetCharWidth(), 3 * window->GetCharHeight()) +
                             bars);
        needed = NeededWindowSize(window);
        window->SetMinSize(needed);
        // wx passes a size on to GTK only when it changes, and the size it
        // holds may be the one GTK gave a window that could not be resized:
        // without its size request, GTK would open it at its minimum.
        window->SetSize(window->GetSize() - wxSize(1, 1));
    }
    // Never below what the sizer needs: a window that cannot scroll would
    // cut its controls off.
    size.x = std::max(needed.x, std::min(size.x, area.width));
    size.y = std::max(needed.y, std::min(size.y, area.height));
    window->SetSize(wxRect(MovedInside(rect.GetPosition(), size, area), size));
    LayOutNoSmallerThanSizer(window);
    window->Layout();
}

void EndIfModal(wxDialog* dialog, int code) {
    if (dialog->IsModal()) {
        dialog->EndModal(code);
    }
}
