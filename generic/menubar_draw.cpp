/*
 * Paints the menu bar and its menus and hands the menu driver its pointer, button and rest calls.
 * Closed titles go into the back buffer, while an open title and its pull-down go into the second
 * buffer, so save_under_menu has to run before those are drawn and would wipe them if it ran
 * afterwards. draw_pulldown ends by calling draw_item for each row, and draw_item can then be
 * called alone to move the highlight.
 */
#include "generic/menubar_draw.h"

#include <algorithm>
#include <array>

#include "generic/bevelbar.h"
#include "generic/text.h"
#include "platform/platform.h"
#include "platform/pointer.h"

namespace vb {

namespace {

// The title pieces' rows, top to bottom: the normal title and the open one.
constexpr std::array<u8, TITLE_PIECE_HEIGHT> TITLE_BANDS = {94, 91, 91, 91, 91, 92, 94, 92, 92, 92, 92, 92, 92,
                                                            92, 92, 92, 92, 92, 92, 92, 91, 92, 95, 95, 95};
// Nearly the closed bands upside down. Both arrays need all 25 values: a shorter list still
// compiles and leaves its last rows at colour 0.
constexpr std::array<u8, TITLE_PIECE_HEIGHT> TITLE_BANDS_OPEN = {95, 95, 95, 92, 91, 92, 92, 92, 92, 92, 92, 92, 92,
                                                                 92, 92, 92, 92, 92, 92, 94, 92, 91, 91, 91, 94};
constexpr int TITLE_LEFT_END = 7;
constexpr int TITLE_RIGHT_END = 6;

// 94 and 95 fall together on 89, so bands that differ only by those two look the same in the
// challenge colours.
u8 challenge_shade(u8 c) {
    // The challenge's colour set: 91 -> 86, 92 -> 87, 94/95 -> 89, 90 -> 85.
    switch (c) {
        case 90: return 85;
        case 91: return 86;
        case 92: return 87;
        case 94: return 89;
        case 95: return 89;
        default: return c;
    }
}

void fill(std::span<u8> buffer, int left, int top, int width, int height, u8 colour) {
    // Rect takes top, left, height, width, not the order of this function's parameters. The loop
    // below checks no bounds itself and relies on the clipped r.
    const Rect r = clip_rect(Rect{top, left, height, width});
    for (int y = r.top; y < r.top + r.height; ++y)
        std::fill_n(buffer.begin() + y * kScreenWidth + r.left, r.width, colour);
}

// A fill of the pull-down, registered so that presenting shows all of it (an
// item's face as well as its text).
void fill_shown(Kit& kit, std::span<u8> buffer, int left, int top, int width, int height, u8 colour) {
    fill(buffer, left, top, width, height, colour);
    kit.screen().add_dirty_rect(top, left, height, width);
}

void put(std::span<u8> buffer, int x, int y, u8 colour) {
    // The x test matters as much as the y test: a column past the right edge would otherwise land
    // at the start of the next row.
    if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight) buffer[static_cast<std::size_t>(y * kScreenWidth + x)] = colour;
}

// A title piece: ends with their outer corners rounded off, the middle bands between.
void draw_title_piece(Kit& kit, std::span<u8> buffer, int left, int width, bool open) {
    const auto& bands = open ? TITLE_BANDS_OPEN : TITLE_BANDS;
    const bool gm = challenge_colours(kit);
    for (int row = 0; row < TITLE_PIECE_HEIGHT; ++row) {
        const u8 c = gm ? challenge_shade(bands[static_cast<std::size_t>(row)]) : bands[static_cast<std::size_t>(row)];
        for (int x = 0; x < width; ++x) {
            const bool corner = (row == 0 || row == TITLE_PIECE_HEIGHT - 1) && (x == 0 || x == width - 1);
            if (!corner) put(buffer, left + x, row, c);
        }
        // The ends are one shade darker at their outer column.
        put(buffer, left, row, gm ? 86 : 91);
        put(buffer, left + width - 1, row, gm ? 89 : 95);
    }
    (void)TITLE_LEFT_END;
    (void)TITLE_RIGHT_END;
}

TextStyle sprite_style(int font) { return TextStyle{static_cast<u8>(SPRITE_FONT_BIT | font), 0, 0, ALIGN_CENTRE, 0}; }

}  // namespace

