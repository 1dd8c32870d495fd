// HallOfFameDialog: the hall-of-fame dialog, a view over the records the main
// window keeps (quarvelo::HallOfFame). It is made when it is shown and gone
// when closed, and shows the ten best results of one setting at a time with
// radio boxes to browse the others.
#pragma once

#include <wx/dialog.h>

#include <array>

#include "core/hall_of_fame.h"

class wxCommandEvent;
class wxFlexGridSizer;
class wxRadioBox;
class wxScrolledWindow;
class wxStaticText;

namespace accessibility {
class ReadableTable;
}

class HallOfFameDialog : public wxDialog {
  public:
    static constexpr int kRows = quarvelo::HallOfFame::kRanks;

    // The dialog at `position` on the screen (inside the work area), over
    // `parent`, showing the table of the setting (1-based); ShowModal shows
    // it. `records` must outlive it.
    HallOfFameDialog(wxWindow* parent, const quarvelo::HallOfFame& records, int attributes,
                     int variants, const wxPoint& position = wxPoint(120, 120));

    // Selects the table of the setting and refills the rows from the
    // records: a game can end while the dialog is open, and its entry then
    // shows here.
    void ShowTable(int attributes, int variants);

    // What the rows show, for tests: the setting (1-based), and per rank the
    // whole name (its label may show it shortened), the VEKs and the time.
    int ShownAttributes() const { return m_shownAttributes + 1; }
    int ShownVariants() const { return m_shownVariants + 1; }
    wxString ShownName(int rank) const;
    wxString ShownVeks(int rank) const;
    wxString ShownTime(int rank) const;
    // The controls.
    wxRadioBox* AttributesBox() const { return m_attributesBox; }
    wxRadioBox* VariantsBox() const { return m_variantsBox; }
    wxStaticText* NameLabel(int rank) const { return m_nameLabels[rank]; }
    wxStaticText* VekLabel(int rank) const { return m_vekLabels[rank]; }
    wxStaticText* TimeLabel(int rank) const { return m_timeLabels[rank]; }
    // The rows as a screen reader reads them.
    accessibility::ReadableTable* ReadableRows() const { return m_readableRows; }
    // The widest a name label gets, in pixels.
    int NameWidth() const { return m_nameWidth; }

  private:
    // Creates the rows, boxes and button and fits the dialog to them, at
    // `position`.
    void BuildWidgets(const wxPoint& position);
    // Refills the rows from the shown table.
    void UpdateRows();
    void OnAttributes(wxCommandEvent& event);
    void OnVariants(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    const quarvelo::HallOfFame& m_records;
    std::array<wxStaticText*, kRows> m_nameLabels{};
    std::array<wxStaticText*, kRows> m_vekLabels{};
    std::array<wxStaticText*, kRows> m_timeLabels{};
    // The whole display text of each shown name.
    std::array<wxString, kRows> m_shownNames;
    // The rows for a screen reader, one Tab stop among the controls.
    accessibility::ReadableTable* m_readableRows = nullptr;
    // What scrolls: every control but the button.
    wxScrolledWindow* m_area = nullptr;
    wxFlexGridSizer* m_grid = nullptr;
    wxRadioBox* m_attributesBox = nullptr;
    wxRadioBox* m_variantsBox = nullptr;
    int m_nameWidth = 0;
    // 0-based: attributes - 1 and variants - 1 of the shown table.
    int m_shownAttributes = 4;
    int m_shownVariants = 3;
};
