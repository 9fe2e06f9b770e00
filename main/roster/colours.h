// Uniform colours: a team's shirt ramp (six colours, 18 bytes at team +70)
// and cap ramp (four colours, 12 bytes at +88), each lightest first, chosen
// from twenty fixed presets of each.
#pragma once

#include <array>

#include "generic/records.h"

namespace vb {

constexpr int COLOUR_PRESETS = 20;

extern const std::array<std::array<u8, 18>, COLOUR_PRESETS> SHIRT_PRESETS;
extern const std::array<std::array<u8, 12>, COLOUR_PRESETS> CAP_PRESETS;

// Copies preset k (0..19; any other k changes nothing) into the team's ramp.
void apply_shirt_colour_preset(TeamRecord& team, int k);
void apply_cap_colour_preset(TeamRecord& team, int k);
// The first preset equal byte for byte to the team's ramp; 19 when none is.
int find_shirt_preset(const TeamRecord& team);
int find_cap_preset(const TeamRecord& team);

}  // namespace vb
