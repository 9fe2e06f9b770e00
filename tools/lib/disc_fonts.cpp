/*
 * Turns DejaVu faces into the disc's two kinds of font file, driven by two tables of descriptions.
 * Both kinds take the same path: rasterise, crop the cell to the inked rows, then optionally
 * replace two glyphs with arrows. After that the bitmap fonts are packed into bits, while the
 * sprite fonts are painted glyph by glyph in palette colours and serialised as frames. The glyph
 * order is kept throughout, since a glyph is found by its character code less 32.
 */
#include "tools/lib/disc_fonts.h"

#include <algorithm>
#include <cstdlib>

#include "tools/lib/disc_palette.h"

namespace vb {
namespace {

// The arrow flag defaults to false, so of these four only thin.fnt gets arrows.
inline constexpr BitmapFontDesc kBitmapFonts[] = {
    {"main.fnt", "DejaVuSans-Bold.ttf", 10},
    {"thin.fnt", "DejaVuSansCondensed.ttf", 12, true},
    {"fat.fnt", "DejaVuSans-Bold.ttf", 15},
    {"smaller.fnt", "DejaVuSansCondensed.ttf", 10},
};

// Sprite fonts by number: 0 button, 1 button highlighted, 2 menu, 3 menu
// highlighted, 4 titles, 5 flashy titles, 6 portrait captions, 7 grey with a
// drop shadow, 8 trophy gold, 9 big, 10 column heads, 11 clock digits.
// The menu fonts are drawn on the pull-down's faces: menu.ani black on the
// mid face (92, or 87 in a challenge), menuhi.ani blue on the light
// highlighted face (94 or 89), and dropgray.ani, the greyed items, a mid grey
// sunk into the face by a light edge below and right.
inline constexpr SpriteFontDesc kSpriteFonts[] = {
    {"button.ani", "DejaVuSansCondensed-Bold.ttf", 11, pal::BLACK, pal::BLACK, 255, pal::WHITE},
    {"buttonhi.ani", "DejaVuSansCondensed-Bold.ttf", 11, pal::YELLOW, pal::ORANGE, 255, pal::BLACK},
    {"menu.ani", "DejaVuSansCondensed-Bold.ttf", 12, pal::BLACK, pal::BLACK, 255, 255},
    {"menuhi.ani", "DejaVuSansCondensed-Bold.ttf", 12, pal::BLUE, pal::BLUE, 255, 255},
    {"title.ani", "DejaVuSerif-Bold.ttf", 22, pal::GOLD0 + 7, pal::GOLD0 + 2, pal::BLACK, 255},
    {"flashy.ani", "DejaVuSans-Bold.ttf", 20, pal::FIRE0 + 7, pal::FIRE0, pal::BLACK, 255},
    {"portfont.ani", "DejaVuSansCondensed-Bold.ttf", 11, pal::WHITE, pal::GREY0 + 10, 255, pal::BLACK},
    {"dropgray.ani", "DejaVuSansCondensed-Bold.ttf", 12, pal::GREY0 + 7, pal::GREY0 + 7, 255, pal::GREY0 + 13},
    {"trophy.ani", "DejaVuSerif-Bold.ttf", 18, pal::GOLD0 + 7, pal::GOLD0 + 1, pal::GOLD0, 255},
    {"big.ani", "DejaVuSans-Bold.ttf", 28, pal::WHITE, pal::GREY0 + 9, pal::BLACK, 255},
    {"colfont.ani", "DejaVuSansCondensed-Bold.ttf", 10, pal::CREAM, pal::CREAM, 255, pal::BLACK},
    {"timefont.ani", "DejaVuSansMono-Bold.ttf", 16, pal::GRASS0 + 15, pal::GRASS0 + 9, pal::BLACK, 255, true},
};

}  // namespace

std::span<const BitmapFontDesc> bitmap_font_descs() { return kBitmapFonts; }
std::span<const SpriteFontDesc> sprite_font_descs() { return kSpriteFonts; }

std::vector<u8> make_fnt(const RasterFont& font) {
    std::vector<u8> out;
    // The count is fixed while the loop writes one record per glyph, so the font must hold exactly
    // 95 glyphs in character order.
    put16(out, 95);
    for (const RasterGlyph& g : font.glyphs) {
        // Rounded up to whole bytes: a glyph 10 wide and 12 high takes 2 bytes a row and 24 in
        // all.
        const int row_bytes = (g.width + 7) / 8;
        out.push_back(static_cast<u8>(g.height));
        out.push_back(static_cast<u8>(g.width));
        out.push_back(static_cast<u8>(row_bytes * g.height));
        for (int y = 0; y < g.height; ++y)
            for (int b = 0; b < row_bytes; ++b) {
                u8 v = 0;
                for (int k = 0; k < 8; ++k)
                    if (g.lit(8 * b + k, y)) v |= static_cast<u8>(0x80 >> k);
                out.push_back(v);
            }
    }
    return out;
}

std::vector<AniFrame> make_sprite_font(const RasterFont& font, const SpriteFontDesc& desc) {
    // An edge needs a pixel on both sides and a shadow one more at the right and bottom, so a
    // glyph with both grows by 3. The ink moves in by one only when there is an edge.
    const int pad = (desc.edge != 255 ? 2 : 0) + (desc.shadow != 255 ? 1 : 0);
    const int off = desc.edge != 255 ? 1 : 0;
    std::vector<AniFrame> frames;
    for (const RasterGlyph& g : font.glyphs) {
        AniFrame f;
        f.image = Canvas(g.width + pad, g.height + pad, SPRITE_TRANSPARENT);
        auto ink = [&](int y) {
            // The height test also keeps the division below from dividing by zero.
            if (desc.ink_top == desc.ink_bottom || g.height <= 1) return desc.ink_top;
            // The difference may be negative. For title.ani (GOLD0 + 7 down to GOLD0 + 2) and a
            // glyph 21 high, row 10 gives 7 - 50 / 20 = 5, so GOLD0 + 5.
            return static_cast<u8>(desc.ink_top + (desc.ink_bottom - desc.ink_top) * y / (g.height - 1));
        };
        // The layers go from back to front: shadow, edge, ink. Each overwrites the one before, so
        // another order would let the edge or the shadow cover the letter.
        if (desc.shadow != 255)
            for (int y = 0; y < g.height; ++y)
                for (int x = 0; x < g.width; ++x)
                    if (g.lit(x, y)) f.image.set(x + off + 1, y + off + 1, desc.shadow);
        // Each lit pixel stamps a 3 by 3 block; the one-pixel offset keeps its upper and left
        // parts inside the canvas.
        if (desc.edge != 255)
            for (int y = 0; y < g.height; ++y)
                for (int x = 0; x < g.width; ++x)
                    if (g.lit(x, y))
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx) f.image.set(x + off + dx, y + off + dy, desc.edge);
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                if (g.lit(x, y)) f.image.set(x + off, y + off, ink(y));
        frames.push_back(std::move(f));
    }
    return frames;
}

