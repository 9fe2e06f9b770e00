/*
 * Draws windows, text and a clock on a TextPage and puts back what the windows covered.
 * open_window saves the cells under the new frame and its shadow, grows the frame to full size and
 * makes the window's viewport current; close_window writes the cells back, so windows come off in
 * the reverse order of opening. Formatted text passes through format_output and window_put_char
 * into the current viewport, whose positions are page coordinates. Window and text drawing ends in
 * put_cell, which drops cells outside the page. init_window_kit comes first and
 * shutdown_window_kit last, as the second restores the screen that the first saved.
 */
#include "setup/windowkit.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vb {

// Takes one step of a growth that has as many steps as the longest distance. Each step adds an
// edge's distance to its accumulator, and the edge moves when the sum passes the largest. With a
// largest of 8 the accumulators start at 4: an edge 8 away moves at each step (4 + 8 = 12, back to
// 4), one 4 away at every second step (8, then 12).
int step_window_growth(int current[4], const int target[4], WindowGrowth& g) {
    if (!g.started) {
        g.started = true;
        g.largest = 0;
        for (int i = 0; i < 4; ++i) {
            const int d = target[i] - current[i];
            g.distance[i] = std::abs(d);
            g.sign[i] = d < 0 ? -1 : (d > 0 ? 1 : 0);
            g.largest = std::max(g.largest, g.distance[i]);
        }
        for (int i = 0; i < 4; ++i) g.accumulator[i] = g.largest / 2;
        g.counter = g.largest;
    }
    --g.counter;
    // The state is cleared at the end, so the same WindowGrowth can start another growth. When
    // start and target are equal, the first call already returns 0.
    if (g.counter < 0) {
        g = WindowGrowth{};
        return 0;
    }
    for (int i = 0; i < 4; ++i) {
        g.accumulator[i] += g.distance[i];
        if (g.accumulator[i] > g.largest) {
            g.accumulator[i] -= g.largest;
            if (current[i] != target[i]) current[i] += g.sign[i];
        }
    }
    return 1;
}

WindowKit::WindowKit(TextPage& page) : page_(page) {
    windows_.reserve(kMaxWindows);  // viewports of open windows keep their addresses
    current_viewport = &full_;
}

// A scheme affects only what is drawn later: an open window keeps the interior colour that its
// viewport took when it was opened.
void WindowKit::set_blue_scheme() { scheme_ = ColourScheme{}; }

void WindowKit::set_magenta_scheme() {
    scheme_ = ColourScheme{0x50, 0x5F, 0x5F, 0x5B, 0x5F, 0x07, 0x5E, 0x70, 0x7E, 0x71, 0x3F, 0x31, 0x5C, 0x74};
}

void WindowKit::set_red_scheme() {
    scheme_ = ColourScheme{0x40, 0x4F, 0x4E, 0x4E, 0x4C, 0x07, 0x4E, 0x70, 0x7E, 0x71, 0x3F, 0x31, 0x4C, 0x74};
}

void WindowKit::init_window_kit() {
    set_blue_scheme();
    desktop_attr = 0x78;
    status_attr = 0x71;
    extra_a = 0x40;
    extra_b = 0x4C;
    text_mode_ = 3;
    // Has to come before the desktop is painted and the cursor hidden, since shutdown_window_kit
    // brings back this page and this cursor position.
    save_screen(0);
    full_ = Viewport{};
    current_viewport = &full_;
    hide_cursor();
    windows_.clear();
    dialog_stack_.clear();
    // -1 differs from the current time, so the update_clock call below draws the clock at once.
    clock_shown_ = -1;
    clock_blink_ = false;
    for (int i = 0; i < TextPage::kBytes; i += 2) {
        page_.bytes()[i] = 0xB0;
        page_.bytes()[i + 1] = desktop_attr;
    }
    update_clock();
    field_buffer_.assign(kFieldBufferSize, 0);
    std::fill(field_buffer_.begin(), field_buffer_.begin() + kFieldBufferCleared, 0);
}

void WindowKit::shutdown_window_kit() {
    close_all_windows();
    field_buffer_.clear();
    restore_screen(0);
}

// A value of -1 leaves that byte of the cell as it is; this is how shadows and background changes
// recolour text without losing it.
void WindowKit::put_cell(int x, int y, int ch, int attr) {
    std::uint8_t* c = page_.cell(x, y);
    if (!c) return;
    if (ch != -1) c[0] = static_cast<std::uint8_t>(ch);
    if (attr != -1) c[1] = static_cast<std::uint8_t>(attr);
}

