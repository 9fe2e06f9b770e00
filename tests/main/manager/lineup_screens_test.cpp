/*
 * Plays scripted clicks on the batting order and starting defense screens and compares the team's
 * lists afterwards with a copy changed directly by the test. A test calls edit() with the
 * designated hitter rule, prepares the team, takes its copy, then calls start() and run_screen();
 * a copy taken before the preparation would miss it. Scripts end with SWITCH, which leaves the
 * screen. Leaving also brings the other rule's lineups into line, so expected copies go through
 * sync_dh_lineups() too. Lineup arrays are indexed first by rule (1 with the designated hitter),
 * then by the pitcher's hand.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "main/engine/dhsets.h"
#include "main/engine/lineup.h"
#include "main/manager/lineup_edit.h"
#include "tests/main/manager/manager_fixture.h"

namespace vb::manager_test {
namespace {

// Elements 0 to 8 of this screen are the batting slots, 9 is the pinch hitter and the list rows
// start at 10.
constexpr int LIST_51 = 10;
constexpr int PINCH_51 = 9;
constexpr int SWITCH = 17;
constexpr int HAND = 18;
constexpr int ADVISE = 19;
constexpr int RESTORE = 20;

// Compares just the four lists an exchange can touch, so differences elsewhere in the record, such
// as a player's condition, do not count.
bool same_lineups(const TeamRecord& a, const TeamRecord& b) {
    return std::memcmp(a.batting_order, b.batting_order, sizeof a.batting_order) == 0 &&
           std::memcmp(a.positions, b.positions, sizeof a.positions) == 0 &&
           std::memcmp(a.bench, b.bench, sizeof a.bench) == 0 &&
           std::memcmp(a.reserve_list, b.reserve_list, sizeof a.reserve_list) == 0;
}

// Gives the first index holding p among the first n entries, or -1 when he is absent.
int index_of(const u8* list, int n, int p) {
    for (int i = 0; i < n; ++i)
        if (list[i] == p) return i;
    return -1;
}

// A batter who bats in no order, taken off every bench and put on the
// reserve list, so that he is a reserve player (eligible from September 1).
u8 make_reserve_batter(TeamRecord& t) {
    // Searches from the highest player index down and takes the first batter found in none of the
    // four batting orders.
    for (int p = TEAM_PLAYERS - 1; p >= 0; --p) {
        if (!is_lineup_batter(t, p)) continue;
        bool bats = false;
        for (auto& set : t.batting_order)
            for (auto& order : set)
                if (index_of(order, 9, p) >= 0) bats = true;
        if (bats) continue;
        remove_player_from_lineups(t, static_cast<u8>(p));
        // Entry 6 is overwritten whatever it held; the September case and the refusal test read
        // the player back from this same entry.
        t.reserve_list[6] = static_cast<u8>(p);
        return static_cast<u8>(p);
    }
    // ADD_FAILURE records the failure without returning, which a function with a return value
    // needs, since the ASSERT macros return void.
    ADD_FAILURE() << "no bench-only batter";
    return 255;
}

using Build = std::function<void(TeamRecord& t, int& a, int& b)>;
using Expect = std::function<void(TeamRecord& t, int a, int b)>;

// pick works on the live team and expect on a copy taken after it, so whatever pick prepares is in
// both. Both get the same a and b.
struct ExchangeCase {
    const char* name;
    bool with_dh;
    bool september;
    Build pick;      // chooses the two elements (and prepares the team)
    Expect expect;   // the team's own set after the exchange
};

// The fixture already brings the test base class, so only the parameter interface is added to give
// GetParam().
class BattingOrder : public ManagerScreens, public ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(BattingOrder, ExchangeGivesTheExpectedSetsAndLeavingSyncsTheOtherRule) {
    const ExchangeCase& c = GetParam();
    edit(c.with_dh);
    // Day 160 makes reserve players eligible, day 40 does not.
    state.universe->current_day = c.september ? 160 : 40;
    int a = 0, b = 0;
    c.pick(team(), a, b);
    TeamRecord expected = team();
    c.expect(expected, a, b);
    sync_dh_lineups(*state.universe, expected);

    // The first click chooses an element, the second exchanges it with the first, and SWITCH
    // leaves.
    auto script = clicks(BATTING_ORDER_SCREEN, {a, b, SWITCH});
    start(script);
    EXPECT_EQ(run_screen(*r, BATTING_ORDER_SCREEN), 49);
    const auto saved = saved_team();
    // Stops the test here if nothing was saved, before the result is dereferenced below.
    ASSERT_TRUE(saved);
    EXPECT_TRUE(same_lineups(*saved, expected)) << c.name;
    EXPECT_TRUE(same_lineups(team(), expected)) << c.name;
    std::string why;
    EXPECT_TRUE(team_lists_hold(team(), &why)) << c.name << ": " << why;
}

// The row element of a candidate on screen 51 (the list's first row first).
int row_of(const TeamRecord& t, int dh, u8 p) {
    // The row is found by building the candidate list for hand 0 and adding the index to 10: the
    // third candidate (i = 2) is element 12. Only seven rows are mapped, because i = 7 would give
    // 17, which is SWITCH.
    PlayerList list;
    const int n = lineup_candidates(t, dh, 0, true, list);
    const int i = index_of(list.data(), n, p);
    return i < 0 || i >= 7 ? -1 : LIST_51 + i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BattingOrder,
    ::testing::Values(
        ExchangeCase{"slot with slot", false, false,
                     [](TeamRecord&, int& a, int& b) {
                         a = 0;
                         b = 3;
                     },
                     [](TeamRecord& t, int a, int b) {
                         // Order and position are swapped together, so each batter takes his
                         // position along to the new slot.
                         std::swap(t.batting_order[0][0][a], t.batting_order[0][0][b]);
                         std::swap(t.positions[0][0][a], t.positions[0][0][b]);
                     }},
        ExchangeCase{"slot with list row", false, false,
                     [](TeamRecord& t, int& a, int& b) {
                         a = 2;
                         b = row_of(t, 0, t.bench[0][0][1]);
                     },
                     [](TeamRecord& t, int a, int) {
                         // Positions are left alone: the arriving player takes over both the slot
                         // and the position of the one he replaces, who gets his bench entry.
                         const u8 arriving = t.bench[0][0][1];
                         t.bench[0][0][1] = t.batting_order[0][0][a];
                         t.batting_order[0][0][a] = arriving;
                     }},
        ExchangeCase{"list row first, then slot, with the designated hitter", true, false,
                     [](TeamRecord& t, int& a, int& b) {
                         // Choosing the row before the slot must give the same kind of exchange,
                         // this time in the sets of rule 1.
                         a = row_of(t, 1, t.bench[1][0][2]);
                         b = 8;
                     },
                     [](TeamRecord& t, int, int b) {
                         const u8 arriving = t.bench[1][0][2];
                         t.bench[1][0][2] = t.batting_order[1][0][b];
                         t.batting_order[1][0][b] = arriving;
                     }},
        ExchangeCase{"slot with the pinch hitter", false, false,
                     [](TeamRecord&, int& a, int& b) {
                         a = 4;
                         b = PINCH_51;
                     },
                     [](TeamRecord& t, int a, int) {
                         // Bench entry 0 is the pinch hitter.
                         std::swap(t.batting_order[0][0][a], t.bench[0][0][0]);
                     }},
        ExchangeCase{"pinch hitter with list row", false, false,
                     [](TeamRecord& t, int& a, int& b) {
                         a = PINCH_51;
                         b = row_of(t, 0, t.bench[0][0][3]);
                     },
                     [](TeamRecord& t, int, int) { std::swap(t.bench[0][0][0], t.bench[0][0][3]); }},
        ExchangeCase{"slot 0 with a reserve-list player in September", false, true,
                     [](TeamRecord& t, int& a, int& b) {
                         // The player must be on the reserve list before row_of() builds the
                         // candidates, or his row would be computed from the old lists.
                         const u8 p = make_reserve_batter(t);
                         a = 0;
                         b = row_of(t, 0, p);
                     },
                     [](TeamRecord& t, int a, int) {
                         // The outgoing batter goes to the reserve list and the
                         // arriving one takes his places in all four sets.
                         const u8 out = t.batting_order[0][0][a];
                         // Read before the next line overwrites the entry with the outgoing
                         // batter.
                         const u8 in = t.reserve_list[6];
                         t.reserve_list[6] = out;
                         // Replacing in every set creates no duplicate, since the arriving player
                         // was picked from outside all orders and taken off the benches.
                         for (auto& set : t.batting_order)
                             for (auto& order : set)
                                 for (u8& e : order)
                                     if (e == out) e = in;
                         for (auto& set : t.bench)
                             for (auto& bench : set)
                                 for (u8& e : bench)
                                     if (e == out) e = in;
                     }}),
    [](const auto& info) {
        std::string n = info.param.name;
        // Test names allow only letters, digits and underscores, so "slot with slot" becomes
        // "slot_with_slot". The cast keeps a negative char out of isalnum, where it would be
        // undefined.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(ManagerScreens, AReserveListPlayerIsGreyedAndRefusedOutsideSeptember) {
    edit(false);
    // No day is set in this test, so the refusal rests on the day the fixture provides.
    const u8 p = make_reserve_batter(team());
    const TeamRecord before = team();
    start(clicks(BATTING_ORDER_SCREEN, {0, row_of(team(), 0, p), SWITCH}));
    run_screen(*r, BATTING_ORDER_SCREEN);
    // The click on his row did nothing; slot 0 stayed chosen and nothing moved.
    EXPECT_EQ(team().batting_order[0][0][0], before.batting_order[0][0][0]);
    EXPECT_EQ(team().reserve_list[6], p);
}

TEST_F(ManagerScreens, AnInjuredBatterIsNotPutIntoTheStartingLineup) {
    edit(false);
    const u8 p = team().bench[0][0][1];
    // The condition is set in the block in force; 12 keeps him out of the lineup, while 130
    // further down does not.
    team().block[BLOCK_IN_FORCE].player[p].condition = 12;
    const TeamRecord before = team();
    start(clicks(BATTING_ORDER_SCREEN, {2, row_of(team(), 0, p), SWITCH}));
    run_screen(*r, BATTING_ORDER_SCREEN);
    EXPECT_EQ(std::memcmp(team().batting_order, before.batting_order, sizeof before.batting_order), 0);
    // A tired one may play.
    team().block[BLOCK_IN_FORCE].player[p].condition = 130;
    // Calls the exchange directly with the same rule, hand, slot and player as the clicks above,
    // so only the condition differs.
    EXPECT_TRUE(bring_into_batting_place(team(), 0, 0, 2, p));
}

TEST_F(ManagerScreens, RestoreAfterExchangesAndAdviseIsByteIdentical) {
    for (bool dh : {false, true}) {
        edit(dh);
        const TeamRecord original = team();
        // Swaps slots 0 and 5, then slot 3 with the pinch hitter, and takes advice. Element 18 is
        // HAND, so the second ADVISE and the exchange of slot 1 with the first row act on the
        // other hand's set. One RESTORE has to undo the changes to both hands.
        start(clicks(BATTING_ORDER_SCREEN, {0, 5, 3, PINCH_51, ADVISE, 18, ADVISE, 1, 10, RESTORE, SWITCH}));
        run_screen(*r, BATTING_ORDER_SCREEN);
        TeamRecord synced = original;
        sync_dh_lineups(*state.universe, synced);
        EXPECT_EQ(std::memcmp(&team(), &synced, sizeof synced), 0) << dh;
        // Shows that syncing changes nothing in the fixture's team, so the match above really
        // means a return to the original bytes.
        EXPECT_EQ(std::memcmp(&original, &synced, sizeof synced), 0) << "the fixture's sets were in line";
    }
}

TEST_F(ManagerScreens, StartingDefenseExchangesPositionsAndSyncsOnLeaving) {
    edit(false);
    TeamRecord expected = team();
    // Positions 1 and 5 are looked up by batting place, while the screen's elements count from 0,
    // hence clicks on 0 and 4. Only the positions are swapped; both men keep their batting places.
    const int c = place_of_position(expected, 0, 0, 1);
    const int ss = place_of_position(expected, 0, 0, 5);
    std::swap(expected.positions[0][0][c], expected.positions[0][0][ss]);
    sync_dh_lineups(*state.universe, expected);
    // Elements 0 (catcher) and 4 (shortstop), then BATTING ORDER.
    start(clicks(STARTING_DEFENSE_SCREEN, {0, 4, SWITCH}));
    // SWITCH leads back to the batting order from here, so the result is 50 where the other screen
    // returns 49.
    EXPECT_EQ(run_screen(*r, STARTING_DEFENSE_SCREEN), 50);
    const auto saved = saved_team();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(same_lineups(*saved, expected));
}

TEST_F(ManagerScreens, StartingDefenseBringsAListPlayerToAPositionKeepingThePinchHitter) {
    edit(true);
    TeamRecord& t = team();
    const u8 pinch = t.bench[1][0][0];
    // Taken from entry 2, so that entry 0, the pinch hitter, can be checked as untouched while the
    // outgoing player lands in entry 2.
    const u8 arriving = t.bench[1][0][2];
    const int place = place_of_position(t, 1, 0, 6);
    const u8 outgoing = t.batting_order[1][0][place];
    ASSERT_TRUE(bring_into_position(t, 1, 0, 6, arriving));
    EXPECT_EQ(t.batting_order[1][0][place], arriving);
    EXPECT_EQ(t.positions[1][0][place], 6);
    EXPECT_EQ(t.bench[1][0][2], outgoing);
    EXPECT_EQ(t.bench[1][0][0], pinch);
    EXPECT_TRUE(team_lists_hold(t));
}

TEST_F(ManagerScreens, ItsListAndViewedHandBelongToItsProgramState) {
    // Another program state beside this one, editing another team.
    ProgramState other;
    enginetest::make_fixture_state(other);
    *other.user_team = *other.home_team;
    edit(false);
    // Both states are asked through the same screen function, so any difference in the text has to
    // come from the state passed in.
    const auto text = [](ProgramState& s, int e) {
        TextStyle style{};
        std::string t;
        batting_order_screen().text(s, e, 0, style, t);
        return t;
    };
    // This state's screen is shown, its hand turned to right-handed pitching,
    // and left: it keeps its candidate list and the hand.
    start(clicks(BATTING_ORDER_SCREEN, {HAND, SWITCH}));
    EXPECT_EQ(run_screen(*r, BATTING_ORDER_SCREEN), COMMAND_STARTING_DEFENSE);
    // The button names the hand that is not being viewed: with hand 1 it offers the lefties, with
    // hand 0 the righties.
    EXPECT_EQ(viewed_pitcher_hand(state), 1);
    EXPECT_EQ(text(state, HAND), "SEE VS LEFTIES");
    EXPECT_NE(text(state, LIST_51), "");
    // The other has shown no list and views left-handed pitching.
    EXPECT_EQ(viewed_pitcher_hand(other), 0);
    EXPECT_EQ(text(other, HAND), "SEE VS RIGHTIES");
    EXPECT_EQ(text(other, LIST_51), "");
}

}  // namespace
}  // namespace vb::manager_test
