/*
 * Builds the six season schedules from fixed seeds, checks raw schedule bytes against a set of
 * rules, and writes the files once all six pass. A build runs in a throwaway universe: the season
 * generator fills one league's schedule, home sides are evened out, the second league's codes get
 * their bit, night flags are assigned, and the filled entries are copied out as bytes. The
 * validator works on bytes alone, so the same checks serve fresh images, files on disk and the
 * search for seeds. The FILES table feeds both sides: its order serves as an index and its values
 * become the rules.
 */
#include "tools/lib/schedule_files.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>
#include <utility>

#include "generic/utility.h"
#include "main/season/schedgen.h"
#include "main/season/schedule.h"
#include "main/season/seasonbuild.h"
#include "platform/dosfs.h"

namespace vb {

namespace {

// Two 7-team divisions put the all-star game on day 107, three on day 103.
constexpr std::uint16_t ALL_STAR_DAY_TWO_DIVISIONS = 107;
constexpr std::uint16_t ALL_STAR_DAY_THREE_DIVISIONS = 103;

// Each file has a seed of its own, so that the two 7-7 leagues of the
// second pair do not get the same season; makesch --find-seeds shows that
// each passes the checks.
const std::array<PrebuiltScheduleFile, 6> FILES = {{
    {0, 0, {7, 7, 0}, ALL_STAR_DAY_TWO_DIVISIONS, 1},
    {0, 1, {6, 6, 0}, ALL_STAR_DAY_TWO_DIVISIONS, 2},
    {1, 0, {7, 7, 0}, ALL_STAR_DAY_TWO_DIVISIONS, 3},
    {1, 1, {7, 7, 0}, ALL_STAR_DAY_TWO_DIVISIONS, 4},
    {2, 0, {5, 4, 5}, ALL_STAR_DAY_THREE_DIVISIONS, 5},
    {2, 1, {5, 4, 5}, ALL_STAR_DAY_THREE_DIVISIONS, 6},
}};

// Copies the entries in front of the schedule's end as raw bytes, so the memory layout of
// ScheduleEntry is the file format. Blank entries behind the end are left out: 1134 games give
// 1134 * 11 = 12474 bytes. An empty schedule gives an empty vector.
std::vector<u8> schedule_image(const LeagueRecord& league) {
    const int end = find_schedule_end(league);
    std::vector<u8> bytes(static_cast<std::size_t>(end) * sizeof(ScheduleEntry));
    if (end > 0) std::memcpy(bytes.data(), league.schedule, bytes.size());
    return bytes;
}

std::string entry_text(std::size_t index) { return "entry " + std::to_string(index); }

// True when a team of game k plays another game of the same day (games
// first .. last - 1).
bool doubleheader_in(const std::vector<ScheduleEntry>& games, std::size_t first, std::size_t last, std::size_t k) {
    const ScheduleEntry& e = games[k];
    for (std::size_t j = first; j < last; ++j) {
        // A game shares both teams with itself, so without this skip each game would count as half
        // of a doubleheader.
        if (j == k) continue;
        const ScheduleEntry& o = games[j];
        if (o.home == e.home || o.visitor == e.home || o.home == e.visitor || o.visitor == e.visitor) return true;
    }
    return false;
}

// Tally of one team slot. Road games are not stored; they come out as games - home.
struct TeamCounts {
    int games = 0;
    int home = 0;
};

// A series: the games of one pair with the same home team on consecutive days.
struct Series {
    std::vector<int> games;  // entry indexes, in day order
};

// The runs come back pair by pair in map order, not by date, and hold indexes into
// league.schedule, so they fit the schedule only as it stood at the call.
std::vector<Series> find_series_runs(const LeagueRecord& league) {
    const int end = find_schedule_end(league);
    // Games of each (home, visitor) in day order; a gap of a day ends a series.
    std::map<std::pair<u8, u8>, std::vector<int>> by_pair;
    // Relies on the entries being in day order: pushing indexes in entry order then leaves each
    // list sorted by day. The key keeps the sides apart, so 3 at 5 and 5 at 3 are different
    // series.
    for (int i = 0; i < end; ++i) by_pair[{league.schedule[i].home, league.schedule[i].visitor}].push_back(i);
    std::vector<Series> runs;
    for (const auto& [pair, list] : by_pair) {
        for (std::size_t k = 0; k < list.size(); ++k) {
            // Games of one pair on days 10, 11, 12 and 20 give the runs {10, 11, 12} and {20}. k
            // == 0 is tested first because list[k - 1] does not exist there. Two games on the same
            // day also fall into separate runs.
            if (k == 0 || league.schedule[list[k]].day != league.schedule[list[k - 1]].day + 1) runs.emplace_back();
            runs.back().games.push_back(list[k]);
        }
    }
    return runs;
}

// Evens out the home games of the league's teams after the generator, which
// balances them pair by pair only: while a team's home and road games differ
// by more than the tolerance, the home side of the series (failing that, of
// the last game of a series) that brings the teams' imbalances closest to 0
// is swapped. Each swap lowers the sum of the squared imbalances, so this
// ends; with every pair meeting both ways it ends with every team within 2.
void balance_home_games(LeagueRecord& league, int tolerance) {
    for (;;) {
        // Home games minus road games per slot, counted afresh on each pass because the last swap
        // moved two teams. A team with 82 home and 80 road games stands at +2.
        std::array<int, LEAGUE_TEAMS> imbalance{};
        const int end = find_schedule_end(league);
        for (int i = 0; i < end; ++i) {
            ++imbalance[static_cast<std::size_t>(team_slot_of(league.schedule[i].home))];
            --imbalance[static_cast<std::size_t>(team_slot_of(league.schedule[i].visitor))];
        }
        if (std::all_of(imbalance.begin(), imbalance.end(), [&](int v) { return std::abs(v) <= tolerance; })) return;
        // Found anew on each pass: a swapped series belongs to the reverse pair afterwards, where
        // it may join a neighbouring run.
        const std::vector<Series> runs = find_series_runs(league);
        // Swapping n games hosted by h against v changes the sum of squares by
        // 4n(imbalance[v] - imbalance[h] + 2n).
        const auto gain = [&](const ScheduleEntry& e, int n) {
            // The host loses 2n and the visitor gains 2n. With n = 3, the host at +6 and the
            // visitor at -2, this is 4 * 3 * (-2 - 6 + 6) = -24, and the squares do go from 36 + 4
            // = 40 to 0 + 16 = 16.
            return 4 * n *
                   (imbalance[static_cast<std::size_t>(team_slot_of(e.visitor))] -
                    imbalance[static_cast<std::size_t>(team_slot_of(e.home))] + 2 * n);
        };
        // Starting at 0 with a strict comparison admits only swaps that lower the sum. A swap that
        // left it equal could be undone on the next pass and the loop would not end. Among equal
        // gains the first run found wins.
        int best = 0;
        std::vector<int> best_games;
        for (const Series& run : runs) {
            const int n = static_cast<int>(run.games.size());
            const int g = gain(league.schedule[run.games.front()], n);
            if (g < best) {
                best = g;
                best_games = run.games;
            }
        }
        // Single games are tried when no whole series helps. A host at +4 and a visitor at 0 lose
        // by a 3-game swap, 4 * 3 * (0 - 4 + 6) = 24, but one game gives 4 * (0 - 4 + 2) = -8.
        // Taking the last game keeps the rest of the series on consecutive days.
        if (best_games.empty()) {
            for (const Series& run : runs) {
                const int g = gain(league.schedule[run.games.back()], 1);
                if (g < best) {
                    best = g;
                    best_games = {run.games.back()};
                }
            }
        }
        // No swap helps, so some team stays beyond the tolerance. The caller gets no status; the
        // home and road check of validate_schedule_file is what reports it.
        if (best_games.empty()) return;
        // Just the two team codes trade places. Day and position stay, so the schedule remains in
        // day order.
        for (int i : best_games) std::swap(league.schedule[i].home, league.schedule[i].visitor);
    }
}

}  // namespace

const std::array<PrebuiltScheduleFile, 6>& prebuilt_schedule_files() { return FILES; }

// Indexed by 2 * set + league, so FILES must keep its order: set 1, league 1 is entry 3. A set out
// of range is clamped to the nearest one, and a league other than 1 selects the first league's
// entry.
const PrebuiltScheduleFile& prebuilt_schedule_file(int set, int league) {
    const int s = std::clamp(set, 0, PREBUILT_SCHEDULE_SETS - 1);
    return FILES[static_cast<std::size_t>(2 * s + (league == 1 ? 1 : 0))];
}

// The set is added to the character '0', so it must be a single digit; set 2 with league 1 gives
// 2N.SCH.
std::string prebuilt_schedule_file_name(int set, int league) {
    return std::string(1, static_cast<char>('0' + set)) + (league == 0 ? "A" : "N") + ".SCH";
}

std::unique_ptr<UniverseRecord> make_schedule_universe(const std::array<u8, 3>& first_league,
                                                       const std::array<u8, 3>& second_league, int season_year) {
    auto universe = std::make_unique<UniverseRecord>();
    // Clearing has to come first: the fields set below to something other than 0, such as the
    // blank schedule entries and the NO_TEAM bytes, would be wiped by it.
    std::memset(universe.get(), 0, sizeof *universe);
    universe->directory.set("SCHED");
    universe->season_year = static_cast<std::uint32_t>(season_year);
    universe->all_star_day = NO_DAY;
    int leagues = 0;
    for (int l = 0; l < 2; ++l) {
        const std::array<u8, 3>& sizes = l == 0 ? first_league : second_league;
        LeagueRecord& league = universe->league[l];
        league.name.set(l == 0 ? "FIRST" : "SECOND");
        for (auto& e : league.schedule) blank_schedule_entry(e);
        std::memset(league.postseason, NO_TEAM, sizeof league.postseason);
        std::memset(league.standings, NO_TEAM, sizeof league.standings);
        for (auto& h : league.last_ten) h = 0x4000;
        int teams = 0;
        for (int d = 0; d < 3; ++d) {
            // Each division owns ten slots, 10 * d to 10 * d + 9. A larger size would run into the
            // next division's slots, so it is cut to 10.
            const int size = std::min<int>(sizes[static_cast<std::size_t>(d)], 10);
            league.division_sizes[d] = static_cast<u8>(size);
            (l == 0 ? universe->division_sizes_a : universe->division_sizes_b)[d] = static_cast<u8>(size);
            for (int k = 0; k < size; ++k) {
                const int slot = 10 * d + k;
                // Numbers run on across the leagues, so no two teams share a stem: league 1,
                // division 1, k = 3 is slot 13 and becomes 1 * 30 + 13 + 1 = 44.
                league.team_stems[slot].set(std::to_string(l * 30 + slot + 1));
                league.team_names[slot].set("TEAM " + std::to_string(l * 30 + slot + 1));
            }
            teams += size;
        }
        // A league whose divisions are all 0 keeps its blank schedule and is not counted;
        // build_prebuilt_schedule uses this to get a universe of one league.
        if (teams > 0) ++leagues;
    }
    universe->league_count = static_cast<u8>(leagues);
    return universe;
}

// One random stream, started from the seed, goes to the generator and then to the night games, so
// a change in how many numbers the first draws also shifts the second. A stored seed has to be
// checked again after such a change.
std::vector<u8> build_prebuilt_schedule(int set, int league_number, std::uint32_t seed) {
    const PrebuiltScheduleFile& file = prebuilt_schedule_file(set, league_number);
    const std::array<u8, 3> none{0, 0, 0};
    auto universe = league_number == 0 ? make_schedule_universe(file.divisions, none, PREBUILT_REFERENCE_YEAR)
                                       : make_schedule_universe(none, file.divisions, PREBUILT_REFERENCE_YEAR);
    LeagueRecord& league = universe->league[league_number == 1 ? 1 : 0];
    Random rng(seed);
    GeneratorEnv env{*universe, rng, nullptr};
    if (generate_league_schedule(env, league, PREBUILT_GAMES_PER_TEAM, file.all_star_day, AllStarBreak::keep_free) !=
        ScheduleStatus::done) {
        // An empty vector is the only sign of failure, so callers test for it before they use the
        // image.
        return {};
    }
    // Comes before the league bit and the night flags, so that those steps see the final home
    // sides.
    balance_home_games(league, PREBUILT_HOME_ROAD_TOLERANCE);
    // The generator works with plain slots; the second league's games carry
    // 0x20 as the day loop reads them.
    if (league_number == 1) {
        for (int i = 0; i < find_schedule_end(league); ++i) {
            league.schedule[i].visitor = static_cast<u8>(league.schedule[i].visitor | LEAGUE_B_BIT);
            league.schedule[i].home = static_cast<u8>(league.schedule[i].home | LEAGUE_B_BIT);
        }
    }
    assign_night_games(*universe, league, rng);
    return schedule_image(league);
}

// Each try builds and checks a whole season, so the time grows with count. A count of 0 or less
// gives nullopt at once, and the unsigned sum wraps at the top of the seed range.
std::optional<std::uint32_t> find_prebuilt_schedule_seed(int set, int league, std::uint32_t first, int count) {
    for (int k = 0; k < count; ++k) {
        const std::uint32_t seed = first + static_cast<std::uint32_t>(k);
        const std::vector<u8> image = build_prebuilt_schedule(set, league, seed);
        if (!image.empty() && validate_schedule_file(image, prebuilt_schedule_rules(set, league)).empty()) return seed;
    }
    return std::nullopt;
}

ScheduleFileRules prebuilt_schedule_rules(int set, int league) {
    const PrebuiltScheduleFile& file = prebuilt_schedule_file(set, league);
    ScheduleFileRules rules;
    rules.league = file.league;
    // Copied one by one because the table holds u8 sizes while the rules use int, where -1 can
    // stand for unset.
    for (int d = 0; d < 3; ++d) rules.divisions[static_cast<std::size_t>(d)] = file.divisions[static_cast<std::size_t>(d)];
    rules.games_per_team = PREBUILT_GAMES_PER_TEAM;
    rules.all_star_day = file.all_star_day;
    rules.reference_year = PREBUILT_REFERENCE_YEAR;
    rules.home_road_tolerance = PREBUILT_HOME_ROAD_TOLERANCE;
    return rules;
}

std::optional<ScheduleFileRules> prebuilt_rules_for_name(std::string_view path) {
    // Both kinds of separator are cut on every platform: extras30\2n.sch becomes 2n.sch, then
    // 2N.SCH, and matches set 2, league 1.
    const std::size_t cut = path.find_last_of("/\\");
    std::string name(cut == std::string_view::npos ? path : path.substr(cut + 1));
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (int set = 0; set < PREBUILT_SCHEDULE_SETS; ++set) {
        for (int league = 0; league < 2; ++league) {
            if (name == prebuilt_schedule_file_name(set, league)) return prebuilt_schedule_rules(set, league);
        }
    }
    return std::nullopt;
}

// Works in stages: split the bytes, check each entry, check each day, then check each team's
// totals. Faults that leave nothing sensible to go on with return at once; the others are
// collected, so one call can report many lines.
std::vector<std::string> validate_schedule_file(std::span<const u8> bytes, const ScheduleFileRules& rules) {
    std::vector<std::string> problems;
    if (bytes.size() % sizeof(ScheduleEntry) != 0) {
        problems.push_back("the size is not a whole number of 11-byte entries");
        return problems;
    }
    const std::size_t slots = bytes.size() / sizeof(ScheduleEntry);
    std::vector<ScheduleEntry> games;
    ScheduleEntry blank;
    blank_schedule_entry(blank);
    bool ended = false;
    for (std::size_t i = 0; i < slots; ++i) {
        ScheduleEntry e;
        // memcpy because the span is plain bytes and need not be aligned for a ScheduleEntry.
        std::memcpy(&e, bytes.data() + i * sizeof e, sizeof e);
        if (!ended && e.day != NO_DAY) {
            games.push_back(e);
            continue;
        }
        // The first NO_DAY entry ends the season. It and each entry behind it must equal a blank
        // one byte for byte, so a game placed after a gap is reported rather than dropped.
        ended = true;
        if (std::memcmp(&e, &blank, sizeof e) != 0) {
            problems.push_back(entry_text(i) + " follows the end of the schedule and is not blank");
            return problems;
        }
    }
    if (games.size() > static_cast<std::size_t>(SCHEDULE_MAX_GAMES)) {
        problems.push_back(std::to_string(games.size()) + " games: a league's schedule holds at most " +
                           std::to_string(SCHEDULE_MAX_GAMES));
    }
    if (games.empty()) {
        problems.push_back("the schedule holds no games");
        return problems;
    }

    int league = rules.league;
    // With no league given, the first game's home code decides and all other codes are held to it.
    // games is not empty here.
    if (league < 0) league = team_in_league_b(games[0].home) ? 1 : 0;
    const u8 league_bit = league == 1 ? LEAGUE_B_BIT : 0;
    // The first size alone tells whether an alignment was given, so a caller sets all three or
    // none.
    const bool divisions_given = rules.divisions[0] >= 0;
    const auto in_league = [&](u8 code) {
        // The top three bits must be exactly the league's. With 0x20 expected, 0x2D passes as slot
        // 13, while 0x0D and 0x4D fail.
        if ((code & 0xE0) != league_bit) return false;
        const int slot = team_slot_of(code);
        if (slot >= LEAGUE_TEAMS) return false;
        // With sizes 5, 4, 5, slot 13 is place 3 of division 1 and passes (3 < 4); slot 14 fails,
        // as 4 is not below 4.
        return !divisions_given || slot % 10 < rules.divisions[static_cast<std::size_t>(slot / 10)];
    };

    std::array<TeamCounts, LEAGUE_TEAMS> counts{};
    bool codes_ok = true;
    for (std::size_t i = 0; i < games.size(); ++i) {
        const ScheduleEntry& e = games[i];
        if (i > 0 && e.day < games[i - 1].day) problems.push_back(entry_text(i) + " is not in day order");
        if (e.flags & ~SCHED_NIGHT) problems.push_back(entry_text(i) + " has flags other than the night flag");
        if (!in_league(e.visitor) || !in_league(e.home) || e.visitor == e.home) {
            problems.push_back(entry_text(i) + " names a team that is not in the league (" +
                               std::to_string(e.visitor) + " at " + std::to_string(e.home) + ")");
            // The entry is left out of the tallies, which are then incomplete, so this flag also
            // turns off the per-team checks at the end.
            codes_ok = false;
            continue;
        }
        if (e.visitor_runs || e.home_runs || e.visitor_hits || e.home_hits || e.visitor_errors || e.home_errors) {
            problems.push_back(entry_text(i) + " carries a line score");
        }
        ++counts[static_cast<std::size_t>(team_slot_of(e.visitor))].games;
        ++counts[static_cast<std::size_t>(team_slot_of(e.home))].games;
        ++counts[static_cast<std::size_t>(team_slot_of(e.home))].home;
    }

    // Day by day: each team once, or a doubleheader of a day and a night
    // game in that order; day games before night games; the weekday rule.
    std::size_t i = 0;
    while (i < games.size()) {
        const std::uint16_t day = games[i].day;
        // Entries i to next - 1 share one day. Where the day order is broken, which is reported
        // above, a day can be handled as several groups.
        std::size_t next = i;
        while (next < games.size() && games[next].day == day) ++next;
        const std::string day_name = "day " + std::to_string(day);
        std::map<u8, std::vector<std::size_t>> of_team;
        bool seen_night = false;
        for (std::size_t k = i; k < next; ++k) {
            const bool night = games[k].flags & SCHED_NIGHT;
            if (!night && seen_night) {
                problems.push_back(day_name + ": a day game follows a night game at " + entry_text(k));
            }
            seen_night = seen_night || night;
            of_team[games[k].visitor].push_back(k);
            of_team[games[k].home].push_back(k);
        }
        for (const auto& [team, list] : of_team) {
            const std::string team_name = "team " + std::to_string(team);
            if (list.size() > 2) {
                problems.push_back(day_name + ": " + team_name + " plays " + std::to_string(list.size()) + " games");
            } else if (list.size() == 2) {
                const ScheduleEntry& a = games[list[0]];
                const ScheduleEntry& b = games[list[1]];
                // The reversed pair counts too: the two games of a day are separate runs in
                // find_series_runs, so balance_home_games may swap one of them alone.
                const bool same_pair = (a.home == b.home && a.visitor == b.visitor) ||
                                       (a.home == b.visitor && a.visitor == b.home);
                if (!same_pair || (a.flags & SCHED_NIGHT) || !(b.flags & SCHED_NIGHT)) {
                    problems.push_back(day_name + ": " + team_name +
                                       " plays twice but not a doubleheader of a day and a night game");
                }
            }
        }
        if (rules.reference_year > 0) {
            const int weekday = day_of_week(day, rules.reference_year);
            for (std::size_t k = i; k < next; ++k) {
                // A doubleheader has one day and one night game, so on a restricted weekday one
                // half would always break the rule for single games.
                if (doubleheader_in(games, i, next, k)) continue;
                const bool night = games[k].flags & SCHED_NIGHT;
                // Weekday 0 is Sunday and 6 Saturday. Tuesdays and Wednesdays, 2 and 3, appear in
                // neither test and may have either kind of game.
                if ((weekday == 0 || weekday == 6) && night) {
                    problems.push_back(day_name + ": a single game on a weekend is at night at " + entry_text(k));
                }
                if ((weekday == 1 || weekday == 4 || weekday == 5) && !night) {
                    problems.push_back(day_name + ": a single weekday game is by day at " + entry_text(k));
                }
            }
        }
        // For day 107 this catches 106, 107 and 108: 106 + 1 reaches 107, 105 + 1 does not.
        if (rules.all_star_day >= 0 && day + 1 >= rules.all_star_day && day <= rules.all_star_day + 1) {
            problems.push_back(day_name + " lies in the all-star break around day " +
                               std::to_string(rules.all_star_day));
        }
        i = next;
    }

    if (!codes_ok) return problems;
    int expected = rules.games_per_team;
    for (int slot = 0; slot < LEAGUE_TEAMS; ++slot) {
        // With given divisions a covered slot is checked even without games, so a missing team
        // shows up as playing 0 games. Otherwise only the slots that occur can be checked.
        const bool listed = divisions_given ? slot % 10 < rules.divisions[static_cast<std::size_t>(slot / 10)]
                                            : counts[static_cast<std::size_t>(slot)].games > 0;
        const TeamCounts& c = counts[static_cast<std::size_t>(slot)];
        const std::string team_name = "team " + std::to_string(slot | league_bit);
        if (!listed) continue;
        // Without a given number, the first listed slot sets the count the others must match.
        if (expected < 0) expected = c.games;
        if (c.games != expected) {
            problems.push_back(team_name + " plays " + std::to_string(c.games) + " games, not " +
                               std::to_string(expected));
        }
        const int road = c.games - c.home;
        const int tolerance = rules.home_road_tolerance >= 0 ? rules.home_road_tolerance : 2;
        if (std::abs(c.home - road) > tolerance) {
            problems.push_back(team_name + " has " + std::to_string(c.home) + " home and " + std::to_string(road) +
                               " road games");
        }
    }
    return problems;
}

std::vector<std::string> validate_schedule_path(const std::filesystem::path& path, const ScheduleFileRules& rules) {
    std::error_code ec;
    // The error_code form does not throw, so a missing path or a directory ends in one problem
    // line instead of an exception.
    if (!std::filesystem::is_regular_file(path, ec)) return {"cannot read " + path.string()};
    std::ifstream in(path, std::ios::binary);
    std::vector<u8> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && in.fail()) return {"cannot read " + path.string()};
    return validate_schedule_file(bytes, rules);
}

