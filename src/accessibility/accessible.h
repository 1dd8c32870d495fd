// What a window says of itself to a screen reader, beyond what wx gives it
// on GTK: a name, a role, a description, and news announced without a change
// of focus. Each call acts on the window's GTK widget's accessible object; on
// other toolkits they do nothing.
#pragma once

#include <wx/string.h>

class wxRadioBox;
class wxWindow;

namespace accessibility {

enum class Role {
    Dialog,  // a window that asks something and is closed with an answer
    Label,   // a text that says something of the window
    Text,    // a text to read, line by line
};

void SetName(wxWindow* window, const wxString& name);
void SetDescription(wxWindow* window, const wxString& description);
void SetRole(wxWindow* window, Role role);
// Says `words` to a screen reader, politely, on behalf of `window`, through
// ATK's announcement where the running ATK has it (2.46 on); elsewhere as
// the window's description, which a screen reader presents when it changes
// on the focused window.
void Announce(wxWindow* window, const wxString& words);

// Names each choice of `box` for a screen reader by what it counts: "1
// attribute", "4 attributes" for the choices "1" and "4" with `one`
// "attribute" and `many` "attributes"; and puts the choices in their order,
// which GTK's layout of the box reverses.
void NameChoices(wxRadioBox* box, const wxString& one, const wxString& many);

// While one lives, message boxes are named by their titles, as other
// windows are; GTK names them by their kind ("Information").
class TitledMessageBoxes {
  public:
    TitledMessageBoxes();
    ~TitledMessageBoxes();
    TitledMessageBoxes(const TitledMessageBoxes&) = delete;
    TitledMessageBoxes& operator=(const TitledMessageBoxes&) = delete;

  private:
    unsigned long m_hook = 0;
};

}  // namespace accessibility
