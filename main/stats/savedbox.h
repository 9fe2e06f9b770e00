// The games of note: the options screen (17, and its second copy 18) that
// chooses which kinds of remarkable games the season keeps in the special
// file, and the browser of the saved box scores (34) of the special file or
// the all-time file.
#pragma once

#include <string>
#include <string_view>

#include "generic/screen_types.h"
#include "generic/state.h"

namespace vb {

constexpr int GAMES_OF_NOTE_SCREEN = 17;
constexpr int GAMES_OF_NOTE_COPY_SCREEN = 18;
constexpr int SAVED_BOX_SCORES_SCREEN = 34;

// Options screen elements: 0-11 the check boxes, 12 the chosen-team box,
// 13-24 the labels of boxes 0-11, 25 the label of the chosen-team box, 26
// the chosen team's name, 27 "SEE BOX SCORES".
constexpr int NOTE_BOXES = 12;
constexpr int NOTE_TEAM_BOX = 12;
constexpr int NOTE_FIRST_LABEL = 13;
constexpr int NOTE_TEAM_LABEL = 25;
constexpr int NOTE_TEAM_NAME = 26;
constexpr int NOTE_SEE_BOX_SCORES = 27;
constexpr int NOTE_ELEMENTS = 28;
// What the options screen returns after a team was chosen for "SCORES FOR A
// TEAM": the Season menu's "Games of Note" again, which shows it.
constexpr int NOTE_TEAM_CHOSEN = 38;

// Browser elements: 0-9 the rows, 10 the title, 11 the switch button.
constexpr int SAVED_BOX_ROWS = 10;
constexpr int SAVED_BOX_TITLE = 10;
constexpr int SAVED_BOX_SWITCH = 11;

// The special-game kind that check box k stores (1..12), and the index of its
// flag in the system record's special-game options.
int note_box_kind(int box);

// The text the browser shows for a special-game kind; empty for 14, 15 and
// any kind without one.
std::string_view special_kind_text(int kind);

// The two lines of the browser's row of record n of the kind: the date,
// teams and score, and the kind's text; "NOT COMPATIBLE W/ CURRENT SETUP"
// for a record that does not fit the current universe.
std::string saved_box_line(ProgramState& state, int kind, int n, int line);

const ScreenDescriptor& games_of_note_screen();   // 17 and 18
const ScreenDescriptor& saved_box_scores_screen();  // 34

}  // namespace vb
