// The name prompt: a text entry dialog placed in the middle of the screen.
#include "dialogs/name_prompt.h"

#include <wx/textdlg.h>

#include "dialogs/dialog_layout.h"

wxString AskPlayerName(const wxString& prompt, const wxString& caption) {
    // The prompt has no parent of its own, but wx makes the main window its
    // parent for modality, and both wx (wxCENTRE) and GTK would then centre
    // it on that window. Moved before it is shown, GTK leaves it where it is
    // put (see OpenAt).
    wxTextEntryDialog dialog(nullptr, prompt, caption, "", wxOK | wxCANCEL);
    dialog.CentreOnScreen();
    FitOnScreen(&dialog);
    if (dialog.ShowModal() != wxID_OK) {
        return wxString();
    }
    return dialog.GetValue();
}
