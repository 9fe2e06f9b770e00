// The three hand-over flows and the writing of game.30.
#include <array>
#include <cstring>
#include <filesystem>

#include "generic/files.h"
#include "generic/msgbox.h"
#include "main/engine/gamesetup.h"
#include "main/era/balance.h"
#include "main/era/eras.h"
#include "main/handover/handover.h"
#include "main/handover/internal.h"
#include "main/season/allstar.h"
#include "main/shell/choosers.h"
#include "platform/dosfs.h"

namespace vb {

using namespace handover_detail;

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTeamCopies[2] = {"home.tmp", "away.tmp"};

// The stem of a league team by its code; empty for no team.
std::string_view team_stem_of(const ProgramState& state, u8 code) {
    if (!state.universe || (code & ~(LEAGUE_B_BIT | 0x1F)) != 0 || (code & 0x1F) >= LEAGUE_TEAMS) return {};
    return state.universe->league[(code & LEAGUE_B_BIT) ? 1 : 0].team_stems[code & 0x1F].view();
}

// The screens of every hand-over on the game record: configuration, options,
// the line-ups filled, the line-up cards; 257 from the cards hands the game
// over. Any other result ends the flow with it.
int run_pregame_screens(ProgramState& state, bool& handed_over, bool* write_failed = nullptr) {
    handed_over = false;
    ScreenRunner& r = *state.runner;
    int result = run_screen(r, CONFIGURATION_SCREEN);
    if (result != RESULT_DONE) return result;
    result = run_screen(r, PREGAME_OPTIONS_SCREEN);
    if (result != RESULT_DONE) return result;
    setup_game_teams(state);
    // A team whose record cannot field a game (no pitcher on the mound, a
    // batting place at no player or position) is not handed over: the game
    // would read past its players. The user hears which file it is.
    if (const int side = unfielded_side(*state.game); side >= 0) {
        const TeamRecord& team = side == 0 ? *state.visiting_team : *state.home_team;
        const auto m = unreadable_team_message(team.stem.view());
        message_box(r.kit, m[0], m[1], m[2], MESSAGE_BOX_WAIT);
        return RESULT_STAY;
    }
    result = run_screen(r, LINEUP_CARDS_SCREEN);
    if (result != RESULT_NO) return result;
    handed_over = hand_over_game(state) == 1;
    if (write_failed) *write_failed = !handed_over;
    return RESULT_NO;
}

// The common tail of the flows: the game record released, the user's team
// read again, the ballparks freed; after a hand-over the era averages for the
// on-field game and the leagues balanced to the era in force.
void finish_flow(ProgramState& state, bool handed_over) {
    state.game.reset();
    reload_user_team_if_loaded(state);
    free_stadiums(state);
    if (!handed_over || !state.universe) return;
    write_temp_era_averages(state, *state.universe);
    balance_league_to_era(state, selection(state), state.universe->league[0]);
    if (leagues_holding_teams(*state.universe) == 2) balance_league_to_era(state, selection(state), state.universe->league[1]);
}

void release_game_teams(ProgramState& state) {
    state.home_team.point_at(nullptr);
    state.visiting_team.point_at(nullptr);
    state.home_league = nullptr;
    state.visiting_league = nullptr;
}

}  // namespace

// The unconverted copies the time machine wrote for this game, restored over
// the two game teams and then deleted. A copy is restored only when it is of
// one of this game's two teams: its stem is the team's, and its identity
// (name, home town, abbreviation, stem and universe code, the header's first
// 47 bytes, which a conversion leaves alone) is that of the team file it
// would replace. A copy left by an earlier game or from another universe
// therefore never overwrites a team; it is deleted all the same.
constexpr std::size_t kTeamIdentityBytes = 47;

void restore_game_team_copies(ProgramState& state, std::string_view home_stem, std::string_view visitor_stem) {
    for (int i = 0; i < 2; ++i) {
        const fs::path path = resolve_dos_path(state.program_dir, kTeamCopies[i]);
        if (path.empty() || !regular_file_exists(path)) continue;
        auto copy = std::make_unique<TeamRecord>();
        auto current = std::make_unique<TeamRecord>();
        const std::string_view expected = i == 0 ? home_stem : visitor_stem;
        const std::string universe = current_universe_name(state);
        const fs::path team_path =
            valid_dos_name(expected, false) && valid_dos_name(universe, false)
                ? resolve_dos_path(state.program_dir, "teams30\\" + universe + "\\" + std::string(expected) + ".t30")
                : fs::path();
        if (read_whole_file(path, {reinterpret_cast<u8*>(copy.get()), sizeof *copy}) && !expected.empty() &&
            copy->stem.view() == expected && !team_path.empty() &&
            read_whole_file(team_path, {reinterpret_cast<u8*>(current.get()), sizeof *current}) &&
            std::memcmp(copy.get(), current.get(), kTeamIdentityBytes) == 0)
            save_team(state, *copy);
        std::error_code ec;
        fs::remove(path, ec);
    }
}

int hand_over_game(ProgramState& state) {
    if (!state.game) return 0;
    reset_game_lineup_flags(state);
    const fs::path path = resolve_dos_path(state.program_dir, "game.30");
    const GameState& g = *state.game;
    if (path.empty() || !write_file_atomic(path, {reinterpret_cast<const u8*>(&g), sizeof g})) {
        message(state, "UNABLE TO WRITE THE GAME FILE", "THE GAME CANNOT BE HANDED OVER.");
        return 0;
    }
    state.system->mode = MODE_GAME_HANDED_OVER;
    return 1;
}

