/*
 * Tests the screen that calls up batters from the club's minor league pool, by running the general
 * manager command with scripted clicks and then reading the files back. The fixture writes a
 * universe of two teams, their team files and a pool of six prospects. A call-up touches two
 * files: the team file gets the player, and the pool entry gets the team's code. The tests
 * therefore check both, along with RESTORE, the keep and cut choices in a prospect's report, and
 * the refusal of a computer-managed team.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "generic/files.h"
#include "main/engine/lineup.h"
#include "main/manager/layout.h"
#include "main/roster/minors.h"
#include "main/roster/roster_screens.h"
#include "main/shell/mainmenu.h"
#include "main/shell/screens.h"
#include "main/shell/shell_fixture.h"

namespace vb::shell_test {
namespace {

class CallupScreen : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        auto u = make_universe("TESTU");
        add_team(*u, 0, 0, "ateam", "A TEAM");
        add_team(*u, 0, 1, "bteam", "B TEAM");
        write_universe(u);
        // The universe must be in the member before the teams are written, because write_team
        // reads it to build their lineups.
        universe_ = std::move(u);
        write_team("ateam", 0x00, 1);
        write_team("bteam", 0x01, 0);
        // The cut report's overlay.
        std::vector<u8> box(368 * 260, 200);
        box[0] = 255;
        write_bytes(cd / "ovrlys30" / picture_name(15), make_cmp_file(box, 368, 260, 255));
        // The club's prospects: five batters, then a pitcher.
        std::vector<MinorsEntry> pool(MINORS_ENTRIES);
        for (int i = 0; i < 6; ++i) {
            PlayerRecord p{};
            p.position = static_cast<u8>(i < 5 ? 1 + i : POS_P);
            clear_player_record(p);
            p.last_name.set("PROSPECT" + std::to_string(i));
            p.first_name.set("JIM");
            p.age = 20;
            p.team_code = MINORS_FREE;
            // Both halves of an entry start with the same record, so a call-up or a keep mark that
            // updates only one of them shows up as a difference in the team code.
            pool[static_cast<std::size_t>(i)] = MinorsEntry{p, p};
        }
        // The pool is written at its full length of MINORS_ENTRIES; the entries after the sixth
        // hold no prospect.
        write_bytes(prog / "teams30" / "testu" / "minors.pla", pool.data(), pool.size() * sizeof(MinorsEntry));
    }

    void write_team(const std::string& stem, u8 code, u8 mode) {
        auto t = std::make_unique<TeamRecord>();
        make_new_team(*t);
        t->name.set(stem);
        t->stem.set(stem);
        t->team_code = code;
        t->era_class = mode;
        // Players 0 to 19 are batters whose positions run from 1 to 8 and start again, so player 8
        // has position 1 like player 0; the last ten are pitchers. The same record goes into each
        // block, which lets a test look for a changed player in all of them.
        for (int k = 0; k < 30; ++k) {
            PlayerRecord p{};
            p.position = static_cast<u8>(k < 20 ? 1 + k % 8 : POS_P);
            clear_player_record(p);
            p.last_name.set(stem.substr(0, 1) + std::to_string(k));
            p.first_name.set("JOE");
            p.age = 25;
            for (PlayerBlock& b : t->block) b.player[k] = p;
        }
        set_players_team_code(*t);
        // The lineup is computed once the players and their team codes are in place, and the
        // finished record is written last.
        set_computer_team_lineup(*universe_, *t);
        write_bytes(team_path(stem), t.get(), sizeof *t);
    }
    fs::path team_path(const std::string& stem) const { return prog / "teams30" / "testu" / (stem + ".t30"); }
    // Reads the entry again through the program's own reader, so a test sees what was stored and
    // not what a screen still holds.
    MinorsEntry entry(int n) {
        MinorsEntry e{};
        EXPECT_EQ(read_minors_entry(state, n, e.statistics, e.ratings), 1);
        return e;
    }
    static std::vector<InputEvent> at(int screen, int e, unsigned button = kLeftButton) {
        int x = 0, y = 0;
        // Any screen number other than the cut report's uses the batter call-up layout, which is
        // the 46 in the scripts.
        const ScreenDescriptor& d = screen == CUT_REPORT_SCREEN ? cut_report_screen() : batter_callup_screen();
        EXPECT_TRUE(element_centre(d, e, x, y)) << e;
        return {InputEvent::move(x, y), InputEvent::press(button), InputEvent::release(button)};
    }
    // Ends a script by way of the menu, so that the command returns normally and its changes can
    // be checked.
    static std::vector<InputEvent> leave() { return keys({ESC, DOWN, DOWN, DOWN, DOWN, DOWN, ENTER}); }

    int call_up(std::vector<InputEvent> script) {
        start(std::move(script));
        // The user's team is set after start and before the command reads it. Code 0x00 is ateam.
        state.system->user_team = 0x00;
        return run_gm_command(state, 2);
    }

    std::unique_ptr<UniverseRecord> universe_;
};

TEST_F(CallupScreen, ARosterRowAndAProspectRowCallHimUpWithTheTeamsCode) {
    // The first roster batter (slot 0) makes room for the first prospect.
    call_up(at(46, 0) + at(46, 16) + leave());
    ASSERT_FALSE(program->screens.empty());
    EXPECT_EQ(program->screens.front(), BATTER_CALLUP_SCREEN);
    const MinorsEntry e = entry(0);
    EXPECT_EQ(e.statistics.team_code, 0x00);
    EXPECT_EQ(e.ratings.team_code, 0x00);
    const auto b = read_bytes(team_path("ateam"));
    ASSERT_EQ(b.size(), sizeof(TeamRecord));
    TeamRecord t;
    std::memcpy(&t, b.data(), sizeof t);
    // The new man must stand in slot 0 of each block, since a block left out would still show the
    // old player there.
    for (const PlayerBlock& blk : t.block) EXPECT_EQ(blk.player[0].last_name.str(), "PROSPECT0");
    EXPECT_EQ(t.block[BLOCK_HISTORICAL].player[0].team_code, 0x00);
    // The others stay in the pool.
    EXPECT_EQ(entry(1).statistics.team_code, MINORS_FREE);
}

TEST_F(CallupScreen, RestoreGivesTheTeamBackAndKeepsTheKeepMarks) {
    const auto before = read_bytes(team_path("ateam"));
    // KEEP for the second prospect from his report (right click), then a
    // call-up of the first, then RESTORE.
    call_up(at(46, 17, kRightButton) + at(CUT_REPORT_SCREEN, 4) + at(46, 0) + at(46, 16) + at(46, 23) + leave());
    EXPECT_TRUE(std::find(program->screens.begin(), program->screens.end(), CUT_REPORT_SCREEN) !=
                program->screens.end());
    // The team file must match byte for byte, not just in the player who was exchanged.
    EXPECT_EQ(read_bytes(team_path("ateam")), before);
    EXPECT_EQ(entry(0).statistics.team_code, MINORS_FREE);
    EXPECT_EQ(entry(1).statistics.team_code, MINORS_KEPT);
    EXPECT_EQ(entry(1).ratings.team_code, MINORS_KEPT);
}

TEST_F(CallupScreen, CutLeavesTheProspectFree) {
    // Element 3 of the report is CUT. The prospect was free already, so the test shows that the
    // choice neither marks him as kept nor gives him a team code.
    call_up(at(46, 17, kRightButton) + at(CUT_REPORT_SCREEN, 3) + leave());
    EXPECT_EQ(entry(1).statistics.team_code, MINORS_FREE);
}

TEST_F(CallupScreen, AComputerManagedTeamIsRefused) {
    // The only input is a space, which answers the message box. The user's team is then set to
    // bteam, which was written with mode 0.
    start(keys({' '}));
    state.system->user_team = 0x01;
    EXPECT_EQ(run_gm_command(state, 2), RESULT_NO);
    EXPECT_TRUE(box_shown(std::string(COMPUTER_MANAGED_TEXT)));
    // The refusal has to come before the screen is entered, so the screen's number must not appear
    // in the list at all.
    EXPECT_TRUE(std::find(program->screens.begin(), program->screens.end(), BATTER_CALLUP_SCREEN) ==
                program->screens.end());
}

}  // namespace
}  // namespace vb::shell_test
