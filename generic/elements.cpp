/*
 * Turns a screen's element list and its table of words into rectangles, draws them into the back
 * buffer and finds the one under a point. Drawing and hit testing both take their numbers from
 * element_geometry, so they agree on indexes. Drawing an element paints its box first;
 * draw_element_text then asks the current descriptor's callback for style and wording. The runner
 * holds the shared state: the current descriptor, which must be selected before drawing, and the
 * element and cell last hit.
 */
#include "generic/elements.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "generic/bevelbar.h"
#include "generic/font.h"
#include "generic/text.h"
#include "platform/platform.h"
#include "platform/screen.h"

namespace vb {

namespace {

// Table words are unsigned, but a position may lie above or left of the screen: 0xFFFE reads as -2
// here, not 65534.
int signed_word(std::uint16_t w) { return static_cast<std::int16_t>(w); }

void put(std::span<u8> buffer, int x, int y, u8 colour) {
    if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return;
    buffer[static_cast<std::size_t>(y) * kScreenWidth + x] = colour;
}

const ScreenDescriptor* current(const Kit& kit) { return kit.runner.current; }

// Paints a box pixel by pixel into the back buffer and registers it.
template <typename PixelOf>
void paint_box(Kit& kit, int left, int top, int width, int height, PixelOf pixel_of) {
    if (width <= 0 || height <= 0) return;
    auto buffer = kit.screen().back_buffer();
    const Rect r = clip_rect(Rect{top, left, height, width});
    // pixel_of gets coordinates counted from the unclipped box, so a box partly off the screen
    // keeps its pattern: with left = -3 the first visible column is i = 3.
    for (int y = r.top; y < r.top + r.height; ++y)
        for (int x = r.left; x < r.left + r.width; ++x) put(buffer, x, y, pixel_of(x - left, y - top));
    kit.screen().add_dirty_rect(top, left, height, width);
}

enum class State { normal, pressed, selected };

void draw_element_in(Kit& kit, int index, State state) {
    const ScreenDescriptor* d = current(kit);
    if (!d) return;
    const auto g = element_geometry(*d, index);
    if (!g) return;
    kit.runner.present_needed = true;
    if (kit.runner.draw_trace) {
        DrawTraceEvent e;
        e.kind = DrawTraceEvent::Kind::element;
        e.number = index;
        e.rect = Rect{g->top, g->left, g->height, g->width};
        kit.runner.draw_trace(e);
    }
    const bool pressed = state != State::normal;
    if (state == State::selected) {
        // The selected look exists for buttons alone, and it is a framed box whatever kind w0
        // names. Its text is placed as for a pressed button.
        if (g->type != ELEMENT_BUTTON) return;
        draw_framed_box_selected(kit, g->left, g->top, g->width, g->height, g->w5 & 0xFF);
        draw_element_text(kit, index, 0, true);
        return;
    }
    switch (g->type) {
        case ELEMENT_ROW:
            for (int c = 0; c <= g->last_cell; ++c) {
                const CellSpan span = cell_span(*g, c);
                fill_element_rect(kit, g->top, span.start, g->height, span.width, pressed ? g->w5 : g->w0);
                draw_element_text(kit, index, c, pressed);
            }
            break;
        case ELEMENT_FIELD:
            fill_element_rect(kit, g->top, g->left, g->height, g->width, pressed ? g->w5 : g->w0);
            draw_element_text(kit, index, 0, pressed);
            break;
        case ELEMENT_BUTTON:
            switch (g->w0) {
                case BUTTON_BAR:
                    if (pressed) draw_bar_piece_pressed(kit, g->left, g->top, g->width);
                    else draw_bar_piece(kit, g->left, g->top, g->width);
                    // The caps are plain in both states and reach past the element's rectangle, 5
                    // columns to the left and 7 to the right. They follow the piece because they
                    // overlap its first and last columns.
                    draw_bar_left_cap(kit, g->left + g->width - 1, g->top);
                    draw_bar_right_cap(kit, g->left - 5, g->top);
                    break;
                case BUTTON_BEVEL:
                    if (pressed) draw_bevel_box_pressed(kit, g->left, g->top, g->width, g->height);
                    else draw_bevel_box_normal(kit, g->left, g->top, g->width, g->height);
                    break;
                case BUTTON_FRAMED:
                    if (pressed) draw_framed_box_pressed(kit, g->left, g->top, g->width, g->height, g->w5 & 0xFF);
                    else draw_framed_box_normal(kit, g->left, g->top, g->width, g->height, g->w5 & 0xFF);
                    break;
                default: break;
            }
            draw_element_text(kit, index, 0, pressed);
            break;
        default: break;
    }
}

// Offset of a text's column inside a box of width w: right edge 4 pixels in,
// centre, or left edge 3 pixels in.
int align_offset(int align, int w) {
    if (align == ALIGN_RIGHT) return w - 4;
    if (align == ALIGN_CENTRE) return w / 2;
    return 3;
}

// The rows a text takes: its font's height, one more for a bitmap font's shadow.
int text_rows(const FontTables& fonts, const TextStyle& style) {
    const bool shaded = !(style.font & SPRITE_FONT_BIT) && style.shadow != NO_SHADOW;
    return font_height(fonts, style) + (shaded ? 1 : 0);
}

// Keeps a text's rows inside its element: a text that would reach below the
// bottom moves up, but never above the top.
int keep_inside(int row, int top, int height, int rows) {
    // With top 100, height 12 and 14 rows of text, row 101 first moves up to 98 and is then held
    // at 100: a text too tall overruns the bottom, not the top.
    if (row + rows > top + height) row = top + height - rows;
    return std::max(row, top);
}

// Brightness of a palette colour (6-bit components, weighted as the eye
// weighs them).
int brightness(const Palette& p, int colour) {
    const std::size_t at = static_cast<std::size_t>(colour & 0xFF) * 3;
    return 30 * p[at] + 59 * p[at + 1] + 11 * p[at + 2];
}

// A pressed row or field keeps its text readable on the highlight: a text
// colour too close to the highlight's brightness becomes black or white,
// whichever stands out more (and then needs no shadow).
void keep_readable(const Kit& kit, TextStyle& style, int background) {
    if ((style.font & SPRITE_FONT_BIT) || (background & 0xFFFF) == RESTORE_BACKGROUND) return;
    const Palette& p = kit.screen().display().palette();
    constexpr int ENOUGH = 25 * 100;  // a quarter of full brightness
    const int back = brightness(p, background);
    const int text = std::abs(brightness(p, style.colour) - back);
    if (text >= ENOUGH) return;
    const int black = std::abs(brightness(p, 0) - back), white = std::abs(brightness(p, 9) - back);
    // Black is taken from palette entry 0 and white from entry 9, and a tie goes to black. When
    // neither stands out more than the text's own colour, the style is kept.
    const int best = std::max(black, white);
    if (best <= text) return;
    style.colour = black >= white ? 0 : 9;
    style.shadow = NO_SHADOW;
}

}  // namespace

// An element of type 0 ends the list, so later ones cannot be reached. The result is empty for an
// index past that end or for needed words outside the table. The edges are a view into data, so
// the geometry must not outlive it.
std::optional<ElementGeometry> element_geometry(std::span<const ScreenElement> elements,
                                                std::span<const std::uint16_t> data, int index) {
    if (index < 0) return std::nullopt;
    int n = 0;
    const ScreenElement* e = nullptr;
    for (const ScreenElement& x : elements) {
        if (x.type == 0) break;
        if (n == index) {
            e = &x;
            break;
        }
        ++n;
    }
    if (!e || e->data_index < 0) return std::nullopt;
    const std::size_t at = static_cast<std::size_t>(e->data_index);
    auto word = [&](std::size_t k) -> std::optional<std::uint16_t> {
        if (at + k >= data.size()) return std::nullopt;
        return data[at + k];
    };
    // Every element has at least its colour or kind and its rectangle.
    if (!word(4)) return std::nullopt;
    ElementGeometry g;
    g.type = e->type;
    g.w0 = *word(0);
    g.top = signed_word(*word(1));
    g.left = signed_word(*word(2));
    g.width = signed_word(*word(3));
    g.height = signed_word(*word(4));
    // w5 may be missing at the end of the table: five words left there still make a valid field or
    // button, with w5 = 0.
    g.w5 = word(5).value_or(0);
    if (g.type == ELEMENT_ROW) {
        if (!word(7)) return std::nullopt;
        g.last_cell = *word(6);
        const std::size_t edges = *word(7);
        const std::size_t count = static_cast<std::size_t>(g.last_cell) + 1;
        // Testing edges first keeps the unsigned subtraction from wrapping. With last_cell 2 and
        // edges at word 98 of a 100-word table, 2 words remain for 3 cells and the row is refused.
        if (edges > data.size() || data.size() - edges < count) return std::nullopt;
        g.edges = data.subspan(edges, count);
    }
    return g;
}

std::optional<ElementGeometry> element_geometry(const ScreenDescriptor& descriptor, int index) {
    return element_geometry(descriptor.elements, descriptor.data, index);
}

// An edge is the column where the next cell starts, and the column before it stays free. With left
// 10, width 100 and edges 40, 70 and a third, the cells cover 10 to 38, 40 to 68 and 70 to 109.
// The last edge thus matters only in a row with a single cell. A cell out of range gets the
// default span.
CellSpan cell_span(const ElementGeometry& row, int cell) {
    CellSpan s;
    if (cell < 0 || cell > row.last_cell || static_cast<std::size_t>(cell) >= row.edges.size()) return s;
    s.start = cell == 0 ? row.left : signed_word(row.edges[cell - 1]);
    if (cell == row.last_cell && cell > 0) s.width = row.left + row.width - s.start;
    else s.width = signed_word(row.edges[cell]) - s.start - 1;
    return s;
}

// Keeps the descriptor's address, not a copy, so it must live as long as it is current.
void select_screen_descriptor(Kit& kit, const ScreenDescriptor& descriptor) {
    kit.runner.current = &descriptor;
    kit.screen().request_full_redraw();
}

void select_screen_elements(Kit& kit, int n) {
    if (n < 0 || static_cast<std::size_t>(n) >= kit.screens.size()) return;
    const ScreenDescriptor& d = kit.screens[static_cast<std::size_t>(n)];
    if (d.elements.empty() && !d.draw && !d.text && !d.key) return;  // a number with no screen
    select_screen_descriptor(kit, d);
}

void draw_element(Kit& kit, int index) { draw_element_in(kit, index, State::normal); }
void draw_element_pressed(Kit& kit, int index) { draw_element_in(kit, index, State::pressed); }
void draw_element_selected(Kit& kit, int index) { draw_element_in(kit, index, State::selected); }

// Can be called alone to draw a text again, but it fills no background: where the old text would
// show through, the box must be repainted first. Without a callback or a state the text stays
// empty and nothing is drawn.
void draw_element_text(Kit& kit, int index, int column, bool pressed) {
    const ScreenDescriptor* d = current(kit);
    if (!d) return;
    const auto g = element_geometry(*d, index);
    if (!g) return;
    kit.runner.present_needed = true;
    TextStyle style{};
    std::string text;
    if (d->text && kit.state) d->text(*kit.state, index, column, style, text);

    int row = 0, x = 0, limit = 0;
    switch (g->type) {
        case ELEMENT_ROW: {
            if (column < 0 || column > g->last_cell) return;
            const CellSpan span = cell_span(*g, column);
            // Top 100, height 15 and a font 8 high give 100 + 1 + 3 = 104; a field of the same
            // size puts its text one row lower, at 105.
            row = keep_inside(g->top + 1 + (g->height - font_height(kit.fonts, style)) / 2, g->top, g->height,
                              text_rows(kit.fonts, style));
            // A row has no use for bit 7, so it is placed by the low bits as
            // drawing does.
            x = span.start + align_offset(style.align & 0x7F, span.width);
            limit = span.width;
            if (pressed) keep_readable(kit, style, g->w5);
            break;
        }
        case ELEMENT_FIELD:
            if (style.align & ALIGN_TOP_FLAG) row = g->top + 1;
            else row = g->top + (g->height - font_height(kit.fonts, style)) / 2 + 2;
            row = keep_inside(row, g->top, g->height, text_rows(kit.fonts, style));
            x = g->left + align_offset(style.align & 0x7F, g->width);
            limit = g->width;
            if (pressed) keep_readable(kit, style, g->w5);
            break;
        case ELEMENT_BUTTON:
            style.align = ALIGN_CENTRE;
            x = g->left + g->width / 2;
            if (g->w0 == BUTTON_BAR) {
                // Replaces the style the callback chose: a bar keeps the wording but uses sprite
                // font 0, or 1 when pressed, at a row that does not depend on the height.
                style = TextStyle{static_cast<u8>(SPRITE_FONT_BIT | (pressed ? 1 : 0)), 0, 0, ALIGN_CENTRE, 0};
                row = g->top + (pressed ? 13 : 10);
            } else {
                // The style's own font height; a sprite font is measured by
                // its own table rather than read from the bitmap fonts'.
                const int h = font_height(kit.fonts, style);
                // Height 20 and a font 9 high put the text 6 rows below top, or 7 when pressed.
                // Height 21 gives 7 in both states, so there a press shifts the text just one
                // column to the right.
                if (pressed) {
                    row = g->top + g->height / 2 - h / 2 + 1;
                    x += 1;
                } else {
                    row = g->top + g->height / 2 - h / 2 + (g->height % 2 != 0 ? 1 : 0);
                }
                row = keep_inside(row, g->top, g->height, text_rows(kit.fonts, style));
            }
            limit = g->width;
            break;
        default: return;
    }
    // Copied before the fitting, which works on text in place, so that the trace can report both
    // forms.
    const std::string whole = kit.runner.draw_trace ? text : std::string();
    fit_text_to_width(kit.fonts, style, limit, text);
    if (!text.empty() && kit.runner.draw_trace) {
        DrawTraceEvent e;
        e.kind = DrawTraceEvent::Kind::element_text;
        e.number = index;
        e.cell = column;
        e.rect = Rect{g->top, g->left, g->height, g->width};
        if (g->type == ELEMENT_ROW) {
            const CellSpan span = cell_span(*g, column);
            e.rect = Rect{g->top, span.start, g->height, span.width};
        }
        e.box = drawn_text_box(kit.fonts, style, row, x, text);
        e.text = text;
        e.whole = whole;
        kit.runner.draw_trace(e);
    }
    if (!text.empty()) draw_text(kit, style, row, x, text);
}

void fill_element_rect(Kit& kit, int top, int left, int height, int width, int colour) {
    if (height <= 0 || width <= 0) return;
    Screen& screen = kit.screen();
    // Compared in its low 16 bits, so a colour word matches whether or not it arrives
    // sign-extended.
    if ((colour & 0xFFFF) == RESTORE_BACKGROUND) {
        copy_rect_from(screen.back_buffer(), screen.background_buffer(), left, top, kScreenWidth, kScreenWidth, left,
                       top, width, height);
    } else {
        const Rect r = clip_rect(Rect{top, left, height, width});
        auto buffer = screen.back_buffer();
        for (int y = r.top; y < r.top + r.height; ++y)
            std::fill_n(buffer.begin() + static_cast<std::ptrdiff_t>(y) * kScreenWidth + r.left, r.width,
                        static_cast<u8>(colour & 0xFF));
    }
    screen.add_dirty_rect(top, left, height, width);
}

// The order of the tests settles the corners. For w = 20, h = 10 and s = 3 the inner box is
// columns 3 to 16 and rows 3 to 6: (16, 3) is inner_light because the top edge is tested first,
// and (16, 6) is dark. On the outer edge (19, 0) and (0, 9) are light and (19, 1) is dark. With s
// = 0 the inner box covers the whole area and the outer frame disappears.
u8 framed_box_pixel(const FramedBoxColours& c, int w, int h, int s, int i, int j) {
    if (i >= s && i <= w - s - 1 && j >= s && j <= h - s - 1) {
        if (i == s || j == s) return c.inner_light;
        if (i == w - s - 1 || j == h - s - 1) return c.dark;
        return c.face;
    }
    if (i == 0 || j == 0 || (i == w - 2 && j == 1)) return c.light;
    if (j == h - 1 || i == w - 1 || (i == w - 2 && j == h - 2)) return c.dark;
    return c.face;
}

// An outline and an inner ring, one pixel each, surround the face. In an unpressed 10 by 10 box
// the ring has 127 at (1, 1), 6 down the left side to (1, 7) and at (8, 1), 5 along the top, and 7
// on the right and bottom, (1, 8) included. Pressing leaves the ring's top and left colours as
// they are.
u8 bevel_box_pixel(bool pressed, int w, int h, int i, int j) {
    if (i > 1 && i < w - 2 && j > 1 && j < h - 2) return pressed ? 127 : 6;
    if (i == 0 || i == w - 1 || j == 0 || j == h - 1) return pressed ? 1 : 9;
    if (i == 1 && j == 1) return 127;
    if ((i == 1 && j < h - 2) || (i == w - 2 && j == 1)) return 6;
    if (i > 1 && i < w - 2 && j == 1) return 5;
    return pressed ? 5 : 7;
}

namespace {
void framed_box(Kit& kit, const FramedBoxColours& c, int left, int top, int width, int height, int inset) {
    paint_box(kit, left, top, width, height,
              [&](int i, int j) { return framed_box_pixel(c, width, height, inset, i, j); });
}
void bevel_box(Kit& kit, bool pressed, int left, int top, int width, int height) {
    paint_box(kit, left, top, width, height,
              [&](int i, int j) { return bevel_box_pixel(pressed, width, height, i, j); });
}
}  // namespace

void draw_framed_box_normal(Kit& kit, int left, int top, int width, int height, int inset) {
    framed_box(kit, FRAMED_BOX_NORMAL, left, top, width, height, inset);
}
void draw_framed_box_pressed(Kit& kit, int left, int top, int width, int height, int inset) {
    framed_box(kit, FRAMED_BOX_PRESSED, left, top, width, height, inset);
}
void draw_framed_box_selected(Kit& kit, int left, int top, int width, int height, int inset) {
    framed_box(kit, FRAMED_BOX_SELECTED, left, top, width, height, inset);
}
void draw_bevel_box_normal(Kit& kit, int left, int top, int width, int height) {
    bevel_box(kit, false, left, top, width, height);
}
void draw_bevel_box_pressed(Kit& kit, int left, int top, int width, int height) {
    bevel_box(kit, true, left, top, width, height);
}

// Where rectangles overlap, the first element in list order wins. A rectangle's first column and
// row do not count: left 10 and width 20 accept x from 11 to 29.
ElementHit hit_test_elements(std::span<const ScreenElement> elements, std::span<const std::uint16_t> data, int x,
                             int y) {
    ElementHit hit;
    for (int i = 0; i < static_cast<int>(elements.size()) && elements[i].type != 0; ++i) {
        const auto g = element_geometry(elements, data, i);
        if (!g) continue;
        if (x < g->left + 1 || x > g->left + g->width - 1) continue;
        int bottom = g->top + g->height - 1;
        // Buttons react one row lower than rows and fields of the same height; a bar ignores its
        // height word, as its drawn piece does, and reacts down to top + 27.
        if (g->type == ELEMENT_BUTTON) bottom = g->w0 == BUTTON_BAR ? g->top + 27 : g->top + g->height;
        if (y < g->top + 1 || y > bottom) continue;
        hit.element = i;
        if (g->type == ELEMENT_ROW) {
            // A point in the gap between two cells still hits the row, but cell keeps its default
            // value.
            for (int c = 0; c <= g->last_cell; ++c) {
                const CellSpan s = cell_span(*g, c);
                if (x >= s.start && x < s.start + s.width) {
                    hit.cell = c;
                    break;
                }
            }
        }
        return hit;
    }
    return hit;
}

// A miss clears element_hit but leaves current_element and current_cell at the last hit, so a
// caller that wants no element, such as drag_element, must set NO_ELEMENT itself.
ElementHit element_under_pointer(Kit& kit, std::span<const ScreenElement> elements,
                                 std::span<const std::uint16_t> data) {
    const Screen& screen = kit.screen();
    kit.runner.element_hit = false;
    const ElementHit hit = hit_test_elements(elements, data, pointer_hit_x(screen), pointer_hit_y(screen));
    if (hit.element >= 0) {
        kit.runner.current_element = hit.element;
        kit.runner.current_cell = hit.cell;
        kit.runner.element_hit = true;
    }
    return hit;
}

}  // namespace vb