void WindowKit::put_attribute(int x, int y, int attr) { put_cell(x, y, -1, attr); }

void WindowKit::get_cell(int x, int y, std::uint8_t* ch, std::uint8_t* attr) const {
    // Cells off the page read as zeros. A window that hangs over the edge can thus be saved at
    // full size, and put_cell drops the same cells when it is closed.
    const std::uint8_t* c = page_.cell(x, y);
    if (ch) *ch = c ? c[0] : 0;
    if (attr) *attr = c ? c[1] : 0;
}

void WindowKit::draw_frame(const CellRect& r, bool double_line, bool shadow) {
    const int tl = double_line ? 0xC9 : 0xDA, hz = double_line ? 0xCD : 0xC4, tr = double_line ? 0xBB : 0xBF;
    const int vt = double_line ? 0xBA : 0xB3, bl = double_line ? 0xC8 : 0xC0, br = double_line ? 0xBC : 0xD9;
    const std::uint8_t fa = scheme_.frame, ia = scheme_.interior;
    for (int y = r.top; y <= r.bottom; ++y) {
        for (int x = r.left; x <= r.right; ++x) {
            int ch = ' ';
            std::uint8_t a = ia;
            const bool top = y == r.top, bottom = y == r.bottom, left = x == r.left, right = x == r.right;
            if (top || bottom || left || right) a = fa;
            if (top) ch = left ? tl : right ? tr : hz;
            else if (bottom) ch = left ? bl : right ? br : hz;
            else if (left || right) ch = vt;
            put_cell(x, y, ch, a);
        }
        // The shadow lies outside the rectangle, one column to the right and one row below, so
        // whoever saves the background has to include it.
        if (shadow) put_attribute(r.right + 1, y, scheme_.shadow);
    }
    if (shadow)
        for (int x = r.left; x <= r.right + 1; ++x) put_attribute(x, r.bottom + 1, scheme_.shadow);
}

bool WindowKit::open_window(int left, int top, int width, int height, bool title_bar) {
    // The limit also keeps windows_ within its reserved capacity. One more element would move the
    // vector and leave current_viewport and the saved previous viewports pointing at freed memory.
    if (static_cast<int>(windows_.size()) >= kMaxWindows) return false;
    const int bottom_row = top + height - 1 + (title_bar ? 1 : 0);
    // CellRect is ordered right, left, top, bottom. For left 10, top 5, width 20, height 3 and no
    // title bar the frame is 31, 8, 4, 8, and the saved area with the shadow covers columns 8 to
    // 32 and rows 4 to 9: 25 x 6 cells, 304 bytes with the four leading ones.
    const CellRect frame{left + width + 1, left - 2, top - 1, bottom_row + 1};
    SavedWindow w;
    w.area = CellRect{frame.right + 1, frame.left, frame.top, frame.bottom + 1};
    const int columns = w.area.right - w.area.left + 1, rows = w.area.bottom - w.area.top + 1;
    w.buffer.assign(static_cast<std::size_t>(rows * columns * 2 + 4), 0);
    w.buffer[0] = static_cast<std::uint8_t>(w.area.right);
    w.buffer[1] = static_cast<std::uint8_t>(w.area.left);
    w.buffer[2] = static_cast<std::uint8_t>(w.area.top);
    w.buffer[3] = static_cast<std::uint8_t>(w.area.bottom);
    std::size_t at = 4;
    for (int y = w.area.top; y <= w.area.bottom; ++y)
        for (int x = w.area.left; x <= w.area.right; ++x, at += 2)
            get_cell(x, y, &w.buffer[at], &w.buffer[at + 1]);
    // The text area runs from left to left + width inclusive, 21 columns for a width of 20. Its
    // attribute is fixed here, so a later scheme change does not reach this window.
    w.viewport = Viewport{left + width, left, top, bottom_row, left, top, scheme_.interior, true};
    w.previous_viewport = current_viewport;
    windows_.push_back(std::move(w));

    // The growth starts as a box of three by three cells around the centre of the final frame.
    const int cc = (frame.left + frame.right) / 2, cr = (frame.top + frame.bottom) / 2;
    int edges[4] = {cc + 1, cc - 1, cr - 1, cr + 1};  // right, left, top, bottom
    const int target[4] = {frame.right, frame.left, frame.top, frame.bottom};
    WindowGrowth growth;
    int step = 0;
    do {
        draw_frame(CellRect{edges[0], edges[1], edges[2], edges[3]}, false, true);
        update_clock();
        // Waiting for the retrace only at every second step lets the window grow at two steps a
        // wait.
        if (step++ % 2 == 1) wait_retrace_start();
        page_.present();
        // Keys pressed during the growth are thrown away, so they cannot answer the window before
        // it is complete.
        page_.discard_keys();
    } while (step_window_growth(edges, target, growth) == 1);
    draw_frame(frame, true, true);
    if (title_bar) {
        // The dividing line is on row top + 1, below a single title row. The viewport still starts
        // at the title row, so the caller moves the cursor past the line for the body text.
        const int y = frame.top + 2;
        for (int x = frame.left; x <= frame.right; ++x)
            put_cell(x, y, x == frame.left ? 0xCC : x == frame.right ? 0xB9 : 0xCD, scheme_.frame);
    }
    // Taken from the stored element, because the local w was moved into windows_ and ends with
    // this call.
    current_viewport = &windows_.back().viewport;
    page_.present();
    return true;
}

