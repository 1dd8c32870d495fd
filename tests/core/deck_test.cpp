// Deck: card values, the draw and the label.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <vector>

#include "core/deck.h"

namespace quarvelo {
namespace {

using Values = std::array<int, kMaxAttributes>;

// Checks how a deck numbers, draws and counts its cards, with the random numbers passed in by each
// test so that the result can be worked out. A card is known by its index, its values read as
// digits in base variants, and CardIndex turns a drawn card back into that number. Reset fills the
// deck and must come before the first Draw.
TEST(CardValuesTest, AreTheBaseVariantsDigitsMostSignificantFirst) {
    // Index 5 with four attributes and three variants is 1 * 3 + 2, so 0, 0, 1, 2; the places past
    // the fourth attribute stay 0.
    const struct {
        int index, attributes, variants;
        Values values;
    } cases[] = {
        {5, 4, 3, {0, 0, 1, 2, 0, 0, 0}}, {80, 4, 3, {2, 2, 2, 2, 0, 0, 0}},
        {0, 7, 5, {0, 0, 0, 0, 0, 0, 0}}, {78124, 7, 5, {4, 4, 4, 4, 4, 4, 4}},
        {3, 1, 5, {3, 0, 0, 0, 0, 0, 0}}, {0, 6, 1, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        Deck deck([] { return 0; });
        deck.Reset(c.attributes, c.variants);
        EXPECT_EQ(deck.MakeCard(c.index).m_values, c.values) << c.index;
        EXPECT_EQ(CardIndex(c.values, c.attributes, c.variants), c.index);
    }
}

TEST(DeckTest, NewAndClearedDecksAreEmptyAndShowZero) {
    Deck deck([] { return 0; });
    EXPECT_TRUE(deck.IsEmpty());
    EXPECT_EQ(deck.LabelText(), "stack\n0");
    deck.Reset(2, 3);
    // Leaves 8 of 9 cards, so the zero below must come from Clear and not from a label that never
    // changed.
    deck.Draw();
    deck.Clear();
    EXPECT_TRUE(deck.IsEmpty());
    EXPECT_EQ(deck.LabelText(), "stack\n0");
}

TEST(DeckTest, LabelCountsTheCardsLeftAfterEachDraw) {
    Deck deck([] { return 12345; });
    deck.Reset(4, 3);
    EXPECT_FALSE(deck.IsEmpty());
    EXPECT_EQ(deck.LabelText(), "stack\n0") << "Reset leaves the label alone";
    deck.Draw();
    EXPECT_EQ(deck.LabelText(), "stack\n80");
    for (int i = 1; i < 81; ++i) {
        EXPECT_FALSE(deck.IsEmpty());
        deck.Draw();
    }
    EXPECT_EQ(deck.LabelText(), "stack\n0");
    EXPECT_TRUE(deck.IsEmpty());

    deck.Reset(7, 5);
    deck.Draw();
    EXPECT_EQ(deck.LabelText(), "stack\n78124");
}

TEST(DeckTest, OneVariantHoldsOneCardOfZeros) {
    for (int attributes = 1; attributes <= kMaxAttributes; ++attributes) {
        Deck deck(Deck::SeededSource(static_cast<std::uint64_t>(attributes)));
        deck.Reset(attributes, 1);
        ASSERT_FALSE(deck.IsEmpty());
        EXPECT_EQ(deck.Draw().m_values, Values{});
        EXPECT_TRUE(deck.IsEmpty());
    }
}

TEST(DeckTest, ZeroRandomDrawsInOrder) {
    Deck deck([] { return 0; });
    deck.Reset(3, 3);
    // 3^3 cards; a random number of 0 takes the first card left, so they come in index order.
    for (int i = 0; i < 27; ++i) {
        EXPECT_EQ(CardIndex(deck.Draw().m_values, 3, 3), i);
    }
}

TEST(DeckTest, LargestRandomTakesTheLastPosition) {
    Deck deck([] { return 32767; });
    deck.Reset(4, 3);
    // trunc(81 * 32767 / 32768) is 80, the last card, and not 81, which would lie past the end.
    EXPECT_EQ(CardIndex(deck.Draw().m_values, 4, 3), 80);
    // Position 0's card moved to 80, so the next draw from 1..80 takes it.
    EXPECT_EQ(CardIndex(deck.Draw().m_values, 4, 3), 0);
}

TEST(DeckTest, EveryCardIsDrawnExactlyOnceWhateverTheRandomNumbers) {
    const struct {
        const char* name;
        Deck::RandomSource random;
    } sources[] = {
        {"zero", [] { return 0; }},
        {"max", [] { return 32767; }},
        {"out of range", [] { return -1; }},
        {"counter", [n = 0]() mutable { return (n += 7919) & 0x7fff; }},
        {"seeded", Deck::SeededSource(20240601)},
    };
    for (const auto& source : sources) {
        for (const auto& [attributes, variants] : {std::pair{4, 3}, {3, 5}, {7, 2}, {1, 4}}) {
            Deck deck(source.random);
            deck.Reset(attributes, variants);
            std::set<int> seen;
            while (!deck.IsEmpty()) {
                // The set drops repeats, so a card dealt twice within DeckSize draws leaves it
                // short of the full count.
                seen.insert(CardIndex(deck.Draw().m_values, attributes, variants));
            }
            EXPECT_EQ(static_cast<int>(seen.size()), DeckSize(attributes, variants))
                << source.name << " " << attributes << "x" << variants;
        }
    }
}

TEST(DeckTest, FifteenBitsReachOnly32768PositionsOfALargeDeck) {
    std::set<int> first;
    for (int r : {0, 1, 16384, 32767}) {
        Deck deck([r] { return r; });
        deck.Reset(7, 5);
        // A fresh deck lies in index order, so the first card's index is the position drawn: 1
        // gives 2, since 78125 / 32768 is 2.38, and 32767 gives 78122, so the last two cards
        // cannot come first.
        first.insert(CardIndex(deck.Draw().m_values, 7, 5));
    }
    // p = trunc(78125 * r / 32768): consecutive r skip positions.
    EXPECT_EQ(first, (std::set<int>{0, 2, 39062, 78122}));
}

// The draw's shape is fixed: r in 0..32767 from the source, position
// r/32768 of the remaining cards. A pinned source deals exactly these cards,
// recorded from the game's first version of the deck.
TEST(DeckTest, APinnedSourceDealsTheStoredSequence) {
    const struct {
        int attributes, variants;
        std::vector<int> first;
    } cases[] = {
        {4, 3, {73, 1, 31, 15, 80, 45, 2, 24, 50, 56, 10, 55, 46, 29, 36}},
        {7,
         5,
         {70888, 561, 29021, 12381, 77512, 41222, 26122, 18632, 45968, 51120, 353, 49139, 38944,
          18489, 26209}},
    };
    for (const auto& c : cases) {
        // The C++ standard fixes the numbers mt19937 gives for a seed, so the lists hold on every
        // platform. The first one masked to 15 bits is 29733, and trunc(81 * 29733 / 32768) is 73,
        // the first card of the 4x3 row.
        Deck deck(
            [random = std::mt19937(1)]() mutable { return static_cast<int>(random() & 0x7fff); });
        deck.Reset(c.attributes, c.variants);
        std::vector<int> dealt;
        for (size_t i = 0; i < c.first.size(); ++i) {
            dealt.push_back(CardIndex(deck.Draw().m_values, c.attributes, c.variants));
        }
        EXPECT_EQ(dealt, c.first) << c.attributes << "x" << c.variants;
    }
}

TEST(DeckTest, SeededSourcesGiveFifteenBitsAndDifferForNeighbouringSeeds) {
    // Neighbouring seeds, as clock readings a second apart would be, must
    // not give neighbouring numbers: those land on the same card.
    for (std::uint64_t seed : {0ull, 1ull, 1717171717ull, 0xffffffffull, ~0ull - 1}) {
        Deck::RandomSource first = Deck::SeededSource(seed);
        // The seed 0xffffffff crosses the 32-bit edge here, and ~0ull - 1 is the largest that can
        // be raised without wrapping to 0.
        Deck::RandomSource next = Deck::SeededSource(seed + 1);
        std::vector<int> a;
        std::vector<int> b;
        for (int i = 0; i < 16; ++i) {
            a.push_back(first());
            b.push_back(next());
            ASSERT_TRUE(a.back() >= 0 && a.back() <= 32767) << a.back();
        }
        int close = 0;
        for (int i = 0; i < 16; ++i) {
            // In a deck of 81 each position spans about 404 numbers, so two less than 64 apart
            // mostly pick the same card. One such pair in 16 may be chance.
            close += std::abs(a[i] - b[i]) < 64 ? 1 : 0;
        }
        EXPECT_LE(close, 1) << "seed " << seed;
    }
}

}  // namespace
}  // namespace quarvelo
