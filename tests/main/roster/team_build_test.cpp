/*
 * Drives the team building and player adding screens of a headless program with scripted input,
 * then checks the records in memory, the files on disk and the list of screens opened. A test
 * first puts its teams into the universe, then calls begin, which writes the universe and starts
 * the program with the script, and only then enters the screen under test. Teams added after begin
 * would be absent from the universe file. Both suites are aliases of the TeamWork fixture, which
 * gives them separate names over the same set-up.
 */
#include "main/roster/team_build.h"

#include <gtest/gtest.h>

#include "generic/yesno.h"
#include "main/roster/colours.h"
#include "main/roster/name_popups.h"
#include "main/roster/team_work_fixture.h"
#include "main/universe/universe_fixture.h"

namespace vb::team_work_test {
namespace {

using TeamBuild = TeamWork;

// Screen elements are numbered with the team's rows from 0 and the pool's rows from these
// constants, so a drag goes from a pool element to a small row number.
constexpr int BATTER_POOL = pool_first_of(false);
constexpr int PITCHER_POOL = pool_first_of(true);

// The first `n` pool rows dropped on the first `n` team rows of screen s.
std::vector<InputEvent> fill(int s, int pool_first, int n) {
    std::vector<InputEvent> v;
    for (int k = 0; k < n; ++k) v = v + drag(s, pool_first + k, k);
    return v;
}
// Lets a message box close by itself, so no key is scripted that the screen beneath it might take.
std::vector<InputEvent> box_times_out() { return {InputEvent::wait(2001)}; }

TEST_F(TeamBuild, AFifteenAndTenTeamIsKeptUnderTheNextFreeStemWithItsDefaults) {
    put_team("a1", "Hawks", 0, 0, 0, 16, 11);
    // "0" is a league slot's stem whose file is gone: it is not free.
    u->league[1].team_stems[3].set("0");
    // The script fills the batters, crosses to the pitchers with the other-group button, finishes
    // there and accepts the name. The steps must follow the order in which the screens open,
    // because each event goes to whatever screen is up at that moment.
    begin(first_step() + fill(CREATE_BATTERS_SCREEN, BATTER_POOL, 15) + at(CREATE_BATTERS_SCREEN, other_button_of(false)) +
          fill(CREATE_PITCHERS_SCREEN, PITCHER_POOL, 10) + at(CREATE_PITCHERS_SCREEN, done_button_of(true)) + typed("ZZ") +
          at(TEAM_NAME_SCREEN, TEAM_NAME_ACCEPT));
    EXPECT_EQ(create_team(state), RESULT_STAY);
    EXPECT_EQ(program->screens, (std::vector<int>{CREATE_BATTERS_SCREEN, CREATE_PITCHERS_SCREEN, TEAM_NAME_SCREEN}));
    ASSERT_TRUE(state.universe);
    // Pool entry 0 holds "a1", so the new team lands in entry 1. Its stem is "1" because "0" is
    // still named by a league slot, even without a file.
    EXPECT_EQ(state.universe->team_pool[1].str(), "1");
    const auto t = read_team("1");
    EXPECT_EQ(t->stem.str(), "1");
    // The typed letters are added to the default name instead of replacing it.
    EXPECT_EQ(t->name.str(), "NEW TEAMZZ");
    EXPECT_EQ(t->universe_code.str(), "TU");
    EXPECT_EQ(find_shirt_preset(*t), 0);
    EXPECT_EQ(find_cap_preset(*t), 0);
    EXPECT_EQ(t->stadium.str(), "FENWAY");
    EXPECT_EQ(t->league, 255);
    int batters = 0, pitchers = 0;
    for (int s = 0; s < TEAM_PLAYERS; ++s) {
        const PlayerRecord& p = t->block[0].player[s];
        if (!player_slot_used(p)) continue;
        (p.position ? batters : pitchers) += 1;
        // Pitchers live in slots 0-15 and batters from 16 up. With ten pitchers some of the lower
        // slots stay unused, and those were skipped above.
        EXPECT_EQ(s < 16, p.position == 0) << s;
        // The code is repeated in each block's copy of the player, so one block left behind would
        // show up here.
        for (const PlayerBlock& b : t->block) EXPECT_EQ(b.player[s].team_code, t->team_code) << s;
    }
    EXPECT_EQ(batters, 15);
    EXPECT_EQ(pitchers, 10);
    expect_legal_lineups(*t);
}

TEST_F(TeamBuild, FourteenBattersGiveTheBattersMessageFirst) {
    put_team("a1", "Hawks", 0, 0, 0, 16, 11);
    begin(first_step() + fill(CREATE_BATTERS_SCREEN, BATTER_POOL, 14) + at(CREATE_BATTERS_SCREEN, done_button_of(false)) +
          box_times_out() + leave());
    create_team(state);
    EXPECT_TRUE(box_shown("THIS TEAM DOES NOT HAVE/ENOUGH BATTERS. PLEASE,/FILL OUT THE ROSTER."));
    // No pitcher was picked either, so both groups are short. The missing second message shows
    // that the check stops at the batters.
    EXPECT_FALSE(box_shown("THIS TEAM DOES NOT HAVE/ENOUGH PITCHERS"));
    EXPECT_TRUE(state.universe->team_pool[1].empty());
}

TEST(TeamPlayers, ARemovedPlayersSlotIsClosedUpInEveryBlockWithinItsGroup) {
    TeamRecord t{};
    make_new_team(t);
    for (int s : {0, 1, 16, 17, 18})
        for (int b = 0; b < 5; ++b) {
            t.block[b].player[s].last_name.set("P" + std::to_string(s));
            // Any code other than NO_TEAM will do; it makes the reset of the vacated slot visible.
            t.block[b].player[s].team_code = 7;
        }
    // Slot 18 moves down into 17 and is then blanked. Slot 16, below the removed one, and the
    // pitcher in slot 1 must stay where they are.
    remove_team_player(t, 17);
    for (const PlayerBlock& b : t.block) {
        EXPECT_EQ(b.player[16].last_name.str(), "P16");
        EXPECT_EQ(b.player[17].last_name.str(), "P18");
        EXPECT_TRUE(b.player[18].last_name.empty());
        EXPECT_EQ(b.player[18].team_code, NO_TEAM);
        EXPECT_EQ(b.player[1].last_name.str(), "P1");
    }
    // The pitchers close up within slots 0-15 only.
    remove_team_player(t, 0);
    EXPECT_EQ(t.block[0].player[0].last_name.str(), "P1");
    EXPECT_TRUE(t.block[0].player[1].last_name.empty());
    // Had the shift run on past slot 15, this batter would have been pulled down among the
    // pitchers.
    EXPECT_EQ(t.block[0].player[16].last_name.str(), "P16");
}

TEST_F(TeamBuild, AFullPoolIsRefusedBeforeAnyScreenOpens) {
    for (int k = 0; k < TEAM_POOL_SIZE; ++k) {
        const std::string stem = "t" + std::to_string(k);
        u->team_pool[k].set(stem);
        auto t = std::make_unique<TeamRecord>();
        make_new_team(*t);
        t->stem.set(stem);
        // Each pool entry gets a real team file, so the pool is full of teams that exist and not
        // just of names.
        save(*t);
    }
    // The script holds nothing but waiting, because the refusal comes as a box and no screen
    // follows that would have to be left.
    begin(first_step() + box_times_out());
    EXPECT_EQ(create_team(state), RESULT_STAY);
    EXPECT_TRUE(box_shown("THERE IS NO MORE SLOTS/AVAILABLE FOR MORE TEAMS/IN THIS UNIVERSE."));
    EXPECT_TRUE(program->screens.empty());
}

using AddPlayers = TeamWork;

TEST_F(AddPlayers, NoToTheSaveQuestionLeavesTheTeamByteIdentical) {
    auto mine = put_team("a1", "Hawks", 0, 0, 0, 14, 12);
    put_team("b1", "Owls", 1, 1, 0, 16, 11);
    *state.user_team = *mine;
    const TeamRecord before = *mine;
    // A pool batter onto the first batter row; leave; "no".
    begin(first_step() + drag(ADD_BATTERS_SCREEN, BATTER_POOL + 2, 0) + leave() + at(YES_NO_SCREEN, 4));
    enter_add_batter(state);
    EXPECT_EQ(program->screens, (std::vector<int>{ADD_BATTERS_SCREEN, YES_NO_SCREEN}));
    // Memory and disk are both compared: a change left in user_team would reach the file with the
    // next save even if the file is still right now.
    EXPECT_EQ(std::memcmp(state.user_team.get(), &before, sizeof before), 0);
    EXPECT_EQ(read_bytes(prog / "teams30" / "testu" / "a1.t30"),
              std::vector<u8>(bytes_of(before), bytes_of(before) + sizeof before));
}

TEST_F(AddPlayers, YesKeepsTheNewPlayerUnderTheTeamsOwnCode) {
    auto mine = put_team("a1", "Hawks", 0, 0, 0, 14, 12);
    put_team("b1", "Owls", 1, 1, 0, 16, 11);
    *state.user_team = *mine;
    // A pool batter onto an empty row: he takes the first free slot.
    begin(first_step() + drag(ADD_BATTERS_SCREEN, BATTER_POOL, 20) + leave() + at(YES_NO_SCREEN, 3));
    enter_add_batter(state);
    const auto saved = read_team("a1");
    // The team's 14 + 12 = 26 players fill slots 0 to 25, so the first free slot is 26, whatever
    // row he was dropped on.
    const PlayerRecord& p = saved->block[0].player[26];
    ASSERT_TRUE(player_slot_used(p));
    // He came from the pool, so his code has to be replaced by the team's own in each block.
    for (const PlayerBlock& b : saved->block) EXPECT_EQ(b.player[26].team_code, saved->team_code);
    EXPECT_NE(p.position, 0);
}

}  // namespace
}  // namespace vb::team_work_test

