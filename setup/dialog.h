// The mark-up dialogs of the sound configuration: render_markup lays a dialog
// text out in a window of the window kit and defines its fields, run_dialog
// runs the keyboard loop over them, and show_error_box is the one error box of
// the sound dialogs. The dialog state lives in the window kit (kit.dialog),
// so that push_dialog_state/pop_dialog_state save and restore it.
//
// Colours of the mark-up, from the window's scheme: normal text the interior,
// the title (TT) dialog colour C, the highlight (SH) dialog colour A, input
// cells ("_") dialog colour D, the focused field's bar dialog colour G, a
// radio group's selection dialog colour H.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "setup/windowkit.h"

namespace vb {

// Render styles.
enum MarkupStyle : int {
    STYLE_RED = 1,
    STYLE_BLUE = 2,
    STYLE_BLUE_NO_EXTRA_ROW = 3,
    STYLE_NO_WINDOW = 4,
    STYLE_BLUE_UPPER_UNCHECKED = 5,
    STYLE_MAGENTA = 6,
};

// Error codes of the error box.
inline constexpr int ERROR_VALUE_REQUIRED = 10000;
inline constexpr int ERROR_BOTH_EMPTY = 10001;
inline constexpr int ERROR_FILE_NOT_OPENED = 10002;

// The number reader of the dialogs: skips white space, every "-" flips the
// sign, then takes digits of "0123456789ABCDEF" below the base (either case)
// and stops at the first other character; *end (when given) is where it
// stopped. Not the league program's parse_number (generic/valtext.h), which
// reads decimal texts of the league's own values.
std::int32_t parse_number_in_base(const char* text, int base, const char** end = nullptr);

class DialogKit {
public:
    explicit DialogKit(WindowKit& kit) : kit_(kit) {}
    WindowKit& kit() { return kit_; }
    DialogState& state() { return kit_.dialog; }

    // Values bound to fields before rendering: a text buffer of capacity bytes
    // (the field writes at most capacity - 1 characters and a zero), or a
    // 32-bit number. Field numbers outside 1 to 63 are refused.
    bool bind_text(int field, char* buffer, std::size_t capacity);
    bool bind_number(int field, std::int32_t* value);
    // The scroll list: at most 50 entries are taken.
    void bind_list(const char* const* items, int count, int selected = 0, int top = 0);

    // Lays the text out; false (nothing drawn) for a text of more than 32 lines
    // or when no window can be opened.
    bool render_markup(int x, int y, std::string_view text, int style);
    // 2: the focus or the list moved (the next call returns 1 at once);
    // 0: a button was chosen and the input is valid; -1: Escape or the Escape field.
    int run_dialog();

    void draw_scroll_list();
    int list_down();
    int list_up();

    // The memo's text in the window kit's field buffer, rows of width characters.
    bool load_memo_file(const std::string& name, int width);
    bool save_memo_file(const std::string& name, int width);

    // The field editor on the focused field; nothing when there is none.
    void field_insert_char(int ch, bool insert, bool redraw);
    void field_delete_char();
    void field_backspace();
    void field_new_line();
    void field_cursor_left();
    void field_cursor_right();
    int field_offset_at_cursor() const;
    void field_redraw();
    void clear_field_cells();

    // The error box over whatever runs (its state is saved and restored).
    void show_error_box(int code);
    // The sound library's last error text, shown by error 4.
    std::string last_error_text;

private:
    DialogField* focused_field();
    const DialogField* focused_field() const;
    void highlight(int field, bool on);
    bool move_focus(int field);
    int nearest_vertical(int direction) const;
    int nearest_horizontal(int direction) const;
    int next_field(int from, int direction) const;
    int choose_button();
    bool field_empty(const DialogField& f) const;
    void read_back_number(DialogField& f);
    void memo_key(int key, bool extended);
    void typed_char(int ch);
    int list_height() const;
    void draw_memo();
    int memo_width() const;
    int memo_rows() const;

    std::uint8_t normal() const { return kit_.scheme().interior; }
    std::uint8_t input_colour() const { return kit_.scheme().d; }
    std::uint8_t bar_colour() const { return kit_.scheme().g; }
    std::uint8_t group_colour() const { return kit_.scheme().h; }

    WindowKit& kit_;
};

}  // namespace vb
