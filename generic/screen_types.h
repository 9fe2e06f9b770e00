// The types every screen is described and drawn with: the screen descriptor
// with its pictures, elements, element data words and callbacks, the text
// style that a text callback fills, the screen runner's state, and the Kit,
// the context that the screen kit's drawing and dialogs work in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/display.h"

namespace vb {

struct ProgramState;
class Platform;
class Screen;
class Clock;
struct FontTables;
struct SpriteSets;

// ---- text style ----

// The five bytes a text callback fills (the element drawing clears them first).
struct TextStyle {
    u8 font = 0;    // 0..3 a bitmap font; 128 + n sprite font n (0..11)
    u8 colour = 0;  // text colour of a bitmap font
    u8 shadow = 0;  // shadow colour of a bitmap font, 255 none
    u8 align = 0;   // 0 left edge, 1 centre, 2 right edge; bit 7: top-aligned text field
    u8 extra = 0;   // reserved, 0
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};
static_assert(sizeof(TextStyle) == 5);

constexpr u8 SPRITE_FONT_BIT = 0x80;
constexpr u8 NO_SHADOW = 255;
constexpr u8 ALIGN_LEFT = 0;
constexpr u8 ALIGN_CENTRE = 1;
constexpr u8 ALIGN_RIGHT = 2;
constexpr u8 ALIGN_TOP_FLAG = 0x80;  // text fields: top-aligned instead of vertically centred

// ---- screen descriptor ----

// (kind, data index): kind 1 a full-screen picture whose number is the data
// word at the index; kind 2 nothing is loaded (pop-ups); kind 0 ends the list.
struct ScreenPicture {
    std::int16_t kind = 0;
    std::int16_t data_index = 0;
};

// (type, data index): type 5 a row of cells, 6 a text field, 7 a button; type 0
// ends the list. Elements are numbered from 0 in list order.
struct ScreenElement {
    std::int16_t type = 0;
    std::int16_t data_index = 0;
};

// The element table of a screen with a fixed layout: N elements (and the
// end marker), each with its six data words after the picture word, built
// once.
template <std::size_t N>
struct FixedElementTables {
    std::array<ScreenElement, N + 1> elements{};
    std::array<std::uint16_t, 1 + 6 * N> data{};

    explicit FixedElementTables(std::uint16_t picture) { data[0] = picture; }
    // Element e: its type and data words w0, y, x, width, height, w5.
    void put(int e, std::int16_t type, std::uint16_t w0, int x, int y, int w, int h, std::uint16_t w5) {
        const int at = 1 + 6 * e;
        elements[static_cast<std::size_t>(e)] = {type, static_cast<std::int16_t>(at)};
        const std::uint16_t d[6] = {w0, static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(x),
                                    static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h), w5};
        for (int i = 0; i < 6; ++i) data[static_cast<std::size_t>(at + i)] = d[i];
    }
};

constexpr int PICTURE_FULL_SCREEN = 1;
constexpr int PICTURE_NONE = 2;

constexpr int ELEMENT_ROW = 5;
constexpr int ELEMENT_FIELD = 6;
constexpr int ELEMENT_BUTTON = 7;

// Element data words, from the element's data index:
//   w0 fill colour (0xFFFF: restore the clean background) / button kind
//      (0 bar button, 1 bevel box, 2 framed box)
//   w1 top, w2 left, w3 width, w4 height
//   w5 highlighted fill colour (0xFFFF: background) / button: inset of the
//      framed box's inner frame
//   w6 (rows) number of cells - 1, w7 (rows) data index of the cells'
//      right-edge table
constexpr std::uint16_t RESTORE_BACKGROUND = 0xFFFF;
constexpr int BUTTON_BAR = 0;
constexpr int BUTTON_BEVEL = 1;
constexpr int BUTTON_FRAMED = 2;

// Draws what the screen adds to its pictures and elements.
using ScreenDrawCallback = void (*)(ProgramState& state);
// Fills the text and style of one element (cell index: the column of a row;
// 0 for fields and buttons). Style and text arrive cleared.
using ScreenTextCallback = void (*)(ProgramState& state, int element, int cell, TextStyle& style,
                                    std::string& text);
// Handles one event; a result with bit 0x4000 stays on the screen.
using ScreenKeyCallback = int (*)(ProgramState& state, int event);

