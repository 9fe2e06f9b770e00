#include <gtest/gtest.h>

#include <fstream>

#include "main/shell/help_screen.h"
#include "tests/main/seasonui/views/views_fixture.h"

namespace vb::views_test {
namespace {

using StandingsScreens = ViewsTest;

// A league of two divisions: division 1 of nine teams (slots 0-8), division 2
// of three (slots 10-12). Slot k of division 1 has k wins and 9 - k losses.
std::unique_ptr<UniverseRecord> two_division_universe(ShellTest& t) {
    auto u = ShellTest::make_universe("TESTU");
    u->display_name.set("Test Universe");
    for (int l = 0; l < 2; ++l) {
        LeagueRecord& lg = u->league[l];
        lg.name.set(l == 0 ? "first league" : "second league");
        lg.division_sizes[0] = 9;
        lg.division_sizes[1] = 3;
        for (int s : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12}) {
            const std::string stem = "t" + std::to_string(l) + "_" + std::to_string(s);
            t.add_team(*u, l, s, stem, (l == 0 ? "ALPHA " : "BETA ") + std::to_string(s));
            lg.home_wins[s] = static_cast<u8>(s < 10 ? s : 12 - s);
            lg.home_losses[s] = static_cast<u8>(s < 10 ? 9 - s : s - 10);
        }
    }
    u->division_sizes_a[0] = 9;
    u->division_sizes_a[1] = 3;
    u->division_sizes_b[0] = 9;
    u->division_sizes_b[1] = 3;
    u->current_day = 30;  // May 1
    return u;
}

TEST_F(StandingsScreens, DividedLeaguesShowScreen0WithDivisionTwoInTheBottomBlock) {
    begin(two_division_universe(*this), on(STANDINGS_SCREEN, STANDINGS_OTHER_LEAGUE_ELEMENT) + leave());
    u8 flag = 0;
    EXPECT_EQ(show_standings(state, flag), 4);
    EXPECT_EQ(program->screens.front(), STANDINGS_SCREEN);
    // The switch was left on the second league.
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(text_of(STANDINGS_SCREEN, 26), "SECOND LEAGUE");
    EXPECT_EQ(text_of(STANDINGS_SCREEN, 25), "Other League");
    EXPECT_EQ(text_of(STANDINGS_SCREEN, 24), "May 1");
    // Top block: division 1 best first; only eight of its nine teams.
    EXPECT_EQ(text_of(STANDINGS_SCREEN, 0, 0), "Beta 8");
    EXPECT_EQ(text_of(STANDINGS_SCREEN, 7, 0), "Beta 1");
    // The middle block (division 3) is empty; the bottom block is division 2.
    for (int row = 8; row < 16; ++row) EXPECT_EQ(text_of(STANDINGS_SCREEN, row, 0), "") << row;
    EXPECT_EQ(text_of(STANDINGS_SCREEN, 16, 0), "Beta 10");
    EXPECT_EQ(text_of(STANDINGS_SCREEN, 18, 0), "Beta 12");
    EXPECT_EQ(text_of(STANDINGS_SCREEN, 19, 0), "");
    TextStyle s{};
    EXPECT_EQ(text_of(STANDINGS_SCREEN, 16, 1, &s), "2");
    EXPECT_EQ(s.align, ALIGN_RIGHT);
}

// Before a team's first game its last ten is "-", also when its history
// has not been marked as empty; a switch to a league with fewer teams leaves
// the rows it does not fill clean down to the picture.
TEST_F(StandingsScreens, NoLastTenBeforeAnyGameAndASwitchLeavesNoTextOfTheOtherLeague) {
    auto u = two_division_universe(*this);
    for (int s = 0; s < 30; ++s) u->league[0].last_ten[s] = 0;
    u->league[0].home_wins[1] = 0;
    u->league[0].home_losses[1] = 0;
    for (int s = 2; s <= 8; ++s) u->league[1].team_stems[s].set("");
    begin(u, leave() + on(STANDINGS_SCREEN, STANDINGS_OTHER_LEAGUE_ELEMENT) + leave());
    EXPECT_EQ(show_standings(state), 4);
    // Slot 1 (0-0) stands fifth, above the teams under an even record.
    EXPECT_EQ(text_of(STANDINGS_SCREEN, 4, 0), "Alpha 1");
    EXPECT_EQ(text_of(STANDINGS_SCREEN, 4, 5), "-");
    EXPECT_EQ(text_of(STANDINGS_SCREEN, 3, 0), "Alpha 5");
    EXPECT_EQ(text_of(STANDINGS_SCREEN, 3, 5), "0-10");
    u8 flag = 0;
    EXPECT_EQ(show_standings(state, flag), 4);
    EXPECT_EQ(text_of(STANDINGS_SCREEN, 3, 0), "");
    // Every pixel of the emptied rows' cells is the clean picture's.
    const auto g = element_geometry(standings_screen(), 3);
    ASSERT_TRUE(g);
    const auto back = r().kit.screen().back_buffer();
    const auto clean = r().kit.screen().background_buffer();
    int differing = 0;
    for (int y = g->top; y < g->top + g->height; ++y)
        for (int x = g->left; x < g->left + g->width; ++x)
            differing += back[static_cast<std::size_t>(y) * 640 + x] != clean[static_cast<std::size_t>(y) * 640 + x];
    EXPECT_EQ(differing, 0);
}

TEST_F(StandingsScreens, TheFlagOpensTheLeagueItNamesAndTheMenuCallOpensTheFirst) {
    begin(two_division_universe(*this), leave() + leave());
    u8 flag = 1;
    EXPECT_EQ(show_standings(state, flag), 4);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(text_of(STANDINGS_SCREEN, 26), "SECOND LEAGUE");
    EXPECT_EQ(show_standings(state), 4);
    EXPECT_EQ(text_of(STANDINGS_SCREEN, 26), "FIRST LEAGUE");
}

TEST_F(StandingsScreens, UndividedLeaguesShowBothSingleTablesOfTenOnScreen78) {
    auto u = ShellTest::make_universe("TESTU");
    u->display_name.set("Old Days");
    for (int l = 0; l < 2; ++l) {
        u->league[l].name.set(l ? "beta" : "alpha");
        u->league[l].division_sizes[0] = 10;
        for (int s = 0; s < 10; ++s) {
            add_team(*u, l, s, "s" + std::to_string(l) + std::to_string(s), "TEAM " + std::to_string(l * 10 + s));
            u->league[l].away_wins[s] = static_cast<u8>(s);
        }
    }
    u->division_sizes_a[0] = 10;
    u->division_sizes_b[0] = 10;
    begin(u, leave());
    EXPECT_EQ(show_standings(state), 4);
    EXPECT_EQ(program->screens.front(), SINGLE_TABLE_STANDINGS_SCREEN);
    EXPECT_EQ(text_of(SINGLE_TABLE_STANDINGS_SCREEN, 21), "OLD DAYS");
    EXPECT_EQ(text_of(SINGLE_TABLE_STANDINGS_SCREEN, 22), "Alpha");
    EXPECT_EQ(text_of(SINGLE_TABLE_STANDINGS_SCREEN, 0, 0), "Team 9");
    EXPECT_EQ(text_of(SINGLE_TABLE_STANDINGS_SCREEN, 9, 0), "Team 0");  // the tenth team is shown
    EXPECT_EQ(text_of(SINGLE_TABLE_STANDINGS_SCREEN, 10, 0), "Team 19");
    EXPECT_EQ(text_of(SINGLE_TABLE_STANDINGS_SCREEN, 19, 8), "0-0");
}

TEST_F(StandingsScreens, StatViewsAndSelectNewTeamsDoNothingAndHelpComesBack) {
    // The codes of the stat views and F6 as keys; then the Opt menu's greyed
    // "Select New Team(s)" (Enter does nothing, Esc closes); then F10 help,
    // DONE, and leave.
    begin(two_division_universe(*this),
          keys({572, 573, 574, 576, ESC, LEFT, DOWN, DOWN, DOWN, DOWN, DOWN, ENTER, ESC, RESULT_HELP}) +
              click(240, 426) + leave());
    EXPECT_EQ(show_standings(state), 4);
    EXPECT_EQ(program->screens, (std::vector<int>{STANDINGS_SCREEN, HELP_SCREEN}));
}

TEST_F(StandingsScreens, PrintCancelledStaysAndPrintToAFileWritesTheRows) {
    // F5: CANCEL; F5: FILE, DONE (the name left empty: SCREEN.TXT), a key
    // for the box that says where the page went; leave.
    begin(two_division_universe(*this),
          keys({575}) + click(400, 312) + keys({575}) + click(250, 220) + click(240, 312) + keys({' '}) + leave());
    EXPECT_EQ(show_standings(state), 4);
    EXPECT_TRUE(box_shown("PRINTED TO THE FILE/SCREEN.TXT"));
    EXPECT_EQ(program->screens, (std::vector<int>{STANDINGS_SCREEN, 72, 72}));
    std::ifstream in(prog / "screen.txt");
    ASSERT_TRUE(in.good());
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("Alpha 8"), std::string::npos);
}

}  // namespace
}  // namespace vb::views_test
