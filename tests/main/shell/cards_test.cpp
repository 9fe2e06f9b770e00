/*
 * Opens the batter, pitcher and fielder cards on a made-up team and checks which cards appear and
 * what their elements say. Each test queues its clicks or keys with start() before
 * show_batter_card(), which runs until DONE or a menu command ends it. Where texts are checked,
 * card_text() reads them afterwards from the state that the card left behind.
 */
#include "main/shell/cards.h"

#include <gtest/gtest.h>

#include "main/shell/shell_fixture.h"

namespace vb::shell_test {
namespace {

using Cards = ShellTest;

// The buttons along the bottom of every card and the block switch.
std::vector<InputEvent> done() { return ShellTest::click(170, 390); }
// What a button does depends on the card: the second is PITCHING on the batter card, the third is
// FIELDING on the pitcher card.
std::vector<InputEvent> second() { return ShellTest::click(310, 390); }
std::vector<InputEvent> third() { return ShellTest::click(450, 390); }
std::vector<InputEvent> block_switch() { return ShellTest::click(490, 100); }

std::unique_ptr<TeamRecord> team_with_players() {
    auto t = std::make_unique<TeamRecord>();
    std::memset(t.get(), 0, sizeof *t);
    // The five blocks differ in the batter's right-side hits and the pitcher's wins, so a text
    // shows which block was read.
    for (int b = 0; b < 5; ++b) {
        PlayerRecord& batter = t->block[b].player[3];
        batter.first_name.set("John");
        batter.last_name.set("Smith");
        batter.position = 6;  // LF
        batter.season_year = 1927;
        batter.at_bats[0] = 100;
        batter.at_bats[1] = 300;
        batter.hits[0] = 30;
        batter.hits[1] = 90 + b;  // block 4 shows 94 hits on the right side
        PlayerRecord& pitcher = t->block[b].player[20];
        pitcher.first_name.set("Lefty");
        pitcher.last_name.set("Grove");
        pitcher.position = 0;
        pitcher.wins = 20 + b;
        pitcher.innings = 2503;
    }
    return t;
}

TEST_F(Cards, ABatterOpensOnHisBatterCardAndTheButtonsMoveBetweenTheCards) {
    const auto team = team_with_players();
    start(second() + third() + done());
    EXPECT_EQ(show_batter_card(state, *team, 3), RESULT_STAY);
    // PITCHING, then on the pitcher card FIELDING, then DONE.
    EXPECT_EQ(program->screens, (std::vector<int>{BATTER_CARD_SCREEN, PITCHER_CARD_SCREEN, FIELDER_CARD_SCREEN}));
    EXPECT_EQ(card_text(state, BATTER_CARD_SCREEN, 46), "JOHN SMITH");
    EXPECT_EQ(card_text(state, BATTER_CARD_SCREEN, 0), "1927");
    EXPECT_EQ(card_text(state, BATTER_CARD_SCREEN, 6), "LF");
    // Both sides of block 0 together: 30 + 90 = 120 hits in 100 + 300 at bats, which gives .300.
    EXPECT_EQ(card_text(state, BATTER_CARD_SCREEN, 11), "120");
    EXPECT_EQ(card_text(state, BATTER_CARD_SCREEN, 37), ".300");
    EXPECT_EQ(card_text(state, BATTER_CARD_SCREEN, 38), ".300");  // vs left: 30 of 100
    EXPECT_EQ(card_text(state, FIELDER_CARD_SCREEN, 22), "JOHN SMITH");
}

TEST_F(Cards, APitcherOpensOnThePitcherCard) {
    const auto team = team_with_players();
    start(done());
    EXPECT_EQ(show_batter_card(state, *team, 20), RESULT_STAY);
    EXPECT_EQ(program->screens, std::vector<int>{PITCHER_CARD_SCREEN});
    EXPECT_EQ(card_text(state, PITCHER_CARD_SCREEN, 47), "LEFTY GROVE");
    EXPECT_EQ(card_text(state, PITCHER_CARD_SCREEN, 9), "20");
    EXPECT_EQ(card_text(state, PITCHER_CARD_SCREEN, 17), "250.3");
}

TEST_F(Cards, TheBlockSwitchShowsTheRatingsInForceUntilTheNextCard) {
    const auto team = team_with_players();
    start(block_switch() + done() + done());
    show_batter_card(state, *team, 3);
    EXPECT_EQ(card_text(state, BATTER_CARD_SCREEN, 11), "124");  // block 4
    show_batter_card(state, *team, 3);
    // Opening the card again goes back to block 0, with 30 + 90 hits, though the switch had left
    // block 4, with 30 + 94, in force.
    EXPECT_EQ(card_text(state, BATTER_CARD_SCREEN, 11), "120");
}

TEST_F(Cards, TheMenuBarLeavesTheCardWithItsCommandAndTheViewIsKept) {
    const auto team = team_with_players();
    start(keys({573, ESC, UP, ENTER}));
    // ESC, UP and ENTER pick the menu command with code 6, returned in place of RESULT_STAY; key
    // 573 before them leaves the stat view at 0.
    EXPECT_EQ(show_batter_card(state, *team, 3), 6);
    EXPECT_EQ(r().runner().stat_view, 0);
}

}  // namespace
}  // namespace vb::shell_test
