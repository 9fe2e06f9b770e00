// Drawing for the disc builder: an 8-bit canvas with clipped shapes, and
// glyphs rasterised from the DejaVu fonts with FreeType.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lib/disc_tree.h"

namespace vb {

// An 8-bit picture; every drawing operation is clipped to it.
struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<u8> pixels;

    Canvas() = default;
    Canvas(int w, int h, u8 fill = 0) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}

    u8 at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    void set(int x, int y, u8 c) {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<std::size_t>(y) * width + x] = c;
    }
    void fill_rect(int x, int y, int w, int h, u8 c);
    // A one-pixel outline.
    void frame_rect(int x, int y, int w, int h, u8 c);
    // A raised (or, sunk, lowered) frame of the given thickness: light on the
    // top and left, dark on the bottom and right.
    void bevel_rect(int x, int y, int w, int h, int thickness, u8 light, u8 dark);
    void fill_circle(int cx, int cy, int r, u8 c);
    void fill_ellipse(int cx, int cy, int rx, int ry, u8 c);
    void line(int x0, int y0, int x1, int y1, u8 c);
    // Vertical gradient over the rows of a rectangle through colours first..last.
    void vertical_gradient(int x, int y, int w, int h, u8 first, u8 last);
    void fill_triangle(int x0, int y0, int x1, int y1, int x2, int y2, u8 c);
    // Copies another canvas to (x, y), leaving out colour `transparent` (-1: none).
    void blit(const Canvas& src, int x, int y, int transparent = -1);
    // Every pixel of colour `from` becomes `to`.
    void recolour(u8 from, u8 to);
};

// A glyph rasterised at a pixel size: a cell of the font's line height and
// the glyph's advance, coverage 0..255 per pixel.
struct RasterGlyph {
    int width = 0;   // advance
    int height = 0;  // line height of the font
    std::vector<u8> coverage;
    bool lit(int x, int y, int threshold = 128) const {
        return x >= 0 && y >= 0 && x < width && y < height &&
               coverage[static_cast<std::size_t>(y) * width + x] >= threshold;
    }
};

// The 95 glyphs of characters 32..126 of one font at one size.
struct RasterFont {
    std::array<RasterGlyph, 95> glyphs;
    int height = 0;
    int ascent = 0;
    const RasterGlyph& glyph(char c) const {
        const int i = static_cast<unsigned char>(c) - 32;
        return glyphs[static_cast<std::size_t>(i >= 0 && i < 95 ? i : '?' - 32)];
    }
    int text_width(std::string_view text) const;
};

// The directory of the DejaVu fonts: $VB_DEJAVU_DIR when set, else the
// distribution's /usr/share/fonts/truetype/dejavu.
std::filesystem::path dejavu_directory();

// Rasterises characters 32..126 of a font file at a pixel size. mono: hinted
// one-bit rendering (crisp small text); otherwise grey coverage. The cell is
// the face's line (ascender and descender) with `margin` more rows above and
// below. Throws std::runtime_error when the font cannot be read.
RasterFont rasterise_font(const std::filesystem::path& file, int pixel_size, bool mono, int margin = 0);

// Draws text with its top-left at (x, y); shadow 255 draws none, else a
// one-pixel shadow right and below. Returns the width drawn.
int draw_text(Canvas& c, const RasterFont& f, int x, int y, std::string_view text, u8 colour,
              u8 shadow = 255);
// The same, centred on column cx.
int draw_text_centred(Canvas& c, const RasterFont& f, int cx, int y, std::string_view text, u8 colour,
                      u8 shadow = 255);

// The builder's fonts for drawing into pictures, rasterised once.
struct PictureFonts {
    RasterFont small;   // labels
    RasterFont normal;  // element labels, body text
    RasterFont compact; // labels of rows lower than the normal font
    RasterFont title;   // screen titles
    RasterFont big;     // large titles
};
const PictureFonts& picture_fonts();

}  // namespace vb