// One screen of the screen table. The data span stands for the data pointer
// and the pointer to its last word.
// A column header of a list: the text the screen's picture carries above
// cell `cell` of row element `element` (right-aligned over the cell when
// `right` is set), so that it stands where the column's texts are drawn.
struct ColumnHeader {
    std::int16_t element = 0;
    std::int16_t cell = 0;
    std::string_view text;
    bool right = false;
};

struct ScreenDescriptor {
    std::span<const ScreenPicture> pictures;   // ended by kind 0 (or the span's end)
    std::span<const ScreenElement> elements;   // ended by type 0 (or the span's end)
    std::span<const std::uint16_t> data;       // element geometry and picture numbers
    ScreenDrawCallback draw = nullptr;
    ScreenTextCallback text = nullptr;
    ScreenKeyCallback key = nullptr;
    std::span<const ColumnHeader> headers{};   // the lists' column headers, drawn into the picture
};

// Number of elements: the entries before the type-0 end mark.
int element_count(const ScreenDescriptor& descriptor);

// ---- screen runner state ----

constexpr int NO_SCREEN = 255;
constexpr int NO_ELEMENT = 255;
constexpr int NO_CELL = 255;
constexpr int NO_PALETTE = 255;

// Stat views, set by F2, F3, F4 and the Opt menu.
constexpr int STAT_VIEW_HISTORICAL = 0;
constexpr int STAT_VIEW_SIMULATED = 1;
constexpr int STAT_VIEW_CAREER = 2;

// One instance; the program is single-threaded.
// One thing the kit drew, told to the drawing trace: a picture loaded (its
// number; an overlay with its place in rect), an element's box or cell drawn
// (rect), the text of an element's cell (rect the cell, box the text's drawn
// box, whole the text before it was cut to the cell's width), or any text
// drawn (rect's top and left the row and column it was drawn at, box what it
// covers; into the second buffer or the back buffer), or a scroll bar with its
// arrows (rect; number 1 the vertical bar, 2 the horizontal one).
struct DrawTraceEvent {
    enum class Kind { picture, overlay, element, element_text, text, scroll_bar };
    Kind kind = Kind::text;
    int number = -1;  // picture or overlay number; element index
    int cell = 0;
    Rect rect{};
    Rect box{};
    bool second_buffer = false;
    std::string_view text{};
    std::string_view whole{};
};

struct RunnerState {
    const ScreenDescriptor* current = nullptr;  // current descriptor
    int screen_number = NO_SCREEN;              // current screen number
    // Current element (the "current item"): an element index, NO_ELEMENT, or a
    // scroll command code 0xFFF6..0xFFFF left by a press on a scroll bar.
    int current_element = NO_ELEMENT;
    int current_cell = NO_CELL;
    int stat_view = STAT_VIEW_HISTORICAL;
    unsigned previous_buttons = 0;  // the click detector's button state of the previous poll
    // A press that closed a message box: until its button is released the
    // screen sees neither a held button nor, at the release, a click.
    bool press_taken = false;
    bool element_hit = false;       // the hit test found an element
    bool present_needed = false;    // set by any element drawing
    int palette_index = NO_PALETTE; // palette index in force
    bool faded_out = false;
    Palette palette{};              // 256 x (red, green, blue), each 0..63
    // Told what is drawn where (null: nothing is told); layout checks record it.
    std::function<void(const DrawTraceEvent&)> draw_trace{};
};

// ---- the kit's context ----

// What the screen kit draws and waits with. The platform gives the screen
// buffers, the pointer, the key buffer and the clock; the state is passed to
// the screens' callbacks.
struct Kit {
    Platform& platform;
    FontTables& fonts;
    SpriteSets& sprites;
    RunnerState& runner;
    ProgramState* state = nullptr;
    // The screen table (screen n is entry n), for select_screen_elements.
    std::span<const ScreenDescriptor> screens{};
    // Keeps the background music going; called on every turn of a waiting loop.
    std::function<void()> keep_music_going{};
    // Told the three lines of every message box shown (headless traces).
    std::function<void(std::string_view, std::string_view, std::string_view)> message_box_shown{};

    Screen& screen() const;
    Clock& clock() const;
};

// One turn of a waiting loop: takes in the user's input, keeps the music
// going and sleeps a millisecond through the clock.
void kit_wait_turn(Kit& kit);
// Waits until no mouse button is held (or the window is closed), keeping
// the music going.
void wait_for_button_release(Kit& kit);

}  // namespace vb
