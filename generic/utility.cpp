#include "generic/utility.h"

#include <algorithm>
#include <array>

#include "generic/stats.h"

namespace vb {

namespace {
constexpr int APRIL = 3;
constexpr int DECEMBER = 11;
}  // namespace

int day_of_week(std::uint16_t day, int season_year) {
    return (day + first_weekday_of_month(APRIL, season_year)) % 7;
}

int month_from_season_day(std::uint16_t day, int year) {
    int month = APRIL;
    int total = days_in_month(month, year);
    while (day >= total && month < DECEMBER) {
        ++month;
        total += days_in_month(month, year);
    }
    return month;
}

u8 day_of_month_from_season_day(std::uint16_t day, int year) {
    int month = APRIL;
    int d = day;
    while (d + 1 > days_in_month(month, year) && month < DECEMBER) {
        d -= days_in_month(month, year);
        ++month;
    }
    return static_cast<u8>(d);
}

int schedule_search_day(const LeagueRecord& league, std::uint16_t day) {
    std::uint16_t lo = 0;
    std::uint16_t hi = SCHEDULE_SLOTS;
    std::uint16_t mid = 0;
    while (lo < hi) {
        mid = static_cast<std::uint16_t>((lo + hi) / 2);
        const std::uint16_t d = league.schedule[mid].day;
        if (d > day) {
            hi = mid;
        } else if (d < day) {
            lo = static_cast<std::uint16_t>(mid + 1);
        } else {
            break;
        }
    }
    while (league.schedule[mid].day >= day && mid > 0) --mid;
    return mid;
}

int league_team_count(const LeagueRecord& league) {
    return league.division_sizes[0] + league.division_sizes[1] + league.division_sizes[2];
}

// The range is cut into 100 slots, each weighted 0..255. From the peak slot
// outward each slot's weight is a share of its neighbour's, falling faster the
// larger the spread; a slot is drawn by weight and a value jittered inside it.
int random_skewed(Random& rng, int low, int middle, int high, int spread_low, int spread_high) {
    if (low > high || low > middle || middle > high || low == high) return middle;
    spread_low = std::clamp(spread_low, 0, 100);
    spread_high = std::clamp(spread_high, 0, 100);

    // Worked relative to low, which is the same as shifting a negative low to 0.
    const std::int64_t range = static_cast<std::int64_t>(high) - low;
    const std::int64_t above_low = static_cast<std::int64_t>(middle) - low;
    const std::int64_t peak = (above_low * 100000 / range) * 99 / 100000;

    std::array<std::int64_t, 100> weight;
    weight.fill(255);

    // A share below 0 (possible near a spread of 100 with an odd peak) is taken
    // as 0: the slot and every slot beyond it on that side get no weight.
    const auto share = [](std::int64_t h, std::int64_t neighbour) {
        return std::max<std::int64_t>(100 - h, 0) * neighbour / 100;
    };

    std::int64_t g = (peak / 2) * (peak / 2);
    if (g > 0) {
        for (std::int64_t k = peak; k >= 1; --k) {
            const std::int64_t h = (peak - k) * k * spread_low / g;
            weight[k - 1] = share(h, weight[k]);
        }
    }
    g = ((100 - peak) / 2) * ((100 - peak) / 2);
    if (g > 0) {
        for (std::int64_t k = peak; k <= 98; ++k) {
            const std::int64_t h = (k - peak) * (100 - k) * spread_high / g;
            weight[k + 1] = share(h, weight[k]);
        }
    }

    std::int64_t total = 0;
    for (const auto w : weight) total += w;
    const std::int64_t r = rng.random_below(static_cast<std::uint32_t>(total));

    int k = 0;
    std::int64_t sum = weight[0];
    while (r > sum && k < 99) {
        ++k;
        sum += weight[k];
    }

    const auto step = static_cast<std::uint32_t>(range / 100);
    std::int64_t value = k * range / 100;
    if (k == 0) {
        value += rng.random_below(step);
    } else if (k == 99) {
        value -= rng.random_below(step);
    } else {
        value += rng.random_below(step);
        value -= rng.random_below(step);
    }
    return static_cast<int>(low + value);
}

// Worked in tenths: four uniform draws over quarters of the range make a bell
// around its middle; then a number of coin draws, more the nearer typical lies
// to an end, each pull the value a fifth of the way toward that end.
int random_around(Random& rng, int low, int typical, int high) {
    if (!(low < typical && typical < high)) return typical;
    using i64 = std::int64_t;
    const i64 L = 10 * static_cast<i64>(low);
    const i64 T = 10 * static_cast<i64>(typical);
    const i64 H = 10 * static_cast<i64>(high);
    const i64 R = H - L;
    const i64 M = L + R / 2;

    i64 o = L;
    o += rng.next() % ((R + 1) / 4);
    o += rng.next() % ((R + 2) / 4);
    o += rng.next() % ((R + 3) / 4);
    o += rng.next() % ((R + 4) / 4);

    i64 q = (T - L) * 1000 / (M - L);
    if (T <= M) {
        int n = 0;
        for (i64 r = 1000; r > q && n < 20; r = r * 9 / 10) ++n;
        for (int i = 0; i < n; ++i) {
            if (rng.random_below(100) % 2 == 0) o = L + ((o - L) * 4 + 4) / 5;
        }
    } else {
        q = 2000 - q;
        int n = 0;
        for (i64 r = 1000; r > q; r = r * 9 / 10) ++n;
        for (int i = 0; i < n; ++i) {
            if (rng.random_below(100) % 2 == 0) o = H - ((H - o) * 4 + 4) / 5;
        }
    }
    return static_cast<int>(o > 0 ? (o + 4) / 10 : (o - 4) / 10);
}

}  // namespace vb
