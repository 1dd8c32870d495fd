// Card: one card of a VEK deck, nothing but its seven attribute values. A
// small value: copied, assigned and compared like the numbers it holds.
#pragma once

#include <array>
#include <compare>

namespace quarvelo {

inline constexpr int kMaxAttributes = 7;
inline constexpr int kMaxVariants = 5;

struct Card {
    // The card of all zeros.
    constexpr Card() = default;
    constexpr explicit Card(const std::array<int, kMaxAttributes>& values) : m_values(values) {}
    constexpr Card(int a0, int a1, int a2, int a3, int a4, int a5, int a6)
        : m_values{a0, a1, a2, a3, a4, a5, a6} {}

    friend constexpr auto operator<=>(const Card&, const Card&) = default;

    // Values in attribute order; attributes beyond the game's count hold 0.
    std::array<int, kMaxAttributes> m_values{};
};

// Card index k's values are its base-`variants` digits, most significant
// first, in the first `attributes` attributes.
std::array<int, kMaxAttributes> CardValues(int index, int attributes, int variants);

// The inverse of CardValues: the index of the card with these values.
int CardIndex(const std::array<int, kMaxAttributes>& values, int attributes, int variants);

// variants to the power attributes: the number of cards in a deck.
int DeckSize(int attributes, int variants);

}  // namespace quarvelo
