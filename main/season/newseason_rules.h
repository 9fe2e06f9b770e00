// The rules of the new-season choice: which season kinds a universe's
// alignment allows, the games and series lengths each kind starts with and
// the ranges the buttons move them in, and whether a choice can be built.
//
// The values live in a NewSeasonChoice that the new-season screen keeps and
// hands to build_season.
#pragma once

#include <array>
#include <cstdint>

#include "generic/records.h"

namespace vb {

constexpr u8 NO_SEASON_KIND = 255;
constexpr int SEASON_KINDS = 5;

// A value with the lowest and highest the buttons may set; low == high is a
// fixed value.
struct ChoiceValue {
    int value = 0;
    int low = 0;
    int high = 0;
};

struct NewSeasonChoice {
    u8 kind = NO_SEASON_KIND;
    ChoiceValue games;          // per team, or per pair in a round robin
    ChoiceValue first_round;    // L1: division series
    ChoiceValue league_series;  // L2
    ChoiceValue final_round;    // L3
    // Post-season slot values of the play-offs-only kind, nine per league, in
    // the order of LeagueRecord::postseason; 255 empty.
    std::array<std::array<u8, 9>, 2> playoff_slots = make_empty_slots();

    static constexpr std::array<std::array<u8, 9>, 2> make_empty_slots() {
        std::array<std::array<u8, 9>, 2> s{};
        for (auto& league : s) league.fill(NO_TEAM);
        return s;
    }
};

// Teams of league 0 or 1 by the universe header's division sizes.
int header_team_count(const UniverseRecord& universe, int league);
// Divisions of league 0 or 1 that hold at least one team, by the header.
int header_division_count(const UniverseRecord& universe, int league);

// The prebuilt schedule set (0, 1 or 2) whose fixed alignment the universe
// has: 7-7 and 6-6 teams, 7-7 and 7-7, or 5-4-5 in both leagues; -1 for any
// other alignment.
int prebuilt_schedule_set(const UniverseRecord& universe);

bool kind_available(const UniverseRecord& universe, int kind);
// The kind's games and series lengths with their ranges. For the
// play-offs-only kind every value is cleared; the lengths follow once the
// play-off slots are chosen (set_playoff_length_defaults).
void set_kind_defaults(const UniverseRecord& universe, int kind, NewSeasonChoice& choice);
// After the play-off slots screen: L1 5 (1..9) and L2 7 (1..9) when a seed
// slot is filled, L2 7 (1..9) when a league-series slot is filled, L3 7 (1..9).
void set_playoff_length_defaults(NewSeasonChoice& choice);
bool new_season_valid(const UniverseRecord& universe, int kind, const NewSeasonChoice& choice);

// The choice the new-season screen starts with: games 0, the first kind of
// 0..3 that is available (none otherwise) with its defaults, and every
// play-off slot empty.
NewSeasonChoice initial_new_season_choice(const UniverseRecord& universe);

// True when the new-season screen asks whether the all-star match-up is to be
// played in the action game: two leagues, and neither the round robin nor the
// play-offs-only kind.
bool all_star_question_applies(const UniverseRecord& universe, int kind);

// The buttons. Games move by one; L1 and L2 step 9, 7, 5, 3, 1 (down by 2, from
// 1 or 2 by 1; up by 2, from 0 by 1); L3 moves by 2 and its down button does
// nothing at its lowest value or at 0. A step that would leave the range does
// nothing.
void step_games(ChoiceValue& games, bool up);
void step_series_length(ChoiceValue& length, bool up);
void step_final_length(ChoiceValue& length, bool up);

}  // namespace vb
