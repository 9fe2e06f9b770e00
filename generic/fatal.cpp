#include "generic/fatal.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/dosfs.h"

namespace vb {

namespace {

// The text as it goes to the terminal: a byte that is not printable (a path
// may carry a name read from a file) is shown as '?', so no control sequence
// reaches the terminal.
std::string printable(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u != '\n' && (u < 0x20 || u >= 0x7F)) c = '?';
    }
    return out;
}

bool headless_run(const ProgramState& state) { return state.headless || ::isatty(STDIN_FILENO) == 0; }

void wait_for_key(const ProgramState& state) {
    if (headless_run(state)) return;
    for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar()) {
    }
}

// The message goes to the terminal the program was started from; the window,
// sound and pointer go away with the process.
[[noreturn]] void print_and_exit(const ProgramState& state, const std::string& message) {
    std::fputs(printable(message).c_str(), stdout);
    std::fflush(stdout);
    wait_for_key(state);
    std::exit(FATAL_EXIT_STATUS);
}

}  // namespace

std::string fatal_message_text(std::string_view text, bool out_of_memory) {
    std::string out = "\nSYSTEM ERROR";
    if (out_of_memory) {
        out += "\n\nNot Enough Memory Available\n";
    } else {
        out += "\n\n Unable to access file '";
        out += text;
        out += "'\n";
    }
    return out;
}

void fatal_error(ProgramState& state, std::string_view text, bool out_of_memory) {
    if (state.fatal_handler) {
        state.fatal_handler(std::string(text), out_of_memory);
        // A handler must not return; one that does still ends the program.
        std::exit(FATAL_EXIT_STATUS);
    }
    print_and_exit(state, fatal_message_text(text, out_of_memory));
}

void no_mouse_exit(ProgramState& state) {
    if (state.fatal_handler) {
        state.fatal_handler(std::string(NO_MOUSE_MESSAGE), false);
        std::exit(FATAL_EXIT_STATUS);
    }
    print_and_exit(state, std::string(NO_MOUSE_MESSAGE));
}

bool debug_log(ProgramState& state, std::string_view message) {
    const auto path = resolve_dos_path(state.program_dir, "debug.txt");
    if (path.empty()) return false;
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) return false;
    const std::string line = std::string(message) + " \n";
    const bool ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace vb
