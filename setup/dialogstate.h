// The state of one mark-up dialog: what the renderer defined and what the
// field editor and the dialog loop work on. The window kit keeps the current
// one and a stack of saved ones, so that a dialog (the error box) can run over
// another.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vb {

inline constexpr int kMaxDialogFields = 63;
inline constexpr int kMaxDialogLines = 32;
inline constexpr int kMaxListEntries = 50;

// Field flags.
inline constexpr std::uint32_t FIELD_NO_ECHO = 0x8000;    // NE: shown as "*"
inline constexpr std::uint32_t FIELD_REQUIRED = 0x4000;   // NN
inline constexpr std::uint32_t FIELD_NO_CURSOR = 0x2000;  // MC
inline constexpr std::uint32_t FIELD_UPPER = 0x1000;      // UC
inline constexpr std::uint32_t FIELD_NO_CHECK = 0x0800;   // NV
inline constexpr std::uint32_t FIELD_DT = 0x0400;         // stored only
inline constexpr std::uint32_t FIELD_HEX = 0x0200;        // HX
inline constexpr std::uint32_t FIELD_GROUP = 0x0003;      // radio group

enum FieldKind : int { FIELD_BUTTON = 0, FIELD_TEXT = 1, FIELD_NUMBER = 2, FIELD_MEMO = 3 };

struct CellRect {
    int right = 0, left = 0, top = 0, bottom = 0;
};

struct DialogField {
    char hot_key = 0;
    std::uint32_t flags = 0;
    int enter = 0, down = 0, up = 0, left = 0, right = 0;
    int partner = 0;
    int link = 0;
    int start = 0, end = 0;  // the extent's columns
    int row = 0;
    int input_start = 0;
    int length = 0;
    int kind = FIELD_BUTTON;
    int cursor_column = 0, cursor_row = 0;
    bool defined = false;
    // The value bound by the caller before rendering: a text buffer of
    // text_capacity bytes (at least length + 1), or a 32-bit integer.
    char* text = nullptr;
    std::size_t text_capacity = 0;
    std::int32_t* number = nullptr;
};

// The colour scheme chosen before a window is opened, in the order in which
// the scheme setters assign it.
struct ColourScheme {
    std::uint8_t base = 0x10;
    std::uint8_t interior = 0x1F;
    std::uint8_t a = 0x1B;
    std::uint8_t b = 0x1B;
    std::uint8_t frame = 0x1F;
    std::uint8_t shadow = 0x07;
    std::uint8_t c = 0x1E;
    std::uint8_t d = 0x70;
    std::uint8_t e = 0x7E;
    std::uint8_t f = 0x71;
    std::uint8_t g = 0x3F;
    std::uint8_t h = 0x31;
    std::uint8_t i = 0x1C;
    std::uint8_t j = 0x74;
};

struct DialogState {
    int x = 0, y = 0, style = 0;
    int lines = 0;
    std::array<int, kMaxDialogLines + 1> widths{};  // lines 1 to 32
    int widest = 0;
    int defining = 0;      // the field being defined, 0 none
    int last_field = 0;    // the last number given by FD
    int escape_field = 0;
    int validating = 0;
    int groups = 0;
    bool memo = false;
    bool scroll = false;
    CellRect memo_area, scroll_area, arrow_up, arrow_down;
    int chosen = 0;
    std::array<int, 4> selection{};  // radio groups 1 to 3
    std::array<DialogField, kMaxDialogFields + 1> fields{};

    // The loop.
    int focused = 1;
    int result = 0;
    bool moved = false;  // the last call told the caller of a move
    // The memo's text cursor (column and row in the text) and its first shown row.
    int memo_column = 0, memo_row = 0, memo_top = 0;
    // The scroll list.
    const char* const* items = nullptr;
    int item_count = 0;
    int selected = 0;
    int top = 0;

    ColourScheme colours;
};

}  // namespace vb
