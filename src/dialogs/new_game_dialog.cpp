// The new-game dialog.
#include "dialogs/new_game_dialog.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "accessibility/accessible.h"
#include "core/statistics.h"
#include "dialogs/dialog_layout.h"

namespace {

// Lets the player pick the two settings of a game and shows statistics for the current pick. The
// constructor takes the starting values, builds the controls and fills the summary before laying
// everything out. From then on each change of a radio box, or a press of "Classical Vek", updates
// m_attributes and m_variants and runs UpdateSummary, which reads those two members rather than
// the boxes. "Play!" and "Cancel" just end the modal loop with different codes, so the choice is
// already in the members by then.
enum {
    kAttributesId = 0,
    kVariantsId = 1,
    kClassicalId = 2,
    kPlayId = 3,
    kCancelId = 4,
};

}  // namespace

NewGameDialog::NewGameDialog(wxWindow* parent, int attributes, int variants)
    : wxDialog(parent, wxID_ANY, "Quarvelo version 1.0 - New Game", wxPoint(120, 120),
               wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_attributes(attributes),
      m_variants(variants) {
    // Everything but the buttons scrolls, should a small screen with large
    // text have too little room for it.
    m_area = MakeScrolledArea(this);
    auto* contents = new wxBoxSizer(wxVERTICAL);
    auto* introduction =
        new wxStaticText(m_area, wxID_ANY,
                         "In Quarvelo you can adjust two parameters that define which cards "
                         "will occur in the game.\nPlease take a look at the help files for "
                         "more information.");
    contents->Add(introduction, wxSizerFlags().Border(wxALL, 5));

    // Settings count from 1 and radio selections from 0, so 4 attributes selects button 3.
    m_attributesBox =
        MakeChoiceBox(m_area, kAttributesId, "number of attributes", 7, m_attributes - 1);
    contents->Add(m_attributesBox, wxSizerFlags().Border(wxALL, 5).Expand());
    m_variantsBox = MakeChoiceBox(m_area, kVariantsId, "number of variants", 5, m_variants - 1);
    contents->Add(m_variantsBox, wxSizerFlags().Border(wxALL, 5).Expand());
    accessibility::SetRole(this, accessibility::Role::Dialog);
    accessibility::NameChoices(m_attributesBox, "attribute", "attributes");
    accessibility::NameChoices(m_variantsBox, "variant", "variants");

    auto* summary = new wxStaticBoxSizer(wxHORIZONTAL, m_area, "summary");
    m_summaryText = new wxStaticText(summary->GetStaticBox(), wxID_ANY, "");
    // The label must exist by now, and its text goes in ahead of LayOutScrolled, which is handed
    // this label.
    UpdateSummary();
    summary->Add(m_summaryText, wxSizerFlags().Border(wxALL, 5));
    contents->Add(summary, wxSizerFlags().Border(wxALL, 5).Expand());

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kClassicalId, "Classical Vek"),
                 wxSizerFlags().Border(wxALL, 5));
    // The stretching spacer takes up the spare width, which keeps "Play!" and "Cancel" at the
    // right edge.
    buttons->Add(1, 1, wxSizerFlags(1).Expand());
    auto* play = new wxButton(this, kPlayId, "Play!");
    play->SetDefault();
    buttons->Add(play, wxSizerFlags().Border(wxALL, 5));
    buttons->Add(new wxButton(this, kCancelId, "Cancel"), wxSizerFlags().Border(wxALL, 5));

    // Escape and the close box answer like "Cancel": no game.
    SetEscapeId(kCancelId);
    LayOutScrolled(this, m_area, contents, buttons, {introduction, m_summaryText},
                   wxPoint(120, 120));

    // The radio boxes sit inside m_area, but their command events propagate up to the dialog, so
    // binding here by identifier catches them.
    Bind(wxEVT_RADIOBOX, &NewGameDialog::OnAttributes, this, kAttributesId);
    Bind(wxEVT_RADIOBOX, &NewGameDialog::OnVariants, this, kVariantsId);
    Bind(wxEVT_BUTTON, &NewGameDialog::OnClassical, this, kClassicalId);
    Bind(wxEVT_BUTTON, &NewGameDialog::OnPlay, this, kPlayId);
    Bind(wxEVT_BUTTON, &NewGameDialog::OnCancel, this, kCancelId);
}

void NewGameDialog::UpdateSummary() {
    const wxString summary = wxString::FromUTF8(quarvelo::SummaryText(m_attributes, m_variants));
    // The label is still empty during construction, so opening the dialog announces nothing. The
    // test has to come before SetLabel below.
    if (!m_summaryText->GetLabel().empty()) {
        // A change of the setting: the player hears what it means.
        wxString words = summary;
        // Blank lines go first; otherwise the next replacement would turn each into ". . ".
        words.Replace("\n\n", " ");
        words.Replace("\n", ". ");
        accessibility::Announce(this, words);
    }
    m_summaryText->SetLabel(summary);
    // A longer summary (7 attributes with 5 variants has a long combination
    // count) must not be cut off.
    GrowToFit(this, m_area, m_summaryText);
}

// The event carries the 0-based button: the third one gives 2, stored as 3 attributes.
void NewGameDialog::OnAttributes(wxCommandEvent& event) {
    m_attributes = event.GetInt() + 1;
    UpdateSummary();
}

void NewGameDialog::OnVariants(wxCommandEvent& event) {
    m_variants = event.GetInt() + 1;
    UpdateSummary();
}

void NewGameDialog::OnClassical(wxCommandEvent&) {
    m_attributes = 4;
    m_variants = 3;
    // SetSelection sends no radio box event, so the members are set above and the summary is
    // refreshed by hand, once for both changes.
    m_attributesBox->SetSelection(3);
    m_variantsBox->SetSelection(2);
    UpdateSummary();
}

void NewGameDialog::OnPlay(wxCommandEvent&) {
    EndIfModal(this, wxID_OK);
}

// The members keep whatever was last selected, so a caller must check ShowModal's result before
// using them.
void NewGameDialog::OnCancel(wxCommandEvent&) {
    EndIfModal(this, wxID_CANCEL);
}
