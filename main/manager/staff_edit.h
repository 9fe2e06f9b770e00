// What the pitching rotation screens (53, and 90 for the earliest era) and
// the starting pitcher screens (9 and 91, on the game record) do to a
// pitching staff, apart from drawing: the slots, their compaction and
// counts, and the exchange with its refusals.
#pragma once

#include "generic/records.h"
#include "main/engine/gamerec.h"

namespace vb {

// Staff groups of a slot.
enum StaffGroup : int {
    STAFF_TODAY = 0,     // today's pitcher (game record only)
    STAFF_STARTER = 1,   // index 0..4, or 0..9 on the early-era screens
    STAFF_LONG = 2,      // index 0..7
    STAFF_SETUP = 3,     // index 0..7
    STAFF_CLOSER = 4,
};

struct StaffSlot {
    int group = STAFF_STARTER;
    int index = 0;
    friend bool operator==(const StaffSlot&, const StaffSlot&) = default;
};

enum class StaffRefusal {
    none,
    same_slot,
    both_empty,
    today_emptied,         // today's pitcher would be emptied
    fewer_than_four,       // the rotation would keep fewer than four starters
    reserve_into_starter,  // a reserve-list pitcher into an empty starter (or closer) slot
    no_closer_in_era,      // the closer slot below era class 6
    closer_emptied,        // the closer slot would be emptied
    empty_setup_slot,      // an empty setup slot in era classes 1-3
    empty_relief_slot,     // an empty relief slot on the early-era screens
    injured,               // an injured pitcher and today's slot
};

// The view of a staff the screens work on: the team record's, or one side's
// of the game record (whose team record supplies the reserve list, the era
// class and the conditions).
struct StaffView {
    u8* today = nullptr;        // game record only
    u8* starters = nullptr;     // starter_count places (early era: rotation then long bytes)
    int starter_count = 5;
    u8* long_group = nullptr;   // 8 places (unused by the early-era screens)
    u8* setup_group = nullptr;  // 8 places (6 shown on the early-era screens)
    int setup_count = 8;
    u8* closer = nullptr;       // null on the early-era screens
    const TeamRecord* team = nullptr;
    TeamRecord* owner = nullptr;  // the team view's record, whose reserve list exchanges follow
    int era_class = 6;
    bool early_screen = false;  // screens 90 and 91: empty relief slots take nobody
    bool long_counts_as_starters = false;
};

// The team's staff as screen 53 shows it, or screen 90 (early: ten starter
// places +112..+121 and six setup places +125..+130). The early rotation's
// last five places are the first five bytes of the long group.
StaffView team_staff_view(TeamRecord& team, bool early);
// One side of the game record as screen 9 or 91 shows it.
StaffView game_staff_view(GameState& game, int side, const TeamRecord& team, bool early);

// The byte of a slot (null for a slot the view has not).
u8* staff_byte(const StaffView& view, StaffSlot slot);

// Empty places moved behind the filled ones (order kept) in the starters,
// the long and the setup group; in the two relief groups reserve-list
// pitchers are moved behind the others.
void compact_staff(const StaffView& view);

// Pitchers with a name in the starter places who are not on the reserve
// list (with long_counts_as_starters, those of the long group too).
int count_active_starters(const StaffView& view);
// Filled places of a relief group (its active and its reserve-list pitchers):
// the group's scroll range.
int count_filled(const u8* group, int n);

// Tries the exchange of the first choice a and the second choice b. On
// success the two slots exchange their entries and, when both held a
// pitcher, their reserve-list entries; with today's slot involved the other
// pitcher becomes today's pitcher (a copy) and every pitcher's place of the
// side's batting order takes him. Refused exchanges change nothing.
StaffRefusal exchange_staff(const StaffView& view, StaffSlot a, StaffSlot b, GameState* game = nullptr,
                            int side = 0);

}  // namespace vb
