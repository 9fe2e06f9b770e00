#include "generic/utility.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <vector>

#include "generic/files.h"
#include "generic/stats.h"
#include "platform/dosfs.h"
#include "platform/screen.h"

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

namespace {

// The running sums of the 100 slot weights of one shape (its peak slot and
// two spreads).
struct SkewShape {
    std::uint32_t key = ~0u;
    std::array<std::int32_t, 100> running{};
};

// From the peak slot outward each slot's weight is a share of its
// neighbour's, falling faster the larger the spread. Every product here is
// below 2^31: h is at most 49 x 50 x 100 and a share at most 100 x 255.
void work_out_shape(SkewShape& shape, int peak, int spread_low, int spread_high) {
    std::array<std::int32_t, 100> weight;
    weight.fill(255);

    // A share below 0 (possible near a spread of 100 with an odd peak) is taken
    // as 0: the slot and every slot beyond it on that side get no weight.
    const auto share = [](std::int32_t h, std::int32_t neighbour) {
        return std::max<std::int32_t>(100 - h, 0) * neighbour / 100;
    };

    std::int32_t g = (peak / 2) * (peak / 2);
    if (g > 0) {
        for (std::int32_t k = peak; k >= 1; --k) {
            const std::int32_t h = (peak - k) * k * spread_low / g;
            weight[k - 1] = share(h, weight[k]);
        }
    }
    g = ((100 - peak) / 2) * ((100 - peak) / 2);
    if (g > 0) {
        for (std::int32_t k = peak; k <= 98; ++k) {
            const std::int32_t h = (k - peak) * (100 - k) * spread_high / g;
            weight[k + 1] = share(h, weight[k]);
        }
    }
    std::int32_t sum = 0;
    for (int k = 0; k < 100; ++k) shape.running[k] = sum += weight[k];
}

// A generated league asks for the same few shapes thousands of times, so the
// last few are kept; they depend on nothing but their key.
const SkewShape& skew_shape(int peak, int spread_low, int spread_high) {
    constexpr int KEPT = 8;
    thread_local std::array<SkewShape, KEPT> kept;
    thread_local int next = 0;
    const auto key = static_cast<std::uint32_t>(peak << 16 | spread_low << 8 | spread_high);
    for (const SkewShape& s : kept)
        if (s.key == key) return s;
    SkewShape& s = kept[next];
    next = (next + 1) % KEPT;
    work_out_shape(s, peak, spread_low, spread_high);
    s.key = key;
    return s;
}

}  // namespace

