/*
 * Draws shapes and text into 8-bit canvases. The shapes end in fill_rect or set, which do the
 * clipping, so callers may pass coordinates outside the picture. FreeType is used only while a
 * font is rasterised: each character becomes a coverage cell of the font's full line height, and
 * draw_text later copies the lit pixels of those cells. picture_fonts builds the shared fonts on
 * its first call and keeps them.
 */
#include "tools/lib/disc_raster.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace vb {

// Clips once before the loops: x -5 with width 10 fills columns 0..4. A zero or negative size
// leaves the loops empty.
void Canvas::fill_rect(int x, int y, int w, int h, u8 c) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width, x + w), y1 = std::min(height, y + h);
    for (int j = y0; j < y1; ++j)
        for (int i = x0; i < x1; ++i) pixels[static_cast<std::size_t>(j) * width + i] = c;
}

void Canvas::frame_rect(int x, int y, int w, int h, u8 c) {
    if (w <= 0 || h <= 0) return;
    fill_rect(x, y, w, 1, c);
    fill_rect(x, y + h - 1, w, 1, c);
    fill_rect(x, y, 1, h, c);
    fill_rect(x + w - 1, y, 1, h, c);
}

// Draws one ring per step, each a pixel further in, and stops when no area is left. Dark is drawn
// after light, so it takes the top right and bottom left corners.
void Canvas::bevel_rect(int x, int y, int w, int h, int thickness, u8 light, u8 dark) {
    for (int t = 0; t < thickness; ++t) {
        const int xx = x + t, yy = y + t, ww = w - 2 * t, hh = h - 2 * t;
        if (ww <= 0 || hh <= 0) return;
        fill_rect(xx, yy, ww, 1, light);
        fill_rect(xx, yy, 1, hh, light);
        fill_rect(xx, yy + hh - 1, ww, 1, dark);
        fill_rect(xx + ww - 1, yy, 1, hh, dark);
    }
}

void Canvas::fill_circle(int cx, int cy, int r, u8 c) { fill_ellipse(cx, cy, r, r, c); }

// Tests the ellipse equation multiplied out, so no division is needed; the products are 64-bit to
// leave room for large radii. The centre pixel counts too: rx 3 spans 7 columns.
void Canvas::fill_ellipse(int cx, int cy, int rx, int ry, u8 c) {
    if (rx <= 0 || ry <= 0) return;
    const long long rx2 = static_cast<long long>(rx) * rx, ry2 = static_cast<long long>(ry) * ry;
    for (int dy = -ry; dy <= ry; ++dy)
        for (int dx = -rx; dx <= rx; ++dx)
            if (dx * dx * ry2 + dy * dy * rx2 <= rx2 * ry2) set(cx + dx, cy + dy, c);
}

// Bresenham's line with both ends drawn. dy is kept negative so that one error term serves every
// direction: (0,0) to (2,1) sets (0,0), (1,1) and (2,1).
void Canvas::line(int x0, int y0, int x1, int y1, u8 c) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

void Canvas::vertical_gradient(int x, int y, int w, int h, u8 first, u8 last) {
    if (h <= 0) return;
    const int n = last - first;
    for (int j = 0; j < h; ++j) {
        // The division truncates, and only h - 1 as divisor makes the bottom row land on last.
        // Over 128 rows and 4 steps the colour changes at rows 32, 64, 96 and 127. A single row
        // gets first.
        const int k = h > 1 ? n * j / (h - 1) : 0;
        fill_rect(x, y + j, w, 1, static_cast<u8>(first + k));
    }
}

void Canvas::fill_triangle(int x0, int y0, int x1, int y1, int x2, int y2, u8 c) {
    const int minx = std::min({x0, x1, x2}), maxx = std::max({x0, x1, x2});
    const int miny = std::min({y0, y1, y2}), maxy = std::max({y0, y1, y2});
    auto edge = [](int ax, int ay, int bx, int by, int px, int py) {
        return static_cast<long long>(bx - ax) * (py - ay) - static_cast<long long>(by - ay) * (px - ax);
    };
    // Twice the signed area; its sign tells the winding. Corners on one line give 0 and draw
    // nothing.
    const long long area = edge(x0, y0, x1, y1, x2, y2);
    if (area == 0) return;
    for (int y = miny; y <= maxy; ++y)
        for (int x = minx; x <= maxx; ++x) {
            long long a = edge(x1, y1, x2, y2, x, y), b = edge(x2, y2, x0, y0, x, y), d = edge(x0, y0, x1, y1, x, y);
            // Flipping the signs lets corners come in either order. Pixels exactly on an edge
            // count as inside.
            if (area < 0) { a = -a; b = -b; d = -d; }
            if (a >= 0 && b >= 0 && d >= 0) set(x, y, c);
        }
}

void Canvas::blit(const Canvas& src, int x, int y, int transparent) {
    for (int j = 0; j < src.height; ++j)
        for (int i = 0; i < src.width; ++i) {
            const u8 p = src.at(i, j);
            // transparent is an int, so -1 can stand for none while all 256 colours remain usable.
            if (transparent < 0 || p != transparent) set(x + i, y + j, p);
        }
}

