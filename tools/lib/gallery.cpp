#include "tools/lib/gallery.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>

#include "generic/elements.h"
#include "generic/files.h"
#include "generic/msgbox.h"
#include "generic/screen_table.h"
#include "generic/yesno.h"
#include "main/era/import_screen.h"
#include "main/handover/handover.h"
#include "main/manager/manager.h"
#include "main/roster/roster_screens.h"
#include "main/roster/colours.h"
#include "main/roster/name_editors.h"
#include "main/roster/name_popups.h"
#include "main/roster/player_edit.h"
#include "main/roster/team_build.h"
#include "main/seasonui/allstar/allstar_screen.h"
#include "main/seasonui/newseason/newseason.h"
#include "main/seasonui/play/play.h"
#include "main/season/dayloop.h"
#include "main/season/postseason.h"
#include "main/season/schedule.h"
#include "main/seasonui/views/views.h"
#include "main/shell/boxfiles.h"
#include "main/shell/cards.h"
#include "main/shell/choosers.h"
#include "main/shell/clips.h"
#include "main/shell/help_screen.h"
#include "main/shell/mainmenu.h"
#include "main/shell/notbuilt.h"
#include "main/shell/print.h"
#include "main/shell/screens.h"
#include "main/era/stadium_import.h"
#include "main/shell/stadiums.h"
#include "main/universe/ballparks.h"
#include "main/shell/startup.h"
#include "main/stats/boxscore.h"
#include "main/stats/gmreview.h"
#include "main/stats/leaders.h"
#include "main/universe/gm.h"
#include "main/stats/yearend.h"
#include "main/stats/bullpen.h"
#include "main/stats/savedbox.h"
#include "main/universe/alignment_screens.h"
#include "platform/codec.h"
#include "platform/dosfs.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "tools/lib/disc_build.h"
#include "tools/lib/seasonrun.h"