bool WindowKit::open_blue_window(int l, int t, int w, int h, bool tb) { set_blue_scheme(); return open_window(l, t, w, h, tb); }
bool WindowKit::open_magenta_window(int l, int t, int w, int h, bool tb) { set_magenta_scheme(); return open_window(l, t, w, h, tb); }
bool WindowKit::open_red_window(int l, int t, int w, int h, bool tb) { set_red_scheme(); return open_window(l, t, w, h, tb); }

void WindowKit::close_window() {
    if (windows_.empty()) return;
    SavedWindow& w = windows_.back();
    // The cells start at byte 4, after the four edges, and have to be read in the same row and
    // column order in which open_window stored them.
    std::size_t at = 4;
    for (int y = w.area.top; y <= w.area.bottom; ++y)
        for (int x = w.area.left; x <= w.area.right; ++x, at += 2) put_cell(x, y, w.buffer[at], w.buffer[at + 1]);
    current_viewport = w.previous_viewport;
    windows_.pop_back();
    // current_viewport is public and may have pointed at some other window when this one was
    // opened. Only the full screen, the clock or the window now on top is accepted; otherwise the
    // top window, or the full screen when none is left, becomes current.
    if (current_viewport != &full_ && current_viewport != &clock_viewport_ &&
        (windows_.empty() || current_viewport != &windows_.back().viewport))
        current_viewport = windows_.empty() ? &full_ : &windows_.back().viewport;
    wait_retrace_start();
    wait_retrace_start();
    page_.present();
}

void WindowKit::close_all_windows() {
    while (!windows_.empty()) close_window();
}

void WindowKit::scroll_rect_up(int left, int top, int right, int bottom, std::uint8_t attr) {
    // Runs from the top down, so each row is read before it is overwritten. With a single row
    // nothing is copied and the row is just blanked.
    for (int y = top; y < bottom; ++y)
        for (int x = left; x <= right; ++x) {
            std::uint8_t ch = 0, a = 0;
            get_cell(x, y + 1, &ch, &a);
            put_cell(x, y, ch, a);
        }
    for (int x = left; x <= right; ++x) put_cell(x, bottom, ' ', attr);
}

void WindowKit::scroll_rect_down(int left, int top, int right, int bottom, std::uint8_t attr) {
    // Runs from the bottom up for the same reason; from the top down, the first row would be
    // copied into all the others.
    for (int y = bottom; y > top; --y)
        for (int x = left; x <= right; ++x) {
            std::uint8_t ch = 0, a = 0;
            get_cell(x, y - 1, &ch, &a);
            put_cell(x, y, ch, a);
        }
    for (int x = left; x <= right; ++x) put_cell(x, top, ' ', attr);
}

// Past the bottom row a viewport without the scroll flag keeps writing on its
// bottom row.
void WindowKit::window_put_char(Viewport& v, int ch) {
    auto next_row = [&] {
        v.column = v.left;
        if (++v.row > v.bottom) {
            v.row = v.bottom;
            if (v.scroll) scroll_rect_up(v.left, v.top, v.right, v.bottom, v.attr);
        }
    };
    if (ch == '\n') {
        next_row();
        return;
    }
    // The wrap waits for the next character, so text that exactly fills the bottom row does not
    // scroll the window, and a newline after a full row moves down one row, not two.
    if (v.column > v.right) next_row();
    put_cell(v.column, v.row, ch & 0xFF, v.attr);
    ++v.column;
}

