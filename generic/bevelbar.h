// The bevelled bar pieces of the standard (kind 0) buttons and the bottom bar:
// 29 rows of horizontal colour bands, with a left end 8 pixels wide and a right
// end 6 wide whose outer corners are rounded off (their corner pixels are not
// drawn). In a general-manager challenge (UniverseRecord byte 28 = 1) the
// pieces use the challenge's own colour set.
//
// A standard button is a plain piece at its x, y and width, plus a left end
// drawn again at x + width - 1 and a right end at x - 5.
#pragma once

#include <array>

#include "generic/screen_types.h"

namespace vb {

constexpr int BAR_PIECE_HEIGHT = 29;
constexpr int BAR_LEFT_END_WIDTH = 8;
constexpr int BAR_RIGHT_END_WIDTH = 6;

// Row colours of the plain piece, top to bottom.
inline constexpr std::array<u8, BAR_PIECE_HEIGHT> BAR_PLAIN_BANDS = {
    94, 91, 91, 91, 91, 91, 92, 94, 92, 92, 92, 92, 92, 92, 92,
    92, 92, 92, 92, 92, 92, 92, 92, 91, 92, 95, 95, 95, 95};
inline constexpr std::array<u8, BAR_PIECE_HEIGHT> BAR_PLAIN_BANDS_CHALLENGE = {
    89, 86, 86, 86, 86, 86, 87, 89, 87, 87, 87, 87, 87, 87, 87,
    87, 87, 87, 87, 87, 87, 87, 87, 86, 87, 89, 89, 89, 89};
// The pressed piece: the same bands sunk, dark on top and light at the bottom.
inline constexpr std::array<u8, BAR_PIECE_HEIGHT> BAR_PRESSED_BANDS = {
    95, 95, 95, 95, 92, 91, 92, 92, 92, 92, 92, 92, 92, 92, 92,
    92, 92, 92, 92, 92, 92, 92, 94, 92, 91, 91, 91, 91, 94};
inline constexpr std::array<u8, BAR_PIECE_HEIGHT> BAR_PRESSED_BANDS_CHALLENGE = {
    89, 89, 89, 89, 87, 86, 87, 87, 87, 87, 87, 87, 87, 87, 87,
    87, 87, 87, 87, 87, 87, 87, 89, 87, 86, 86, 86, 86, 89};

// A plain piece over width pixels at (left, top): the middle's bands with both
// ends, into the back buffer, registered.
void draw_bar_piece(Kit& kit, int left, int top, int width);
// The pressed button's piece.
void draw_bar_piece_pressed(Kit& kit, int left, int top, int width);
// A plain piece's left end (8 wide) at (x, y); its right end (6 wide).
void draw_bar_left_cap(Kit& kit, int x, int y);
void draw_bar_right_cap(Kit& kit, int x, int y);
// True in a general-manager challenge.
bool challenge_colours(const Kit& kit);

}  // namespace vb
