#include "generic/bevelbar.h"

#include <algorithm>

#include "generic/state.h"
#include "platform/platform.h"
#include "platform/screen.h"

namespace vb {

namespace {

// The colour of the ends' outer column, and the pixels of the ends that are
// left out to round the outer corners: the outer column's first and last
// rows.
constexpr u8 BAR_EDGE = 95;
constexpr u8 BAR_EDGE_CHALLENGE = 89;

void put(std::span<u8> buffer, int x, int y, u8 colour) {
    if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return;
    buffer[static_cast<std::size_t>(y) * kScreenWidth + x] = colour;
}

const std::array<u8, BAR_PIECE_HEIGHT>& plain_bands(const Kit& kit) {
    return challenge_colours(kit) ? BAR_PLAIN_BANDS_CHALLENGE : BAR_PLAIN_BANDS;
}

// An end `width` wide at (x, y) whose outer column is column `outer`.
void draw_end(Kit& kit, const std::array<u8, BAR_PIECE_HEIGHT>& bands, int x, int y, int width, int outer) {
    auto buffer = kit.screen().back_buffer();
    const u8 edge = challenge_colours(kit) ? BAR_EDGE_CHALLENGE : BAR_EDGE;
    for (int j = 0; j < BAR_PIECE_HEIGHT; ++j)
        for (int i = 0; i < width; ++i) {
            if (i == outer) {
                if (j == 0 || j == BAR_PIECE_HEIGHT - 1) continue;
                put(buffer, x + i, y + j, edge);
            } else {
                put(buffer, x + i, y + j, bands[j]);
            }
        }
    kit.screen().add_dirty_rect(y, x, BAR_PIECE_HEIGHT, width);
}

void draw_piece(Kit& kit, const std::array<u8, BAR_PIECE_HEIGHT>& bands, int left, int top, int width) {
    if (width <= 0) return;
    auto buffer = kit.screen().back_buffer();
    for (int j = 0; j < BAR_PIECE_HEIGHT; ++j)
        for (int x = std::max(left, 0); x < std::min(left + width, kScreenWidth); ++x) put(buffer, x, top + j, bands[j]);
    kit.screen().add_dirty_rect(top, left, BAR_PIECE_HEIGHT, width);
    // Both ends lie inside the piece's own width.
    if (width >= BAR_LEFT_END_WIDTH + BAR_RIGHT_END_WIDTH) {
        draw_end(kit, bands, left, top, BAR_LEFT_END_WIDTH, 0);
        draw_end(kit, bands, left + width - BAR_RIGHT_END_WIDTH, top, BAR_RIGHT_END_WIDTH, BAR_RIGHT_END_WIDTH - 1);
    }
}

}  // namespace

bool challenge_colours(const Kit& kit) {
    return kit.state && kit.state->universe && kit.state->universe->gm_challenge == 1;
}

void draw_bar_piece(Kit& kit, int left, int top, int width) { draw_piece(kit, plain_bands(kit), left, top, width); }

void draw_bar_piece_pressed(Kit& kit, int left, int top, int width) {
    draw_piece(kit, challenge_colours(kit) ? BAR_PRESSED_BANDS_CHALLENGE : BAR_PRESSED_BANDS, left, top, width);
}

// The caps a standard button adds beside its piece face away from it: the
// left cap, drawn at the piece's last column, has its outer edge on its
// right; the right cap, drawn 5 columns left of the piece, on its left. The
// button then reads as one rounded bar from x - 5 to x + width + 6.
void draw_bar_left_cap(Kit& kit, int x, int y) {
    draw_end(kit, plain_bands(kit), x, y, BAR_LEFT_END_WIDTH, BAR_LEFT_END_WIDTH - 1);
}

void draw_bar_right_cap(Kit& kit, int x, int y) { draw_end(kit, plain_bands(kit), x, y, BAR_RIGHT_END_WIDTH, 0); }

}  // namespace vb
