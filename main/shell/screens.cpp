/*
 * Builds the table that turns a screen number into its descriptor and hands out one shared copy of
 * it. build() works in layers: slots for screens that are not built, then the four empty screens,
 * then the real screens, each taken from the function of its own module. A later layer replaces an
 * earlier one at the same number, so the order of the layers matters. The entry's index is the
 * only link between a number and its screen, and a wrong index silently puts a screen under
 * another number.
 */
#include "main/shell/screens.h"

#include "generic/runner.h"
#include "generic/yesno.h"
#include "main/era/import_screen.h"
#include "main/era/stadium_import.h"
#include "main/handover/handover.h"
#include "main/manager/manager.h"
#include "main/seasonui/allstar/allstar_screen.h"
#include "main/seasonui/newseason/newseason.h"
#include "main/seasonui/play/play.h"
#include "main/seasonui/views/views.h"
#include "main/manager/manager_common.h"
#include "main/roster/roster_screens.h"
#include "main/roster/colours.h"
#include "main/roster/name_editors.h"
#include "main/roster/name_popups.h"
#include "main/roster/player_edit.h"
#include "main/roster/team_build.h"
#include "main/shell/cards.h"
#include "main/stats/boxscore.h"
#include "main/stats/gmreview.h"
#include "main/stats/leaders.h"
#include "main/stats/yearend_screens.h"
#include "main/stats/bullpen.h"
#include "main/stats/savedbox.h"
#include "main/universe/addteams.h"
#include "main/universe/alignment_screens.h"
#include "main/universe/ballparks.h"
#include "main/universe/chooser.h"
#include "main/universe/create.h"
#include "main/universe/gm.h"
#include "main/shell/choosers.h"
#include "main/shell/clips.h"
#include "main/shell/help_screen.h"
#include "main/shell/mainmenu.h"
#include "main/shell/notbuilt.h"
#include "main/shell/print.h"
#include "main/shell/shell.h"
#include "main/shell/stadiums.h"

