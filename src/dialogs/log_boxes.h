// LogBoxes: the program's wx log target. It shows logged errors, warnings and
// messages in message boxes as wx's own GUI log does, but under the captions
// of the program ("Quarvelo version 1.0 - Error") instead of wx's ("Quarvelo
// Error"); the texts are wx's.
#pragma once

#include <wx/log.h>

class LogBoxes : public wxLogGui {
  private:
    void DoShowSingleLogMessage(const wxString& message, const wxString& title, int style) override;
    // Messages logged between two flushes share one box, oldest first.
    void DoShowMultipleLogMessages(const wxArrayString& messages, const wxArrayInt& severities,
                                   const wxArrayLong& times, const wxString& title,
                                   int style) override;
};

// The caption of a log box that carries the icon `style` (wxICON_STOP,
// wxICON_EXCLAMATION or wxICON_INFORMATION).
wxString LogCaption(int style);
