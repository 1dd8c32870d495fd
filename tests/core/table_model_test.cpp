// TableModel: the VEK list, the selection rules, removal and compaction.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "core/deck.h"
#include "core/table_model.h"
#include "reference_table.h"

namespace quarvelo {
namespace {

// The card of these values; the rest of the seven are 0.
Card Make(std::array<int, kMaxAttributes> values) {
    return Card(values);
}

// Copies the list with its gaps: a free entry, for which VekAt gives null, becomes an empty
// vector. Comparing two such copies therefore checks the position of each VEK and the capacity as
// well, not just which VEKs exist.
std::vector<std::vector<int>> ListOf(const TableModel& table) {
    std::vector<std::vector<int>> list(static_cast<size_t>(table.VekListCapacity()));
    for (int entry = 0; entry < table.VekListCapacity(); ++entry) {
        if (const int* slots = table.VekAt(entry)) {
            list[entry].assign(slots, slots + table.Variants());
        }
    }
    return list;
}

// Counts ordered rows of cards. In each attribute the values are all equal in `variants` ways or
// all different in variants! ways, which multiplies over the attributes. Rows that repeat one card
// are subtracted, and the rest is divided by the variants! orders of the same cards. For 4x3 this
// is (9^4 - 3^4) / 6 = 1080. With one variant the two cases coincide and the formula does not
// apply.
long long FullDeckVeks(int attributes, int variants) {
    long long factorial = 1;
    for (int i = 2; i <= variants; ++i) {
        factorial *= i;
    }
    long long all = 1;
    long long same = 1;
    for (int a = 0; a < attributes; ++a) {
        all *= variants + factorial;
        same *= variants;
    }
    return (all - same) / factorial;
}

TEST(TableModelTest, SlotsGrowByTenAndClearKeepsThem) {
    // A constant source makes the order of the cards the same on every run.
    Deck deck([] { return 0; });
    deck.Reset(4, 3);
    TableModel table(4, 3);
    EXPECT_EQ(table.SlotCount(), 0);
    table.AddCard(deck.Draw());
    EXPECT_EQ(table.SlotCount(), 10);
    EXPECT_EQ(table.CardAt(0)->m_values[3], 0);
    // Brings the table to eleven cards, one more than the first ten slots hold.
    for (int i = 1; i < 11; ++i) {
        table.AddCard(deck.Draw());
    }
    EXPECT_EQ(table.SlotCount(), 20);
    EXPECT_EQ(table.CardCount(), 11);
    EXPECT_GT(table.VekCount(), 0);

    table.SelectCard(3);
    table.Clear();
    // Clear empties the slots but keeps their number, whereas the VEK list gives up its whole
    // capacity.
    EXPECT_EQ(table.SlotCount(), 20);
    EXPECT_EQ(table.CardCount(), 0);
    EXPECT_EQ(table.VekCount(), 0);
    EXPECT_EQ(table.SelectedCount(), 0);
    EXPECT_FALSE(table.IsSelected(3));
    EXPECT_EQ(table.VekListCapacity(), 0);
    EXPECT_EQ(table.VekLabelText(), "VEKs on table\n0");
}

TEST(TableModelTest, TheRuleAcceptsAllEqualOrAllDifferent) {
    using V = std::array<int, kMaxAttributes>;
    // Only the first `attributes` values of a card take part. In the third case attribute 2 reads
    // 0, 0, 1, neither all equal nor all different, and that alone spoils the VEK. In the second
    // case of 3x4 the last attribute reads 2, 3, 0, 0 and fails through its repeated 0.
    const struct {
        int attributes, variants;
        std::vector<V> cards;
        int veks;
    } cases[] = {
        {4, 3, {{0, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, 2, 2}}, 1},
        {4, 3, {{0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 2}}, 1},
        {4, 3, {{0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 2}}, 0},
        {3, 4, {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}}, 1},
        {3, 4, {{0, 1, 2}, {1, 2, 3}, {2, 3, 0}, {3, 0, 1}}, 1},
        {3, 4, {{0, 1, 2}, {1, 2, 3}, {2, 3, 0}, {3, 0, 0}}, 0},
        {2, 5, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 1},
        {2, 5, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}}, 0},
        {5, 2, {{0, 1, 0, 1, 0}, {1, 1, 0, 0, 1}}, 1},
        {7, 1, {{0}}, 1},
    };
    for (const auto& c : cases) {
        TableModel table(c.attributes, c.variants);
        for (const auto& values : c.cards) {
            table.AddCard(Make(values));
        }
        EXPECT_EQ(table.VekCount(), c.veks) << c.attributes << "x" << c.variants;
    }
}

