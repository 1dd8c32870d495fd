// GameResult: how a game ended, for the report and the hall of fame. A
// cleared deck is said as such, never as a special count.
#pragma once

#include <cstdint>
#include <string>

namespace quarvelo {

struct GameResult {
    int attributes = 0;
    int variants = 0;
    // The deck was cleared without a reveal: no VEK was left among the cards.
    bool cleared = false;
    // The VEKs acquired; not used when the deck was cleared.
    std::int32_t acquired = 0;
    std::int32_t elapsedMs = 0;
    bool qualifies = false;
    std::string report;
};

}  // namespace quarvelo
