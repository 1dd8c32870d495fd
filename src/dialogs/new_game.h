// NewGame: the modal dialog in which the player chooses the attributes and
// variants of the next game, with the statistics of the choice.
#pragma once

#include <wx/dialog.h>

class wxCommandEvent;
class wxRadioBox;
class wxStaticText;

class NewGame : public wxDialog {
  public:
    // The current settings: attributes 1..7, variants 1..5.
    NewGame(wxWindow* parent, int attributes, int variants);

    // The choice, once ShowModal has returned wxID_OK ("Play!").
    int Attributes() const { return m_attributes; }
    int Variants() const { return m_variants; }
    wxRadioBox* AttributesBox() const { return m_attributesBox; }
    wxRadioBox* VariantsBox() const { return m_variantsBox; }

    // Shows the statistics of m_attributes and m_variants.
    void UpdateSummary();

    // The choice; the caller takes it when m_accepted is set ("Play!").
    int m_attributes;
    int m_variants;
    bool m_accepted = false;

    wxRadioBox* m_attributesBox;
    wxRadioBox* m_variantsBox;
    wxStaticText* m_summaryText;

  private:
    void OnAttributes(wxCommandEvent& event);
    void OnVariants(wxCommandEvent& event);
    void OnClassical(wxCommandEvent& event);
    void OnPlay(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
};
