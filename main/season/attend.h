// Attendance of a posted game: drawn from the home park's capacity and its
// usual fill, fuller for post-season and all-star games.
#pragma once

#include <cstdint>

#include "generic/random.h"
#include "generic/records.h"
#include "generic/state.h"

namespace vb {

struct GameState;

// Attendance for a game of the given kind (GameState kinds: 1 post-season,
// 3 all-star, anything else a regular draw) in the park, or in no known park
// when park is null: then a figure below 45000. The first draw is always the
// figure below 45000, then the skewed draw around the park's usual fill, then
// for a sell-out the standing room (0..999 more than the capacity).
std::int32_t compute_attendance(Random& rng, const StadiumRecord* park, u8 kind);

// The game's park is looked up by its stadium stem (GameState +8004) among the
// loaded stadiums; a park whose record was never read counts as unknown.
std::int32_t compute_attendance(ProgramState& state, const GameState& game);

// Draws the attendance of the game and stores it in the game record (+7971).
void store_attendance(ProgramState& state, GameState& game);

}  // namespace vb
