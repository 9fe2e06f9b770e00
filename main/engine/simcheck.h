// Self-checks of a simulated game: the box-score counters, the line score,
// the pitching decisions and the posted season statistics must agree with
// one another. The headless game runner and the tests run them on every game.
#pragma once

#include <string>

#include "generic/records.h"
#include "generic/state.h"
#include "main/engine/gamerec.h"

namespace vb {

// Checks the game on ps.game between ps.visiting_team and ps.home_team after
// simulate_game; `visitor_before` and `home_before` are the teams'
// simulated-season blocks as they were before the game. Returns an empty
// text when every rule holds, else the first rule broken.
std::string check_game_invariants(const ProgramState& ps, const PlayerBlock& visitor_before,
                                  const PlayerBlock& home_before);

}  // namespace vb
