// The dialog loop, the field editor, the scroll list, the memo and the error box.
#include "setup/dialog.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace vb {

// Runs text-mode dialogs on the state kept in the window kit. run_dialog reads keys and hands them
// to the field editor, the memo, the scroll list or choose_button, and returns to its caller after
// each change of focus or list selection. Fields are numbered from 1, and 0 means none. A text
// field's buffer follows its screen cells, while a number field's value stays in its cells until
// choose_button accepts the dialog. The error box uses the same state, so it saves and restores it
// around itself.
std::int32_t parse_number_in_base(const char* text, int base, const char** end) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    if (base < 2) base = 2;
    if (base > 16) base = 16;
    const char* p = text ? text : "";
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
    bool negative = false;
    // Each minus sign turns the sign over, so "--5" gives 5.
    while (*p == '-') {
        negative = !negative;
        ++p;
    }
    // Unsigned arithmetic makes an overlong number wrap in a defined way: "4294967295" comes back
    // as -1.
    std::uint32_t value = 0;
    for (;; ++p) {
        const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
        // The end of the text is tested first because strchr would find a zero character at the
        // end of kDigits.
        const char* at = up ? std::strchr(kDigits, up) : nullptr;
        // Reading stops at the first character that is no digit of the base: "12x" in base 10
        // gives 12 and leaves *end at the x. Text without digits gives 0.
        if (!at || at - kDigits >= base) break;
        value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(at - kDigits);
    }
    if (end) *end = p;
    const std::uint32_t result = negative ? 0u - value : value;
    return static_cast<std::int32_t>(result);
}

DialogField* DialogKit::focused_field() {
    DialogState& d = state();
    if (d.focused < 1 || d.focused > kMaxDialogFields || !d.fields[d.focused].defined) return nullptr;
    return &d.fields[d.focused];
}

const DialogField* DialogKit::focused_field() const {
    const DialogState& d = kit_.dialog;
    if (d.focused < 1 || d.focused > kMaxDialogFields || !d.fields[d.focused].defined) return nullptr;
    return &d.fields[d.focused];
}

// Text and number fields change only their background, buttons their whole attribute. A button
// selected in its group keeps the group colour with or without focus. A number that is out of
// range or undefined is ignored, so move_focus may pass a focus of 0.
void DialogKit::highlight(int n, bool on) {
    DialogState& d = state();
    if (n < 1 || n > kMaxDialogFields || !d.fields[n].defined) return;
    const DialogField& f = d.fields[n];
    if (f.kind == FIELD_TEXT || f.kind == FIELD_NUMBER) {
        kit_.set_background(f.input_start, f.row, f.input_start + f.length - 1, f.row,
                            on ? bar_colour() : input_colour());
    } else if (f.kind == FIELD_BUTTON) {
        const int group = static_cast<int>(f.flags & FIELD_GROUP);
        const bool selected = group != 0 && d.selection[group] == n;
        kit_.fill_attribute(f.start, f.row, f.end, f.row,
                            on ? (selected ? group_colour() : bar_colour()) : (selected ? group_colour() : normal()));
    }
}

// Returns true only if the focus really changed; callers use that to decide whether to report a
// move. Asking for the field that already has the focus gives false.
bool DialogKit::move_focus(int n) {
    DialogState& d = state();
    if (n < 1 || n > kMaxDialogFields || !d.fields[n].defined || n == d.focused) return false;
    highlight(d.focused, false);
    d.focused = n;
    highlight(n, true);
    return true;
}

// Steps round the fields and skips undefined ones: with 5 fields, forward from 5 comes to 1.
// Starting from 0 with direction 1 finds the first defined field. If none is defined, from comes
// back.
int DialogKit::next_field(int from, int direction) const {
    const DialogState& d = kit_.dialog;
    const int count = std::clamp(d.last_field, 1, kMaxDialogFields);
    int n = from;
    for (int tries = 0; tries < count; ++tries) {
        n += direction;
        if (n > count) n = 1;
        if (n < 1) n = count;
        if (d.fields[n].defined) return n;
    }
    return from;
}