RasterFont crop_to_ink(RasterFont font) {
    // These start values mean that nothing is lit: last stays below first, and the font is
    // returned as it came.
    int first = font.height, last = -1;
    for (const RasterGlyph& g : font.glyphs)
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                if (g.lit(x, y)) {
                    first = std::min(first, y);
                    last = std::max(last, y);
                }
    if (last < first) return font;
    const int height = last - first + 1;
    for (RasterGlyph& g : font.glyphs) {
        // Coverage is stored row by row. The same rows are cut from each glyph, which keeps the
        // letters on a common baseline.
        std::vector<u8> rows(g.coverage.begin() + static_cast<std::ptrdiff_t>(first) * g.width,
                             g.coverage.begin() + static_cast<std::ptrdiff_t>(last + 1) * g.width);
        g.coverage = std::move(rows);
        g.height = height;
    }
    font.height = height;
    // The ascent counts from the top of the cell, so it shrinks by the rows removed there. With
    // first 3 and last 14 the height becomes 12 and an ascent of 13 becomes 10.
    font.ascent -= first;
    return font;
}

void draw_arrow_glyphs(RasterFont& font) {
    // The digits' rows give the arrows' height, so "<1930=" reads as a year
    // between two arrows.
    const RasterGlyph& zero = font.glyph('0');
    int top = zero.height, bottom = -1;
    for (int y = 0; y < zero.height; ++y)
        for (int x = 0; x < zero.width; ++x)
            if (zero.lit(x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (bottom < top) return;
    // Rounded down, so that the arrow is symmetrical about mid: digits on rows 0 to 9 give half 4
    // and an arrow on rows 0 to 8.
    const int half = (bottom - top) / 2;
    const int mid = top + half;
    for (const bool left : {true, false}) {
        RasterGlyph& g = font.glyphs[static_cast<std::size_t>((left ? '<' : '=') - 32)];
        std::fill(g.coverage.begin(), g.coverage.end(), u8{0});
        // A solid triangle: its point at one side, its base at the other, one
        // column of space on each side.
        const int span = std::max(1, std::min(g.width - 2, half + 1));
        const int x0 = (g.width - span) / 2;
        for (int y = top; y <= mid + half; ++y) {
            // The width grows evenly towards the middle row. With half 4 and a glyph 8 wide, span
            // is 5 and x0 is 1; the outer rows get 5 * 1 / 5 = 1 pixel and the middle one 5 * 5 /
            // 5 = 5.
            const int reach = span * (half - std::abs(y - mid) + 1) / (half + 1);
            for (int k = 0; k < reach; ++k) {
                // The left arrow fills from its right-hand base leftwards, the right arrow from
                // its left-hand base rightwards.
                const int x = left ? x0 + span - 1 - k : x0 + k;
                g.coverage[static_cast<std::size_t>(y) * g.width + x] = 255;
            }
        }
    }
}

// Cropping comes before the arrows, so the face's own glyphs decide the cell; the arrows stay
// within the digits' rows and cannot enlarge it.
RasterFont disc_raster(const BitmapFontDesc& desc) {
    RasterFont font =
        crop_to_ink(rasterise_font(dejavu_directory() / desc.face, desc.pixel_size, true, desc.pixel_size / 2));
    if (desc.arrows) draw_arrow_glyphs(font);
    return font;
}

RasterFont disc_raster(const SpriteFontDesc& desc) {
    RasterFont font =
        crop_to_ink(rasterise_font(dejavu_directory() / desc.face, desc.pixel_size, false, desc.pixel_size / 2));
    if (desc.arrows) draw_arrow_glyphs(font);
    return font;
}

std::vector<u8> bitmap_font_file(const BitmapFontDesc& desc) { return make_fnt(disc_raster(desc)); }

std::vector<u8> sprite_font_file(const SpriteFontDesc& desc) {
    return serialize_ani(make_sprite_font(disc_raster(desc), desc));
}

}  // namespace vb