// Takes page coordinates, not positions relative to the window, and does not limit them to the
// viewport.
void WindowKit::set_window_cursor(int x, int y) {
    current_viewport->column = x;
    current_viewport->row = y;
}

void WindowKit::format_output(const std::function<void(int)>& out, const char* format, va_list args) {
    char number[24];
    auto text = [&](const char* s) {
        for (; s && *s; ++s) out(static_cast<unsigned char>(*s));
    };
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            out(static_cast<unsigned char>(*p));
            continue;
        }
        // One letter follows the percent sign; widths and flags are not understood. "%5d" prints
        // "5d" and takes no argument, "%%" prints one percent sign, and a percent sign at the end
        // of the format is dropped.
        const char letter = *++p;
        if (letter == 0) break;
        switch (letter) {
        case 's': text(va_arg(args, const char*)); break;
        case 'c': out(va_arg(args, int) & 0xFF); break;
        case 'd': case 'D': std::snprintf(number, sizeof number, "%d", va_arg(args, int)); text(number); break;
        case 'u': case 'U': std::snprintf(number, sizeof number, "%u", va_arg(args, unsigned)); text(number); break;
        case 'x': std::snprintf(number, sizeof number, "%x", va_arg(args, unsigned)); text(number); break;
        // F, X and Y each take an int and print nothing: they set the attribute, column and row of
        // the current viewport, even when the text goes to a file. X is therefore not upper-case
        // hexadecimal as in printf.
        case 'F': current_viewport->attr = static_cast<std::uint8_t>(va_arg(args, int)); break;
        case 'X': current_viewport->column = va_arg(args, int); break;
        case 'Y': current_viewport->row = va_arg(args, int); break;
        default: out(static_cast<unsigned char>(letter)); break;
        }
    }
}

void WindowKit::window_printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    format_output([this](int ch) { window_put_char(*current_viewport, ch); }, format, args);
    va_end(args);
}

