// Picking one player of the universe (screen 64) and editing his identity,
// historical statistics and ratings (screen 65).
#pragma once

#include <string_view>

#include "generic/records.h"
#include "generic/screen_types.h"
#include "generic/state.h"

namespace vb {

constexpr int PICK_PLAYER_SCREEN = 64;
constexpr int PICK_PLAYER_OVERLAY = 67;
constexpr int PICK_PLAYER_ROWS = 16;
constexpr int PICK_PLAYER_FIRST = 16;  // player rows 16..31, team rows 0..15

constexpr int PLAYER_STATS_SCREEN = 65;
// Elements of screen 65.
constexpr int STATS_PORTRAIT = 0;
constexpr int STATS_FIRST_NAME = 1;
constexpr int STATS_LAST_NAME = 2;
constexpr int STATS_YEAR = 3;
constexpr int STATS_AGE = 4;
constexpr int STATS_NUMBER = 5;
constexpr int STATS_TEAM = 6;
constexpr int STATS_BATS = 7;
constexpr int STATS_THROWS = 8;
constexpr int STATS_FLAG = 9;
constexpr int STATS_POSITION = 10;
constexpr int STATS_SECOND_POSITION = 11;
constexpr int STATS_PORTRAIT_NUMBER = 12;
constexpr int STATS_CELLS = 13;  // 13..48: nine rows of label, total, left, right
constexpr int STATS_ROWS = 9;
constexpr int STATS_DONE = 49;
constexpr int STATS_VIEW_A = 50;
constexpr int STATS_VIEW_B = 51;
constexpr int STATS_RESTORE = 52;
constexpr int STATS_HEADINGS = 53;  // 53..55

const ScreenDescriptor& pick_player_screen();   // 64
const ScreenDescriptor& player_stats_screen();  // 65

// Runs screen 64 from the pool index `team` (255: the first listed team).
// On a choice writes the pool index and the player's slot and returns
// 0x4000; otherwise returns the screen's result and changes neither.
int pick_player(ProgramState& state, int& team, int& slot);

// The consistency rules of the editor, in order; the first failing one is
// shown in a three-line message and 0 returned; 1 when all pass. The
// failing rule's lines are left in `lines` when it is given.
struct StatsMessage {
    std::string_view line1, line2, line3;
};
int check_player_stats(ProgramState& state, const PlayerRecord& player, StatsMessage* lines = nullptr);

// Writes the edited record back into the team's slot: block 0 takes it
// whole; outside the general-manager challenge the derived ratings (block 3)
// are derived again from the new counts and the ratings in force (block 4)
// take them; the identity and ratings go into every other block.
void write_player_back(ProgramState& state, TeamRecord& team, int slot, PlayerRecord& edited);
// A player named "EMPTY" who stands on the extra-player list gets an empty
// name in all five blocks.
void erase_empty_extra_players(TeamRecord& team);

// Utilities "Edit Player Stats": pick a player, the recalculation question
// and screen 65; the last screen's result.
int edit_player_stats(ProgramState& state);

}  // namespace vb
