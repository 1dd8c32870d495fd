// The name prompt: a text entry dialog placed in the middle of the screen.
#include "dialogs/name_prompt.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/textwrapper.h>

#include "accessibility/accessible.h"
#include "dialogs/dialog_layout.h"

namespace {

// A text with line breaks put in where a line would be wider than `width`
// pixels in `window`'s font.
class LineBreaker : public wxTextWrapper {
  public:
    wxString Broken(wxWindow* window, const wxString& text, int width) {
        Wrap(window, text, width);
        return m_text;
    }

  protected:
    void OnOutputLine(const wxString& line) override { m_text += line; }
    void OnNewLine() override { m_text += '\n'; }

  private:
    wxString m_text;
};

}  // namespace

wxString AskPlayerName(const wxString& prompt, const wxString& caption) {
    // wx lays the prompt out one line per line of text, however wide: on a
    // small screen with large text, lines wider than the screen are broken
    // where it has room. The main window's font is the prompt's.
    wxString text = prompt;
    if (wxWindow* main = wxTheApp->GetTopWindow()) {
        const int room = wxDisplay(main).GetClientArea().width * 9 / 10;
        text = LineBreaker().Broken(main, prompt, room);
    }
    // The prompt has no parent of its own, but wx makes the main window its
    // parent for modality, and both wx (wxCENTRE) and GTK would then centre
    // it on that window. Moved before it is shown, GTK leaves it where it is
    // put (see OpenAt).
    wxTextEntryDialog dialog(nullptr, text, caption, "", wxOK | wxCANCEL);
    dialog.CentreOnScreen();
    KeepInsideWorkArea(&dialog);
    // The field is named by the whole prompt, the result before the request,
    // as a screen reader says it when the field takes the focus.
    accessibility::SetRole(&dialog, accessibility::Role::Dialog);
    wxString spoken = prompt;
    spoken.Replace("\n\n", " ");
    spoken.Replace("\n", " ");
    for (wxWindow* child : dialog.GetChildren()) {
        if (dynamic_cast<wxTextCtrl*>(child) != nullptr) {
            accessibility::SetName(child, spoken);
        }
    }
    if (dialog.ShowModal() != wxID_OK) {
        return wxString();
    }
    return dialog.GetValue();
}
