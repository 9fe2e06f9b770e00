// Season building: a new season of the current universe in one step.
//
// build_season wipes the previous season (reset_season), makes both leagues'
// schedules by the chosen kind (prebuilt files, the generator, the round robin
// or the play-offs alone), derives the post-season calendar from the schedule
// and the series lengths, places the all-star game and marks the night games.
// Everything that can refuse a build (a missing or damaged prebuilt file,
// games that cannot be shared out, a schedule too large for its table) is
// checked before anything is wiped, so a refused build leaves the old season.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "generic/records.h"
#include "generic/state.h"
#include "main/era/timemach.h"
#include "main/season/newseason_rules.h"

namespace vb {

// What the season builder calls in the rest of the program. Unset hooks:
// no play-offs are scheduled for the play-offs-only kind, the user's team is
// read again from its file (reload_user_team_buffer), no progress is shown.
struct SeasonServices {
    // The era the leagues are balanced to; null: the universe's own era (the
    // time machine's starting choice for the universe's era year).
    const TimeMachineSelection* era = nullptr;
    // Seeds and schedules the post-season of the play-offs-only kind; the
    // team cache is loaded while it runs.
    std::function<int(ProgramState&)> start_playoffs_if_done;
    std::function<int(ProgramState&)> reload_user_team;
    // The generator's weekly progress message (schedule_progress_lines).
    std::function<void(const LeagueRecord& league, std::uint16_t day)> progress;
};

enum class SeasonBuildStatus {
    built,
    no_universe,
    invalid_kind,
    schedule_file_missing,   // a prebuilt file is not there
    schedule_file_damaged,   // a prebuilt file fails its checks
    games_cannot_be_shared,  // N games per team for an odd number of teams
    schedule_too_large,      // more games than a league's table holds
};

struct SeasonBuildResult {
    SeasonBuildStatus status = SeasonBuildStatus::built;
    std::string file;     // the prebuilt file concerned
    std::string problem;  // what its check found
    int reload_result = 0;
};

// The message box lines for a build that was refused (empty for a built one).
std::array<std::string, 3> season_build_message(const SeasonBuildResult& result);

// Builds the season of the kind in choice with its games and series lengths
// (the values of the new-season screen). Saves the user's team first when it
// is loaded and reloads it at the end.
SeasonBuildResult build_season(ProgramState& state, const NewSeasonChoice& choice, const SeasonServices& services = {});

// The wipe of a season: days to 0, post-season copies, schedules, standings
// and post-season slots cleared, every team's season counters, simulated
// season and conditions reset, saved games and the special-game log deleted.
// The season is left marked as not built (season_is_built) until
// build_season makes a new one: its last regular-season day and the three
// post-season days are "no day" (0xFFFF), so playing on cannot start a
// post-season from the wiped standings. Every season kind that build_season
// makes sets them again.
void reset_season(ProgramState& state, const SeasonServices& services = {});
bool season_is_built(const UniverseRecord& universe);

void delete_postseason_copies(ProgramState& state);
void clear_league_schedule(LeagueRecord& league);
void reset_league_for_season(ProgramState& state, LeagueRecord& league, const SeasonServices& services = {});
void clear_team_season_counters(TeamRecord& team);
// A team as a new season leaves it: its season counters cleared, its
// designated-hitter line-ups in step with the universe, its simulated season
// emptied but for the players' identities, and every player fit.
void reset_team_for_season(const UniverseRecord& universe, TeamRecord& team);
void delete_saved_games(ProgramState& state);
void delete_special_log(ProgramState& state);

// Play-offs only: the chosen slots copied into each league, current day 1,
// no regular season, the rounds' days from L1 and L2, the all-star flag off.
void set_playoffs_only_dates(UniverseRecord& universe, const NewSeasonChoice& choice);

// The post-season calendar of kinds 0-3 from the last scheduled day and the
// lengths L1, L2, L3.
void set_postseason_days(UniverseRecord& universe, const NewSeasonChoice& choice);

// The all-star entry on day, in both leagues: night and featured flags; in
// odd years team 253 is at home, in even years 254. False, with neither
// schedule changed, when a league's table is full.
bool add_all_star_game(UniverseRecord& universe, std::uint16_t day);

// Night flags of a built schedule: the all-star game at night, a
// doubleheader's day and night games kept, a single game by its weekday
// (Saturday and Sunday by day, Tuesday by day one time in five, Wednesday one
// time in three, otherwise at night); then each day's day games first.
void assign_night_games(UniverseRecord& universe, LeagueRecord& league, Random& rng);

// League totals from the cached teams of the league, then the league
// balanced to its era (the year roll-over).
void rebalance_league_from_cache(ProgramState& state, LeagueRecord& league, const SeasonServices& services = {});

// Copies a player's identity and ratings into another record, leaving its
// counters as they were; the source's names are first cut to 12 and 8
// characters.
void copy_player_identity(PlayerRecord& from, PlayerRecord& to);

// The user's team read again from its file when the user has one and it is
// loaded; 0.
int reload_user_team_buffer(ProgramState& state);

// The prebuilt schedule files: extras30\ + set digit + A (first league) or N
// (second league) + .SCH.
std::string prebuilt_schedule_path(int set, int league);

// The checks a prebuilt file must pass before it is read into a league's
// schedule: whole 11-byte entries, at most 2499 games (blank entries may
// follow), sorted by day, no flag but the night flag, and both teams distinct
// slots of the league's divisions carrying the league's 0x20 bit. Empty when
// the file passes; otherwise what failed.
std::string prebuilt_schedule_problem(std::span<const u8> bytes, int league, const u8 division_sizes[3]);

}  // namespace vb
