// Start-up and shut-down of the league program: everything main keeps for
// its run (fonts, sprite sets, runner state, menu bar, sound, the kit and the
// screen runner over the platform), the start-up in its fixed order, the menu
// loop and the shut-down whose mode byte is the exit status.
#pragma once

#include <cstdint>
#include <optional>

#include <memory>
#include <string>
#include <vector>

#include "generic/font.h"
#include "generic/menubar.h"
#include "generic/runner.h"
#include "generic/sound.h"
#include "generic/sprites.h"
#include "generic/state.h"
#include "main/shell/shell.h"

namespace vb {

class Platform;

struct Program {
    Platform& platform;
    ProgramState& state;
    FontTables fonts;
    SpriteSets sprites;
    RunnerState runner_state;
    MenuBar menus;
    Sound sound;
    ShellState shell;
    std::unique_ptr<Kit> kit;
    std::unique_ptr<ScreenRunner> runner;
    // Every message box shown (its lines joined by "/") and every screen
    // entered, in order (headless traces).
    std::vector<std::string> boxes;
    std::vector<int> screens;
    // The random seed of the run when one is given (--seed=N); otherwise the
    // start-up seeds from the time of day.
    std::optional<std::uint32_t> seed;

    Program(Platform& platform, ProgramState& state);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
};

// Start-up, in this order: the CD argument, the team selection list, the
// random seed, system.30, the hardware (vintage.cfg, sound, joysticks), the
// fonts and standing sprite sets, main.pal, the pointer, the universe.
void start_up(Program& program, int argument_count, const std::string& cd_argument);
// The final score ("VISITORS 3, HOME 5") of a game played to its end and
// left in game.30 by the on-field game program; nullopt for none.
std::optional<std::string> final_score_of_handed_back_game(const ProgramState& state);
// Saves the user team, the universe and system.30 (intro seen, the mode),
// fades out unless a game is handed over; returns the mode.
int shut_down(Program& program);
// start_up, the main menu, shut_down: the exit status.
int run_program(Program& program, int argument_count, const std::string& cd_argument);

}  // namespace vb
