// Closing a window that another X client destroyed, through GTK's destroy
// event, and ignoring the X errors its destruction causes.
#include "app/destroyed_from_outside.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <wx/toplevel.h>

#include <set>

namespace quarvelo {

namespace {

// Xlib's error handler is a bare function, so what it needs lives here: the
// handler GDK installed, and the X windows whose destruction we take in.
XErrorHandler g_gdkErrorHandler = nullptr;
std::set<XID> g_watchedWindows;

// A request about a window already destroyed fails with one of these. GDK's
// handler would end the program with status 1.
int IgnoreErrorsAboutWatchedWindows(Display* display, XErrorEvent* error) {
    if ((error->error_code == BadWindow || error->error_code == BadDrawable) &&
        g_watchedWindows.count(error->resourceid) > 0) {
        return 0;
    }
    return g_gdkErrorHandler ? g_gdkErrorHandler(display, error) : 0;
}

// GTK sends a top-level window the destroy event only when its X window was
// destroyed by someone else; left to itself it would destroy the widget wx
// still owns.
gboolean OnDestroyEvent(GtkWidget*, GdkEvent*, gpointer data) {
    static_cast<wxTopLevelWindow*>(data)->Close(true);
    return TRUE;
}

}  // namespace

void CloseWhenDestroyedFromOutside(wxTopLevelWindow* window) {
    GdkWindow* gdkWindow = gtk_widget_get_window(window->GetHandle());
    if (gdkWindow == nullptr || !GDK_IS_X11_WINDOW(gdkWindow)) {
        return;
    }
    if (g_gdkErrorHandler == nullptr) {
        g_gdkErrorHandler = XSetErrorHandler(IgnoreErrorsAboutWatchedWindows);
    }
    g_watchedWindows.insert(GDK_WINDOW_XID(gdkWindow));
    g_signal_connect(window->GetHandle(), "destroy-event", G_CALLBACK(OnDestroyEvent), window);
}

}  // namespace quarvelo
