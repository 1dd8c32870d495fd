// HallOfFameDialog: the hall-of-fame dialog. It holds the records (quarvelo::HallOfFame),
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

class HallOfFameDialog : public wxDialog {
  public:
    static constexpr int kRows = quarvelo::HallOfFame::kRanks;

    // Reads the file, and tells about an old-format one right away. The
    // window itself, its rows and boxes are made only when it is first
    // shown: until then it is not a child of `parent`, and whoever made it
    // deletes it unless IsWindowCreated().
    explicit HallOfFameDialog(wxWindow* parent);
    bool IsWindowCreated() const { return GetHandle() != nullptr; }

    // Selects the table of the setting (1-based) and shows it modally. While
    // the dialog is already open (a game can end under it) it shows that
    // table there instead.
    void ShowTable(int attributes, int variants);
    // Whether a result would enter the table of the setting.
    bool Qualifies(int attributes, int variants, int veks, int timeMs) const;
    // Enters a result and rewrites the file. A failed save is reported
    // through the error log; the result stays in the records all the same.
    void AddScore(int attributes, int variants, const wxString& name, int veks, int timeMs);

    const quarvelo::HallOfFame& Records() const { return m_records; }

    // What the rows show, for tests: the setting (1-based), and per rank the
    // whole name (its label may show it shortened), the VEKs and the time.
    int ShownAttributes() const { return m_shownAttributes + 1; }
    int ShownVariants() const { return m_shownVariants + 1; }
    wxString ShownName(int rank) const;
    wxString ShownVeks(int rank) const;
    wxString ShownTime(int rank) const;
    // The controls, null until the dialog is first shown.
    wxRadioBox* AttributesBox() const { return m_attributesBox; }
    wxRadioBox* VariantsBox() const { return m_variantsBox; }
    wxStaticText* NameLabel(int rank) const { return m_nameLabels[rank]; }
    wxStaticText* VekLabel(int rank) const { return m_vekLabels[rank]; }
    wxStaticText* TimeLabel(int rank) const { return m_timeLabels[rank]; }
    // The widest a name label gets, in pixels; 0 until first shown.
    int NameWidth() const { return m_nameWidth; }

  private:
    // Creates the window at its place, then its rows, boxes and button.
    void CreateWindow();
    // Creates the rows, boxes and button and fits the dialog to them.
    void BuildWidgets();
    // Refills the rows from the shown table.
    void UpdateRows();
    void OnAttributes(wxCommandEvent& event);
    void OnVariants(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    wxWindow* m_owner;
    quarvelo::HallOfFame m_records;
    std::array<wxStaticText*, kRows> m_nameLabels{};
    std::array<wxStaticText*, kRows> m_vekLabels{};
    std::array<wxStaticText*, kRows> m_timeLabels{};
    // The whole display text of each shown name.
    std::array<wxString, kRows> m_shownNames;
    wxFlexGridSizer* m_grid = nullptr;
    wxRadioBox* m_attributesBox = nullptr;
    wxRadioBox* m_variantsBox = nullptr;
    int m_nameWidth = 0;
    // 0-based: attributes - 1 and variants - 1 of the shown table.
    int m_shownAttributes = 4;
    int m_shownVariants = 3;
    // ShowTable is showing the dialog modally.
    bool m_showing = false;
};
