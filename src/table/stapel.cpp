// The deck's label.
#include "table/stapel.h"

#include <utility>

// Shows a deck as a static text: Clear and Draw each change the deck first, then copy its label
// text into the control.
Stapel::Stapel(wxWindow* parent, quarvelo::Deck::RandomSource random)
    : wxStaticText(parent, wxID_ANY, "stack\n0", wxDefaultPosition, wxDefaultSize,
                   wxALIGN_CENTRE | wxST_NO_AUTORESIZE),
      m_deck(std::move(random)) {
    Clear();
}

void Stapel::Clear() {
    m_deck.Clear();
    SetLabel(m_deck.LabelText());
}

quarvelo::Kaart* Stapel::Draw() {
    quarvelo::Kaart* card = m_deck.Draw();
    // Read only after the draw; taken earlier, the text would lag one card behind.
    SetLabel(m_deck.LabelText());
    return card;
}
