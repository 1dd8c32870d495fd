// The deck's cards and its draw.
#include "core/deck.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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

int Deck::TimeAndRand() {
    const long long seconds = static_cast<long long>(std::time(nullptr));
    return static_cast<int>((seconds + std::rand() % 32768) % 32768);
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
    m_cards.clear();
    m_cards.resize(static_cast<size_t>(Size()));
    m_drawn = 0;
}

std::unique_ptr<Card> Deck::MakeCard(int index) const {
    return std::make_unique<Card>(CardValues(index, m_attributes, m_variants));
}

Card* Deck::Draw() {
    assert(!IsEmpty());
    const int size = Size();
    m_label = StackLabel(static_cast<double>(size - m_drawn - 1));

    if (!m_cards[m_drawn]) {
        m_cards[m_drawn] = MakeCard(m_drawn);
    }
    // Only the low 15 bits count, whatever an injected source returns.
    const int r = m_random() & 0x7fff;
    // 15 bits of r scale the remaining count in floating point; r <= 32767
    // keeps the position below size.
    const int p =
        m_drawn + static_cast<int>(static_cast<double>(size - m_drawn) * r * 0.000030517578125);
    if (!m_cards[p]) {
        m_cards[p] = MakeCard(p);
    }
    std::swap(m_cards[p], m_cards[m_drawn]);
    return m_cards[m_drawn++].get();
}

}  // namespace quarvelo