namespace vb {

namespace fs = std::filesystem;

namespace {

// How many polls a screen may wait with nothing to read before its run ends.
constexpr long kIdlePolls = 60;
constexpr u8 kUserTeam = 0;  // league A's first team

// ---- the fixture ----

void copy_tree(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

fs::path find_nocase(const fs::path& dir, const std::string& name) {
    if (!fs::is_directory(dir)) return {};
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string a = e.path().filename().string(), b = name;
        std::transform(a.begin(), a.end(), a.begin(), ::tolower);
        std::transform(b.begin(), b.end(), b.begin(), ::tolower);
        if (a == b) return e.path();
    }
    return {};
}

// A generated 28-team universe (or, undivided, two leagues of eight teams in
// one division) with a short season of which the first days are played; the
// user's team is league A's first, whose games are logged as box scores.
// Written to prog as the program finds it at start-up.
void build_fixture(const fs::path& prog, const fs::path& disc, bool undivided) {
    const fs::path extras = find_nocase(find_nocase(disc, "vintage"), "extras30");
    if (extras.empty()) throw std::runtime_error("the disc has no vintage\\extras30 at " + disc.string());
    copy_tree(extras, prog / "extras30");
    ProgramState state;
    state.headless = true;
    state.fatal_handler = [](const std::string& text, bool) { throw std::runtime_error(text); };
    state.free_space_provider = [](std::uint64_t& free) {
        free = 1ull << 40;
        return true;
    };
    SeasonRunOptions options;
    options.seed = 7;
    options.season_year = 1975;
    options.kind = 3;
    options.games = 30;
    if (undivided) {
        options.teams = {8, 8};
        options.divisions = {{{8, 0, 0}, {8, 0, 0}}};
    }
    std::string error;
    if (!prepare_generated_season(state, prog, options, error)) throw std::runtime_error(error);
    state.system->logged_team = kUserTeam;
    std::fill(std::begin(state.system->special_log), std::end(state.system->special_log), u8{0});
    state.system->special_log[12] = 1;  // the logged team's games
    play_season_headless(state, state.universe->current_day.get() + 6);
    flush_team_cache(state);
    state.system->user_team = kUserTeam;
    state.system->title_seen = 1;
    save_universe(state);
    save_system_record(state);
}

// ---- the shots ----

struct Entry {
    int screen;
    std::string name;
    std::string via;
    std::function<int(ProgramState&)> run;
    std::vector<InputEvent> script = {};
    bool undivided = false;  // run on the universe of undivided leagues
};

// The card of the user team's first pitcher (or first other player).
int user_team_card(ProgramState& s, int (*show)(ProgramState&, const TeamRecord&, int, int), bool pitcher) {
    if (need_team(s) != RESULT_DONE) return RESULT_NO;
    const TeamRecord& team = *s.user_team;
    int slot = 0;
    while (slot + 1 < TEAM_PLAYERS && (team.block[0].player[slot].position == 0) != pitcher) ++slot;
    return show(s, team, slot, CARD_OVERLAY);
}

// A challenge's year-end files for the awards and year-in-review shots: the
// awards of the days played; the disc's record book with its season values
// cleared, checked a year back so that the days played break its records;
// the first players of five clubs retired into the hall of fame ten years
// back. The teams themselves are left as they are on disk.
void write_year_end_sample(ProgramState& s) {
    std::vector<u8> book(2444);
    const fs::path set = resolve_dos_path(s.cd_root, "vintage\\records.set");
    if (read_whole_file(set, book)) {
        for (int n = 0; n < 13; ++n) put32(book.data() + 94 * n + 43, n == 8 ? 9999 : 0);
        write_file_atomic(resolve_dos_path(s.program_dir, universe_file_path(s, "records.use")), book);
    }
    load_team_cache(s);
    compute_season_awards(s);
    UniverseRecord& u = *s.universe;
    u.season_year = u.season_year.get() - 1;
    check_season_records(s);
    u.season_year = u.season_year.get() - 9;
    for (int c = 0; c < 5; ++c) {
        TeamRecord& t = *s.team_cache[static_cast<std::size_t>(c)];
        induct_into_hall_of_fame(s, t.block[BLOCK_CAREER].player[0]);
        append_retired_player(s, t, 0, {});
    }
    u.season_year = u.season_year.get() + 10;
    free_team_cache(s);
}

// The main menu on the display, as the program shows it before any command.
void show_main_menu(ProgramState& s) {
    ScreenRunner& r = *s.runner;
    set_screen_palette(r, MAIN_MENU_SCREEN);
    redraw_current_screen(r, MAIN_MENU_SCREEN, 2);
    if (r.runner().faded_out) fade_in(r, 0);
}

// A left click in the middle of element e of screen n.
std::vector<InputEvent> click(int n, int e) {
    const auto g = element_geometry(shell_screen_table()[static_cast<std::size_t>(n)], e);
    if (!g) return {};
    const int x = g->left + g->width / 2, y = g->top + g->height / 2;
    return {InputEvent::move(x, y), InputEvent::press(), InputEvent::release()};
}

// The exhibition game between league A's second and first teams up to its
// line-up cards: the time machine's GO, the configuration's and the options'
// DONE; then the given clicks.
std::vector<InputEvent> to_lineup_cards(std::vector<std::vector<InputEvent>> more = {}, int steps = 3,
                                        std::vector<InputEvent> first = {}) {
    std::vector<InputEvent> v = std::move(first);
    const std::vector<InputEvent> clicks[] = {click(TIME_MACHINE_SCREEN, 4), click(CONFIGURATION_SCREEN, 14),
                                              click(PREGAME_OPTIONS_SCREEN, 77)};
    for (int k = 0; k < steps; ++k) v.insert(v.end(), clicks[k].begin(), clicks[k].end());
    for (const auto& c : more) v.insert(v.end(), c.begin(), c.end());
    return v;
}
int exhibition(ProgramState& s) { return play_exhibition_game_between(s, 1, 0); }

// The season's play: its set-up screen, whose PLAY BALL starts the day loop
// with the watch views.
int play_ball(ProgramState& s) { return run_season_command(s, 0); }

std::vector<InputEvent> clicks(std::initializer_list<std::vector<InputEvent>> steps) {
    std::vector<InputEvent> v;
    for (const auto& c : steps) v.insert(v.end(), c.begin(), c.end());
    return v;
}

// The user team's pitching rotation when the team plays in the early era.
int early_rotation(ProgramState& s) {
    if (need_team(s) != RESULT_DONE) return RESULT_NO;
    s.user_team->era_class = 1;
    return run_pitching_rotation(s);
}

// The fixture universe as a general-manager challenge in which league A's
// first two teams have human managers.
void make_challenge(ProgramState& s) {
    make_gm_challenge(s);
    auto t = std::make_unique<TeamRecord>();
    for (int slot : {0, 1}) {
        load_team(s, s.universe->league[0].team_stems[slot].view(), *t);
        t->era_class = MANAGER_HUMAN;
        t->manager.name.set(slot == 0 ? "FIRST MANAGER" : "SECOND MANAGER");
        t->manager.seasons = 3;
        t->manager.total_wins = 250 + 20 * slot;
        t->manager.total_losses = 230 - 20 * slot;
        t->manager.pennants = static_cast<std::uint32_t>(slot);
        save_team(s, *t);
    }
    count_human_teams(s);
}

// An exhibition game at the home of the user's team when that team plays in
// the early era (its file says so): its starting pitchers are chosen on the
// early era's screen.
int early_exhibition(ProgramState& s) {
    if (need_team(s) != RESULT_DONE) return RESULT_NO;
    s.user_team->era_class = 1;
    save_team(s, *s.user_team);
    return exhibition(s);
}

// The post-season under way: each league's series decided (after a first
// round of four seeds when four is set) and the final at two games to one.
void set_postseason(UniverseRecord& u, bool four) {
    for (int l = 0; l < 2; ++l) {
        LeagueRecord& league = u.league[l];
        std::fill(std::begin(league.postseason), std::end(league.postseason), EMPTY_SLOT);
        std::fill(std::begin(league.series_wins), std::end(league.series_wins), u8{0});
        std::fill(std::begin(league.series_losses), std::end(league.series_losses), u8{0});
        const auto code = [l](int slot) { return static_cast<u8>((l == 1 ? 0x20 : 0) | slot); };
        const auto record = [&league](int slot, int won, int lost) {
            league.series_wins[slot] = static_cast<u8>(won);
            league.series_losses[slot] = static_cast<u8>(lost);
        };
        if (four) {
            for (int seed = 0; seed < 4; ++seed) league.postseason[SLOT_SEED1 + seed] = code(seed);
            record(SLOT_SEED1, 3, 1), record(SLOT_SEED4, 1, 3), record(SLOT_SEED2, 2, 3), record(SLOT_SEED3, 3, 2);
        }
        league.postseason[SLOT_SERIES_A] = code(0);
        league.postseason[SLOT_SERIES_B] = code(four ? 2 : 1);
        record(SLOT_SERIES_A, 4, 2), record(SLOT_SERIES_B, 2, 4);
        league.postseason[SLOT_PENNANT] = code(0);
    }
    LeagueRecord& first = u.league[0];
    first.postseason[SLOT_OPPONENT] = u.league[1].postseason[SLOT_PENNANT];
    first.series_wins[SLOT_PENNANT] = 2, first.series_losses[SLOT_PENNANT] = 1;
    first.series_wins[SLOT_OPPONENT] = 1, first.series_losses[SLOT_OPPONENT] = 2;
}

// A post-season bracket as background play keeps it live: drawn in full,
// then polled until the user chooses something.
int watch_bracket(ProgramState& s, bool four) {
    set_postseason(*s.universe, four);
    WatchState watch;
    watch.view = four ? WATCH_FOUR_TEAM_BRACKET : WATCH_TWO_TEAM_BRACKET;
    for (int flags = 2;; flags = 0)
        if (const int result = run_watch_view(s, watch, flags); result != RESULT_STAY) return result;
}

// A round's games as background play reaches them: the post-season of two
// teams a league in its league series, the first league's first two games
// played; the selector draws the bracket, whose first team field the script
// clicks, which shows that series' games (view 33).
int watch_series_games(ProgramState& s) {
    UniverseRecord& u = *s.universe;
    set_postseason(u, false);
    for (LeagueRecord& league : u.league) {
        league.postseason[SLOT_PENNANT] = EMPTY_SLOT;
        league.series_wins[SLOT_SERIES_A] = 1, league.series_losses[SLOT_SERIES_A] = 1;
        league.series_wins[SLOT_SERIES_B] = 1, league.series_losses[SLOT_SERIES_B] = 1;
        schedule_league_series(s, league);
    }
    LeagueRecord& first = u.league[0];
    first.postseason[SLOT_OPPONENT] = EMPTY_SLOT;
    const int start = first_entry_on_or_after(first, u.league_series_day.get());
    const u8 scores[2][6] = {{3, 5, 7, 9, 1, 0}, {6, 2, 11, 6, 0, 2}};
    for (int g = 0; g < 2; ++g) {
        ScheduleEntry& e = first.schedule[start + g];
        e.flags |= SCHED_PLAYED;
        e.visitor_runs = scores[g][0], e.home_runs = scores[g][1];
        e.visitor_hits = scores[g][2], e.home_hits = scores[g][3];
        e.visitor_errors = scores[g][4], e.home_errors = scores[g][5];
    }
    u.current_day = u.league_series_day.get() + 2;
    SeasonPlay play;
    play.watch = run_watch_view;
    WatchState watch;
    for (int flags = 1;; flags = 0)
        if (const int result = select_postseason_view(s, play, watch, flags); result != RESULT_STAY) return result;
}

// Every shot: the screen, its file name, how it is reached, the command that
// reaches it (given from the main menu) and the script it is given; a new
// screen joins with its row here.
std::vector<Entry> entries() {
    std::vector<Entry> v = {
        {MAIN_MENU_SCREEN, "main-menu", "the main menu at start-up", [](ProgramState& s) { run_main_menu(s); return 0; }},
        {0, "standings", "Season: Standings", [](ProgramState& s) { return run_season_command(s, 4); }},
        {1, "league-schedule", "Season: League Schedule", [](ProgramState& s) { return run_season_command(s, 3); }},
        {3, "team-schedule", "Season: Team Schedule", [](ProgramState& s) { return run_season_command(s, 2); }},
        {BOX_SCORE_SCREEN, "box-score", "the first logged box score",
         [](ProgramState& s) { return show_box_score(s, BOX_SPECIAL, 0); }},
        {BULLPEN_BOX_SCREEN, "bullpen-box", "the first logged box score's SEE PITCHERS",
         [](ProgramState& s) { return show_box_score(s, BOX_SPECIAL, 0); }, click(BOX_SCORE_SCREEN, 20)},
        {GAMES_OF_NOTE_SCREEN, "games-of-note", "Season: Games of Note", [](ProgramState& s) { return run_season_command(s, 6); }},
        {GAMES_OF_NOTE_COPY_SCREEN, "games-of-note-copy", "the games-of-note options' second number",
         [](ProgramState& s) { return run_shell_screen(s, GAMES_OF_NOTE_COPY_SCREEN); }},
        {SAVED_BOX_SCORES_SCREEN, "saved-box-scores", "Games of Note: SEE BOX SCORES",
         [](ProgramState& s) { return run_season_command(s, 6); }, click(GAMES_OF_NOTE_SCREEN, 27)},
        {11, "season-setup", "Season: Play Season", [](ProgramState& s) { return run_season_command(s, 0); }},
        {4, "all-star", "Season: All-Star Game", [](ProgramState& s) { return run_season_command(s, 7); }},
        {25, "trophy", "the trophy screen", [](ProgramState& s) { return run_trophy_screen(s); }},
        {NEW_SEASON_SCREEN, "new-season", "Season: Start New Season", [](ProgramState& s) { return run_season_command(s, 1); }},
        {PLAYOFF_SLOTS_SCREEN, "playoff-slots", "the play-off bracket editor",
         [](ProgramState& s) { return run_screen(*s.runner, PLAYOFF_SLOTS_SCREEN); }},
        {84, "time-machine-notes", "the time machine's notes", [](ProgramState& s) { return show_time_machine_notes(s); }},
        {87, "author-notes", "the notes", [](ProgramState& s) { return show_author_notes(s); }},
        {PLAYER_ROSTER_SCREEN, "player-roster", "Manager: Player Roster", [](ProgramState& s) { return run_manager_command(s, 0); }},
        {STARTING_DEFENSE_SCREEN, "starting-defense", "Manager: Starting Defense",
         [](ProgramState& s) { return run_manager_command(s, 1); }},
        {BATTING_ORDER_SCREEN, "batting-order", "Manager: Batting Order", [](ProgramState& s) { return run_manager_command(s, 2); }},
        {PITCHING_STAFF_SCREEN, "pitching-staff", "Manager: Pitching Staff", [](ProgramState& s) { return run_manager_command(s, 3); }},
        {ROTATION_SCREEN, "rotation", "Manager: Pitching Rotation", [](ProgramState& s) { return run_manager_command(s, 4); }},
        {MANAGER_PROFILE_SCREEN, "manager-profile", "Manager: Manager Profile",
         [](ProgramState& s) { return run_manager_command(s, 5); }},
        {TRADE_SCREEN, "trades", "Manager: Trades between league A's first two teams",
         [](ProgramState& s) {
             s.system->trade_teams[0] = 0;
             s.system->trade_teams[1] = 1;
             return run_manager_command(s, 6);
         }},
        {BATTER_CALLUP_SCREEN, "batter-callup", "GM: Call Up Minors", [](ProgramState& s) { return run_gm_command(s, 2); }},
        {SCOUTING_SCREEN, "scouting", "GM: Scouting, with the user's team managed by the user",
         [](ProgramState& s) {
             if (need_team(s) != RESULT_DONE) return RESULT_NO;
             s.user_team->era_class = 1;
             save_team(s, *s.user_team);
             return run_gm_command(s, 1);
         }},
        {PITCHER_CALLUP_SCREEN, "pitcher-callup", "GM: Call Up Minors, then SEE PITCHERS",
         [](ProgramState& s) { return run_gm_command(s, 2); }, click(BATTER_CALLUP_SCREEN, 22)},
        {39, "create-universe", "League: Create Universe", [](ProgramState& s) { return run_league_command(s, 1); }},
        {42, "universe-chooser", "League: Switch Universe", [](ProgramState& s) { return run_league_command(s, 0); }},
        {43, "add-teams", "the add-teams screen", [](ProgramState& s) { return run_shell_screen(s, 43); }},
        {THREE_DIVISION_ALIGNMENT_SCREEN, "three-division-alignment", "League: Divisional Alignment",
         [](ProgramState& s) { return run_league_command(s, 4); }},
        {TIME_MACHINE_SCREEN, "time-machine", "an exhibition game's visit to the time machine", exhibition},
        {CONFIGURATION_SCREEN, "configuration", "an exhibition game: the time machine's GO", exhibition,
         to_lineup_cards({}, 1)},
        {PREGAME_OPTIONS_SCREEN, "pregame-options", "an exhibition game: GO, then the configuration's DONE", exhibition,
         to_lineup_cards({}, 2)},
        {LINEUP_CARDS_SCREEN, "lineup-cards", "an exhibition game: GO, DONE, the options' DONE", exhibition,
         to_lineup_cards()},
        {GAME_DEFENSE_SCREEN, "game-defense", "the line-up cards' SET BATTERS", exhibition,
         to_lineup_cards({click(LINEUP_CARDS_SCREEN, 21)})},
        {GAME_BATTING_ORDER_SCREEN, "game-batting-order", "the game defence's BATTING ORDER", exhibition,
         to_lineup_cards({click(LINEUP_CARDS_SCREEN, 21), click(GAME_DEFENSE_SCREEN, 17)})},
        {STARTING_PITCHER_SCREEN, "starting-pitcher", "the line-up cards' SET PITCHERS", exhibition,
         to_lineup_cards({click(LINEUP_CARDS_SCREEN, 22)})},
        {EARLY_STARTING_PITCHER_SCREEN, "early-starting-pitcher", "SET PITCHERS of an exhibition game of a team of the early era",
         early_exhibition, to_lineup_cards({click(LINEUP_CARDS_SCREEN, 22)})},
        {EARLY_ROTATION_SCREEN, "early-rotation", "Manager: Pitching Rotation of a team of the early era", early_rotation},
        {28, "all-star-copy", "the all-star screen's second number", [](ProgramState& s) { return run_shell_screen(s, 28); }},
        {WATCH_DIVISIONS, "watch-divisions", "Season: Play Season, then PLAY BALL", play_ball, click(SEASON_SETUP_SCREEN, 60)},
        {WATCH_LEAGUE_GAMES, "watch-league-games", "PLAY BALL, then WATCH LEAGUE", play_ball,
         clicks({click(SEASON_SETUP_SCREEN, 60), click(WATCH_DIVISIONS, 25)})},
        {WATCH_TEAM, "watch-team", "PLAY BALL, WATCH TEAM, then the chooser's first team", play_ball,
         clicks({click(SEASON_SETUP_SCREEN, 60), click(WATCH_DIVISIONS, 27), click(CHOOSE_TEAM_SCREEN, 0)})},
        {WATCH_TWO_TEAM_BRACKET, "watch-bracket-two", "the post-season of two teams a league, in its final",
         [](ProgramState& s) { return watch_bracket(s, false); }},
        {WATCH_FOUR_TEAM_BRACKET, "watch-bracket-four", "the post-season of four seeds a league, in its final",
         [](ProgramState& s) { return watch_bracket(s, true); }},
        {WATCH_POSTSEASON, "watch-series-games", "the league series' bracket, then a click on the first league's series",
         watch_series_games, click(WATCH_TWO_TEAM_BRACKET, 0)},
        // The screens of undivided leagues.
        {WATCH_LEAGUE_STANDINGS, "watch-league-standings", "undivided leagues: PLAY BALL", play_ball,
         click(SEASON_SETUP_SCREEN, 60), true},
        {SINGLE_TABLE_STANDINGS_SCREEN, "single-table-standings", "undivided leagues: Season: Standings",
         [](ProgramState& s) { return run_season_command(s, 4); }, {}, true},
        {ONE_DIVISION_ALIGNMENT_SCREEN, "one-division-alignment", "undivided leagues: League: Divisional Alignment",
         [](ProgramState& s) { return run_league_command(s, 4); }, {}, true},
        {CHOOSE_TEAM_UNDIVIDED_SCREEN, "choose-team-undivided", "undivided leagues: the team chooser",
         [](ProgramState& s) { return choose_team(s, "CHOOSE A TEAM"); }, {}, true},
        {FLAG_TEAMS_UNDIVIDED_SCREEN, "flag-teams-undivided", "undivided leagues: the two-team chooser",
         [](ProgramState& s) {
             std::array<u8, 60> picked{};
             return flag_team_players(s, 2, picked, "CHOOSE TWO TEAMS");
         }, {}, true},
        {67, "awards", "GM: Awards, after a year-end", [](ProgramState& s) {
             write_year_end_sample(s);
             return run_gm_command(s, 5);
         }},
        {49, "year-in-review", "GM: Year In Review, after a year-end", [](ProgramState& s) {
             write_year_end_sample(s);
             return run_gm_command(s, 4);
         }},
        {LOAD_GAME_SCREEN, "load-game", "Main: Load Saved Game", [](ProgramState& s) { return run_main_command(s, 1); }},
        {GM_SETUP_SCREEN, "gm-setup", "a challenge with two human managers: GM Options: GM Set Up",
         [](ProgramState& s) { make_challenge(s); return run_gm_command(s, 0); }},
        {GM_REVIEW_SCREEN, "gm-review", "a challenge with two human managers: GM Options: GM Review",
         [](ProgramState& s) { make_challenge(s); return run_gm_command(s, 3); }},
        {LEADERS_SCREEN, "leaders", "Season: Statistical Leaders, the simulated season",
         [](ProgramState& s) { return run_season_command(s, 5); }, click(LEADERS_SCREEN, 35)},
        {TEAM_STADIUM_SCREEN, "team-stadiums", "Utilities: Assign Stadiums", [](ProgramState& s) { return run_utilities_command(s, 5); }},
        {GAME_PARK_SCREEN, "game-park", "an exhibition game: the options' SELECT STADIUM", exhibition,
         to_lineup_cards({click(PREGAME_OPTIONS_SCREEN, 78)}, 2)},
        {STADIUM_CHOICE_SCREEN, "stadium-choice", "Main: Stadium Histories", [](ProgramState& s) { return run_main_command(s, 3); }},
        {STADIUM_IMPORT_SCREEN, "stadium-import", "Utilities: Import Stadiums", [](ProgramState& s) { return run_utilities_command(s, 7); }},
        {STADIUM_HISTORY_SCREEN, "stadium-history", "Main: Stadium Histories, the list's first row",
         [](ProgramState& s) { return run_main_command(s, 3); }, click(STADIUM_CHOICE_SCREEN, 0)},
        {STADIUM_CLOSEUP_SCREEN, "stadium-closeup", "the history's first close-up",
         [](ProgramState& s) { return run_main_command(s, 3); },
         clicks({click(STADIUM_CHOICE_SCREEN, 0), click(STADIUM_HISTORY_SCREEN, 0)})},
        {STADIUM_VIEW_SCREEN, "stadium-view", "the history's VIEW STADIUM",
         [](ProgramState& s) { return run_main_command(s, 3); },
         clicks({click(STADIUM_CHOICE_SCREEN, 0), click(STADIUM_HISTORY_SCREEN, 5)})},
        {IMPORT_SCREEN, "import", "Utilities: Import Stats, drive C: the universes' directory, its first universe and first file",
         [](ProgramState& s) {
             std::ofstream(resolve_dos_path(s.program_dir, std::string(IMPORT_SETTINGS_FILE)))
                 << "C: " << resolve_dos_path(s.program_dir, "teams30").string() << "\n";
             return run_utilities_command(s, 6);
         },
         clicks({click(IMPORT_SCREEN, IMPORT_DRIVE_C), click(IMPORT_SCREEN, 0), click(IMPORT_SCREEN, 0)})},
        {TEAM_NAMES_SCREEN, "team-names", "Utilities: Edit Team Names", [](ProgramState& s) { return run_utilities_command(s, 1); }},
        {TEAM_COLOURS_SCREEN, "team-colours", "Utilities: Edit Team Colors", [](ProgramState& s) { return run_utilities_command(s, 2); }},
        {CREATE_BATTERS_SCREEN, "create-team-batters", "Utilities: Create Team", [](ProgramState& s) { return run_utilities_command(s, 0); }},
        {CREATE_PITCHERS_SCREEN, "create-team-pitchers", "Create Team: PITCHING STAFF",
         [](ProgramState& s) { return run_utilities_command(s, 0); }, click(CREATE_BATTERS_SCREEN, other_button_of(false))},
        {ADD_BATTERS_SCREEN, "add-batters", "Utilities: Add Players To Team, the user's team",
         [](ProgramState& s) { return need_team(s) == RESULT_DONE ? enter_add_batter(s) : RESULT_NO; }},
        {ADD_PITCHERS_SCREEN, "add-pitchers", "Add Players To Team: PITCHING STAFF",
         [](ProgramState& s) { return need_team(s) == RESULT_DONE ? enter_add_batter(s) : RESULT_NO; },
         click(ADD_BATTERS_SCREEN, other_button_of(false))},
        {PICK_PLAYER_SCREEN, "pick-player", "Utilities: Edit Player Stats", [](ProgramState& s) { return run_utilities_command(s, 3); }},
        {PLAYER_STATS_SCREEN, "player-stats", "Edit Player Stats: the first player, then no recalculation",
         [](ProgramState& s) { return run_utilities_command(s, 3); },
         clicks({click(PICK_PLAYER_SCREEN, PICK_PLAYER_FIRST), click(YES_NO_SCREEN, 4)})},
        {UNIVERSE_NAMES_SCREEN, "universe-names", "League: Edit Baseball Universe",
         [](ProgramState& s) { return run_league_command(s, 2); }},
        // The pop-ups.
        {YES_NO_SCREEN, "yes-no", "a question",
         [](ProgramState& s) { return ask_yes_no(s, "DO YOU WANT TO", "SAVE THE CHANGES", "TO YOUR TEAM?"); }},
        {CHOOSE_TEAM_SCREEN, "choose-team", "the team chooser", [](ProgramState& s) { return choose_team(s, "CHOOSE A TEAM"); }},
        {FLAG_TEAMS_SCREEN, "flag-teams", "the two-team chooser",
         [](ProgramState& s) {
             std::array<u8, 60> picked{};
             return flag_team_players(s, 2, picked, "CHOOSE TWO TEAMS");
         }},
        {POSITION_SCREEN, "position", "the position chooser", [](ProgramState& s) { return choose_position(s); }},
        {CUT_REPORT_SCREEN, "cut-report", "the scout's report on the user team's first player",
         [](ProgramState& s) {
             if (need_team(s) != RESULT_DONE) return RESULT_NO;
             return show_cut_report(s, *s.user_team, s.user_team->block[BLOCK_DERIVED].player[0], CUT_REPORT_OVERLAY, 0);
         }},
        {GM_NAME_SCREEN, "gm-name", "the general manager's name of the user's team",
         [](ProgramState& s) { return need_team(s) == RESULT_DONE ? enter_gm_name(s, *s.user_team) : RESULT_NO; }},
        {TEAM_NAME_SCREEN, "team-name", "the name pop-up of the user's team",
         [](ProgramState& s) { return need_team(s) == RESULT_DONE ? enter_team_name(s, *s.user_team) : RESULT_NO; }},
        {PRINT_SCREEN, "print", "the print pop-up",
         [](ProgramState& s) {
             std::string name;
             return ask_print_destination(s, name);
         }},
        {HELP_SCREEN, "help", "the help of the main menu", [](ProgramState& s) { return show_help(s, MAIN_MENU_SCREEN); }},
        {STRATEGY_CLIPS_SCREEN, "strategy-clips", "the strategy clips", [](ProgramState& s) { return show_strategy_clips(s); }},
        {BATTER_CARD_SCREEN, "batter-card", "the card of the user team's first batter",
         [](ProgramState& s) { return user_team_card(s, show_batter_card, false); }},
        {PITCHER_CARD_SCREEN, "pitcher-card", "the card of the user team's first pitcher",
         [](ProgramState& s) { return user_team_card(s, show_pitcher_card, true); }},
        {FIELDER_CARD_SCREEN, "fielder-card", "the fielder card of the user team's first batter",
         [](ProgramState& s) { return user_team_card(s, show_player_card, false); }},
        {-1, "popup-message-box", "a message box",
         [](ProgramState& s) { return message_box(s.runner->kit, "THE SEASON IS OVER.", "START THE NEXT YEAR", "", MESSAGE_BOX_WAIT); }},
    };
    return v;
}

// The visible drawing of a run: what a full-screen picture clears, what an
// overlay covers, what a redrawn element replaces.
struct Recorder {
    explicit Recorder(GalleryShot& s) : shot(s) {}
    GalleryShot& shot;
    const std::array<ScreenDescriptor, SCREEN_COUNT>& table = shell_screen_table();
    RunnerState* runner = nullptr;
    bool pending = false;
    DrawnText pending_text;

