// Line-up sets with and without the designated hitter.
//
// Every team keeps two complete sets of batting orders, positions and benches,
// each split by the hand of the opposing starter: set 0 for games without the
// designated hitter, set 1 for games with it. The set in force is the one of
// the team's league rule; whenever it has been edited or rebuilt the other set
// is derived from it, so the team is ready for either rule.
#pragma once

#include "generic/records.h"

namespace vb {

// Copies the set of the team's own rule over the other set and fits it to the
// other rule: without the designated hitter he moves to the last bench place
// and the batters after him move up, leaving the ninth place empty; with him,
// the bench's best hitter against that hand (by batting average) bats ninth.
// In the set without the designated hitter the pitcher's turn holds no batter.
void sync_dh_lineups(const UniverseRecord& universe, TeamRecord& team);

}  // namespace vb
