// QuarveloApp: starts the program and its one main window.
#include <wx/app.h>
#include <wx/frame.h>

class QuarveloApp : public wxApp {
public:
    bool OnInit() override {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Quarvelo version 1.0", wxPoint(60, 60),
                                  wxSize(640, 480));
        frame->Show(true);
        return true;
    }
};

wxIMPLEMENT_APP(QuarveloApp);
