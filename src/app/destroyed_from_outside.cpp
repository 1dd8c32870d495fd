// Closing the windows another X client destroyed, through GTK's destroy event
// on every top-level window and wx's hook on every modal dialog.
//
// A modal dialog runs an event loop of its own inside the command that opened
// it, and that command goes on using the main window once the dialog returns.
// So the main window is closed only after every dialog over it has ended and
// its command has returned: closed at once, wx would delete the main window
// from inside the dialog's loop, and with it a dialog that lives on the
// command's stack.
#include "app/destroyed_from_outside.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <vector>

namespace quarvelo {

namespace {

class DestroyWatch : public wxModalDialogHook {
  public:
    // Closes the window of `widget` as its close box would, and returns true,
    // when it is one of ours; a window of GTK's own (a menu, a tooltip) is
    // left to GTK.
    bool Close(GtkWidget* widget) {
        wxWindow* main = wxTheApp->GetTopWindow();
        if (main && main->GetHandle() == widget) {
            m_ending = true;
            Continue();
            return true;
        }
        for (wxDialog* dialog : m_open) {
            if (dialog->GetHandle() == widget) {
                m_gone.push_back(dialog);
                Continue();
                return true;
            }
        }
        for (wxWindow* window : wxTopLevelWindows) {
            if (window->GetHandle() == widget) {
                window->Close(true);
                return true;
            }
        }
        return false;
    }

  protected:
    int Enter(wxDialog* dialog) override {
        if (m_ending) {
            return wxID_CANCEL;  // the program is going: nothing new to answer
        }
        m_open.push_back(dialog);
        return wxID_NONE;
    }

    void Exit(wxDialog* dialog) override {
        m_open.erase(std::remove(m_open.begin(), m_open.end(), dialog), m_open.end());
        m_gone.erase(std::remove(m_gone.begin(), m_gone.end(), dialog), m_gone.end());
        if (m_ending || !m_gone.empty()) {
            // Go on once the dialog's caller has had its answer and returned
            // to the loop below.
            wxTheApp->CallAfter([this] { Continue(); });
        }
    }

  private:
    void Continue() {
        if (!m_open.empty()) {
            // Only the innermost: its loop is the one running, and ending an
            // outer one first would stop the wrong loop.
            wxDialog* innermost = m_open.back();
            if (m_ending || std::count(m_gone.begin(), m_gone.end(), innermost) > 0) {
                End(innermost);
            }
            return;
        }
        if (m_ending) {
            if (wxWindow* main = wxTheApp->GetTopWindow(); main && !main->IsBeingDeleted()) {
                main->Close(true);
            }
        }
    }

    // Ends a dialog as its close box would: a dialog of wx's in its own loop
    // as cancelled; a message box, which on GTK is a native GtkDialog run by
    // gtk_dialog_run, whose loop EndModal cannot stop, by GTK's answer for
    // its close box.
    static void End(wxDialog* dialog) {
        if (dialog->IsModal()) {
            dialog->Close();
            if (dialog->IsModal()) {
                dialog->EndModal(wxID_CANCEL);
            }
        } else if (GtkWidget* widget = dialog->GetHandle(); widget && GTK_IS_DIALOG(widget)) {
            gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_DELETE_EVENT);
        }
    }

    std::vector<wxDialog*> m_open;  // the modal dialogs shown, innermost last
    std::vector<wxDialog*> m_gone;  // those of them destroyed from outside
    bool m_ending = false;          // the main window was destroyed
};

DestroyWatch* g_watch = nullptr;

// GTK sends a top-level window the destroy event only when its X window was
// destroyed by someone else. Left to itself, GTK would then destroy the
// widget that wx still owns; told the event was handled, it leaves the widget
// to wx, which takes it down with its window. Only its X window is gone, and
// GDK makes no more requests about that.
gboolean OnDestroyEvent(GtkWidget* widget, GdkEvent*, gpointer) {
    return g_watch->Close(widget) ? TRUE : FALSE;
}

// Every top-level window, wx's own and the native message boxes alike, is
// watched from the moment it has an X window.
gboolean OnRealize(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
    GObject* object = static_cast<GObject*>(g_value_get_object(&values[0]));
    if (GTK_IS_WINDOW(object) && !g_object_get_data(object, "quarvelo-destroy-watched")) {
        g_object_set_data(object, "quarvelo-destroy-watched", GINT_TO_POINTER(1));
        g_signal_connect(object, "destroy-event", G_CALLBACK(OnDestroyEvent), nullptr);
    }
    return TRUE;  // stays for every later window
}

}  // namespace

void CloseWindowsDestroyedFromOutside() {
    if (g_watch) {
        return;
    }
    // A request GTK makes about a window in the moment between another
    // client's destroying it and GDK's reading of that news fails, and GDK
    // ends the program on an X error it does not expect (status 1). X gives
    // no way to tell such a request in advance, and GDK none to judge an
    // error after the fact, so one of GDK's error traps stays open for the
    // program's life: an X error fails only its request, and the program
    // makes none of its own.
    GdkDisplay* display = gdk_display_get_default();
    if (display && GDK_IS_X11_DISPLAY(display)) {
        gdk_x11_display_error_trap_push(display);
    }
    // For the program's whole life: wx's list of hooks keeps it.
    g_watch = new DestroyWatch;
    g_watch->Register();
    g_signal_add_emission_hook(g_signal_lookup("realize", GTK_TYPE_WIDGET), 0, OnRealize, nullptr,
                               nullptr);
}

}  // namespace quarvelo
