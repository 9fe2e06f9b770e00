/*
 * Presses the season setup screen's controls and checks the calendar days they leave in the
 * universe record. The earlier tests call the screen's functions directly; the last two run the
 * whole screen on scripted clicks and keys. Two fields carry the result: current_day is today, and
 * target_day is the day to play up to. Months and days count from zero, so April 1 is month 3, day
 * 0 and season day 0.
 */
#include <gtest/gtest.h>

#include "generic/stats.h"
#include "play_fixture.h"

namespace vb::shell_test {
namespace {

using SeasonSetup = PlayTest;

// Cells run seven to a row from 0, so cell 8 is column 1 of row 1: x 114, y 212.
std::vector<InputEvent> cell(int c) { return ShellTest::click(64 + 50 * (c % 7), 178 + 34 * (c / 7)); }
std::vector<InputEvent> month_button(int m) { return ShellTest::click(61 + 44 * m, 128); }
std::vector<InputEvent> quick_button(int element) { return ShellTest::click(515, 161 + 36 * (element - 53)); }
std::vector<InputEvent> play_ball() { return ShellTest::click(320, 425); }

TEST(SeasonSetupDays, DaysAreCountedFromAprilFirst) {
    EXPECT_EQ(calendar_day_of_season(3, 0, 1998), 0);
    EXPECT_EQ(calendar_day_of_season(4, 0, 1998), 30);
    // Seven whole months come to 214 days, and November 30 adds 29 for 243.
    EXPECT_EQ(calendar_day_of_season(10, 29, 1998), 30 + 31 + 30 + 31 + 31 + 30 + 31 + 29);
}

struct QuickCase {
    const char* name;
    int element;
    int today;
    int target;
    int first_round_length;
    int expected;
};

TEST_F(SeasonSetup, QuickButtonsSetTheUsualStoppingPoints) {
    const int nov30 = calendar_day_of_season(10, 29, 1998);
    const QuickCase cases[] = {
        {"one more day", 53, 10, 10, 5, 11},
        {"one more day on November 30 does nothing", 53, 10, nov30, 5, nov30},
        {"end of the regular season", 54, 10, 10, 5, 181},
        {"end of the regular season once past it", 54, 190, 195, 5, 195},
        {"through the division series", 55, 10, 10, 5, 190},
        {"no division series stops at the final", 55, 10, 10, 0, 200},
        {"through the league series", 56, 10, 10, 5, 200},
        {"end of the season", 57, 10, 10, 5, 212},
    };
    // One universe serves the whole table, so each round sets again the three fields that a case
    // can vary.
    auto u = league_universe();
    for (const QuickCase& c : cases) {
        u->current_day = static_cast<std::uint16_t>(c.today);
        u->target_day = static_cast<std::uint16_t>(c.target);
        u->first_round_length = static_cast<u8>(c.first_round_length);
        SeasonSetupState s;
        select_play_up_to_day(*u, s);
        press_quick_button(*u, s, c.element);
        EXPECT_EQ(u->target_day.get(), c.expected) << c.name;
    }
    // The last case left 212 as the target, beyond the final's day 200. Day 199 below is 16 days
    // after October 1, day 183.
    EXPECT_EQ(play_up_to_text(*u), "SEASON IS OVER");
    u->target_day = 199;
    EXPECT_EQ(play_up_to_text(*u), "OCTOBER 17");
}

TEST_F(SeasonSetup, TheFeaturedGameIsTheEarlierOfTheTwoLeagues) {
    auto u = league_universe();
    u->current_day = 12;
    EXPECT_EQ(featured_game_text(*u), "NO FEATURED GAMES");
    add_game(*u, 0, 14, 0, 1, SCHED_USER_GAME);
    // Team codes hold the league in 0x20 and the slot below it, so 0x21 is B1. Day 12 comes before
    // league 0's day 14, so this game is named.
    add_game(*u, 1, 12, 0x21, 0x20, SCHED_USER_GAME);
    EXPECT_EQ(featured_game_text(*u), "APRIL 13 B1 AT B0");
    // A featured game today: play up to tomorrow, so it is handed over.
    SeasonSetupState s;
    EXPECT_TRUE(press_quick_button(*u, s, 58));
    EXPECT_EQ(u->target_day.get(), 13);
    // The game of day 12 is now past, which leaves league 0's.
    u->current_day = 13;
    EXPECT_EQ(featured_game_text(*u), "APRIL 15 A0 AT A1");
    u->league[0].schedule[0].visitor = 253;
    EXPECT_EQ(featured_game_text(*u), "APRIL 15 ALL-STAR MATCHUP");
}

TEST_F(SeasonSetup, EnteringSkipsAnEmptyCalendarAndKeepsThePlayDayAhead) {
    auto u = league_universe();
    SeasonSetupState s;
    // With no game to find, today becomes last_regular_day, 180, and the target is raised to
    // match.
    prepare_season_setup(*u, s);  // both schedules empty
    EXPECT_EQ(u->current_day.get(), 180);
    EXPECT_EQ(u->target_day.get(), 180);
    EXPECT_EQ(s.selected_month, 8);  // 180 is September 28
    EXPECT_EQ(s.selected_day, 27);
    add_game(*u, 0, 5, 0, 1);
    // Today moves on to the first scheduled day, 5, and the target behind it is pulled up too.
    u->current_day = 2;
    u->target_day = 0;
    prepare_season_setup(*u, s);
    EXPECT_EQ(u->current_day.get(), 5);
    EXPECT_EQ(u->target_day.get(), 5);
}

TEST_F(SeasonSetup, PlayBallPlaysUpToTheChosenDayAndTheWatchViewStaysLive) {
    auto u = league_universe();
    for (int d = 0; d < 6; ++d) add_game(*u, 0, d, 0, 1, SCHED_PLAYED);
    u->current_day = 2;
    // April 1 is in cell w, so April 5 is in cell w + 4.
    const int w = first_weekday_of_month(3, 1998);
    // April 1 is before today and cannot be chosen; April 5 can. May is shown
    // and left again. Then PLAY BALL, and the watch view's menu bar leaves
    // with "Exit to System".
    start_with(u, cell(w) + month_button(1) + month_button(0) + cell(w + 4) + play_ball() + idle(10) +
                      keys({ESC, UP, ENTER}));
    EXPECT_EQ(run_season_setup(state), 6);
    EXPECT_EQ(state.universe->target_day.get(), 4);
    EXPECT_EQ(state.universe->current_day.get(), 4);
    EXPECT_EQ(season_setup_state(state).selected_day, 4);
    EXPECT_EQ(program->screens.front(), SEASON_SETUP_SCREEN);
    // Leagues without divisions are watched on the standings of both leagues.
    EXPECT_EQ(r().runner().screen_number, WATCH_LEAGUE_STANDINGS);
}

TEST_F(SeasonSetup, TheMenuBarLeavesTheScreenWithItsCommand) {
    // Empty schedules put today at 180 on entry, so one more day gives 181.
    start_with(league_universe(), quick_button(53) + keys({ESC, UP, ENTER}));
    EXPECT_EQ(run_season_setup(state), 6);
    EXPECT_EQ(state.universe->current_day.get(), 180);
    EXPECT_EQ(state.universe->target_day.get(), 181);
    EXPECT_EQ(season_setup_state(state).selected_day, 28);  // September 29
}

}  // namespace
}  // namespace vb::shell_test
