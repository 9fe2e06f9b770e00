/*
 * Plays scripted clicks and keys on the team schedule screen and checks how a day's cell answers:
 * an unplayed game has its mark toggled, a played game is left alone, and a game of note opens its
 * box score. Each test passes the same small season to begin() with its input; where the screen is
 * run, as_team() then sets the user's team. Results are read from the schedule flags, the calendar
 * view and the element texts. The day lookups are also called directly, without the screen.
 */
#include <gtest/gtest.h>

#include "generic/stats.h"
#include "main/shell/boxfiles.h"
#include "tests/main/seasonui/views/views_fixture.h"

namespace vb::views_test {
namespace {

struct TeamCalendar : ViewsTest {
    static constexpr int YEAR = 1990;
    // Days count from April 1 as 0: April takes 0 to 29, so May 2 is 31, and July 10 is 30 + 31 +
    // 30 + 9 = 100.
    static constexpr int MAY_2 = 31, MAY_3 = 32, MAY_4 = 33, MAY_5 = 34, JULY_10 = 100, SEPTEMBER_8 = 160;
    static constexpr u8 TEAM = 1, B_TEAM = 0x21;

    // Team 1 of the first league: a doubleheader on May 3 (day game, then
    // night game), a played game on May 4, a played game of note on May 5;
    // the all-star game on July 10 (in both leagues). The second league's team 0x21 plays a
    // regular game on May 2 and the final (from September 1) in the first
    // league's schedule on September 8.
    std::unique_ptr<UniverseRecord> season() {
        auto u = make_universe("TESTU");
        u->season_year = YEAR;
        u->current_day = MAY_3;
        u->final_day = 155;
        u->league[0].abbreviation.set("FL");
        u->league[1].abbreviation.set("SL");
        u->league[0].division_sizes[0] = 4;
        u->league[1].division_sizes[0] = 4;
        for (int s = 0; s < 4; ++s) {
            add_team(*u, 0, s, "a" + std::to_string(s), "ALPHA " + std::to_string(s));
            u->league[0].team_abbreviations[s].set("A" + std::to_string(s));
            add_team(*u, 1, s, "b" + std::to_string(s), "BETA " + std::to_string(s));
            u->league[1].team_abbreviations[s].set("B" + std::to_string(s));
        }
        LeagueRecord& a = u->league[0];
        // In the flags 0x01 is a night game, 0x02 the mark that a click toggles, 0x04 a played
        // game and 0x08 a game of note, so 0x0C is a played game of note.
        a.schedule[0] = game(MAY_3, 0, TEAM, 2);
        a.schedule[1] = game(MAY_3, 0x01, TEAM, 2);
        a.schedule[2] = game(MAY_4, 0x04, 3, TEAM, {1, 2, 5, 6, 0, 0});
        a.schedule[3] = game(MAY_5, 0x0C, TEAM, 3, {7, 2, 9, 4, 1, 1});
        a.schedule[4] = game(JULY_10, 0, 254, 253);
        a.schedule[5] = game(SEPTEMBER_8, 0, 3, B_TEAM);
        u->league[1].schedule[0] = game(MAY_2, 0x01, B_TEAM, 0x22);
        u->league[1].schedule[1] = game(JULY_10, 0, 254, 253);  // the all-star game is in both
        return u;
    }
    // The grid is entered at the weekday of the 1st, so day 3 lies two cells after it. Months
    // count from 0 for January: 4 is May, 8 is September.
    int cell(int month, int day) const { return first_weekday_of_month(month, YEAR) + day - 1; }
    u8 flags(int league, int i) { return state.universe->league[league].schedule[i].flags; }
    void as_team(u8 code) {
        state.system->user_team = code;
        state.user_team->name.set(code == TEAM ? "ALPHA 1" : "BETA 1");
    }
};

TEST_F(TeamCalendar, ADoubleheaderClickActsOnTheShownGameThenShowsTheOther) {
    const int c = cell(4, 3);
    begin(season(), on(TEAM_SCHEDULE_SCREEN, c) + on(TEAM_SCHEDULE_SCREEN, c) + on(TEAM_SCHEDULE_SCREEN, c) + leave());
    as_team(TEAM);
    // The day's flags join both games: NIGHT comes from the second alone, since the first has
    // flags 0.
    EXPECT_EQ(team_day_flags(*state.universe, MAY_3, TEAM), DAY_DOUBLEHEADER | DAY_NIGHT | DAY_AWAY);
    EXPECT_EQ(run_screen(r(), TEAM_SCHEDULE_SCREEN), 4);
    // First click: game 1 marked; second: game 2 marked; third: game 1 again unmarked.
    EXPECT_EQ(flags(0, 0) & 0x02, 0);
    EXPECT_EQ(flags(0, 1) & 0x02, 0x02);
    EXPECT_EQ(team_calendar_view(state).selector, 1);
    EXPECT_EQ(team_calendar_view(state).month, 4);
    EXPECT_EQ(text_of(TEAM_SCHEDULE_SCREEN, 52), "MAY");
    EXPECT_EQ(text_of(TEAM_SCHEDULE_SCREEN, 50), "ALPHA 1");
    EXPECT_EQ(text_of(TEAM_SCHEDULE_SCREEN, c), "3");
}

TEST_F(TeamCalendar, APlayedGameChangesNothingAndAGameOfNoteOpensItsBoxScore) {
    auto u = season();
    begin(u, on(TEAM_SCHEDULE_SCREEN, cell(4, 4)) + on(TEAM_SCHEDULE_SCREEN, cell(4, 5)) +
                 on(TEAM_SCHEDULE_SCREEN, cell(4, 5)));
    as_team(TEAM);
    auto rec = std::make_unique<GameState>();
    std::memset(rec.get(), 0, sizeof *rec);
    // Day, teams and line score repeat schedule entry 3, so that the click finds this record;
    // being the first in the file, it reaches the viewer as number 0.
    rec->day = MAY_5;
    rec->visitor_code = TEAM;
    rec->home_code = 3;
    rec->runs[0] = 7, rec->runs[1] = 2, rec->hits[0] = 9, rec->hits[1] = 4, rec->errors[0] = 1, rec->errors[1] = 1;
    ASSERT_TRUE(append_box_record(state, BOX_SPECIAL, *rec));
    int opened = 0;
    // DONE the first time (the calendar stays), a menu command the second.
    set_box_score_viewer(state, [&](ProgramState&, int n) {
        EXPECT_EQ(n, 0);
        return ++opened == 1 ? RESULT_DONE : 17;
    });
    EXPECT_EQ(run_screen(r(), TEAM_SCHEDULE_SCREEN), 17);
    // The viewer holds the local counter by reference, so it is removed before the counter goes
    // out of scope.
    set_box_score_viewer(state, nullptr);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(flags(0, 2), 0x04);
    EXPECT_EQ(flags(0, 3), 0x0C);
    EXPECT_EQ(team_calendar_view(state).selector, 0);
}

TEST_F(TeamCalendar, ASecondLeagueTeamSeesTheFinalFromTheFirstLeaguesSchedule) {
    auto u = season();
    u->current_day = SEPTEMBER_8;
    // Element 43 turns the calendar from September to May; without it the cell computed for May 2
    // would be clicked in the wrong month.
    begin(u, on(TEAM_SCHEDULE_SCREEN, cell(8, 8)) + on(TEAM_SCHEDULE_SCREEN, 43) + on(TEAM_SCHEDULE_SCREEN, cell(4, 2)) +
                 leave());
    as_team(B_TEAM);
    EXPECT_EQ(team_day_flags(*state.universe, SEPTEMBER_8, B_TEAM), DAY_HOME);
    EXPECT_EQ(team_day_flags(*state.universe, MAY_2, B_TEAM), DAY_NIGHT | DAY_AWAY);
    EXPECT_EQ(team_day_flags(*state.universe, MAY_3, B_TEAM), 0);
    EXPECT_EQ(run_screen(r(), TEAM_SCHEDULE_SCREEN), 4);
    EXPECT_EQ(flags(0, 5) & 0x02, 0x02);
    EXPECT_EQ(flags(1, 0) & 0x02, 0x02);
}

TEST_F(TeamCalendar, TheAllStarDateIsInEveryTeamsCalendar) {
    begin(season(), {});
    const UniverseRecord& u = *state.universe;
    EXPECT_EQ(team_day_flags(u, JULY_10, TEAM), DAY_ALL_STAR | DAY_HOME);      // 253 is at home
    EXPECT_EQ(team_day_flags(u, JULY_10, B_TEAM), DAY_ALL_STAR | DAY_AWAY);
    EXPECT_EQ(team_day_flags(u, JULY_10, 3), DAY_ALL_STAR | DAY_HOME);
    // The all-star entry holds 254 and 253 in place of team codes, so the date is flagged for the
    // team, yet no game of its own is found.
    EXPECT_EQ(find_team_game_on_date(u, JULY_10, TEAM, 0), -1);
    EXPECT_EQ(find_team_game_on_date(u, MAY_3, TEAM, 1), 1);
    EXPECT_EQ(find_team_game_on_date(u, MAY_3, TEAM, 2), -1);
}

TEST_F(TeamCalendar, OtherTeamReopensTheCalendarAndSelectNewTeamsStaysOnIt) {
    // Undivided chooser: the first league's button k at (100, 120 + 27k).
    begin(season(), on(TEAM_SCHEDULE_SCREEN, 51) + click(100, 120 + 27 * 2) + keys({576}) + click(100, 120 + 27 * 3) +
                        leave());
    as_team(TEAM);
    // Choosing through element 51 ends the run with the calendar's own command, so the screen has
    // to be run again; key 576 changes the team within the second run, which goes on until
    // leave().
    EXPECT_EQ(run_screen(r(), TEAM_SCHEDULE_SCREEN), TEAM_SCHEDULE_COMMAND);
    EXPECT_EQ(state.system->user_team, 2);
    EXPECT_EQ(run_screen(r(), TEAM_SCHEDULE_SCREEN), 4);
    EXPECT_EQ(state.system->user_team, 3);
    EXPECT_EQ(team_calendar_view(state).team, 3);
    EXPECT_EQ(text_of(TEAM_SCHEDULE_SCREEN, 50), "ALPHA 3");
}

}  // namespace
}  // namespace vb::views_test
