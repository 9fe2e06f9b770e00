// The program shell's state: what the league program keeps beside the
// records while it runs its main menu (the CD argument, the user team's
// loaded flag, the count of human-managed teams, the team selection list),
// and the helpers every shell screen reaches it through.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "generic/runner.h"
#include "generic/state.h"
#include "main/shell/help.h"

namespace vb {


// Where a universe chosen in the universe chooser lies.
enum UniverseSource : int { UNIVERSE_ON_DISK = 0, UNIVERSE_ON_CD = 1, UNIVERSE_ON_CD2 = 2, UNIVERSE_NONE = 3 };

struct UniverseChoice {
    int source = UNIVERSE_NONE;
    std::string name;
    int result = RESULT_STAY;  // the chooser's own result
};

// What the modal dialogs of the shell keep while one of them runs.
struct HelpViewerState {
    HelpText text;  // display and jumps read the same lines, cut once when read
    int top = 0;
    int percent = 0;
};
struct ChooserState {
    bool divided = true;
    std::array<u8, 48> team{};  // team code of each button, 255 none
    std::array<bool, 48> human{};
    std::string prompt;
    // Marking: the wanted count, the codes marked in order and their number.
    int wanted = 0;
    std::array<u8, 60> marked{};
    int marked_count = 0;
};
struct PrintChoiceState {
    bool to_file = false;
    std::string name;
};
struct CardState {
    const TeamRecord* team = nullptr;
    int slot = 0;
    int overlay = 0;
    bool ratings = false;  // the block switch: the ratings in force instead of the view
};

struct StrategyClipsState {
    int top = 0;
    int percent = 0;
    int pending = 255;  // the clip chosen at the previous call, 255 none
};

struct ShellState {
    int argument_count = 0;
    std::string cd_argument;
    bool user_team_loaded = false;
    int human_team_count = 0;
    std::array<u8, 60> team_selection{};
    // The universe chooser (screen 42, built with the universe screens); by
    // default it is not available and chooses nothing.
    std::function<UniverseChoice(ProgramState&)> choose_universe;
    // Every "NOT AVAILABLE YET" box shown, by the name of what was asked for
    // (headless traces).
    std::vector<std::string> not_available_log;

    HelpViewerState help;
    ChooserState chooser;
    PrintChoiceState print;
    CardState card;
    StrategyClipsState clips;
    int video_frames_shown = 0;  // frames the last video showed
    // What came back from a hand-over (a game's final score, a draft that is
    // not there yet): told in a message box once the main menu is up.
    std::array<std::string, 2> handed_back{};
};

inline ShellState& shell_of(ProgramState& state) { return *state.runner->shell; }
inline ScreenRunner& runner_of(ProgramState& state) { return *state.runner; }

// A two-line message box over the current screen (the kit's box, waiting).
void shell_message(ProgramState& state, std::string_view line1, std::string_view line2);

}  // namespace vb
