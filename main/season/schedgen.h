// Schedule generator: a league's season made day by day by a greedy search.
//
// Every day, pairs of teams that still owe each other games are tried in a
// rotating order from a random start and booked for a short series while one
// can be found. The search prefers pairs that did not just meet, whose last
// games were in the same region and whose teams owe the most games; the longer
// it runs the more of these preferences it drops. Series lengths follow the
// weekday, and the home side of each series is balanced pair by pair. The
// generator works with plain team slots 0..29; the second league's 0x20 is
// added by the season builder afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "generic/random.h"
#include "generic/records.h"

namespace vb {

// The shared work area: owed games and home balance, 30 x 30 bytes each.
struct ScheduleWork {
    std::array<std::array<u8, LEAGUE_TEAMS>, LEAGUE_TEAMS> owed{};
    std::array<std::array<u8, LEAGUE_TEAMS>, LEAGUE_TEAMS> home_balance{};
};
static_assert(sizeof(ScheduleWork) == 1800);

// What the generator needs besides the league: the universe (season year for
// weekdays, all-star flag, the other league for the all-star entry), the
// random source, and an optional progress display called on every seventh day
// (the lines of schedule_progress_lines).
struct GeneratorEnv {
    UniverseRecord& universe;
    Random& rng;
    std::function<void(const LeagueRecord& league, std::uint16_t day)> progress;
};

enum class ScheduleStatus {
    done,
    // The games cannot be shared out so that every team plays the number
    // asked for (an odd number of teams, or more games than a byte holds).
    cannot_share_games,
    // The league's table has no room for the games.
    table_full,
};

// How the generator treats the all-star break.
enum class AllStarBreak : u8 {
    none,        // no break
    keep_free,   // series end two days before the all-star day; days A - 1 .. A + 1 stay free
    place_game,  // the same, and the all-star game is placed on day A in both leagues
};

// Owed games for N games per team. Games are given only to two teams that both
// have the fewest games so far, so the sharing finishes only for an even
// number of teams; false (work left as far as it got) when it cannot finish.
bool fill_owed_games(const LeagueRecord& league, int games_per_team, ScheduleWork& work);

// True when fill_owed_games would finish for the league and N.
bool owed_games_can_be_shared(const LeagueRecord& league, int games_per_team);

int owed_row_sum(const ScheduleWork& work, int slot);
// Largest row sum over the league's teams; 0 when nothing is owed.
int max_owed_row_sum(const LeagueRecord& league, const ScheduleWork& work);

// One search on day `day`: the length of the series booked in the work area
// (0 = nothing more today) and the pair (home slot in the low byte, visiting
// slot in the high byte; 0xFFFF when nothing was accepted). With a break, a
// series before the all-star day ends two days before it.
int find_series(GeneratorEnv& env, const LeagueRecord& league, ScheduleWork& work, int day,
                std::uint16_t& pair, int all_star_day, AllStarBreak all_star);

// Kinds 1 and 3: N games per team. The all-star day is (N / 2) x 7 / 6 (6 when
// that is below 4); with the universe's all-star flag set the first league
// places the all-star game on it and the second league keeps the same break.
// Nothing is written when the games cannot be shared or do not fit.
ScheduleStatus generate_schedule(GeneratorEnv& env, LeagueRecord& league, int games_per_team);

// Kind 2: every pair of teams plays K games; no all-star break.
ScheduleStatus generate_round_robin(GeneratorEnv& env, LeagueRecord& league, int games_per_pair);

// N games per team with the break around a chosen all-star day (the shipped
// schedules keep the break of the prebuilt seasons' all-star days).
ScheduleStatus generate_league_schedule(GeneratorEnv& env, LeagueRecord& league, int games_per_team,
                                        int all_star_day, AllStarBreak all_star);

// The three lines of the progress message for a week: the league's name, " "
// and "LEAGUE"; "SCHEDULING GAMES FOR THE WEEK OF"; the date of the day.
std::array<std::string, 3> schedule_progress_lines(const LeagueRecord& league, std::uint16_t day);

}  // namespace vb
