// The deck's cards and its draw.
#include "core/deck.h"

#include <cassert>
#include <cstdio>
#include <numeric>
#include <random>
#include <utility>

namespace quarvelo {

namespace {

int Power(int base, int exponent) {
    int result = 1;
    for (int i = 0; i < exponent; ++i) {
        result *= base;
    }
    return result;
}

std::string StackLabel(double count) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "stack\n%g", count);
    return buffer;
}

}  // namespace

int DeckSize(int attributes, int variants) {
    return Power(variants, attributes);
}

std::array<int, kMaxAttributes> CardValues(int index, int attributes, int variants) {
    std::array<int, kMaxAttributes> values{};
    for (int a = 0; a < attributes; ++a) {
        const int d = Power(variants, attributes - 1 - a);
        values[a] = index / d;
        index %= d;
    }
    return values;
}

int CardIndex(const std::array<int, kMaxAttributes>& values, int attributes, int variants) {
    int index = 0;
    for (int a = 0; a < attributes; ++a) {
        index = index * variants + values[a];
    }
    return index;
}

Deck::RandomSource Deck::SeededSource(std::uint64_t seed) {
    // The seed sequence spreads both halves of the seed over the whole
    // state, so neighbouring seeds (two clock readings a second apart, say)
    // start unrelated sequences.
    std::seed_seq sequence{static_cast<std::uint32_t>(seed),
                           static_cast<std::uint32_t>(seed >> 32)};
    return [generator = std::mt19937(sequence)]() mutable {
        return static_cast<int>(generator() >> 17);
    };
}

Deck::Deck(RandomSource random) : m_random(std::move(random)) {
    Clear();
}

void Deck::Clear() {
    m_drawn = 1;
    m_attributes = 1;
    m_variants = 1;
    m_label = StackLabel(0);
}

void Deck::Reset(int attributes, int variants) {
    assert(attributes >= 1 && attributes <= kMaxAttributes);
    assert(variants >= 1 && variants <= kMaxVariants);
    m_attributes = attributes;
    m_variants = variants;
    m_order.resize(static_cast<size_t>(Size()));
    std::iota(m_order.begin(), m_order.end(), 0);
    m_drawn = 0;
}

Card Deck::MakeCard(int index) const {
    return Card(CardValues(index, m_attributes, m_variants));
}

Card Deck::Draw() {
    assert(!IsEmpty());
    const int size = Size();
    m_label = StackLabel(static_cast<double>(size - m_drawn - 1));

    // Only the low 15 bits count, whatever an injected source returns.
    const int r = m_random() & 0x7fff;
    // 15 bits of r scale the remaining count in floating point; r <= 32767
    // keeps the position below size.
    const int p =
        m_drawn + static_cast<int>(static_cast<double>(size - m_drawn) * r * 0.000030517578125);
    std::swap(m_order[p], m_order[m_drawn]);
    return MakeCard(m_order[m_drawn++]);
}

}  // namespace quarvelo
