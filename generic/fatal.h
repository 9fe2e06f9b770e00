// The two exits for conditions the program cannot go on from, and the
// developer log.
//
// A file that a loader cannot do without, or memory that runs out, ends the
// program through fatal_error: it prints the system's message on the terminal,
// waits for a key (not in a headless run) and exits with status 8, the status
// that tells the launcher to stop. A missing mouse driver has its own message.
// Nothing is saved on these paths.
#pragma once

#include <string>
#include <string_view>

#include "generic/state.h"

namespace vb {

constexpr int FATAL_EXIT_STATUS = 8;

// The three lines printed when no mouse driver answers.
constexpr std::string_view NO_MOUSE_MESSAGE =
    "\nSYSTEM ERROR: A mouse driver is not present.\n"
    "Check your autoexec.bat file for mouse driver installation.\n"
    "For example: C:\\MOUSE\\MOUSE.EXE\n";

// The text fatal_error prints: "\nSYSTEM ERROR", then "\n\nNot Enough Memory
// Available\n" when out_of_memory is set, else "\n\n Unable to access file
// '<text>'\n".
std::string fatal_message_text(std::string_view text, bool out_of_memory);

// Ends the program. With state.fatal_handler set it is called with the text
// and the flag and decides what happens (tests throw from it); otherwise the
// message is printed, a key is awaited unless the run is headless (the state
// says so, or stdin is not a terminal) and the process exits with status 8.
[[noreturn]] void fatal_error(ProgramState& state, std::string_view text, bool out_of_memory);

// Ends the program when the mouse driver is missing: NO_MOUSE_MESSAGE, a key
// unless headless, status 8. A fatal_handler that is set receives
// NO_MOUSE_MESSAGE as its text, with the out-of-memory flag clear.
[[noreturn]] void no_mouse_exit(ProgramState& state);

// Appends the message, a blank and a line end to debug.txt in the program's
// directory. False when the log cannot be opened.
bool debug_log(ProgramState& state, std::string_view message);

}  // namespace vb
