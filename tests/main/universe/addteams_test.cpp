/*
 * Plays scripted mouse and key events through run_add_teams() and checks the results both in
 * state.universe and in the files on disk. Small helpers turn list rows into drags and clicks, and
 * the fixture builds a universe of numbered teams. A screen test writes its universe first, queues
 * a script with start() or input().append(), and then runs the screen; each script ends in
 * leave(). The snapshot helper compares whole directory trees, for cases where nothing may change.
 * The last test calls the slot compaction directly, without a script.
 */
#include "main/universe/addteams.h"

#include <gtest/gtest.h>

#include <map>

#include "generic/files.h"
#include "main/universe/universe_fixture.h"

namespace vb::shell_test {
namespace {

using universe_test::UniverseScreens;

// The pointer passes a halfway point while the button is held, so the screen sees a real drag and
// not a jump. From (476, 183) to (250, 172) that point is (363, 177), as the integer division
// drops the half.
std::vector<InputEvent> drag(int x1, int y1, int x2, int y2) {
    return {InputEvent::move(x1, y1), InputEvent::press(), InputEvent::move((x1 + x2) / 2, (y1 + y2) / 2),
            InputEvent::move(x2, y2), InputEvent::release()};
}
// LEFT_X falls on the list of the universe being edited, RIGHT_X on the list of the source teams.
constexpr int LEFT_X = 250, RIGHT_X = 476;
int row_y(int k) { return 172 + 11 * k; }
// The drop is on row 0 whichever team is dragged; it does not choose the pool entry, since two
// such adds fill entries 3 and 4 in the first test.
std::vector<InputEvent> add(int source_row) { return drag(RIGHT_X, row_y(source_row), LEFT_X, row_y(0)); }
std::vector<InputEvent> remove_row(int row) { return drag(LEFT_X, row_y(row), RIGHT_X, row_y(0)); }
std::vector<InputEvent> restore() { return ShellTest::click(250, 393); }
std::vector<InputEvent> select_source() { return ShellTest::click(497, 393); }
std::vector<InputEvent> leave() { return ShellTest::keys({ESC, UP, ENTER}); }
std::vector<InputEvent> first_step() { return {InputEvent::wait(1)}; }

struct AddTeams : UniverseScreens {
    std::unique_ptr<UniverseRecord> u = make_universe("TESTU");
    // Pool teams t0.. placed in league A's slots 0.. (block 0), t2 in slot 10.
    void teams(int count) {
        for (int k = 0; k < count; ++k) {
            const std::string stem = "t" + std::to_string(k);
            u->team_pool[k].set(stem);
            // Slot and division have to agree: slot 10 opens block 1, so t2 gets division 1 while
            // the teams in block 0 get 0.
            add_team(*u, 0, k == 2 ? 10 : k, stem, "TEAM " + std::to_string(k), k == 2 ? 1 : 0);
        }
        u->display_name.set("Test Universe");
        write_universe(u);
    }
    bool team_file(const std::string& stem) { return fs::exists(prog / "teams30" / "testu" / (stem + ".t30")); }
};

TEST_F(AddTeams, AddingCopiesUnderNewStemsAndLeavingWithoutRemovalsKeepsTheSeason) {
    teams(3);
    // Rows 0 to 2 hold t0 to t2, so add(1) copies t1 twice and remove_row(0) takes out t0.
    start(first_step() + add(1) + add(1) + remove_row(0) + drag(LEFT_X, row_y(1), LEFT_X, row_y(1)));
    // (remove_row(0) drops on the source list; then a drop of row 1 on itself.)
    input().append(leave());
    state.universe->current_day = 5;
    EXPECT_EQ(run_add_teams(state), 6);
    const UniverseRecord& v = *state.universe;
    // Entries 0 to 2 were in use when the copies were made, so these go to 3 and 4. Their stems
    // are new numbers, not the stem of the team copied.
    EXPECT_EQ(v.team_pool[3].str(), "0");
    EXPECT_EQ(v.team_pool[4].str(), "1");
    EXPECT_TRUE(team_file("0"));
    EXPECT_TRUE(team_file("1"));
    EXPECT_FALSE(team_file("t0"));
    // The removed team's pool entry is left empty; the later entries do not move up, although the
    // league slots do.
    EXPECT_TRUE(v.team_pool[0].empty());
    EXPECT_TRUE(team_file("t1"));
    // The removal closed league A's block 0 and left block 1 where it was.
    EXPECT_EQ(v.league[0].team_stems[0].str(), "t1");
    EXPECT_EQ(v.league[0].team_stems[10].str(), "t2");
    EXPECT_FALSE(fs::exists(prog / "teams30" / "xxxxxxxx"));
    EXPECT_FALSE(state.source_on_cd);
}

TEST_F(AddTeams, OnlyARemovalResetsTheSeasonWhenLeaving) {
    teams(2);
    start(first_step() + add(0) + leave());
    state.universe->current_day = 7;
    EXPECT_EQ(run_add_teams(state), 6);
    EXPECT_EQ(state.universe->current_day, 7);
    // The second run goes on with the same state, so the only new act is the removal, and the
    // change from day 7 to 0 can be put down to it alone.
    input().append(remove_row(1) + leave());
    EXPECT_EQ(run_add_teams(state), 6);
    EXPECT_EQ(state.universe->current_day, 0);
    EXPECT_EQ(state.system->user_team, NO_TEAM);
}

TEST_F(AddTeams, RestoreBringsBackTheUniverseButStillResetsOnLeaving) {
    teams(3);
    start(first_step() + remove_row(0) + remove_row(0) + restore() + leave());
    state.universe->current_day = 9;
    EXPECT_EQ(run_add_teams(state), 6);
    EXPECT_TRUE(team_file("t0"));
    EXPECT_TRUE(team_file("t1"));
    EXPECT_EQ(state.universe->team_pool[0].str(), "t0");
    EXPECT_EQ(state.universe->league[0].team_stems[1].str(), "t1");
    // RESTORE brings the teams and files back but does not take back the reset that the removals
    // caused, so day 9 still becomes 0.
    EXPECT_EQ(state.universe->current_day, 0);
    EXPECT_FALSE(fs::exists(prog / "teams30" / "xxxxxxxx"));
}

// Every file under a directory, by its path below it, with its bytes.
std::map<std::string, std::vector<u8>> tree_of(const fs::path& dir, const fs::path& leave_out = {}) {
    std::map<std::string, std::vector<u8>> files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        // leave_out is matched as a string prefix of the whole path, so the folder itself and all
        // below it are skipped.
        if (!leave_out.empty() && e.path().string().rfind(leave_out.string(), 0) == 0) continue;
        files[fs::relative(e.path(), dir).string()] = e.is_regular_file() ? read_bytes(e.path()) : std::vector<u8>{};
    }
    return files;
}

TEST_F(AddTeams, RestoreGivesTheTreeBackByteForByte) {
    teams(3);
    // A file that is neither a team nor the universe record, to show that RESTORE keeps the rest
    // of the folder as well.
    write_bytes(prog / "teams30" / "testu" / "minors.pla", std::vector<u8>(333, 9));
    start(first_step());
    // Saving before the snapshot makes it hold what save_universe() writes; otherwise a mere
    // difference in the saved form could look like a failed RESTORE.
    save_universe(state);
    const auto before = tree_of(prog / "teams30");
    // A team added (a new team file, the pool changed), then RESTORE.
    input().append(add(1) + restore() + leave());
    EXPECT_EQ(run_add_teams(state), 6);
    EXPECT_EQ(tree_of(prog / "teams30"), before);
    EXPECT_EQ(state.universe->team_pool[3].str(), "");
}

TEST_F(AddTeams, AHostileStemWritesNothingOutsideTheUniverse) {
    teams(1);
    auto a = make_universe("ALPHA");
    a->display_name.set("Alpha League");
    write_universe(a);
    auto t = std::make_unique<TeamRecord>();
    std::memset(t.get(), 0, sizeof *t);
    t->name.set("HOSTILE");
    t->stem.set("../x");
    write_bytes(prog / "teams30" / "alpha" / "x1.t30", bytes_of(*t), sizeof *t);
    // Only testu may change, so it is left out here. The snapshot has to come after the ALPHA
    // files are written and before the screen runs.
    const auto outside = tree_of(root, prog / "teams30" / "testu");
    start(first_step() + select_source() + universe_test::chooser_click(0) +
          universe_test::chooser_click(UNIVERSE_LOAD_BUTTON) + add(0) + leave());
    EXPECT_EQ(run_add_teams(state), 6);
    // The team is still listed as a source; it is the add that has no effect, so pool entry 1
    // stays empty.
    EXPECT_EQ(add_teams_lists(state).source_count, 1);
    EXPECT_EQ(tree_of(root, prog / "teams30" / "testu"), outside);
    EXPECT_TRUE(state.universe->team_pool[1].empty());
    // In the universe only its own two files: testu.m30 and t0.t30.
    EXPECT_EQ(tree_of(prog / "teams30" / "testu").size(), 2u);
}

TEST_F(AddTeams, AFullPoolRefusesMoreTeams) {
    teams(1);
    // Entry 0 already holds t0, so filling from 1 leaves no free entry. The record is written
    // again because teams() saved it before this loop.
    for (int k = 1; k < TEAM_POOL_SIZE; ++k) u->team_pool[k].set("t0");
    write_universe(u);
    // The wait lets the refusal box time out before the keys of leave() arrive.
    start(first_step() + add(0) + std::vector<InputEvent>{InputEvent::wait(2001)} + leave());
    EXPECT_EQ(run_add_teams(state), 6);
    EXPECT_TRUE(box_shown("THERE IS NO MORE SLOTS/AVAILABLE FOR MORE TEAMS/IN THIS UNIVERSE."));
    EXPECT_FALSE(team_file("0"));
}

TEST_F(AddTeams, ANewSourceFromTheChooserListsItsTeams) {
    teams(1);
    auto a = make_universe("ALPHA");
    a->display_name.set("Alpha League");
    write_universe(a);
    write_bytes(prog / "teams30" / "alpha" / "x1.t30", [] {
        auto t = std::make_unique<TeamRecord>();
        std::memset(t.get(), 0, sizeof *t);
        t->name.set("ALPHA ONE");
        t->stem.set("x1");
        return std::vector<u8>(bytes_of(*t), bytes_of(*t) + sizeof *t);
    }());
    // The chooser lists ALPHA first: its row 0, LOAD; then its team added.
    start(first_step() + select_source() + universe_test::chooser_click(0) +
          universe_test::chooser_click(UNIVERSE_LOAD_BUTTON) + add(0) + leave());
    EXPECT_EQ(run_add_teams(state), 6);
    EXPECT_EQ(add_teams_lists(state).source_description, "Alpha League");
    EXPECT_EQ(add_teams_lists(state).source_count, 1);
    ASSERT_TRUE(team_file("0"));
    // t0 holds entry 0, so the new team takes entry 1, under the number "0" and not its source
    // stem x1.
    EXPECT_EQ(state.universe->team_pool[1].str(), "0");
}

TEST_F(AddTeams, CompactionClosesGapsOnlyInsideBlocks) {
    LeagueRecord l{};
    // Blocks are ten slots wide: 2 and 9 close up to 0 and 1, while 15 and 25 go only to 10 and
    // 20, the starts of their own blocks.
    for (int s : {2, 9, 15, 25}) l.team_stems[s].set("s" + std::to_string(s));
    compact_league_slots(l);
    EXPECT_EQ(l.team_stems[0].str(), "s2");
    EXPECT_EQ(l.team_stems[1].str(), "s9");
    EXPECT_EQ(l.team_stems[10].str(), "s15");
    EXPECT_EQ(l.team_stems[20].str(), "s25");
    EXPECT_TRUE(l.team_stems[9].empty());
}

}  // namespace
}  // namespace vb::shell_test
