// The box score of a stored game (screen 19): one side's batters with their
// counters for the game, that side's totals, the final score and the team's
// name, with buttons for the other team, the pitchers, deleting the stored
// game, copying it into the all-time file and leaving.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "generic/records.h"
#include "generic/screen_types.h"
#include "generic/state.h"
#include "main/engine/gamerec.h"

namespace vb {

constexpr int BOX_SCORE_SCREEN = 19;

// Elements of screen 19: 16 list rows (0-15), the totals row, the score
// line, the team line and the five buttons.
constexpr int BOX_SCORE_ROWS = 16;
constexpr int BOX_TOTALS_ELEMENT = 16;
constexpr int BOX_SCORE_LINE_ELEMENT = 17;
constexpr int BOX_TEAM_LINE_ELEMENT = 18;
constexpr int BOX_OTHER_TEAM_ELEMENT = 19;
constexpr int BOX_SEE_PITCHERS_ELEMENT = 20;
constexpr int BOX_DELETE_ELEMENT = 21;
constexpr int BOX_SAVE_ELEMENT = 22;
constexpr int BOX_DONE_ELEMENT = 23;
constexpr int BOX_BATTING_COLUMNS = 13;

// A side's batting list: player slots 0..39 in batting order, bit 7 set for
// the player who started in his batting-order slot; 255 = empty.
constexpr u8 BOX_STARTER_BIT = 0x80;
struct BattingList {
    std::array<u8, TEAM_PLAYERS> entry{};
    int count = 0;
};

// Fills the list of the side (0 visitor, 1 home): for each batting-order
// slot 0..9 the starter, then the players who replaced him in order of
// appearance. In a designated-hitter game no pitcher (last position 0) is
// listed.
void build_batting_list(const GameState& g, int side, BattingList& list);

// The text of a cell of a batter's row (column 0 the name and position,
// 1..12 the counters) and of the side's totals row.
std::string batting_row_text(const GameState& g, const TeamRecord& team, int side, u8 entry, int column);
std::string batting_total_text(const GameState& g, int side, const BattingList& list, int column);

// "HOME 5, VIS 3": the home abbreviation and runs, then the visitor's.
std::string box_score_line(const GameState& g, const TeamRecord& home, const TeamRecord& visitor);

const ScreenDescriptor& box_score_screen();  // 19

// Reads record n of the file of the kind (BOX_SPECIAL or BOX_ALLTIME); when
// it belongs to the current universe, loads both teams and runs screen 19,
// giving its result; otherwise (or when the record cannot be read) 0x4000.
int show_box_score(ProgramState& state, int kind, int n);

// The viewer the schedules open a stored special game with
// (set_box_score_viewer): show_box_score of the special-game file.
int view_special_box_score(ProgramState& state, int record);

}  // namespace vb
