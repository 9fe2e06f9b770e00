/*
 * Covers the general manager side of a universe: handing teams to human or computer managers,
 * starting a challenge, scoring managers and reviewing them. The fixture saves three computer-run
 * teams whose careers hold non-zero values, so a cleared career can be told from one left alone.
 * Tests change a team by reading its file, editing the record and writing it back, then run a menu
 * command and compare the files, the lists and the menus.
 */
#include "main/universe/gm.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "generic/files.h"
#include "generic/elements.h"
#include "generic/menubar.h"
#include "main/roster/name_popups.h"
#include "main/shell/mainmenu.h"
#include "main/shell/shell_fixture.h"
#include "main/stats/gmreview.h"

namespace vb::shell_test {
namespace {

// The stop halfway gives the screen a movement with the button held down, as a real drag would.
std::vector<InputEvent> drag(int x1, int y1, int x2, int y2) {
    return {InputEvent::move(x1, y1), InputEvent::press(), InputEvent::move((x1 + x2) / 2, (y1 + y2) / 2),
            InputEvent::move(x2, y2), InputEvent::release()};
}
constexpr int HUMAN_X = 207, COMPUTER_X = 497;
// List rows are 11 apart: row 0 is at 149 and row 3 at 182.
int row_y(int k) { return 149 + 11 * k; }
// Leaves screen 44 through the menu bar's "Main Menu".
std::vector<InputEvent> leave() { return ShellTest::keys({ESC, DOWN, DOWN, DOWN, DOWN, DOWN, ENTER}); }
std::vector<InputEvent> text(const std::string& s) {
    std::vector<InputEvent> v;
    for (char c : s) v.push_back(InputEvent::key(c));
    return v;
}

struct GmSetUp : ShellTest {
    // A challenge of three teams, all computer-run, with careers to clear.
    void SetUp() override {
        ShellTest::SetUp();
        auto u = make_universe("TESTU");
        u->gm_challenge = 1;
        add_team(*u, 0, 0, "ateam", "A TEAM");
        add_team(*u, 0, 1, "acubs", "A CUBS");
        add_team(*u, 1, 0, "bteam", "B TEAM");
        // The division sizes must match the teams added above: two in the first league and one in
        // the second.
        u->league[0].division_sizes[0] = 2;
        u->league[1].division_sizes[0] = 1;
        write_universe(u);
        for (const char* stem : {"ateam", "acubs", "bteam"}) {
            TeamRecord& t = team(stem);
            // These values are non-zero so that a reset shows. The score of 555 also does not
            // follow from the other numbers, so a recalculated one can be recognised.
            t.manager.seasons = 4;
            t.manager.total_wins = 300;
            t.manager.total_losses = 300;
            t.manager.best_season[0] = 90;
            t.manager.championships = 2;
            t.manager.score = 555;
            t.manager.scouting_weights[0] = 30;
            write(t);
        }
    }
    std::unique_ptr<TeamRecord> held;
    // Returns a reference into held, which the next call replaces, so a reference from an earlier
    // call is then dangling. Changes reach the disk only through write().
    TeamRecord& team(const std::string& stem) {
        held = std::make_unique<TeamRecord>();
        const auto b = read_bytes(prog / "teams30" / "testu" / (stem + ".t30"));
        EXPECT_EQ(b.size(), sizeof(TeamRecord));
        std::memcpy(held.get(), b.data(), std::min(b.size(), sizeof(TeamRecord)));
        return *held;
    }
    // The file name comes from the record's own stem, so a changed stem would write to another
    // file.
    void write(const TeamRecord& t) {
        write_bytes(prog / "teams30" / "testu" / (t.stem.str() + ".t30"), &t, sizeof t);
    }
};

TEST_F(GmSetUp, ANewHumanManagerIsNamedAndStartsAFreshCareer) {
    start({});
    EXPECT_EQ(program->shell.human_team_count, 0);
    // Computer list: A TEAM (slot 0), B TEAM (slot 0 of the second league), A CUBS.
    // The name pop-up starts from the manager's name; DONE keeps it.
    TeamRecord& b = team("bteam");
    // Typing adds to the name that is already in the field, so " JR" turns this into "B TEAM JR".
    b.manager.name.set("B TEAM");
    write(b);
    const auto done = element_geometry(gm_name_screen(), GM_NAME_DONE);
    // The optional is dereferenced below, so the test has to stop here if the button is missing.
    ASSERT_TRUE(done);
    // Row 1 of the computer list is B TEAM. It is dropped on row 3 of an empty human list and
    // still becomes the first entry there.
    input().append(drag(COMPUTER_X, row_y(1), HUMAN_X, row_y(3)) + text(" JR") +
                   click(done->left + done->width / 2, done->top + done->height / 2) + leave());
    EXPECT_EQ(run_gm_command(state, 0), 5);
    EXPECT_EQ(program->screens.front(), GM_SETUP_SCREEN);
    EXPECT_NE(std::find(program->screens.begin(), program->screens.end(), GM_NAME_SCREEN), program->screens.end());
    const TeamRecord& t = team("bteam");
    EXPECT_EQ(t.era_class, MANAGER_HUMAN);
    EXPECT_EQ(t.manager.name.str(), "B TEAM JR");
    EXPECT_EQ(t.manager.seasons.get(), 0u);
    // A cleared career has 255 in its season records, not 0, while its totals are 0.
    EXPECT_EQ(t.manager.best_season[0], 255);
    EXPECT_EQ(t.manager.worst_season[1], 255);
    EXPECT_EQ(t.manager.total_wins.get(), 0);
    EXPECT_EQ(t.manager.championships.get(), 0u);
    EXPECT_EQ(t.manager.score.get(), 0);
    EXPECT_EQ(t.manager.scouting_weights[0], 30);  // not part of the career
    const GmLists& l = gm_lists(state);
    EXPECT_EQ(l.human_count, 1);
    // An entry packs league and slot into one number: league 1, slot 0 is 0x20, and A CUBS in
    // league 0, slot 1 is plain 1.
    EXPECT_EQ(l.human[0], 0x20);
    EXPECT_EQ(l.computer_count, 2);
    EXPECT_EQ(l.computer[1], 1);  // A CUBS moved up
    // The menus follow: a human team offers the scouting emphasis.
    EXPECT_EQ(program->shell.human_team_count, 1);
    // Enabled states are worked out when the menus are refreshed, so this must follow the change
    // and precede the check.
    refresh_menus_for_universe(r().menus, state);
    EXPECT_TRUE(menu_item_enabled(r().menus, MENU_GM, 1));
    EXPECT_EQ(list_human_teams(state), 1);
}

TEST_F(GmSetUp, CancellingTheNameLeavesTheTeamToTheComputerAndEndsTheScreen) {
    // Leaving the name pop-up through the menu bar ends both screens.
    start(drag(COMPUTER_X, row_y(0), HUMAN_X, row_y(0)) + leave());
    EXPECT_EQ(run_gm_command(state, 0), 5);
    EXPECT_EQ(team("ateam").era_class, MANAGER_COMPUTER);
    // The career is cleared once the new name is accepted, so a cancelled pop-up leaves the four
    // seasons in the file.
    EXPECT_EQ(team("ateam").manager.seasons.get(), 4u);
}

TEST_F(GmSetUp, AReleasedTeamGoesLastInTheComputerListWithTheTeamsName) {
    TeamRecord& a = team("ateam");
    a.era_class = MANAGER_HUMAN;
    a.manager.name.set("SOMEONE");
    write(a);
    start({});
    // Counted from the team files at start-up, which is why the change to A TEAM is written before
    // start().
    EXPECT_EQ(program->shell.human_team_count, 1);
    refresh_menus_for_universe(r().menus, state);
    EXPECT_FALSE(menu_item_enabled(r().menus, MENU_GM, 2));  // the minors are not updated yet
    input().append(drag(HUMAN_X, row_y(0), COMPUTER_X, row_y(0)) + leave());
    EXPECT_EQ(run_gm_command(state, 0), 5);
    const TeamRecord& t = team("ateam");
    EXPECT_EQ(t.era_class, MANAGER_COMPUTER);
    // SOMEONE does not stay behind: the computer manager takes the team's name, and the career
    // starts again from zero.
    EXPECT_EQ(t.manager.name.str(), "A TEAM");
    EXPECT_EQ(t.manager.seasons.get(), 0u);
    const GmLists& l = gm_lists(state);
    EXPECT_EQ(l.human_count, 0);
    ASSERT_EQ(l.computer_count, 3);
    EXPECT_EQ(l.computer[2], 0);  // after B TEAM and A CUBS
    EXPECT_EQ(program->shell.human_team_count, 0);
    refresh_menus_for_universe(r().menus, state);
    EXPECT_FALSE(menu_item_enabled(r().menus, MENU_GM, 1));
}

TEST_F(GmSetUp, AChallengeStartsWithComputerTeamsAndTheRecordBook) {
    std::vector<u8> book(RECORD_BOOK_BYTES);
    // A varied pattern, so the comparison below would notice a book that is blank, cut short or
    // shifted.
    for (std::size_t i = 0; i < book.size(); ++i) book[i] = static_cast<u8>(i * 7);
    write_bytes(prog / "records.set", book);
    TeamRecord& a = team("ateam");
    a.era_class = 3;  // an era class, before the challenge
    write(a);
    start({});
    // The fixture's universe is already a challenge, so it is turned back into an ordinary one
    // first.
    state.universe->gm_challenge = 0;
    state.universe->display_name.set("Classic Leagues");
    state.universe->season_year = 1961;
    make_gm_challenge(state);
    EXPECT_EQ(state.universe->gm_challenge, 1);
    // With the prefix the name is cut to 14 characters: "gm " leaves room for 11 of the original
    // 15.
    EXPECT_EQ(state.universe->display_name.str(), "gm Classic Lea");
    EXPECT_EQ(state.universe->first_year.get(), 1961u);
    EXPECT_EQ(read_bytes(prog / "teams30" / "testu" / "records.use"), book);
    for (const char* stem : {"ateam", "acubs", "bteam"}) {
        // The team that had era class 3 must change too, since the field now tells who runs the
        // team.
        EXPECT_EQ(team(stem).era_class, MANAGER_COMPUTER) << stem;
        EXPECT_EQ(team(stem).manager.seasons.get(), 0u) << stem;
    }
    EXPECT_EQ(team("acubs").manager.name.str(), "A CUBS");
}

TEST_F(GmSetUp, AMissingRecordBookTemplateIsOnlyLogged) {
    start({});
    // Without records.set the challenge still starts. There is no record book in the universe, and
    // a line in the log tells why.
    start_gm_challenge(state);
    EXPECT_FALSE(fs::exists(prog / "teams30" / "testu" / "records.use"));
    const auto log = read_bytes(prog / "debug.txt");
    EXPECT_NE(std::string(log.begin(), log.end()).find("cant read records"), std::string::npos);
}

TEST(ManagerScore, TheWorkedExamples) {
    const struct {
        int wins, losses, seasons, pennants, championships;
        std::uint32_t score;
    } cases[] = {
        {0, 0, 5, 3, 1, 0},          // no games
        {60, 40, 0, 2, 1, 600},      // no seasons: the plain percentage
        {50, 50, 5, 10, 5, 1000},    // 500 + 500 x 15 / 3 / 5
        {81, 81, 1, 1, 0, 666},      // 500 + 500 / 3
        {270, 210, 3, 1, 0, 610},    // 562 + 438 / 3 / 3
    };
    // The score is the winning percentage in thousandths, plus a share of what is missing to 1000:
    // the rest times pennants and championships together, divided by 3 and then by the seasons.
    // Each division drops its remainder, so the order matters: 270-210 gives 562, the rest 438 / 3
    // is 146, and 146 / 3 is 48, in all 610.
    for (const auto& c : cases) {
        ManagerRecord m{};
        m.total_wins = c.wins;
        m.total_losses = c.losses;
        m.seasons = static_cast<std::uint32_t>(c.seasons);
        m.pennants = static_cast<std::uint32_t>(c.pennants);
        m.championships = static_cast<std::uint32_t>(c.championships);
        EXPECT_EQ(manager_score(m), c.score) << c.wins << "-" << c.losses;
    }
}

TEST_F(GmSetUp, TheReviewRanksTheManagersAndShowsTheChosenOne) {
    TeamRecord& b = team("bteam");
    b.manager.name.set("Best Manager");
    b.manager.seasons = 2;
    b.manager.total_wins = 100;
    b.manager.total_losses = 60;
    b.manager.postseason_wins = 7;
    b.manager.postseason_losses = 3;
    // The two championships set by the fixture are still in the record, which makes three titles
    // for the score.
    b.manager.pennants = 1;
    b.manager.best_season[0] = 55;
    b.manager.best_season[1] = 25;
    b.manager.worst_season[0] = 255;
    write(b);
    // The review's second row, then leave.
    start({});
    input().append(click(100, 360) + leave());
    EXPECT_EQ(run_gm_command(state, 3), 5);
    const auto& list = review_list(state);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name.str(), "Best Manager");  // 625 + 375 x 3 / 3 / 2 = 812
    // Replaces the 555 from the file, so the review works the score out again. The 7-3 postseason
    // does not enter it: the percentage is 100 of 160, or 625.
    EXPECT_EQ(list[0].score.get(), 812);
    EXPECT_EQ(list[1].score.get(), 583);  // 500 + 500 x 2 / 3 / 4
    // The click on the second row moves the selection to index 1; the details below are still
    // asked for entry 0.
    EXPECT_EQ(review_selection(state), 1);
    // The score of 812 is shown as 81.2. The overall record adds the postseason to the season
    // games, 100 + 7 and 60 + 3, and 107 of 170 gives the 62.9.
    const std::vector<std::string> details = {"BEST MANAGER, 81.2", "2", "107-63", "62.9", "55-25", "100-60", "1",
                                              "2", "7-3"};
    for (int e = 0; e < 9; ++e) EXPECT_EQ(review_detail_text(list[0], e), details[static_cast<std::size_t>(e)]) << e;
}

}  // namespace
}  // namespace vb::shell_test
