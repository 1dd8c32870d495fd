// The VEK search: TableModel against the plain depth-first reference, side by
// side. Names end in /fast or /reference; compare the rows pairwise.
#include <benchmark/benchmark.h>

#include <random>

#include "core/deck.h"
#include "core/table_model.h"
#include "reference_table.h"
#include "seeded.h"

namespace quarvelo {
namespace {

// Deals like the game: batches until a VEK lies on the table; after a VEK
// was taken, the same, then compacts.
class DealingHost {
  public:
    // Deals before it compacts, the order BM_Turn_reference also follows, so both sides of the
    // comparison do the same work on the same table states.
    void OnVekTaken() {
        Deal();
        table->Compact();
    }
    void Deal() {
        // The VEK count is looked at between batches only, so a batch is finished even when its
        // first card completes a VEK. An empty deck ends both loops: the last batch may be short,
        // and the table may be left without a VEK.
        while (table->VekCount() == 0 && !deck->IsEmpty()) {
            for (int k = 0; k < table->Variants() && !deck->IsEmpty(); ++k) {
                table->AddCard(deck->Draw());
            }
        }
    }
    // Neither pointer is owned. Both must be set before Deal or OnVekTaken runs; the benchmarks
    // aim them at their own locals.
    TableModel* table = nullptr;
    Deck* deck = nullptr;
};

using bench::Seeded;

// The same dealing rule on the reference table.
void DealReference(reference::ReferenceTable& table, Deck& deck, int variants) {
    // Must stay in step with DealingHost::Deal, batch size and stop conditions included, or the
    // paired rows would time different tables.
    while (table.VekCount() == 0 && !deck.IsEmpty()) {
        for (int k = 0; k < variants && !deck.IsEmpty(); ++k) {
            table.AddCard(deck.Draw());
        }
    }
}

void BM_AddCard_fast(benchmark::State& state) {
    const int attributes = static_cast<int>(state.range(0));
    const int variants = static_cast<int>(state.range(1));
    const int size = static_cast<int>(state.range(2));
    // The same seed as in BM_AddCard_reference, so both rows add the same card to the same table.
    Deck deck(Seeded(7));
    deck.Reset(attributes, variants);
    TableModel table(attributes, variants);
    for (int i = 0; i < size - 1; ++i) {
        table.AddCard(deck.Draw());
    }
    // The last card is held back: for size 25, 24 cards lie on the table and this one is the 25th.
    const Card card = deck.Draw();
    for (auto _ : state) {
        table.AddCard(card);
        // Take it off again so every iteration adds to the same table.
        table.SelectCard(size - 1);
        // The removal is inside the timed loop, so a row's figure is the cost of adding a card and
        // taking it off again, here and in the reference.
        table.RemoveSelectedCards();
    }
    state.counters["veks"] = static_cast<double>(table.VekCount());
}

void BM_AddCard_reference(benchmark::State& state) {
    const int attributes = static_cast<int>(state.range(0));
    const int variants = static_cast<int>(state.range(1));
    const int size = static_cast<int>(state.range(2));
    Deck deck(Seeded(7));
    deck.Reset(attributes, variants);
    reference::ReferenceTable table(attributes, variants);
    for (int i = 0; i < size - 1; ++i) {
        table.AddCard(deck.Draw());
    }
    const Card card = deck.Draw();
    for (auto _ : state) {
        table.AddCard(card);
        // AddCard takes the lowest empty slot. Slots 0 to size - 2 are full, so the card is in
        // slot size - 1, and removing it restores the table for the next iteration.
        table.RemoveCard(size - 1);
    }
    // Read after the last removal, so it counts the VEKs among the size - 1 cards that stay, not
    // those the timed card completes.
    state.counters["veks"] = static_cast<double>(table.VekCount());
}

void AddCardArguments(benchmark::internal::Benchmark* bench) {
    // The first pair is spelled out to give the list its element type; the bare braces after it
    // follow suit.
    for (auto [attributes, variants] : {std::pair{4, 3}, {7, 3}, {5, 5}, {7, 5}}) {
        for (int size : {25, 100, 250, 1000}) {
            // The classical deck has only 81 cards.
            if (size <= DeckSize(attributes, variants)) {
                bench->Args({attributes, variants, size});
            }
        }
    }
}

BENCHMARK(BM_AddCard_fast)->Apply(AddCardArguments)->ArgNames({"a", "v", "cards"});
BENCHMARK(BM_AddCard_reference)->Apply(AddCardArguments)->ArgNames({"a", "v", "cards"});

void BM_OpeningDeal_fast(benchmark::State& state) {
    const int attributes = static_cast<int>(state.range(0));
    const int variants = static_cast<int>(state.range(1));
    unsigned seed = 1;
    DealingHost host;
    TableModel table(attributes, variants);
    // Only gives host.deck an object to point at. The loop assigns a newly seeded deck into it
    // before the first card is drawn, and the address stays the same.
    Deck deck(Seeded(0));
    host.table = &table;
    host.deck = &deck;
    double cards = 0;
    for (auto _ : state) {
        table.Clear();
        // Seeds count up from 1 here and in the reference, so the n-th iteration of both deals
        // from the same deck. The averages can still differ a little when the two run for
        // different numbers of iterations.
        deck = Deck(Seeded(seed++));
        deck.Reset(attributes, variants);
        host.Deal();
        cards += table.CardCount();
    }
    state.counters["cards"] = cards / static_cast<double>(state.iterations());
}

void BM_OpeningDeal_reference(benchmark::State& state) {
    const int attributes = static_cast<int>(state.range(0));
    const int variants = static_cast<int>(state.range(1));
    unsigned seed = 1;
    double cards = 0;
    for (auto _ : state) {
        Deck deck(Seeded(seed++));
        deck.Reset(attributes, variants);
        reference::ReferenceTable table(attributes, variants);
        DealReference(table, deck, variants);
        // Nothing is removed during an opening deal, so the cards drawn are the cards on the
        // table, the figure the fast row takes from CardCount.
        cards += deck.Drawn();
    }
    state.counters["cards"] = cards / static_cast<double>(state.iterations());
}

BENCHMARK(BM_OpeningDeal_fast)->Args({4, 3})->Args({7, 5})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpeningDeal_reference)->Args({4, 3})->Args({7, 5})->Unit(benchmark::kMillisecond);

// One turn: take the first VEK, deal until a VEK lies on the table, compact.
// Each iteration starts from a fresh opening table (untimed).
void BM_Turn_fast(benchmark::State& state) {
    const int attributes = static_cast<int>(state.range(0));
    const int variants = static_cast<int>(state.range(1));
    unsigned seed = 1;
    double dealt = 0;
    DealingHost host;
    TableModel table(attributes, variants);
    Deck deck(Seeded(0));
    host.table = &table;
    host.deck = &deck;
    for (auto _ : state) {
        state.PauseTiming();
        table.Clear();
        deck = Deck(Seeded(seed++));
        deck.Reset(attributes, variants);
        host.Deal();
        // Leaves the opening deal out of the counter: with 12 cards drawn before the turn and 15
        // after it, the turn dealt 3.
        const int drawnBefore = deck.Drawn();
        state.ResumeTiming();
        // Has to come before the removal, which acts on the selected cards.
        table.RevealVek();
        table.RemoveSelectedCards();
        host.OnVekTaken();
        dealt += deck.Drawn() - drawnBefore;
    }
    state.counters["dealt"] = dealt / static_cast<double>(state.iterations());
}

void BM_Turn_reference(benchmark::State& state) {
    const int attributes = static_cast<int>(state.range(0));
    const int variants = static_cast<int>(state.range(1));
    unsigned seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        Deck deck(Seeded(seed++));
        deck.Reset(attributes, variants);
        reference::ReferenceTable table(attributes, variants);
        DealReference(table, deck, variants);
        state.ResumeTiming();
        std::vector<int> first;
        for (const auto& entry : table.VekList()) {
            if (!entry.empty()) {
                // A copy, because RemoveCard clears each list entry that holds the removed slot,
                // this one included; looping over the entry itself would lose its slots after the
                // first removal. Blank entries are passed over, as earlier removals may leave them
                // in the list.
                first = entry;
                break;
            }
        }
        for (int slot : first) {
            table.RemoveCard(slot);
        }
        DealReference(table, deck, variants);
        table.Compact();
        state.PauseTiming();
        // The table is destroyed outside the timed region.
        benchmark::DoNotOptimize(table.VekCount());
        { auto discard = std::move(table); }
        state.ResumeTiming();
    }
}

BENCHMARK(BM_Turn_fast)->Args({4, 3})->Args({7, 5})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Turn_reference)->Args({4, 3})->Args({7, 5})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quarvelo
