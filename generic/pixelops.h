// Two pixel operations of drag images and slider pictures.
#pragma once

#include <span>

#include "generic/screen_types.h"

namespace vb {

// In a picture whose rows are width long, every pixel of the rectangle at
// (x, y) of width x height equal to old_colour becomes new_colour. The
// rectangle is cut to the rows' length and to the picture's end.
void recolour_rect(std::span<u8> picture, int x, int y, int width, int height, u8 new_colour, u8 old_colour);

// In rows y .. y + height - 1 and columns x + 1 .. x + width of a buffer of
// row length pitch, every pixel not equal to keep becomes colour. Cut to the
// buffer.
void fill_rect_except_colour(std::span<u8> buffer, int x, int y, int pitch, int width, int height, u8 colour,
                             u8 keep);

}  // namespace vb
