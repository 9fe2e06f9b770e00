// What the Manager screens do to a team's line-up sets and rosters, apart
// from drawing: the candidate lists of the batting order and starting
// defence screens, their exchanges, the roster exchanges between the active
// roster and the reserve list, and the checks that a team's lists hold
// together (used by the tests of every screen that edits them).
//
// A line-up set is (dh, hand): dh 1 for the sets with the designated hitter,
// hand 1 for the sets against right-handed pitching. The screens edit the set
// of the team's own rule; the other rule's sets follow by sync_dh_lineups when
// a screen is left.
#pragma once

#include <string>

#include "generic/records.h"
#include "generic/rosters.h"

namespace vb {

constexpr int LINEUP_PLACES = 9;
constexpr int BENCH_PLACES = 7;
constexpr int RESERVE_PLACES = 15;
constexpr int PLACE_NONE = -1;

// A player who may stand in a line-up: a named slot (not "EMPTY") whose first
// position is not pitcher.
bool is_lineup_batter(const TeamRecord& team, int player);
// Injured in the ratings in force: condition 1..127 (a tired player, 128 and
// above, may play). The starting line-up and the starting pitcher are checked
// alike.
bool is_injured(const TeamRecord& team, int player);

// The candidate list of a set: every line-up batter who is not in the set's
// batting order, in team order, reserve-list players behind the others. With
// pinch_hitter_apart (the batting order screen) the set's first pinch hitter
// (bench entry 0), who has an element of his own, is left out of the list.
// Returns the count; the rest of the list is 255.
int lineup_candidates(const TeamRecord& team, int dh, int hand, bool pinch_hitter_apart, PlayerList& list);

// The batting place holding the batter at a position code (1..9), or
// PLACE_NONE.
int place_of_position(const TeamRecord& team, int dh, int hand, int position);

// Two batting places exchange their batters, each keeping his position.
void exchange_batting_places(TeamRecord& team, int dh, int hand, int a, int b);
// Two positions (codes 1..9) exchange their batters, who keep their places in
// the order. False when a position has no batter.
bool exchange_positions(TeamRecord& team, int dh, int hand, int position_a, int position_b);

// The arriving player (from the list or the first pinch hitter) takes a
// batting place and its position. When he is on the reserve list, the
// outgoing batter takes his reserve-list entry and the two exchange their
// places in every batting order and bench of all four sets. Otherwise the
// outgoing batter takes the arriving player's bench entry in this set; when
// the arriving player had none, the outgoing batter takes the first free
// bench entry, or, with the bench full, stays on the active roster without a
// bench place (an active player is listed as a candidate all the same).
// Refused (false, nothing changed) for an empty or pitcher's place, for an
// arriving player who is no line-up batter or is in the order already, and
// for an injured arriving player.
bool bring_into_batting_place(TeamRecord& team, int dh, int hand, int place, u8 arriving);
// The same for the batter at a position code (the starting defence screen);
// a first pinch hitter moved down the bench by the exchange is put back into
// bench entry 0.
bool bring_into_position(TeamRecord& team, int dh, int hand, int position, u8 arriving);
// The arriving player becomes the first pinch hitter (bench entry 0). The old
// one takes the arriving player's reserve-list entry (the two then exchange
// their places in all four sets), else his bench entry, else the first free
// bench entry, else stays active without a bench place. False when refused
// (no line-up batter, in the order, or already the pinch hitter).
bool bring_into_pinch_hitter(TeamRecord& team, int dh, int hand, u8 arriving);

// Puts a first pinch hitter who is still on the set's bench back into bench
// entry 0 (the player found there takes his entry).
void restore_first_pinch_hitter(TeamRecord& team, int dh, int hand, u8 pinch_hitter);

// The two players exchange every place they hold in all four sets' batting
// orders and benches.
void exchange_in_lineups(TeamRecord& team, u8 a, u8 b);
// The two pitchers exchange every place they hold on the staff (starters,
// long and setup relievers, closer).
void exchange_on_staff(TeamRecord& team, u8 a, u8 b);
// The reserve-list entry of `leaving` goes to `arriving`; nothing when
// `leaving` is not on the list.
void exchange_reserve_entry(TeamRecord& team, u8 leaving, u8 arriving);

// The roster screens' list: the team's batters (or pitchers) with a name, in
// team order, reserve-list players last; active_count is the number of
// leading entries not on the reserve list (the active group, decided by
// membership of the reserve list, not by row number). Returns the count.
int roster_list(const TeamRecord& team, bool pitchers, PlayerList& list, int& active_count);
// An active and a reserve player exchange: the reserve player takes every
// place the active one had in the line-up sets (batters) or on the staff
// (pitchers), the active one takes the reserve player's reserve-list entry
// and whatever places the reserve player held. When the player sent to the
// reserve list is the "EMPTY" placeholder and the arriving one a real player,
// the placeholder is taken out of every line-up and the staff. False when
// the two are not one active and one reserve player of the same kind.
bool exchange_roster_players(TeamRecord& team, u8 active, u8 reserve);

// Takes a player out of every batting order, bench and staff place (the
// placeholder rule of the roster screens).
void remove_player_from_lineups(TeamRecord& team, u8 player);

// The team's lists hold together: the reserve list has no player twice and
// names only occupied slots; no reserve-list batter is in a batting order or
// on a bench; every set's order and bench hold distinct line-up batters, with
// the positions 1..8 once each and either the designated hitter once (sets
// with him) or the pitcher's place (order 255, position 0) once; the staff
// holds distinct pitchers, and neither a starter nor the closer is on the
// reserve list. On failure, why says which rule broke.
bool team_lists_hold(const TeamRecord& team, std::string* why = nullptr);

}  // namespace vb