int DialogKit::nearest_vertical(int direction) const {
    const DialogState& d = kit_.dialog;
    const DialogField* f = focused_field();
    if (!f) return 0;
    // The search follows the middle column of the focused field: one from 10 to 20 looks for a
    // field covering column 15, so 12 to 18 matches and 16 to 30 does not.
    const int middle = (f->start + f->end) / 2;
    for (int step = 1; step <= 24; ++step) {
        const int row = f->row + direction * step;
        bool any = false;
        // Counting down makes the highest number win where fields overlap.
        for (int n = kMaxDialogFields; n >= 1; --n) {
            const DialogField& g = d.fields[n];
            if (!g.defined || g.row != row) continue;
            any = true;
            if (g.start <= middle && middle <= g.end) return n;
        }
        // The first row with any field decides. If none there covers the middle column, the result
        // is 0 and rows beyond are not tried.
        if (any) return 0;
    }
    return 0;
}

int DialogKit::nearest_horizontal(int direction) const {
    const DialogState& d = kit_.dialog;
    const DialogField* f = focused_field();
    if (!f) return 0;
    int best = 0, best_distance = 1000;
    for (int n = kMaxDialogFields; n >= 1; --n) {
        const DialogField& g = d.fields[n];
        if (!g.defined || g.row != f->row || n == d.focused) continue;
        // Distance is taken between left edges and is positive only in the wanted direction. At
        // equal distance the higher number wins, since it is met first and the comparison is
        // strict.
        const int distance = (g.start - f->start) * direction;
        if (distance > 0 && distance < best_distance) {
            best = n;
            best_distance = distance;
        }
    }
    return best;
}

// A field of blanks counts as empty, as does one without a buffer. The scan stops at the capacity,
// so the text needs no terminator.
bool DialogKit::field_empty(const DialogField& f) const {
    if (!f.text) return true;
    for (std::size_t i = 0; i < f.text_capacity && f.text[i]; ++i)
        if (f.text[i] != ' ') return false;
    return true;
}

// Fetches a number from the screen, the place where the editor keeps it. Cells are read up to the
// last one that is not blank, and leading blanks are skipped by the parser.
void DialogKit::read_back_number(DialogField& f) {
    if (!f.number) return;
    std::string digits;
    int last = f.input_start + f.length - 1;
    std::uint8_t ch = 0;
    for (; last >= f.input_start; --last) {  // trailing blanks ignored
        kit_.get_cell(last, f.row, &ch, nullptr);
        if (ch != ' ') break;
    }
    if (last < f.input_start) return;  // blank: the old value stays
    for (int x = f.input_start; x <= last; ++x) {
        kit_.get_cell(x, f.row, &ch, nullptr);
        digits.push_back(static_cast<char>(ch));
    }
    *f.number = parse_number_in_base(digits.c_str(), 10);
}

// Returns 1 to keep the dialog open, 0 when it is accepted and -1 for the escape field. A button
// of a group is first made the group's selection, and the dialog goes on until each group has one.
int DialogKit::choose_button() {
    DialogState& d = state();
    DialogField& f = d.fields[d.focused];
    const int group = static_cast<int>(f.flags & FIELD_GROUP);
    if (group != 0) {
        const int previous = d.selection[group];
        d.selection[group] = d.focused;
        // The new selection is stored before the old button is redrawn; otherwise the old one
        // would still be painted in the group colour.
        if (previous != 0 && previous != d.focused) highlight(previous, false);
        highlight(d.focused, true);
        for (int g = 1; g <= d.groups; ++g)
            if (d.selection[g] == 0) return 1;  // more groups to choose in
    }
    d.chosen = d.focused;
    // The escape field leaves before the checks, so a dialog can be cancelled with required fields
    // empty and without storing its numbers.
    if (d.focused == d.escape_field) return -1;
    // FIELD_NO_CHECK skips the whole loop, including the reading of number fields, whose variables
    // then keep their old values.
    if (!(f.flags & FIELD_NO_CHECK)) {
        for (int n = 1; n <= std::min(d.last_field, kMaxDialogFields); ++n) {
            DialogField& g = d.fields[n];
            if (!g.defined) continue;
            if (g.kind == FIELD_TEXT) {
                // A validating value of 0 applies the required check to any button; another value
                // applies it only when that button was chosen. The partner check below does not
                // depend on it.
                const bool checks = d.validating == 0 || d.validating == d.chosen;
                if ((g.flags & FIELD_REQUIRED) && d.style != STYLE_BLUE_UPPER_UNCHECKED && checks && field_empty(g)) {
                    move_focus(n);
                    show_error_box(ERROR_VALUE_REQUIRED);
                    return 1;
                }
                if (g.partner != 0 && field_empty(g) && field_empty(d.fields[g.partner])) {
                    move_focus(n);
                    show_error_box(ERROR_BOTH_EMPTY);
                    return 1;
                }
            } else if (g.kind == FIELD_NUMBER) {
                // Numbers are stored as the loop reaches them, so those of lower-numbered fields
                // are already written when a later text field fails its check.
                read_back_number(g);
            }
        }
    }
    // The chosen button flashes: cyan background for 8 frames.
    const DialogField& c = d.fields[d.chosen];
    kit_.set_background(c.start, c.row, c.end, c.row, 0x30);
    for (int i = 0; i < 8; ++i) {
        kit_.page().present();
        kit_.wait_frame();
    }
    highlight(d.chosen, true);
    kit_.page().present();
    return 0;
}

