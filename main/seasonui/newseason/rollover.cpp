// The Season menu's "Start New Season" and the year roll-over of a
// general-manager challenge: the players age and retire, the minors are
// scouted and refilled, the computer teams call players up and the next
// season is built with the settings of the one before.
#include "generic/files.h"
#include "generic/msgbox.h"
#include "generic/runner.h"
#include "generic/sprite_frames.h"
#include "generic/sprites.h"
#include "main/roster/callups.h"
#include "main/roster/minors.h"
#include "main/roster/scouting.h"
#include "main/season/postseason.h"
#include "main/season/seasonbuild.h"
#include "main/seasonui/newseason/newseason.h"
#include "main/stats/yearend.h"

namespace vb {

namespace {

void set_busy(ProgramState& state, bool busy) {
    if (!state.runner) return;
    set_mouse_pointer(state.runner->kit, busy ? misc_frame::BUSY_POINTER : misc_frame::ARROW_POINTER, true);
}

// A progress line that stays on the screen while the work goes on.
void progress(ProgramState& state, std::string_view line) {
    if (state.runner) message_box(state.runner->kit, "", line, "", 0);
}

template <typename F, typename... A>
void call(const F& hook, A&... args) {
    if (hook) hook(args...);
}

}  // namespace

NewSeasonChoice season_choice_from_header(const UniverseRecord& u) {
    NewSeasonChoice choice;
    choice.kind = u.schedule_kind;
    choice.games = {u.games_per_team, u.games_per_team, u.games_per_team};
    choice.first_round = {u.first_round_length, u.first_round_length, u.first_round_length};
    choice.league_series = {u.league_series_length, u.league_series_length, u.league_series_length};
    choice.final_round = {u.final_length, u.final_length, u.final_length};
    return choice;
}

YearRollOverServices year_roll_over_services() {
    YearRollOverServices s;
    s.scout_minors_for_computer_teams = [](ProgramState& st) { scout_minors_for_computer_teams(st); };
    s.update_minors_file = [](ProgramState& st, const NameLists& names) { return update_minors_file(st, names); };
    s.age_all_players = [](ProgramState& st) { age_all_players(st); };
    s.delete_retired_list = [](ProgramState& st) { delete_retired_list(st); };
    // A retiring player of a computer-run team is replaced by a generated
    // player of his position, named from the year's name lists.
    s.retire_players = [](ProgramState& st, const NameLists& names) {
        RetirementServices retirement;
        retirement.is_hall_candidate = [](const PlayerRecord& career) { return player_is_hall_candidate(career) ? 1 : 0; };
        retirement.replace_player = [&names](ProgramState& state, TeamRecord& team, int slot) {
            replace_with_generated_player(state, names, team, slot);
        };
        retire_players(st, retirement);
    };
    s.run_computer_callups = [](ProgramState& st) { run_computer_callups(st); };
    return s;
}

RollOverResult roll_over_year(ProgramState& state, const YearRollOverServices& services) {
    UniverseRecord& u = *state.universe;
    RollOverResult result;
    load_team_cache(state);
    call(services.age_all_players, state);
    u.season_year = static_cast<std::uint16_t>(u.season_year.get() + 1);
    progress(state, "RETIRING PLAYERS");
    call(services.delete_retired_list, state);
    NameLists names;
    open_name_lists(state, names);
    call(services.retire_players, state, names);
    progress(state, "SCOUTING THE MINORS");
    call(services.scout_minors_for_computer_teams, state);
    if (services.update_minors_file) services.update_minors_file(state, names);
    close_name_lists(names);
    call(services.run_computer_callups, state);
    const int year = u.season_year.get();
    if (year == u.first_year.get() + 1)
        for (LeagueRecord& league : u.league) rebalance_league_from_cache(state, league);
    flush_team_cache(state);
    free_team_cache(state);
    reload_user_team_buffer(state);

    // The next season is built for the new year with the kind, games and
    // series lengths of the season before, after the same checks the
    // new-season screen makes; a challenge has no all-star match-up in the
    // action game.
    const NewSeasonChoice choice = season_choice_from_header(u);
    u.all_star_flag = 0;
    if (!new_season_valid(u, choice.kind, choice)) {
        result.message = {"THE CURRENT SCHEDULE CAN NOT", "BE BUILT AS YOU HAVE ARRANGED IT.", ""};
        return result;
    }
    SeasonServices season;
    season.start_playoffs_if_done = [](ProgramState& st) { return start_playoffs_if_done(st); };
    const SeasonBuildResult built = build_season(state, choice, season);
    if (built.status != SeasonBuildStatus::built) {
        result.message = season_build_message(built);
        return result;
    }
    result.built = true;
    return result;
}

int start_next_year(ProgramState& state) { return start_next_year(state, year_roll_over_services()); }

int start_next_year(ProgramState& state, const YearRollOverServices& services) {
    UniverseRecord& u = *state.universe;
    if (u.gm_challenge == 0 || u.games_per_team == 0) {
        return run_screen(*state.runner, NEW_SEASON_SCREEN);
    }
    set_busy(state, true);
    const RollOverResult r = roll_over_year(state, services);
    set_busy(state, false);
    if (!r.built) {
        if (state.runner) message_box(state.runner->kit, r.message[0], r.message[1], r.message[2], MESSAGE_BOX_WAIT);
        return RESULT_STAY;
    }
    return PLAY_LEAGUE_GAMES_COMMAND;
}

}  // namespace vb
