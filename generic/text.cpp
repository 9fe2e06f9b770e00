/*
 * Draws strings glyph by glyph into a 640-wide buffer and works out the box they cover. Two thin
 * wrappers choose the back or the second buffer and hand over to one routine, which reports to an
 * optional trace hook, shifts the column for the alignment and walks the characters in a sprite or
 * a bitmap font. The box calculation repeats the alignment and shadow rules of the drawing, so the
 * two must change together.
 */
#include "generic/text.h"

#include <algorithm>

#include "platform/platform.h"
#include "platform/screen.h"

namespace vb {

GlyphImage render_bitmap_glyph(const BitmapGlyph& glyph, u8 colour, u8 shadow) {
    GlyphImage image;
    const bool shaded = shadow != NO_SHADOW;
    // The extra column and row hold the shadow of the edge pixels: a shaded 5 x 7 glyph becomes 6
    // x 8, and a lit pixel at row 6, column 4 shades index 7 x 6 + 5 = 47, the last one.
    image.width = glyph.width + (shaded ? 1 : 0);
    image.height = glyph.height + (shaded ? 1 : 0);
    // The fill value is also the transparent colour of the later blit, so text in that colour
    // would not show.
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, NO_SHADOW);
    auto put = [&](int j, int m, u8 v) { image.pixels[static_cast<std::size_t>(j) * image.width + m] = v; };
    // In scan order a lit pixel comes after every shadow that falls on it, so
    // the glyph's own pixels always win over shadow pixels.
    for (int j = 0; j < glyph.height; ++j)
        for (int m = 0; m < glyph.width; ++m) {
            if (!glyph.bit(j, m)) continue;
            put(j, m, colour);
            if (shaded) {
                put(j, m + 1, shadow);
                put(j + 1, m, shadow);
                put(j + 1, m + 1, shadow);
            }
        }
    return image;
}

namespace {

// The rows a font inks, from the row it is drawn at: the highest first lit
// row and the lowest last lit row over all its glyphs (its ascent and
// descent), the shadow row included.
struct InkRows {
    // bottom is one past the last inked row, so bottom - top is a height.
    int top = 0, bottom = 0;
    bool any = false;
    void cover(int t, int b) {
        // The first span replaces the zeros, which would otherwise stretch the range to row 0 for
        // ink lying wholly above it.
        if (!any) top = t, bottom = b;
        top = std::min(top, t);
        bottom = std::max(bottom, b);
        any = true;
    }
};

// Scans every glyph on each call and keeps nothing. An unknown font number gives no ink.
InkRows font_ink_rows(const FontTables& fonts, const TextStyle& style) {
    InkRows ink;
    if (style.font & SPRITE_FONT_BIT) {
        const int n = style.font & 0x7F;
        if (n >= SPRITE_FONTS) return ink;
        for (const SpriteFrame& f : fonts.sprite[n].frames) {
            const int w = f.width();
            for (int y = 0; y < f.height(); ++y)
                for (int x = 0; x < w; ++x) {
                    const std::size_t at = static_cast<std::size_t>(y) * w + x;
                    if (at < f.pixels.size() && f.pixels[at] != f.transparent()) {
                        // Rows are relative to the drawing row: with a vertical offset of 8, ink
                        // in frame row 0 gives a top of -8.
                        ink.cover(y - f.vertical_offset(), y - f.vertical_offset() + 1);
                        break;
                    }
                }
        }
        return ink;
    }
    if (style.font >= BITMAP_FONTS) return ink;
    const int shade = style.shadow != NO_SHADOW ? 1 : 0;
    for (const BitmapGlyph& g : fonts.bitmap[style.font].glyphs)
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                if (g.bit(y, x)) {
                    ink.cover(y, y + 1 + shade);
                    break;
                }
    return ink;
}

}  // namespace

Rect drawn_text_box(const FontTables& fonts, const TextStyle& style, int row, int column, std::string_view text) {
    const int width = text_width(fonts, style, text);
    const int align = style.align & 0x7F;
    // Any value other than left or centre aligns right. A centred text 41 wide at column 100
    // starts at 80.
    if (align != ALIGN_LEFT) column -= align == ALIGN_CENTRE ? width / 2 : width;
    const InkRows ink = font_ink_rows(fonts, style);
    if (width <= 0 || !ink.any) return Rect{};
    const int shade = !(style.font & SPRITE_FONT_BIT) && style.shadow != NO_SHADOW ? 1 : 0;
    // Only the last glyph's shadow sticks out past the text width, hence one extra column for the
    // whole text.
    return Rect{row + ink.top, column, ink.bottom - ink.top, width + shade};
}

void draw_text_into(Kit& kit, std::span<u8> dest, const TextStyle& style, int row, int column,
                    std::string_view text) {
    Screen& screen = kit.screen();
    // Runs before the column is shifted, because drawn_text_box does its own alignment and would
    // otherwise shift twice. The event is sent even when the font number is unknown and nothing is
    // drawn.
    if (kit.runner.draw_trace) {
        DrawTraceEvent e;
        e.kind = DrawTraceEvent::Kind::text;
        e.rect = Rect{row, column, 0, 0};
        e.box = drawn_text_box(kit.fonts, style, row, column, text);
        e.second_buffer = dest.data() == screen.second_buffer().data();
        e.text = text;
        kit.runner.draw_trace(e);
    }
    // Bit 7 of the alignment byte is the text fields' top-alignment flag; the
    // drawing places the text by the low bits only (so a top-aligned centred
    // field is centred too).
    const int align = style.align & 0x7F;
    if (align != ALIGN_LEFT) {
        const int w = text_width(kit.fonts, style, text);
        column -= align == ALIGN_CENTRE ? w / 2 : w;
    }
    if (style.font & SPRITE_FONT_BIT) {
        const int n = style.font & 0x7F;
        if (n >= SPRITE_FONTS) return;
        const auto& frames = kit.fonts.sprite[n].frames;
        for (char c : text) {
            const int g = glyph_index(c, static_cast<int>(frames.size()));
            // A negative index ends the whole text here, not just this character; glyphs already
            // drawn stay.
            if (g < 0) return;
            const SpriteFrame& f = frames[g];
            // The blit takes the column before the row, the reverse of this function's own order.
            screen.blit_transparent(dest, f.pixels, kScreenWidth, f.height(), f.width(), column,
                                    row - f.vertical_offset(), f.transparent());
            column += f.width();
        }
        return;
    }
    if (style.font >= BITMAP_FONTS) return;
    const auto& glyphs = kit.fonts.bitmap[style.font].glyphs;
    for (char c : text) {
        const int g = glyph_index(c, static_cast<int>(glyphs.size()));
        if (g < 0) return;
        const GlyphImage image = render_bitmap_glyph(glyphs[g], style.colour, style.shadow);
        screen.blit_transparent(dest, image.pixels, kScreenWidth, image.height, image.width, column, row, NO_SHADOW);
        // Advances by the glyph's width, not the image's, so a shadow column lies under the next
        // glyph, whose lit pixels are drawn later and cover it.
        column += glyphs[g].width;
    }
}

void draw_text(Kit& kit, const TextStyle& style, int row, int column, std::string_view text) {
    draw_text_into(kit, kit.screen().back_buffer(), style, row, column, text);
}

void draw_text_second_buffer(Kit& kit, const TextStyle& style, int row, int column, std::string_view text) {
    draw_text_into(kit, kit.screen().second_buffer(), style, row, column, text);
}

}  // namespace vb
