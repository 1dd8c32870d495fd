// HelpWindow: a window beside the game that shows one of the help files at a time,
// with a button for each of three of them.
#pragma once

#include <wx/frame.h>
#include <wx/textctrl.h>

#include <cstddef>
#include <string>
#include <string_view>

class HelpWindow : public wxFrame {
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
    explicit HelpWindow(wxWindow* parent);

    // The help texts are a few kilobytes; a file past this is no help text,
    // and reading it would only stall the window.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    // Replaces the text with the file `fileName` from the working directory,
    // read anew. A file that cannot be read (missing, not a plain file, larger
    // than kMaxFileBytes) leaves the text as it was and reports why through
    // wxLogError. Returns whether it loaded.
    bool ShowFile(const wxString& fileName);

    wxTextCtrl* m_text;

  private:
    void OnClose(wxCommandEvent& event);
    void OnVekHelp(wxCommandEvent& event);
    void OnQuarveloHelp(wxCommandEvent& event);
    void OnControlsHelp(wxCommandEvent& event);
};

// The text that a help file's bytes show, as UTF-8: the bytes themselves when
// they are UTF-8, otherwise (a text saved in an 8-bit code page, or a damaged
// file) each byte read as Windows-1252. NUL bytes are left out, so the result
// is always text that GTK takes.
std::string HelpText(std::string_view bytes);
