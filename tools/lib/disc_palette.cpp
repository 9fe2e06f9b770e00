/*
 * Builds the 256-colour palettes, three bytes a colour with channels from 0 to 63. A common
 * interface palette is built once and fixes entries 0 to 127 and 255; the makers copy it and fill
 * the range between with ramps for a screen theme, the colour editor or a ballpark. Later writes
 * replace earlier ones, so the order matters where ranges overlap. The same arguments give the
 * same colours.
 */
#include "tools/lib/disc_palette.h"

#include <algorithm>
#include <cmath>

#include "tools/lib/disc_tree.h"

namespace vb {
namespace {

// Signed and wider than a byte, so that falling ramps and values out of range survive until set
// clamps them.
struct Rgb {
    int r, g, b;
};

void set(Palette& p, int i, Rgb c) {
    p[static_cast<std::size_t>(3 * i)] = static_cast<u8>(std::clamp(c.r, 0, 63));
    p[static_cast<std::size_t>(3 * i + 1)] = static_cast<u8>(std::clamp(c.g, 0, 63));
    p[static_cast<std::size_t>(3 * i + 2)] = static_cast<u8>(std::clamp(c.b, 0, 63));
}

// n colours from a to b inclusive, at first.
void ramp(Palette& p, int first, int n, Rgb a, Rgb b) {
    // Both ends are exact and the steps between are rounded towards a. In the grey ramp at 16,
    // step 5 is 4 + 59 * 5 / 15 = 23, stored at index 21. A single colour divides by 1 and gives
    // a.
    for (int k = 0; k < n; ++k) {
        const int d = n > 1 ? n - 1 : 1;
        set(p, first + k, {a.r + (b.r - a.r) * k / d, a.g + (b.g - a.g) * k / d, a.b + (b.b - a.b) * k / d});
    }
}

Palette build_interface() {
    // Zeroed first, so entries 128 to 254, which are not set here, stay black until a maker fills
    // them.
    Palette p{};
    const Rgb first16[16] = {{0, 0, 0},    {10, 10, 12}, {20, 20, 22}, {30, 30, 32}, {38, 38, 40},
                             {44, 44, 46}, {60, 58, 48}, {52, 52, 54}, {22, 22, 30}, {63, 63, 63},
                             {14, 14, 22}, {56, 8, 8},   {8, 44, 12},  {10, 16, 52}, {63, 58, 10},
                             {63, 36, 6}};
    for (int i = 0; i < 16; ++i) set(p, i, first16[i]);
    ramp(p, 16, 16, {4, 4, 4}, {63, 63, 63});
    // Skin tones, light first.
    const Rgb skin[6] = {{62, 50, 42}, {58, 44, 34}, {52, 38, 28}, {44, 30, 20}, {34, 22, 14}, {24, 15, 9}};
    for (int i = 0; i < 6; ++i) set(p, 32 + i, skin[i]);
    set(p, 38, {20, 26, 40});
    set(p, 39, {28, 34, 48});
    set(p, 40, {40, 10, 10});
    set(p, 41, {14, 9, 4});
    set(p, 42, {36, 24, 10});
    set(p, 43, {34, 40, 54});
    set(p, 44, {44, 50, 60});
    set(p, 45, {56, 48, 20});
    set(p, 46, {8, 8, 9});
    set(p, 47, {46, 45, 44});
    // Uniform colours: the cap ramp and the shirt ramp of colour preset 0.
    const Rgb cap[4] = {{12, 12, 12}, {7, 7, 7}, {5, 5, 5}, {3, 3, 3}};
    // Entries 48 to 51; the shirt ramp that belongs with them is apart, at 58 to 63.
    for (int i = 0; i < 4; ++i) set(p, 48 + i, cap[i]);
    set(p, 52, {60, 60, 58});
    set(p, 53, {12, 24, 44});
    set(p, 54, {22, 12, 4});
    set(p, 55, {44, 16, 14});
    set(p, 56, {30, 40, 56});
    set(p, 57, {14, 20, 34});
    const Rgb shirt[6] = {{29, 29, 29}, {18, 18, 18}, {10, 10, 10}, {5, 5, 5}, {0, 0, 0}, {0, 0, 0}};
    for (int i = 0; i < 6; ++i) set(p, 58 + i, shirt[i]);
    ramp(p, 64, 16, {4, 14, 4}, {30, 54, 24});
    ramp(p, 80, 6, {22, 12, 6}, {54, 40, 26});
    // Framed boxes and bar pieces.
    set(p, 86, {40, 44, 56});
    set(p, 87, {54, 56, 62});
    set(p, 88, {30, 32, 40});
    set(p, 89, {34, 38, 50});
    set(p, 90, {24, 26, 34});
    set(p, 91, {50, 52, 58});
    set(p, 92, {38, 40, 48});
    set(p, 93, {28, 30, 38});
    set(p, 94, {58, 60, 63});
    set(p, 95, {18, 20, 26});
    ramp(p, 96, 8, {26, 16, 2}, {63, 58, 30});
    ramp(p, 104, 8, {48, 4, 2}, {63, 60, 12});
    ramp(p, 112, 5, {6, 10, 24}, {30, 42, 60});
    set(p, 117, {16, 20, 30});
    ramp(p, 118, 7, {12, 16, 24}, {48, 52, 58});
    set(p, 125, {56, 50, 24});
    set(p, 126, {26, 30, 42});
    set(p, 127, {48, 44, 34});
    set(p, 255, {40, 40, 48});
    return p;
}

inline constexpr PaletteFile kScreenPalettes[] = {
    {"action.pal", 20, 36, 58},   {"league.pal", 24, 50, 30},   {"gmc.pal", 50, 40, 16},
    {"season.pal", 22, 40, 60},   {"manager.pal", 48, 24, 20},  {"util.pal", 36, 40, 44},
    {"exchange.pal", 46, 30, 52}, {"mainmenu.pal", 20, 30, 56}, {"ground.pal", 24, 46, 16},
    {"trophy.pal", 60, 50, 20},   {"editcolo.pal", 40, 40, 40}, {"timemach.pal", 40, 24, 56},
    {"stadhist.pal", 50, 44, 32},  {"main.pal", 20, 30, 56},     {"title.pal", 44, 36, 24},
    {"credits.pal", 30, 30, 50},
};

}  // namespace

const Palette& interface_palette() {
    // Built on the first call and shared from then on; a caller that wants changes must work on a
    // copy, as the makers below do.
    static const Palette p = build_interface();
    return p;
}

std::span<const PaletteFile> screen_palettes() { return kScreenPalettes; }

Palette make_palette(u8 red, u8 green, u8 blue) {
    Palette p = interface_palette();
    // Two ramps form one run from dark to light, the second starting one step above the end of the
    // first. A red of 40 runs from 5 to 30, then from 31 to 60.
    ramp(p, THEME_RAMP_FIRST, 32, {red / 8, green / 8, blue / 8}, {red * 3 / 4, green * 3 / 4, blue * 3 / 4});
    ramp(p, THEME_RAMP_FIRST + 32, 32, {red * 3 / 4 + 1, green * 3 / 4 + 1, blue * 3 / 4 + 1},
         {std::min(63, red + 20), std::min(63, green + 20), std::min(63, blue + 20)});
    // This ramp ends in a softened complement of the theme: a red of 40 ends at 63 - 20 = 43, a
    // red of 0 at 63.
    ramp(p, SECOND_RAMP_FIRST, 63, {6, 6, 8}, {63 - red / 2, 63 - green / 2, 63 - blue / 2});
    return p;
}

Palette make_colour_editor_palette() {
    Palette p = make_palette(40, 40, 40);
    // Swatch colours: a wheel of 20 shirt hues at 192.. and 20 cap hues at 212..
    for (int k = 0; k < 20; ++k) {
        const double a = k * 6.2831853 / 20.0;
        // The three cosines are a third of a turn apart, and 32 plus or minus 28 keeps each
        // channel within 4 to 60. Swatch 0 is {60, 18, 18}, and its cap colour, at three quarters,
        // is {45, 13, 13}.
        const int r = 32 + static_cast<int>(std::lround(28 * std::cos(a)));
        const int g = 32 + static_cast<int>(std::lround(28 * std::cos(a - 2.0944)));
        const int b = 32 + static_cast<int>(std::lround(28 * std::cos(a + 2.0944)));
        set(p, 192 + k, {r, g, b});
        set(p, 212 + k, {r * 3 / 4, g * 3 / 4, b * 3 / 4});
    }
    // Greys from 0 to 44 replace what make_palette left in 232 to 254; entry 255 keeps its
    // interface colour.
    for (int k = 232; k < 255; ++k) set(p, k, {(k - 232) * 2, (k - 232) * 2, (k - 232) * 2});
    return p;
}

Palette make_ballpark_palette(int seed) {
    // The draws below come from one sequence: stand colour, sky, grass. A draw added or moved
    // changes the colours drawn after it for the same seed.
    DiscRandom rnd(static_cast<std::uint32_t>(seed) + 7000u);
    Palette p = interface_palette();
    // 128..159 stands and structure (a colour of the park), 160..191 sky.
    const Rgb stand = {rnd.between(20, 50), rnd.between(14, 40), rnd.between(14, 46)};
    // The darkest stand colour is a sixth of the drawn one and the lightest 12 above it, at most
    // 63: a red of 42 runs from 7 to 54.
    ramp(p, 128, 32, {stand.r / 6, stand.g / 6, stand.b / 6}, {std::min(63, stand.r + 12),
                                                              std::min(63, stand.g + 12),
                                                              std::min(63, stand.b + 12)});
    const int dusk = rnd.below(3);
    const Rgb sky_top = dusk == 0 ? Rgb{12, 24, 50} : dusk == 1 ? Rgb{20, 22, 44} : Rgb{14, 30, 52};
    const Rgb sky_low = dusk == 0 ? Rgb{44, 52, 62} : dusk == 1 ? Rgb{60, 46, 36} : Rgb{50, 58, 63};
    ramp(p, 160, 32, sky_top, sky_low);
    // 192..231 grass, 232..254 dirt.
    const int g = rnd.between(40, 54);
    // With g at 50 the grass runs from {3, 10, 3} to {25, 56, 16}. Together the four ramps fill
    // 128 to 254 without a gap (32 + 32 + 40 + 23 = 127 entries).
    ramp(p, 192, 40, {3, g / 5, 3}, {g / 2, g + 6, g / 3});
    ramp(p, 232, 23, {24, 13, 6}, {58, 42, 28});
    return p;
}

std::vector<u8> palette_bytes(const Palette& p) { return std::vector<u8>(p.begin(), p.end()); }

}  // namespace vb
