// The yardstick of the start-up benchmark: a wx program that shows one empty
// frame with the game's title, position and size, and nothing else.
#include <wx/app.h>
#include <wx/frame.h>

class BareFrameApp : public wxApp {
  public:
    bool OnInit() override {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Quarvelo version 1.0", wxPoint(60, 60),
                                  wxSize(640, 480), wxDEFAULT_FRAME_STYLE);
        frame->Show(true);
        return true;
    }
};

wxIMPLEMENT_APP(BareFrameApp);