    int current_screen() const {
        if (!runner || !runner->current) return -1;
        for (int n = 0; n < SCREEN_COUNT; ++n)
            if (&table[static_cast<std::size_t>(n)] == runner->current) return n;
        return runner->screen_number == NO_SCREEN ? -1 : runner->screen_number;
    }
    static bool inside(const Rect& in, const Rect& r) {
        return r.left >= in.left && r.top >= in.top && r.left + r.width <= in.left + in.width &&
               r.top + r.height <= in.top + in.height;
    }
    static bool meets(const Rect& a, const Rect& b) {
        return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
               b.top < a.top + a.height;
    }
    void operator()(const DrawTraceEvent& e) {
        using K = DrawTraceEvent::Kind;
        auto& texts = shot.texts;
        switch (e.kind) {
            case K::picture:
                shot.picture = e.number;
                shot.overlays.clear();
                shot.overlay_rects.clear();
                shot.painted_over.clear();
                texts.clear();
                shot.elements.clear();
                shot.scroll_bars.clear();
                break;
            case K::scroll_bar: {
                const int screen = current_screen();
                // A bar drawn again where it was is the same bar.
                std::erase_if(shot.scroll_bars, [&](const DrawnElement& d) { return d.rect == e.rect; });
                shot.scroll_bars.push_back(DrawnElement{screen, e.number, e.rect, true});
                break;
            }
            case K::overlay:
                shot.overlays.push_back(e.number);
                std::erase_if(texts, [&](const DrawnText& t) { return !t.second_buffer && meets(e.rect, t.box); });
                std::erase_if(shot.elements, [&](const DrawnElement& d) { return meets(e.rect, d.rect); });
                std::erase_if(shot.scroll_bars, [&](const DrawnElement& d) { return meets(e.rect, d.rect); });
                shot.overlay_rects.push_back(e.rect);
                break;
            case K::element: {
                const int screen = current_screen();
                // A row or field is filled (or its background restored); a
                // button of the kit's own is painted; a picture button is not.
                bool paints = false, erases = false;
                if (runner && runner->current) {
                    if (const auto g = element_geometry(*runner->current, e.number)) {
                        if (g->type == ELEMENT_BUTTON) {
                            paints = erases = g->w0 == BUTTON_BAR || g->w0 == BUTTON_BEVEL || g->w0 == BUTTON_FRAMED;
                        } else {
                            paints = (g->w0 & 0xFFFF) != RESTORE_BACKGROUND;
                            erases = true;
                        }
                    }
                }
                // The element's own texts go (it draws them again); any other
                // text it erases is painted over, unless drawn again later.
                std::erase_if(texts, [&](const DrawnText& t) {
                    if (t.second_buffer) return false;
                    if (t.screen == screen && t.element == e.number) return true;
                    if (!erases || !meets(e.rect, t.box)) return false;
                    shot.painted_over.push_back({t, DrawnElement{screen, e.number, e.rect, paints}});
                    return true;
                });
                std::erase_if(shot.elements,
                              [&](const DrawnElement& d) { return d.screen == screen && d.index == e.number; });
                shot.elements.push_back(DrawnElement{screen, e.number, e.rect, paints});
                break;
            }
            case K::element_text:
                pending = true;
                pending_text = DrawnText{};
                pending_text.element = e.number;
                pending_text.cell = e.cell;
                pending_text.element_rect = e.rect;
                pending_text.whole = std::string(e.whole);
                break;
            case K::text: {
                DrawnText t = pending ? pending_text : DrawnText{};
                pending = false;
                t.text = std::string(e.text);
                t.box = e.box;
                t.row = e.rect.top;
                t.column = e.rect.left;
                t.screen = current_screen();
                t.second_buffer = e.second_buffer;
                if (t.box.width <= 0 || t.box.height <= 0) break;
                std::erase_if(shot.painted_over, [&](const auto& p) { return p.first.box == t.box && p.first.text == t.text; });
                // The same text drawn again in the same place (a redraw) is one text.
                std::erase_if(texts, [&](const DrawnText& o) {
                    return o.second_buffer == t.second_buffer && (o.box == t.box || (t.element >= 0 && o.screen == t.screen &&
                                                                                     o.element == t.element && o.cell == t.cell));
                });
                texts.push_back(std::move(t));
                break;
            }
        }
    }
};

GalleryShot take_shot(const Entry& entry, const fs::path& prog, const fs::path& disc, const fs::path& png) {
    GalleryShot shot;
    shot.screen = entry.screen;
    shot.via = entry.via;
    if (!entry.run) {
        shot.note = "the gallery has no way into it";
        return shot;
    }
    ProgramState state;
    state.program_dir = prog;
    state.headless = true;
    state.fatal_handler = [](const std::string& text, bool) { throw std::runtime_error(text); };
    state.free_space_provider = [](std::uint64_t& free) {
        free = 1ull << 40;
        return true;
    };
    auto platform = Platform::create_headless(entry.script, kIdlePolls);
    Program program(*platform, state);
    Recorder recorder(shot);
    recorder.runner = &program.runner_state;
    program.runner_state.draw_trace = [&recorder](const DrawTraceEvent& e) { recorder(e); };
    try {
        start_up(program, 2, disc.string());
        // The start-up seeds by the clock; the shots draw the same every run.
        state.rng.seed(1);
        // Every command is given from the main menu, which is on the display.
        if (entry.screen != MAIN_MENU_SCREEN) show_main_menu(state);
        entry.run(state);
        shot.note = "returned before waiting";
    } catch (const ScriptExhausted&) {
    } catch (const std::exception& e) {
        // A fatal text names a file of the disc: without the disc's own path.
        shot.note = e.what();
        const std::string root = disc.string();
        if (const auto at = shot.note.find(root); at != std::string::npos) shot.note.erase(at, root.size());
    }
    program.runner_state.draw_trace = nullptr;
    // The shot shows its screen when it is the last one entered or the
    // current one (the watch views are made current, not run).
    shot.reached = entry.screen < 0 || (!program.screens.empty() && program.screens.back() == entry.screen) ||
                   program.runner_state.current == &shell_screen_table()[static_cast<std::size_t>(entry.screen)];
    if (!png.empty() && shot.reached && platform->headless_display()) platform->headless_display()->write_png(png);
    return shot;
}

std::string two_digits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

std::vector<GalleryShot> run_gallery(const GalleryOptions& options) {
    // Each shot runs in a fresh copy of the fixture, so what one saves (a
    // converted team, a new alignment) is not seen by the next.
    const fs::path prog = options.work_dir / "prog";
    const fs::path fixtures[2] = {options.work_dir / "fixture", options.work_dir / "fixture-undivided"};
    for (int k = 0; k < 2; ++k) {
        fs::remove_all(fixtures[k]);
        fs::create_directories(fixtures[k]);
        build_fixture(fixtures[k], options.disc, k == 1);
    }

    std::vector<Entry> list = entries();
    // A registered screen the gallery has no way into is a shot without a
    // picture, which the checks report as not reached.
    std::set<int> listed;
    for (const Entry& e : list) listed.insert(e.screen);
    const auto& table = shell_screen_table();
    for (int n = 0; n < SCREEN_COUNT; ++n) {
        const ScreenDescriptor& d = table[static_cast<std::size_t>(n)];
        if (n == SCREEN_NONE_NUMBER || screen_not_built(n) || listed.count(n)) continue;
        // The empty screens draw nothing: the season's watch views take the display over with them.
        if (d.elements.empty() && d.pictures.empty()) continue;
        list.push_back(Entry{n, "unlisted", "", nullptr});
    }
    std::sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
        return (a.screen < 0 ? 1000 : a.screen) < (b.screen < 0 ? 1000 : b.screen);
    });

