// The printed box score of a stored game: both teams' batters and pitchers,
// the line score and the footer, as plain text appended to <name>.txt or
// sent to the printer; and the pitchers of a side in the order they came in.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "generic/records.h"
#include "generic/state.h"
#include "main/engine/gamerec.h"

namespace vb {

// A side's pitchers: player slots 0..39 in order of appearance; 255 = empty.
struct PitcherList {
    std::array<u8, TEAM_PLAYERS> entry{};
    int count = 0;
};

// Fills the list with the side's used players whose last position is P, by
// the appearance number in the high four bits of the usage byte, from 1
// upward; players of one appearance number in slot order.
void list_pitchers_in_order(const GameState& g, int side, PitcherList& list);

// Innings in tenths whose last digit counts thirds: the sum of two such
// values, three thirds carried into a whole inning (62 + 12 = 81).
int add_innings(int sum, int innings);

// The whole text of the box score; the home and visiting teams' records of
// the game give the names.
std::string box_score_text(const GameState& g, const TeamRecord& home, const TeamRecord& visitor);

// Appends the text to <name>.txt of the program's directory, or to the
// printer when name is empty. A name that is no DOS name or a destination
// that cannot be opened writes nothing. True when written.
bool write_box_score_text(ProgramState& state, const GameState& g, const TeamRecord& home,
                          const TeamRecord& visitor, std::string_view name);

// Asks for the destination (the print pop-up) and writes the game's text box
// score there, then offers the how-they-scored report of the game to the same
// destination. 0x4000 when the calling screen is to be redrawn and stays, or
// a menu command the caller passes on.
int print_box_score(ProgramState& state, const GameState& g, const TeamRecord& home, const TeamRecord& visitor);

}  // namespace vb
