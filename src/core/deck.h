// Deck: the cards of one game, dealt one at a time by a partial
// Fisher-Yates shuffle. The window that shows its count is DeckLabel.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/card.h"

namespace quarvelo {

class Deck {
  public:
    // A source of the 15-bit random number r (0..32767) behind each draw.
    using RandomSource = std::function<int()>;

    // The game's own source: the time in whole seconds plus the next value of
    // the never-seeded rand(), so runs differ by their start time only.
    static int TimeAndRand();

    explicit Deck(RandomSource random = TimeAndRand);

    // An empty deck of one card that has already been drawn.
    void Clear();
    // A full, unshuffled deck; cards are made when a draw first reaches them.
    void Reset(int attributes, int variants);
    bool IsEmpty() const { return Size() <= m_drawn; }
    // The next card; only while !IsEmpty(). The deck keeps owning it.
    Card* Draw();
    std::unique_ptr<Card> MakeCard(int index) const;

    int Size() const { return DeckSize(m_attributes, m_variants); }
    int Drawn() const { return m_drawn; }
    int Attributes() const { return m_attributes; }
    int Variants() const { return m_variants; }
    // "stack\n" and the cards left after the last draw; Reset leaves it alone.
    const std::string& LabelText() const { return m_label; }

  private:
    int m_attributes = 1;
    int m_variants = 1;
    std::vector<std::unique_ptr<Card>> m_cards;
    int m_drawn = 1;
    std::string m_label;
    RandomSource m_random;
};

}  // namespace quarvelo
