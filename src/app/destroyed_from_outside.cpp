// Closing a window that another X client destroyed, through GTK's destroy
// event, and ignoring the X errors its destruction causes.
#include "app/destroyed_from_outside.h"

#include <dlfcn.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <wx/toplevel.h>

#include <set>

namespace quarvelo {

namespace {

// Xlib's error handler is a bare function, so what it needs lives here: the
// handler the program's libraries believe installed, and the X windows whose
// destruction we take in.
XErrorHandler g_errorHandler = nullptr;
std::set<XID> g_watchedWindows;
bool g_watchedWindowGone = false;

// A request about a window already destroyed fails with one of these, and so
// do those about what was made from it since (a pixmap for the window, then a
// picture of that pixmap), each naming its own resource. GDK's handler would
// end the program with status 1. Once a watched window is gone the program
// only closes its windows and ends, and no X error is worth ending it for.
int IgnoreErrorsAboutWatchedWindows(Display* display, XErrorEvent* error) {
    if ((error->error_code == BadWindow || error->error_code == BadDrawable) &&
        g_watchedWindows.count(error->resourceid) > 0) {
        g_watchedWindowGone = true;
    }
    if (g_watchedWindowGone) {
        return 0;
    }
    return g_errorHandler ? g_errorHandler(display, error) : 0;
}

// GTK sends a top-level window the destroy event only when its X window was
// destroyed by someone else; left to itself it would destroy the widget wx
// still owns.
gboolean OnDestroyEvent(GtkWidget*, GdkEvent*, gpointer data) {
    g_watchedWindowGone = true;
    static_cast<wxTopLevelWindow*>(data)->Close(true);
    return TRUE;
}

}  // namespace

// GDK sets its handler anew around each of its error traps, and an error read
// while a trap is open goes to that handler whichever request caused it:
// GTK's drawing into the window just destroyed fails inside one as often as
// not. So the program provides Xlib's XSetErrorHandler itself (its link
// exports it, see CMakeLists.txt): whatever handler is set, the filter stays
// in front of it.
extern "C" XErrorHandler XSetErrorHandler(XErrorHandler handler) {
    using Setter = XErrorHandler (*)(XErrorHandler);
    static const auto xlibs = reinterpret_cast<Setter>(dlsym(RTLD_NEXT, "XSetErrorHandler"));
    const XErrorHandler previous =
        xlibs(handler != nullptr ? IgnoreErrorsAboutWatchedWindows : nullptr);
    const XErrorHandler believed =
        previous == IgnoreErrorsAboutWatchedWindows ? g_errorHandler : previous;
    g_errorHandler = handler;
    return believed;
}

void CloseWhenDestroyedFromOutside(wxTopLevelWindow* window) {
    GdkWindow* gdkWindow = gtk_widget_get_window(window->GetHandle());
    if (gdkWindow == nullptr || !GDK_IS_X11_WINDOW(gdkWindow)) {
        return;
    }
    // Set again, GDK's handler goes behind the filter at once.
    XSetErrorHandler(XSetErrorHandler(nullptr));
    g_watchedWindows.insert(GDK_WINDOW_XID(gdkWindow));
    g_signal_connect(window->GetHandle(), "destroy-event", G_CALLBACK(OnDestroyEvent), window);
}

}  // namespace quarvelo
