// The general managers of a general-manager challenge: each team is run by a
// human general manager (team byte 48 = 1), who has a name and a career
// record, or by the computer (0). Screen 44 ("GM Set Up") moves teams between
// the two lists by drag and drop and names each new human manager; the lists
// of human and computer teams are kept here for the menus, the start-up and
// the season code; and a new challenge starts here.
#pragma once

#include <array>

#include "generic/records.h"
#include "generic/screen_types.h"
#include "generic/state.h"
#include "main/stats/yearend.h"  // the record book's size

namespace vb {

constexpr int GM_SETUP_SCREEN = 44;
constexpr int GM_SETUP_PICTURE = 46;
constexpr int GM_ROWS = 16;
constexpr int GM_COMPUTER_FIRST = 16;  // elements 16..31: the computer list's rows
constexpr int GM_LIST_SIZE = 60;
constexpr u8 MANAGER_HUMAN = 1;
constexpr u8 MANAGER_COMPUTER = 0;

// The two lists: team codes (slot, plus 0x20 in the second league; 255
// empty), slot by slot with the first league's team before the second's.
struct GmLists {
    std::array<u8, GM_LIST_SIZE> human{};
    std::array<u8, GM_LIST_SIZE> computer{};
    int human_count = 0;
    int computer_count = 0;
    int first = 0, percent = 0;    // the human list's first row
    int first2 = 0, percent2 = 0;  // the computer list's
    int last_bar = 0;              // the list whose bar was touched last (0 human)
    // By team code (0..63): the team's name and its manager's, as the team
    // file held them when it was listed.
    std::array<FixedStr<15>, 64> team_name{};
    std::array<FixedStr<24>, 64> manager_name{};
    GmLists() {
        human.fill(NO_TEAM);
        computer.fill(NO_TEAM);
    }
};
GmLists& gm_lists(ProgramState& state);

// Loads every team of both leagues and lists those run by a human general
// manager; the count.
int list_human_teams(ProgramState& state);
// The same for the computer-run teams of the leagues given (either may be
// left out).
int list_computer_teams(ProgramState& state, bool first_league, bool second_league);
// The count of human-managed teams the menus and the team chooser go by,
// taken again from the team files (0 outside a challenge).
void count_human_teams(ProgramState& state);

// A computer-run team's general manager takes the team's name; the career
// record starts again: seasons 0, no best or worst season, every total 0.
void reset_gm_record(TeamRecord& team);
// reset_gm_record on every team of both leagues, each loaded and saved.
void reset_all_gm_records(ProgramState& state);
// When a challenge starts: the record book template records.set of the
// program's directory becomes the universe's records.use. A failure only
// leaves "cant read records" or "cant write records" in the developer log.
void start_gm_challenge(ProgramState& state);

// Turns the current universe into a general-manager challenge: display name
// "gm " + the old one, cut to 14 characters; the challenge flag set; the
// first year the season's year; every team computer-run with its record
// reset; the record book started. The universe is saved.
void make_gm_challenge(ProgramState& state);

const ScreenDescriptor& gm_setup_screen();  // 44

}  // namespace vb