int DialogKit::list_height() const {
    const CellRect& a = kit_.dialog.scroll_area;
    return std::max(1, a.bottom - a.top + 1);
}

void DialogKit::draw_scroll_list() {
    DialogState& d = state();
    if (!d.scroll) return;
    const CellRect& a = d.scroll_area;
    const int width = a.right - a.left + 1;
    for (int r = 0; r < list_height(); ++r) {
        const int index = d.top + r;
        const char* text = index < d.item_count && d.items ? d.items[index] : "";
        // The bar needs a real item, so an empty list shows none even though selected may be 0.
        const std::uint8_t attr = index == d.selected && index < d.item_count ? bar_colour() : normal();
        const std::size_t len = text ? std::strlen(text) : 0;
        // Each row is written to its full width: long items are cut, and blanks after short ones
        // wipe out old text and extend the bar.
        for (int c = 0; c < width; ++c)
            kit_.put_cell(a.left + c, a.top + r, static_cast<std::size_t>(c) < len ? text[c] : ' ', attr);
    }
    kit_.page().present();
}

int DialogKit::list_down() {
    DialogState& d = state();
    if (d.selected + 1 >= d.item_count) return 0;
    ++d.selected;
    // Scrolls just far enough to show the selection: with 5 rows and top 0, moving to item 5 gives
    // top 5 - 5 + 1 = 1.
    if (d.selected >= d.top + list_height()) d.top = d.selected - list_height() + 1;
    draw_scroll_list();
    // Waiting keys are dropped after the redraw, so a held arrow key does not pile up further
    // moves.
    kit_.page().discard_keys();
    return 1;
}

int DialogKit::list_up() {
    DialogState& d = state();
    if (d.selected <= 0) return 0;
    --d.selected;
    if (d.selected < d.top) d.top = d.selected;
    draw_scroll_list();
    kit_.page().discard_keys();
    return 1;
}

int DialogKit::field_offset_at_cursor() const {
    const DialogField* f = focused_field();
    if (!f) return 0;
    // In the memo the offset counts from the start of the text, not of the view: row 2, column 5
    // at width 40 is 85.
    if (f->kind == FIELD_MEMO) return kit_.dialog.memo_row * memo_width() + kit_.dialog.memo_column;
    return f->cursor_column - f->input_start;
}

void DialogKit::field_redraw() {
    DialogField* f = focused_field();
    if (!f) return;
    if (f->kind == FIELD_MEMO) {
        draw_memo();
        return;
    }
    // A number field is left alone, because its cells are the value and there is no text to redraw
    // them from.
    if (f->kind != FIELD_TEXT || !f->text) return;
    const std::size_t len = strnlen(f->text, f->text_capacity);
    for (int k = 0; k < f->length; ++k) {
        const int ch = static_cast<std::size_t>(k) < len ? ((f->flags & FIELD_NO_ECHO) ? '*' : f->text[k]) : ' ';
        kit_.put_cell(f->input_start + k, f->row, ch, -1);
    }
}

// For a memo just the screen area is cleared and its buffer keeps the text. A number field left
// blank this way keeps its old value when it is read back.
void DialogKit::clear_field_cells() {
    DialogField* f = focused_field();
    if (!f || f->kind == FIELD_BUTTON) return;
    if (f->kind == FIELD_MEMO) {
        const CellRect& a = state().memo_area;
        kit_.clear_rect(a.left, a.top, a.right, a.bottom, normal());
        return;
    }
    for (int k = 0; k < f->length; ++k) kit_.put_cell(f->input_start + k, f->row, ' ', -1);
    if (f->text) f->text[0] = 0;
}

