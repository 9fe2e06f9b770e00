#include "main/universe/alignment_screens.h"

#include <gtest/gtest.h>

#include "generic/yesno.h"
#include "main/universe/universe_fixture.h"

namespace vb::shell_test {
namespace {

using universe_test::UniverseScreens;

// A drag from one point to another with the left button.
std::vector<InputEvent> drag(int x1, int y1, int x2, int y2) {
    return {InputEvent::move(x1, y1), InputEvent::press(), InputEvent::move((x1 + x2) / 2, (y1 + y2) / 2),
            InputEvent::move(x2, y2), InputEvent::release()};
}
constexpr int ROW_X = 100;
int row_y(int k) { return 128 + 10 * k; }
// Screen 82: slot k of league A or B.
int one_slot_x(int league) { return league ? 545 : 370; }
int slot_y(int k) { return 111 + 24 * k; }
int three_slot_y(int k) { return 135 + 24 * k; }
// Screen 40: slot k of group g.
int three_slot_x(int g) { return 337 + 120 * g; }
std::vector<InputEvent> restore_82() { return ShellTest::click(115, 313); }
std::vector<InputEvent> structure_82() { return ShellTest::click(115, 353); }
std::vector<InputEvent> other_league_40() { return ShellTest::click(115, 313); }
std::vector<InputEvent> one_division_40() { return ShellTest::click(115, 393); }
std::vector<InputEvent> yes() { return ShellTest::click(275, 241); }
std::vector<InputEvent> no() { return ShellTest::click(364, 241); }
std::vector<InputEvent> first_step() { return {InputEvent::wait(1)}; }
std::vector<InputEvent> box_times_out() { return {InputEvent::wait(2001)}; }
std::vector<InputEvent> exit_by_menu() { return ShellTest::keys({ESC, UP, ENTER}); }

struct AlignmentScreens : UniverseScreens {
    std::unique_ptr<UniverseRecord> u = make_universe("TESTU");
    // Teams t0.. in the pool; the first `placed` of them in league A's slots.
    void teams(int count, int placed, int division_slot_base = 0) {
        for (int k = 0; k < count; ++k) {
            const std::string stem = "t" + std::to_string(k);
            u->team_pool[k].set(stem);
            add_team(*u, 0, k < placed ? division_slot_base + k : 29, stem, "TEAM " + std::to_string(k),
                     division_slot_base / 10);
            if (k >= placed) {
                u->league[0].team_stems[29].set("");
                u->league[0].team_names[29].set("");
            }
        }
        for (int b = 0; b < 3; ++b) u->division_sizes_a[b] = static_cast<u8>(b * 10 == division_slot_base ? placed : 0);
        write_universe(u);
    }
};

TEST_F(AlignmentScreens, ADraggedTeamIsSavedOnLeavingAndRestoreReopensTheSavedAlignment) {
    teams(3, 1);
    // Team 2 from the list into league B's first slot; the menu opened and
    // closed without a choice asks to save; yes; then RESTORE.
    start(first_step() + drag(ROW_X, row_y(2), one_slot_x(1), slot_y(0)) + keys({ESC, ESC}) + yes() + restore_82());
    EXPECT_EQ(run_league_alignment(state), ALIGNMENT_COMMAND);
    EXPECT_EQ(program->screens, (std::vector<int>{82, YES_NO_SCREEN}));
    EXPECT_EQ(state.universe->league[1].team_stems[0].str(), "t2");
    EXPECT_EQ(state.universe->league[0].team_stems[0].str(), "t0");
    EXPECT_EQ(state.universe->league_count, 2);
    EXPECT_FALSE(alignment_changed(state));
}

TEST_F(AlignmentScreens, AnEditStaysAfterNoAndAFilledSlotDraggedAwayIsEmptied) {
    teams(3, 2);
    // Slot 0 (team 0) dragged onto the list: team 1 moves up; leaving by the
    // menu, no keeps the edit unsaved.
    start(first_step() + drag(one_slot_x(0), slot_y(0), ROW_X, row_y(5)) + exit_by_menu() + no());
    EXPECT_EQ(run_league_alignment(state), 6);
    const AlignmentEditor& e = alignment_editor(state);
    EXPECT_EQ(e.slot_pool[0], 1);
    EXPECT_EQ(e.slot_pool[1], ALIGNMENT_EMPTY);
    EXPECT_TRUE(alignment_changed(state));
    EXPECT_EQ(state.universe->league[0].team_stems[0].str(), "t0");
}

TEST_F(AlignmentScreens, NineTeamsCannotTakeDivisionsAndEightMoveToBlockZeroOfScreen40) {
    teams(9, 9);
    start(first_step() + structure_82() + box_times_out() + exit_by_menu());
    EXPECT_EQ(run_league_alignment(state), 6);
    EXPECT_TRUE(box_shown("EACH LEAGUE MUST HAVE LESS THAN/EIGHT TEAMS TO CHANGE STRUCTURE/PLEASE REMOVE TEAMS AND TRY AGAIN"));
    EXPECT_EQ(state.universe->league[0].team_stems[8].str(), "t8");

    // Team 8 out; then the change.
    program->screens.clear();
    input().append(drag(one_slot_x(0), slot_y(8), ROW_X, row_y(12)) + structure_82() + yes() + exit_by_menu() + no());
    EXPECT_EQ(run_league_alignment(state), 6);
    EXPECT_EQ(program->screens, (std::vector<int>{82, YES_NO_SCREEN, 40, YES_NO_SCREEN}));
    EXPECT_EQ(state.universe->division_sizes_a[0], 8);
    EXPECT_TRUE(state.universe->league[0].team_stems[8].empty());
    // Screen 40 showed them in group 2 (block 0).
    EXPECT_EQ(alignment_editor(state).slot_pool[16], 0);
    EXPECT_EQ(alignment_editor(state).slot_pool[23], 7);
}

TEST_F(AlignmentScreens, OneDivisionIsRefusedWhileAWestOrCentralTeamRemains) {
    teams(2, 2, 10);  // both in division 1 (group 0)
    // The other league and back, then the refused change; both teams out of
    // group 0, team 0 into group 2, and the change.
    start(first_step() + other_league_40() + other_league_40() + one_division_40() + box_times_out() +
          drag(three_slot_x(0), three_slot_y(0), ROW_X, row_y(6)) + drag(three_slot_x(0), three_slot_y(0), ROW_X, row_y(6)) +
          drag(ROW_X, row_y(0), three_slot_x(2), three_slot_y(0)) + one_division_40() + yes() + exit_by_menu() + no());
    EXPECT_EQ(run_league_alignment(state), 6);
    EXPECT_TRUE(box_shown("EACH LEAGUE MUST HAVE NO TEAMS/IN THE WEST OR CENTRAL DIVISIONS/PLEASE REMOVE TEAMS AND TRY AGAIN"));
    EXPECT_EQ(program->screens, (std::vector<int>{40, YES_NO_SCREEN, 82, YES_NO_SCREEN}));
    EXPECT_EQ(state.universe->league[0].team_stems[0].str(), "t0");
    EXPECT_TRUE(state.universe->league[0].team_stems[10].empty());
    EXPECT_EQ(state.universe->division_sizes_a[1], 0);
}

}  // namespace
}  // namespace vb::shell_test
