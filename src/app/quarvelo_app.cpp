// QuarveloApp: starts the program with its one main window.
#include <wx/app.h>
#include <wx/image.h>

#include "frame/quarvelo_frame.h"
#include "sound/sound.h"

class QuarveloApp : public wxApp {
  public:
    bool OnInit() override {
        wxInitAllImageHandlers();
        auto* frame = new QuarveloFrame;
        frame->Show(true);
        return true;
    }

    int OnExit() override {
        quarvelo::ShutDownSound();
        return wxApp::OnExit();
    }
};

wxIMPLEMENT_APP(QuarveloApp);
