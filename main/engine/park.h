// Park conditions of a game and the small integer geometry of the wind.
//
// The park set-up fills the game record's wind, temperature, humidity, park
// value and surface and the program's current fence distances from the
// ballpark of the game, drawn around the ballpark's monthly means.
#pragma once

#include <cstdint>

#include "generic/state.h"

namespace vb {

// Wind 1 and 2 (signed), temperature, humidity, park value and surface of the
// game's ballpark (game record +8004), and its fences into park_fences. A
// domed park draws nothing; a park outside the code table (or not loaded)
// plays with the defaults and drawn weather.
void set_park_conditions(ProgramState& ps);

// The whole number nearest to the square root of n (0 gives 0).
std::uint32_t integer_sqrt(std::uint32_t n);
int int_abs(int n);
// Length of a vector of two signed 8-bit components, as one byte.
u8 int_distance(std::int8_t dx, std::int8_t dy);
// Direction of a vector of two signed 8-bit components: 0 up (y > 0), 2 right,
// 4 down, 6 left, 1/3/5/7 the quadrants between, 8 for the zero vector.
int direction_octant(std::int8_t x, std::int8_t y);

}  // namespace vb
