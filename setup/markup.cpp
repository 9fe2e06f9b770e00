// The dialog mark-up: measuring, the window, printing and the fields' definitions.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "setup/dialog.h"

namespace vb {

// Keeps the pointer and not a copy, so the buffer must outlive its use by the field. Bind before
// render_markup: the CH tag prints the buffer's text while rendering, and rendering leaves
// bindings alone. Field numbers start at 1, and 0 stands for no field.
bool DialogKit::bind_text(int field, char* buffer, std::size_t capacity) {
    if (field < 1 || field > kMaxDialogFields || !buffer || capacity == 0) return false;
    DialogField& f = state().fields[field];
    f.text = buffer;
    f.text_capacity = capacity;
    // A field has one binding at a time: binding a text drops the number, and bind_number drops
    // the text.
    f.number = nullptr;
    return true;
}

// The NU tag reads the value through this pointer when the markup is rendered; -1 is shown as an
// empty field.
bool DialogKit::bind_number(int field, std::int32_t* value) {
    if (field < 1 || field > kMaxDialogFields || !value) return false;
    DialogField& f = state().fields[field];
    f.number = value;
    f.text = nullptr;
    f.text_capacity = 0;
    return true;
}

void DialogKit::bind_list(const char* const* items, int count, int selected, int top) {
    DialogState& d = state();
    d.items = items;
    d.item_count = items ? std::clamp(count, 0, kMaxListEntries) : 0;
    // The inner max keeps the upper bound at 0 for an empty list, as std::clamp needs its bounds
    // in order. With 3 items a selected of 7 becomes 2.
    d.selected = std::clamp(selected, 0, std::max(0, d.item_count - 1));
    d.top = std::clamp(top, 0, std::max(0, d.item_count - 1));
}

namespace {

// Reads the tag's decimal arguments, separated by commas or blanks, up to "]".
std::vector<int> tag_arguments(std::string_view text, std::size_t& i) {
    std::vector<int> args;
    // -1 means that no digits are pending, so a run of separators adds no empty arguments: "12,
    // 5]" gives 12 and 5. The index is left on the "]" or at the end of the text.
    int value = -1;
    for (; i < text.size() && text[i] != ']'; ++i) {
        const char ch = text[i];
        if (ch >= '0' && ch <= '9') {
            value = (value < 0 ? 0 : value) * 10 + (ch - '0');
            // Capping after each digit keeps the next step, at most 100000 * 10 + 9, within an
            // int.
            if (value > 100000) value = 100000;
        } else if (value >= 0) {
            args.push_back(value);
            value = -1;
        }
    }
    if (value >= 0) args.push_back(value);
    return args;
}

bool valid_field(int n) { return n >= 1 && n <= kMaxDialogFields; }

}  // namespace

// Goes over the text twice: first to measure the lines and open a window of that size, then to
// print and define the fields. A false return, for too many lines or a window that did not open,
// comes after the old fields and state have been cleared. With STYLE_NO_WINDOW the first pass is
// skipped: x and y are used as given and the widths stay 0, so CJ and RJ both go to column x.
bool DialogKit::render_markup(int x, int y, std::string_view text, int style) {
    DialogState& d = state();
    // What a rendering clears; value bindings stay.
    for (DialogField& f : d.fields) {
        f.hot_key = 0;
        f.flags = 0;
        f.enter = f.down = f.up = f.left = f.right = 0;
        f.partner = 0;
        f.link = 0;
        f.defined = false;
    }
    d.style = style;
    d.lines = 0;
    d.widths.fill(0);
    d.widest = 0;
    d.defining = 0;
    d.last_field = 0;
    d.escape_field = 0;
    d.validating = 0;
    d.groups = 0;
    d.memo = false;
    d.scroll = false;
    d.memo_area = d.scroll_area = d.arrow_up = d.arrow_down = CellRect{};
    d.chosen = 0;
    d.selection.fill(0);
    d.moved = false;
    d.memo_column = d.memo_row = d.memo_top = 0;

    if (style != STYLE_NO_WINDOW) {
        int line = 1, width = 0;
        bool in_tag = false;
        for (char ch : text) {
            // Tags and backticks take no column, so "[FD1]`Yes" measures 3. A newline inside a tag
            // starts no line here, and tag_arguments passes over it in the same way when printing.
            if (in_tag) {
                if (ch == ']') in_tag = false;
                continue;
            }
            if (ch == '`') continue;
            if (ch == '[') { in_tag = true; continue; }
            if (ch == '\n') {
                // Checked before the store, because line is the index into widths, which is used
                // from 1.
                if (line > kMaxDialogLines) return false;
                d.widths[line] = width;
                d.widest = std::max(d.widest, width);
                ++line;
                width = 0;
                continue;
            }
            ++width;
        }
        // The last line has no newline to record it. A text that ends in a newline therefore gets
        // a final line of width 0.
        if (line > kMaxDialogLines) return false;
        d.widths[line] = width;
        d.widest = std::max(d.widest, width);
        d.lines = line;
        // -1 asks for centring. A widest line of 20 gives x = 41 - 24 / 2 = 29; 5 lines give y =
        // 12 - 7 / 2 = 9, or 10 in the style without the extra row.
        if (x == -1) x = 41 - (d.widest + 4) / 2;
        if (y == -1) y = style == STYLE_BLUE_NO_EXTRA_ROW ? 12 - d.lines / 2 : 12 - (d.lines + 2) / 2;
        const bool extra = style != STYLE_BLUE_NO_EXTRA_ROW;
        bool opened = false;
        if (style == STYLE_RED) opened = kit_.open_red_window(x, y, d.widest, d.lines, extra);
        else if (style == STYLE_MAGENTA) opened = kit_.open_magenta_window(x, y, d.widest, d.lines, extra);
        else opened = kit_.open_blue_window(x, y, d.widest, d.lines, extra);
        if (!opened) return false;
    }
    d.x = x;
    d.y = y;

    const ColourScheme& s = kit_.scheme();
    std::uint8_t colour = s.interior;
    int cx = x, cy = y, line = 1;
    int last_button = 0;
    bool hot_key_next = false;
    auto field = [&]() -> DialogField* { return valid_field(d.defining) ? &d.fields[d.defining] : nullptr; };
    // Ends a field at the column before cx, so it must run before cx moves to a new line. A memo
    // is left open because it spans several lines; end_memo closes it.
    auto close_field = [&] {
        if (DialogField* f = field(); f && f->kind != FIELD_MEMO) f->end = cx - 1;
        if (DialogField* f = field(); !f || f->kind != FIELD_MEMO) d.defining = 0;
    };
    auto end_memo = [&] {
        if (DialogField* f = field(); f && f->kind == FIELD_MEMO) d.defining = 0;
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        // The character after a backtick becomes the hot key and then goes on to be printed. BT
        // has already closed its field by the time the label comes, so the key goes to last_button
        // when no field is open.
        if (hot_key_next) {
            hot_key_next = false;
            DialogField* f = field();
            if (!f && valid_field(last_button)) f = &d.fields[last_button];
            if (f) f->hot_key = static_cast<char>(std::toupper(ch));
        }
        if (ch == '[') {
            // A "[" without two characters after it ends the printing, but the closing steps after
            // the loop still run.
            if (i + 2 >= text.size()) break;
            const char a = text[i + 1], b = text[i + 2];
            // Moves to the first character after the two letters. For "[FD3]" that is the "3";
            // tag_arguments then stops on the "]" and the loop's own increment passes it.
            i += 3;
            const std::vector<int> args = tag_arguments(text, i);
            const int n = args.empty() ? 0 : args[0];
            DialogField* f = field();
            // Outside a field the flag tags do nothing.
            auto flag = [&](std::uint32_t bit) { if (f) f->flags |= bit; };
            const std::string tag{a, b};
            if (tag == "AF") d.validating = valid_field(n) ? n : 0;
            else if (tag == "BT") {
                // The width comes from the argument: at column 20 with n = 8 the button ends at
                // 27. Clearing defining here keeps a later close_field from replacing that end
                // with the label's.
                if (f && n > 0) {
                    f->kind = FIELD_BUTTON;
                    f->start = cx;
                    f->end = cx + n - 1;
                    f->length = n;
                    f->input_start = cx;
                    f->cursor_column = cx;
                    f->cursor_row = cy;
                    last_button = d.defining;
                    d.defining = 0;
                }
            } else if (tag == "CH") {
                // Prints the bound text without moving cx. The flags are read at this point, so NE
                // has to stand before CH for the text to appear as asterisks. The buffer's
                // capacity bounds the length, so a missing terminator does not run the read past
                // it.
                if (f && n > 0) {
                    f->kind = FIELD_TEXT;
                    f->input_start = cx;
                    f->length = n;
                    f->cursor_row = cy;
                    int shown = 0;
                    if (f->text) {
                        const std::size_t len = strnlen(f->text, f->text_capacity);
                        shown = static_cast<int>(std::min<std::size_t>(len, static_cast<std::size_t>(n)));
                    }
                    for (int k = 0; k < n; ++k) {
                        const int c = k < shown ? ((f->flags & FIELD_NO_ECHO) ? '*' : f->text[k]) : ' ';
                        kit_.put_cell(cx + k, cy, c, colour);
                    }
                    // The cursor goes just after the text, or on the last cell when the field is
                    // full: with n = 5, three characters put it at cx + 3 and five at cx + 4.
                    f->cursor_column = cx + std::min(shown, n - 1);
                }
            } else if (tag == "CJ") cx = x + (d.widest - d.widths[std::min(line, kMaxDialogLines)]) / 2;
            else if (tag == "CR") { if (f && valid_field(n)) f->enter = n; }
            else if (tag == "DS") {
                // The first argument holds the flag bits and the rest are field numbers:
                // "[DS1,4,5]" sets bit 1 in fields 4 and 5. FD does not clear flags, so the fields
                // may be defined later in the text.
                if (!args.empty()) {
                    const int v = args[0];
                    for (std::size_t k = 1; k < args.size(); ++k)
                        if (valid_field(args[k])) d.fields[args[k]].flags |= static_cast<std::uint32_t>(v);
                    d.groups = std::max(d.groups, std::min(v & 3, 3));
                }
            } else if (tag == "DT") flag(FIELD_DT);
            else if (tag == "EH") colour = s.interior;
            else if (tag == "ES") d.escape_field = valid_field(n) ? n : 0;
            else if (tag == "ET") { cy += 1; cx = x; colour = s.interior; }  // the same measured line: its row is the window's extra one
            else if (tag == "FD") {
                // Both calls are needed, since close_field leaves a memo open.
                close_field();
                end_memo();
                // A number out of range closes the old field and opens none, so the field tags
                // that follow are ignored.
                if (valid_field(n)) {
                    DialogField& nf = d.fields[n];
                    nf.defined = true;
                    // A field is a button until CH, NU or LO changes its kind.
                    nf.kind = FIELD_BUTTON;
                    nf.start = cx;
                    nf.end = cx;
                    nf.row = cy;
                    nf.input_start = cx;
                    nf.length = 0;
                    nf.cursor_column = cx;
                    nf.cursor_row = cy;
                    d.defining = n;
                    d.last_field = n;
                }
                colour = s.interior;
            } else if (tag == "FL") { if (f && style != STYLE_BLUE_UPPER_UNCHECKED) f->link = n; }
            else if (tag == "HX") flag(FIELD_HEX);
            else if (tag == "LJ") cx = x;
            else if (tag == "LO") {
                // The area starts as one cell and grows at each line end; its left and top stay
                // here.
                if (f && style != STYLE_BLUE_UPPER_UNCHECKED) {
                    f->kind = FIELD_MEMO;
                    f->length = 8193;
                    f->input_start = cx;
                    f->cursor_column = cx;
                    f->cursor_row = cy;
                    d.memo = true;
                    d.memo_area = CellRect{cx, cx, cy, cy};
                }
            } else if (tag == "MC") flag(FIELD_NO_CURSOR);
            else if (tag == "MD") { if (f && valid_field(n)) f->down = n; }
            else if (tag == "MU") { if (f && valid_field(n)) f->up = n; }
            else if (tag == "ML") { if (f && valid_field(n)) f->left = n; }
            else if (tag == "MR") { if (f && valid_field(n)) f->right = n; }
            else if (tag == "NE") flag(FIELD_NO_ECHO);
            else if (tag == "NN") flag(FIELD_REQUIRED);
            else if (tag == "NU") {
                if (f && n > 0) {
                    f->kind = FIELD_NUMBER;
                    f->input_start = cx;
                    f->length = n;
                    f->cursor_row = cy;
                    char digits[16] = {};
                    // The longest 32-bit value has 11 characters, so it fits in digits with its
                    // terminator.
                    if (f->number && *f->number != -1) std::snprintf(digits, sizeof digits, "%d", *f->number);
                    const int shown = std::min(static_cast<int>(std::strlen(digits)), n);
                    for (int k = 0; k < n; ++k) kit_.put_cell(cx + k, cy, k < shown ? digits[k] : ' ', colour);
                    f->cursor_column = cx + std::min(shown, n - 1);
                }
            } else if (tag == "NV") flag(FIELD_NO_CHECK);
            else if (tag == "OR") { if (f && valid_field(n)) f->partner = n; }
            else if (tag == "RJ") cx = x + d.widest - d.widths[std::min(line, kMaxDialogLines)];
            else if (tag == "SH") colour = s.a;
            else if (tag == "TT") colour = s.c;
            else if (tag == "UC") flag(FIELD_UPPER);
            // Any other tag prints nothing and does nothing.
            continue;
        }
        if (ch == ']') continue;
        // Colours one input cell and moves on without giving a character, so underscores after CH
        // or NU mark the field's cells.
        if (ch == '_') {
            kit_.put_attribute(cx, cy, input_colour());
            ++cx;
            continue;
        }
        if (ch == '`') {
            hot_key_next = d.defining != 0 || last_button != 0;
            continue;
        }
        if (ch == '\n') {
            DialogField* f = field();
            // An empty line ends a memo, while any other line stretches its area to the last
            // printed column and the current row. Fields of other kinds end with their line.
            if (f && f->kind == FIELD_MEMO) {
                if (cx == x) end_memo();
                else {
                    d.memo_area.right = cx - 1;
                    d.memo_area.bottom = cy;
                }
            } else {
                close_field();
            }
            // Colours set by SH and TT last no longer than the line.
            colour = s.interior;
            cx = x;
            ++cy;
            ++line;
            continue;
        }
        // 0xDA and 0xD9 are the top left and bottom right box corners of code page 437, and 24 and
        // 25 its up and down arrows. Corners at (10, 5) and (50, 15) give a scroll area of columns
        // 11 to 45 and rows 8 to 14. The characters are still printed below.
        if (ch == 0xDA) { d.scroll_area.left = cx + 1; d.scroll_area.top = cy + 3; }
        if (ch == 0xD9) { d.scroll_area.right = cx - 5; d.scroll_area.bottom = cy - 1; d.scroll = true; }
        if (ch == 24) d.arrow_up = CellRect{cx, cx, cy, cy};
        if (ch == 25) d.arrow_down = CellRect{cx, cx, cy, cy};
        kit_.put_cell(cx, cy, ch, colour);
        ++cx;
    }
    // Closes a field on the last line, which has no newline. The memo is drawn only now that its
    // area is final.
    close_field();
    if (d.memo) draw_memo();
    kit_.page().present();
    return true;
}

}  // namespace vb
