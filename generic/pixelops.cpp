/*
 * Both routines change a picture in place, choosing pixels by their present colour, and skip
 * whatever falls outside it.
 */
#include "generic/pixelops.h"

#include <algorithm>

namespace vb {

void recolour_rect(std::span<u8> picture, int x, int y, int width, int height, u8 new_colour, u8 old_colour) {
    if (width <= 0 || height <= 0) return;
    // Rounds down, so an incomplete last row is never touched: 1050 pixels at width 100 give 10
    // rows.
    const long long rows = static_cast<long long>(picture.size()) / width;
    for (long long j = std::max(y, 0); j < std::min<long long>(static_cast<long long>(y) + height, rows); ++j)
        for (int i = std::max(x, 0); i < std::min(x + width, width); ++i) {
            u8& p = picture[static_cast<std::size_t>(j * width + i)];
            // With x 5 and width 20, only columns 5 to 19 are reached, since width is also the row
            // length.
            if (p == old_colour) p = new_colour;
        }
}

void fill_rect_except_colour(std::span<u8> buffer, int x, int y, int pitch, int width, int height, u8 colour,
                             u8 keep) {
    if (pitch <= 0 || width <= 0 || height <= 0) return;
    const long long rows = static_cast<long long>(buffer.size()) / pitch;
    // The row sum is widened first, so a large y plus height cannot overflow.
    for (long long j = std::max(y, 0); j < std::min<long long>(static_cast<long long>(y) + height, rows); ++j)
        for (int i = std::max(x + 1, 0); i <= std::min(x + width, pitch - 1); ++i) {
            u8& p = buffer[static_cast<std::size_t>(j * pitch + i)];
            if (p != keep) p = colour;
        }
}

}  // namespace vb
