// The end of the regular season, the tie-breaks, the play-offs and the final.
//
// On the day after the last regular-season day the standings are ordered and
// ties for a division title or the wild card get extra regular-season games,
// moving the post-season calendar back. Then each league seeds its
// post-season: a division series between four seeds (three divisions), the
// league series for the pennant and the final between the two pennant
// winners in the first league's schedule. The settle steps run after every
// post-season day and decide a series once a team has the wins it needs.
#pragma once

#include <array>
#include <cstdint>

#include "generic/records.h"
#include "generic/state.h"

namespace vb {

// Post-season slots of a league record.
constexpr int SLOT_SEED1 = 0;
constexpr int SLOT_SEED2 = 1;
constexpr int SLOT_SEED3 = 2;
constexpr int SLOT_SEED4 = 3;
constexpr int SLOT_SERIES_A = 4;
constexpr int SLOT_SERIES_B = 5;
constexpr int SLOT_PENNANT = 6;
constexpr int SLOT_OPPONENT = 7;
constexpr int SLOT_CHAMPION = 8;
constexpr u8 EMPTY_SLOT = 255;

// The work of one call of start_playoffs_if_done.
struct TieBreakWork {
    int extra_days = 0;
};

// 1 when the post-season was set up or a pennant decided directly.
int start_playoffs_if_done(ProgramState& state);
int any_regular_game_unplayed(const UniverseRecord& universe);
int break_division_ties(ProgramState& state, LeagueRecord& league, TieBreakWork& work);
int break_wild_card_ties(ProgramState& state, LeagueRecord& league, TieBreakWork& work);
// tied: slots in collection order, 255 for the empty places. Groups of more
// than eight schedule nothing. 1 when games were added.
int schedule_tie_break_games(ProgramState& state, LeagueRecord& league, const std::array<u8, 10>& tied,
                             TieBreakWork& work);
void shift_postseason_dates(UniverseRecord& universe, int days);

void advance_postseason(ProgramState& state, LeagueRecord& league);
void seed_division_winners(LeagueRecord& league, bool second_league);
void schedule_division_series(ProgramState& state, LeagueRecord& league);
void schedule_league_series(ProgramState& state, LeagueRecord& league);
void schedule_final_series(ProgramState& state);
void start_league_series(ProgramState& state, LeagueRecord& league);
void settle_division_series(ProgramState& state);
int settle_one_division_series(ProgramState& state, LeagueRecord& league);
int settle_league_series(ProgramState& state, LeagueRecord& league);
void settle_both_league_series(ProgramState& state);
int settle_final_series(ProgramState& state);
int teams_meet_after_season(const UniverseRecord& universe, u8 a, u8 b);
int count_divisions(const LeagueRecord& league);

// The blocks of home games of a league series or final of a length (1, 3,
// 5, 7, 9); empty for any other length.
std::array<int, 4> series_blocks(int length, int& block_count);

// Cache slot of the team whose stem is the league's stem for the code; 255
// when none.
int find_cached_team(ProgramState& state, u8 code);
void save_playoffs_copy(ProgramState& state, u8 code);
void save_series_copy(ProgramState& state, u8 code);
void blank_season_block(TeamRecord& team);

// Wins of the team in a slot: home wins plus road wins.
int slot_wins(const LeagueRecord& league, int slot);

}  // namespace vb
