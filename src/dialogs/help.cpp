// The help window.
#include "dialogs/help.h"

#include <wx/button.h>
#include <wx/log.h>
#include <wx/sizer.h>

#include "dialogs/app_icon.h"

Help::Help(wxWindow* parent)
    : wxFrame(parent, wxID_ANY, "Quarvelo version 1.0 - Help", wxPoint(120, 120), wxSize(520, 360),
              wxDEFAULT_FRAME_STYLE) {
    SetIcons(QuarveloIcons());

    auto* top = new wxBoxSizer(wxVERTICAL);
    // wxTE_RICH and wxTE_RICH2 matter only where the native control needs
    // them to hold long texts; GTK ignores them and marks the URLs itself.
    m_text =
        new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                       wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH | wxTE_RICH2 | wxTE_AUTO_URL);
    top->Add(m_text, 1, wxALL | wxEXPAND, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, ID_VEK, "Vek"), 0, wxALL, 5);
    buttons->Add(new wxButton(this, ID_QUARVELO, "Quarvelo"), 0, wxALL, 5);
    buttons->Add(new wxButton(this, ID_CONTROLS, "controls"), 0, wxALL, 5);
    buttons->Add(1, 1, 1);
    buttons->Add(new wxButton(this, ID_CLOSE, "close"), 0, wxALL, 5);
    top->Add(buttons, 0, wxEXPAND);

    // The window keeps its own size; the sizer only lays it out.
    SetSizer(top);
    Layout();

    Bind(wxEVT_BUTTON, &Help::OnClose, this, ID_CLOSE);
    Bind(wxEVT_BUTTON, &Help::OnVekHelp, this, ID_VEK);
    Bind(wxEVT_BUTTON, &Help::OnQuarveloHelp, this, ID_QUARVELO);
    Bind(wxEVT_BUTTON, &Help::OnControlsHelp, this, ID_CONTROLS);

    ShowFile("help.help");
}

bool Help::ShowFile(const wxString& fileName) {
    bool loaded;
    {
        // The library would report a bare system error from deep inside
        // LoadFile; one message saying which help page failed is clearer.
        wxLogNull quiet;
        loaded = m_text->LoadFile(fileName);
    }
    if (!loaded) {
        wxLogError("The help file \"%s\" could not be read.", fileName);
        return false;
    }
    // Every file starts at its top, not wherever loading left the caret.
    m_text->SetInsertionPoint(0);
    m_text->ShowPosition(0);
    return true;
}

// Children go with the window, so destroying it is the whole of closing it.
void Help::OnClose(wxCommandEvent&) {
    Destroy();
}

void Help::OnVekHelp(wxCommandEvent&) {
    ShowFile("vek.help");
}

void Help::OnQuarveloHelp(wxCommandEvent&) {
    ShowFile("quarvelo.help");
}

void Help::OnControlsHelp(wxCommandEvent&) {
    ShowFile("controls.help");
}
