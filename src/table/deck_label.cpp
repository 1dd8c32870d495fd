// The deck's label.
#include "table/deck_label.h"

#include "accessibility/accessible.h"

namespace {

// The label's name for a screen reader, on one line and saying what it
// counts.
wxString SpokenName(int cards) {
    return wxString::Format("cards in the stack: %d", cards);
}

}  // namespace

DeckLabel::DeckLabel(wxWindow* parent)
    : wxStaticText(parent, wxID_ANY, "stack\n0", wxDefaultPosition, wxDefaultSize,
                   wxALIGN_CENTRE | wxST_NO_AUTORESIZE) {
    accessibility::SetName(this, SpokenName(0));
}

void DeckLabel::ShowDeck(const quarvelo::Deck& deck) {
    const wxString text = wxString::FromUTF8(deck.LabelText());
    // Rewriting an unchanged label would only make GTK lay it out again.
    if (GetLabel() != text) {
        SetLabel(text);
        accessibility::SetName(this, SpokenName(deck.Size() - deck.Drawn()));
    }
}
