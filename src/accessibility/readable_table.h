// ReadableTable: the rows of a table as a screen reader reads them, for a
// window whose own labels show the rows to the eye. It is one stop of the
// keyboard's Tab; there Up, Down, Home and End move from row to row, and a
// screen reader hears each row as one line ("1, Ana, 1 VEK, 1:15.1"). To a
// screen reader it is a table of one column with a cell for each row. It
// shows nothing and takes no part in the layout: its owner places it where
// the table shows (a screen magnifier follows the focus there).
#pragma once

#include <wx/nativewin.h>

#include <vector>

class wxKeyEvent;

namespace accessibility {

#ifdef __WXGTK__
using ReadableTableBase = wxNativeWindow;
#else
using ReadableTableBase = wxWindow;
#endif

class ReadableTable : public ReadableTableBase {
  public:
    // A table named `name` of `rows` rows, all empty, the first current.
    ReadableTable(wxWindow* parent, const wxString& name, int rows);

    // Sets what the screen reader hears of row `row` (0-based).
    void SetRow(int row, const wxString& words);
    const wxString& Row(int row) const { return m_rows[row]; }
    // The row the keys are on, 0-based.
    int CurrentRow() const { return m_current; }

  private:
    void OnKeyDown(wxKeyEvent& event);
    void MoveTo(int row);

    std::vector<wxString> m_rows;
    int m_current = 0;
};

}  // namespace accessibility