TEST(TableModelTest, FullDecksHoldTheFormulasCount) {
    for (int variants = 1; variants <= kMaxVariants; ++variants) {
        for (int attributes = 1; attributes <= kMaxAttributes; ++attributes) {
            // The largest deck that still runs is 4^5 = 1024 cards; 3^7 = 2187 and 4^6 = 4096 are
            // already skipped.
            if (DeckSize(attributes, variants) > 1024) {
                continue;
            }
            // Every setting gets its own seed and thus its own order. The final count may not
            // depend on that order, as it covers the whole deck.
            Deck deck(Deck::SeededSource(static_cast<std::uint64_t>(attributes * 10 + variants)));
            deck.Reset(attributes, variants);
            TableModel table(attributes, variants);
            while (!deck.IsEmpty()) {
                table.AddCard(deck.Draw());
            }
            // The deck of a single variant is one card, which is a VEK by itself. The formula
            // would count 2^attributes - 1 here.
            const long long expected = variants == 1 ? 1 : FullDeckVeks(attributes, variants);
            EXPECT_EQ(table.VekCount(), expected) << attributes << "x" << variants;
        }
    }
    EXPECT_EQ(FullDeckVeks(4, 3), 1080);
}

TEST(TableModelTest, ListOrderIsNewCardFirstThenPartnersInSlotOrder) {
    TableModel table(2, 3);
    // Slots 0..3 hold (0,0) (0,1) (1,0) (2,2); (0,2) then completes
    // (0,0)+(0,1) and (1,0)+(2,2)... in partner order.
    for (auto v : {std::array{0, 0, 0, 0, 0, 0, 0},
                   {0, 1, 0, 0, 0, 0, 0},
                   {1, 0, 0, 0, 0, 0, 0},
                   {2, 1, 0, 0, 0, 0, 0}}) {
        table.AddCard(Make(v));
    }
    EXPECT_EQ(table.VekCount(), 0);
    table.AddCard(Make({0, 2, 0, 0, 0, 0, 0}));
    // The new card in slot 4 is (0,2). With (0,0) and (0,1) it shares attribute 0 and completes
    // attribute 1; with (1,0) and (2,1) both attributes are all different. The lowest partner slot
    // decides the order, and the list grows by ten entries at once, hence the eight empty ones.
    EXPECT_EQ(ListOf(table), (std::vector<std::vector<int>>{
                                 {4, 0, 1}, {4, 2, 3}, {}, {}, {}, {}, {}, {}, {}, {}}));
}

TEST(TableModelTest, LabelFollowsEveryCardAndRemoval) {
    // With one attribute and two variants, the two cards of the deck are the smallest VEK that
    // takes more than one card.
    TableModel table(1, 2);
    EXPECT_EQ(table.VekLabelText(), "VEKs on table\n0");
    table.AddCard(Make({0}));
    EXPECT_EQ(table.VekLabelText(), "VEKs on table\n0");
    table.AddCard(Make({1}));
    EXPECT_EQ(table.VekLabelText(), "VEKs on table\n1");
    table.SelectCard(0);
    table.SelectCard(1);
    table.RemoveSelectedCards();
    EXPECT_EQ(table.VekLabelText(), "VEKs on table\n0");
}

// Random games played on both the table and the plain reference, in every
// setting, checking after every step that the lists match entry for entry.
struct Setting {
    int attributes;
    int variants;
};

