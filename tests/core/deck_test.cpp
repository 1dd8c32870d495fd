// Deck: card values, the draw and the label.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/deck.h"

namespace quarvelo {
namespace {

using Values = std::array<int, kMaxAttributes>;

TEST(CardValuesTest, AreTheBaseVariantsDigitsMostSignificantFirst) {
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
        EXPECT_EQ(deck.MakeCard(c.index)->m_values, c.values) << c.index;
        EXPECT_EQ(CardIndex(c.values, c.attributes, c.variants), c.index);
    }
}

TEST(DeckTest, NewAndClearedDecksAreEmptyAndShowZero) {
    Deck deck;
    EXPECT_TRUE(deck.IsEmpty());
    EXPECT_EQ(deck.LabelText(), "stack\n0");
    deck.Reset(2, 3);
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
        Deck deck;
        deck.Reset(attributes, 1);
        ASSERT_FALSE(deck.IsEmpty());
        EXPECT_EQ(deck.Draw()->m_values, Values{});
        EXPECT_TRUE(deck.IsEmpty());
    }
}

TEST(DeckTest, ZeroRandomDrawsInOrder) {
    Deck deck([] { return 0; });
    deck.Reset(3, 3);
    for (int i = 0; i < 27; ++i) {
        EXPECT_EQ(CardIndex(deck.Draw()->m_values, 3, 3), i);
    }
}

TEST(DeckTest, LargestRandomTakesTheLastPosition) {
    Deck deck([] { return 32767; });
    deck.Reset(4, 3);
    EXPECT_EQ(CardIndex(deck.Draw()->m_values, 4, 3), 80);
    // Position 0's card moved to 80, so the next draw from 1..80 takes it.
    EXPECT_EQ(CardIndex(deck.Draw()->m_values, 4, 3), 0);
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
        {"time and rand", Deck::TimeAndRand},
    };
    for (const auto& source : sources) {
        for (const auto& [attributes, variants] : {std::pair{4, 3}, {3, 5}, {7, 2}, {1, 4}}) {
            Deck deck(source.random);
            deck.Reset(attributes, variants);
            std::set<int> seen;
            while (!deck.IsEmpty()) {
                seen.insert(CardIndex(deck.Draw()->m_values, attributes, variants));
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
        first.insert(CardIndex(deck.Draw()->m_values, 7, 5));
    }
    // p = trunc(78125 * r / 32768): consecutive r skip positions.
    EXPECT_EQ(first, (std::set<int>{0, 2, 39062, 78122}));
}

}  // namespace
}  // namespace quarvelo