// The cells of a text or number field as a text (the number field's value
// lives in its cells until the dialog ends).
namespace {
struct FieldCells {
    WindowKit& kit;
    DialogField& f;
    int get(int k) const {
        std::uint8_t ch = 0;
        kit.get_cell(f.input_start + k, f.row, &ch, nullptr);
        return ch;
    }
    void set(int k, int ch) const { kit.put_cell(f.input_start + k, f.row, ch, -1); }
};

// The field's text buffer follows its cells (its length at most the capacity).
void sync_text(DialogField& f, const FieldCells& cells) {
    if (f.kind != FIELD_TEXT || !f.text) return;
    // One byte of the capacity is kept for the terminator, so a field wider than its buffer loses
    // the cells beyond it.
    const int limit = std::min(f.length, static_cast<int>(f.text_capacity) - 1);
    if (f.flags & FIELD_NO_ECHO) return;  // the cells show "*": the buffer is kept by the editor
    int last = -1;
    for (int k = 0; k < limit; ++k) {
        f.text[k] = static_cast<char>(cells.get(k));
        if (f.text[k] != ' ') last = k;
    }
    // Trailing blanks are dropped: cells "AB" followed by blanks give "AB", and an all-blank field
    // gives an empty text.
    f.text[last + 1] = 0;
}
}  // namespace

// Puts a character at the cursor, either over the old one or, with insert, by moving the rest
// right. The cursor stops on the last cell instead of leaving the field. Memo input goes to
// memo_key.
void DialogKit::field_insert_char(int ch, bool insert, bool redraw) {
    DialogField* f = focused_field();
    if (!f || f->kind == FIELD_BUTTON) return;
    if (f->kind == FIELD_MEMO) {
        memo_key(ch, false);
        return;
    }
    FieldCells cells{kit_, *f};
    const int k = f->cursor_column - f->input_start;
    const int last = f->length - 1;
    const bool hidden = (f->flags & FIELD_NO_ECHO) && f->text;
    const int limit = f->text ? std::min(f->length, static_cast<int>(f->text_capacity) - 1) : f->length;
    // The cursor may stand in a cell that the buffer has no room for; typing there is refused.
    if (k < 0 || k > last || k >= limit) return;
    if (insert) {
        if (cells.get(last) != ' ') return;  // no room: refused
        // Works from the right end, so each cell is copied before it is overwritten.
        for (int i = last; i > k; --i) cells.set(i, cells.get(i - 1));
        if (hidden) {
            const std::size_t len = strnlen(f->text, f->text_capacity);
            if (static_cast<int>(len) > k) {
                // n is the new length, held to limit so that the terminator still fits. For "ABC"
                // with k 1 and limit 8, n is 4 and "BC" moves to index 2.
                const std::size_t n = std::min<std::size_t>(len + 1, static_cast<std::size_t>(limit));
                std::memmove(f->text + k + 1, f->text + k, n - static_cast<std::size_t>(k) - 1);
                f->text[n] = 0;
            }
        }
    }
    if (hidden) {
        std::size_t len = strnlen(f->text, f->text_capacity);
        while (static_cast<int>(len) < k) f->text[len++] = ' ';  // gaps before it become spaces
        f->text[k] = static_cast<char>(ch);
        if (static_cast<int>(len) <= k) f->text[k + 1] = 0;
    }
    // The hidden text went into the buffer above, because the cells receive asterisks and
    // sync_text could not recover it from them.
    cells.set(k, hidden ? '*' : ch);
    sync_text(*f, cells);
    if (k < last) ++f->cursor_column;
    if (redraw) kit_.page().present();
}

void DialogKit::field_delete_char() {
    DialogField* f = focused_field();
    if (!f || (f->kind != FIELD_TEXT && f->kind != FIELD_NUMBER)) return;
    FieldCells cells{kit_, *f};
    const int k = f->cursor_column - f->input_start;
    for (int i = k; i < f->length - 1; ++i) cells.set(i, cells.get(i + 1));
    cells.set(f->length - 1, ' ');
    if ((f->flags & FIELD_NO_ECHO) && f->text) {
        const std::size_t len = strnlen(f->text, f->text_capacity);
        // len - k bytes include the terminator: for "ABC" at k 1 this moves "C" and the zero,
        // leaving "AC".
        if (static_cast<std::size_t>(k) < len) std::memmove(f->text + k, f->text + k + 1, len - static_cast<std::size_t>(k));
    }
    sync_text(*f, cells);
}

