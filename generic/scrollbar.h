// Scroll bars and scrolling lists: a vertical bar beside a list of row
// elements and a horizontal bar for a second list, drawn from sprite frames
// of the standing sets (generic/sprite_frames.h) and a fixed track profile;
// a press on a bar becomes a scroll command, which the screen's key handler
// then applies to the list's first visible row and selected row element.
//
// A press on a bar leaves its command in the runner's current element (the
// 16-bit code, 0xFFF6..0xFFFF); the key handler calls the mouse operation on
// a press the menu bar does not take, and when it returns 13 calls the scroll
// operation with that command.
#pragma once

#include <array>

#include "generic/screen_types.h"

namespace vb {

// Scroll commands, as 16-bit item codes.
constexpr int SCROLL_ROW_UP = 0xFFFF;
constexpr int SCROLL_ROW_DOWN = 0xFFFE;
constexpr int SCROLL_PAGE_UP = 0xFFFD;
constexpr int SCROLL_PAGE_DOWN = 0xFFFC;
constexpr int SCROLL_DRAG = 0xFFFB;
constexpr int SCROLL_STEP_BACK = 0xFFFA;
constexpr int SCROLL_STEP_FORWARD = 0xFFF9;
constexpr int SCROLL_PAGE_BACK = 0xFFF8;
constexpr int SCROLL_PAGE_FORWARD = 0xFFF7;
constexpr int SCROLL_SECOND_DRAG = 0xFFF6;

// True for the vertical bar's five codes (0xFFFB..0xFFFF) and for the
// horizontal bar's (0xFFF6..0xFFFA); a negative value counts as its low 16 bits.
bool is_scroll_command(int code);
bool is_second_scroll_command(int code);

constexpr int TRACK_WIDTH = 42;
// The track's colours across its width (columns of a vertical track, rows of
// a horizontal one). 255 is an ordinary colour here: the track is copied.
inline constexpr std::array<u8, TRACK_WIDTH> TRACK_PROFILE = {
    0,   117, 117, 7,   7,   7,   7,   7,   38,  43,  43,  43,  44,  0,   0,   0,   0,   255, 255, 255, 255,
    255, 126, 126, 126, 126, 126, 126, 126, 126, 126, 126, 126, 126, 126, 126, 126, 39,  44,  0,   0,   0};

// The thumb's top row (vertical) or left column (horizontal) for a list whose
// first visible row is first: the start of the track plus first x the free
// length / (total - visible); the start when every row fits.
int scroll_thumb_y(const Kit& kit, int top, int bottom, int visible, int total, int first);
int scroll_thumb_x(const Kit& kit, int left, int right, int visible, int total, int first);

// Arrows, track and thumb into the back buffer; nothing when top >= bottom
// (left >= right).
void draw_scroll_bar(Kit& kit, int top, int bottom, int x, int visible, int total, int first);
void draw_second_scroll_bar(Kit& kit, int left, int right, int y, int visible, int total, int first);
// Track and thumb only.
void draw_scroll_thumb(Kit& kit, int thumb_y, int x, int bottom, int top);

// Tests a press at the pointer against the bar; 13 when it hit (the current
// element then holds the command, and a drag of the thumb has run to its end,
// leaving percent 0..100), else 0.
int handle_scroll_bar_mouse(Kit& kit, int first, int& percent, int x, int top, int bottom, int total, int visible);
int handle_second_scroll_bar_mouse(Kit& kit, int first, int& percent, int y, int left, int right, int total,
                                   int visible);

// Applies a command to a list: first visible row, the selected row element
// (NO_ELEMENT none), rows start .. start + visible - 1 on the screen. With
// redraw non-zero a move redraws those rows (the selection pressed). The bar
// is drawn again for every one of the five commands and the screen presented.
// Returns 0 for the five commands; for any other code its distance from the
// first command code (code - 0xFFFB, resp. code - 0xFFF6), doing nothing else.
int scroll_list(Kit& kit, int& first, int percent, int command, int total, int start, int visible, int top,
                int bottom, int x, int& selected, int redraw);
int scroll_second_list(Kit& kit, int& first, int percent, int command, int total, int start, int visible, int left,
                       int right, int y, int& selected, int redraw);

}  // namespace vb