namespace vb::team_work_test {
namespace {

TEST_F(AddPlayers, SelectNewTeamsAsksAboutTheChangedTeamAndWorksOnTheChosenOne) {
    auto mine = put_team("a1", "Hawks", 0, 0, 0, 14, 12);
    put_team("b1", "Owls", 1, 1, 0, 16, 11);
    *state.user_team = *mine;
    // A batter added, F6: "no" restores the team; the second league's
    // team chosen (undivided leagues: its column on the right); then leave.
    begin(first_step() + drag(ADD_BATTERS_SCREEN, BATTER_POOL, 20) + keys({576}) + at(YES_NO_SCREEN, 4) + click(400, 120) +
          leave());
    enter_add_batter(state);
    EXPECT_EQ(program->screens, (std::vector<int>{ADD_BATTERS_SCREEN, YES_NO_SCREEN, 79}));
    EXPECT_EQ(state.user_team->stem.str(), "b1");
    // The record from before the drag is the yardstick: the refused batter must not have been
    // written when the other team was loaded.
    EXPECT_EQ(read_bytes(prog / "teams30" / "testu" / "a1.t30"),
              std::vector<u8>(bytes_of(*mine), bytes_of(*mine) + sizeof *mine));
}

}  // namespace
}  // namespace vb::team_work_test

