// The seed of a run's deals, from getrandom.
#include "frame/entropy_seed.h"

#include <sys/random.h>

#include <cerrno>
#include <random>

namespace quarvelo {

std::uint64_t EntropySeed() {
    std::uint64_t seed = 0;
    // Eight bytes come whole once the pool is ready, which it is long
    // before a desktop session starts; a signal may interrupt the wait.
    ssize_t got;
    do {
        got = getrandom(&seed, sizeof seed, 0);
    } while (got < 0 && errno == EINTR);
    if (got == static_cast<ssize_t>(sizeof seed)) {
        return seed;
    }
    // A kernel without getrandom: the library's device reads the same pool.
    std::random_device device;
    return std::uint64_t{device()} << 32 | device();
}

}  // namespace quarvelo
