/*
 * Fills a game's park values, surface, fences and weather, and offers integer helpers for the
 * length and direction of small vectors. The park set-up takes one of three paths: defaults with
 * drawn weather, a dome's fixed weather, or weather drawn around the park's means. Each path
 * overwrites the fences in the program state, so none are left from an earlier game.
 */
#include "main/engine/park.h"

#include <cmath>

#include "generic/utility.h"
#include "main/engine/gamerec.h"

namespace vb {

void set_park_conditions(ProgramState& ps) {
    GameState& g = *ps.game;
    Random& rng = ps.rng;
    const int month = month_from_season_day(g.day, ps.universe ? ps.universe->season_year.get() : 0);

    const int index = stadium_index(g.stadium.view());
    // A code of the table whose ballpark was never loaded plays like an
    // unknown one.
    const StadiumRecord* park =
        index < STADIUM_SLOTS ? ps.stadiums[static_cast<std::size_t>(index)].get() : nullptr;

    if (park == nullptr) {
        g.park_value = DEFAULT_PARK_VALUE1;
        g.surface = DEFAULT_PARK_VALUE2;
        g.humidity = static_cast<u8>(80 - static_cast<int>(rng.random_below(21)));
        g.temperature = static_cast<u8>(80 - static_cast<int>(rng.random_below(21)));
        // Winds are signed values kept in an unsigned byte: -10 is stored as 246, so a reader must
        // convert back to signed.
        g.wind1 = static_cast<u8>(10 - static_cast<int>(rng.random_below(21)));
        g.wind2 = static_cast<u8>(10 - static_cast<int>(rng.random_below(21)));
        for (int i = 0; i < 5; ++i) ps.park_fences[static_cast<std::size_t>(i)] = DEFAULT_FENCES[static_cast<std::size_t>(i)];
        return;
    }

    g.park_value = park->park_value1.get();
    g.surface = park->park_value2;
    for (int i = 0; i < 5; ++i) ps.park_fences[static_cast<std::size_t>(i)] = park->fences[i].get();

    const int h = park->weather2[month].get();
    const int t = park->weather1[month];
    // Returns before the first draw, so a domed game leaves the random sequence where it was.
    if (park->dome) {
        g.wind1 = 0;
        g.wind2 = 0;
        g.humidity = static_cast<u8>(h & 0xFF);
        g.temperature = static_cast<u8>(t);
        return;
    }
    const int w1 = stadium_wind1(*park);
    const int w2 = stadium_wind2(*park);
    g.wind1 = static_cast<u8>(random_skewed(rng, w1 - 10, w1, w1 + 10, 9, 9));
    g.wind2 = static_cast<u8>(random_skewed(rng, w2 - 10, w2, w2 + 10, 9, 9));
    // Around the same monthly mean, temperature reaches from 10 below to 15 above at night, but
    // from 5 below to 25 above by day.
    if (g.night == 1) {
        g.humidity = static_cast<u8>(random_skewed(rng, h - 15, h, h + 10, 8, 10));
        g.temperature = static_cast<u8>(random_skewed(rng, t - 10, t, t + 15, 15, 7));
    } else {
        g.humidity = static_cast<u8>(random_skewed(rng, h - 10, h, h + 20, 12, 8));
        g.temperature = static_cast<u8>(random_skewed(rng, t - 5, t, t + 25, 19, 5));
    }
}

std::uint32_t integer_sqrt(std::uint32_t n) {
    if (n == 0) return 0;
    // Widened because b can reach 65536, whose square does not fit in 32 bits.
    const std::uint64_t v = n;
    // The smallest b with b x b >= n, from a floating-point start.
    std::uint64_t b = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(n)));
    while (b * b < v) ++b;
    while (b > 1 && (b - 1) * (b - 1) >= v) --b;
    const std::uint64_t below = (b - 1) * (b - 1);
    // Picks the nearer square: 6 lies 2 above 4 and 3 below 9, giving 2, while 7 gives 3.
    // Neighbouring squares differ by an odd number, so no tie arises.
    return static_cast<std::uint32_t>(v - below < b * b - v ? b - 1 : b);
}

int int_abs(int n) { return n < 0 ? -n : n; }

u8 int_distance(std::int8_t dx, std::int8_t dy) {
    const int x = dx;
    const int y = dy;
    // The longest vector, (-128, -128), gives 181, which fits the byte.
    return static_cast<u8>(integer_sqrt(static_cast<std::uint32_t>(x * x + y * y)));
}

int direction_octant(std::int8_t x8, std::int8_t y8) {
    const int x = x8;
    const int y = y8;
    // An axis wins only when its component is more than three times the other: (2, 7) is 0, but
    // (2, 6) falls through to quadrant 1.
    if (y > 0 && y > int_abs(3 * x)) return 0;
    if (y < 0 && int_abs(y) > int_abs(3 * x)) return 4;
    if (x > 0 && x > int_abs(3 * y)) return 2;
    if (x < 0 && int_abs(x) > int_abs(3 * y)) return 6;
    if (x > 0 && y > 0) return 1;
    if (x > 0 && y < 0) return 3;
    if (x < 0 && y > 0) return 7;
    if (x < 0 && y < 0) return 5;
    // Only the zero vector gets here, since a vector with one zero component has already passed an
    // axis test.
    return 8;
}

}  // namespace vb
