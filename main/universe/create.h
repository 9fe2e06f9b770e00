// Universe creation (screen 39): the user names a new universe and its two
// leagues and starts it blank or as a copy of a universe of the hard disk
// or the CD. The new universe gets the first free numbered directory
// teams30\0 .. teams30\254.
#pragma once

#include <memory>
#include <string>

#include "generic/records.h"
#include "generic/screen_types.h"
#include "generic/state.h"

namespace vb {

constexpr int CREATE_UNIVERSE_SCREEN = 39;
constexpr int CREATE_UNIVERSE_COMMAND = 17;  // league menu item 1
constexpr int CREATE_UNIVERSE_PICTURE = 41;
constexpr int CREATE_UNIVERSE_DONE = 16;     // the result after a creation: the universe chooser next
constexpr std::uint64_t NEW_UNIVERSE_BYTES = 3114064;
constexpr int BLANK_UNIVERSE_YEAR = 1995;
constexpr int MAX_UNIVERSE_NUMBER = 254;

// Elements of screen 39.
constexpr int CREATE_FIELDS = 6;          // 0..5 the typed fields
constexpr int CREATE_BLANK_ROW = 6;
constexpr int CREATE_COPY_ROW = 7;
constexpr int CREATE_SOURCE = 8;
constexpr int CREATE_DONE_BUTTON = 9;
constexpr int CREATE_COPY_AREA = 10;
constexpr int CREATE_BLANK_AREA = 11;
constexpr int CREATE_ELEMENTS = 12;

// What the screen keeps while it runs (the screen's family in the program
// state's screen states).
struct NewUniverse {
    std::unique_ptr<UniverseRecord> record;
    std::string source_name;
    std::string source_description;
    int source_place = 0;  // 0 hard disk, 1 CD
    bool blank = true;
};
NewUniverse& new_universe(ProgramState& state);

const ScreenDescriptor& create_universe_screen();  // 39

// The three checks in order (disk space, a name, a source unless blank);
// shows the first failing one's message and returns false.
bool validate_new_universe(ProgramState& state, const NewUniverse& n);
// Creates the first free teams30\<k> (k 0..254) and names the record after
// it; false when every number is taken (nothing created).
bool make_universe_directory(ProgramState& state, UniverseRecord& record);
// Writes teams30\<new>\<new>.m30: the record itself for a blank universe;
// else the source's directory copied and its universe file with the new
// names and year. False when nothing was written.
bool write_new_universe(ProgramState& state, const NewUniverse& n);

// League menu item 1 (command 17): the screen's result.
int run_create_universe(ProgramState& state);

}  // namespace vb
