// The universe chooser (screen 42): the universes on the hard disk, or the
// prebuilt universes of the CD, in a scrolling list of ten rows; the user
// loads one, cancels, switches between the two sources or erases a universe
// from the hard disk. Also the two prompts that ask for a CD to be inserted.
//
// A universe is the directory teams30\<name>\ with its universe file
// <name>.m30 and the team files of its leagues.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "generic/records.h"
#include "generic/screen_types.h"
#include "generic/state.h"
#include "main/shell/shell.h"

namespace vb {

constexpr int UNIVERSE_CHOOSER_SCREEN = 42;
constexpr int UNIVERSE_CHOOSER_OVERLAY = 44;
// The pop-up's top left corner: the list, its scroll bar and the buttons all
// stand on it.
constexpr int UNIVERSE_CHOOSER_OVERLAY_X = 190;
constexpr int UNIVERSE_CHOOSER_OVERLAY_Y = 90;
constexpr int UNIVERSE_LIST_SIZE = 250;
constexpr int UNIVERSE_ROWS = 10;
constexpr int UNIVERSE_BAR_X = 410;
constexpr int UNIVERSE_BAR_TOP = 188;
constexpr int UNIVERSE_BAR_BOTTOM = 287;
constexpr int UNIVERSE_CURRENT_COLOUR = 99;

// The source of the list: the hard disk or the CD; 255 nothing chosen.
constexpr int SOURCE_HARD_DISK = 0;
constexpr int SOURCE_CD = 1;
constexpr int SOURCE_NONE = 255;

// Elements of screen 42.
constexpr int UNIVERSE_CD_BUTTON = 10;
constexpr int UNIVERSE_HD_BUTTON = 11;
constexpr int UNIVERSE_LOAD_BUTTON = 12;
constexpr int UNIVERSE_CANCEL_BUTTON = 13;
constexpr int UNIVERSE_ERASE_BUTTON = 14;
constexpr int UNIVERSE_ELEMENTS = 15;

// classics.lst on the CD: the entry count (32-bit signed, little-endian),
// then the 250 descriptions, then the 250 directory names.
constexpr std::size_t CLASSICS_LIST_BYTES = 4 + UNIVERSE_LIST_SIZE * 15 + UNIVERSE_LIST_SIZE * 13;
static_assert(CLASSICS_LIST_BYTES == 7004);

// The list, its scroll position and selection, and the source: kept between
// calls (every entry to the screen lists the hard disk again) in the program
// state's screen states.
struct UniverseList {
    std::array<FixedStr<15>, UNIVERSE_LIST_SIZE> description{};
    std::array<FixedStr<13>, UNIVERSE_LIST_SIZE> name{};
    int count = 0;
    int first = 0;
    int percent = 0;
    int selected = SOURCE_NONE;  // entry 0..249, 255 none
    int source = SOURCE_NONE;
};
UniverseList& universe_list(ProgramState& state);

const ScreenDescriptor& universe_chooser_screen();  // 42

// Fills the list from the source (0 hard disk, 1 CD) and returns the number
// of entries.
int build_universe_list(ProgramState& state, int source);

// Deletes every file of teams30\<name>\, then the directory. False when the
// name is not a valid DOS name or the directory is missing; nothing outside
// that directory is touched.
bool erase_universe_files(ProgramState& state, std::string_view name);

// Runs the chooser. The source byte is 255 unless an entry was chosen with
// "load": then it holds the entry's source and the buffers its description
// and directory name. Returns 0x4000 for "load" and "CANCEL", else the menu
// command that ended the chooser.
int choose_universe(ProgramState& state, std::string& name, std::string& description, int& source);

// The same for the program shell's universe switch (ShellState::choose_universe).
UniverseChoice choose_universe_for_shell(ProgramState& state);

// Asks for the other product's CD (the one with mako3 at its root): 1 when
// it is found, 0 when the user presses Esc or three tries fail.
int wait_for_other_cd(ProgramState& state);
// Asks for the program's own CD until the other product's CD is gone.
void wait_for_game_cd(ProgramState& state);
// The two prompts over a CD check of the caller's (tests).
int wait_for_other_cd_with(ProgramState& state, const std::function<bool()>& other_cd_present);
void wait_for_game_cd_with(ProgramState& state, const std::function<bool()>& other_cd_present);

}  // namespace vb