void Canvas::recolour(u8 from, u8 to) {
    for (u8& p : pixels)
        if (p == from) p = to;
}

int RasterFont::text_width(std::string_view text) const {
    int w = 0;
    for (char c : text) w += glyph(c).width;
    return w;
}

std::filesystem::path dejavu_directory() {
    // A variable that is set but empty counts as not set.
    if (const char* d = std::getenv("VB_DEJAVU_DIR"); d && *d) return d;
    return "/usr/share/fonts/truetype/dejavu";
}

RasterFont rasterise_font(const std::filesystem::path& file, int pixel_size, bool mono, int margin) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("FreeType cannot start");
    FT_Face face = nullptr;
    if (FT_New_Face(lib, file.c_str(), 0, &face) != 0) {
        FT_Done_FreeType(lib);
        throw std::runtime_error("cannot read font " + file.string());
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size));
    RasterFont font;
    // FreeType metrics are in 1/64 pixel; adding 63 before the shift rounds up, so 720 (11.25
    // pixels) gives 12. The size must be set first, as these metrics depend on it.
    font.ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6) + margin;
    const int descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6) + margin;
    font.height = font.ascent + descent;
    const FT_Int32 flags = mono ? (FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) : (FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT);
    for (int ch = 32; ch <= 126; ++ch) {
        RasterGlyph& g = font.glyphs[static_cast<std::size_t>(ch - 32)];
        g.height = font.height;
        if (FT_Load_Char(face, static_cast<FT_ULong>(ch), flags) != 0) {
            // A character that fails to load becomes a blank cell, 5 pixels wide at size 12, so
            // text still advances over it.
            g.width = pixel_size / 3 + 1;
            g.coverage.assign(static_cast<std::size_t>(g.width) * g.height, 0);
            continue;
        }
        const FT_GlyphSlot slot = face->glyph;
        // The advance is rounded to the nearest pixel, 480 (7.5) giving 8, and is at least 1.
        g.width = std::max(1, static_cast<int>((slot->advance.x + 32) >> 6));
        g.coverage.assign(static_cast<std::size_t>(g.width) * g.height, 0);
        const FT_Bitmap& bm = slot->bitmap;
        for (unsigned r = 0; r < bm.rows; ++r)
            for (unsigned c = 0; c < bm.width; ++c) {
                // pitch is the byte step between rows. Mono rows hold eight pixels a byte,
                // leftmost in the high bit: column 10 is byte 1, mask 0x20.
                const u8* row = bm.buffer + static_cast<std::ptrdiff_t>(r) * bm.pitch;
                int v;
                if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                    v = (row[c / 8] & (0x80 >> (c % 8))) ? 255 : 0;
                else
                    v = row[c];
                const int x = slot->bitmap_left + static_cast<int>(c);
                // bitmap_top counts up from the baseline, which lies ascent rows below the cell's
                // top.
                const int y = font.ascent - slot->bitmap_top + static_cast<int>(r);
                // Parts of a glyph that reach outside its advance cell are cut off, not carried
                // into the next cell.
                if (x >= 0 && y >= 0 && x < g.width && y < g.height)
                    g.coverage[static_cast<std::size_t>(y) * g.width + x] = static_cast<u8>(v);
            }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return font;
}

int draw_text(Canvas& c, const RasterFont& f, int x, int y, std::string_view text, u8 colour, u8 shadow) {
    const int start = x;
    // The whole shadow goes down before any letter, so a letter's shadow cannot cover its
    // neighbour. Colour 255 means none and so cannot be a shadow colour.
    if (shadow != 255) {
        int sx = x + 1;
        for (char ch : text) {
            const RasterGlyph& g = f.glyph(ch);
            for (int j = 0; j < g.height; ++j)
                for (int i = 0; i < g.width; ++i)
                    if (g.lit(i, j)) c.set(sx + i, y + 1 + j, shadow);
            sx += g.width;
        }
    }
    for (char ch : text) {
        const RasterGlyph& g = f.glyph(ch);
        for (int j = 0; j < g.height; ++j)
            for (int i = 0; i < g.width; ++i)
                if (g.lit(i, j)) c.set(x + i, y + j, colour);
        x += g.width;
    }
    return x - start;
}

int draw_text_centred(Canvas& c, const RasterFont& f, int cx, int y, std::string_view text, u8 colour, u8 shadow) {
    return draw_text(c, f, cx - f.text_width(text) / 2, y, text, colour, shadow);
}

const PictureFonts& picture_fonts() {
    // If a font cannot be read the exception leaves the static uninitialised, and the next call
    // tries again.
    static const PictureFonts fonts = [] {
        const auto d = dejavu_directory();
        PictureFonts f;
        f.small = rasterise_font(d / "DejaVuSansCondensed.ttf", 10, true);
        f.normal = rasterise_font(d / "DejaVuSans-Bold.ttf", 12, true);
        f.compact = rasterise_font(d / "DejaVuSans-Bold.ttf", 10, true);
        f.title = rasterise_font(d / "DejaVuSerif-Bold.ttf", 22, false);
        f.big = rasterise_font(d / "DejaVuSerif-Bold.ttf", 40, false);
        return f;
    }();
    return fonts;
}

}  // namespace vb