void DialogKit::field_backspace() {
    DialogField* f = focused_field();
    if (!f || (f->kind != FIELD_TEXT && f->kind != FIELD_NUMBER)) return;
    FieldCells cells{kit_, *f};
    const int k = f->cursor_column - f->input_start;
    // The cursor cannot go past the last cell, so after filling it the cursor still stands on the
    // character just typed. That one is deleted in place.
    if (k == f->length - 1 && cells.get(k) != ' ') {
        field_delete_char();
        return;
    }
    if (k == 0) return;
    --f->cursor_column;
    // In insert mode the rest of the field closes up; in overtype mode the cell left of the cursor
    // is blanked and the others stay put.
    if (kit_.insert_mode) {
        field_delete_char();
        return;
    }
    cells.set(k - 1, ' ');
    if ((f->flags & FIELD_NO_ECHO) && f->text && strnlen(f->text, f->text_capacity) > static_cast<std::size_t>(k - 1))
        f->text[k - 1] = ' ';
    sync_text(*f, cells);
}

void DialogKit::field_cursor_left() {
    DialogField* f = focused_field();
    if (!f) return;
    if (f->kind == FIELD_MEMO) { memo_key(textkeys::LEFT, true); return; }
    if (f->cursor_column > f->input_start) --f->cursor_column;
}

void DialogKit::field_cursor_right() {
    DialogField* f = focused_field();
    if (!f) return;
    if (f->kind == FIELD_MEMO) { memo_key(textkeys::RIGHT, true); return; }
    if (f->cursor_column < f->input_start + f->length - 1) ++f->cursor_column;
}

void DialogKit::field_new_line() {
    DialogField* f = focused_field();
    if (f && f->kind == FIELD_MEMO) memo_key(textkeys::ENTER, false);
}

int DialogKit::memo_width() const {
    const CellRect& a = kit_.dialog.memo_area;
    return std::max(1, a.right - a.left + 1);
}

int DialogKit::memo_rows() const {
    const CellRect& a = kit_.dialog.memo_area;
    return std::max(1, a.bottom - a.top + 1);
}

void DialogKit::draw_memo() {
    const DialogState& d = state();
    std::vector<char>& buffer = kit_.field_buffer();
    const CellRect& a = d.memo_area;
    const int width = memo_width();
    for (int r = 0; r < memo_rows(); ++r)
        for (int c = 0; c < width; ++c) {
            const std::size_t at = static_cast<std::size_t>((d.memo_top + r) * width + c);
            const char ch = at < buffer.size() && at < static_cast<std::size_t>(kFieldBufferCleared) ? buffer[at] : 0;
            kit_.put_cell(a.left + c, a.top + r, ch ? ch : ' ', -1);
        }
}

// The memo: rows of the area's width in the kit's buffer; every character is
// put in upper-cased; the view scrolls by one row at its edges.
void DialogKit::memo_key(int key, bool extended) {
    DialogState& d = state();
    std::vector<char>& buffer = kit_.field_buffer();
    // The row limits below are worked out from kFieldBufferCleared, so a smaller buffer is refused
    // before it is indexed.
    if (buffer.size() < static_cast<std::size_t>(kFieldBufferCleared)) return;
    const int width = memo_width();
    const int text_rows = kFieldBufferCleared / width;
    auto at = [&](int row, int column) -> char& { return buffer[static_cast<std::size_t>(row * width + column)]; };
    if (extended) {
        if (key == textkeys::UP && d.memo_row > 0) --d.memo_row;
        else if (key == textkeys::DOWN && d.memo_row + 1 < text_rows) ++d.memo_row;
        else if (key == textkeys::LEFT && d.memo_column > 0) --d.memo_column;
        else if (key == textkeys::RIGHT && d.memo_column + 1 < width) ++d.memo_column;
        else if (key == textkeys::HOME) d.memo_column = 0;
        else if (key == textkeys::END) d.memo_column = width - 1;
        else if (key == textkeys::DELETE) {
            for (int c = d.memo_column; c < width - 1; ++c) at(d.memo_row, c) = at(d.memo_row, c + 1);
            at(d.memo_row, width - 1) = ' ';
        }
    } else if (key == textkeys::ENTER) {
        // On the last row Enter does nothing. Elsewhere rows below are copied downward from the
        // bottom up, so none is overwritten before it is copied, and the last row drops out.
        if (d.memo_row + 1 < text_rows) {
            // A new row under the cursor's, taking the rest of its row.
            for (int r = text_rows - 1; r > d.memo_row + 1; --r)
                for (int c = 0; c < width; ++c) at(r, c) = at(r - 1, c);
            for (int c = 0; c < width; ++c) {
                // At width 10 with the cursor in column 4, cells 4..9 become 0..5 of the new row
                // and the rest is blank. The read comes before the blanking below, which matters
                // at column 0, where both use the same cell.
                at(d.memo_row + 1, c) = c + d.memo_column < width ? at(d.memo_row, c + d.memo_column) : ' ';
                if (c >= d.memo_column) at(d.memo_row, c) = ' ';
            }
            ++d.memo_row;
            d.memo_column = 0;
        }
    } else if (key == textkeys::TAB) {
        for (int i = 0; i < 5; ++i) memo_key(' ', false);
    } else if (key == textkeys::BACKSPACE) {
        // Rows are not joined: at column 0 Backspace has no effect.
        if (d.memo_column > 0) {
            --d.memo_column;
            for (int c = d.memo_column; c < width - 1; ++c) at(d.memo_row, c) = at(d.memo_row, c + 1);
            at(d.memo_row, width - 1) = ' ';
        }
    } else if (key >= 0x20 && key < 0x7F) {
        // Typing inserts within the row alone, so the character in its last column is pushed out
        // and lost.
        for (int c = width - 1; c > d.memo_column; --c) at(d.memo_row, c) = at(d.memo_row, c - 1);
        at(d.memo_row, d.memo_column) = static_cast<char>(std::toupper(key));
        if (d.memo_column + 1 < width) ++d.memo_column;
    }
    if (d.memo_row < d.memo_top) d.memo_top = d.memo_row;
    // With 10 visible rows and top 0, moving to row 10 gives top 1.
    if (d.memo_row >= d.memo_top + memo_rows()) d.memo_top = d.memo_row - memo_rows() + 1;
    draw_memo();
}

