// Deck: the cards of one game, dealt one at a time by a partial
// Fisher-Yates shuffle. The window that shows its count is DeckLabel.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/card.h"

namespace quarvelo {

class Deck {
  public:
    // A source of the 15-bit random number r (0..32767) behind each draw.
    using RandomSource = std::function<int()>;

    // The game's own source: a generator seeded once, whose every seed starts
    // a sequence of its own. The program seeds it from the system's entropy
    // at start, so each run deals its own tables, however close together
    // runs start; tests and benchmarks pin the seed or the whole source.
    static RandomSource SeededSource(std::uint64_t seed);

    explicit Deck(RandomSource random);

    // An empty deck of one card that has already been drawn.
    void Clear();
    // A full, unshuffled deck of the setting.
    void Reset(int attributes, int variants);
    bool IsEmpty() const { return Size() <= m_drawn; }
    // The next card; only while !IsEmpty().
    Card Draw();
    // The card of index `index` in this deck's setting.
    Card MakeCard(int index) const;

    int Size() const { return DeckSize(m_attributes, m_variants); }
    int Drawn() const { return m_drawn; }
    int Attributes() const { return m_attributes; }
    int Variants() const { return m_variants; }
    // "stack\n" and the cards left after the last draw; Reset leaves it alone.
    const std::string& LabelText() const { return m_label; }

  private:
    int m_attributes = 1;
    int m_variants = 1;
    // The shuffle's order as card indices: the first m_drawn are dealt.
    std::vector<int> m_order;
    int m_drawn = 1;
    std::string m_label;
    RandomSource m_random;
};

}  // namespace quarvelo
