// The pitching box of a stored game (screen 20): the pitchers each team used
// in the order they came in, with their lines, the pitchers of record, the
// score, time and attendance, and buttons for the other team, the batters,
// deleting the stored game, copying it into the all-time file and leaving.
#pragma once

#include <string>

#include "generic/records.h"
#include "generic/screen_types.h"
#include "generic/state.h"
#include "main/engine/gamerec.h"
#include "main/stats/boxtext.h"

namespace vb {

constexpr int BULLPEN_BOX_SCREEN = 20;

// Elements of screen 20: five list rows (0-4), the totals row, the heading,
// the score line, the shown team's name, the pitchers of record, time and
// attendance, and the five buttons.
constexpr int BULLPEN_ROWS = 5;
constexpr int BULLPEN_TOTALS_ELEMENT = 5;
constexpr int BULLPEN_HEADING_ELEMENT = 6;
constexpr int BULLPEN_SCORE_ELEMENT = 7;
constexpr int BULLPEN_TEAM_ELEMENT = 8;
constexpr int BULLPEN_RECORD_ELEMENT = 9;
constexpr int BULLPEN_TIME_ELEMENT = 10;
constexpr int BULLPEN_OTHER_TEAM_ELEMENT = 11;
constexpr int BULLPEN_SEE_BATTERS_ELEMENT = 12;
constexpr int BULLPEN_DELETE_ELEMENT = 13;
constexpr int BULLPEN_SAVE_ELEMENT = 14;
constexpr int BULLPEN_DONE_ELEMENT = 15;
constexpr int BULLPEN_COLUMNS = 12;  // name, IP, ER, K, BB, H, D, T, HR, R, BK, WP

// The text of a cell of a pitcher's row (column 0 the name, 1..11 the line)
// and of the side's totals row, which adds every player's column.
std::string pitching_row_text(const GameState& g, const TeamRecord& team, int side, int slot, int column);
std::string pitching_total_text(const GameState& g, int side, int column);

const ScreenDescriptor& bullpen_box_screen();  // 20

// Runs screen 20 on the game of the box score and its two teams, record n of
// the file of the kind. SEE BATTERS gives 0x4000 (the box score stays),
// DELETE and DONE 256, the menu bar its command.
int show_bullpen_box(ProgramState& state, GameState& game, const TeamRecord& home, const TeamRecord& visitor,
                     int kind, int n);

}  // namespace vb
