// The text screen kit of the text-mode programs: a cursor of its own,
// characters in a current colour, boxes with double-line top and bottom edges
// and an optional shadow, and the title screen kept in a copy that every
// screen starts from again. Writes outside the page are dropped.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/textpage.h"

namespace vb {

class TextScreen {
public:
    explicit TextScreen(TextPage& page) : page_(page) {}

    TextPage& page() { return page_; }
    int cursor_column() const { return cursor_column_; }
    int cursor_row() const { return cursor_row_; }
    std::uint8_t text_colour = 0x7F;

    void set_text_position(int column, int row);
    void put_char(std::uint8_t ch, std::uint8_t attr);
    void put_attr_advance(std::uint8_t attr);
    void put_shadow(std::uint8_t attr);
    // Text past the end of a row runs on into the next row; past the page it stops.
    int put_text(std::string_view text);
    void draw_box(int column, int row, int width, int rows, std::uint8_t shadow_attr, std::uint8_t colour);
    void draw_open_box(int column, int row, int width, int rows, std::uint8_t shadow_attr, std::uint8_t colour);
    // The title screen, with the program's title at (4, 2).
    void init_text_screen(std::string_view title = "Vintage Baseball Setup Program");
    void restore_text_screen();
    // Rows row to row + count back from the copy; rows past 24 are left alone.
    void restore_text_rows(int row, int count);
    void clear_text_row();
    bool has_saved_screen() const { return saved_.has_value(); }

private:
    // The cursor as one offset in the page (160 r + 2 c), so that text runs on
    // into the next row.
    std::uint8_t* at_cursor();
    void advance();

    TextPage& page_;
    int cursor_column_ = 0;
    int cursor_row_ = 0;
    std::optional<std::array<std::uint8_t, TextPage::kBytes>> saved_;
};

}  // namespace vb
