// CloseOnSignal: SIGTERM and SIGINT close the program the way the Exit
// command does, through the event loop, even while a modal dialog is open.
#pragma once

#include <memory>

#include <wx/event.h>
#include <wx/weakref.h>
#include <wx/window.h>

namespace quarvelo {

class CloseOnSignal {
  public:
    // From now on SIGTERM and SIGINT are handled in the event loop: every
    // open modal dialog is ended as if cancelled, innermost first, no new one
    // is shown, and then the top-level windows close as Exit closes the main
    // window. Make it once the main window exists; until then the signals
    // end the program at once, which is safe because start-up writes nothing.
    // Once `mainWindow` closes, the signals' default actions are back: from
    // then on nothing of the player's is left to save, and a signal ends the
    // program at once, whatever its shutdown waits for.
    explicit CloseOnSignal(wxWindow* mainWindow);
    // Puts the signals' default actions back, if the main window's close has
    // not already.
    ~CloseOnSignal();
    CloseOnSignal(const CloseOnSignal&) = delete;
    CloseOnSignal& operator=(const CloseOnSignal&) = delete;

  private:
    class Closer;

    void OnMainWindowClose(wxCloseEvent& event);
    void RestoreDefaultActions();

    std::unique_ptr<Closer> m_closer;
    wxWeakRef<wxWindow> m_mainWindow;
};

}  // namespace quarvelo
