// Drawing of text in a TextStyle.
//
// The column is the text's left edge (alignment 0), its centre (1) or its
// right edge (2); bit 7 of the alignment byte belongs to text fields and does
// not change the drawing. A sprite-font glyph is drawn with its transparent
// colour at (column, row - its vertical offset); a bitmap glyph is rendered in
// the text colour, with a shadow one pixel right, below and below-right of
// every lit pixel when the shadow colour is not 255, and drawn with 255 as
// transparent colour. Each glyph is drawn through blit_transparent, so each
// registers its rectangle; everything is cut at the buffer's edges.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "generic/font.h"
#include "generic/screen_types.h"

namespace vb {

// Into the back buffer.
void draw_text(Kit& kit, const TextStyle& style, int row, int column, std::string_view text);
// Into the second buffer (menus, message box).
void draw_text_second_buffer(Kit& kit, const TextStyle& style, int row, int column, std::string_view text);
// Into any 640-wide buffer.
void draw_text_into(Kit& kit, std::span<u8> dest, const TextStyle& style, int row, int column,
                    std::string_view text);

// The box the text covers when drawn at (row, column) as draw_text places it:
// its width, and the rows its font inks (from the highest lit row of any of
// the font's glyphs to the lowest, so a descender is counted whether or not
// the text has one), the shadow included. Empty for an empty text.
Rect drawn_text_box(const FontTables& fonts, const TextStyle& style, int row, int column, std::string_view text);

// The image of a bitmap glyph in colour k with shadow s (255: none): width x
// height, one more each way with a shadow, 255 where nothing is drawn.
struct GlyphImage {
    int width = 0;
    int height = 0;
    std::vector<u8> pixels;
};
GlyphImage render_bitmap_glyph(const BitmapGlyph& glyph, u8 colour, u8 shadow);

}  // namespace vb
