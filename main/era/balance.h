// League balance: the averages a league plays to, and the clean-up of the
// in-force counters before a league plays.
//
// Before a season is built or reset, and before a single game is handed over
// or played, each league's EraAverages set (the one the game engine reads) is
// set from the era the time machine last chose, multiplied by the era's fixed
// balance factors, and every in-force record loses extra-base counts that its
// hits cannot hold.
#pragma once

#include <array>
#include <cstdint>

#include "generic/records.h"
#include "generic/state.h"
#include "main/era/timemach.h"

namespace vb {

// Balance factors per mille, [pitcher hand][batter side][rate 0..5].
using BalanceFactors = std::array<std::array<std::array<std::uint16_t, 6>, 2>, 2>;

// The factor table of an era: one each for eras 1 to 4, one shared by eras 0,
// 5 and 6 (and any era outside 0..6).
const BalanceFactors& balance_factors_of_era(int era);

// Rates 0-5 of every cell multiplied by the era's factors, rounded:
// (rate x factor + 500) / 1000, kept to 16 bits. Rates 6 and 7 stay.
void scale_to_balance(EraAverages& set, int era);

// Reads the averages of the time machine's era and choice, scales both sets
// and stores the first set in the first league, the second in the second.
void balance_league_to_era(ProgramState& state, const TimeMachineSelection& selection, LeagueRecord& league);

// The league totals by pitcher hand and batter side are read by no step of
// the program, so none are kept: clearing them does nothing, and summing a
// team only repairs its in-force records.
void clear_league_totals();

// For every in-force record (block 4) with a name other than "Empty": a
// position player's split whose doubles, triples and home runs add up to more
// than its hits loses those three counts; a pitcher's split the same with
// the hits allowed and the extra-base hits allowed.
void sum_league_totals(TeamRecord& team);

}  // namespace vb