namespace vb {

namespace {

// The empty screens: they draw nothing and keep every key; the watch screens
// of the season play make them current to take over the display.
void empty_draw(ProgramState&) {}
// Style and text stay as the caller passed them, so an element of such a screen gets no text from
// here.
void empty_text(ProgramState&, int, int, TextStyle&, std::string&) {}
// RESULT_STAY for every event means this callback cannot end the screen; Enter or Esc given to it
// changes nothing.
int empty_key(ProgramState&, int) { return RESULT_STAY; }

// A slot of a screen that is not built: the box, then back with 257.
int not_built_key(ProgramState& state, int) {
    // One handler serves every slot that is not built, so the name for the box comes from the
    // number of the running screen. The event is ignored: whichever comes first brings up the box.
    const int n = runner_of(state).runner().screen_number;
    return not_available(state, not_built_screen_name(n));
}

// Assigning a descriptor copies it into the array, so the table holds its own value even where a
// screen function returns a reference to its static descriptor. std::array does not check the
// index here: each one must lie from 0 to SCREEN_COUNT - 1.
std::array<ScreenDescriptor, SCREEN_COUNT> build() {
    std::array<ScreenDescriptor, SCREEN_COUNT> t{};
    for (int n = 0; n < SCREEN_COUNT; ++n) {
        // The loop passes over this number, which leaves its entry value-initialised, with no
        // callbacks from here.
        if (n == SCREEN_NONE_NUMBER) continue;
        // A number dropped from screen_not_built() needs an assignment further down, otherwise its
        // entry stays value-initialised. The reverse is harmless to the table: a real screen
        // assigned below wins even while screen_not_built() still reports its number.
        if (screen_not_built(n)) t[static_cast<std::size_t>(n)] = ScreenDescriptor{{}, {}, {}, empty_draw, empty_text, not_built_key};
    }
    // Placed after the loop so that these four get the silent callbacks even if screen_not_built()
    // also reports them.
    for (int n : {13, 16, 21, 26}) t[static_cast<std::size_t>(n)] = ScreenDescriptor{{}, {}, {}, empty_draw, empty_text, empty_key};
    t[YES_NO_SCREEN] = yes_no_screen();
    t[CHOOSE_TEAM_SCREEN] = choose_team_screen();
    t[CHOOSE_TEAM_UNDIVIDED_SCREEN] = choose_team_undivided_screen();
    t[FLAG_TEAMS_SCREEN] = flag_teams_screen();
    t[FLAG_TEAMS_UNDIVIDED_SCREEN] = flag_teams_undivided_screen();
    t[POSITION_SCREEN] = position_screen();
    t[PRINT_SCREEN] = print_screen();
    t[STRATEGY_CLIPS_SCREEN] = strategy_clips_screen();
    t[BATTER_CARD_SCREEN] = batter_card_screen();
    t[PITCHER_CARD_SCREEN] = pitcher_card_screen();
    t[FIELDER_CARD_SCREEN] = fielder_card_screen();
    t[HELP_SCREEN] = help_screen();
    t[MAIN_MENU_SCREEN] = main_menu_screen();
    t[STARTING_PITCHER_SCREEN] = starting_pitcher_screen();
    t[BATTING_ORDER_SCREEN] = batting_order_screen();
    t[STARTING_DEFENSE_SCREEN] = starting_defense_screen();
    t[ROTATION_SCREEN] = rotation_screen();
    t[PLAYER_ROSTER_SCREEN] = player_roster_screen();
    t[PITCHING_STAFF_SCREEN] = pitching_staff_screen();
    t[MANAGER_PROFILE_SCREEN] = manager_profile_screen();
    t[EARLY_ROTATION_SCREEN] = early_rotation_screen();
    t[EARLY_STARTING_PITCHER_SCREEN] = early_starting_pitcher_screen();
    t[PREGAME_OPTIONS_SCREEN] = pregame_options_screen();
    t[LINEUP_CARDS_SCREEN] = lineup_cards_screen();
    t[GAME_BATTING_ORDER_SCREEN] = game_batting_order_screen();
    t[GAME_DEFENSE_SCREEN] = game_defense_screen();
    t[LOAD_GAME_SCREEN] = load_game_screen();
    t[CONFIGURATION_SCREEN] = configuration_screen();
    t[TIME_MACHINE_SCREEN] = time_machine_screen();
    t[0] = standings_screen();
    t[78] = single_table_standings_screen();
    t[1] = schedule_screen();
    t[3] = team_schedule_screen();
    t[BOX_SCORE_SCREEN] = box_score_screen();
    t[YEAR_REVIEW_SCREEN] = year_review_screen();
    t[AWARDS_SCREEN] = awards_screen();
    t[BULLPEN_BOX_SCREEN] = bullpen_box_screen();
    t[GAMES_OF_NOTE_SCREEN] = games_of_note_screen();
    // The same descriptor stands under two numbers; callbacks that need to tell them apart have to
    // look at the running screen's number.
    t[GAMES_OF_NOTE_COPY_SCREEN] = games_of_note_screen();
    t[SAVED_BOX_SCORES_SCREEN] = saved_box_scores_screen();
    t[4] = all_star_screen();
    t[28] = all_star_copy_screen();
    t[11] = season_setup_screen();
    t[25] = trophy_screen();
    t[NEW_SEASON_SCREEN] = new_season_screen();
    t[PLAYOFF_SLOTS_SCREEN] = playoff_slots_screen();
    t[30] = watch_division_standings_screen();
    t[31] = watch_league_screen();
    t[32] = watch_team_screen();
    t[33] = watch_playoffs_screen();
    t[36] = watch_bracket2_screen();
    t[37] = watch_bracket4_screen();
    t[80] = watch_league_standings_screen();
    t[84] = time_machine_notes_screen();
    t[IMPORT_SCREEN] = import_screen();
    t[87] = author_notes_screen();
    t[STADIUM_VIEW_SCREEN] = stadium_view_screen();
    t[STADIUM_HISTORY_SCREEN] = stadium_history_screen();
    t[STADIUM_CLOSEUP_SCREEN] = stadium_closeup_screen();
    t[STADIUM_CHOICE_SCREEN] = stadium_choice_screen();
    t[STADIUM_IMPORT_SCREEN] = stadium_import_screen();
    t[39] = create_universe_screen();
    t[40] = three_division_alignment_screen();
    t[42] = universe_chooser_screen();
    t[43] = add_teams_screen();
    t[82] = one_division_alignment_screen();
    t[LEADERS_SCREEN] = leaders_screen();
    t[GM_SETUP_SCREEN] = gm_setup_screen();
    t[GM_REVIEW_SCREEN] = gm_review_screen();
    t[TRADE_SCREEN] = trade_screen();
    t[BATTER_CALLUP_SCREEN] = batter_callup_screen();
    t[PITCHER_CALLUP_SCREEN] = pitcher_callup_screen();
    t[CUT_REPORT_SCREEN] = cut_report_screen();
    t[SCOUTING_SCREEN] = scouting_screen();
    t[GAME_PARK_SCREEN] = game_park_screen();
    t[TEAM_STADIUM_SCREEN] = team_stadium_screen();
    t[GM_NAME_SCREEN] = gm_name_screen();
    t[TEAM_NAME_SCREEN] = team_name_screen();
    t[TEAM_NAMES_SCREEN] = team_names_screen();
    t[UNIVERSE_NAMES_SCREEN] = universe_names_screen();
    t[TEAM_COLOURS_SCREEN] = team_colours_screen();
    t[PICK_PLAYER_SCREEN] = pick_player_screen();
    t[PLAYER_STATS_SCREEN] = player_stats_screen();
    t[CREATE_BATTERS_SCREEN] = create_batters_screen();
    t[CREATE_PITCHERS_SCREEN] = create_pitchers_screen();
    t[ADD_BATTERS_SCREEN] = add_batters_screen();
    t[ADD_PITCHERS_SCREEN] = add_pitchers_screen();
    return t;
}

}  // namespace

// The reference stays valid until the program ends, and every caller sees the same table.
const std::array<ScreenDescriptor, SCREEN_COUNT>& shell_screen_table() {
    // build() runs at the first call only. That call must come after static initialisation,
    // because the screen functions read layouts that are namespace-scope objects of other source
    // files, and the language does not fix the order between files.
    static const std::array<ScreenDescriptor, SCREEN_COUNT> table = build();
    return table;
}

}  // namespace vb
