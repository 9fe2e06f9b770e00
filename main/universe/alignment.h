// League alignment: which of the universe's pool teams play in which league,
// division and slot. The editor model behind the two alignment screens
// (82 without divisions, 40 with three), and the saves that write the
// editor's slots to both leagues' slot tables, the teams' files and the
// universe's division sizes.
//
// League slots are three blocks of ten, one per division: 0..9 division 0
// (the whole league when undivided), 10..19 division 1, 20..29 division 2.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "generic/records.h"
#include "generic/state.h"

namespace vb {

constexpr int ALIGNMENT_LIST_SIZE = TEAM_POOL_SIZE;
constexpr int ONE_DIVISION_SLOTS = 20;    // 10 per league
constexpr int THREE_DIVISION_SLOTS = 48;  // 24 per league, three groups of 8
constexpr u8 ALIGNMENT_EMPTY = 255;

// The editor: the pool teams whose files open (in pool order) and, per editor
// slot, the list entry shown and the pool index placed (255 empty).
struct AlignmentEditor {
    std::array<FixedStr<15>, ALIGNMENT_LIST_SIZE> list_name{};
    std::array<u8, ALIGNMENT_LIST_SIZE> list_pool{};
    int list_count = 0;
    std::array<u8, THREE_DIVISION_SLOTS> slot_list{};
    std::array<u8, THREE_DIVISION_SLOTS> slot_pool{};
    int shown_league = 0;  // screen 40: the league whose groups are shown
};
// The program state's editor, shared by both alignment screens.
AlignmentEditor& alignment_editor(ProgramState& state);
// Set by every placement or removal, cleared only by RESTORE (shared by both
// editors; saving leaves it set).
bool& alignment_changed(ProgramState& state);

// Clears the list and the slots, then lists the pool teams whose files open.
void list_alignment_teams(ProgramState& state, AlignmentEditor& editor);
// The leagues' teams into the editor's slots: undivided, each league's
// teams in turn into its ten slots; with divisions, into the group of the
// team's division (1 group 0, 2 group 1, any other group 2).
void load_one_division_slots(ProgramState& state, AlignmentEditor& editor);
void load_three_division_slots(ProgramState& state, AlignmentEditor& editor);

// Moves every filled slot into the empty slots before it, inside each
// league's block of ten (one division) or each group of eight (three
// divisions); sets the program state's changed flag.
void compact_one_division_slots(ProgramState& state, AlignmentEditor& editor);
void compact_three_division_slots(ProgramState& state, AlignmentEditor& editor);

// The league slot and division of three-division editor slot i (league i / 24).
int three_division_league_slot(int i);

// Writes the editor to the leagues, the teams and the universe.
void save_one_division_alignment(ProgramState& state, AlignmentEditor& editor);
void save_three_division_alignment(ProgramState& state, AlignmentEditor& editor);

// Renumbers both leagues' slots from their teams' own league and division
// bytes (after teams were removed).
void rebuild_alignment_from_teams(ProgramState& state);

// The user's team is no longer loaded and the remembered team codes are 255.
void clear_user_team_choice(ProgramState& state);

// Copies pool team v under a new stem into the first pool entry whose file
// does not open; the new pool index, or 255 when the pool is full or team v
// cannot be read.
u8 duplicate_team(ProgramState& state, int v);

// The smallest n = 0, 1, ... whose decimal text is none of the pool stems.
std::string next_free_team_stem(const UniverseRecord& universe);

// The filled stems of each block into the league's and the universe's
// division sizes.
void store_division_sizes(UniverseRecord& universe, int league);
// Leagues holding at least one team (0..2).
int count_active_leagues(const UniverseRecord& universe);

}  // namespace vb
