/*
 * Tests what happens when the manager screens go from one team to another in the middle of
 * editing, and which screen a team's era class leads to. The first two tests script edits, a team
 * change through the chooser and further clicks, then read the first team's file to see that its
 * edits were saved before the second team was loaded. They need both team files on disk
 * beforehand, which TeamChange provides. The other two use the plain fixture and compare the list
 * of entered screens.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "generic/files.h"
#include "main/engine/dhsets.h"
#include "main/engine/lineup.h"
#include "main/shell/choosers.h"
#include "tests/main/manager/manager_fixture.h"

namespace vb::manager_test {
namespace {

// The team chooser of the shell over the fixture universe (no divisions:
// screen 79, buttons 0.. the first league, 10.. the second).
struct TeamChange : ManagerScreens {
    // The base setup runs first because it creates the directories and the state used here. Both
    // teams are saved at the end so that the chooser finds a file to load, and so that a later
    // difference in a file comes from the screen under test.
    void SetUp() override {
        ManagerScreens::SetUp();
        screens[CHOOSE_TEAM_UNDIVIDED_SCREEN] = choose_team_undivided_screen();
        fs::create_directories(root / "cd" / "ovrlys30");
        const std::vector<u8> overlay(40 * 20, 0);
        const auto cmp = make_cmp_file(overlay, 40, 20);
        std::ofstream(root / "cd" / "ovrlys30" / picture_name(107), std::ios::binary)
            .write(reinterpret_cast<const char*>(cmp.data()), static_cast<std::streamsize>(cmp.size()));
        save_team(state, *state.visiting_team);
        save_team(state, *state.home_team);
    }
    // Takes the full file name with its extension. If the file cannot be read, the result is a
    // record without file data and not a null pointer, unlike saved_team.
    std::unique_ptr<TeamRecord> file_of(const char* stem) {
        auto t = std::make_unique<TeamRecord>();
        std::ifstream in(root / "prog" / "teams30" / "fixture" / stem, std::ios::binary);
        in.read(reinterpret_cast<char*>(t.get()), sizeof *t);
        return t;
    }
};

TEST_F(TeamChange, ProfileSavesTheFirstTeamAndRestoresTheChosenTeamsValues) {
    edit(false);
    const u8 home_first = state.home_team->tendencies[0];
    auto script = clicks(MANAGER_PROFILE_SCREEN, {0, 0});         // VISITORS' first slider +2
    script.push_back(InputEvent::key(576));                       // F6: another team
    auto pick = clicks(CHOOSE_TEAM_UNDIVIDED_SCREEN, {10});       // HOME TEAM
    script.insert(script.end(), pick.begin(), pick.end());
    auto more = clicks(MANAGER_PROFILE_SCREEN, {0, 0, 0, 24});    // +3, then RESTORE
    script.insert(script.end(), more.begin(), more.end());
    start(script, 200);
    EXPECT_THROW(run_screen(*r, MANAGER_PROFILE_SCREEN), ScriptExhausted);
    EXPECT_EQ(std::string(team().stem.view()), "HOME");
    // HOME was raised by three before RESTORE, so getting its first value back shows that the
    // values of entry were taken again when the team changed. Values kept from the visitors would
    // appear here instead.
    EXPECT_EQ(team().tendencies[0], home_first);
    // The first team's edits were saved before the other one was loaded.
    EXPECT_EQ(file_of("vis.t30")->tendencies[0], state.visiting_team->tendencies[0] + 2);
}

TEST_F(TeamChange, BattingOrderSyncsAndSavesTheFirstTeamBeforeAnother) {
    edit(false);
    const TeamRecord before = team();
    // Clicking places 0 and 1 exchanges the two batters; the team is then changed without leaving
    // the screen.
    auto script = clicks(BATTING_ORDER_SCREEN, {0, 1});
    script.push_back(InputEvent::key(576));
    auto pick = clicks(CHOOSE_TEAM_UNDIVIDED_SCREEN, {10});
    script.insert(script.end(), pick.begin(), pick.end());
    auto leave = clicks(BATTING_ORDER_SCREEN, {17});
    script.insert(script.end(), leave.begin(), leave.end());
    start(script, 200);
    EXPECT_EQ(run_screen(*r, BATTING_ORDER_SCREEN), 49);
    const auto vis = file_of("vis.t30");
    EXPECT_EQ(vis->batting_order[0][0][0], before.batting_order[0][0][1]);
    // The other rule's set followed before the save.
    TeamRecord expected = before;
    // The fielding positions are swapped along with the names, because each man keeps his position
    // when he bats in another place. The sync needs both arrays to derive the other rule's set.
    std::swap(expected.batting_order[0][0][0], expected.batting_order[0][0][1]);
    std::swap(expected.positions[0][0][0], expected.positions[0][0][1]);
    sync_dh_lineups(*state.universe, expected);
    EXPECT_EQ(std::memcmp(vis->batting_order, expected.batting_order, sizeof expected.batting_order), 0);
}

TEST_F(ManagerScreens, OtherTeamSwitchesBetweenTheEarlyAndTheModernStarterScreens) {
    GameState& g = enginetest::setup_fixture_game(state, GAME_REGULAR);
    // The era class picks the screen: the visitors with 0 get screen 9 and the home team with 1
    // gets 91. Each click is therefore aimed at the layout of the screen expected at that moment.
    state.home_team->era_class = 1;
    edit(false);  // the visitors: era class 0
    auto script = clicks(STARTING_PITCHER_SCREEN, {18});                 // OTHER TEAM
    auto on91 = clicks(EARLY_STARTING_PITCHER_SCREEN, {18});             // and back
    auto done = clicks(STARTING_PITCHER_SCREEN, {17});                   // DONE
    script.insert(script.end(), on91.begin(), on91.end());
    script.insert(script.end(), done.begin(), done.end());
    start(script, 200);
    EXPECT_EQ(show_starting_lineup(state, g), RESULT_DONE);
    EXPECT_EQ(entered, (std::vector<int>{9, 91, 9}));
    EXPECT_EQ(std::string(team().stem.view()), "VIS");
}

TEST_F(ManagerScreens, RotationScreenExchangesAndTheEarlyScreenShowsTenStarters) {
    auto t = enginetest::fixture_team(enginetest::shape_of(15, 15, 1885));
    set_computer_lineup(*state.universe, *t);
    t->era_class = 1;
    *state.user_team = *t;
    // Place 5 is counted from 0. Starter places 0 to 9 come before relief on this screen, so
    // element 10 is second_relievers[0], and the two clicks must exchange exactly these two
    // pitchers.
    const u8 fifth = rotation_slot(team(), 5);
    const u8 relief = team().second_relievers[0];
    ASSERT_NE(fifth, 255);
    ASSERT_NE(relief, 255);
    // Screen 90: starter place 5 (element 5) with the first relief place
    // (element 10); the script's end stops the run.
    start(clicks(EARLY_ROTATION_SCREEN, {5, 10}), 200);
    // The rotation is opened through its entry function, without a screen number, so that the
    // choice of 90 for era class 1 is tested too.
    EXPECT_THROW(run_pitching_rotation(state), ScriptExhausted);
    EXPECT_EQ(entered, (std::vector<int>{90}));
    EXPECT_EQ(rotation_slot(team(), 5), relief);
    EXPECT_EQ(team().second_relievers[0], fifth);
}

}  // namespace
}  // namespace vb::manager_test
