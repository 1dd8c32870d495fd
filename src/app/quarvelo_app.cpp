// QuarveloApp: starts the program with its one main window.
#include <wx/app.h>
#include <wx/log.h>

#include <memory>

#include "app/close_on_signal.h"
#include "app/destroyed_from_outside.h"
#include "dialogs/log_boxes.h"
#include "frame/quarvelo_frame.h"

class QuarveloApp : public wxApp {
  public:
    bool OnInit() override {
        // Before the main window: the hall of fame reports a file it cannot
        // read while the window is being built.
        delete wxLog::SetActiveTarget(new LogBoxes);
        auto* frame = new QuarveloFrame;
        frame->Show(true);
        quarvelo::CloseWhenDestroyedFromOutside(frame);
        m_closeOnSignal = std::make_unique<quarvelo::CloseOnSignal>(frame);
        return true;
    }

    int OnExit() override {
        m_closeOnSignal.reset();
        return wxApp::OnExit();
    }

  private:
    std::unique_ptr<quarvelo::CloseOnSignal> m_closeOnSignal;
};

wxIMPLEMENT_APP(QuarveloApp);