// Fills the memo buffer with one row per line of the file, and leaves cursor and screen as they
// were. The file is opened first, so a missing one leaves the old text in place.
bool DialogKit::load_memo_file(const std::string& name, int width) {
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        show_error_box(ERROR_FILE_NOT_OPENED);
        return false;
    }
    std::vector<char>& buffer = kit_.field_buffer();
    if (buffer.size() < static_cast<std::size_t>(kFieldBufferCleared) || width < 1) return false;
    std::fill(buffer.begin(), buffer.begin() + kFieldBufferCleared, 0);
    int at = 0;
    std::string line;
    while (std::getline(in, line)) {
        // At width 80 the last row to be filled starts at 8000, since for 8080 the sum 8160
        // exceeds 8111. Further lines are not loaded.
        if (at + width > 8191 - width) break;
        int column = 0;
        for (unsigned char ch : line) {
            // Control characters take up no column, which also removes the carriage return of a
            // DOS line end. The part of a line beyond the width is dropped.
            if (ch < 0x20 || ch > 0x7E) continue;
            if (column == width) break;
            buffer[static_cast<std::size_t>(at + column++)] = static_cast<char>(ch);
        }
        for (; column < width; ++column) buffer[static_cast<std::size_t>(at + column)] = ' ';
        at += width;
    }
    return true;
}

bool DialogKit::save_memo_file(const std::string& name, int width) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    if (!out || width < 1) {
        show_error_box(ERROR_FILE_NOT_OPENED);
        return false;
    }
    const std::vector<char>& buffer = kit_.field_buffer();
    // Finds the last visible character, so that unused rows at the end are not written. A blank
    // memo gives an empty file.
    int last = -1;
    for (int i = 0; i < kFieldBufferCleared && i < static_cast<int>(buffer.size()); ++i)
        if (buffer[static_cast<std::size_t>(i)] > 0x20 && buffer[static_cast<std::size_t>(i)] < 0x7F) last = i;
    for (int i = 0; i <= last; ++i) {
        const char ch = buffer[static_cast<std::size_t>(i)];
        out.put(ch ? ch : ' ');
        // At width 40 with the last character at 85, line ends follow characters 40 and 80, and
        // the final 6 characters have none.
        if ((i + 1) % width == 0) out.put('\n');
    }
    return static_cast<bool>(out);
}

