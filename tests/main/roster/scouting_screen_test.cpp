/*
 * Plays scripted mouse and key input into the scouting screen and then reads the team files to see
 * which weights were stored. The fixture writes a universe with a computer-managed team ahead of a
 * user-managed one, so picking the first team in order would show up as a change in the wrong
 * file. Each test queues its events with start before running the command, and a script that opens
 * the screen must end by leaving it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "generic/files.h"
#include "main/manager/layout.h"
#include "main/roster/roster_screens.h"
#include "main/shell/mainmenu.h"
#include "main/shell/shell_fixture.h"

namespace vb::shell_test {
namespace {

class ScoutingScreen : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        auto u = make_universe("TESTU");
        // The first league's first team is computer-managed; the user
        // manages its second.
        add_team(*u, 0, 0, "comp", "COMPUTER");
        add_team(*u, 0, 1, "mine", "MINE");
        u->league[0].division_sizes[0] = 2;
        write_universe(u);
        write_team("comp", 0x00, 0);
        write_team("mine", 0x01, 1);
    }
    // Writes a complete new team file and replaces an existing one, so a test can call it again to
    // change who manages a team: mode 0 is the computer, 1 the user.
    void write_team(const std::string& stem, u8 code, u8 mode) {
        auto t = std::make_unique<TeamRecord>();
        make_new_team(*t);  // every weight 30
        t->name.set(stem);
        t->stem.set(stem);
        t->team_code = code;
        t->era_class = mode;
        write_bytes(team_path(stem), t.get(), sizeof *t);
    }
    fs::path team_path(const std::string& stem) const { return prog / "teams30" / "testu" / (stem + ".t30"); }
    std::array<u8, 11> weights(const std::string& stem) {
        const auto b = read_bytes(team_path(stem));
        EXPECT_EQ(b.size(), sizeof(TeamRecord));
        std::array<u8, 11> w{};
        // The 11 weights are read at byte 277 of the file, which ties this helper to the layout of
        // TeamRecord.
        std::memcpy(w.data(), b.data() + 277, w.size());
        return w;
    }
    // A drag of the catcher's knob (weight 30, right column, row 107) to
    // 100 pixels from the bar's start.
    static std::vector<InputEvent> drag_catcher() {
        // The bar starts at x 334 and spans 199 pixels for 100 units, so weight 30 puts the knob
        // at 334 + 59 = 393. Releasing at 434 gives 100 * 100 / 199 = 50.
        return {InputEvent::move(334 + 30 * 199 / 100, 107), InputEvent::press(), InputEvent::move(434, 107),
                InputEvent::wait(20), InputEvent::release()};
    }
    static std::vector<InputEvent> at(int e) {
        int x = 0, y = 0;
        EXPECT_TRUE(element_centre(scouting_screen(), e, x, y)) << e;
        return click(x, y);
    }
    static std::vector<InputEvent> leave() { return keys({ESC, DOWN, DOWN, DOWN, DOWN, DOWN, ENTER}); }
};

TEST_F(ScoutingScreen, ADraggedKnobSetsTheWeightOfTheFirstUserManagedTeam) {
    start(drag_catcher() + leave());
    run_gm_command(state, 1);
    auto w = weights("mine");
    EXPECT_EQ(w[6], 100 * 100 / 199);
    // Puts the moved weight back to 30 so that one loop can check that the other ten didn't
    // change.
    w[6] = 30;
    for (const u8 x : w) EXPECT_EQ(x, 30);
    for (const u8 x : weights("comp")) EXPECT_EQ(x, 30);
}

TEST_F(ScoutingScreen, RestoreBringsBackTheWeightsTheClubWasShownWith) {
    start(drag_catcher() + at(2) + leave());
    run_gm_command(state, 1);
    for (const u8 x : weights("mine")) EXPECT_EQ(x, 30);
}

TEST_F(ScoutingScreen, AComputerManagedChoiceKeepsTheClub) {
    // OTHER TEAM, then the chooser's first button (the computer's team);
    // then a drag still moves the user's club.
    start(at(1) + click(100, 120) + keys({' '}) + drag_catcher() + leave());
    run_gm_command(state, 1);
    EXPECT_TRUE(box_shown(std::string(COMPUTER_MANAGED_TEXT)));
    EXPECT_EQ(weights("mine")[6], 100 * 100 / 199);
    EXPECT_EQ(weights("comp")[6], 30);
}

TEST_F(ScoutingScreen, WithoutAUserManagedTeamThereIsOnlyTheMessage) {
    // Hands the only user-managed team to the computer.
    write_team("mine", 0x01, 0);
    start(keys({' '}));
    EXPECT_EQ(run_gm_command(state, 1), RESULT_NO);
    EXPECT_TRUE(box_shown(std::string(COMPUTER_MANAGED_TEXT)));
}

}  // namespace
}  // namespace vb::shell_test
