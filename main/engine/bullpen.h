// Pitch allowances and the choice of relievers to warm up.
//
// Every pitcher who enters a game gets a pitch allowance from his endurance
// rating and the era of his season; relievers are warmed in pairs, one slot
// per throwing arm.
#pragma once

#include <array>

#include "generic/records.h"
#include "generic/state.h"
#include "main/engine/gamerec.h"

namespace vb {

// Pitches a pitcher may throw: from his endurance rating (at least 2 for a
// starter, less his tiredness), by the era of his season year; at least 15.
int pitch_allowance(const PlayerRecord& pitcher, bool starter);

// The side's pitch count (the pitcher's pitches so far, warm-up included) and
// allowance for a pitcher who takes the mound.
void set_pitcher_stamina(ProgramState& ps, int pitcher, int side, bool starter);

// The pair of relievers to warm, one per throwing arm (255 = none). False
// when no unused pitcher below condition 128 is in the bullpen, or only the
// closer is left before the late innings.
bool choose_warmup_pair(ProgramState& ps, int side, std::array<u8, 2>& pair);

// 1 when a reliever is warming or can be found (with warm set, the found pair
// starts warming); 255 when the bullpen has nobody.
u8 need_reliever(ProgramState& ps, int side, bool warm);

}  // namespace vb
