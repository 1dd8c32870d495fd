// Help: a window beside the game that shows one of the help files at a time,
// with a button for each of three of them.
#pragma once

#include <wx/frame.h>
#include <wx/textctrl.h>

class Help : public wxFrame {
  public:
    // The buttons' identifiers.
    enum {
        ID_CLOSE = 100,
        ID_VEK = 101,
        ID_QUARVELO = 102,
        ID_CONTROLS = 103,
    };

    // Builds the window (not shown) and loads "help.help". As a child of
    // `parent` it is destroyed with it; several can be open at once.
    explicit Help(wxWindow* parent);

    // Replaces the text with the file `fileName` from the working directory,
    // read anew. A file that cannot be read leaves the text as it was and
    // reports the failure through wxLogError. Returns whether it loaded.
    bool ShowFile(const wxString& fileName);

    wxTextCtrl* m_text;

  private:
    void OnClose(wxCommandEvent& event);
    void OnVekHelp(wxCommandEvent& event);
    void OnQuarveloHelp(wxCommandEvent& event);
    void OnControlsHelp(wxCommandEvent& event);
};
