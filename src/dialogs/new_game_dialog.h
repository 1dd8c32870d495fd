// NewGameDialog: the modal dialog in which the player chooses the attributes and
// variants of the next game, with the statistics of the choice.
#pragma once

#include <wx/dialog.h>

class wxCommandEvent;
class wxRadioBox;
class wxScrolledWindow;
class wxStaticText;

class NewGameDialog : public wxDialog {
  public:
    // The current settings: attributes 1..7, variants 1..5.
    NewGameDialog(wxWindow* parent, int attributes, int variants);

    // ShowModal() returns wxID_OK after "Play!" (or Enter) and wxID_CANCEL
    // after "Cancel", Escape or the close box; the choice, 1-based, is then:
    int Attributes() const { return m_attributes; }
    int Variants() const { return m_variants; }

    // The controls, for tests that look at them or click them.
    wxRadioBox* AttributesBox() const { return m_attributesBox; }
    wxRadioBox* VariantsBox() const { return m_variantsBox; }
    wxStaticText* SummaryText() const { return m_summaryText; }

  private:
    // Shows the statistics of m_attributes and m_variants.
    void UpdateSummary();

    void OnAttributes(wxCommandEvent& event);
    void OnVariants(wxCommandEvent& event);
    void OnClassical(wxCommandEvent& event);
    void OnPlay(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    int m_attributes;
    int m_variants;
    // What scrolls: every control but the buttons.
    wxScrolledWindow* m_area = nullptr;
    wxRadioBox* m_attributesBox = nullptr;
    wxRadioBox* m_variantsBox = nullptr;
    wxStaticText* m_summaryText = nullptr;
};
