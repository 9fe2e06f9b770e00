// The launcher: runs the league program and, between its runs, what it hands
// over by its exit status.
//
// The league program ends with its mode byte as the exit status: 3 hands the
// game in game.30 to the on-field game program, 6 the fantasy draft, 8 ends.
// The launcher runs `main` with the CD path; on 3 it runs the on-field
// stand-in and then `main` again (which posts the game at start-up); on 6 the
// draft stand-in (which starts a general-manager challenge) and then `main`
// again; on 8 it stops; on any other status it runs `main` again.
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace vb {

enum class LauncherStep { run_main, run_on_field_game, run_draft, stop };

// What follows a run of the league program that ended with this status.
LauncherStep step_after_main(int status);

// How a child program ended: exited with a status, or not (killed by a
// signal, or it could not be started at all).
struct ChildExit {
    bool exited = false;
    int status = 0;
};

// Runs program with the argument vector args (args[0] is the program's own
// name) and waits for it; no shell is involved.
using ChildRunner = std::function<ChildExit(const std::filesystem::path& program, const std::vector<std::string>& args)>;

// fork and execv of program, then waitpid.
ChildExit run_child_program(const std::filesystem::path& program, const std::vector<std::string>& args);

// Shown when the draft stand-in cannot be run.
constexpr const char* DRAFT_NOT_AVAILABLE = "The fantasy draft is not available.";

// A league program that keeps ending this many times in a row with a status
// that hands nothing over (nor ends) is not run again: it cannot get to its
// main menu, and starting it once more would only repeat that.
constexpr int LAUNCHER_UNEXPECTED_LIMIT = 5;

// The launcher's loop over the programs in dir (`main`, `onfield`, `draft`);
// the CD path is passed to each, and after it the options passed_on (the
// launcher's own --seed=N, which every program takes). Returns the
// launcher's exit status: 0 after status 8, 1 when the league program could
// not be run or ended abnormally.
int run_launcher(const std::filesystem::path& dir, const std::string& cd_path, const ChildRunner& run,
                 std::ostream& out, const std::vector<std::string>& passed_on = {});

}  // namespace vb
