/*
 * Plays scripted clicks and keys through the leaders screen, which season command 5 opens, and
 * then reads the texts and filters left in the shared state. The fixture writes a small universe
 * and patches batters into its team files before anything is loaded. Every script ends in leave(),
 * because run_season_command has to find its way out from the queued input alone.
 */
#include <gtest/gtest.h>

#include "main/manager/layout.h"
#include "main/shell/mainmenu.h"
#include "main/shell/shell_fixture.h"
#include "main/stats/leaders.h"

namespace vb::shell_test {
namespace {

// The check doesn't stop the test: a failed lookup is reported with the element number and a click
// is still returned.
std::vector<InputEvent> press(int e) {
    int x = 0, y = 0;
    EXPECT_TRUE(element_centre(leaders_screen(), e, x, y)) << e;
    return ShellTest::click(x, y + 2);
}
std::vector<InputEvent> leave() { return ShellTest::keys({ESC, DOWN, DOWN, DOWN, DOWN, DOWN, ENTER}); }

// One club in each league, so a list is short enough to check row by row.
struct LeadersScreen : ShellTest {
    void SetUp() override {
        ShellTest::SetUp();
        auto u = make_universe("TESTU");
        add_team(*u, 0, 0, "ateam", "A Team");
        add_team(*u, 1, 0, "bteam", "B Team");
        u->league[0].division_sizes[0] = 1;
        u->league[1].division_sizes[0] = 1;
        u->league[0].team_abbreviations[0].set("AT");
        write_universe(u);
        // Team A: a regular who hits .300 and a .500 hitter with 10 at bats;
        // team B: a .250 regular.
        batter("ateam", 0, 0, "REGULAR", 500, 150);
        batter("ateam", 0, 1, "PINCH", 10, 5);
        batter("bteam", 0x20, 0, "OTHER", 500, 125);
    }
    // Needs the team file that add_team wrote: the whole record is read, one slot is changed and
    // the record is written back, which keeps the players set by earlier calls.
    void batter(const std::string& stem, u8 code, int slot, const std::string& name, int at_bats, int hits) {
        const fs::path file = prog / "teams30" / "testu" / (stem + ".t30");
        auto t = std::make_unique<TeamRecord>();
        const auto b = read_bytes(file);
        std::memcpy(t.get(), b.data(), sizeof *t);
        t->team_code = code;
        // The same figures go into these three blocks, so the expected texts don't depend on which
        // of them a source reads.
        for (int block : {0, 1, 2}) {
            PlayerRecord& p = t->block[block].player[slot];
            p.last_name.set(name);
            p.first_name.set("JOE");
            p.position = POS_LF;
            p.season_year = 1995;
            p.team_code = code;
            p.at_bats[1] = static_cast<std::uint32_t>(at_bats);
            p.hits[1] = static_cast<std::uint32_t>(hits);
        }
        write_bytes(file, t.get(), sizeof *t);
    }
};

TEST_F(LeadersScreen, QualifiedHittersComeFirstWhateverTheDirection) {
    // AVG, then LEAST.
    start(press(13) + leave());
    EXPECT_EQ(run_season_command(state, 5), 5);
    EXPECT_EQ(leaders_text(state, 0, 1), "Joe Regular");
    EXPECT_EQ(leaders_text(state, 0, 2), "AT");
    EXPECT_EQ(leaders_text(state, 0, 5), ".300");
    EXPECT_EQ(leaders_text(state, 1, 1), "Joe Other");
    EXPECT_EQ(leaders_text(state, 2, 1), "Joe Pinch");  // .500, but 10 plate appearances
    EXPECT_EQ(leaders_text(state, 12, 0), "AB");       // the headings follow the columns
    // The first script is used up by now, so the second one is appended to the same queue before
    // the screen is opened again.
    input().append(press(13) + press(20) + leave());
    EXPECT_EQ(run_season_command(state, 5), 5);
    EXPECT_EQ(leaders_text(state, 0, 1), "Joe Other");
    EXPECT_EQ(leaders_text(state, 1, 1), "Joe Regular");
    EXPECT_EQ(leaders_text(state, 2, 1), "Joe Pinch");
}

TEST_F(LeadersScreen, ByTeamSumsTheTeamsAndTurnsQualifyOff) {
    start(press(13) + press(29) + leave());
    EXPECT_EQ(run_season_command(state, 5), 5);
    const LeaderFilters& f = leaders_filters(state);
    EXPECT_EQ(f.scope, SCOPE_BY_TEAM);
    // Qualifying is on by default, as the test above shows by ranking the .500 hitter last, so
    // this 0 comes from the change of scope.
    EXPECT_EQ(f.qualify, 0);
    EXPECT_EQ(leaders_text(state, 0, 1), "A TEAM");
    EXPECT_EQ(leaders_text(state, 0, 2), "");
    EXPECT_EQ(leaders_text(state, 0, 4), "510");   // at bats
    // 155 / 510 is .3039, so the average is rounded and not cut off.
    EXPECT_EQ(leaders_text(state, 0, 5), ".304");  // 155 / 510
    EXPECT_EQ(leaders_text(state, 1, 1), "B TEAM");
}

TEST_F(LeadersScreen, PostSeasonSourcesNeedTheirCopies) {
    // The space answers the message box; the keys of leave() then reach the screen.
    start(press(36) + keys({' '}) + leave());
    EXPECT_EQ(run_season_command(state, 5), 5);
    EXPECT_TRUE(box_shown("THERE AREN'T ANY POST SEASON/TEAMS IN THE CURRENT DATABASE."));
    EXPECT_EQ(leaders_filters(state).source, SOURCE_HISTORICAL);
    // With a play-off copy of team B the source changes and lists his players.
    auto t = std::make_unique<TeamRecord>();
    const auto b = read_bytes(prog / "teams30" / "testu" / "bteam.t30");
    std::memcpy(t.get(), b.data(), sizeof *t);
    t->stem.set("playoffs");
    write_bytes(prog / "teams30" / "testu" / "playoffs.32", t.get(), sizeof *t);
    input().append(press(36) + leave());
    EXPECT_EQ(run_season_command(state, 5), 5);
    EXPECT_EQ(leaders_filters(state).source, SOURCE_PLAYOFFS);
    // The copy holds team B's one batter, so team A's two must be gone from the list.
    EXPECT_EQ(leaders_list(state).size(), 1u);
    EXPECT_EQ(leaders_text(state, 0, 1), "Joe Other");
}

TEST_F(LeadersScreen, TheChallengeNamesItsSeasons) {
    start(leave());
    state.universe->gm_challenge = 1;
    EXPECT_EQ(run_season_command(state, 5), 5);
    EXPECT_EQ(leaders_text(state, 34, 0), "LAST SEASON");
    EXPECT_EQ(leaders_text(state, 35, 0), "THIS SEASON");
    state.universe->gm_challenge = 0;
    // The heading follows the flag at the moment of the call, without another run of the screen.
    EXPECT_EQ(leaders_text(state, 34, 0), "HIST SEASON");
}

}  // namespace
}  // namespace vb::shell_test
