// The deck's label.
#include "table/deck_label.h"

DeckLabel::DeckLabel(wxWindow* parent)
    : wxStaticText(parent, wxID_ANY, "stack\n0", wxDefaultPosition, wxDefaultSize,
                   wxALIGN_CENTRE | wxST_NO_AUTORESIZE) {}

void DeckLabel::ShowDeck(const quarvelo::Deck& deck) {
    const wxString text = wxString::FromUTF8(deck.LabelText());
    // Rewriting an unchanged label would only make GTK lay it out again.
    if (GetLabel() != text) {
        SetLabel(text);
    }
}
