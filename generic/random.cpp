/*
 * Restarts a generator from the clock, with seeds from 0 to 31999.
 */
#include "generic/random.h"

#include <ctime>

namespace vb {

void seed_random(Random& rng) {
    rng.seed(static_cast<std::uint32_t>(std::time(nullptr) % 32000));
}

}  // namespace vb
