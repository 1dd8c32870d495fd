// Card: one card of a VEK deck, nothing but its seven attribute values.
#pragma once

#include <array>

namespace quarvelo {

inline constexpr int kMaxAttributes = 7;
inline constexpr int kMaxVariants = 5;

struct Card {
    // Values in attribute order; attributes beyond the game's count hold 0.
    explicit Card(const std::array<int, kMaxAttributes>& values) : m_values(values) {}
    Card(int a0, int a1, int a2, int a3, int a4, int a5, int a6)
        : m_values{a0, a1, a2, a3, a4, a5, a6} {}

    const std::array<int, kMaxAttributes> m_values;
};

// Card index k's values are its base-`variants` digits, most significant
// first, in the first `attributes` attributes.
std::array<int, kMaxAttributes> CardValues(int index, int attributes, int variants);

// The inverse of CardValues: the index of the card with these values.
int CardIndex(const std::array<int, kMaxAttributes>& values, int attributes, int variants);

// variants to the power attributes: the number of cards in a deck.
int DeckSize(int attributes, int variants);

}  // namespace quarvelo