void WindowKit::window_or_file_printf(int handle, const char* format, ...) {
    va_list args;
    va_start(args, format);
    if (handle == 0) {
        format_output([this](int ch) { window_put_char(*current_viewport, ch); }, format, args);
    } else {
        std::string bytes;
        format_output([&bytes](int ch) {
            // A newline becomes carriage return and line feed in a file; the window branch passes
            // it on unchanged.
            if (ch == '\n') bytes.push_back('\r');
            bytes.push_back(static_cast<char>(ch));
        }, format, args);
        std::size_t done = 0;
        while (done < bytes.size()) {
            // write may take only part of the bytes, so the loop goes on from where it stopped. On
            // an error or a zero result the rest is dropped and the caller is not told.
            const ssize_t n = ::write(handle, bytes.data() + done, bytes.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
    }
    va_end(args);
}

void WindowKit::show_please_wait(bool on) {
    // Both texts are 13 characters long, so the blank one erases exactly what the other wrote in
    // columns 34 to 46.
    const char* text = on ? " Please wait " : "             ";
    for (int i = 0; i < 13; ++i) put_cell(34 + i, 24, text[i], on ? 0xF4 : status_attr);
    page_.present();
    if (on)
        for (int i = 0; i < 30; ++i) wait_retrace_start();
}

int WindowKit::wait_key() {
    for (;;) {
        update_clock();
        if (while_waiting) while_waiting();
        // Shown before the key test, so that the page is up to date even when a key is already
        // waiting; without a key, wait_frame keeps the loop from spinning.
        page_.present();
        if (page_.key_waiting()) return page_.read_key();
        page_.wait_frame();
    }
}

void WindowKit::update_clock() {
    const std::time_t now = clock_source ? clock_source() : std::time(nullptr);
    // Redraws only when the second has changed, so it can be called in tight loops such as the
    // window growth.
    if (now == clock_shown_) return;
    clock_shown_ = now;
    clock_blink_ = !clock_blink_;
    std::tm t{};
    localtime_r(&now, &t);
    char date[16] = {}, hours[8] = {};
    std::strftime(date, sizeof date, "%a %b %e", &t);  // the first ten characters of the time text
    std::strftime(hours, sizeof hours, "%H:%M", &t);
    // Position 2 of "12:34" is the colon; it is blanked at every other redraw.
    if (!clock_blink_) hours[2] = ' ';
    wait_retrace_start();
    // The clock has a viewport of its own, so drawing it in the middle of other output does not
    // move the text position of the current window.
    Viewport& v = clock_viewport_;
    // Ten characters from column 69 and, below, five from column 74 both end at column 78.
    v.column = 69; v.row = 0;
    for (int i = 0; i < 10 && date[i]; ++i) window_put_char(v, date[i]);
    v.column = 74; v.row = 1;
    for (int i = 0; i < 5; ++i) window_put_char(v, hours[i]);
}

void WindowKit::save_screen(int slot) {
    // There are two slots. The kit uses slot 0 for the screen that shutdown_window_kit restores,
    // so saving there in between replaces that screen.
    if (slot < 0 || slot > 1) return;
    slots_[slot].cells = page_.bytes();
    slots_[slot].cursor_column = page_.cursor_column();
    slots_[slot].cursor_row = page_.cursor_row();
}

void WindowKit::restore_screen(int slot) {
    if (slot < 0 || slot > 1) return;
    page_.bytes() = slots_[slot].cells;
    page_.set_cursor(slots_[slot].cursor_column, slots_[slot].cursor_row);
    page_.present();
}

void WindowKit::get_cursor(int& x, int& y) const { x = page_.cursor_column(); y = page_.cursor_row(); }

void WindowKit::set_cursor(int x, int y) {
    // -1 keeps the present column or row, so either can be set alone.
    page_.set_cursor(x == -1 ? page_.cursor_column() : x, y == -1 ? page_.cursor_row() : y);
}

void WindowKit::hide_cursor() {
    hidden_column_ = page_.cursor_column();
    hidden_row_ = page_.cursor_row();
    // Row 55 is below the page, which takes the cursor out of sight. Only one position is
    // remembered, so a second call before restore_cursor would store row 55 itself.
    page_.set_cursor(page_.cursor_column(), 55);
}

void WindowKit::restore_cursor() { page_.set_cursor(hidden_column_, hidden_row_); }
void WindowKit::set_cursor_shape(int start, int end) { page_.set_cursor_shape(start, end); }

int WindowKit::set_text_mode(int mode) {
    const int previous = text_mode_;
    // Only the number is recorded and the old one returned, so a caller can put it back later; the
    // page is not touched.
    text_mode_ = mode;
    return previous;
}

void WindowKit::clear_rect(int left, int top, int right, int bottom, std::uint8_t attr) {
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) put_cell(x, y, ' ', attr);
}

void WindowKit::fill_attribute(int left, int top, int right, int bottom, std::uint8_t attr) {
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) put_attribute(x, y, attr);
}

void WindowKit::set_background(int left, int top, int right, int bottom, std::uint8_t value) {
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            std::uint8_t a = 0;
            get_cell(x, y, nullptr, &a);
            // Keeps the low four bits, the character colour, and takes the high four from value:
            // 0x1F with 0x40 becomes 0x4F.
            put_attribute(x, y, (a & 0x0F) | (value & 0xF0));
        }
}

void WindowKit::clear_line_rest() {
    Viewport& v = *current_viewport;
    // The text position does not move, so output can go on at the start of the cleared part.
    for (int x = v.column; x <= v.right; ++x) put_cell(x, v.row, ' ', v.attr);
}

void WindowKit::clear_to_end() {
    Viewport& v = *current_viewport;
    clear_line_rest();
    clear_rect(v.left, v.row + 1, v.right, v.bottom, v.attr);
}

void WindowKit::push_dialog_state() {
    if (static_cast<int>(dialog_stack_.size()) >= kMaxDialogStates) return;
    // The scheme lives outside dialog, so it is copied in before the push; pop_dialog_state sets
    // it again from there. A push on a full stack is ignored.
    dialog.colours = scheme_;
    dialog_stack_.push_back(dialog);
}

void WindowKit::pop_dialog_state() {
    if (dialog_stack_.empty()) return;
    dialog = dialog_stack_.back();
    dialog_stack_.pop_back();
    scheme_ = dialog.colours;
}

}  // namespace vb
