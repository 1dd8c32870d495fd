// Layout helpers shared by the game's windows.
#include "dialogs/dialog_layout.h"

#include <gtk/gtk.h>
#include <wx/arrstr.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/radiobox.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace {

wxRect WorkArea(const wxWindow* window) {
    return wxDisplay(window).GetClientArea();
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

// The room a dialog's scrolled area has: the work area, less the dialog's
// frame as far as it is known before it shows, and less its row of buttons.
wxSize RoomForArea(const wxDialog* dialog) {
    wxSize room = dialog->WindowToClientSize(WorkArea(dialog).GetSize());
    wxSizerItem* buttons = dialog->GetSizer()->GetItem(1);
    room.y -= buttons->CalcMin().y;
    return room;
}

wxSize ScrollbarSizes(const wxWindow* window) {
    return wxSize(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, window),
                  wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, window));
}

// Wraps `text` so that `contents` are no wider than `width`, if they are
// wider because of it.
void WrapToWidth(wxStaticText* text, wxSizer* contents, int width) {
    const int over = contents->GetMinSize().x - width;
    if (over > 0) {
        text->Wrap(std::max(text->GetBestSize().x - over, 10 * text->GetCharWidth()));
    }
}

// The size the area takes: its contents' where the room allows, with room for
// the scrollbar along an edge where it scrolls the other way.
wxSize AreaSize(const wxScrolledWindow* area, const wxSize& room) {
    const wxSize wanted = area->GetSizer()->GetMinSize();
    const wxSize bars = ScrollbarSizes(area);
    bool vertical = wanted.y > room.y;
    const bool horizontal = wanted.x + (vertical ? bars.x : 0) > room.x;
    vertical = vertical || (horizontal && wanted.y + bars.y > room.y);
    return wxSize(std::min(wanted.x + (vertical ? bars.x : 0), room.x),
                  std::min(wanted.y + (horizontal ? bars.y : 0), room.y));
}

// Lays the window out at no less than what its sizer needs now, whatever size
// the window is given. A sizer given less room squeezes its controls below
// the sizes GTK can draw them at (a radio box or a scrollbar whose inside
// comes out negative), and GTK prints critical warnings. A window made
// smaller than its minimum size anyway (by a display without a window
// manager, which heeds no size hints) clips its contents instead. wx lays a
// window's sizer out over its virtual size, which is never less than the
// client area; outside scrolled windows nothing else reads it.
void LayOutNoSmallerThanSizer(wxTopLevelWindow* window) {
    window->SetVirtualSize(window->GetSizer()->GetMinSize());
    window->Layout();
}

// Sizes the dialog to its sizers with the area at `areaSize`.
void FitToArea(wxDialog* dialog, wxScrolledWindow* area, const wxSize& areaSize) {
    area->SetMinSize(areaSize);
    area->FitInside();
    dialog->GetSizer()->SetSizeHints(dialog);
    LayOutNoSmallerThanSizer(dialog);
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

wxScrolledWindow* MakeScrolledArea(wxDialog* dialog) {
    auto* area = new wxScrolledWindow(dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxHSCROLL | wxVSCROLL | wxTAB_TRAVERSAL | wxBORDER_NONE);
    area->SetScrollRate(10, 10);
    // GTK's overlay scrollbars show only while the pointer moves over the
    // area: a keyboard player would never learn that there is more.
    gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(area->GetHandle()), FALSE);
    return area;
}

void LayOutScrolled(wxDialog* dialog, wxScrolledWindow* area, wxSizer* contents, wxSizer* buttons,
                    std::initializer_list<wxStaticText*> wrapping, const wxPoint& position) {
    area->SetSizer(contents);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(area, wxSizerFlags(1).Expand());
    top->Add(buttons, wxSizerFlags().Expand());
    dialog->SetSizer(top);
    const wxSize room = RoomForArea(dialog);
    for (wxStaticText* text : wrapping) {
        // A wrapped text makes the area scroll down, not across.
        WrapToWidth(text, contents, room.x - ScrollbarSizes(area).x);
    }
    FitToArea(dialog, area, AreaSize(area, room));
    OpenAt(dialog, MovedInside(position, dialog->GetSize(), WorkArea(dialog)));
}

void GrowToFit(wxDialog* dialog, wxScrolledWindow* area, wxStaticText* wrapping) {
    if (dialog->GetSizer() == nullptr) {
        return;  // still being built; it is fitted once it is complete
    }
    const wxSize room = RoomForArea(dialog);
    if (wrapping != nullptr) {
        WrapToWidth(wrapping, area->GetSizer(), room.x - ScrollbarSizes(area).x);
    }
    const wxSize wanted = AreaSize(area, room);
    const wxSize now = area->GetSize();
    const wxSize size(std::max(wanted.x, now.x), std::max(wanted.y, now.y));
    if (size != now) {
        FitToArea(dialog, area, size);
        if (dialog->IsShown()) {
            dialog->Move(MovedInside(dialog->GetPosition(), dialog->GetSize(), WorkArea(dialog)));
        }
    } else {
        area->FitInside();
        LayOutNoSmallerThanSizer(dialog);
    }
}

void KeepSizerMinimum(wxTopLevelWindow* window) {
    wxSizer* sizer = window->GetSizer();
    if (sizer == nullptr) {
        return;
    }
    const wxSize room = window->WindowToClientSize(WorkArea(window).GetSize());
    const wxSize needed = sizer->ComputeFittingClientSize(window);
    const wxSize client(std::min(needed.x, room.x), std::min(needed.y, room.y));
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
}

void KeepOverallSize(wxTopLevelWindow* window) {
    struct Wanted {
        wxTopLevelWindow* window;
        wxRect rect;
    };
    // The window manager tells the frame's size in this property; wx reads it
    // in a handler of its own that runs before this one, then asking for the
    // size again takes the frame off the contents. Once is enough. Where wx
    // held the window back until it knew the frame, it has just shown it at
    // the right size, and the window is not on the screen yet: a resize now
    // would place it at the screen's corner instead of where it was put.
    const auto onProperty = +[](GtkWidget* widget, GdkEventProperty* event, gpointer data) {
        if (event->atom == gdk_atom_intern_static_string("_NET_FRAME_EXTENTS")) {
            const Wanted wanted = *static_cast<Wanted*>(data);
            g_signal_handlers_disconnect_by_data(widget, data);
            const bool onScreen =
                (gdk_window_get_state(event->window) & GDK_WINDOW_STATE_WITHDRAWN) == 0;
            // The place goes with the size: asked for a size alone, GTK may
            // put a window it has not placed yet at the screen's corner.
            if (onScreen && wanted.window->GetSize() != wanted.rect.GetSize()) {
                wanted.window->SetSize(wanted.rect);
            }
        }
        return FALSE;
    };
    g_signal_connect_data(
        window->GetHandle(), "property-notify-event", G_CALLBACK(onProperty),
        new Wanted{window, window->GetRect()},
        [](gpointer data, GClosure*) { delete static_cast<Wanted*>(data); }, G_CONNECT_AFTER);
}

void KeepInsideWorkArea(wxTopLevelWindow* window) {
    const wxRect area = WorkArea(window);
    // The window shows no smaller than its minimum.
    wxRect rect = window->GetRect();
    wxSize shown = rect.GetSize();
    shown.IncTo(window->GetMinSize());
    rect.SetSize(shown);
    if (area.Contains(rect)) {
        return;
    }
    const wxSize size(std::min(rect.width, area.width), std::min(rect.height, area.height));
    window->SetSize(wxRect(MovedInside(rect.GetPosition(), size, area), size));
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
