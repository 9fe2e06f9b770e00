/*
 * Plays the trade screen with scripted clicks and checks the outcome in the two team files, in the
 * message boxes and after a restart. SetUp writes a universe with one team in each league, and
 * trade starts the program, names the two teams, loads the user's team and runs the command. A
 * test that changes a team file has to do so before calling trade.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "generic/files.h"
#include "main/manager/layout.h"
#include "main/roster/roster_screens.h"
#include "main/shell/mainmenu.h"
#include "main/shell/screens.h"
#include "main/shell/shell_fixture.h"

namespace vb::shell_test {
namespace {

class TradeScreen : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        auto u = make_universe("TESTU");
        add_team(*u, 0, 0, "ateam", "A TEAM");
        add_team(*u, 1, 0, "bteam", "B TEAM");
        write_universe(u);
        // The codes match the places given above: 0x00 is league 0 slot 0 and 0x20 is league 1
        // slot 0. The last argument, 1, makes the team human-managed. A stands at 24 batters, the
        // most a team may have.
        write_team("ateam", "A TEAM", 0x00, 24, 10, 1);
        write_team("bteam", "B TEAM", 0x20, 20, 10, 1);
    }

    // A team of batters and pitchers named by its stem and slot.
    void write_team(const std::string& stem, const std::string& name, u8 code, int batters, int pitchers, u8 mode) {
        auto t = std::make_unique<TeamRecord>();
        make_new_team(*t);
        t->name.set(name);
        t->abbreviation.set(stem.substr(0, 3));
        t->stem.set(stem);
        t->team_code = code;
        t->era_class = mode;
        for (int k = 0; k < batters + pitchers; ++k) {
            PlayerRecord p{};
            // Batters cycle through positions 1 to 8: k = 7 gives 8 and k = 8 gives 1 again. The
            // pitchers follow in the slots after them.
            p.position = static_cast<u8>(k < batters ? 1 + k % 8 : POS_P);
            clear_player_record(p);
            p.last_name.set(stem.substr(0, 1) + std::to_string(k));
            p.first_name.set("JOE");
            for (PlayerBlock& b : t->block) b.player[k] = p;
        }
        // Must come after the team code is set and the players are placed, as it stamps the one
        // onto the others.
        set_players_team_code(*t);
        write_bytes(prog / "teams30" / "testu" / (stem + ".t30"), t.get(), sizeof *t);
    }
    std::unique_ptr<TeamRecord> read_team(const std::string& stem) {
        auto t = std::make_unique<TeamRecord>();
        const auto b = read_bytes(prog / "teams30" / "testu" / (stem + ".t30"));
        EXPECT_EQ(b.size(), sizeof *t);
        // The size check above does not stop the test, so the copy is limited to the bytes that
        // were read.
        std::memcpy(t.get(), b.data(), std::min(b.size(), sizeof *t));
        return t;
    }
    static bool has(const TeamRecord& t, const std::string& name) {
        for (const PlayerRecord& p : t.block[BLOCK_HISTORICAL].player)
            if (p.last_name.str() == name) return true;
        return false;
    }
    // In the scripts below, 6 and 16 pick the first batter of A and of B, 26 and 28 are the
    // acceptances of A and B, and 27 is REJECT.
    static std::vector<InputEvent> at(int e) {
        int x = 0, y = 0;
        EXPECT_TRUE(element_centre(trade_screen(), e, x, y)) << e;
        return click(x, y);
    }
    static std::vector<InputEvent> leave() { return keys({ESC, DOWN, DOWN, DOWN, DOWN, DOWN, ENTER}); }

    // The Manager menu's Trades with the two teams chosen before.
    int trade(std::vector<InputEvent> script) {
        start(std::move(script));
        state.system->trade_teams[0] = 0x00;
        state.system->trade_teams[1] = 0x20;
        state.system->user_team = 0x00;
        // Loads the team that user_team names, so the codes have to be in place before this call.
        EXPECT_EQ(need_team(state), RESULT_DONE);
        return run_manager_command(state, 6);
    }
};

TEST_F(TradeScreen, ATradeSurvivesTheShutDownAndEveryPlayerCarriesHisTeamsCode) {
    // A's first batter for B's first batter, both sides accepting.
    trade(at(6) + at(16) + at(26) + at(28) + leave());
    // The team files are read only after the shut down, which is what the trade has to survive.
    EXPECT_EQ(shut_down(*program), MODE_MENU);
    const auto a = read_team("ateam");
    const auto b = read_team("bteam");
    EXPECT_TRUE(has(*a, "b0"));
    EXPECT_TRUE(has(*b, "a0"));
    EXPECT_FALSE(has(*a, "a0"));
    for (const auto* t : {a.get(), b.get()})
        for (const PlayerBlock& blk : t->block)
            for (const PlayerRecord& p : blk.player)
                if (player_slot_used(p)) {
                    EXPECT_EQ(p.team_code, t->team_code) << p.last_name.str();
                }

    // A restart reads the traded rosters.
    program.reset();
    // The new state shares just the directory and the handlers with the first run, so "b0" can
    // reach it only through the files.
    ProgramState again;
    again.program_dir = prog;
    again.fatal_handler = state.fatal_handler;
    again.free_space_provider = state.free_space_provider;
    auto p2 = Platform::create_headless({}, 1000);
    Program second(*p2, again);
    start_up(second, 2, cd.string());
    need_team(again);
    EXPECT_TRUE(has(*again.user_team, "b0"));
}

TEST_F(TradeScreen, RejectAfterOneAcceptClearsBothSides) {
    // A accepts, REJECT; the same offer again, and only B accepts: no trade.
    trade(at(6) + at(16) + at(26) + at(27) + at(6) + at(16) + at(28) + leave());
    // REJECT clears the offer, so both batters are picked again. Had A's acceptance outlived it,
    // B's click would have completed the trade.
    const auto a = read_team("ateam");
    EXPECT_TRUE(has(*a, "a0"));
    EXPECT_FALSE(has(*a, "b0"));
}

TEST_F(TradeScreen, TooManyBattersIsRefusedWithItsMessage) {
    // A has 24 batters and would take one more.
    trade(at(16) + at(26) + at(28) + keys({' '}) + leave());
    EXPECT_TRUE(box_shown("THE RESULT OF THIS TRADE/WOULD PLACE TOO MANY/BATTERS ON ONE TEAM."));
    EXPECT_FALSE(has(*read_team("ateam"), "b0"));
    EXPECT_TRUE(has(*read_team("bteam"), "b0"));
}

TEST_F(TradeScreen, AComputerManagedTeamIsRefused) {
    // Replaces the file from SetUp with the same team in mode 0, which is computer-managed.
    write_team("bteam", "B TEAM", 0x20, 20, 10, 0);
    EXPECT_EQ(trade(keys({' '})), RESULT_NO);
    EXPECT_TRUE(box_shown(std::string(COMPUTER_MANAGED_TEXT)));
    // The refused pair is forgotten, so the next visit does not start with it.
    EXPECT_EQ(state.system->trade_teams[0], NO_TEAM);
}

}  // namespace
}  // namespace vb::shell_test