void draw_menu_bar(Kit& kit, const ProgramState& state) {
    std::span<u8> back = kit.screen().back_buffer();
    for (int slot = 0; slot < 7; ++slot) {
        // The slot only picks the menu; the place on the bar comes from the menu's own title_x.
        const MenuDef& m = MENUS[static_cast<std::size_t>(menu_in_slot(state, slot))];
        draw_title_piece(kit, back, m.title_x, m.title_width, false);
        draw_text(kit, sprite_style(0), 7, m.title_x + m.title_width / 2, m.title);
    }
    fill(back, 0, MENU_BAR_HEIGHT, kScreenWidth, 2, 0);
    // draw_title_piece registers nothing, so this one rectangle covers the titles and the two rows
    // of the black line.
    kit.screen().add_dirty_rect(0, 0, MENU_BAR_HEIGHT + 2, kScreenWidth);
    // Nothing is presented here; the flag leaves that to the runner.
    kit.runner.present_needed = true;
}

void draw_bottom_bar(Kit& kit) { draw_bar_piece(kit, 0, 451, kScreenWidth); }

void KitMenuPainter::save_under_menu() { kit_.screen().copy_back_buffer(); }

void KitMenuPainter::draw_open_title(const ProgramState&, int menu) {
    const MenuDef& m = MENUS[static_cast<std::size_t>(menu)];
    std::span<u8> second = kit_.screen().second_buffer();
    draw_title_piece(kit_, second, m.title_x, m.title_width, true);
    // The caption sits three rows lower than on the closed title, at 10 instead of 7.
    draw_text_second_buffer(kit_, sprite_style(1), 10, m.title_x + m.title_width / 2, m.title);
}

void KitMenuPainter::draw_pulldown(const ProgramState& state, const MenuBar& bar, int menu) {
    const MenuDef& m = MENUS[static_cast<std::size_t>(menu)];
    std::span<u8> second = kit_.screen().second_buffer();
    const bool gm = challenge_colours(kit_);
    const int x = m.pulldown_x;
    // The 4 extra rows are one for the top edge, two of interior below the last item and one for
    // the bottom edge.
    const int height = MENU_ITEM_HEIGHT * m.item_count + 4;
    // Registers the whole box, so the plain fills that follow, all inside it, need no dirty
    // rectangle of their own.
    fill_shown(kit_, second, x, 26, PULLDOWN_WIDTH, height, gm ? 87 : 92);
    fill(second, x + 1, 27, PULLDOWN_WIDTH - 2, height - 2, gm ? 85 : 90);
    fill(second, x, 26, PULLDOWN_WIDTH, 1, 108);
    fill(second, x, 26, 1, height, 108);
    // Drawn after the light edges, so the two corners they share, bottom left and top right, end
    // up in colour 0.
    fill(second, x, 26 + height - 1, PULLDOWN_WIDTH, 1, 0);
    fill(second, x + PULLDOWN_WIDTH - 1, 26, 1, height, 0);
    for (int i = 0; i < m.item_count; ++i) draw_item(state, bar, menu, i, false);
}

void KitMenuPainter::draw_item(const ProgramState&, const MenuBar& bar, int menu, int item, bool highlighted) {
    const MenuDef& m = MENUS[static_cast<std::size_t>(menu)];
    std::span<u8> second = kit_.screen().second_buffer();
    const bool gm = challenge_colours(kit_);
    const u8 face = highlighted ? (gm ? 89 : 94) : (gm ? 87 : 92);
    // Repaints the full face before the text, so switching the highlight on or off needs no
    // restoring of old pixels.
    fill_shown(kit_, second, m.pulldown_x + 2, MENU_ITEM_HEIGHT * item + 27, 184, MENU_ITEM_HEIGHT, face);
    const bool enabled = menu_item_enabled(bar, menu, item);
    // Disabled wins over highlighted: such an item keeps font 7 even on the highlighted face.
    const int font = !enabled ? 7 : (highlighted ? 3 : 2);
    TextStyle style{static_cast<u8>(SPRITE_FONT_BIT | font), 0, 0, ALIGN_LEFT, 0};
    draw_text_second_buffer(kit_, style, MENU_ITEM_HEIGHT * item + 34, m.pulldown_x + 7,
                            m.items[static_cast<std::size_t>(item)]);
}

void KitMenuPainter::close_pulldown() {
    // Has to precede the present, which then covers the whole screen and not just the parts
    // registered as dirty.
    kit_.screen().request_full_redraw();
    kit_.screen().present_screen();
}

void KitMenuPainter::present() { kit_.screen().present_second_buffer(); }

int KitMenuInput::pointer_x() { return pointer_hit_x(kit_.screen()); }
int KitMenuInput::pointer_y() { return pointer_hit_y(kit_.screen()); }
// The buttons as the key poll of this step left them: a second poll here
// could take a press and its release between two looks, and the click
// would be lost.
bool KitMenuInput::button_down() { return kit_.platform.mouse_button_down(); }

// Gives up the processor between polls while the menu is idle.
void KitMenuInput::rest() { kit_.clock().sleep_ms(MENU_IDLE_REST_MS); }

}  // namespace vb
