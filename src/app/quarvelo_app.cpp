// QuarveloApp: starts the program with its one main window. SIGTERM and SIGINT
// keep their default actions and end the program at once, in any state: the
// hall of fame is saved through a temporary file and a rename, so nothing
// written is ever left half-done.
#include <wx/app.h>
#include <wx/log.h>

#include "app/destroyed_from_outside.h"
#include "dialogs/log_boxes.h"
#include "frame/quarvelo_frame.h"

class QuarveloApp : public wxApp {
  public:
    bool OnInit() override {
        // Before the main window: the hall of fame reports a file it cannot
        // read while the window is being built.
        delete wxLog::SetActiveTarget(new LogBoxes);
        // Before any window: the main window has its X window as it is made.
        quarvelo::CloseWindowsDestroyedFromOutside();
        auto* frame = new QuarveloFrame;
        frame->Show(true);
        return true;
    }
};

wxIMPLEMENT_APP(QuarveloApp);
