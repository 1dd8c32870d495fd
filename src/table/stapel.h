// Stapel: the deck as the main window shows it, a two-line label with the
// number of cards left, over the Deck that holds and deals the cards.
#pragma once

#include <wx/stattext.h>

#include "core/deck.h"

class Stapel : public wxStaticText {
  public:
    explicit Stapel(wxWindow* parent,
                    quarvelo::Deck::RandomSource random = quarvelo::Deck::TimeAndRand);

    void Clear();
    void Reset(int attributes, int variants) { m_deck.Reset(attributes, variants); }
    bool IsEmpty() const { return m_deck.IsEmpty(); }
    quarvelo::Kaart* Draw();

  private:
    quarvelo::Deck m_deck;
};