    if (!options.png_dir.empty()) fs::create_directories(options.png_dir);
    std::vector<GalleryShot> shots;
    std::ofstream index;
    if (!options.png_dir.empty()) index.open(options.png_dir / "index.txt");
    for (const Entry& e : list) {
        const std::string name = e.screen < 0 ? e.name : "screen-" + two_digits(e.screen) + "-" + e.name;
        const fs::path png = options.png_dir.empty() ? fs::path{} : options.png_dir / (name + ".png");
        fs::remove_all(prog);
        copy_tree(fixtures[e.undivided ? 1 : 0], prog);
        GalleryShot shot = take_shot(e, prog, options.disc, png);
        shot.name = name;
        if (index) {
            index.flush();
            index << (e.run ? name + ".png  " + e.via : name + "  (no way in)");
            if (e.run && !shot.reached) index << "  (not reached: no picture)";
            if (!shot.note.empty()) index << "  [" << shot.note << "]";
            index << "\n";
        }
        shots.push_back(std::move(shot));
    }
    return shots;
}

// ---- the checks ----

namespace {

std::string rect_text(const Rect& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height) + ")";
}

// How a finding names a text: an element's by its screen and element (its
// cells are one), the picture's by its words, any other by where it was drawn.
std::string text_id(const DrawnText& t) {
    if (t.on_picture) return "picture text '" + t.text + "'";
    if (t.element >= 0)
        return "element " + std::to_string(t.element) + (t.screen >= 0 ? " of screen " + std::to_string(t.screen) : "");
    return "text at " + std::to_string(t.column) + "," + std::to_string(t.row);
}

