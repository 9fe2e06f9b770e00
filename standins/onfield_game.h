// The on-field game stand-in: plays the game that the league program handed
// over in game.30 with our own engine and hands it back.
//
// The league program leaves a game set up in game.30 (teams, line-ups,
// starting pitchers, park and options as the user arranged them) and ends
// with status 3. The stand-in reads that record, loads the universe and the
// two teams it names (game +7995, +7977, +7986), plays the game from its
// current half inning to its end, fills what the on-field game program hands
// back (line score, box-score blocks, the players' conditions at the end in
// box counter 6, the pitchers on the mound and the innings), marks the game
// finished (+8255 = 1) and writes game.30 back. At the next start the league
// program posts it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "generic/state.h"
#include "main/engine/gamerec.h"

namespace vb {

// What the user chose to do with the handed-over game.
enum class FieldChoice {
    play,     // play it to its end and hand it back finished
    save,     // keep it for later as a saved game of the universe
    abandon,  // leave it unplayed; nothing is posted
};

struct FieldOutcome {
    bool ok = false;
    std::string text;    // the result shown to the user, or why nothing was played
    std::string saved;   // file name of the saved game (save only)
};

// Reads game.30 of program_dir. nullopt when it is missing or not a whole
// game record.
std::optional<GameState> read_handed_over_game(const std::filesystem::path& program_dir);

// Loads the universe named by the game (or, when the game names none, the one
// of system.30) and the two game teams into the game team buffers, selects
// their leagues and sets the park's fences. False with a reason when a record
// cannot be read; the state then holds nothing of the game.
bool load_game_records(ProgramState& state, GameState& game, std::string& error);

// Plays the game on state.game from the half inning it stands at (half
// innings already played: +8111) to its end as a computer game ends: nine
// innings, and extra innings until one side leads after a whole inning or the
// home side leads in its half; then the two pitchers on the mound get their
// rest, and every player's condition is stored in box counter 6.
// after_half_inning, when given, is called after every half inning played.
void play_game_to_end(ProgramState& state, const std::function<void()>& after_half_inning = {});

// The short text of a finished game: the line score and the winner.
std::string game_result_text(const ProgramState& state);

// The whole stand-in on program_dir: read game.30, load, and then by the
// choice play and write it back (atomically), save it, or abandon it. A game
// already finished is handed back unchanged.
// after_half_inning as for play_game_to_end.
FieldOutcome run_on_field_game(ProgramState& state, FieldChoice choice,
                               const std::function<void()>& after_half_inning = {});

// The two halves of run_on_field_game, for a stand-in that shows the game
// before the user chooses: prepare reads game.30 and loads its records (false
// with the text to show when it cannot), finish carries out the choice on
// the loaded game and releases its records.
bool prepare_on_field_game(ProgramState& state, FieldOutcome& out);
FieldOutcome finish_on_field_game(ProgramState& state, FieldChoice choice,
                                  const std::function<void()>& after_half_inning = {});

// A team of the loaded game as it is shown: its name, else "TEAM " and its
// code.
std::string field_team_name(const ProgramState& state, int side);

// The saved-game file a game is kept under: teams30\<universe>\game.0 for a
// league game (the game the league program deletes once it is posted), else
// the first free game.1 to game.24; empty when none is free.
std::string saved_game_file_name(ProgramState& state, const GameState& game);

}  // namespace vb
