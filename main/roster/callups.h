// Call-ups and send-downs: moving players between a club's 40 roster slots and
// its 25 prospects of the minors pool (main/roster/minors.h), by the user on
// the call-up screens and, once a year, by the computer for every club it
// manages; and the replacement of a retiring player by a generated one.
//
// A roster player displaced by a call-up leaves the game: when he has played
// he goes on the retired list, and when he qualifies also on the hall list;
// both lists are appended to teams30\<universe>\retired.pla and hallof.fam
// when a screen or a club's yearly pass ends.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "generic/fields.h"
#include "generic/records.h"
#include "generic/state.h"
#include "main/roster/minors.h"
#include "main/roster/playgen.h"

namespace vb {

// An entry of retired.pla: +0 the final figure (batting average x 1000 of
// both splits for a batter, earned run average x 100 for a pitcher), +2
// years played, +3 position, +4 the club's display name, +19 the name as
// first name, a blank and last name.
struct RetiredPlayerEntry {
    le16 final_figure;     // 0
    u8 years;              // 2
    u8 position;           // 3
    FixedStr<15> team;     // 4
    FixedStr<24> name;     // 19
};
static_assert(sizeof(RetiredPlayerEntry) == 43);
static_assert(offsetof(RetiredPlayerEntry, team) == 4);
static_assert(offsetof(RetiredPlayerEntry, name) == 19);

// An entry of hallof.fam: +0 years played, +1 the year of induction, +3
// position, +4 the club's display name, +19 the name.
struct HallCandidateEntry {
    u8 years;              // 0
    le16 induction_year;   // 1
    u8 position;           // 3
    FixedStr<15> team;     // 4
    FixedStr<24> name;     // 19
};
static_assert(sizeof(HallCandidateEntry) == 43);
static_assert(offsetof(HallCandidateEntry, induction_year) == 1);
static_assert(offsetof(HallCandidateEntry, name) == 19);

constexpr int ROSTER_MOVE_LIST_PLACES = 40;

// The two transient lists of one screen or one club's yearly pass. A new
// entry takes the first place whose name is empty; with 40 in use the player
// is not listed.
struct RosterMoveLists {
    std::array<RetiredPlayerEntry, ROSTER_MOVE_LIST_PLACES> retired{};
    std::array<HallCandidateEntry, ROSTER_MOVE_LIST_PLACES> hall{};
    void clear() { *this = RosterMoveLists{}; }
};

// Roster limits of the call-ups: at most 24 batters and 16 pitchers.
constexpr int CALLUP_BATTER_LIMIT = 24;
constexpr int CALLUP_PITCHER_LIMIT = 16;

// True for a career record of at least 10 years whose award score is 1000 or
// more (the same test the yearly retirements use).
bool player_is_hall_candidate(const PlayerRecord& career);

// Puts the player of roster slot `slot` on the lists: on the retired list
// when his career record has a name and his years played are not 0, on the
// hall list when he is a hall candidate.
void list_displaced_player(ProgramState& state, const TeamRecord& team, int slot, RosterMoveLists& lists);

// Puts a prospect on the club. slot 255 takes the first slot whose block-0
// name is empty; any other slot displaces its player onto the lists. The
// free slot is found before anything changes: with all 40 slots full a
// call-up into 255 does nothing and the prospect stays in the pool. On a
// call-up the entry's two records get the club's code as status; the slot's
// five records become block 0 the statistics record, block 3 the ratings
// record, block 4 a copy of the ratings projected for his age with every
// rating forced into its range, and blocks 1 and 2 empty records with his
// identity. Returns the slot filled, or -1.
int call_up_prospect(ProgramState& state, TeamRecord& team, int slot, MinorsEntry& entry, RosterMoveLists& lists);

// The same on minors entry `entry` of the pool file, which is written back;
// -1 (nothing written) when the entry cannot be read or no slot is free.
int call_up_or_send_down(ProgramState& state, TeamRecord& team, int slot, int entry, RosterMoveLists& lists);

// Replaces the player of a slot by a generated one for the slot player's
// wanted position (his block-4 position, or the role code of a pitcher):
// block 0 his season line, block 3 his ratings, block 4 the projected copy,
// blocks 1 and 2 his identity only, every record with the club's code.
void replace_with_generated_player(ProgramState& state, const NameLists& names, TeamRecord& team, int slot);

// Appends the lists' used entries to hallof.fam and retired.pla of the
// current universe. A file that cannot be written is skipped without a word.
void append_roster_move_lists(ProgramState& state, const RosterMoveLists& lists);

// The computer's yearly roster pass of one computer-managed club on the
// pool in memory (the club's 25 entries change in it): removes its "EMPTY"
// players, calls up prospects for its needs, fills its roster, upgrades its
// weakest players, marks its best remaining prospects kept, sets its
// line-ups and staff, and appends its lists.
void computer_callups_for_team(ProgramState& state, TeamRecord& team, std::vector<MinorsEntry>& pool);

// The yearly pass over every loaded, computer-managed (+48 = 0) team of the
// team cache; the teams it changes are marked changed and the pool file is
// written once at the end. Nothing happens when the pool cannot be read.
void run_computer_callups(ProgramState& state);

}  // namespace vb
