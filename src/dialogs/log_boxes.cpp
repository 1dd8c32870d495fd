// Log boxes under the program's captions.
#include "dialogs/log_boxes.h"

#include <wx/msgdlg.h>

wxString LogCaption(int style) {
    wxString function = "Information";
    if (style & wxICON_STOP) {
        function = "Error";
    } else if (style & wxICON_EXCLAMATION) {
        function = "Warning";
    }
    return "Quarvelo version 1.0 - " + function;
}

void LogBoxes::DoShowSingleLogMessage(const wxString& message, const wxString&, int style) {
    wxMessageBox(message, LogCaption(style), wxOK | style);
}

void LogBoxes::DoShowMultipleLogMessages(const wxArrayString& messages, const wxArrayInt&,
                                         const wxArrayLong&, const wxString&, int style) {
    // wx's own list dialog for several messages cannot be reached from
    // outside the library, and it would take its caption from the title.
    wxString text;
    for (const wxString& message : messages) {
        if (!text.empty()) {
            text += "\n";
        }
        text += message;
    }
    wxMessageBox(text, LogCaption(style), wxOK | style);
}
