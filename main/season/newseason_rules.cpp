/*
 * Works out from the division sizes in the universe header what a new season may look like, and
 * keeps each length inside its range while the buttons step it. kind_available filters the kinds,
 * set_kind_defaults fills a NewSeasonChoice for one of them, the step functions move its values
 * and new_season_valid judges the result. For the play-offs-only kind set_playoff_length_defaults
 * has to come after set_kind_defaults, which zeroes the lengths. Nothing is kept between calls:
 * all state is in the universe and the choice passed in.
 */
#include "main/season/newseason_rules.h"

#include <algorithm>
#include <set>

namespace vb {

namespace {

const u8* header_sizes(const UniverseRecord& universe, int league) {
    return league == 0 ? universe.division_sizes_a : universe.division_sizes_b;
}

bool one_team_in_each_of_three(const UniverseRecord& universe, int league) {
    const u8* s = header_sizes(universe, league);
    return s[0] == 1 && s[1] == 1 && s[2] == 1;
}

bool sizes_are(const UniverseRecord& universe, int league, int d1, int d2, int d3) {
    const u8* s = header_sizes(universe, league);
    return s[0] == d1 && s[1] == d2 && s[2] == d3;
}

ChoiceValue fixed(int v) { return {v, v, v}; }
ChoiceValue ranged(int v, int low, int high) { return {v, low, high}; }

bool filled(u8 slot) { return slot != NO_TEAM; }

// The play-off slots of one league that the post-season can start from.
bool playoff_slots_consistent(const std::array<u8, 9>& s) {
    // The slots form two halves of a bracket: seeds 1 and 4 play for s[4], seeds 2 and 3 for s[5],
    // and s[6] is the pennant. Each half must hold either its full pair of seeds or its series
    // slot, and both halves must be there, unless the pennant alone is filled. Seeds 1 and 4 with
    // s[5] pass; seeds 1 and 4 alone fail, as the other half has nobody. A league with every slot
    // empty passes here, so new_season_valid tests for that first.
    const bool seed1 = filled(s[0]);
    const bool seed2 = filled(s[1]);
    const bool seed3 = filled(s[2]);
    const bool seed4 = filled(s[3]);
    const bool series4 = filled(s[4]);
    const bool series5 = filled(s[5]);
    const bool pennant = filled(s[6]);
    if (pennant && (seed1 || seed2 || seed3 || seed4 || series4 || series5)) return false;
    if (seed1 != seed4 || seed2 != seed3) return false;
    if (series4 && (seed1 || !(series5 || (seed2 && seed3)))) return false;
    if (series5 && (seed2 || !(series4 || (seed1 && seed4)))) return false;
    if (seed1 && !(series5 || seed2)) return false;
    if (seed2 && !(series4 || seed1)) return false;
    return true;
}

}  // namespace

int header_team_count(const UniverseRecord& universe, int league) {
    const u8* s = header_sizes(universe, league);
    return s[0] + s[1] + s[2];
}

int header_division_count(const UniverseRecord& universe, int league) {
    const u8* s = header_sizes(universe, league);
    return (s[0] != 0) + (s[1] != 0) + (s[2] != 0);
}

int prebuilt_schedule_set(const UniverseRecord& universe) {
    if (sizes_are(universe, 0, 7, 7, 0) && sizes_are(universe, 1, 6, 6, 0)) return 0;
    if (sizes_are(universe, 0, 7, 7, 0) && sizes_are(universe, 1, 7, 7, 0)) return 1;
    if (sizes_are(universe, 0, 5, 4, 5) && sizes_are(universe, 1, 5, 4, 5)) return 2;
    return -1;
}

bool kind_available(const UniverseRecord& universe, int kind) {
    const int a = header_team_count(universe, 0);
    const int b = header_team_count(universe, 1);
    if (a + b <= 1) return false;
    // Three teams in three divisions have no opponent inside their own division. The even-count
    // kinds refuse 1-1-1 anyway because three is odd; for the round robin this flag decides.
    const bool single_team_divisions = one_team_in_each_of_three(universe, 0) || one_team_in_each_of_three(universe, 1);
    switch (kind) {
        case SCHEDULE_162: return prebuilt_schedule_set(universe) >= 0;
        case SCHEDULE_81:
        // Zero counts as even, so a universe with one empty league still qualifies.
        case SCHEDULE_GENERATED: return !single_team_divisions && a % 2 == 0 && b % 2 == 0;
        case SCHEDULE_ROUND_ROBIN: return !single_team_divisions && a != 1 && b != 1;
        case SCHEDULE_POSTSEASON_ONLY: return universe.gm_challenge == 0;
        default: return false;
    }
}

void set_kind_defaults(const UniverseRecord& universe, int kind, NewSeasonChoice& choice) {
    const int c = header_division_count(universe, 0);
    const int d = header_division_count(universe, 1);
    const int a = header_team_count(universe, 0);
    const int b = header_team_count(universe, 1);
    switch (kind) {
        case SCHEDULE_162:
            choice.games = fixed(162);
            // Only the 5-4-5 alignment gets this far with three divisions; the two-division sets
            // have no first round.
            choice.first_round = (c == 3 && d == 3) ? ranged(5, 1, 9) : fixed(0);
            choice.league_series = ranged(7, 1, 9);
            choice.final_round = ranged(7, 1, 9);
            return;
        case SCHEDULE_81:
        case SCHEDULE_ROUND_ROBIN:
        case SCHEDULE_GENERATED: {
            if (kind == SCHEDULE_81) {
                choice.games = fixed(81);
            } else if (kind == SCHEDULE_GENERATED) {
                choice.games = ranged(162, 1, 162);
            } else {
                // A pair's games are limited so that a team plays at most 162: with 14 teams 162 /
                // 13 gives 12, with 21 teams 162 / 20 gives 8. The larger league sets the limit
                // for both. Above 10 the range is cut to 1..10 with 5 preset; a limit of 8 presets
                // 4.
                int most = 255;
                for (int teams : {a, b}) {
                    if (teams >= 2) most = std::min(most, 162 / (teams - 1));
                }
                int preset = most / 2;
                if (most > 10) {
                    most = 10;
                    preset = 5;
                }
                choice.games = ranged(preset, 1, most);
            }
            // One league with three divisions is enough to give both leagues a first-round length,
            // since the lengths are shared.
            if (c == 3 || d == 3) {
                choice.first_round = ranged(5, 1, 9);
                choice.league_series = ranged(7, 1, 9);
            } else if (c == 2 || d == 2) {
                choice.first_round = fixed(0);
                choice.league_series = ranged(7, 1, 9);
            } else {
                choice.first_round = fixed(0);
                choice.league_series = fixed(0);
            }
            // The final is played between the two leagues, so it needs teams in both.
            choice.final_round = (a == 0 || b == 0) ? fixed(0) : ranged(7, 1, 9);
            return;
        }
        case SCHEDULE_POSTSEASON_ONLY:
            choice.games = fixed(0);
            choice.first_round = fixed(0);
            choice.league_series = fixed(0);
            choice.final_round = fixed(0);
            return;
        default: return;
    }
}

void set_playoff_length_defaults(NewSeasonChoice& choice) {
    bool seed = false;
    bool series = false;
    // The slots of both leagues are pooled, because the lengths are shared. When just pennants are
    // filled, first_round and league_series keep the zeros from set_kind_defaults.
    for (const auto& league : choice.playoff_slots) {
        for (int k = 0; k < 4; ++k) seed = seed || filled(league[k]);
        series = series || filled(league[4]) || filled(league[5]);
    }
    if (seed) {
        choice.first_round = ranged(5, 1, 9);
        choice.league_series = ranged(7, 1, 9);
    }
    if (series) choice.league_series = ranged(7, 1, 9);
    choice.final_round = ranged(7, 1, 9);
}

bool new_season_valid(const UniverseRecord& universe, int kind, const NewSeasonChoice& choice) {
    const int a = header_team_count(universe, 0);
    const int b = header_team_count(universe, 1);
    if (kind == NO_SEASON_KIND || a + b == 0) return false;
    switch (kind) {
        // The alignment these two kinds need is tested in kind_available, not here.
        case SCHEDULE_162:
        case SCHEDULE_ROUND_ROBIN: return true;
        case SCHEDULE_81:
        case SCHEDULE_GENERATED: return a % 2 == 0 && b % 2 == 0;
        case SCHEDULE_POSTSEASON_ONLY: {
            if (universe.gm_challenge != 0) return false;
            // One set covers both leagues and all nine slots, so a team code may stand in one
            // place only.
            std::set<u8> seen;
            for (const auto& league : choice.playoff_slots) {
                for (u8 code : league) {
                    if (!filled(code)) continue;
                    if (!seen.insert(code).second) return false;
                }
            }
            for (const auto& league : choice.playoff_slots) {
                // Each league must bring somebody to the bracket; the last two slots do not count
                // for this.
                if (std::none_of(league.begin(), league.begin() + 7, filled)) return false;
                if (!playoff_slots_consistent(league)) return false;
            }
            return true;
        }
        default: return false;
    }
}

NewSeasonChoice initial_new_season_choice(const UniverseRecord& universe) {
    NewSeasonChoice choice;
    for (int kind = SCHEDULE_162; kind <= SCHEDULE_GENERATED; ++kind) {
        if (kind_available(universe, kind)) {
            choice.kind = static_cast<u8>(kind);
            set_kind_defaults(universe, kind, choice);
            break;
        }
    }
    return choice;
}

bool all_star_question_applies(const UniverseRecord& universe, int kind) {
    return universe.league_count > 1 && kind != SCHEDULE_ROUND_ROBIN && kind != SCHEDULE_POSTSEASON_ONLY;
}

void step_games(ChoiceValue& games, bool up) {
    const int next = games.value + (up ? 1 : -1);
    if (next >= games.low && next <= games.high) games.value = next;
}

void step_series_length(ChoiceValue& length, bool up) {
    int next;
    if (up) {
        // Going from 0 to 1 and then by twos keeps the length odd, so a series always has a
        // majority. A fixed(0) length stays at 0 because 1 is above its high.
        next = length.value == 0 ? 1 : length.value + 2;
    } else {
        next = (length.value == 1 || length.value == 2) ? length.value - 1 : length.value - 2;
    }
    if (next >= length.low && next <= length.high) length.value = next;
}

void step_final_length(ChoiceValue& length, bool up) {
    // In the ranges set above 0 occurs only as fixed(0), where the range test also turns down the
    // step up to 2, so a final length never becomes even.
    if (!up && (length.value == length.low || length.value == 0)) return;
    const int next = length.value + (up ? 2 : -2);
    if (next >= length.low && next <= length.high) length.value = next;
}

}  // namespace vb
