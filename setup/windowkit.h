// The text-mode window kit of the setup program's sound dialogs: framed
// windows that grow out of their centre and give back what lay under them
// when closed, output into viewports with wrapping and scrolling, formatted
// output, the clock in the top right corner, "Please wait", two screen slots
// and the stack of saved dialog states. All of it works on a TextPage; cells
// outside the page are never written.
#pragma once

#include <array>
#include <cstdarg>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "platform/textpage.h"
#include "setup/dialogstate.h"

namespace vb {

inline constexpr int kMaxWindows = 32;
inline constexpr int kMaxDialogStates = 16;
inline constexpr int kFieldBufferSize = 8448;
inline constexpr int kFieldBufferCleared = 8192;

struct Viewport {
    int right = 79, left = 0, top = 0, bottom = 24;
    int column = 0, row = 0;
    std::uint8_t attr = 10;
    bool scroll = true;
};

// Moves four edges towards their targets so that all arrive together after as
// many steps as the largest distance (a line-drawing interpolation).
struct WindowGrowth {
    bool started = false;
    int largest = 0;
    int counter = 0;
    std::array<int, 4> distance{}, sign{}, accumulator{};
};
// Returns 1 after a step, 0 when the growth is over.
int step_window_growth(int current[4], const int target[4], WindowGrowth& growth);

class WindowKit {
public:
    explicit WindowKit(TextPage& page);

    TextPage& page() { return page_; }

    void init_window_kit();
    void shutdown_window_kit();

    // The scheme setters (blue, magenta, red), and the window operations.
    void set_blue_scheme();
    void set_magenta_scheme();
    void set_red_scheme();
    const ColourScheme& scheme() const { return scheme_; }
    // Returns false, opening nothing, when 32 windows are open.
    bool open_window(int left, int top, int width, int height, bool title_bar);
    bool open_blue_window(int left, int top, int width, int height, bool title_bar);
    bool open_magenta_window(int left, int top, int width, int height, bool title_bar);
    bool open_red_window(int left, int top, int width, int height, bool title_bar);
    void close_window();
    void close_all_windows();
    int open_windows() const { return static_cast<int>(windows_.size()); }

    void put_cell(int x, int y, int ch, int attr);  // -1 keeps
    void put_attribute(int x, int y, int attr);
    void get_cell(int x, int y, std::uint8_t* ch, std::uint8_t* attr) const;

    Viewport& full_screen() { return full_; }
    Viewport* current_viewport = nullptr;
    void window_put_char(Viewport& viewport, int ch);
    void set_window_cursor(int x, int y);
    void window_printf(const char* format, ...);
    // Into the current viewport, or, when handle is not 0, into that file
    // descriptor with line feeds written as carriage return and line feed.
    void window_or_file_printf(int handle, const char* format, ...);
    void format_output(const std::function<void(int)>& out, const char* format, va_list args);

    void show_please_wait(bool on);
    // A key byte; the clock runs while it waits, and so does while_waiting
    // (the sound of a driver test is kept going there).
    int wait_key();
    std::function<void()> while_waiting;
    void update_clock();
    // The clock's time (tests fix it); the runtime's time when empty.
    std::function<std::time_t()> clock_source;

    // Whole page and hardware cursor; slots 0 and 1.
    void save_screen(int slot);
    void restore_screen(int slot);

    void get_cursor(int& x, int& y) const;
    void set_cursor(int x, int y);
    void hide_cursor();
    void restore_cursor();
    void set_cursor_shape(int start, int end);
    int set_text_mode(int mode);

    void clear_rect(int left, int top, int right, int bottom, std::uint8_t attr);
    void fill_attribute(int left, int top, int right, int bottom, std::uint8_t attr);
    void set_background(int left, int top, int right, int bottom, std::uint8_t value);
    void clear_line_rest();
    void clear_to_end();
    void scroll_rect_up(int left, int top, int right, int bottom, std::uint8_t attr);
    void scroll_rect_down(int left, int top, int right, int bottom, std::uint8_t attr);

    void wait_retrace_start() { page_.wait_frame(); }
    void wait_frame() { page_.wait_frame(); }

    // The dialog being worked on, and the stack of saved ones: a push beyond
    // 16 and a pop of an empty stack change nothing.
    DialogState dialog;
    void push_dialog_state();
    void pop_dialog_state();
    int saved_dialog_states() const { return static_cast<int>(dialog_stack_.size()); }

    // The text buffer of the field being edited (the memo's rows).
    std::vector<char>& field_buffer() { return field_buffer_; }
    // Program-wide insert mode of the field editor.
    bool insert_mode = false;

    std::uint8_t desktop_attr = 0x78;
    std::uint8_t status_attr = 0x71;
    std::uint8_t extra_a = 0x40;
    std::uint8_t extra_b = 0x4C;

private:
    struct SavedWindow {
        CellRect area;  // the saved area, shadow included
        std::vector<std::uint8_t> buffer;  // 4-byte header, then the cells row by row
        Viewport viewport;
        Viewport* previous_viewport = nullptr;
    };
    void draw_frame(const CellRect& r, bool double_line, bool shadow);

    TextPage& page_;
    Viewport full_;
    Viewport clock_viewport_{79, 40, 0, 1, 40, 0, 0x71, false};
    ColourScheme scheme_;
    std::vector<SavedWindow> windows_;
    struct Slot {
        std::array<std::uint8_t, TextPage::kBytes> cells{};
        int cursor_column = 0, cursor_row = 0;
    };
    std::array<Slot, 2> slots_{};
    std::vector<DialogState> dialog_stack_;
    std::vector<char> field_buffer_;
    std::time_t clock_shown_ = -1;
    bool clock_blink_ = false;
    int hidden_column_ = 0, hidden_row_ = 0;
    int text_mode_ = 3;
};

}  // namespace vb