// The range is cut into 100 slots, each weighted 0..255 by the shape; a slot
// is drawn by weight and a value jittered inside it.
int random_skewed(Random& rng, int low, int middle, int high, int spread_low, int spread_high) {
    if (low > high || low > middle || middle > high || low == high) return middle;
    spread_low = std::clamp(spread_low, 0, 100);
    spread_high = std::clamp(spread_high, 0, 100);

    // Worked relative to low, which is the same as shifting a negative low to 0.
    const std::int64_t range = static_cast<std::int64_t>(high) - low;
    const std::int64_t above_low = static_cast<std::int64_t>(middle) - low;
    const auto peak = static_cast<int>((above_low * 100000 / range) * 99 / 100000);

    const SkewShape& shape = skew_shape(peak, spread_low, spread_high);
    const std::int32_t r = static_cast<std::int32_t>(rng.random_below(static_cast<std::uint32_t>(shape.running[99])));
    // The first slot whose running sum reaches the draw (the draw is below
    // the total, so the last slot always does).
    const int k = static_cast<int>(std::lower_bound(shape.running.begin(), shape.running.end(), r) - shape.running.begin());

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

// ---- universe directories, portraits and small services ----

namespace vb {

namespace {

namespace fs = std::filesystem;

bool entry_without_extension(const fs::path& dir, std::string_view name) {
    if (!valid_dos_name(name, false)) return false;
    return !find_dos_entries(dir, name, DosEntryKind::any).empty();
}

int copy_universe_dir(const fs::path& source_root, std::string_view source_prefix, const ProgramState& state,
                      std::string_view source, std::string_view target) {
    if (source_root.empty() || !valid_dos_name(source, false) || !valid_dos_name(target, false)) return 0;
    const fs::path from = resolve_dos_path(source_root, std::string(source_prefix) + std::string(source));
    const fs::path to = resolve_dos_path(state.program_dir, "teams30\\" + std::string(target));
    return copy_directory_files(from, to);
}

}  // namespace

int universe_exists(const ProgramState& state, std::string_view name) {
    return entry_without_extension(resolve_dos_path(state.program_dir, "teams30"), name) ? 1 : 0;
}

int path_exists(const ProgramState& state, std::string_view dos_path) {
    const fs::path p = resolve_dos_path(state.program_dir, dos_path);
    std::error_code ec;
    return !p.empty() && fs::exists(p, ec) ? 1 : 0;
}

int directory_on_cd(const ProgramState& state, std::string_view name) {
    const fs::path& root = get_cd_path(state);
    return !root.empty() && entry_without_extension(root, name) ? 1 : 0;
}

int import_cd_present(const ProgramState& state) {
    const fs::path& root = get_cd_path(state);
    if (root.empty()) return 0;
    const fs::path p = resolve_dos_path(root, "mako3");
    std::error_code ec;
    return fs::is_directory(p, ec) ? 1 : 0;
}

int copy_universe_from_cd(const ProgramState& state, std::string_view source, std::string_view target) {
    return copy_universe_dir(get_cd_path(state), "vintage\\teams30\\", state, source, target);
}

int copy_universe(const ProgramState& state, std::string_view source, std::string_view target) {
    return copy_universe_dir(state.program_dir, "teams30\\", state, source, target);
}

int copy_directory_files(const fs::path& source_dir, const fs::path& target_dir) {
    std::error_code ec;
    if (source_dir.empty() || target_dir.empty() || !fs::is_directory(target_dir, ec)) return 0;
    int copied = 0;
    for (const std::string& name : find_dos_entries(source_dir, "*.*", DosEntryKind::files)) {
        const fs::path from = source_dir / name;
        const auto size = fs::file_size(from, ec);
        if (ec) continue;
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
        if (!read_whole_file(from, bytes)) continue;
        if (write_file_atomic(resolve_dos_path(target_dir, name), bytes)) ++copied;
    }
    return copied;
}

bool read_portrait(const ProgramState& state, int number, std::span<std::uint8_t> pixels) {
    if (pixels.size() < static_cast<std::size_t>(PORTRAIT_WIDTH * PORTRAIT_HEIGHT)) return false;
    if (number < 0 || number >= PORTRAIT_COUNT) number = 0;
    const fs::path& root = get_cd_path(state);
    if (root.empty()) return false;
    std::ifstream in(resolve_dos_path(root, "port30\\portrait.ani"), std::ios::binary);
    if (!in) return false;
    in.seekg(2 + static_cast<std::streamoff>(number) * PORTRAIT_BYTES + 12);
    std::vector<char> temp(PORTRAIT_WIDTH * PORTRAIT_HEIGHT);
    if (!in.read(temp.data(), static_cast<std::streamsize>(temp.size()))) return false;
    std::memcpy(pixels.data(), temp.data(), temp.size());
    return true;
}

void draw_portrait(const ProgramState& state, Screen& screen, int number, int row, int column) {
    std::vector<std::uint8_t> pixels(PORTRAIT_WIDTH * PORTRAIT_HEIGHT);
    if (!read_portrait(state, number, pixels)) return;
    screen.blit_rect(screen.back_buffer(), pixels, 640, PORTRAIT_HEIGHT, PORTRAIT_WIDTH, column, row);
}

std::uint8_t buffer_pixel(std::span<const std::uint8_t> buffer, int x, int y, int pitch) {
    if (buffer.empty() || x < 0 || y < 0 || pitch <= 0) return 255;
    const std::size_t at = static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch);
    return at < buffer.size() ? buffer[at] : 255;
}

void copy_player(PlayerRecord& source, PlayerRecord& target) {
    source.last_name.c[12] = '\0';
    source.first_name.c[8] = '\0';
    target.last_name = source.last_name;
    target.first_name = source.first_name;

    const u8* s = bytes_of(source);
    u8* t = bytes_of(target);
    const auto copy = [&](std::size_t offset, std::size_t n) { std::memcpy(t + offset, s + offset, n); };
    for (const std::size_t offset : {22, 24, 31, 37, 39}) copy(offset, 2);
    for (const std::size_t offset : {28, 30, 53, 54, 56, 57, 58, 59}) copy(offset, 1);
    copy(118, 12);  // power, bunt, hit-and-run, streak, clutch, day/night
    copy(152, 2);   // arm
    copy(154, 2);   // range
    copy(223, 2);   // control
    copy(225, 2);   // velocity
    set_lo_nibble(target.fourth_pitch, lo_nibble(source.fourth_pitch));
    copy(228, 2);  // endurance
    copy(230, 5);  // pitching nibbles, fourth-pitch quality and flags
}

int pitcher_role_code(const PlayerRecord& player) {
    const int endurance = player.endurance.get();
    const int innings = player.innings.get();
    if (endurance >= 6 && innings > 1000) return 16;
    if (endurance > 2 || innings < 250) return 17;
    return 18;
}

}  // namespace vb
