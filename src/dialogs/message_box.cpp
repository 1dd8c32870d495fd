// Message boxes that keep their button on the screen.
#include "dialogs/message_box.h"

#include <wx/button.h>
#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/tokenzr.h>

#include <algorithm>

#include "accessibility/accessible.h"
#include "dialogs/dialog_layout.h"

namespace {

// GTK's box wraps its text at 60 average characters, or narrower where the
// screen is (less its margins of 30 pixels), and adds about five lines'
// height for its spacing and button row.
constexpr int kWrapChars = 60;
constexpr int kMargins = 2 * 30;
constexpr int kFrameLines = 5;

// The height GTK's box for `text` takes in `window`'s font.
int BoxHeight(const wxString& text, const wxWindow* window, int screenWidth) {
    wxScreenDC dc;
    dc.SetFont(window->GetFont());
    const int lineHeight = dc.GetCharHeight();
    const int wrap = std::min(kWrapChars * dc.GetCharWidth(), screenWidth - kMargins);
    int lines = 0;
    wxStringTokenizer tokens(text, "\n", wxTOKEN_RET_EMPTY_ALL);
    while (tokens.HasMoreTokens()) {
        const int width = dc.GetTextExtent(tokens.GetNextToken()).x;
        lines += std::max(1, (width + wrap - 1) / std::max(wrap, 1));
    }
    return (lines + kFrameLines) * lineHeight;
}

}  // namespace

void ShowMessage(const wxString& text, const wxString& caption, long style, wxWindow* parent) {
    const wxRect area = wxDisplay(parent).GetClientArea();
    if (BoxHeight(text, parent, area.width) <= area.height) {
        const accessibility::TitledMessageBoxes titled;
        wxMessageBox(text, caption, style, parent);
        return;
    }
    wxDialog dialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize,
                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    accessibility::SetRole(&dialog, accessibility::Role::Dialog);
    wxScrolledWindow* scrolled = MakeScrolledArea(&dialog);
    auto* contents = new wxBoxSizer(wxVERTICAL);
    auto* label = new wxStaticText(scrolled, wxID_ANY, text);
    contents->Add(label, wxSizerFlags().Border(wxALL, 10));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    auto* ok = new wxButton(&dialog, wxID_OK);
    ok->SetDefault();
    buttons->Add(ok, wxSizerFlags().Border(wxALL, 5));
    dialog.SetEscapeId(wxID_OK);
    LayOutScrolled(&dialog, scrolled, contents, buttons, {label}, area.GetTopLeft());
    dialog.CentreOnScreen();
    ok->SetFocus();
    dialog.ShowModal();
}
