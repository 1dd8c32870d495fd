// Closing on SIGTERM and SIGINT. wx turns the signals into calls from the
// event loop, so nothing is interrupted half-way: a save in progress ends
// before the handler runs. A modal dialog runs an event loop of its own
// inside whatever command opened it; closing the main window under it would
// destroy the window that command still works in, so the dialogs are ended
// first, one at a time, each as its own loop returns, and the windows close
// once none is left. When the main window closes, the signals' default
// actions come back for real, through sigaction.
#include "app/close_on_signal.h"

#include <gtk/gtk.h>
#include <signal.h>

#include <algorithm>
#include <vector>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/toplevel.h>

namespace quarvelo {

namespace {

// A message box on GTK is a native GtkDialog run by gtk_dialog_run, whose
// loop EndModal cannot stop; it ends the way its close box ends it.
bool EndNativeDialog(GtkWidget* widget) {
    if (!widget || !GTK_IS_DIALOG(widget)) {
        return false;
    }
    gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_DELETE_EVENT);
    return true;
}

// Told SIG_DFL, wx forgets our handler but keeps its own installed, and
// changing wx's table here could pull an entry from under the loop of wx's
// that calls our handler (a close on a signal comes through it). So only
// sigaction puts the system's default action back; wx's table keeps our
// handler, never called again and harmless if it were: it does nothing once
// no closer is active.
void RestoreDefaultAction(int signal) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

}  // namespace

// Tracks the open modal dialogs through wx's hook, which every ShowModal
// passes, wx's own and native ones alike.
class CloseOnSignal::Closer : public wxModalDialogHook {
  public:
    // wx calls a signal handler as a plain function, with no object to hand
    // it: the handler finds the active closer here. Null before it is made
    // and once the main window has closed.
    static Closer* s_active;

    static void OnSignal(int) {
        if (s_active) {
            s_active->m_closing = true;
            s_active->Continue();
        }
    }

  protected:
    int Enter(wxDialog* dialog) override {
        if (m_closing) {
            return wxID_CANCEL;  // the program is going: nothing new to answer
        }
        m_open.push_back(dialog);
        return wxID_NONE;
    }

    void Exit(wxDialog* dialog) override {
        m_open.erase(std::remove(m_open.begin(), m_open.end(), dialog), m_open.end());
        if (m_closing) {
            // Go on once the dialog's caller has had its answer and returned
            // to the loop below.
            wxTheApp->CallAfter([] {
                if (s_active) {
                    s_active->Continue();
                }
            });
        }
    }

  private:
    void Continue() {
        if (!m_open.empty()) {
            // Only the innermost: its loop is the one running, and ending an
            // outer one first would stop the wrong loop.
            wxDialog* innermost = m_open.back();
            if (innermost->IsModal()) {
                innermost->EndModal(wxID_CANCEL);
            } else {
                EndNativeDialog(innermost->GetHandle());
            }
            return;
        }
        std::vector<wxTopLevelWindow*> windows;
        for (wxWindow* window : wxTopLevelWindows) {
            if (!window->GetParent() && !window->IsBeingDeleted()) {
                windows.push_back(static_cast<wxTopLevelWindow*>(window));
            }
        }
        for (wxTopLevelWindow* window : windows) {
            window->Close(true);
        }
    }

    std::vector<wxDialog*> m_open;
    bool m_closing = false;
};

CloseOnSignal::Closer* CloseOnSignal::Closer::s_active = nullptr;

CloseOnSignal::CloseOnSignal(wxWindow* mainWindow)
    : m_closer(std::make_unique<Closer>()), m_mainWindow(mainWindow) {
    m_closer->Register();
    Closer::s_active = m_closer.get();
    wxTheApp->SetSignalHandler(SIGTERM, &Closer::OnSignal);
    wxTheApp->SetSignalHandler(SIGINT, &Closer::OnSignal);
    // However the close comes: from Exit, the window manager or a signal.
    mainWindow->Bind(wxEVT_CLOSE_WINDOW, &CloseOnSignal::OnMainWindowClose, this);
}

CloseOnSignal::~CloseOnSignal() {
    if (m_mainWindow) {
        m_mainWindow->Unbind(wxEVT_CLOSE_WINDOW, &CloseOnSignal::OnMainWindowClose, this);
    }
    RestoreDefaultActions();
    m_closer->Unregister();
}

void CloseOnSignal::OnMainWindowClose(wxCloseEvent& event) {
    RestoreDefaultActions();
    event.Skip();
}

void CloseOnSignal::RestoreDefaultActions() {
    if (Closer::s_active) {
        RestoreDefaultAction(SIGTERM);
        RestoreDefaultAction(SIGINT);
        Closer::s_active = nullptr;
    }
}

}  // namespace quarvelo
