// Printing a screen: the print pop-up (screen 72) asks for the printer or a
// text file, and the screen printer renders the current screen's texts into a
// page of 34 rows of 80 characters under the heading rows of a layout and
// writes it. The printer is a spool file in the program's directory.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "generic/screen_types.h"
#include "generic/state.h"

namespace vb {

constexpr int PRINT_SCREEN = 72;
constexpr int PAGE_ROWS = 34;
constexpr int PAGE_COLUMNS = 80;  // columns 0..78 hold text, byte 79 ends the row
// Pages sent to the printer are appended to this file of the program's
// directory, one after another.
inline constexpr std::string_view PRINTER_SPOOL_FILE = "lpt1.txt";

using PrintPage = std::array<std::array<char, PAGE_COLUMNS>, PAGE_ROWS>;

const ScreenDescriptor& print_screen();

// 256 when DONE was chosen (out_name "" for the printer, else the file name,
// "SCREEN" when the field was left empty), 0x4000 when cancelled, or a menu
// command the caller passes on.
int ask_print_destination(ProgramState& state, std::string& out_name);

// Renders the current screen under layout's heading rows into page.
void render_screen_page(ProgramState& state, int layout, PrintPage& page);
// Renders and writes: name "" to the printer spool, else <name>.TXT in the
// program's directory (replaced). A name that is no DOS name writes nothing.
void print_screen_text(ProgramState& state, int layout, std::string_view name);

}  // namespace vb