std::string text_detail(const DrawnText& t) { return "'" + t.text + "' " + rect_text(t.box); }

}  // namespace

std::vector<LayoutFinding> check_layout(const GalleryShot& shot, const std::map<int, ScreenPictureLayout>& layouts) {
    std::vector<LayoutFinding> out;
    std::set<std::string> seen;
    auto add = [&](std::string check, std::string what, std::string detail = {}) {
        if (seen.insert(check + "|" + what).second)
            out.push_back(LayoutFinding{shot.name, std::move(check), std::move(what), std::move(detail)});
    };
    if (!shot.reached) {
        add("reached", "not entered", shot.note);
        return out;
    }
    if (!shot.note.empty()) add("reached", "ended: " + shot.note);
    const auto layout = layouts.find(shot.picture);
    // The ballparks' history pages and close-ups are the ballparks' own
    // pictures (drawn from the ballpark table), not stand-ins for a layout.
    const bool ballpark_page = shot.picture >= FIRST_HISTORY_PICTURE && shot.picture < 191;
    if (shot.picture >= 0 && layout == layouts.end() && !ballpark_page)
        add("placeholder", "picture " + picture_name(shot.picture, ballpark_picture_codes()));

    std::vector<DrawnText> texts = shot.texts;
    // The picture's own texts, but for those an overlay covers.
    if (layout != layouts.end()) {
        for (const PictureTextBox& p : picture_text_boxes(layout->second)) {
            DrawnText t;
            t.text = p.text;
            t.box = Rect{p.y, p.x, p.height, p.width};
            t.on_picture = true;
            if (std::none_of(shot.overlay_rects.begin(), shot.overlay_rects.end(),
                             [&](const Rect& o) { return Recorder::meets(o, t.box); }))
                texts.push_back(std::move(t));
        }
    }
    // A pop-up's texts and scroll bars inside its overlay.
    const Rect overlay = shot.overlay_rects.empty() ? Rect{} : shot.overlay_rects.back();
    // (A screen of no picture of its own drawn with an overlay is a pop-up
    // too; the menu bar along the top is the program's, over any screen.)
    const auto popup = [](int n) {
        if (n < 0 || n >= SCREEN_COUNT) return false;
        const int picture = SCREEN_INFO[static_cast<std::size_t>(n)].picture;
        return picture == SCREEN_POPUP_PICTURE || picture == SCREEN_NO_PICTURE;
    };
    constexpr int kMenuBarRows = 27;
    for (const DrawnText& t : texts)
        if (!t.on_picture && !t.second_buffer && popup(t.screen) && overlay.width > 0 &&
            t.box.top + t.box.height > kMenuBarRows && !Recorder::inside(overlay, t.box))
            add("off-box", text_id(t) + " leaves the overlay", text_detail(t) + " leaves " + rect_text(overlay));
    const Rect screen{0, 0, 480, 640};
    // Texts painted over later were drawn all the same.
    std::vector<DrawnText> drawn = texts;
    for (const auto& p : shot.painted_over) drawn.push_back(p.first);
    for (const DrawnText& t : drawn) {
        if (!Recorder::inside(screen, t.box)) add("off-screen", text_id(t), text_detail(t));
        // An element whose texts leave it is one finding, whichever cells do.
        else if (t.element >= 0 && !Recorder::inside(t.element_rect, t.box))
            add("outside-element", "element " + std::to_string(t.element) + " of screen " + std::to_string(t.screen),
                text_detail(t) + " leaves " + rect_text(t.element_rect));
        if (t.element >= 0 && t.whole != t.text)
            add("cut", "element " + std::to_string(t.element) + " of screen " + std::to_string(t.screen),
                "'" + t.text + "' of '" + t.whole + "'");
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const DrawnText &a = texts[i], &b = texts[j];
            if (a.second_buffer != b.second_buffer || !Recorder::meets(a.box, b.box)) continue;
            add("overlap", text_id(a) + " / " + text_id(b), text_detail(a) + " and " + text_detail(b));
        }
    // A text painted over while it lay in its place (one that left its
    // element is found as such); an element's cells are one finding.
    for (const auto& [t, by] : shot.painted_over) {
        // Only the part of a text inside its element counts: an element's
        // text that spills into the next is found as leaving its element.
        Rect in_place = t.box;
        if (t.element >= 0) {
            const Rect& r = t.element_rect;
            const int left = std::max(in_place.left, r.left), top = std::max(in_place.top, r.top);
            const int right = std::min(in_place.left + in_place.width, r.left + r.width);
            const int bottom = std::min(in_place.top + in_place.height, r.top + r.height);
            in_place = Rect{top, left, bottom - top, right - left};
        }
        if (in_place.width <= 0 || in_place.height <= 0 || !Recorder::meets(by.rect, in_place)) continue;
        add("covered", text_id(t) + " / element " + std::to_string(by.index) + " of screen " + std::to_string(by.screen),
            text_detail(t) + " painted over by " + rect_text(by.rect));
    }
    // The picture's title and labels are not hidden under an element the
    // screen fills.
    for (const DrawnText& t : texts) {
        if (!t.on_picture) continue;
        for (const DrawnElement& d : shot.elements)
            if (d.paints && Recorder::meets(d.rect, t.box))
                add("covered", text_id(t) + " / element " + std::to_string(d.index) + " of screen " + std::to_string(d.screen),
                    text_detail(t) + " under " + rect_text(d.rect));
    }
    // Scroll bars: on the screen, apart from each other, and a pop-up's
    // inside its overlay.
    const auto bar_id = [](const DrawnElement& d) {
        return std::string(d.index == 1 ? "vertical" : "horizontal") + " scroll bar at " + std::to_string(d.rect.left) +
               "," + std::to_string(d.rect.top);
    };
    for (std::size_t i = 0; i < shot.scroll_bars.size(); ++i) {
        const DrawnElement& a = shot.scroll_bars[i];
        if (!Recorder::inside(screen, a.rect)) add("off-screen", bar_id(a), rect_text(a.rect));
        if (popup(a.screen) && overlay.width > 0 && !Recorder::inside(overlay, a.rect))
            add("off-box", bar_id(a) + " of screen " + std::to_string(a.screen) + " leaves the overlay",
                rect_text(a.rect) + " leaves " + rect_text(overlay));
        for (std::size_t j = i + 1; j < shot.scroll_bars.size(); ++j)
            if (Recorder::meets(a.rect, shot.scroll_bars[j].rect))
                add("overlap", bar_id(a) + " / " + bar_id(shot.scroll_bars[j]),
                    rect_text(a.rect) + " and " + rect_text(shot.scroll_bars[j].rect));
    }
    // Each element of a full-screen screen on its picture's boxes: the
    // rectangles of the element tables the picture was drawn from. One
    // finding a screen, listing the elements.
    if (layout != layouts.end()) {
        std::vector<Rect> boxes;
        std::vector<ScreenPictureLayout::ElementTable> tables = {{layout->second.elements, layout->second.data}};
        tables.insert(tables.end(), layout->second.also.begin(), layout->second.also.end());
        for (const auto& l : tables)
            for (std::size_t k = 0; k < l.elements.size() && l.elements[k].type != 0; ++k) {
                const int at = l.elements[k].data_index;
                if (at < 0 || static_cast<std::size_t>(at) + 4 >= l.data.size()) continue;
                auto w = [&](int i) { return static_cast<int>(static_cast<std::int16_t>(l.data[static_cast<std::size_t>(at + i)])); };
                boxes.push_back(Rect{w(1), w(2), w(4), w(3)});
            }
        std::map<int, std::string> off;  // screen -> its elements off their boxes
        std::map<int, std::string> first;
        for (const DrawnElement& d : shot.elements) {
            if (d.screen < 0 || d.screen >= SCREEN_COUNT || SCREEN_INFO[static_cast<std::size_t>(d.screen)].picture != shot.picture)
                continue;
            if (std::find(boxes.begin(), boxes.end(), d.rect) != boxes.end()) continue;
            std::string& list = off[d.screen];
            list += (list.empty() ? "" : ",") + std::to_string(d.index);
            if (!first.count(d.screen)) first[d.screen] = "element " + std::to_string(d.index) + " " + rect_text(d.rect);
        }
        for (const auto& [n, list] : off)
            add("off-box", "elements " + list + " of screen " + std::to_string(n),
                first[n] + " is on no box of " + picture_name(shot.picture, ballpark_picture_codes()));
    }
    return out;
}

}  // namespace vb