void DialogKit::typed_char(int ch) {
    DialogState& d = state();
    DialogField* f = focused_field();
    if (!f) return;
    if (f->kind == FIELD_BUTTON) {
        const char up = static_cast<char>(std::toupper(ch));
        int n = d.focused;
        const int count = std::clamp(d.last_field, 1, kMaxDialogFields);
        for (int tries = 0; tries < count; ++tries) {
            // The search starts after the focused button and comes to that one last, so buttons
            // sharing a hot key take turns. The key is compared upper-cased, so hot_key must hold
            // a capital to match a letter.
            n = n >= count ? 1 : n + 1;
            if (d.fields[n].defined && d.fields[n].hot_key != 0 && d.fields[n].hot_key == up) {
                if (move_focus(n)) d.moved = true;
                return;
            }
        }
        return;
    }
    if (f->kind == FIELD_MEMO) {
        memo_key(ch, false);
        return;
    }
    if (f->kind == FIELD_NUMBER) {
        const bool hex = f->flags & FIELD_HEX;
        if (!(hex ? std::isxdigit(ch) : std::isdigit(ch))) return;
    } else {
        if (ch < 0x20 || ch > 0x7E) return;
        if ((f->flags & FIELD_UPPER) || d.style == STYLE_BLUE_UPPER_UNCHECKED) ch = std::toupper(ch);
        if (ch == '\'') ch = '`';
    }
    field_insert_char(ch, kit_.insert_mode, true);
}

// Returns -1 when cancelled or out of keys, 0 when a button was accepted, and 2 after a move. The
// move leaves d.moved set, so the next call returns 1 at once, and the one after that waits for
// keys again.
int DialogKit::run_dialog() {
    DialogState& d = state();
    if (d.moved) {
        d.moved = false;
        return 1;
    }
    if (!focused_field()) d.focused = next_field(0, 1);
    highlight(d.focused, true);
    for (;;) {
        DialogField* f = focused_field();
        if (f) {
            if (f->kind == FIELD_BUTTON) kit_.set_cursor(0, 55);
            else if (f->kind == FIELD_MEMO) {
                kit_.set_cursor(d.memo_area.left + d.memo_column, d.memo_area.top + d.memo_row - d.memo_top);
            } else if (!(f->flags & FIELD_NO_CURSOR)) {
                kit_.set_cursor(f->cursor_column, f->row);
            }
        }
        int key = kit_.wait_key();
        if (key == kNoMoreKeys) return -1;
        bool extended = false;
        // A key code of 0 announces an extended key, whose own code is the next one read.
        if (key == 0) {
            key = kit_.wait_key();
            if (key == kNoMoreKeys) return -1;
            extended = true;
        }
        int target = 0;
        const bool input = f && (f->kind == FIELD_TEXT || f->kind == FIELD_NUMBER);
        const bool memo = f && f->kind == FIELD_MEMO;
        if (!extended) {
            if (key == textkeys::TAB) {
                if (memo) { memo_key(key, false); continue; }
                target = next_field(d.focused, 1);
            } else if (key == textkeys::ENTER) {
                if (memo) { memo_key(key, false); continue; }
                if (!f) continue;
                if (f->kind == FIELD_BUTTON) {
                    const int r = choose_button();
                    if (r <= 0) {
                        d.result = r;
                        return r;
                    }
                    continue;
                }
                // The field's own enter link comes first, then its down link, then the search by
                // position. A result of 0 leaves the focus where it is.
                target = f->enter ? f->enter : (f->down ? f->down : nearest_vertical(1));
            } else if (key == textkeys::ESCAPE) {
                // The first Escape only moves the focus to the escape field; a second one there
                // closes the dialog.
                if (d.escape_field != 0 && d.focused == d.escape_field) {
                    d.chosen = d.escape_field;
                    d.result = -1;
                    return -1;
                }
                target = d.escape_field;
            } else if (key == textkeys::BACKSPACE) {
                if (memo) memo_key(key, false);
                else field_backspace();
                continue;
            } else {
                typed_char(key);
                if (d.moved) return 2;
                continue;
            }
        } else {
            switch (key) {
            case textkeys::SHIFT_TAB: target = next_field(d.focused, -1); break;
            case textkeys::UP:
            case textkeys::DOWN: {
                const int dir = key == textkeys::DOWN ? 1 : -1;
                // In a dialog with a list the up and down arrows belong to the list, whichever
                // field has the focus. At either end of it the key is ignored.
                if (d.scroll) {
                    if ((dir > 0 ? list_down() : list_up()) != 0) { d.moved = true; return 2; }
                    continue;
                }
                if (memo) { memo_key(key, true); continue; }
                if (f) target = dir > 0 ? (f->down ? f->down : nearest_vertical(1)) : (f->up ? f->up : nearest_vertical(-1));
                break;
            }
            case textkeys::LEFT:
            case textkeys::RIGHT: {
                const int dir = key == textkeys::RIGHT ? 1 : -1;
                if (memo) { memo_key(key, true); continue; }
                if (input) {
                    // The arrows first move within the field and go on to a neighbouring field
                    // only from its edge.
                    const int k = f->cursor_column - f->input_start;
                    if (dir < 0 && k > 0) { --f->cursor_column; continue; }
                    if (dir > 0 && k < f->length - 1) { ++f->cursor_column; continue; }
                }
                if (f) target = dir > 0 ? (f->right ? f->right : nearest_horizontal(1)) : (f->left ? f->left : nearest_horizontal(-1));
                break;
            }
            case textkeys::HOME:
            case textkeys::END:
                if (d.scroll && d.item_count > 0) {
                    const int before = d.selected;
                    d.selected = key == textkeys::HOME ? 0 : d.item_count - 1;
                    if (d.selected < d.top) d.top = d.selected;
                    if (d.selected >= d.top + list_height()) d.top = d.selected - list_height() + 1;
                    draw_scroll_list();
                    kit_.page().discard_keys();
                    if (before != d.selected) { d.moved = true; return 2; }
                    continue;
                }
                if (memo) { memo_key(key, true); continue; }
                if (input) f->cursor_column = key == textkeys::HOME ? f->input_start : f->input_start + f->length - 1;
                continue;
            case textkeys::PGUP:
            case textkeys::PGDN:
                if (d.scroll) {
                    int moved = 0;
                    // A page is a series of single steps, so it stops at the end of the list: with
                    // 5 rows and item 2 of 0..5 selected, three steps count and two do nothing.
                    for (int i = 0; i < list_height(); ++i) moved += key == textkeys::PGDN ? list_down() : list_up();
                    if (moved) { d.moved = true; return 2; }
                }
                continue;
            case textkeys::INSERT:
            case textkeys::ALT_I:
                kit_.insert_mode = !kit_.insert_mode;
                kit_.set_cursor_shape(kit_.insert_mode ? 6 : 0, 7);
                continue;
            case textkeys::DELETE:
                if (memo) memo_key(key, true);
                else field_delete_char();
                continue;
            default:
                continue;
            }
        }
        // A target that is undefined or already focused makes move_focus return false, and the
        // loop waits for the next key.
        if (target != 0 && move_focus(target)) {
            d.moved = true;
            return 2;
        }
    }
}

