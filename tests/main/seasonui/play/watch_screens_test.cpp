/*
 * Steps the views shown while a season is being played and checks what clicks and keys do to them.
 * A WatchState carries the chosen view, league and series from one step to the next, while the
 * scripted input is taken up a little at each step. In these tests a run_watch_view call with 2
 * puts the view up and calls with 0 poll it; RESULT_STAY means that play goes on, and another
 * result ends it. The post-season test goes one level higher, through select_postseason_view,
 * which picks the view itself.
 */
#include <gtest/gtest.h>

#include "generic/runner.h"
#include "generic/stats.h"
#include "main/shell/boxfiles.h"
#include "main/shell/choosers.h"
#include "main/manager/layout.h"
#include "main/stats/boxscore.h"
#include "play_fixture.h"

namespace vb::shell_test {
namespace {

using WatchViews = PlayTest;

std::vector<InputEvent> scoreboard_other_league() { return ShellTest::click(330, 444); }
// Rows count from 1 and are 29 pixels apart, so row 1 is clicked at y 107 and row 2 at y 136.
std::vector<InputEvent> scoreboard_row(int n) { return ShellTest::click(160, 29 * (n - 1) + 93 + 14); }
std::vector<InputEvent> standings_watch_team() { return ShellTest::click(430, 460); }
std::vector<InputEvent> standings_watch_league() { return ShellTest::click(210, 460); }
// A calendar cell is 80 by 46 pixels; upper picks a point 8 pixels below its top edge, otherwise
// 34, so that both halves can be tried.
std::vector<InputEvent> calendar_cell(int c, bool upper) {
    return ShellTest::click(40 + 80 * (c % 7) + 39, 120 + 46 * (c / 7) + (upper ? 8 : 34));
}
std::vector<InputEvent> playoffs_other_series() { return ShellTest::click(210, 460); }

// Starts with the view marked as already drawn. A test that sees another value in drawn_view
// afterwards knows that the step changed it.
WatchState view_of(int code) {
    WatchState w;
    w.view = code;
    w.drawn_view = code;
    return w;
}

TEST_F(WatchViews, OtherLeagueOnTheScoreboardSwitchesAndReturnsTheListToTheTop) {
    auto u = league_universe();
    // These games are played but lack SCHED_LOGGED, so there is no box score for a row to open.
    for (int d = 0; d < 20; ++d) add_game(*u, 0, d, 0, 1, SCHED_PLAYED);
    u->current_day = 20;
    start_with(u, scoreboard_row(2) + scoreboard_other_league());
    // A list that is already scrolled makes the return to the top visible.
    league_scoreboard_top(state) = 3;
    WatchState w = view_of(WATCH_LEAGUE_GAMES);
    // A row of an ordinary game (not of note) does nothing.
    EXPECT_EQ(run_watch_view(state, w, 2), RESULT_STAY);
    for (int i = 0; i < 8; ++i) ASSERT_EQ(run_watch_view(state, w, 0), RESULT_STAY);
    // No message box came up either, so the row click was ignored silently.
    EXPECT_TRUE(program->boxes.empty());
    EXPECT_EQ(w.league, 1);
    EXPECT_EQ(w.drawn_view, WATCH_LEAGUE_GAMES);
    EXPECT_EQ(league_scoreboard_top(state), 0);
    EXPECT_EQ(r().runner().screen_number, WATCH_LEAGUE_GAMES);
}

// A row of a game of note opens its stored box score; its DONE comes back to
// the scoreboard and the play goes on.
TEST_F(WatchViews, AScoreboardRowOfAGameOfNoteOpensItsBoxScore) {
    auto u = league_universe();
    // SCHED_LOGGED marks a played game as one of note, whose box score is kept.
    add_game(*u, 0, 4, 0, 1, SCHED_PLAYED | SCHED_LOGGED);
    ScheduleEntry& e = u->league[0].schedule[0];
    e.visitor_runs = 2;
    e.home_runs = 5;
    e.visitor_hits = 6;
    e.home_hits = 9;
    u->current_day = 6;
    int x = 0, y = 0;
    // The centre is taken from the box score screen's own table, so the click follows the button
    // if the layout moves.
    ASSERT_TRUE(element_centre(box_score_screen(), BOX_DONE_ELEMENT, x, y));
    start_with(u, scoreboard_row(1) + click(x, y));
    auto g = std::make_unique<GameState>();
    // The stored record repeats the schedule entry's day, team codes, runs and hits, so that the
    // two describe the same game.
    std::memset(g.get(), 0, sizeof *g);
    g->day = 4;
    g->visitor_code = 0;
    g->home_code = 1;
    g->runs[0] = 2;
    g->runs[1] = 5;
    g->hits[0] = 6;
    g->hits[1] = 9;
    g->universe.set("TESTU");
    g->visitor_stem.set("tA0");
    g->home_stem.set("tA1");
    ASSERT_TRUE(append_box_record(state, BOX_SPECIAL, *g));
    WatchState w = view_of(WATCH_LEAGUE_GAMES);
    EXPECT_EQ(run_watch_view(state, w, 2), RESULT_STAY);
    for (int i = 0; i < 6; ++i) ASSERT_EQ(run_watch_view(state, w, 0), RESULT_STAY);
    EXPECT_EQ(std::count(program->screens.begin(), program->screens.end(), BOX_SCORE_SCREEN), 1);
    EXPECT_TRUE(program->boxes.empty());
    // The view is drawn anew at its next step.
    EXPECT_EQ(w.drawn_view, 255);
    EXPECT_EQ(run_watch_view(state, w, 2), RESULT_STAY);
    EXPECT_EQ(r().runner().screen_number, WATCH_LEAGUE_GAMES);
}

TEST_F(WatchViews, HelpAndStatisticKeysFromTheMenuChangeNothingAndPlayGoesOn) {
    start_with(league_universe(), keys({573, ESC, RIGHT, RIGHT, RIGHT, RIGHT, RIGHT, ENTER, ESC, UP, ENTER}));
    WatchState w = view_of(WATCH_LEAGUE_STANDINGS);
    int result = RESULT_STAY;
    // The bound of 20 keeps a script that fails to end the play from looping for ever; result
    // would then still be RESULT_STAY and fail the check below.
    int polls = 0;
    while (result == RESULT_STAY && polls++ < 20) result = run_watch_view(state, w, polls == 1 ? 2 : 0);
    EXPECT_EQ(result, 6);  // only the menu command ends the play
    EXPECT_GT(polls, 2);
    EXPECT_EQ(w.view, WATCH_LEAGUE_STANDINGS);
}

TEST_F(WatchViews, WatchTeamWithoutATeamOpensTheChooserWhoseResultEndsThePlay) {
    start_with(league_universe(), standings_watch_team() + keys({ESC, UP, ENTER}));
    watched_team(state) = NO_TEAM;
    WatchState w = view_of(WATCH_LEAGUE_STANDINGS);
    int result = RESULT_STAY;
    // The button only changes w.view. The loop stops there, because the chooser opens in the next
    // step, which the test makes by itself.
    for (int i = 0; i < 4 && result == RESULT_STAY && w.view == WATCH_LEAGUE_STANDINGS; ++i)
        result = run_watch_view(state, w, i == 0 ? 2 : 0);
    ASSERT_EQ(w.view, WATCH_TEAM);
    EXPECT_EQ(run_watch_view(state, w, 2), 6);
    // Leaving the chooser by the menu picks no team, and its result 6 is passed on as the result
    // of the step.
    EXPECT_EQ(watched_team(state), NO_TEAM);
    // The leagues have no divisions, hence the undivided chooser.
    EXPECT_EQ(program->screens.back(), FLAG_TEAMS_UNDIVIDED_SCREEN);
}

TEST_F(WatchViews, TheTeamCalendarSwitchesTheUserPlayMarkOfAnUnplayedGame) {
    auto u = league_universe();
    u->current_day = 2;
    add_game(*u, 0, 1, 0, 1, SCHED_PLAYED);
    add_game(*u, 0, 5, 1, 0);
    const int w0 = first_weekday_of_month(3, 1998);
    // The team is chosen on the chooser (league A's first button), then the
    // game of April 6 is marked and unmarked; the played game stays as it is.
    start_with(u, click(100, 120) + idle(2) + calendar_cell(w0 + 5, false) + idle(2) + calendar_cell(w0 + 5, true) +
                      idle(2) + calendar_cell(w0 + 1, false));
    watched_team(state) = NO_TEAM;
    WatchState w = view_of(WATCH_TEAM);
    // The chooser runs inside this one step and takes the first click, so the team is known when
    // the call returns.
    EXPECT_EQ(run_watch_view(state, w, 2), RESULT_STAY);
    EXPECT_EQ(watched_team(state), 0);
    // These refer to the program's own universe, since u was only written out for it to load.
    // Entries are in the order added: the played game first.
    const ScheduleEntry& later = state.universe->league[0].schedule[1];
    const ScheduleEntry& played = state.universe->league[0].schedule[0];
    // Collects changes of the mark rather than its value at each poll, so the test doesn't depend
    // on which poll takes a click.
    std::vector<bool> marks;
    for (int i = 0; i < 16; ++i) {
        ASSERT_EQ(run_watch_view(state, w, 0), RESULT_STAY);
        if (marks.empty() || marks.back() != ((later.flags & SCHED_USER_GAME) != 0))
            marks.push_back((later.flags & SCHED_USER_GAME) != 0);
    }
    EXPECT_EQ(marks, (std::vector<bool>{false, true, false}));
    // The last click fell on April 2, day 1, whose game is already played.
    EXPECT_EQ(played.flags & SCHED_USER_GAME, 0);
}

TEST_F(WatchViews, StandingsButtonsChooseTheNextView) {
    start_with(league_universe(), standings_watch_league());
    WatchState w = view_of(WATCH_LEAGUE_STANDINGS);
    // The first pass puts the view up and the later ones poll; the loop ends as soon as the click
    // has changed the view.
    for (int i = 0; i < 4 && w.view == WATCH_LEAGUE_STANDINGS; ++i) ASSERT_EQ(run_watch_view(state, w, i ? 0 : 2), RESULT_STAY);
    EXPECT_EQ(w.view, WATCH_LEAGUE_GAMES);
}

TEST(SeriesRecord, ARecordIsShownOnlyOnceTheSeriesHasStarted) {
    LeagueRecord l{};
    // Code 0 is a real team, so a zeroed record would read as full; the slots need EMPTY_SLOT to
    // be empty.
    std::fill(std::begin(l.postseason), std::end(l.postseason), EMPTY_SLOT);
    EXPECT_EQ(series_record_text(l, SLOT_SERIES_A), "");  // no team
    l.postseason[SLOT_SERIES_A] = 3;
    EXPECT_EQ(series_record_text(l, SLOT_SERIES_A), "");  // not started: no "WON 0, LOST 0"
    l.series_wins[SLOT_SERIES_A] = 2;
    l.series_losses[SLOT_SERIES_A] = 1;
    EXPECT_EQ(series_record_text(l, SLOT_SERIES_A), "WON 2, LOST 1");
}

TEST_F(WatchViews, TheBracketShowsNoChampionBeforeTheFinalAndTheSecondFinalistsRecordFromTheFirstLeague) {
    auto u = league_universe();
    u->league[0].postseason[SLOT_PENNANT] = 0;
    // League 0's record holds both finalists: its own in SLOT_PENNANT and the other league's in
    // SLOT_OPPONENT.
    u->league[0].postseason[SLOT_OPPONENT] = 0x21;
    u->league[1].postseason[SLOT_PENNANT] = 0x21;
    u->league[0].series_wins[SLOT_OPPONENT] = 3;
    u->league[0].series_losses[SLOT_OPPONENT] = 1;
    // A wrong lookup in the second league's own record would show these 9 wins instead of 3.
    u->league[1].series_wins[SLOT_PENNANT] = 9;  // the league series, not the final
    start_with(u, {});
    // Asks a screen's text callback directly, without drawing the screen.
    auto text = [&](const ScreenDescriptor& d, int element) {
        TextStyle style{};
        std::string t;
        d.text(state, element, 0, style, t);
        return t;
    };
    EXPECT_EQ(text(watch_bracket2_screen(), 10), "TEAM B1");
    EXPECT_EQ(text(watch_bracket2_screen(), 11), "WON 3, LOST 1");
    // SLOT_CHAMPION is still EMPTY_SLOT, so the champion's place stays blank although both
    // finalists are known.
    EXPECT_EQ(text(watch_bracket2_screen(), 12), "");
    EXPECT_EQ(text(watch_bracket4_screen(), 27), "WON 3, LOST 1");
    EXPECT_EQ(text(watch_bracket4_screen(), 28), "");
    WatchState w = view_of(WATCH_TWO_TEAM_BRACKET);
    EXPECT_EQ(run_watch_view(state, w, 2), RESULT_STAY);
    EXPECT_EQ(r().runner().screen_number, WATCH_TWO_TEAM_BRACKET);
}

TEST_F(WatchViews, OtherSeriesSwitchesOnlyDuringTheFirstRound) {
    auto u = league_universe();
    // Fills the four seeds but leaves SLOT_SERIES_A and SLOT_SERIES_B empty, which is what a first
    // round in progress looks like.
    for (int s = 0; s < 4; ++s) u->league[0].postseason[s] = static_cast<u8>(s % 2);
    add_game(*u, 0, 182, 0, 1);
    add_game(*u, 0, 183, 1, 0, SCHED_PLAYED);
    // The idle polls hold the second click back until the test has changed the universe.
    start_with(u, playoffs_other_series() + idle(2) + playoffs_other_series());
    WatchState w = view_of(WATCH_POSTSEASON);
    EXPECT_EQ(run_watch_view(state, w, 2), RESULT_STAY);
    for (int i = 0; i < 4; ++i) run_watch_view(state, w, 0);
    EXPECT_EQ(w.series, 1);
    // With teams in the league series the first round is over, and the button has nothing to
    // switch to.
    state.universe->league[0].postseason[SLOT_SERIES_A] = 0;
    state.universe->league[0].postseason[SLOT_SERIES_B] = 1;
    for (int i = 0; i < 6; ++i) run_watch_view(state, w, 0);
    // Had the second click still worked, the series would have gone back to 0.
    EXPECT_EQ(w.series, 1);
}

// During a first round of four seeds, a click on the second league's seed 2
// in the bracket shows that series' games (seeds 2 and 3, not 1 and 4) on
// screen 33; the selections of the same day keep it, the first selection of
// the next post-season day brings the bracket back.
TEST_F(WatchViews, AClickOnABracketSeriesShowsItsGamesUntilTheNextPostSeasonDay) {
    auto u = league_universe();
    // league_universe fills slots 0 and 1 only; a round of four seeds needs two more teams.
    for (int slot = 2; slot < 4; ++slot) add_team(*u, 1, slot, "tB" + std::to_string(slot), "TEAM B" + std::to_string(slot));
    for (int seed = 0; seed < 4; ++seed) u->league[1].postseason[SLOT_SEED1 + seed] = static_cast<u8>(0x20 | seed);
    // Seed 1 (B0) hosts seed 4 (B3); seed 2 (B1) hosts seed 3 (B2).
    add_game(*u, 1, 182, 0x23, 0x20, SCHED_PLAYED);
    add_game(*u, 1, 182, 0x22, 0x21, SCHED_PLAYED);
    add_game(*u, 1, 183, 0x23, 0x20);
    add_game(*u, 1, 183, 0x22, 0x21);
    // Entry 1 is B2 at B1 on day 182, the played game of the series to be clicked.
    ScheduleEntry& played = u->league[1].schedule[1];
    played.visitor_runs = 4, played.home_runs = 6, played.visitor_hits = 8, played.home_hits = 11;
    u->current_day = 183;
    int x = 0, y = 0;
    ASSERT_TRUE(element_centre(watch_bracket4_screen(), 12, x, y));  // the second league's seed 2
    start_with(u, click(x, y));
    // What screen 33 draws: its element texts and the rows' texts.
    std::vector<std::string> drawn;
    // Records only texts drawn while screen 33 is the current one, so names drawn on the bracket
    // can't pass for its own.
    r().runner().draw_trace = [&](const DrawTraceEvent& e) {
        if (r().runner().current == &r().kit.screens[WATCH_POSTSEASON] &&
            (e.kind == DrawTraceEvent::Kind::text || e.kind == DrawTraceEvent::Kind::element_text))
            drawn.emplace_back(e.text);
    };
    auto shown = [&](const std::string& t) { return std::find(drawn.begin(), drawn.end(), t) != drawn.end(); };
    SeasonPlay play = season_play_hooks(state);
    WatchState w;  // as the day loop starts it: a regular-season view
    ASSERT_EQ(select_postseason_view(state, play, w, 1), RESULT_STAY);
    EXPECT_EQ(r().runner().screen_number, WATCH_FOUR_TEAM_BRACKET);
    // Polls with 0 until the click on the bracket has taken effect.
    for (int i = 0; i < 4 && w.view != WATCH_POSTSEASON; ++i) ASSERT_EQ(select_postseason_view(state, play, w, 0), RESULT_STAY);
    ASSERT_EQ(w.view, WATCH_POSTSEASON);
    // The day's next selections (the engine's, between half innings) keep it.
    for (int i = 0; i < 6; ++i) ASSERT_EQ(select_postseason_view(state, play, w, 1), RESULT_STAY);
    EXPECT_EQ(w.view, WATCH_POSTSEASON);
    EXPECT_EQ(r().runner().screen_number, WATCH_POSTSEASON);
    EXPECT_EQ(w.league, 1);
    // Series 0 pairs seeds 1 and 4, series 1 seeds 2 and 3.
    EXPECT_EQ(w.series, 1);
    EXPECT_TRUE(shown("SECOND LEAGUE"));
    EXPECT_TRUE(shown("TEAM B1"));
    EXPECT_TRUE(shown("TEAM B2"));
    EXPECT_FALSE(shown("TEAM B0"));
    EXPECT_FALSE(shown("TEAM B3"));
    EXPECT_TRUE(shown("R  H  E"));  // the played game's line score
    // The home side's 11 hits, a number that no other total of that game has.
    EXPECT_TRUE(shown("11"));
    EXPECT_TRUE(shown("STARTERS  THROWS"));  // the game to come
    // The next post-season day.
    state.universe->current_day = 184;
    // Drops what was drawn so far, so that an empty list at the end shows screen 33 was not drawn
    // again.
    drawn.clear();
    EXPECT_EQ(select_postseason_view(state, play, w, 1), RESULT_STAY);
    EXPECT_EQ(w.view, WATCH_FOUR_TEAM_BRACKET);
    EXPECT_EQ(r().runner().screen_number, WATCH_FOUR_TEAM_BRACKET);
    EXPECT_TRUE(drawn.empty());
}

}  // namespace
}  // namespace vb::shell_test
