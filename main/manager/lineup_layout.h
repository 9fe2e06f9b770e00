// The rows of the line-up screens: the Manager's batting order and starting
// defence, and the game's two line-up boxes, which show a game's line-up on
// the same pictures and so on the same rows and columns.
#pragma once

#include <string>

#include "generic/records.h"
#include "main/manager/layout.h"

namespace vb {

namespace lineup_rows {
// Under the picture's title: the team's line, the column headers, the nine
// line-up rows and, below them, the list (the batting order's first pinch
// hitter on a row of his own above it).
constexpr int TEAM_LINE_TOP = 72;
constexpr int ROWS_TOP = 108;
constexpr int ROW_STEP = 17;
constexpr int LEFT = 20;
constexpr int WIDTH = 550;
constexpr int BAR_X = 580;
constexpr int BAR_TOP_ORDER = ROWS_TOP + 9 * ROW_STEP + 6 + ROW_STEP + 6;
constexpr int BAR_TOP_DEFENCE = ROWS_TOP + 9 * ROW_STEP + 6;
constexpr int BAR_BOTTOM = 412;
constexpr int ORDER_LIST_ROWS = 7;
constexpr int DEFENCE_LIST_ROWS = 8;
constexpr int BUTTON_TOP = 420;
}  // namespace lineup_rows

// Elements 0-8 the line-up rows; the batting order's 9 the first pinch
// hitter and 10-16 the list, the defence's 9-16 the list; 17-20 the buttons;
// 21 the team's line. picture: the picture the runner loads first, or 0 when
// the screen's draw callback loads its own.
ScreenLayout lineup_layout(bool order, int picture = 0);

// A cell of a defence row: name, condition, first and second position, bats,
// average against the hand, fielding percentages at both positions, arm and
// range. The cells of a batting-order row are batter_column's.
std::string defence_column(const PlayerRecord& shown, const PlayerRecord& condition, int cell, int hand);

}  // namespace vb