bool write_prebuilt_schedules(const std::filesystem::path& dir, std::string* error) {
    const auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return fail(dir.string() + " is not a directory");

    std::array<std::vector<u8>, 6> images;
    for (std::size_t k = 0; k < FILES.size(); ++k) {
        const PrebuiltScheduleFile& file = FILES[k];
        const std::string name = prebuilt_schedule_file_name(file.set, file.league);
        images[k] = build_prebuilt_schedule(file.set, file.league, file.seed);
        // Tested before the validator runs, so that the message names the generator and not merely
        // a schedule without games.
        if (images[k].empty()) return fail(name + ": the generator refused the season");
        const auto problems = validate_schedule_file(images[k], prebuilt_schedule_rules(file.set, file.league));
        if (!problems.empty()) return fail(name + ": " + problems.front());
    }

    std::vector<StagedFile> staged;
    for (std::size_t k = 0; k < FILES.size(); ++k) {
        const std::filesystem::path target = dir / prebuilt_schedule_file_name(FILES[k].set, FILES[k].league);
        StagedFile file;
        if (!file.stage(target, images[k])) return fail("cannot write " + target.string());
        // Staged files are kept until all six are ready. A failed stage call therefore returns
        // before the first commit.
        staged.push_back(std::move(file));
    }
    for (StagedFile& file : staged) {
        if (!file.commit()) return fail("cannot write " + file.target().string());
    }
    return true;
}

}  // namespace vb
