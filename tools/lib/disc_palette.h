// The palettes of the disc. Every palette is 768 bytes, 256 colours of red,
// green and blue, each 0..63.
//
// Colours 0..127 are the interface colours and are the same in every palette
// of the disc, so that boxes, bars, scroll bars, fonts, sprites, portraits and
// video clips look the same over any screen (the stadium import also takes
// colours 0..127 from season.pal). Colour 255 is fixed too (the scroll-bar
// track draws with it). Colours 128..254 belong to the palette's own pictures:
// 128..191 a 64-step ramp of the palette's theme colour from dark to light,
// 192..254 a second ramp (a stadium's grass and sky, or the uniform preview
// colours of editcolo.pal).
//
// Roles of the interface colours (the kit's box and bar colours are among
// them; see data/disc_layout.md for the full list):
//   0 black, 1..5 greys dark to mid, 6 cream (text and bevel face), 7 light
//   grey, 8 dark slate, 9 white, 10 dark navy, 11 red, 12 green, 13 blue,
//   14 yellow, 15 orange; 16..31 a grey ramp; 32..37 skin tones; 38, 39, 43,
//   44 scroll-bar track blues; 40 dark red; 41, 42, 45..47 hair; 48..51 the
//   cap ramp and 58..63 the shirt ramp (uniform colours, preset 0 until a
//   team's colours are loaded); 52..57 eyes, mouth and portrait backdrop;
//   64..79 a grass ramp; 80..85 infield browns; 86..95 framed-box and bar
//   colours; 96..103 a gold ramp; 104..111 red to yellow; 112..124 sky and
//   steel blues; 125 tan; 126 track body; 127 warm grey.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"

namespace vb {

inline constexpr int FIXED_INTERFACE_COLOURS = 128;
inline constexpr int FIXED_COLOUR_255 = 255;
inline constexpr int THEME_RAMP_FIRST = 128;   // 64 colours
inline constexpr int SECOND_RAMP_FIRST = 192;  // 63 colours

// Indices of interface colours the builder's own drawings use.
namespace pal {
inline constexpr u8 BLACK = 0, DARK = 2, MID = 4, CREAM = 6, LIGHT = 7, SLATE = 8, WHITE = 9,
                    NAVY = 10, RED = 11, GREEN = 12, BLUE = 13, YELLOW = 14, ORANGE = 15;
inline constexpr u8 GREY0 = 16;   // 16 steps
inline constexpr u8 SKIN0 = 32;   // 6 tones, light first
inline constexpr u8 HAIR_DARK = 41, HAIR_BROWN = 42, HAIR_BLOND = 45, HAIR_BLACK = 46, HAIR_GREY = 47;
inline constexpr u8 CAP0 = 48;    // 4, lightest first
inline constexpr u8 EYE_WHITE = 52, IRIS_BLUE = 53, IRIS_BROWN = 54, MOUTH = 55, BACKDROP = 56,
                    BACKDROP_DARK = 57;
inline constexpr u8 SHIRT0 = 58;  // 6, lightest first
inline constexpr u8 GRASS0 = 64;  // 16 steps, dark first
inline constexpr u8 DIRT0 = 80;   // 6 steps, dark first
inline constexpr u8 GOLD0 = 96;   // 8 steps, dark first
inline constexpr u8 FIRE0 = 104;  // 8 steps, red to yellow
inline constexpr u8 SKY0 = 112;   // 13 steps, dark first
inline constexpr u8 TAN = 125, TRACK = 126, WARM_GREY = 127;
}  // namespace pal

// The interface colours: the first 128 colours of every palette and colour 255.
const Palette& interface_palette();

// A palette file of the disc by name, and the theme colour of its pictures.
struct PaletteFile {
    std::string_view name;  // file name in extras30\ ("season.pal")
    u8 red, green, blue;    // the theme colour at the light end of ramp 128..191
};
// Every palette file the program names (the screens', and main.pal, title.pal
// and credits.pal of start-up, the title sequence and the credits), except the
// ballparks' own.
std::span<const PaletteFile> screen_palettes();

// A palette: the interface colours, the theme ramp of (red, green, blue), and
// the second ramp from dark grey to the same colour's complement.
Palette make_palette(u8 red, u8 green, u8 blue);
// editcolo.pal: colours 192.. hold the 20 shirt presets' middle colours and
// 212.. the cap presets' (the uniform preview swatches of the colour editor).
Palette make_colour_editor_palette();
// A ballpark's palette: theme ramp 128..191 the stands and sky of the park,
// 192..254 a grass and dirt ramp of its own.
Palette make_ballpark_palette(int seed);

std::vector<u8> palette_bytes(const Palette& p);

// The index of the theme colour at a level 0..63 (dark to light).
inline u8 theme(int level) { return static_cast<u8>(THEME_RAMP_FIRST + (level < 0 ? 0 : level > 63 ? 63 : level)); }

}  // namespace vb