// Decks up to a size are played to their end; larger ones for a bounded
// number of turns, in which their tables still grow to hundreds of cards,
// compact and reuse list entries. The sanitizer build, a Debug build, runs
// the literal search about a hundred times slower; it plays the opening deal,
// a reveal and a taken VEK of the large decks.
#ifdef NDEBUG
constexpr int kWholeGameDeck = 2187;
constexpr int kTurnsOfALargeDeck = 30;
#else
// 1024 still covers 4^5, while 3^7 = 2187 falls under the limited number of turns here.
constexpr int kWholeGameDeck = 1024;
constexpr int kTurnsOfALargeDeck = 2;
#endif

class ReferenceGameTest : public testing::TestWithParam<Setting> {};

TEST_P(ReferenceGameTest, IncrementalListMatchesTheReference) {
    const Setting setting = GetParam();
    // The seed follows from the setting, 1043 for 4x3, so each setting plays a game of its own
    // that can be repeated.
    const unsigned seed = 1000u + static_cast<unsigned>(setting.attributes * 10 + setting.variants);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    // The mask keeps the value between 0 and 32767; a full 32-bit output could turn negative in an
    // int. The deck refers to the same generator that later picks the VEKs, so draws and picks
    // share one sequence, and an extra call anywhere changes the rest of the game.
    Deck deck([&random] { return static_cast<int>(random() & 0x7fff); });
    deck.Reset(setting.attributes, setting.variants);
    TableModel table(setting.attributes, setting.variants);
    reference::ReferenceTable reference(setting.attributes, setting.variants);

    // A failed ASSERT leaves this lambda, not the test. The turn loop therefore asks
    // HasFatalFailure() itself, so that it does not go on with tables that have already drifted
    // apart.
    auto check = [&](const char* step) {
        ASSERT_EQ(table.VekCount(), reference.VekCount()) << step;
        ASSERT_EQ(ListOf(table), reference.VekList()) << step;
        ASSERT_EQ(table.SlotCount(), reference.SlotCount()) << step;
        for (int slot = 0; slot < reference.SlotCount(); ++slot) {
            ASSERT_EQ(table.CardAt(slot), reference.CardAt(slot)) << step << " slot " << slot;
        }
    };
    // Deals `variants` cards at a time until a VEK lies on the table or the deck runs out. It adds
    // nothing if there is a VEK already, so with three variants the table grows by three cards or
    // not at all, except at the end of the deck.
    auto deal = [&] {
        while (table.VekCount() == 0 && !deck.IsEmpty()) {
            for (int k = 0; k < setting.variants && !deck.IsEmpty(); ++k) {
                const Card card = deck.Draw();
                table.AddCard(card);
                reference.AddCard(card);
                check("add");
            }
        }
    };
    // What the game does once a VEK has left the table.
    auto afterTaken = [&] {
        check("remove");
        deal();
        table.Compact();
        reference.Compact();
        check("compact");
    };

    const bool wholeGame = deck.Size() <= kWholeGameDeck;
    deal();
    for (int turn = 0;
         table.VekCount() > 0 && (wholeGame || turn < kTurnsOfALargeDeck) && !HasFatalFailure();
         ++turn) {
        std::vector<int> entries;
        // Removals leave holes in the list, so the entries in use are gathered first. Picking
        // directly from the capacity could hit a free entry, where VekAt gives null.
        for (int e = 0; e < table.VekListCapacity(); ++e) {
            if (table.VekAt(e)) {
                entries.push_back(e);
            }
        }
        if (turn % 3 == 0) {
            // Reveal, now and then over a card the player had started with;
            // the VEK in the lowest entry leaves, that card stays.
            if (turn % 2 == 1) {
                // Happens on turns 3, 9, 15 and so on. The last cell holds a card because the
                // previous turn ended with a compaction.
                table.SelectCard(table.CellCount() - 1);
            }
            table.RevealVek();
            const int* first = table.VekAt(entries.front());
            for (int slot : std::vector<int>(first, first + setting.variants)) {
                reference.RemoveCard(slot);
            }
        } else {
            // Take a VEK from somewhere in the list, as a player would.
            const int* vek = table.VekAt(entries[random() % entries.size()]);
            // The slots are copied into a vector of their own, so the loop does not read the
            // table's list while SelectCard changes the table.
            for (int slot : std::vector<int>(vek, vek + setting.variants)) {
                table.SelectCard(slot);
                reference.RemoveCard(slot);
            }
            // Any VEK in the list must also pass the selection rules, which judge the cards one by
            // one as they are picked.
            ASSERT_TRUE(table.SelectionValid());
        }
        // Until here the table has only marked the cards, while the reference has already removed
        // them. The two can be compared again after this call, not before.
        table.RemoveSelectedCards();
        afterTaken();
        for (int slot = 0; slot < table.SlotCount(); ++slot) {
            // Covers the extra card chosen before a reveal too: its mark must be gone even though
            // the card stays on the table.
            ASSERT_FALSE(table.IsSelected(slot)) << "turn " << turn << " slot " << slot;
        }
    }
    // Dealing goes on while there is no VEK, so a complete game can end only with an empty deck
    // and no VEK left.
    if (wholeGame) {
        EXPECT_TRUE(deck.IsEmpty());
        EXPECT_EQ(table.VekCount(), 0);
    }
}

