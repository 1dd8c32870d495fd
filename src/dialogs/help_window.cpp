// The help window.
#include "dialogs/help_window.h"

#include <wx/button.h>
#include <wx/log.h>
#include <wx/sizer.h>

#include <algorithm>

#include "accessibility/accessible.h"
#include "core/utf8.h"
#include "dialogs/app_icon.h"
#include "dialogs/dialog_layout.h"
#include "files/file_bytes.h"

namespace {

// The fewest lines of text the window shrinks to. Fewer could hardly be read,
// and below about three GTK's scrollbar has no room for its slider.
constexpr int kMinTextLines = 5;

bool IsLineEnd(char c) {
    return c == '\n' || c == '\r';
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// The first byte of each UTF-8 character; the others continue it.
bool StartsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// `text` (UTF-8) with line breaks put in where a paragraph is longer than
// kMaxParagraphChars (after the last space that keeps the piece within that
// length) or a run of characters without a space is longer than
// kMaxWordChars (after that many characters).
std::string BreakLongParagraphs(const std::string& text) {
    std::string broken;
    broken.reserve(text.size() + text.size() / HelpWindow::kMaxWordChars + 1);
    std::size_t piece = 0;
    while (piece < text.size()) {
        std::size_t end = piece;
        std::size_t afterSpace = std::string::npos;
        std::size_t chars = 0;
        std::size_t wordChars = 0;
        while (end < text.size() && !IsLineEnd(text[end])) {
            if (StartsCharacter(text[end])) {
                if (chars == HelpWindow::kMaxParagraphChars ||
                    wordChars == HelpWindow::kMaxWordChars) {
                    break;
                }
                ++chars;
                ++wordChars;
            }
            if (IsSpace(text[end])) {
                afterSpace = end + 1;
                wordChars = 0;
            }
            ++end;
        }
        if (end == text.size() || IsLineEnd(text[end])) {
            // The paragraph ends within the length: as it is, with its end.
            end = std::min(end + 1, text.size());
            broken.append(text, piece, end - piece);
        } else {
            if (wordChars < HelpWindow::kMaxWordChars) {
                end = afterSpace;
            }
            broken.append(text, piece, end - piece);
            broken += '\n';
        }
        piece = end;
    }
    return broken;
}

// The page a help file holds, by the button that shows it; the first page
// by the menu item that opens the window.
wxString PageName(const wxString& fileName) {
    if (fileName == "help.help") {
        return "How to Play";
    }
    if (fileName == "vek.help") {
        return "Vek";
    }
    if (fileName == "quarvelo.help") {
        return "Quarvelo";
    }
    return fileName.BeforeLast('.');
}

}  // namespace

std::string HelpText(std::string_view bytes) {
    // GTK's text view takes no NUL, not even inside valid UTF-8.
    std::string text(bytes);
    text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
    if (!quarvelo::IsValidUtf8(text)) {
        text = quarvelo::Windows1252ToUtf8(text);
    }
    return BreakLongParagraphs(text);
}

HelpWindow::HelpWindow(wxWindow* parent)
    : wxFrame(parent, wxID_ANY, "Quarvelo version 1.0 - Help", wxPoint(120, 120), wxSize(520, 360),
              wxDEFAULT_FRAME_STYLE) {
    SetIcons(QuarveloIcons());

    auto* top = new wxBoxSizer(wxVERTICAL);
    // wxTE_RICH and wxTE_RICH2 matter only where the native control needs
    // them to hold long texts; GTK ignores them and marks the URLs itself.
    m_text =
        new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                       wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH | wxTE_RICH2 | wxTE_AUTO_URL);
    m_text->SetMinSize(wxSize(-1, kMinTextLines * m_text->GetCharHeight()));
    top->Add(m_text, 1, wxALL | wxEXPAND, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, ID_VEK, "Vek"), 0, wxALL, 5);
    buttons->Add(new wxButton(this, ID_QUARVELO, "Quarvelo"), 0, wxALL, 5);
    buttons->Add(new wxButton(this, ID_CONTROLS, "controls"), 0, wxALL, 5);
    buttons->Add(1, 1, 1);
    buttons->Add(new wxButton(this, ID_CLOSE, "close"), 0, wxALL, 5);
    top->Add(buttons, 0, wxEXPAND);

    // The window keeps its own size; the sizer only lays it out, and sets
    // how small the window may be made.
    SetSizer(top);
    KeepSizerMinimum(this);
    KeepInsideWorkArea(this);
    KeepOverallSize(this);

    Bind(wxEVT_BUTTON, &HelpWindow::OnClose, this, ID_CLOSE);
    Bind(wxEVT_BUTTON, &HelpWindow::OnVekHelp, this, ID_VEK);
    Bind(wxEVT_BUTTON, &HelpWindow::OnQuarveloHelp, this, ID_QUARVELO);
    Bind(wxEVT_BUTTON, &HelpWindow::OnControlsHelp, this, ID_CONTROLS);
    // The hook sees every key before the focused control does, so Escape
    // closes the window from the text and from any button alike.
    Bind(wxEVT_CHAR_HOOK, &HelpWindow::OnCharHook, this);

    ShowFile("help.help");
}

bool HelpWindow::ShowFile(const wxString& fileName) {
    // Read here rather than by the text control's LoadFile, which would wait
    // forever on a FIFO, read a device or a huge file without end, and show
    // nothing (or hand GTK invalid text) for a file that is not UTF-8.
    const quarvelo::FileRead file =
        quarvelo::ReadFileBytes(std::string(fileName.fn_str()), kMaxFileBytes);
    if (file.status != quarvelo::FileRead::Status::Ok) {
        wxLogError("The help file could not be read: %s", wxString::FromUTF8(file.error));
        return false;
    }
    const std::string text = HelpText(
        std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
    m_text->ChangeValue(wxString::FromUTF8(text));
    // Every file starts at its top, not wherever loading left the caret.
    m_text->SetInsertionPoint(0);
    m_text->ShowPosition(0);
    // The text is named by its page, as its button is; a change of page is
    // told, as the focus stays on the button pressed.
    const wxString page = PageName(fileName);
    const bool changed = !m_page.empty();
    m_page = page;
    accessibility::SetName(m_text, page + " help");
    if (changed) {
        accessibility::Announce(m_text, page + " help page");
    }
    return true;
}

// Children go with the window, so destroying it is the whole of closing it.
void HelpWindow::OnClose(wxCommandEvent&) {
    Destroy();
}

// Escape closes the window as "close" does, as it would a dialog.
void HelpWindow::OnCharHook(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE) {
        Destroy();
        return;
    }
    event.Skip();
}

void HelpWindow::OnVekHelp(wxCommandEvent&) {
    ShowFile("vek.help");
}

void HelpWindow::OnQuarveloHelp(wxCommandEvent&) {
    ShowFile("quarvelo.help");
}

void HelpWindow::OnControlsHelp(wxCommandEvent&) {
    ShowFile("controls.help");
}