void DialogKit::show_error_box(int code) {
    std::string message;
    int row = -1;
    switch (code) {
    case 1: message = "No audio drivers found in current directory"; break;
    case 2: message = "Could not open AILDRVR.LST"; break;
    case 3: message = "I/O error"; break;
    case 4:
        if (last_error_text.size() >= 3) {
            message = "[CJ]" + last_error_text + "\n[CJ]Check driver type and configuration";
            row = 10;
        } else {
            message = "Sound hardware error";
        }
        break;
    case 5: message = "Could not save configuration file"; break;
    case ERROR_VALUE_REQUIRED: message = "Value must be entered"; break;
    case ERROR_BOTH_EMPTY: message = "Both fields cannot be empty"; break;
    case ERROR_FILE_NOT_OPENED: message = "File cannot be opened"; break;
    default: message = "Unknown system error"; break;
    }
    if (row < 0) {
        int cx = 0, cy = 0;
        kit_.get_cursor(cx, cy);
        // With the cursor in rows 17 to 24 the box opens at row 3, otherwise at row 19, which
        // keeps it away from the field being edited.
        row = cy >= 17 && cy <= 24 ? 3 : 19;
    }
    // The dialog underneath must be saved before render_markup and brought back after the window
    // is closed, as it goes on with its own fields and focus.
    kit_.push_dialog_state();
    int cx = 0, cy = 0;
    kit_.get_cursor(cx, cy);
    const bool opened = render_markup(-1, row, "[ES01][CJ][TT]ERROR[ET]\n" + message, STYLE_RED);
    kit_.page().discard_keys();
    kit_.set_cursor(0, 55);
    const int key = kit_.wait_key();
    if (opened) kit_.close_window();
    kit_.pop_dialog_state();
    kit_.set_cursor(cx, cy);
    // The first half of an extended key is put back, so that its second code is not taken for a
    // typed character.
    if (key == 0) kit_.page().push_back_key(0);
    else if (code == ERROR_VALUE_REQUIRED && key > 0x20 && key < 0x7F) kit_.page().push_back_key(key);
}

}  // namespace vb