int play_exhibition_game(ProgramState& state) {
    if (!state.universe || !state.system || !state.runner) return RESULT_STAY;
    if (user_team_loaded(state)) save_team(state, *state.user_team);
    std::array<u8, 60> picks;
    picks.fill(NO_TEAM);
    const int chosen = flag_team_players(state, 2, picks, "CHOOSE VISITING TEAM, THEN HOME TEAM.");
    if (chosen != RESULT_DONE) return chosen;
    return play_exhibition_game_between(state, picks[0], picks[1]);
}

int play_exhibition_game_between(ProgramState& state, u8 visitor, u8 home) {
    if (!state.universe || !state.system || !state.runner) return RESULT_STAY;
    load_stadiums(state);
    release_game_teams(state);
    std::memset(state.home_team.get(), 0, sizeof(TeamRecord));
    std::memset(state.visiting_team.get(), 0, sizeof(TeamRecord));
    TimeMachineSelection& sel = selection(state);
    const std::uint16_t year = state.universe->era_year.get();
    GameState& g = allocate_game_state(state, static_cast<u8>(era_of_year(year)), year);
    g.visitor_code = visitor;
    g.home_code = home;
    g.kind = GAME_EXHIBITION;
    const std::string home_stem(team_stem_of(state, g.home_code));
    const std::string visitor_stem(team_stem_of(state, g.visitor_code));

    const int travelled = open_time_machine(state, sel, TIME_MACHINE_GAME, run_time_machine_screen);
    if (travelled != TIME_MACHINE_CONVERTED) {
        state.game.reset();
        free_stadiums(state);
        restore_game_team_copies(state, home_stem, visitor_stem);
        return travelled;
    }
    // The game plays in the era the teams were converted to.
    g.era = sel.era;
    g.era_year = static_cast<std::uint32_t>(sel.target_year);

    load_team(state, home_stem, *state.home_team);
    load_team(state, visitor_stem, *state.visiting_team);
    select_game_team_buffers(state);
    *state.user_team = *state.home_team;
    setup_game_park_and_options(state);
    bool handed_over = false;
    bool write_failed = false;
    int result = run_pregame_screens(state, handed_over, &write_failed);
    if (handed_over) {
        clear_league_totals();
        sum_league_totals(*state.home_team);
        sum_league_totals(*state.visiting_team);
        result = RESULT_STAY;
    } else if (write_failed) {
        result = RESULT_STAY;  // game.30 could not be written: back to the menu
    }
    finish_flow(state, handed_over);
    // A game not handed over leaves its teams as they were before the time
    // machine; a handed-over one keeps them converted for the on-field game,
    // and they are restored when it is posted.
    if (!handed_over) restore_game_team_copies(state, home_stem, visitor_stem);
    release_game_teams(state);
    return result;
}

int play_scheduled_game(ProgramState& state, int league, int entry, int kind) {
    if (!state.universe || !state.system || !state.runner || league < 0 || league > 1 || entry < 0 ||
        entry >= SCHEDULE_SLOTS)
        return RESULT_STAY;
    const ScheduleEntry& e = state.universe->league[league].schedule[entry];
    TeamRecord* home = cached_team(state, e.home);
    TeamRecord* visitor = cached_team(state, e.visitor);
    if (!home || !visitor) return RESULT_STAY;
    load_stadiums(state);
    if (user_team_loaded(state)) save_team(state, *state.user_team);
    const std::uint16_t year = state.universe->era_year.get();
    GameState& g = allocate_game_state(state, static_cast<u8>(era_of_year(year)), year);
    g.home_code = e.home;
    g.visitor_code = e.visitor;
    g.kind = static_cast<u8>(kind);
    state.home_team.point_at(home);
    state.visiting_team.point_at(visitor);
    select_game_team_buffers(state);
    *state.user_team = *state.home_team;
    const u8 home_next = home->next_starter;
    const u8 visitor_next = visitor->next_starter;
    g.night = e.flags & 1;
    setup_game_park_and_options(state);
    bool handed_over = false;
    int result = run_pregame_screens(state, handed_over);
    if (!handed_over) {
        home->next_starter = home_next;
        visitor->next_starter = visitor_next;
    }
    finish_flow(state, handed_over);
    release_game_teams(state);
    return result;
}

int play_all_star_game(ProgramState& state) {
    if (!state.universe || !state.system || !state.runner) return RESULT_STAY;
    load_stadiums(state);
    release_game_teams(state);
    const std::uint16_t year = state.universe->era_year.get();
    GameState& g = allocate_game_state(state, static_cast<u8>(era_of_year(year)), year);
    const bool odd = (state.universe->season_year.get() & 1) != 0;
    g.home_code = odd ? ALL_STAR_FIRST_LEAGUE : ALL_STAR_SECOND_LEAGUE;
    g.visitor_code = odd ? ALL_STAR_SECOND_LEAGUE : ALL_STAR_FIRST_LEAGUE;
    // The all-star teams as the selection wrote them: the first league's as
    // teams30\allstar1.t30, the second's as allstar2.t30.
    auto load = [&](u8 code, TeamRecord& team) {
        const fs::path p =
            resolve_dos_path(state.program_dir, code == ALL_STAR_FIRST_LEAGUE ? "teams30\\allstar1.t30" : "teams30\\allstar2.t30");
        read_team_file(state, p, team);
    };
    load(g.home_code, *state.home_team);
    load(g.visitor_code, *state.visiting_team);
    select_game_team_buffers(state);
    *state.user_team = *state.home_team;
    g.night = 1;
    g.kind = GAME_ALL_STAR;
    setup_game_park_and_options(state);
    bool handed_over = false;
    const int result = run_pregame_screens(state, handed_over);
    finish_flow(state, handed_over);
    release_game_teams(state);
    return result;
}

}  // namespace vb
