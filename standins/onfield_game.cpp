#include "standins/onfield_game.h"

#include <cstring>
#include <stdexcept>

#include "generic/files.h"
#include "main/engine/simcore.h"
#include "main/era/eras.h"
#include "platform/dosfs.h"

namespace vb {

namespace {

namespace fs = std::filesystem;

// A fatal condition of the loaders, caught so that the stand-in can tell the
// user and hand back an unchanged game.30.
struct FieldLoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void clear_team(TeamRecord& team) { std::memset(&team, 0, sizeof team); }

std::span<const u8> game_bytes(const GameState& g) { return {reinterpret_cast<const u8*>(&g), sizeof g}; }

std::string team_name(const TeamRecord& team, u8 code) {
    if (!team.name.empty()) return team.name.str();
    return "TEAM " + std::to_string(code);
}

// A league team from its universe's directory; the all-star teams (codes 253
// and 254) from teams30\allstar1.t30 and allstar2.t30, where the all-star
// selection writes them.
void load_game_team(ProgramState& state, u8 code, std::string_view stem, TeamRecord& team) {
    if (code == 253 || code == 254) {
        const fs::path p = resolve_dos_path(state.program_dir, code == 253 ? "teams30\\allstar1.t30" : "teams30\\allstar2.t30");
        if (!p.empty()) read_whole_file(p, {reinterpret_cast<u8*>(&team), sizeof team});
        return;
    }
    load_team(state, stem, team);
}

void release_records(ProgramState& state) {
    state.game.reset();
    state.home_team.point_at(nullptr);
    state.visiting_team.point_at(nullptr);
    state.home_league = nullptr;
    state.visiting_league = nullptr;
    free_stadiums(state);
}

}  // namespace

std::optional<GameState> read_handed_over_game(const fs::path& program_dir) {
    const fs::path path = resolve_dos_path(program_dir, "game.30");
    GameState g{};
    if (path.empty() || !read_whole_file(path, {reinterpret_cast<u8*>(&g), sizeof g})) return std::nullopt;
    return g;
}

bool load_game_records(ProgramState& state, GameState& game, std::string& error) {
    auto saved_handler = state.fatal_handler;
    state.fatal_handler = [](const std::string& text, bool) { throw FieldLoadError(text); };
    bool ok = false;
    try {
        // system.30 is read only for the universe's name when the game names
        // none; the stand-in never writes it.
        state.system = std::make_unique<SystemRecord>();
        const fs::path sys = resolve_dos_path(state.program_dir, "system.30");
        if (!sys.empty()) read_whole_file(sys, {reinterpret_cast<u8*>(state.system.get()), sizeof(SystemRecord)});
        if (!game.universe.empty()) state.system->current_universe.set(game.universe.view());
        if (!valid_dos_name(state.system->current_universe.view(), false))
            throw FieldLoadError("the game names no universe");
        load_universe(state);
        // The engine reads the injuries option from the system record; the
        // game plays with the one the user chose for it.
        state.system->game_option_12 = game.injuries;

        clear_team(*state.home_team);
        clear_team(*state.visiting_team);
        load_game_team(state, game.home_code, game.home_stem.view(), *state.home_team);
        load_game_team(state, game.visitor_code, game.visitor_stem.view(), *state.visiting_team);
        if (state.home_team->stem.empty()) throw FieldLoadError("cannot load the home team '" + game.home_stem.str() + "'");
        if (state.visiting_team->stem.empty())
            throw FieldLoadError("cannot load the visiting team '" + game.visitor_stem.str() + "'");

        state.game = std::make_shared<GameState>(game);
        select_game_team_buffers(state);

        // The park's fences as the park set-up chose them; the weather drawn
        // then is already in the record. A ballpark that is not on the CD (or
        // no CD) plays with the default fences.
        load_stadiums(state);
        const int index = stadium_index(game.stadium.view());
        const StadiumRecord* park =
            index >= 0 && index < STADIUM_SLOTS ? state.stadiums[static_cast<std::size_t>(index)].get() : nullptr;
        if (park && !park->name.empty())
            for (std::size_t i = 0; i < 5; ++i) state.park_fences[i] = park->fences[i].get();
        ok = true;
    } catch (const FieldLoadError& e) {
        error = e.what();
        release_records(state);
    }
    state.fatal_handler = saved_handler;
    return ok;
}

void play_game_to_end(ProgramState& state, const std::function<void()>& after_half_inning) {
    GameState& g = *state.game;
    Sim s(state, g);
    s.status = 0x4000;
    auto play_half_inning = [&after_half_inning](Sim& sim, int mode) {
        const int status = vb::play_half_inning(sim, mode);
        if (after_half_inning) after_half_inning();
        return status;
    };
    // Nine innings, as every computer game: the innings option (+8253), whose
    // installed default is 14, is the on-field program's own setting and is
    // handed back as it came.
    const int regulation_halves = 17;
    // The regulation half innings not yet played, up to the visitors' last.
    while (!g.game_over && g.half_counter < regulation_halves) s.status = play_half_inning(s, 0);
    // A game stopped after a whole extra inning goes on with the next top half.
    if (!g.game_over && g.half_counter > regulation_halves && g.half_counter % 2 == 0) {
        if (g.runs[0] != g.runs[1])
            g.game_over = 1;
        else
            s.status = play_half_inning(s, 0);
    }
    // The same ending as a computer game: the home half is played only while
    // the home side does not lead, and ends the game as soon as it leads.
    while (!g.game_over) {
        if (g.runs[1] > g.runs[0]) {
            g.game_over = 1;
            break;
        }
        s.status = play_half_inning(s, 1);
        if (g.runs[0] != g.runs[1])
            g.game_over = 1;
        else
            s.status = play_half_inning(s, 0);
    }
    for (int side = 0; side < 2; ++side) {
        const u8 p = g.current_pitcher[side];
        if (!valid_player(p)) continue;
        PlayerRecord& r = s.rated(side, p);
        r.condition = static_cast<u8>(reliever_rest_need(s, era_of_year(r.season_year.get()), side));
    }
    // The conditions at the end of the game, which the league program takes
    // over into the players' in-force records when it posts the game.
    for (int side = 0; side < 2; ++side)
        for (int p = 0; p < TEAM_PLAYERS; ++p) box_counter(g, side, BOX_CONDITION, p) = s.rated(side, p).condition;
    g.game_over = 1;
}

std::string game_result_text(const ProgramState& state) {
    const GameState& g = *state.game;
    const std::string visitor = team_name(*state.visiting_team, g.visitor_code);
    const std::string home = team_name(*state.home_team, g.home_code);
    const int innings = g.inning;
    std::string text = "FINAL";
    if (innings != 9) text += " (" + std::to_string(innings) + " INNINGS)";
    text += "\n";
    const std::size_t width = std::max(visitor.size(), home.size());
    auto row = [&](const std::string& name, int side) {
        std::string line = name + std::string(width - name.size() + 2, ' ');
        for (int i = 1; i <= innings && i < LINE_SCORE_INNINGS; ++i) {
            const int before = i == 1 ? 0 : line_score(g, LINE_VISITOR_RUNS + side, i - 1);
            const int after = line_score(g, LINE_VISITOR_RUNS + side, i);
            // The home side's last half is not played when it already leads.
            const bool unplayed = side == 1 && i == innings && g.half_counter % 2 == 1;
            line += unplayed ? " X" : " " + std::to_string(static_cast<u8>(after - before));
        }
        line += "   R " + std::to_string(g.runs[side]) + "  H " + std::to_string(g.hits[side]) + "  E " +
                std::to_string(g.errors[1 - side]);
        return line + "\n";
    };
    text += row(visitor, 0);
    text += row(home, 1);
    const int w = g.runs[1] >= g.runs[0] ? 1 : 0;
    text += (w == 1 ? home : visitor) + " WIN " + std::to_string(g.runs[w]) + " TO " + std::to_string(g.runs[1 - w]) +
            "\n";
    return text;
}

std::string saved_game_file_name(ProgramState& state, const GameState& game) {
    const std::string universe = current_universe_name(state);
    if (!valid_dos_name(universe, false)) return {};
    if (game.kind == GAME_REGULAR || game.kind == GAME_POSTSEASON) return "game.0";
    for (int n = 1; n < 25; ++n) {
        const std::string name = "game." + std::to_string(n);
        const fs::path p = resolve_dos_path(state.program_dir, "teams30\\" + universe + "\\" + name);
        if (!p.empty() && !regular_file_exists(p)) return name;
    }
    return {};
}

std::string field_team_name(const ProgramState& state, int side) {
    const GameState& g = *state.game;
    return side == 0 ? team_name(*state.visiting_team, g.visitor_code) : team_name(*state.home_team, g.home_code);
}

bool prepare_on_field_game(ProgramState& state, FieldOutcome& out) {
    std::optional<GameState> game = read_handed_over_game(state.program_dir);
    if (!game) {
        out.text = "There is no game to play: game.30 is missing or damaged.";
        return false;
    }
    std::string error;
    if (!load_game_records(state, *game, error)) {
        out.text = "The game cannot be played: " + error + ".";
        return false;
    }
    return true;
}

FieldOutcome run_on_field_game(ProgramState& state, FieldChoice choice, const std::function<void()>& after_half_inning) {
    FieldOutcome out;
    if (!prepare_on_field_game(state, out)) return out;
    return finish_on_field_game(state, choice, after_half_inning);
}

FieldOutcome finish_on_field_game(ProgramState& state, FieldChoice choice, const std::function<void()>& after_half_inning) {
    FieldOutcome out;
    const fs::path path = resolve_dos_path(state.program_dir, "game.30");
    switch (choice) {
        case FieldChoice::play: {
            if (!state.game->game_over) play_game_to_end(state, after_half_inning);
            if (!write_file_atomic(path, game_bytes(*state.game))) {
                out.text = "The finished game could not be written to game.30.";
                break;
            }
            out.ok = true;
            out.text = game_result_text(state);
            break;
        }
        case FieldChoice::save: {
            const std::string name = saved_game_file_name(state, *state.game);
            const fs::path target =
                name.empty() ? fs::path()
                             : resolve_dos_path(state.program_dir, "teams30\\" + current_universe_name(state) + "\\" + name);
            if (target.empty() || !write_file_atomic(target, game_bytes(*state.game))) {
                out.text = "The game could not be saved.";
                break;
            }
            out.ok = true;
            out.saved = name;
            out.text = "The game is saved as " + name + "; load it from the main menu to play it.\n";
            break;
        }
        case FieldChoice::abandon:
            out.ok = true;
            out.text = "The game is abandoned; nothing is posted.\n";
            break;
    }
    release_records(state);
    return out;
}

}  // namespace vb