std::vector<Setting> AllSettings() {
    std::vector<Setting> settings;
    for (int attributes = 1; attributes <= kMaxAttributes; ++attributes) {
        for (int variants = 1; variants <= kMaxVariants; ++variants) {
            settings.push_back({attributes, variants});
        }
    }
    return settings;
}

INSTANTIATE_TEST_SUITE_P(AllSettings, ReferenceGameTest, testing::ValuesIn(AllSettings()),
                         [](const testing::TestParamInfo<Setting>& info) {
                             // The generated names must be unique and made of letters, digits and
                             // underscores, which "4x3" satisfies.
                             return std::to_string(info.param.attributes) + "x" +
                                    std::to_string(info.param.variants);
                         });

class SelectionTest : public testing::Test {
  protected:
    // The cards go onto a fresh table in the given order, so the index in `values` is the slot
    // number that the tests use.
    void SetUpTable(int attributes, int variants,
                    std::vector<std::array<int, kMaxAttributes>> values) {
        m_table = std::make_unique<TableModel>(attributes, variants);
        for (const auto& v : values) {
            m_table->AddCard(Make(v));
        }
    }
    std::unique_ptr<TableModel> m_table;
};

TEST_F(SelectionTest, ThreeVariantsJudgeOnTheThirdCard) {
    SetUpTable(4, 3, {{0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 2}, {0, 0, 0, 2}});
    m_table->SelectCard(0);
    m_table->SelectCard(1);
    EXPECT_TRUE(m_table->SelectionValid());
    // The first two cards agree on 0 in attributes 0 to 2 and differ in attribute 3, which is
    // marked -1 like the three unused attributes. Card 2 then breaks the rule with its 1 in
    // attribute 2, where 0 is common.
    EXPECT_EQ(m_table->Common(), (std::array<int, 7>{0, 0, 0, -1, -1, -1, -1}));
    m_table->SelectCard(2);
    EXPECT_FALSE(m_table->SelectionValid());
    m_table->DeselectCard(2);
    EXPECT_TRUE(m_table->SelectionValid());
    m_table->SelectCard(3);
    EXPECT_TRUE(m_table->SelectionValid());
    // The selection keeps the order of picking. Card 3 takes the third place that deselecting card
    // 2 had freed, and unused places hold -1.
    EXPECT_EQ(m_table->Selection(), (std::array<int, 5>{0, 1, 3, -1, -1}));
}

TEST_F(SelectionTest, FourVariantsTurnInvalidEarlyAndDeselectingTheCulpritHeals) {
    SetUpTable(2, 4, {{0, 0}, {1, 1}, {1, 2}, {2, 2}, {3, 3}});
    m_table->SelectCard(0);
    m_table->SelectCard(1);
    m_table->SelectCard(2);  // repeats value 1 in attribute 0
    EXPECT_FALSE(m_table->SelectionValid());
    EXPECT_EQ(m_table->SelectedCount(), 3);
    m_table->SelectCard(4);
    EXPECT_FALSE(m_table->SelectionValid()) << "the complete selection stays invalid";
    m_table->DeselectCard(2);
    EXPECT_TRUE(m_table->SelectionValid());
    // Taking a card out of the middle closes the gap: card 4 moves from the fourth place to the
    // third. Validity is judged afresh for the cards that remain, 0, 1 and 3 in both attributes.
    EXPECT_EQ(m_table->Selection(), (std::array<int, 5>{0, 1, 4, -1, -1}));
    m_table->SelectCard(3);
    EXPECT_TRUE(m_table->SelectionValid());
}