namespace vb::team_work_test {
namespace {

TEST_F(TeamBuild, PrintWritesTheScreensTextsToAFile) {
    put_team("a1", "Hawks", 0, 0, 0, 16, 11);
    // F5: FILE, DONE (the name left empty: screen.txt), a key for the box
    // that says where the page went; leave.
    begin(first_step() + keys({575}) + click(250, 220) + click(240, 312) + keys({' '}) + leave());
    create_team(state);
    const auto bytes = read_bytes(prog / "screen.txt");
    // The page is searched for one pool name and not compared whole, so the test does not depend
    // on the layout.
    const std::string text(bytes.begin(), bytes.end());
    // The pool rows, as the screen shows them.
    EXPECT_NE(text.find("JOE BAT00"), std::string::npos) << text;
}

}  // namespace
}  // namespace vb::team_work_test

namespace vb::team_work_test {
namespace {

TEST_F(TeamBuild, ASourceUniverseKeepsItsOwnChallengeFlagAndTheHomeUniverseComesBack) {
    put_team("a1", "Hawks", 0, 0, 0, 16, 11);
    auto alpha = make_universe("ALPHA");
    alpha->gm_challenge = 1;
    write_universe(alpha);
    // NEW SOURCE: the chooser's first hard-disk row (ALPHA) and LOAD; then
    // the screen is left.
    begin(first_step() + at(CREATE_BATTERS_SCREEN, source_button_of(false)) + universe_test::chooser_click(0) +
          universe_test::chooser_click(UNIVERSE_LOAD_BUTTON) + leave());
    create_team(state);
    EXPECT_EQ(program->screens, (std::vector<int>{CREATE_BATTERS_SCREEN, UNIVERSE_CHOOSER_SCREEN}));
    ASSERT_TRUE(state.universe);
    EXPECT_EQ(state.universe->directory.str(), "TESTU");
    // The record in memory and the name kept in the system record must both return to the home
    // universe, or the two would disagree about which one is current.
    EXPECT_EQ(state.system->current_universe.str(), "TESTU");
    auto on_disk = std::make_unique<UniverseRecord>();
    const auto b = read_bytes(prog / "teams30" / "alpha" / "alpha.m30");
    // An ASSERT, because the copy below reads a full record and must not run on a shorter file.
    ASSERT_EQ(b.size(), sizeof *on_disk);
    std::memcpy(on_disk.get(), b.data(), b.size());
    EXPECT_EQ(on_disk->gm_challenge, 1);
}

}  // namespace
}  // namespace vb::team_work_test
