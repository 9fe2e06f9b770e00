// The game driver: one computer game from set-up to the last out, and the
// bookkeeping that posts its results to the pitchers' rest, the pitching
// decisions, the teams' and leagues' won-lost counters, the players'
// simulated-season statistics, the condition bytes and the general managers'
// counts. The posting steps also serve a game that comes back from the
// on-field game program.
#pragma once

#include "generic/state.h"
#include "main/engine/gamerec.h"
#include "main/engine/simcore.h"

namespace vb {

// Sets up and plays the game on ps.game (team codes, kind, day/night flag,
// team buffers and leagues set by the caller) and posts it. poll, when set,
// is called after every batter while the status is 0x4000; the last status
// is returned. A game that a side cannot field (see unfielded_side) is not
// played: nothing is posted, the two teams' conditions and rotation pointers
// are given back as they were, and GAME_NOT_FIELDED is returned.
constexpr int GAME_NOT_FIELDED = -1;
int simulate_game(ProgramState& ps, ViewPoll poll = nullptr, void* poll_context = nullptr);

// The half innings alone, on a game already set up: nine innings or more,
// until the game is decided, and the rest of the two pitchers on the mound.
int play_game_innings(Sim& s);

// The posting steps, in the order the driver runs them.
void settle_pitching_decisions(GameState& g);
void count_team_game_result(ProgramState& ps, TeamRecord& home, TeamRecord& visitor);
void post_game_to_standings(ProgramState& ps);
void add_game_stats_to_season(const GameState& g, TeamRecord& team, int side);
void copy_player_condition(ProgramState& ps);
void count_gm_team_result(ProgramState& ps, TeamRecord& team, int side);
// Every posting step of a finished game (all but the innings and the final
// pitchers' rest).
void post_finished_game(ProgramState& ps);

// Adds a post-season game to the teams' "playoffs" or "series" copies.
void add_game_to_postseason_stats(ProgramState& ps);

// The winning side: the home team when its runs are at least the visitors'.
inline int winning_side(const GameState& g) { return g.runs[1] >= g.runs[0] ? 1 : 0; }

}  // namespace vb