TEST_F(SelectionTest, DeselectingAnInnocentCardKeepsItInvalid) {
    SetUpTable(1, 5, {{0}, {1}, {1}, {2}, {3}});
    m_table->SelectCard(0);
    m_table->SelectCard(1);
    m_table->SelectCard(2);
    EXPECT_FALSE(m_table->SelectionValid());
    m_table->DeselectCard(0);  // 1 and 1 remain: equal pair sets common = 1
    EXPECT_TRUE(m_table->SelectionValid()) << "two cards are never invalid";
    m_table->SelectCard(3);
    // The remaining pair has the common value 1, and the new card has 2. Deselecting slot 1 then
    // leaves the values 1 and 2, a pair that can still become all different.
    EXPECT_FALSE(m_table->SelectionValid());
    m_table->DeselectCard(1);
    EXPECT_TRUE(m_table->SelectionValid());
}

TEST_F(SelectionTest, RemovingAVekDropsEveryVekSharingItsCards) {
    // Three of the four cards in a line, and a second line through card 0.
    SetUpTable(2, 3, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}});
    // The lines are {0,1,2} and {0,3,4}. Taking the first removes card 0, so the second must leave
    // the list although cards 3 and 4 stay on the table.
    EXPECT_EQ(m_table->VekCount(), 2);
    m_table->SelectCard(0);
    m_table->SelectCard(1);
    m_table->SelectCard(2);
    ASSERT_TRUE(m_table->SelectionValid());
    m_table->RemoveSelectedCards();
    EXPECT_EQ(m_table->VekCount(), 0);
    EXPECT_EQ(m_table->CardCount(), 2);
    EXPECT_EQ(m_table->SelectedCount(), 0);
    EXPECT_EQ(m_table->VekLabelText(), "VEKs on table\n0");
}

TEST_F(SelectionTest, CompactFillsTheGapsFromTheBackAndRenumbersTheList) {
    SetUpTable(2, 3, {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {2, 2}, {1, 2}, {2, 1}});
    // VEKs: {0,1,2} and {0,3,4} and {1,5,6}... take {0,1,2}.
    m_table->SelectCard(0);
    m_table->SelectCard(1);
    m_table->SelectCard(2);
    // The cards are copied before the removal, since Compact moves them to other slots and the old
    // positions can no longer be asked afterwards.
    const std::optional<Card> fromSlot6 = m_table->CardAt(6);
    const std::optional<Card> fromSlot5 = m_table->CardAt(5);
    const std::optional<Card> fromSlot4 = m_table->CardAt(4);
    ASSERT_TRUE(fromSlot6 && fromSlot5 && fromSlot4);
    m_table->RemoveSelectedCards();
    m_table->Compact();
    // The lowest gap takes the card from the highest slot: 0 from 6, 1 from 5, 2 from 4. Slot 3 is
    // left where it was, so four cells remain without a gap.
    EXPECT_EQ(m_table->CardAt(0), fromSlot6);
    EXPECT_EQ(m_table->CardAt(1), fromSlot5);
    EXPECT_EQ(m_table->CardAt(2), fromSlot4);
    EXPECT_EQ(m_table->CellCount(), 4);
    for (int e = 0; e < m_table->VekListCapacity(); ++e) {
        if (const int* vek = m_table->VekAt(e)) {
            for (int k = 0; k < 3; ++k) {
                EXPECT_LT(vek[k], 4);
                EXPECT_TRUE(m_table->HasCard(vek[k]));
            }
        }
    }
}

