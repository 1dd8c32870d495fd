// DeckLabel: the deck as the main window shows it, a two-line label with the
// number of cards left in the session's deck.
#pragma once

#include <wx/stattext.h>

#include "core/deck.h"

class DeckLabel : public wxStaticText {
  public:
    explicit DeckLabel(wxWindow* parent);

    // Shows "stack\n" and the cards left after the deck's last draw.
    void ShowDeck(const quarvelo::Deck& deck);
};
