// The statistical leaders (screen 35): the players of the universe ranked by
// one of 31 batting, 35 pitching or 7 fielding categories, from the
// historical season, the simulated season, the career or the simulated
// play-offs and championship series, by league, team, team totals or
// position, against both sides or one, most or least, qualified players
// first.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "generic/records.h"
#include "generic/screen_types.h"
#include "generic/state.h"

namespace vb {

constexpr int LEADERS_SCREEN = 35;
constexpr int LEADERS_PICTURE = 39;
constexpr int LEADERS_ROWS = 12;
constexpr int LEADERS_COLUMNS = 7;     // category columns shown at once
constexpr int LEADERS_MAX = 2400;      // 60 teams of 40 slots

enum LeaderKind : int { LEADERS_BATTING = 0, LEADERS_PITCHING = 1, LEADERS_FIELDING = 2 };
enum LeaderScope : int { SCOPE_ALL = 0, SCOPE_ONE_TEAM = 1, SCOPE_BY_TEAM = 2, SCOPE_BY_POSITION = 3 };
enum LeaderSource : int {
    SOURCE_HISTORICAL = 0,
    SOURCE_SIMULATED = 1,
    SOURCE_CAREER = 2,
    SOURCE_PLAYOFFS = 3,
    SOURCE_SERIES = 4,
};
constexpr int LEADERS_BOTH_LEAGUES = 3;
constexpr int GROUP_NON_PITCHERS = 19;
constexpr int GROUP_PITCHERS = 0;

// The counters the categories read, in 32 bits: a team total of up to forty
// careers does not fit the player record's 16-bit counters, so the lines are
// summed here before anything is shown. Pairs: [0] against left-handed
// opponents (or the first position), [1] against right-handed ones.
struct LeaderLine {
    std::uint32_t games = 0, runs = 0, runs_batted_in = 0, sacrifices = 0, stolen_bases = 0, caught_stealing = 0;
    std::uint32_t at_bats[2]{}, hits[2]{}, doubles[2]{}, triples[2]{}, home_runs[2]{}, walks[2]{}, strikeouts[2]{};
    std::uint32_t pinch_at_bats = 0, pinch_hits = 0, pinch_home_runs = 0, hit_by_pitch = 0, grounded_into_dp = 0;
    std::uint32_t putouts[2]{}, assists[2]{}, errors[2]{}, double_plays[2]{};
    std::uint32_t passed_balls = 0, runners_thrown_out = 0, steal_attempts_against = 0;
    std::uint32_t appearances = 0, wins = 0, losses = 0, complete_games = 0, starts = 0, shutouts = 0, saves = 0;
    std::uint32_t innings = 0, earned_runs = 0, runs_allowed = 0;
    std::uint32_t batters_faced[2]{}, hits_allowed[2]{}, doubles_allowed[2]{}, triples_allowed[2]{};
    std::uint32_t walks_allowed[2]{}, pitching_strikeouts[2]{}, home_runs_allowed[2]{};
    std::uint32_t balks = 0, wild_pitches = 0, hit_batters = 0;
    int bats = 0;  // the batter's side (0 left), for the share of the hit-by-pitch counter
};

// The line of one player record, and a record added into a line (innings
// carry three outs into an inning).
LeaderLine leader_line(const PlayerRecord& p);
void add_to_leader_line(LeaderLine& line, const PlayerRecord& p);

// A category: its label as the screen heads it and how many decimals it is
// shown with.
struct LeaderCategory {
    std::string_view label;
    int decimals;
};
int leader_category_count(int kind);
const LeaderCategory& leader_category(int kind, int category);
// The value of a line in a category for the side (2 both, 0 vs left, 1 vs
// right), in the units the category is shown in (thousandths, hundredths...).
std::uint64_t leader_value(const LeaderLine& line, int kind, int category, int side);
// Its text: a plain number, or with the category's decimals.
std::string leader_value_text(std::uint64_t value, int decimals);

// Games in a historical season of that year.
int season_length_for_year(int year);
// Whether the player has enough plate appearances (or innings, a pitcher) for
// the source's season length in the universe.
bool player_qualifies_for_leaders(const UniverseRecord& u, const PlayerRecord& p, int source);
// Whether a record matches the position filter of the BY POSITION scope.
bool matches_position_filter(const PlayerRecord& p, int filter);

// One entry of the leader list: the player's record (the team total's, in the
// team totals), his line, whether he qualifies, and his place in the gathered
// list.
struct LeaderEntry {
    PlayerRecord record{};
    LeaderLine line;
    bool qualifies = false;
    int order = 0;
};

// What the sort ranks by.
struct LeaderSortKey {
    int kind = LEADERS_BATTING;
    int category = 0;
    int side = 2;
    bool most = true;
    bool qualify = true;
    bool by_position = false;
    int position_filter = 255;
};
// The rank key of an entry: its value, plus 100000 when qualifying counts and
// the entry qualifies (MOST) or does not (LEAST), plus 200000 in the BY
// POSITION scope when it matches the filter (MOST) or does not (LEAST).
std::uint64_t leader_rank_key(const LeaderEntry& e, const LeaderSortKey& k);
// Binary insertion over the list: descending keys with MOST, ascending with
// LEAST; equal keys stay in the order the entries were gathered.
void sort_leaders(std::vector<LeaderEntry>& list, const LeaderSortKey& k);

// The filters of the screen.
struct LeaderFilters {
    int direction = 1;  // 1 MOST, 0 LEAST
    int qualify = 1;
    int league = LEADERS_BOTH_LEAGUES;
    int kind = LEADERS_BATTING;
    int group = GROUP_NON_PITCHERS;
    int category_count = 31;
    int category = 0;
    int scope = SCOPE_ALL;
    int side = 2;
    int source = SOURCE_HISTORICAL;
    int position_filter = 255;
};

// Gathers the list the filters ask for (the edited team is the user-team
// buffer); an empty result leaves the list as it was. Returns the number
// gathered.
int gather_leaders(ProgramState& state, const LeaderFilters& f, std::vector<LeaderEntry>& list);
// Whether the chosen league or leagues have post-season copies of the source
// (3 play-offs, 4 series), and whether the edited team has one.
bool postseason_copies_exist(ProgramState& state, int league, int source);
bool edited_team_has_copy(ProgramState& state, int source);

const ScreenDescriptor& leaders_screen();  // 35

// The screen's list and filters as they are now (tests).
const std::vector<LeaderEntry>& leaders_list(ProgramState& state);
const LeaderFilters& leaders_filters(ProgramState& state);
// The text of a row's cell or of another element as the screen shows it.
std::string leaders_text(ProgramState& state, int element, int column);

}  // namespace vb
