#include "main/shell/choosers.h"

#include <gtest/gtest.h>

#include "generic/files.h"
#include "main/shell/mainmenu.h"
#include "main/shell/shell_fixture.h"

namespace vb::shell_test {
namespace {

using Choosers = ShellTest;

// Undivided layout: league A's button k at (59.., 112 + 27k), league B's at (335.., ...).
std::vector<InputEvent> team_button(int league, int k) { return ShellTest::click(league ? 400 : 100, 120 + 27 * k); }

TEST_F(Choosers, ALeagueBTeamIsStoredWithBit0x20AndLoaded) {
    auto u = make_universe("TESTU");
    add_team(*u, 0, 0, "ateam", "A TEAM");
    add_team(*u, 1, 0, "bfirst", "B FIRST");
    add_team(*u, 1, 2, "bthird", "B THIRD");
    write_universe(u);
    // A click on an empty button does nothing; then league B's second team.
    start(team_button(0, 5) + team_button(1, 1));
    EXPECT_EQ(choose_team(state, "CHOOSE A TEAM"), RESULT_DONE);
    EXPECT_EQ(program->screens, std::vector<int>{CHOOSE_TEAM_UNDIVIDED_SCREEN});
    EXPECT_EQ(state.user_team->name.str(), "B THIRD");
    EXPECT_TRUE(program->shell.user_team_loaded);
    save_system_record(state);
    EXPECT_EQ(read_bytes(prog / "system.30")[105], 0x22);
}

// A team whose file cannot be read is never taken as an empty team: the
// chooser says so and stays, and a Manager command for such a user's team
// says so and runs no screen.
TEST_F(Choosers, ATeamWhoseFileCannotBeReadIsNamedAndNotTaken) {
    auto u = make_universe("TESTU");
    add_team(*u, 0, 0, "gone", "GONE TEAM");
    add_team(*u, 0, 1, "here", "HERE TEAM");
    write_universe(u);
    fs::remove(prog / "teams30" / "testu" / "gone.t30");
    // The key after the first click ends the message box's wait.
    start(team_button(0, 0) + keys({'x'}) + team_button(0, 1));
    state.user_team->name.set("BEFORE");
    EXPECT_EQ(choose_team(state, "CHOOSE A TEAM"), RESULT_DONE);
    EXPECT_TRUE(box_shown("THE TEAM FILE/GONE/CAN NOT BE READ."));
    EXPECT_EQ(state.user_team->name.str(), "HERE TEAM");
    EXPECT_EQ(state.system->user_team, 1);

    program->boxes.clear();
    program->screens.clear();
    program->shell.user_team_loaded = false;
    state.system->user_team = 0;
    EXPECT_EQ(run_manager_command(state, 5), RESULT_NO);
    EXPECT_TRUE(box_shown("THE TEAM FILE/GONE/CAN NOT BE READ."));
    EXPECT_TRUE(program->screens.empty());
    EXPECT_EQ(state.user_team->name.str(), "HERE TEAM");
}

TEST_F(Choosers, WithDivisionsTeamsAreGroupedByDivisionOneTwoThenZero) {
    auto u = make_universe("TESTU");
    add_team(*u, 0, 0, "azero", "A ZERO", 0);
    add_team(*u, 0, 1, "aone", "A ONE", 1);
    add_team(*u, 0, 2, "atwo", "A TWO", 2);
    add_team(*u, 1, 4, "bone", "B ONE", 1);
    u->division_sizes_a[1] = 1;  // a second division: the leagues are divided
    write_universe(u);
    start({});
    EXPECT_EQ(chooser_button_team(state, true, 0), 1);
    EXPECT_EQ(chooser_button_team(state, true, 8), 2);
    EXPECT_EQ(chooser_button_team(state, true, 16), 0);
    EXPECT_EQ(chooser_button_team(state, true, 1), NO_TEAM);
    EXPECT_EQ(chooser_button_team(state, true, 24), 0x24);
}

TEST_F(Choosers, MarkingTwiceUnmarksAndTheSecondDistinctTeamCloses) {
    auto u = make_universe("TESTU");
    add_team(*u, 0, 0, "ateam", "A TEAM");
    add_team(*u, 0, 1, "another", "ANOTHER");
    add_team(*u, 1, 3, "bteam", "B TEAM");
    write_universe(u);
    start(team_button(0, 0) + team_button(0, 0) + team_button(1, 0) + team_button(0, 1));
    std::array<u8, 60> list{};
    EXPECT_EQ(flag_team_players(state, 2, list, "CHOOSE TWO TEAMS"), RESULT_DONE);
    EXPECT_EQ(list[0], 0x23);
    EXPECT_EQ(list[1], 1);
    EXPECT_EQ(list[2], NO_TEAM);
}

TEST_F(Choosers, ThePositionChooserGivesItsChoiceAndCancel) {
    start(click(300, 32 + 19 * 13 + 9) + click(300, 32 + 19 * 16 + 9));
    EXPECT_EQ(choose_position(state), 1013);  // CATCHER
    EXPECT_EQ(choose_position(state), POSITION_CANCEL);
}

TEST_F(Choosers, TheMenuBarLeavesTheChooserWithItsCommand) {
    auto u = make_universe("TESTU");
    add_team(*u, 0, 0, "ateam", "A TEAM");
    write_universe(u);
    start(keys({572, ESC, UP, ENTER}));
    EXPECT_EQ(choose_team(state, "CHOOSE A TEAM"), 6);
    EXPECT_EQ(state.system->user_team, NO_TEAM);
}

}  // namespace
}  // namespace vb::shell_test
