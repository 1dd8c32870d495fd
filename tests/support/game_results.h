// Game results as the session reports them, for tests that enter results
// into the hall of fame.
#pragma once

#include <cstdint>

#include "core/game_result.h"

namespace quarvelo::test {

inline GameResult Counted(int attributes, int variants, std::int32_t veks, std::int32_t ms) {
    GameResult result;
    result.attributes = attributes;
    result.variants = variants;
    result.acquired = veks;
    result.elapsedMs = ms;
    return result;
}

inline GameResult Cleared(int attributes, int variants, std::int32_t ms) {
    GameResult result = Counted(attributes, variants, 0, ms);
    result.cleared = true;
    return result;
}

}  // namespace quarvelo::test
