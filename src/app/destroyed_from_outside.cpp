// Closing a window that another X client destroyed, through GTK's destroy
// event.
#include "app/destroyed_from_outside.h"

#include <gtk/gtk.h>

#include <wx/toplevel.h>

namespace quarvelo {

namespace {

// GTK sends a top-level window the destroy event only when its X window was
// destroyed by someone else; left to itself it would destroy the widget wx
// still owns.
gboolean OnDestroyEvent(GtkWidget*, GdkEvent*, gpointer data) {
    static_cast<wxTopLevelWindow*>(data)->Close(true);
    return TRUE;
}

}  // namespace

void CloseWhenDestroyedFromOutside(wxTopLevelWindow* window) {
    // Other backends never send the event.
    g_signal_connect(window->GetHandle(), "destroy-event", G_CALLBACK(OnDestroyEvent), window);
}

}  // namespace quarvelo
