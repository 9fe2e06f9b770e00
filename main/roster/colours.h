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

#include "generic/screen_types.h"
#include "generic/state.h"

namespace vb {

constexpr int TEAM_COLOURS_SCREEN = 62;
constexpr int TEAM_COLOURS_BATTER_PICTURE = 69;
constexpr int TEAM_COLOURS_PITCHER_PICTURE = 78;
// Help ends the screen with this result (Utilities item 2: the screen anew).
constexpr int TEAM_COLOURS_AFTER_HELP = 66;

// Elements of screen 62.
constexpr int COLOURS_SHIRT_PREVIEW = 0;
constexpr int COLOURS_CAP_PREVIEW = 1;
constexpr int COLOURS_SHIRT_FIRST = 2;   // 2..21
constexpr int COLOURS_CAP_FIRST = 22;    // 22..41
constexpr int COLOURS_TEAM_FIRST = 42;   // 42..53
constexpr int COLOURS_TEAM_ROWS = 12;
constexpr int COLOURS_TEAM_NAME = 54;
constexpr int COLOURS_RESTORE = 55;
constexpr int COLOURS_VIEW = 56;

// The palette colours the swatches of preset k are drawn in (and the
// previews of a team whose ramps are preset k).
int shirt_swatch_colour(int k);
int cap_swatch_colour(int k);

const ScreenDescriptor& team_colours_screen();  // 62

// Copies the team's cap ramp into palette entries 48..51 and its shirt ramp
// into 58..63 of the current palette; uploads the whole palette unless
// upload is false.
void load_team_colours(ProgramState& state, const TeamRecord& team, bool upload);

}  // namespace vb
