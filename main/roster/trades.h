// Trades: up to three players of one team for up to three of another, the
// user deciding for both sides. The resulting rosters are tested against the
// roster limits, and the players change teams in all five player blocks.
#pragma once

#include <array>

#include "generic/records.h"

namespace vb {

// The chosen players of one team: three places of player slots, 255 empty.
using TradeChoice = std::array<u8, 3>;
constexpr TradeChoice NO_TRADE_CHOICE = {255, 255, 255};

// What the limit test found: the trade may go ahead, or it would leave a
// team with too many batters (25 or more) or pitchers (more than 16).
enum class TradeLimit { ok, too_many_batters, too_many_pitchers };

// The blank that fills a slot a traded player leaves: a blank player
// (clear_player_record) of the slot's position, named "EMPTY", in all five
// blocks. The roster pass of the computer removes such blanks; until then
// they count as occupied slots.
void put_empty_blank(TeamRecord& team, int slot);

// Compacts a chosen list (empty places to the end) and orders it so that
// pitchers stand before batters (a batter directly followed by a pitcher is
// swapped, pairwise over the three places).
void order_trade_choice(const TeamRecord& team, TradeChoice& choice);

// Tests the trade against the limits, the first team's batters first, then
// its pitchers, then the second team's. The counts are those the trade
// leaves: every named player including the "EMPTY" blanks it leaves behind,
// and a player who would find no free slot counts as one too many; so a
// trade never loses a player and blanks never pile up past the limits.
TradeLimit check_trade_limits(const TeamRecord& first, const TeamRecord& second, const TradeChoice& first_choice,
                              const TradeChoice& second_choice);

// Performs the exchange, place pair by place pair (the first team's place i
// with the second team's place i):
// - both filled, same kind (both pitchers or both batters): the two players
//   exchange slots, all five blocks;
// - both filled, different kinds: the first team's player leaves an "EMPTY"
//   blank, the second team's player goes into that slot, the second team's
//   slot gets an "EMPTY" blank and the first team's player goes into the
//   second team's first slot whose name is empty (so the second team keeps
//   a blank where its player stood);
// - one side filled: that player moves to the other team's first slot whose
//   name is empty and leaves an "EMPTY" blank.
// Then both teams' codes are written into all their players. Returns false
// when a player found no free slot (he is then left where he was).
bool execute_trade(TeamRecord& first, TeamRecord& second, const TradeChoice& first_choice,
                   const TradeChoice& second_choice);

}  // namespace vb
