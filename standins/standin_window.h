// The stand-ins' window: the screen kit of the league program (its fonts,
// sprite sets, main.pal and pointer) over a window of the stand-in's own, or
// over the headless display in a scripted run. A stand-in that finds no
// display does without it and tells the user on the terminal alone.
//
// A page of the window is a title, an optional line score, lines of text and
// a prompt at the foot; the stand-in redraws the page as its game goes on.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generic/state.h"
#include "main/shell/startup.h"
#include "platform/platform.h"

namespace vb {

// The line score as the window shows it: the two teams (visitors first),
// the runs of each inning shown ("" not yet played, "X" the home half left
// unplayed), the first inning shown and runs, hits and errors.
struct LineScoreView {
    std::array<std::string, 2> teams;
    int first_inning = 1;
    std::array<std::vector<std::string>, 2> innings;
    std::array<int, 2> runs{};
    std::array<int, 2> hits{};
    std::array<int, 2> errors{};
};

struct StandinPage {
    std::string title;
    std::optional<LineScoreView> score;
    std::vector<std::string> lines;
    std::string prompt;
};

// The line score shows at most this many innings (the last ones of a long
// game).
constexpr int WINDOW_INNINGS = 15;

// A prompt's text when the page waits for any key.
inline constexpr std::string_view PRESS_A_KEY = "PRESS A KEY TO GO ON";

class StandinWindow {
public:
    // Opens the window (or the headless display when the options ask for
    // it) with the kit read from state's program directory and CD. nullptr
    // when no display is there or the kit's files cannot be read (why goes
    // to log).
    static std::unique_ptr<StandinWindow> open(const PlatformOptions& options, ProgramState& state, std::ostream& log);
    // Over a platform and a program a test has set up (its fonts loaded).
    StandinWindow(std::unique_ptr<Platform> platform, ProgramState& state);

    Platform& platform() { return *platform_; }
    Program& program() { return *program_; }
    const Program& program() const { return *program_; }

    // Draws the page and shows it at once.
    void show(const StandinPage& page);
    // Waits for a key or a click (a key typed ahead counts): the key's
    // character in upper case, 0 for a click, -1 when the window was closed.
    int wait_for_key();
    // Lets time pass until the clock reads until (nothing is polled when it
    // already does), with the window kept up. A key or a click cuts it short
    // and is taken (false; also when the window was closed).
    bool pause_until(std::int64_t until);
    std::int64_t now_ms() const;

    // Every page shown, in order (headless traces).
    const std::vector<StandinPage>& pages() const { return pages_; }

private:
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<Program> program_;
    std::vector<StandinPage> pages_;
};

// Breaks text into upper-case lines of at most width pixels in the window's
// text font.
std::vector<std::string> wrap_window_text(const StandinWindow& window, std::string_view text, int width = 560);

// Runs what a stand-in shows in its window, then writes the last frame to
// frame_file when it is set and the display is headless (a scripted run's
// --frame), also when the script ran out first: false then, said on log under
// the program's name.
bool run_in_window(StandinWindow& window, const std::string& frame_file, std::string_view program, std::ostream& log,
                   const std::function<void()>& run);

// Without a window: asks the question on the terminal and gives the first
// letter typed in upper case, or 0 when there is no terminal to ask at or
// nothing was typed.
char ask_on_terminal(std::string_view question);

}  // namespace vb
