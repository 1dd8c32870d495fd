// Fame: the hall-of-fame dialog. It holds the records (quarvelo::HallOfFame),
// reads "quarvelo.fame" from the working directory when it is made, writes it
// on every added result, and shows the ten best results of one setting at a
// time with radio boxes to browse the others.
#pragma once

#include <wx/dialog.h>

#include <array>

#include "core/hall_of_fame.h"

class wxCommandEvent;
class wxFlexGridSizer;
class wxRadioBox;
class wxStaticText;

class Fame : public wxDialog {
  public:
    // Builds the hidden dialog and reads the file; an old-format file brings
    // a notice right away.
    explicit Fame(wxWindow* parent);

    // Selects the table of the setting (1-based) and shows it modally.
    void ShowTable(int attributes, int variants);
    // Whether a result would enter the table of the setting.
    bool Qualifies(int attributes, int variants, int veks, int timeMs) const;
    // Enters a result and rewrites the file. A failed save is reported
    // through the error log; the result stays in the records all the same.
    void AddScore(int attributes, int variants, const wxString& name, int veks, int timeMs);
    // Refills the rows from the shown table.
    void UpdateRows();

    const quarvelo::HallOfFame& Records() const { return m_records; }

    static constexpr int kRows = quarvelo::HallOfFame::kRanks;
    std::array<wxStaticText*, kRows> m_nameLabels{};
    std::array<wxStaticText*, kRows> m_vekLabels{};
    std::array<wxStaticText*, kRows> m_timeLabels{};
    wxFlexGridSizer* m_grid;
    wxRadioBox* m_attributesBox;
    wxRadioBox* m_variantsBox;
    // 0-based: attributes - 1 and variants - 1 of the shown table.
    int m_shownAttributes = 4;
    int m_shownVariants = 3;
    // ShowTable is showing the dialog modally.
    bool m_showing = false;

  private:
    void OnAttributes(wxCommandEvent& event);
    void OnVariants(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
    // Grows the dialog when a row has become wider than its column.
    void GrowToFit();

    quarvelo::HallOfFame m_records;
};
