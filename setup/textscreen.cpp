/*
 * Writes text into the page as pairs of character and attribute bytes, at a cursor that each write
 * moves on. put_text and the box routines go through put_char and put_shadow, which find their
 * cell with at_cursor, so clipping is decided in one place. init_text_screen draws the title
 * screen and copies the finished page; the two restore routines copy cells back from it, and draw
 * it first when there is no copy yet. Copying back does not touch the cursor or text_colour, so
 * callers set both for what they draw next.
 */
#include "setup/textscreen.h"

#include <algorithm>
#include <cstring>

namespace vb {

void TextScreen::set_text_position(int column, int row) {
    // One byte each, as the kit keeps them.
    cursor_column_ = column & 0xFF;
    cursor_row_ = row & 0xFF;
}

std::uint8_t* TextScreen::at_cursor() {
    const long offset = 160L * cursor_row_ + 2L * cursor_column_;
    if (offset < 0 || offset + 1 >= TextPage::kBytes) return nullptr;
    return page_.bytes().data() + offset;
}

// The row is not changed here: running on comes from the offset alone, as column 80 of row 0 is
// byte 160, the first cell of row 1. Column 255 wraps to 0.
void TextScreen::advance() { cursor_column_ = (cursor_column_ + 1) & 0xFF; }

void TextScreen::put_char(std::uint8_t ch, std::uint8_t attr) {
    if (std::uint8_t* c = at_cursor()) {
        c[0] = ch;
        c[1] = attr;
    }
    advance();
}

void TextScreen::put_attr_advance(std::uint8_t attr) {
    if (std::uint8_t* c = at_cursor()) c[1] = attr;
    advance();
}

// Recolours two cells without changing their characters and puts the column back, so a caller
// walking along a row has to advance by itself.
void TextScreen::put_shadow(std::uint8_t attr) {
    const int column = cursor_column_;
    put_attr_advance(attr);
    put_attr_advance(attr);
    cursor_column_ = column;
}

int TextScreen::put_text(std::string_view text) {
    for (char ch : text) put_char(static_cast<std::uint8_t>(ch), text_colour);
    return static_cast<int>(text.size());
}

// The box is width + 1 columns wide and rows + 2 high: (43, 7, 29, 9) fills columns 43 to 72 and
// rows 7 to 17, with the shadow in columns 73 and 74 and in row 18.
void TextScreen::draw_box(int column, int row, int width, int rows, std::uint8_t shadow_attr, std::uint8_t colour) {
    set_text_position(column, row);
    put_char(0xD5, colour);
    for (int i = 0; i < width - 1; ++i) put_char(0xCD, colour);
    put_char(0xB8, colour);
    for (int r = 0; r < rows; ++r) {
        set_text_position(column, row + 1 + r);
        put_char(0xB3, colour);
        for (int i = 0; i < width - 1; ++i) put_char(' ', colour);
        put_char(0xB3, colour);
        if (shadow_attr != 0) put_shadow(shadow_attr);
    }
    set_text_position(column, row + rows + 1);
    put_char(0xD4, colour);
    for (int i = 0; i < width - 1; ++i) put_char(0xCD, colour);
    put_char(0xBE, colour);
    if (shadow_attr != 0) {
        put_shadow(shadow_attr);
        set_text_position(column + 1, row + rows + 2);
        for (int i = 0; i < width + 1; ++i) {
            put_shadow(shadow_attr);
            advance();
        }
    }
}

// With no left edge the box is width columns wide, one less than draw_box gives.
void TextScreen::draw_open_box(int column, int row, int width, int rows, std::uint8_t shadow_attr,
                               std::uint8_t colour) {
    set_text_position(column, row);
    for (int i = 0; i < width - 1; ++i) put_char(0xCD, colour);
    put_char(0xB8, colour);
    for (int r = 0; r < rows; ++r) {
        set_text_position(column, row + 1 + r);
        for (int i = 0; i < width - 1; ++i) put_char(' ', colour);
        put_char(0xB3, colour);
        if (shadow_attr != 0) put_shadow(shadow_attr);
    }
    set_text_position(column, row + rows + 1);
    for (int i = 0; i < width - 1; ++i) put_char(0xCD, colour);
    put_char(0xBE, colour);
    if (shadow_attr != 0) {
        put_shadow(shadow_attr);
        set_text_position(column, row + rows + 2);
        for (int i = 0; i < width + 1; ++i) {
            put_shadow(shadow_attr);
            advance();
        }
    }
}

void TextScreen::init_text_screen(std::string_view title) {
    saved_.emplace();
    auto& bytes = page_.bytes();
    for (int i = 0; i < TextPage::kBytes; i += 2) {
        bytes[i] = ' ';
        bytes[i + 1] = 0x7F;
    }
    set_text_position(0, 0);
    draw_box(2, 1, 75, 20, 0, 0x87);
    draw_open_box(0, 1, 60, 1, 0x08, 0x4C);
    text_colour = 0x4F;
    set_text_position(4, 2);
    put_text(title);
    set_text_position(0, 4);
    put_attr_advance(0x80);
    put_attr_advance(0x80);
    put_attr_advance(0x08);
    *saved_ = bytes;
}

void TextScreen::restore_text_screen() {
    if (!saved_) init_text_screen();
    page_.bytes() = *saved_;
}

void TextScreen::restore_text_rows(int row, int count) {
    if (!saved_) init_text_screen();
    if (row < 0) row = 0;
    // The end row is included: row 23 with count 5 stops at 24 and copies two rows, and count 0
    // copies one.
    const int last = std::min(row + count, TextPage::kRows - 1);
    if (count < 0 || row > last) return;
    std::memcpy(page_.bytes().data() + 160 * row, saved_->data() + 160 * row,
                static_cast<std::size_t>(160 * (last - row + 1)));
}

// Clears the full row whatever the cursor column is, and leaves the cursor where it was.
void TextScreen::clear_text_row() {
    const int row = cursor_row_;
    if (row < 0 || row >= TextPage::kRows) return;
    for (int c = 0; c < TextPage::kColumns; ++c) {
        std::uint8_t* cell = page_.cell(c, row);
        cell[0] = ' ';
        cell[1] = text_colour;
    }
}

}  // namespace vb
