/*
 * Drives the league schedule viewer with scripted clicks and checks three things: the ScheduleView
 * kept for the program state, the flags in the loaded universe, and the texts on screen. The month
 * on show and the selected date are separate, and clicks on game rows act on the selected date.
 * The last test leaves the screen aside and checks the forecast of starting pitchers directly.
 * Months and stored days count from zero, so May is month 4 and May 1 is day 0 of it.
 */
#include <gtest/gtest.h>

#include "generic/stats.h"
#include "main/shell/boxfiles.h"
#include "tests/main/seasonui/views/views_fixture.h"

namespace vb::views_test {
namespace {

struct ScheduleViewer : ViewsTest {
    static constexpr int YEAR = 1990;
    // Season days count from April 1 as 0: May 1 is 30, and June 5 is 30 + 31 + 4 = 65.
    static constexpr int MAY_1 = 30, MAY_2 = 31, MAY_3 = 32, JUNE_5 = 65;

    // League 0 of twenty teams: ten games on May 1 (games 0-1 played, game 1
    // of note), the all-star game on May 2, one game on June 5.
    std::unique_ptr<UniverseRecord> season() {
        auto u = make_universe("TESTU");
        u->season_year = YEAR;
        u->current_day = MAY_1;
        u->league[0].name.set("FIRST");
        u->league[1].name.set("SECOND");
        u->league[0].division_sizes[0] = 10;
        u->league[0].division_sizes[1] = 10;
        for (int s = 0; s < 20; ++s) add_pitching_team(*u, 0, s, "t" + std::to_string(s), {0, 1, 2, 255, 255});
        int i = 0;
        // Game g pairs teams 2g and 2g + 1, so ten games use all twenty teams once. Flag 0x04
        // means played and 0x08 adds a game of note; the six numbers are runs, hits and errors,
        // visitor first.
        for (int g = 0; g < 10; ++g)
            u->league[0].schedule[i++] =
                game(MAY_1, g < 2 ? (g == 1 ? 0x0C : 0x04) : 0, static_cast<u8>(2 * g), static_cast<u8>(2 * g + 1),
                     g < 2 ? std::array<u8, 6>{3, 4, 8, 9, 1, 0} : std::array<u8, 6>{});
        // Codes 254 and 253 are the all-star sides, not slots in the league. This is entry 10, and
        // the June game is entry 11.
        u->league[0].schedule[i++] = game(MAY_2, 0, 254, 253);
        u->league[0].schedule[i++] = game(JUNE_5, 0, 4, 5);
        return u;
    }
    // A press on the scroll bar's track under the thumb: a page down.
    static std::vector<InputEvent> page_down() { return click(588, 365); }
    // The day here counts from 1, unlike selected_day, so May 1 lands on the first used cell of
    // the month.
    int cell(int month, int day) const { return first_weekday_of_month(month, YEAR) + day - 1; }
    u8 flags(int i) { return state.universe->league[0].schedule[i].flags; }
};

TEST_F(ScheduleViewer, TenGamesPageAndTheScrolledRowIsTheOneMarked) {
    // Elements from 62 on are the visible rows, counted from the top of the scrolled list.
    begin(season(), page_down() + on(LEAGUE_SCHEDULE_SCREEN, 62 + 7) + leave());
    EXPECT_EQ(run_screen(r(), LEAGUE_SCHEDULE_SCREEN), 4);
    const ScheduleView& v = schedule_view(state);
    EXPECT_EQ(v.month, 4);
    EXPECT_EQ(v.selected_day, 0);
    EXPECT_EQ(v.game_count, 10);
    ASSERT_GT(v.scroll_top, 0);
    // The mark, 0x02, must be on the game at scroll_top + 7 and nowhere else: with scroll_top 2,
    // for example, that is game 9. Checking all twelve entries also catches a mark on another
    // day's game.
    for (int i = 0; i < 12; ++i) EXPECT_EQ((flags(i) & 0x02) != 0, i == v.scroll_top + 7) << i;
    EXPECT_EQ(text_of(LEAGUE_SCHEDULE_SCREEN, 51), "MAY 1");
    EXPECT_EQ(text_of(LEAGUE_SCHEDULE_SCREEN, 50), "MAY");
}

TEST_F(ScheduleViewer, MarkingTwiceUnmarksAndOtherLeagueShowsItsEmptyDay) {
    // Elements 54 + n and 62 + n belong to the same row n, and either one switches the mark. Game
    // 3 is therefore marked and unmarked, while game 4 is marked once. Element 53 then shows the
    // other league, where a row click finds no game.
    begin(season(), on(LEAGUE_SCHEDULE_SCREEN, 54 + 3) + on(LEAGUE_SCHEDULE_SCREEN, 62 + 3) +
                        on(LEAGUE_SCHEDULE_SCREEN, 62 + 4) + on(LEAGUE_SCHEDULE_SCREEN, 53) +
                        on(LEAGUE_SCHEDULE_SCREEN, 62 + 0) + leave());
    EXPECT_EQ(run_screen(r(), LEAGUE_SCHEDULE_SCREEN), 4);
    EXPECT_EQ(flags(3) & 0x02, 0);
    EXPECT_EQ(flags(4) & 0x02, 0x02);
    EXPECT_EQ(schedule_view(state).league, 1);
    EXPECT_EQ(schedule_view(state).game_count, 0);
    EXPECT_EQ(text_of(LEAGUE_SCHEDULE_SCREEN, 52), "SECOND");
}

TEST_F(ScheduleViewer, TheAllStarGameAndADayWithoutGamesTakeNoClicks) {
    begin(season(), on(LEAGUE_SCHEDULE_SCREEN, cell(4, 2)) + on(LEAGUE_SCHEDULE_SCREEN, 62) +
                        on(LEAGUE_SCHEDULE_SCREEN, 54 + 1) + on(LEAGUE_SCHEDULE_SCREEN, cell(4, 3)) +
                        on(LEAGUE_SCHEDULE_SCREEN, 62) + leave());
    EXPECT_EQ(run_screen(r(), LEAGUE_SCHEDULE_SCREEN), 4);
    // Neither the click on its row nor the one on the row below changed the all-star game.
    EXPECT_EQ(flags(10), 0);
    // May 3 can be selected although it has no games; the click on its first row then does
    // nothing.
    EXPECT_EQ(schedule_view(state).selected_day, 2);
    EXPECT_EQ(schedule_view(state).game_count, 0);
}

TEST_F(ScheduleViewer, AThirdMonthKeepsTheDateSelectedInAnother) {
    // Element 44 shows June and 45 July. June 5 is selected in between, and the click on the first
    // row comes while July is on show.
    begin(season(), on(LEAGUE_SCHEDULE_SCREEN, 44) + on(LEAGUE_SCHEDULE_SCREEN, cell(5, 5)) +
                        on(LEAGUE_SCHEDULE_SCREEN, 45) + on(LEAGUE_SCHEDULE_SCREEN, 62) + leave());
    EXPECT_EQ(run_screen(r(), LEAGUE_SCHEDULE_SCREEN), 4);
    const ScheduleView& v = schedule_view(state);
    EXPECT_EQ(v.month, 6);
    EXPECT_EQ(v.selected_month, 5);
    EXPECT_EQ(v.selected_day, 4);
    EXPECT_EQ(v.game_count, 1);
    EXPECT_EQ(text_of(LEAGUE_SCHEDULE_SCREEN, 51), "JUNE 5");
    // The cells follow the month on show, July, while the date text above stays with the
    // selection.
    EXPECT_EQ(text_of(LEAGUE_SCHEDULE_SCREEN, 0 + first_weekday_of_month(6, YEAR)), "1");
    // The row click acted on the selected date's game.
    EXPECT_EQ(flags(11) & 0x02, 0x02);
}

TEST_F(ScheduleViewer, WhatItShowsBelongsToItsProgramStateAndStartsAfreshOnEachEntry) {
    // Two leaves, because the viewer is run twice on the same script.
    begin(season(), on(LEAGUE_SCHEDULE_SCREEN, 44) + on(LEAGUE_SCHEDULE_SCREEN, 53) + leave() + leave());
    EXPECT_EQ(run_screen(r(), LEAGUE_SCHEDULE_SCREEN), 4);
    ASSERT_EQ(schedule_view(state).month, 5);
    ASSERT_EQ(schedule_view(state).league, 1);
    // Another program state has shown nothing: it is not where this one left.
    ProgramState other;
    // A fresh state starts at April, month 3, with no games counted.
    EXPECT_EQ(schedule_view(other).month, 3);
    EXPECT_EQ(schedule_view(other).league, 0);
    EXPECT_EQ(schedule_view(other).game_count, 0);
    // Entered again, the viewer is back on today's date in the first league.
    EXPECT_EQ(run_screen(r(), LEAGUE_SCHEDULE_SCREEN), 4);
    EXPECT_EQ(schedule_view(state).month, 4);
    EXPECT_EQ(schedule_view(state).league, 0);
    EXPECT_EQ(schedule_view(state).game_count, 10);
}

TEST_F(ScheduleViewer, APlayedGameOpensItsStoredBoxScoreAndItsResultEndsTheViewer) {
    auto u = season();
    // There is no leave here: the result of the second box score has to end the viewer.
    begin(u, on(LEAGUE_SCHEDULE_SCREEN, 62 + 0) + on(LEAGUE_SCHEDULE_SCREEN, 62 + 1) + on(LEAGUE_SCHEDULE_SCREEN, 62 + 1));
    // Only game 1 has its record in the special-game file.
    auto rec = std::make_unique<GameState>();
    // The record has to agree with the schedule entry, whose six numbers were 3, 4, 8, 9, 1, 0.
    std::memset(rec.get(), 0, sizeof *rec);
    const ScheduleEntry& e = u->league[0].schedule[1];
    rec->day = e.day.get();
    rec->visitor_code = e.visitor;
    rec->home_code = e.home;
    rec->runs[0] = 3, rec->runs[1] = 4, rec->hits[0] = 8, rec->hits[1] = 9, rec->errors[0] = 1, rec->errors[1] = 0;
    ASSERT_TRUE(append_box_record(state, BOX_SPECIAL, *rec));
    std::vector<int> opened;
    // Stands in for the box score screen. The first return value, the schedule's own command,
    // brings the viewer back for another click; the second ends it.
    set_box_score_viewer(state, [&](ProgramState&, int n) {
        opened.push_back(n);
        return opened.size() == 1 ? LEAGUE_SCHEDULE_COMMAND : RESULT_DONE;
    });
    EXPECT_EQ(run_screen(r(), LEAGUE_SCHEDULE_SCREEN), RESULT_DONE);
    // The function holds a reference to the local list opened, so it must not stay in the state
    // after this test.
    set_box_score_viewer(state, nullptr);
    // Both calls got 0, the record's place in the special-game file, not the game's place in the
    // schedule, which is 1.
    EXPECT_EQ(opened, (std::vector<int>{0, 0}));
    EXPECT_EQ(flags(0), 0x04);  // played without a record: nothing
}

TEST_F(ScheduleViewer, StartersFollowTheRotationAndADoubleheadersSecondGameTakesTheNext) {
    auto u = make_universe("TESTU");
    // Team 1 plays once on day 0 and twice on day 1; flag 0x01 marks the second game of the
    // doubleheader.
    u->league[0].schedule[0] = game(0, 0x04, 1, 2);
    u->league[0].schedule[1] = game(1, 0, 3, 1);
    u->league[0].schedule[2] = game(1, 0x01, 3, 1);
    TeamRecord t{};
    std::memset(&t, 0, sizeof t);
    t.era_class = 3;
    // 255 means an empty slot. After the zeroing alone, each slot would name player 0.
    std::memset(t.rotation, 255, sizeof t.rotation);
    t.next_starter = 1;
    for (int p = 0; p < TEAM_PLAYERS; ++p) t.block[0].player[p].last_name.set("P" + std::to_string(p));
    PredictedStarter s;
    EXPECT_FALSE(predict_starting_pitcher(*u, 0, 1, t, 1, s));  // an empty rotation names nobody
    EXPECT_EQ(s.player, -1);
    t.rotation[0] = 10, t.rotation[1] = 11, t.rotation[2] = 12;
    // Bit 0x08 makes player 12 right-handed; player 10 keeps 0 and comes out as left-handed.
    t.block[0].player[12].hands_speed = 0x08;
    EXPECT_EQ(count_rotation_starters(t), 3);
    ASSERT_TRUE(predict_starting_pitcher(*u, 0, 1, t, 1, s));
    EXPECT_EQ(s.player, 12);  // one game before, next starter 1: slot 2
    EXPECT_EQ(s.hand, "R");
    // The third argument is the schedule entry. Two games now come before it, so 1 + 2 = 3 wraps
    // round to slot 0.
    ASSERT_TRUE(predict_starting_pitcher(*u, 0, 2, t, 1, s));
    EXPECT_EQ(s.player, 10);  // the second game of the doubleheader: slot 3 mod 3
    EXPECT_EQ(s.hand, "L");
    // In an era class 1 team the rotation has thirteen slots.
    t.era_class = 1;
    std::memset(t.relievers, 255, sizeof t.relievers);
    t.relievers[0] = 20;
    // The relievers count as well in this class: three in the rotation and one of them make 4.
    EXPECT_EQ(count_rotation_starters(t), 4);
}

}  // namespace
}  // namespace vb::views_test
