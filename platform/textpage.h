// The 80 x 25 text page of the text-mode programs: 4000 bytes in the DOS
// layout (for the cell at column c, row r: the character at 160 r + 2 c in
// code page 437, then its attribute with the background in the high four bits
// and the foreground in the low four; blinking is off, so backgrounds 8 to 15
// are bright colours), a hardware cursor, and the keyboard as the DOS runtime
// delivers it: one byte a key, an extended key as 0 followed by its scan code.
//
// Two presenters: the headless page of the tests, whose keys come from a
// script, and the terminal page (text_terminal.cpp), which shows the cells
// through ncurses.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vb {

namespace textkeys {
// Plain keys.
inline constexpr int BACKSPACE = 8;
inline constexpr int TAB = 9;
inline constexpr int ENTER = 13;
inline constexpr int ESCAPE = 27;
// Scan codes that follow a 0 byte.
inline constexpr int SHIFT_TAB = 0x0F;
inline constexpr int ALT_I = 0x17;
inline constexpr int F1 = 0x3B;  // F1 to F10 are 0x3B to 0x44
inline constexpr int F10 = 0x44;
inline constexpr int HOME = 0x47;
inline constexpr int UP = 0x48;
inline constexpr int PGUP = 0x49;
inline constexpr int LEFT = 0x4B;
inline constexpr int RIGHT = 0x4D;
inline constexpr int END = 0x4F;
inline constexpr int DOWN = 0x50;
inline constexpr int PGDN = 0x51;
inline constexpr int INSERT = 0x52;
inline constexpr int DELETE = 0x53;
inline constexpr int F11 = 0x85;
inline constexpr int F12 = 0x86;
}  // namespace textkeys

// What read_key gives when no key can come any more (the end of a script, a
// closed terminal).
inline constexpr int kNoMoreKeys = -1;

class TextPage {
public:
    static constexpr int kColumns = 80;
    static constexpr int kRows = 25;
    static constexpr int kBytes = kColumns * kRows * 2;

    virtual ~TextPage() = default;

    std::array<std::uint8_t, kBytes>& bytes() { return cells_; }
    const std::array<std::uint8_t, kBytes>& bytes() const { return cells_; }
    // The two bytes of a cell, or null outside the page.
    std::uint8_t* cell(int column, int row);
    const std::uint8_t* cell(int column, int row) const;
    std::uint8_t char_at(int column, int row) const;
    std::uint8_t attr_at(int column, int row) const;
    // The characters of a row from a column on, as text (no conversion).
    std::string text_at(int column, int row, int length) const;

    // The hardware cursor; a row outside the page hides it.
    void set_cursor(int column, int row) { cursor_column_ = column; cursor_row_ = row; }
    int cursor_column() const { return cursor_column_; }
    int cursor_row() const { return cursor_row_; }
    void set_cursor_shape(int start, int end) { shape_start_ = start; shape_end_ = end; }
    int cursor_shape_start() const { return shape_start_; }
    int cursor_shape_end() const { return shape_end_; }

    // Shows the cells as they are now.
    virtual void present() {}
    // Waits for the next key byte; kNoMoreKeys when none can come.
    virtual int read_key() = 0;
    // A key byte is waiting.
    virtual bool key_waiting() = 0;
    // Puts a key byte back in front of the waiting ones.
    void push_back_key(int key) { pushed_.push_front(key); }
    // Drops the keys typed ahead.
    virtual void discard_keys() { pushed_.clear(); }
    // Waits about one display frame (70 Hz).
    virtual void wait_frame() {}

protected:
    bool take_pushed(int& key);
    std::deque<int> pushed_;

private:
    std::array<std::uint8_t, kBytes> cells_{};
    int cursor_column_ = 0;
    int cursor_row_ = 0;
    int shape_start_ = 6;
    int shape_end_ = 7;
};

// The page of the tests. Scripted keys are typed one at a time, each only when
// the program waits for a key, so discarding the keys typed ahead (window
// openings, list moves, the error box) never eats a scripted key: a script
// waits for each screen state instead of racing it. A hook can look at the
// page each time before a key is typed.
class HeadlessTextPage final : public TextPage {
public:
    HeadlessTextPage() = default;
    explicit HeadlessTextPage(std::vector<int> script) : script_(script.begin(), script.end()) {}

    // Adds keys to the script: plain characters, or the pair (0, scan code).
    void type(const std::vector<int>& keys) { script_.insert(script_.end(), keys.begin(), keys.end()); }
    void type_text(const std::string& text);
    void type_extended(int scan) { script_.push_back(0); script_.push_back(scan); }

    int read_key() override;
    // A scripted key is always ready; after the script read_key says kNoMoreKeys.
    bool key_waiting() override { return true; }
    void present() override { ++presents_; }

    std::function<void(const TextPage&)> before_key;
    int keys_read() const { return keys_read_; }
    int presents() const { return presents_; }
    std::size_t keys_left() const { return script_.size(); }

private:
    std::deque<int> script_;
    int keys_read_ = 0;
    int presents_ = 0;
    bool last_was_zero_ = false;
};

// The page shown on the terminal through ncurses: 16 colours as colour pairs
// where the terminal has them, the code page drawn as Unicode, keys decoded to
// the DOS codes. The terminal is put back on destruction and on the signals
// that end a program. Null when the terminal cannot be set up.
std::unique_ptr<TextPage> open_terminal_text_page();

// The Unicode character drawn for a code page 437 character.
char32_t cp437_to_unicode(std::uint8_t ch);

}  // namespace vb