TEST_F(SelectionTest, RevealPicksTheLowestEntryAndMarksEveryCard) {
    SetUpTable(2, 3, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}, {1, 1}});
    // List: {2,0,1} then {4,0,3}. A partial selection of 5 then 0 must give
    // way; card 0 moves from entry 1 to entry 0 of the selection.
    m_table->SelectCard(5);
    m_table->SelectCard(0);
    m_table->RevealVek();
    // The selection takes over the order of the list entry, in which the card that completed the
    // VEK comes first: slot 2, then 0 and 1. Card 5 has to lose its mark and card 0 has to keep
    // it.
    EXPECT_EQ(m_table->Selection(), (std::array<int, 5>{2, 0, 1, -1, -1}));
    EXPECT_EQ(m_table->SelectedCount(), 3);
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(m_table->IsSelected(slot), slot <= 2) << slot;
    }
}

TEST_F(SelectionTest, RevealOnATableWithoutVeksChangesNothing) {
    SetUpTable(2, 3, {{0, 0}, {1, 1}});
    // With no VEK to show, the player's own selection must survive the reveal, so one card is
    // marked beforehand.
    m_table->SelectCard(1);
    m_table->RevealVek();
    EXPECT_EQ(m_table->SelectedCount(), 1);
    EXPECT_EQ(m_table->Selection()[0], 1);
}

TEST_F(SelectionTest, ReuseOfFreedEntriesIsLowestFirst) {
    SetUpTable(1, 2, {{0}, {1}});
    EXPECT_EQ(ListOf(*m_table)[0], (std::vector<int>{1, 0}));
    m_table->SelectCard(0);
    m_table->SelectCard(1);
    m_table->RemoveSelectedCards();
    EXPECT_EQ(m_table->VekCount(), 0);
    m_table->AddCard(Make({1}));
    m_table->AddCard(Make({0}));
    // The capacity is still ten, so the new VEK went into the freed entry 0 and the list did not
    // grow. It reads {1, 0} again because the two cards also filled slots 0 and 1 anew.
    EXPECT_EQ(m_table->VekListCapacity(), 10);
    EXPECT_EQ(ListOf(*m_table)[0], (std::vector<int>{1, 0}));
}

}  // namespace
}  // namespace quarvelo

namespace quarvelo {
namespace {

// A new game prepares its deck before it empties the table; the old game's
// cards are indices of the old setting, beyond the new one's lookup, and the
// sanitizer build would see them read there.
TEST(TableModelTest, NewDimensionsAndClearNeverReadTheOldCards) {
    TableModel table(4, 3);
    {
        Deck deck(Deck::SeededSource(1));
        deck.Reset(4, 3);
        for (int i = 0; i < 12; ++i) {
            table.AddCard(deck.Draw());
        }
    }
    // At this point twelve cards of the 4x3 game still lie on the table and their deck is gone.
    // Changing the dimensions and clearing must both manage without looking at those cards'
    // values.
    table.ChangeDimensions(2, 5);
    table.Clear();
    EXPECT_EQ(table.CardCount(), 0);
    Deck deck([] { return 0; });
    deck.Reset(2, 5);
    for (int i = 0; i < 5; ++i) {
        table.AddCard(deck.Draw());
    }
    // The fifth card completes the row: all share the value 0 in attribute 0 and run from 0 to 4
    // in attribute 1.
    EXPECT_EQ(table.VekCount(), 1) << "(0,0) to (0,4)";
}

// The table keeps its cards' values: it does not need the deck that dealt them.
TEST(TableModelTest, ClearAfterTheDeckIsGoneReadsNoCard) {
    TableModel table(3, 3);
    {
        Deck deck(Deck::SeededSource(2));
        deck.Reset(3, 3);
        for (int i = 0; i < 9; ++i) {
            table.AddCard(deck.Draw());
        }
    }
    // The inner block has ended and destroyed the deck, so clearing may rely on nothing but what
    // the table itself holds.
    table.Clear();
    EXPECT_EQ(table.CardCount(), 0);
    EXPECT_EQ(table.VekCount(), 0);
}

}  // namespace
}  // namespace quarvelo
