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

    // The help texts are a few kilobytes; a file past this is no help text.
    // The text view lays out a whole file on opening and again on every
    // resize, though it shows only a screenful: at this size even the worst
    // file opens within half a second (bench/dialogs/help_bench.cpp).
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;
    // The longest paragraph, in characters, the window shows unbroken. The
    // text view lays out the paragraphs it shows whole, in one go, at a cost
    // that grows faster than their length: a paragraph of the whole file
    // would freeze the game for seconds at each resize. The help texts'
    // paragraphs are a few hundred characters.
    static constexpr std::size_t kMaxParagraphChars = 2000;
    // The longest run of characters without a space the window shows
    // unbroken. Where a line has no place to wrap, the text view measures it
    // again for every character it could break at instead; and a letter
    // under thousands of accents is shaped as one. At this length the worst
    // such file resizes as fast as a real help text; no word of those comes
    // near it, and few web addresses do.
    static constexpr std::size_t kMaxWordChars = 100;

    // Replaces the text with the file `fileName` from the working directory,
    // read anew. A file that cannot be read (missing, not a plain file, larger
    // than kMaxFileBytes) leaves the text as it was and reports why through
    // wxLogError. Returns whether it loaded.
    bool ShowFile(const wxString& fileName);

    wxTextCtrl* m_text;

  private:
    // The page shown, as a screen reader is told it; empty before the first.
    wxString m_page;

    void OnClose(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnVekHelp(wxCommandEvent& event);
    void OnQuarveloHelp(wxCommandEvent& event);
    void OnControlsHelp(wxCommandEvent& event);
};

// The text that a help file's bytes show, as UTF-8: the bytes themselves when
// they are UTF-8, otherwise (a text saved in an 8-bit code page, or a damaged
// file) each byte read as Windows-1252. NUL bytes are left out, so the result
// is always text that GTK takes. A paragraph longer than kMaxParagraphChars
// gets a line break after the last space within that length, and so on for
// the rest of it; a run of more than kMaxWordChars characters without a space
// gets one after that many characters.
std::string HelpText(std::string_view bytes);
