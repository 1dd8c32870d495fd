// EntropySeed: the seed of a run's deals, from the system's entropy. The
// core's deck takes its random source from outside; this is where the
// program gets the one it gives it.
#pragma once

#include <cstdint>

namespace quarvelo {

// 64 bits from the kernel's random pool, different at every call: runs
// started within the same second deal different tables.
std::uint64_t EntropySeed();

}  // namespace quarvelo
