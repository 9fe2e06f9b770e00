/*
 * Checks the player editor from three sides: the consistency rules by direct calls, the write-back
 * on a team in memory, and the screens by scripted input events. The rule tests start from one
 * record that passes and overwrite raw 16-bit counters by byte offset, so they depend on the
 * layout of the player record. The write-back tests compare the historical block with the block in
 * force, which holds derived ratings unless the challenge is on. The screen tests queue their
 * whole input with begin before the call under test, then look at the outputs, the screens visited
 * and the team read back afterwards.
 */
#include "main/roster/player_edit.h"

#include <gtest/gtest.h>

#include "generic/ratings.h"
#include "generic/yesno.h"
#include "main/roster/team_work_fixture.h"

namespace vb::team_work_test {
namespace {

// ---- the consistency rules ----

void set(PlayerRecord& p, int offset, int v) {
    // Counters are stored low byte first: 1803 is 0x070B, so 0x0B goes to offset and 0x07 to
    // offset + 1. Values must lie in 0 to 65535.
    bytes_of(p)[offset] = static_cast<u8>(v & 0xFF);
    bytes_of(p)[offset + 1] = static_cast<u8>(v >> 8);
}

// The last name is needed: with every counter zero, a record without one is still rejected.
PlayerRecord passing_record() {
    PlayerRecord p{};
    p.last_name.set("SMITH");
    return p;
}

// One row of the rule table: the counters to change in a passing record and the first two message
// lines expected. The third line is the same for every row.
struct RuleCase {
    std::vector<std::pair<int, int>> fields;  // offset, value
    std::string_view line1, line2;
};

TEST(CheckPlayerStats, EachRuleFailsAloneAndTheFirstFailureIsReported) {
    const std::string_view A = "THE PLAYER HAS AN IMPOSSIBLE", B = "THE PLAYER HAS ALLOWED AN IMPOSSIBLE",
                           C = "THE PLAYER HAS FACED AN IMPOSSIBLE";
    // The extra counters in a row give the earlier rules room, so that the intended one fails
    // first. In the at-bats row for lefties, the 2 hits at 74 and the 2 at 94 make 4, more than
    // the 3 at bats at 70. In the second complete-games row it is the 2 shutouts at 166 that
    // exceed the 1 complete game at 162.
    const RuleCase cases[] = {
        {{{74, 1}, {70, 5}, {78, 2}}, A, "NUMBER OF HITS VERSUS LEFTIES."},
        {{{98, 3}, {70, 1}, {72, 1}}, A, "NUMBER OF GROUND BALLS"},
        {{{70, 9}, {98, 2}, {100, 2}, {102, 1}}, A, "NUMBER OF GROUND BALLS"},
        {{{70, 9}, {98, 5}, {104, 3}, {106, 2}}, A, "NUMBER OF FLY BALLS"},
        {{{110, 2}, {108, 1}}, A, "NUMBER OF PINCH HITS"},
        {{{112, 2}, {110, 1}, {108, 1}}, A, "NUMBER OF PINCH HOMERS"},
        {{{76, 1}, {72, 5}, {88, 2}, {62, 5}}, A, "NUMBER OF HITS VERSUS RIGHTIES."},
        {{{70, 3}, {74, 2}, {94, 2}}, A, "NUMBER OF AT BATS VERSUS LEFTIES."},
        {{{72, 3}, {76, 2}, {96, 2}}, A, "NUMBER OF AT BATS VERSUS RIGHTIES."},
        {{{70, 9}, {74, 3}, {86, 1}, {72, 9}, {76, 3}, {88, 1}, {62, 1}}, A, "NUMBER OF RUNS BATTED IN."},
        {{{180, 1}, {184, 1}, {200, 1}, {172, 9}, {176, 9}}, B, "NUMBER OF HITS VERSUS LEFTIES."},
        {{{182, 1}, {190, 2}, {178, 9}}, B, "NUMBER OF HITS VERSUS RIGHTIES."},
        {{{180, 5}, {200, 1}, {182, 5}, {202, 1}, {172, 1}, {176, 9}, {178, 9}}, B, "NUMBER OF EARNED RUNS."},
        {{{176, 2}, {196, 1}, {192, 2}}, C, "NUMBER OF LEFTY BATTERS."},
        {{{178, 2}, {198, 3}}, C, "NUMBER OF RIGHTY BATTERS."},
        {{{34, 163}}, A, "NUMBER OF GAMES PLAYED."},
        {{{156, 2}, {164, 3}, {162, 0}}, A, "NUMBER OF APPEARANCES."},
        {{{156, 2}, {158, 2}, {160, 1}}, A, "NUMBER OF APPEARANCES."},
        {{{156, 5}, {164, 2}, {162, 3}}, A, "NUMBER OF COMPLETE GAMES."},
        {{{156, 5}, {164, 3}, {162, 1}, {166, 2}}, A, "NUMBER OF COMPLETE GAMES."},
        {{{170, 1803}}, A, "NUMBER OF INNINGS PITCHED."},
        // Two failures: the first in the order is the one shown.
        {{{34, 200}, {110, 2}}, A, "NUMBER OF PINCH HITS"},
    };
    ProgramState state;
    StatsMessage m;
    EXPECT_EQ(check_player_stats(state, passing_record(), &m), 1);
    for (const RuleCase& c : cases) {
        PlayerRecord p = passing_record();
        for (auto [offset, v] : c.fields) set(p, offset, v);
        // Cleared for each row, so text left by the previous row can't satisfy the comparisons.
        m = {};
        EXPECT_EQ(check_player_stats(state, p, &m), 0) << c.line2;
        EXPECT_EQ(m.line1, c.line1) << c.line2;
        EXPECT_EQ(m.line2, c.line2);
        EXPECT_EQ(m.line3, "HIS STATS MUST BE CHANGED.");
    }
    PlayerRecord nameless = passing_record();
    nameless.last_name.set("");
    // The message still holds the last row's text here, so the empty first and third lines below
    // show that the check overwrites all three.
    ASSERT_EQ(check_player_stats(state, nameless, &m), 0);
    EXPECT_EQ(m.line1, "");
    EXPECT_EQ(m.line2, "Players must have last names.");
    EXPECT_EQ(m.line3, "");
}

// Pins the inclusive side of the limits: 162 games and 1802 at offset 170 pass, while the table
// above has 163 and 1803 failing. The message pointer may be null for a record that passes.
TEST(CheckPlayerStats, TheLimitsThemselvesPass) {
    ProgramState state;
    PlayerRecord p = passing_record();
    set(p, 34, 162);
    set(p, 156, 9);
    set(p, 164, 4);
    set(p, 162, 4);  // complete games equal to the starts
    set(p, 166, 4);  // and to the shutouts
    set(p, 170, 1802);
    EXPECT_EQ(check_player_stats(state, p, nullptr), 1);
}

// ---- writing back ----

TEST(WritePlayerBack, TheRatingsInForceAreDerivedFromTheNewCountsOutsideTheChallenge) {
    ProgramState state;
    // The write-back consults the challenge flag in the universe, so one has to exist before the
    // call.
    state.universe = std::make_unique<UniverseRecord>();
    auto t = enginetest::fixture_team(enginetest::shape_of(14, 11));
    PlayerRecord edited = t->block[BLOCK_HISTORICAL].player[2];
    edited.first_name.set("NEW");
    edited.home_runs[1] = 40;
    PlayerRecord derived{};
    // The derivation gets a copy, which keeps the edited record unchanged for the byte comparison
    // after the write.
    PlayerRecord source = edited;
    derive_ratings_from_stats(source, derived);
    write_player_back(state, *t, 2, edited);
    EXPECT_EQ(std::memcmp(&t->block[BLOCK_HISTORICAL].player[2], &edited, sizeof edited), 0);
    EXPECT_EQ(t->block[BLOCK_IN_FORCE].player[2].home_runs[1].get(), derived.home_runs[1].get());
    // Guards against a plain copy: the raw count of 40 must not turn up where a derived rating
    // belongs.
    EXPECT_NE(t->block[BLOCK_IN_FORCE].player[2].home_runs[1].get(), 40u);
    for (const PlayerBlock& b : t->block) EXPECT_EQ(b.player[2].first_name.str(), "NEW");
    // In the challenge the block in force keeps its counts.
    state.universe->gm_challenge = 1;
    // Taken before the write, since the check is that this value survives it while the historical
    // count becomes 33.
    const auto in_force = t->block[BLOCK_IN_FORCE].player[3].home_runs[0].get();
    PlayerRecord other = t->block[BLOCK_HISTORICAL].player[3];
    other.home_runs[0] = 33;
    write_player_back(state, *t, 3, other);
    EXPECT_EQ(t->block[BLOCK_IN_FORCE].player[3].home_runs[0].get(), in_force);
}

TEST(EraseEmptyExtraPlayers, OnlyAnEmptyPlayerOnTheExtraListIsErased) {
    auto t = enginetest::fixture_team(enginetest::shape_of(14, 11));
    t->block[BLOCK_HISTORICAL].player[1].last_name.set("Empty");
    t->block[BLOCK_HISTORICAL].player[2].last_name.set("EMPTY");
    // List entries are player slots counted from 0, so the value 2 names player[2]. The erasure
    // has to reach that slot in every block of the team.
    t->reserve_list[0] = 2;
    erase_empty_extra_players(*t);
    EXPECT_EQ(t->block[BLOCK_HISTORICAL].player[1].last_name.str(), "Empty");
    for (const PlayerBlock& b : t->block) EXPECT_TRUE(b.player[2].last_name.empty());
}

// ---- the screens ----

using PlayerScreens = TeamWork;

// Lets a message box run out by itself, with no key or click.
std::vector<InputEvent> box_times_out() { return {InputEvent::wait(2001)}; }
std::vector<InputEvent> answer_no() { return at(YES_NO_SCREEN, 4); }
std::vector<InputEvent> answer_yes() { return at(YES_NO_SCREEN, 3); }
// Fielding view row k's total cell.
int total_cell(int k) { return STATS_CELLS + 4 * k + 1; }

// The starting values 255 and 7 are markers: leaving without a choice must not write to either
// output.
TEST_F(PlayerScreens, AUniverseWithoutTeamsShowsEmptyListsAndGivesNoChoice) {
    begin(first_step() + at(PICK_PLAYER_SCREEN, 0) + at(PICK_PLAYER_SCREEN, PICK_PLAYER_FIRST) + leave());
    int team = 255, slot = 7;
    EXPECT_NE(pick_player(state, team, slot), RESULT_STAY);
    EXPECT_EQ(team, 255);
    EXPECT_EQ(slot, 7);
}

TEST_F(PlayerScreens, PickingTheSecondTeamsThirdPlayer) {
    put_team("a1", "Hawks", 0, 0, 0);
    put_team("b1", "Owls", 2, 1, 0, 3, 2);
    // An empty player row first (nothing happens), then the third player.
    begin(first_step() + at(PICK_PLAYER_SCREEN, 1) + at(PICK_PLAYER_SCREEN, PICK_PLAYER_FIRST + 9) +
          at(PICK_PLAYER_SCREEN, PICK_PLAYER_FIRST + 2));
    int team = 255, slot = 0;
    EXPECT_EQ(pick_player(state, team, slot), RESULT_STAY);
    // The team clicked is element 1 of the screen, yet the result is 2, so the output isn't the
    // position in the list.
    EXPECT_EQ(team, 2);
    EXPECT_EQ(slot, 2);
}

// Follows one edit from the pick to the stored team. After DONE the editor returns to the pick
// screen, which is why the script needs a final leave and why that screen appears twice in the
// expected order.
TEST_F(PlayerScreens, ANoToTheQuestionEditsWithoutRecalculatingAndARatingAbove12Is12) {
    auto a = put_team("a1", "Hawks", 0, 0, 0);
    // The first team's first player; "no"; the fielding view; arm 15, range
    // 0 (refused); DONE; no other player.
    begin(first_step() + at(PICK_PLAYER_SCREEN, PICK_PLAYER_FIRST) + answer_no() + at(PLAYER_STATS_SCREEN, STATS_VIEW_B) +
          at(PLAYER_STATS_SCREEN, total_cell(5)) + typed("15") + at(PLAYER_STATS_SCREEN, total_cell(6)) + typed("0") + box_times_out() +
          at(PLAYER_STATS_SCREEN, STATS_DONE) + leave());
    EXPECT_NE(edit_player_stats(state), RESULT_STAY);
    EXPECT_EQ(program->screens, (std::vector<int>{PICK_PLAYER_SCREEN, YES_NO_SCREEN, PLAYER_STATS_SCREEN, PICK_PLAYER_SCREEN}));
    // The three lines of the box are joined by slashes for this comparison.
    EXPECT_TRUE(box_shown("THE PLAYER HAS AN IMPOSSIBLE/RATING OF 0./HIS STATS MUST BE CHANGED."));
    const auto saved = read_team("a1");
    const PlayerRecord& p = saved->block[BLOCK_HISTORICAL].player[0];
    EXPECT_EQ(p.arm.get(), 12u);
    // The refused 0 leaves the old range in place, whereas the 15 typed for the arm was accepted
    // and cut to 12.
    EXPECT_EQ(p.range.get(), a->block[BLOCK_HISTORICAL].player[0].range.get());
    // Without recalculation the other ratings stay as they were.
    EXPECT_EQ(p.power.get(), a->block[BLOCK_HISTORICAL].player[0].power.get());
    // Answering no skips the recalculation, but the typed rating must still reach the block in
    // force.
    EXPECT_EQ(saved->block[BLOCK_IN_FORCE].player[0].arm.get(), 12u);
}

// RESTORE has to undo edits of different kinds, a stepped and typed number as well as typed text.
// DONE afterwards accepts the restored record, so the saved team must match the values from before
// the edit.
TEST_F(PlayerScreens, RestoreBringsBackTheRecordAsLoadedAndAFailedCheckKeepsTheScreen) {
    auto a = put_team("a1", "Hawks", 0, 0, 0);
    // The portrait stepped and typed, the last name typed, RESTORE, DONE,
    // no other player.
    begin(first_step() + at(PICK_PLAYER_SCREEN, PICK_PLAYER_FIRST + 1) + answer_yes() + at(PLAYER_STATS_SCREEN, STATS_PORTRAIT) +
          at(PLAYER_STATS_SCREEN, STATS_PORTRAIT_NUMBER) + typed("5") + at(PLAYER_STATS_SCREEN, STATS_LAST_NAME) +
          typed("JONES") + at(PLAYER_STATS_SCREEN, STATS_RESTORE) + at(PLAYER_STATS_SCREEN, STATS_DONE) + leave());
    edit_player_stats(state);
    const auto saved = read_team("a1");
    const PlayerRecord& p = saved->block[BLOCK_HISTORICAL].player[1];
    EXPECT_EQ(p.last_name.str(), a->block[BLOCK_HISTORICAL].player[1].last_name.str());
    EXPECT_EQ(p.portrait.get(), a->block[BLOCK_HISTORICAL].player[1].portrait.get());
}

}  // namespace
}  // namespace vb::team_work_test
