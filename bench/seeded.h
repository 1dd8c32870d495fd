// A pinned random source for the deck, shared by the benchmarks.
#pragma once

#include <random>

#include "core/deck.h"

namespace quarvelo::bench {

inline Deck::RandomSource Seeded(unsigned seed) {
    return [random = std::mt19937(seed)]() mutable { return static_cast<int>(random() & 0x7fff); };
}

}  // namespace quarvelo::bench
