// The fonts of the disc: the four bitmap fonts (.fnt, extras30\) and the
// twelve sprite fonts (.ani, anms30\), rasterised from DejaVu.
//
// .fnt: a 16-bit glyph count (95), then per glyph of characters 32..126 its
// height, width and bitmap size bytes and the rows, one bit per pixel, most
// significant bit first, each row on a new byte. Every glyph of a font has
// the font's line height, so the space (the first glyph) gives the height.
// Sprite fonts are .ani files of 95 frames (see disc_sprites.h), all of one
// height, drawn with transparent colour 255 and vertical offset 0.
//
// A font's cell is cut to the rows its glyphs ink: from the top of the
// tallest glyph to the bottom of the deepest descender, so the height the
// kit reads is the height the text really takes and no "g", "p" or "y" loses
// its tail below the cell. In the fonts that show era years and choices
// (and the line-up screens' titles, whose arrow tells the pitcher's hand),
// "<" and "=" are a left and a right arrow.
#pragma once

#include <string_view>
#include <vector>

#include "tools/lib/disc_raster.h"
#include "tools/lib/disc_sprites.h"

namespace vb {

struct BitmapFontDesc {
    std::string_view file;  // "main.fnt"
    std::string_view face;  // DejaVu file
    int pixel_size;
    bool arrows = false;  // "<" and "=" drawn as a left and a right arrow
};
std::span<const BitmapFontDesc> bitmap_font_descs();

// The .fnt image of a rasterised font (glyphs lit at coverage >= 128).
std::vector<u8> make_fnt(const RasterFont& font);

struct SpriteFontDesc {
    std::string_view file;  // "button.ani"
    std::string_view face;
    int pixel_size;
    // Colours: ink from top to bottom of the glyph (a gradient from ink_top to
    // ink_bottom when they differ), an edge colour (255 none) drawn around the
    // glyph, and a drop shadow (255 none) one pixel right and below.
    u8 ink_top, ink_bottom, edge, shadow;
    bool arrows = false;  // "<" and "=" drawn as a left and a right arrow
};
std::span<const SpriteFontDesc> sprite_font_descs();

// The 95 frames of a sprite font.
std::vector<AniFrame> make_sprite_font(const RasterFont& font, const SpriteFontDesc& desc);

// The cell cut to the rows that any glyph inks (coverage >= 128).
RasterFont crop_to_ink(RasterFont font);
// Replaces "<" and "=" with a left and a right arrow as tall as the digits.
void draw_arrow_glyphs(RasterFont& font);

// The rasterised glyphs of a disc font, as its file holds them.
RasterFont disc_raster(const BitmapFontDesc& desc);
RasterFont disc_raster(const SpriteFontDesc& desc);
// The files of the disc's fonts.
std::vector<u8> bitmap_font_file(const BitmapFontDesc& desc);
std::vector<u8> sprite_font_file(const SpriteFontDesc& desc);

}  // namespace vb
