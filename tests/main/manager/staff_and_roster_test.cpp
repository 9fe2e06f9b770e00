/*
 * Tests the rules for editing a team's staff, roster, lineups and manager profile, mostly by
 * calling the engine and editing functions directly on a computer-built team, and for some cases
 * by running the screens with scripted clicks. The usual pattern is to build a team, copy it, make
 * one exchange, then compare against the copy and ask team_lists_hold whether the lists still
 * agree. The value 255 stands for an empty place throughout. The screen tests take their state and
 * runner from ManagerScreens, and the random test drives the screen handlers without the runner's
 * event loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "generic/elements.h"
#include "main/engine/dhsets.h"
#include "main/engine/lineup.h"
#include "main/manager/lineup_edit.h"
#include "main/manager/profile.h"
#include "main/manager/staff_edit.h"
#include "main/manager/manager_common.h"
#include "main/shell/print.h"
#include "generic/rosters.h"
#include "tests/main/manager/manager_fixture.h"

namespace vb::manager_test {
namespace {

// A team of era class c with its computer-built staff.
std::unique_ptr<TeamRecord> staff_team(const UniverseRecord& u, int era_class, int pitchers = 12) {
    // The era class is written after the staff has been built, so the staff does not follow the
    // class asked for. A test that needs a closer or an empty place must arrange it itself.
    auto t = enginetest::fixture_team(enginetest::shape_of(16, pitchers, 1990));
    set_computer_lineup(u, *t);
    t->era_class = static_cast<u8>(era_class);
    return t;
}

// One attempted exchange of slots a and b, with the preparation it needs and the answer expected.
// A slot is a staff group and a place in it, counted from 0.
struct Refusal {
    const char* name;
    int era_class;
    int starters;  // starters kept in the rotation (the rest emptied)
    StaffSlot a, b;
    bool reserve_first;  // the first choice's pitcher put on the reserve list
    StaffRefusal expected;
};

TEST(Rotation, RefusalsLeaveTheStaffUnchanged) {
    const auto u = enginetest::make_fixture_universe();
    const Refusal cases[] = {
        {"four starters, one to an empty relief slot", 6, 4, {STAFF_STARTER, 0}, {STAFF_LONG, 7}, false,
         StaffRefusal::fewer_than_four},
        {"five starters, one to an empty relief slot", 6, 5, {STAFF_STARTER, 0}, {STAFF_LONG, 7}, false,
         StaffRefusal::none},
        {"four starters, a reliever into the empty fifth place", 6, 4, {STAFF_LONG, 0}, {STAFF_STARTER, 4}, false,
         StaffRefusal::none},
        {"closer in era class 5", 5, 5, {STAFF_LONG, 0}, {STAFF_CLOSER, 0}, false, StaffRefusal::no_closer_in_era},
        {"closer emptied in class 6", 6, 5, {STAFF_CLOSER, 0}, {STAFF_LONG, 7}, false, StaffRefusal::closer_emptied},
        {"empty setup slot in class 2", 2, 5, {STAFF_LONG, 0}, {STAFF_SETUP, 7}, false, StaffRefusal::empty_setup_slot},
        {"empty setup slot in class 4", 4, 5, {STAFF_LONG, 0}, {STAFF_SETUP, 7}, false, StaffRefusal::none},
        {"reserve pitcher into an empty starter slot", 6, 4, {STAFF_LONG, 0}, {STAFF_STARTER, 4}, true,
         StaffRefusal::reserve_into_starter},
    };
    // Each case gets a new team, so an exchange that succeeds cannot affect the next case.
    for (const Refusal& c : cases) {
        auto t = staff_team(*u, c.era_class);
        // With starters at 4, only rotation[4] is emptied, which leaves exactly the four starters
        // that the first case must not go below.
        for (int i = c.starters; i < 5; ++i) t->rotation[i] = 255;
        // Place 7 is emptied in both relief arrays, because the cases name it as the empty long
        // relief or setup slot.
        t->relievers[7] = 255;
        t->second_relievers[7] = 255;
        // The "closer emptied" case needs a closer to move. If the computer named none, the first
        // entry of second_relievers takes the job and leaves its own place empty, so that he is
        // not listed twice.
        if (c.era_class == 6 && t->closer == 255) t->closer = t->second_relievers[0], t->second_relievers[0] = 255;
        const StaffView v = team_staff_view(*t, false);
        compact_staff(v);
        if (c.reserve_first) {
            // The pitcher is read after compact_staff, since that call may change who stands in
            // the slot. He keeps his relief slot and is also entered in the first free place of
            // the reserve list.
            const u8 p = *staff_byte(v, c.a);
            ASSERT_NE(p, 255);
            for (u8& e : t->reserve_list)
                if (e == 255) {
                    e = p;
                    break;
                }
        }
        // The copy is taken after all preparation, so the comparison below sees only what
        // exchange_staff did. It is made only for refusals, since an accepted exchange has to
        // change the record.
        const TeamRecord before = *t;
        const StaffRefusal got = exchange_staff(v, c.a, c.b);
        EXPECT_EQ(got, c.expected) << c.name;
        if (c.expected != StaffRefusal::none) {
            EXPECT_EQ(std::memcmp(&before, t.get(), sizeof before), 0) << c.name;
        }
    }
}

// The reliever is in a relief slot and on the reserve list at the same time. When he moves into
// the rotation, his reserve entry must pass to the starter who takes his slot; otherwise a starter
// would be on the reserve list, which the case table above refuses.
TEST(Rotation, PitchersExchangedAcrossGroupsKeepTheReserveListConsistent) {
    const auto u = enginetest::make_fixture_universe();
    auto t = staff_team(*u, 6);
    const StaffView v = team_staff_view(*t, false);
    const u8 starter = t->rotation[1];
    const u8 reliever = t->relievers[0];
    t->reserve_list[14] = reliever;
    ASSERT_EQ(exchange_staff(v, {STAFF_STARTER, 1}, {STAFF_LONG, 0}), StaffRefusal::none);
    EXPECT_EQ(t->rotation[1], reliever);
    EXPECT_EQ(t->relievers[0], starter);
    EXPECT_EQ(t->reserve_list[14], starter);
    EXPECT_TRUE(team_lists_hold(*t));
}

// Choosing today's pitcher copies a name from the rotation instead of exchanging two places, so
// the rotation entry must still hold him afterwards. The batting order has to follow, because the
// pitcher bats in this game.
TEST(StartingPitcher, TodayIsACopyAndInjuredPitchersCannotStart) {
    ProgramState ps;
    enginetest::make_fixture_state(ps);
    GameState& g = enginetest::setup_fixture_game(ps, GAME_REGULAR);
    TeamRecord& t = *ps.visiting_team;  // no designated hitter: the pitcher bats
    const StaffView v = game_staff_view(g, 0, t, false);
    const u8 other = g.starters[0][2];
    // The ninth place is the pitcher's turn (a game without the designated hitter).
    g.lineup_position[0][8] = 0;
    g.batting_order[0][8] = g.current_pitcher[0];
    // Condition 5 counts as injured and refuses the start, while 131 on the same player and slot
    // is accepted, so not every nonzero condition is an injury.
    t.block[BLOCK_IN_FORCE].player[other].condition = 5;
    EXPECT_EQ(exchange_staff(v, {STAFF_TODAY, 0}, {STAFF_STARTER, 2}, &g, 0), StaffRefusal::injured);
    t.block[BLOCK_IN_FORCE].player[other].condition = 131;  // tired may start
    EXPECT_EQ(exchange_staff(v, {STAFF_TODAY, 0}, {STAFF_STARTER, 2}, &g, 0), StaffRefusal::none);
    EXPECT_EQ(g.current_pitcher[0], other);
    EXPECT_EQ(g.starters[0][2], other);
    bool bats = false;
    // Position 0 is the pitcher's. The flag stays false if no batting place has that position, so
    // losing the pitcher's turn fails the test as well.
    for (int k = 0; k < 9; ++k)
        if (g.lineup_position[0][k] == 0) bats = g.batting_order[0][k] == other;
    EXPECT_TRUE(bats);
    // Copying from an empty rotation place would leave the game without a pitcher for today, so it
    // is refused with an answer of its own.
    g.starters[0][4] = 255;
    EXPECT_EQ(exchange_staff(v, {STAFF_TODAY, 0}, {STAFF_STARTER, 4}, &g, 0), StaffRefusal::today_emptied);
}

TEST(Roster, AnActiveCatcherSentToTheReserveListIsReplacedInEverySet) {
    const auto u = enginetest::make_fixture_universe();
    auto t = staff_team(*u, 6);
    // Finds the batting place whose fielding position is 1 in the first set, since the batting
    // order itself does not say who plays where.
    const int place = place_of_position(*t, 0, 0, 1);
    const u8 catcher = t->batting_order[0][0][place];
    u8 reserve = 255;
    // Pitchers on the reserve list are passed over, because only a lineup batter can take the
    // catcher's places. With several candidates the last one is used.
    for (u8 e : t->reserve_list)
        if (e != 255 && is_lineup_batter(*t, e)) reserve = e;
    ASSERT_NE(reserve, 255);
    const TeamRecord before = *t;
    ASSERT_TRUE(exchange_roster_players(*t, catcher, reserve));
    // The copy tells where the catcher stood before the exchange. All four sets of nine places are
    // walked, and wherever he was the reserve player must now stand, so a set that was left out
    // fails here.
    for (int d = 0; d < 2; ++d)
        for (int h = 0; h < 2; ++h)
            for (int k = 0; k < 9; ++k)
                if (before.batting_order[d][h][k] == catcher) {
                    EXPECT_EQ(t->batting_order[d][h][k], reserve);
                }
    EXPECT_TRUE(on_reserve_list(*t, catcher));
    EXPECT_FALSE(on_reserve_list(*t, reserve));
    EXPECT_TRUE(team_lists_hold(*t));
    // Two players of the same group do not exchange.
    EXPECT_FALSE(exchange_roster_players(*t, t->batting_order[0][0][0], t->batting_order[0][0][1]));
}

TEST(Roster, ThePlaceholderSentToTheReserveListLeavesEveryLineup) {
    const auto u = enginetest::make_fixture_universe();
    auto t = staff_team(*u, 6);
    const u8 placeholder = t->batting_order[0][1][3];
    // The last name in the historical block is what turns an ordinary lineup player into the
    // placeholder; his number and places stay as they were.
    t->block[BLOCK_HISTORICAL].player[placeholder].last_name.set("EMPTY");
    u8 reserve = 255;
    for (u8 e : t->reserve_list)
        if (e != 255 && is_lineup_batter(*t, e)) reserve = e;
    ASSERT_NE(reserve, 255);
    ASSERT_TRUE(exchange_roster_players(*t, placeholder, reserve));
    EXPECT_EQ(t->batting_order[0][1][3], reserve);
    // The bench lists are searched too, because the placeholder must not come back as an available
    // player once he is on the reserve list.
    for (const auto& set : t->bench)
        for (const auto& bench : set)
            for (u8 e : bench) EXPECT_NE(e, placeholder);
    EXPECT_TRUE(on_reserve_list(*t, placeholder));
}

TEST_F(ManagerScreens, RosterRowsOfOneGroupOnlyMoveTheChoice) {
    edit(true);
    // Takes the seventh bench entry, or the sixth if that one is empty. He is then removed from
    // the lineups, so that he is not both active and in reserve.
    team().reserve_list[14] = team().bench[1][0][6] != 255 ? team().bench[1][0][6] : team().bench[1][0][5];
    remove_player_from_lineups(team(), team().reserve_list[14]);
    const TeamRecord before = team();
    // Rows 0 and 1 are active players; then PITCHING STAFF leaves with 51.
    start(clicks(PLAYER_ROSTER_SCREEN, {0, 1, 2, 24}));
    EXPECT_EQ(run_screen(*r, PLAYER_ROSTER_SCREEN), 51);
    // Leaving the screen brings the sets for the two designated hitter rules into line, so the
    // expected record is the copy after the same sync. With that applied the whole record must
    // match, which shows that the three row clicks exchanged nobody.
    TeamRecord synced = before;
    sync_dh_lineups(*state.universe, synced);
    EXPECT_EQ(std::memcmp(&team(), &synced, sizeof synced), 0);
}

// The printed roster: 15 active batters under the "ACTIVE" heading (row 5)
// and the reserve list under "RESERVE" (row 21); no player's row lands on a
// heading row, and each heading stands whole.
TEST_F(ManagerScreens, ThePrintedRosterKeepsEveryBatterOffTheHeadingRows) {
    auto t = enginetest::fixture_team(enginetest::shape_of(24, 16, 1990));
    set_computer_lineup(*state.universe, *t);
    PlayerList batters;
    ASSERT_EQ(list_batters(*t, batters, 0), 24);
    // The reserve list is rebuilt so that the split is known: batters 15 to 23 of the list go into
    // it, nine men, which leaves 15 active. Each is taken out of the lineups before he is entered.
    std::fill(std::begin(t->reserve_list), std::end(t->reserve_list), u8{255});
    for (int k = 0; k < 9; ++k) {
        const u8 p = batters[static_cast<std::size_t>(15 + k)];
        remove_player_from_lineups(*t, p);
        t->reserve_list[static_cast<std::size_t>(k)] = p;
    }
    *state.user_team = *t;
    // The script is empty, so the run only enters the screen and then ends with ScriptExhausted.
    // The page is rendered from the state that this leaves.
    start({}, 50);
    EXPECT_THROW(run_screen(*r, PLAYER_ROSTER_SCREEN), ScriptExhausted);
    PrintPage page;
    render_screen_page(state, PLAYER_ROSTER_SCREEN, page);
    auto line = [&](int row) { return std::string(page[static_cast<std::size_t>(row)].data()); };
    EXPECT_EQ(line(5).substr(0, 6), "ACTIVE");
    EXPECT_EQ(line(5).substr(16, 40), "DU   POS1  POS2 B     AB     AVG HR   SB");
    EXPECT_EQ(line(21).substr(0, 8), "RESERVE ");
    EXPECT_EQ(line(21).substr(16, 40), "DU   POS1  POS2 B     AB     AVG HR   SB");
    // Every batter's name stands in a row of its own (from column 2), in
    // roster order: the active ones between the two headings, the reserve
    // ones below the second.
    std::vector<int> rows;
    for (int k = 0; k < 24; ++k) {
        const std::string name = player_name_text(t->block[0].player[batters[static_cast<std::size_t>(k)]]);
        int found = -1;
        // The space after the name keeps a short name from matching the beginning of a longer one.
        for (int row = 0; row < PAGE_ROWS; ++row)
            if (line(row).substr(2, name.size() + 1) == name + " ") found = row;
        ASSERT_GE(found, 0) << "batter " << k << " " << name;
        rows.push_back(found);
    }
    for (int k = 0; k < 24; ++k) {
        EXPECT_NE(rows[k], 5) << k;
        EXPECT_NE(rows[k], 21) << k;
        // Strictly rising rows prove both the order and that no two batters share a row. Row 21
        // then divides them: batters 0 to 14 lie above it and 15 to 23 below.
        if (k > 0) EXPECT_GT(rows[k], rows[k - 1]) << k;
        if (k < 15) EXPECT_LT(rows[k], 21) << k;
        else EXPECT_GT(rows[k], 21) << k;
    }
}

TEST_F(ManagerScreens, AMenuCommandLeavesTheScreenAndSavesTheTeam) {
    for (int screen : {PITCHING_STAFF_SCREEN, ROTATION_SCREEN, STARTING_DEFENSE_SCREEN, MANAGER_PROFILE_SCREEN}) {
        edit(false);
        team().tendencies[3] = static_cast<u8>(screen);  // marks this run's save
        // Esc opens Main; three menus to the right, Manager's first item.
        start({InputEvent::key(27), InputEvent::key(589), InputEvent::key(589), InputEvent::key(589),
               InputEvent::key(13)});
        // All four screens write the same team file, so a file merely being there proves nothing
        // after the first pass. The tendency set to the screen number must come back from it.
        EXPECT_EQ(run_screen(*r, screen), COMMAND_PLAYER_ROSTER) << screen;
        const auto saved = saved_team();
        ASSERT_TRUE(saved) << screen;
        EXPECT_EQ(saved->tendencies[3], screen);
    }
}

TEST(LineupEdit, AnOutgoingBatterWithoutABenchEntryToTakeStaysActive) {
    ProgramState ps;
    enginetest::make_fixture_state(ps);
    TeamRecord& t = *ps.visiting_team;  // no designated hitter
    // An active player taken off the bench: he is a candidate without a
    // bench entry, so the outgoing batter takes the first free entry.
    const u8 arriving = t.bench[0][0][1];
    t.bench[0][0][1] = 255;
    const u8 outgoing = t.batting_order[0][0][3];
    ASSERT_TRUE(bring_into_batting_place(t, 0, 0, 3, arriving));
    EXPECT_EQ(t.batting_order[0][0][3], arriving);
    EXPECT_EQ(t.bench[0][0][1], outgoing);
    // With the bench full he keeps no bench place but stays on the active
    // roster, listed among the candidates.
    auto extra = enginetest::fixture_batter(30, POS_LF, 1990, 0, 0);
    enginetest::put_player(t, 39, extra);
    // Each free entry gets the same player 39, which is enough to leave no room on the bench for
    // the outgoing batter.
    for (u8& e : t.bench[0][0])
        if (e == 255) e = 39;
    const u8 second = t.batting_order[0][0][5];
    auto spare = enginetest::fixture_batter(31, POS_CF, 1990, 0, 0);
    enginetest::put_player(t, 38, spare);
    ASSERT_TRUE(bring_into_batting_place(t, 0, 0, 5, 38));
    PlayerList list;
    const int n = lineup_candidates(t, 0, 0, false, list);
    // Only the first n entries of the list are filled, so the search ends there and not at the end
    // of the container.
    EXPECT_NE(std::find(list.begin(), list.begin() + n, second), list.begin() + n);
    EXPECT_FALSE(on_reserve_list(t, second));
    EXPECT_TRUE(team_lists_hold(t));
}

TEST(Roster, TheActiveGroupIsDecidedByTheReserveListNotByRow) {
    const auto u = enginetest::make_fixture_universe();
    auto t = enginetest::fixture_team(enginetest::shape_of(12, 10, 1990));
    // Player 0 is on the reserve list, twelve batters in all: by row number
    // he would be active.
    t->reserve_list[0] = 0;
    PlayerList list;
    int active = 0;
    // The function returns the number of batters and sets active to the size of the leading group.
    // Twelve batters less the one in reserve give 11, so player 0 moves from the front to index
    // 11, the last row.
    const int n = roster_list(*t, false, list, active);
    EXPECT_EQ(n, 12);
    EXPECT_EQ(active, 11);
    EXPECT_EQ(list[11], 0);
}

// Seeded random clicks over screens 51 to 55, entered and left as the menu
// does, with the team's lists checked after every click.
TEST_F(ManagerScreens, RandomClicksKeepEveryTeamInvariant) {
    auto t = enginetest::fixture_team(enginetest::shape_of(18, 14, 1990, 1));
    t->stem.set("RAND");
    set_computer_lineup(*state.universe, *t);
    t->era_class = 6;
    *state.user_team = *t;
    std::string why;
    ASSERT_TRUE(team_lists_hold(team(), &why)) << why;
    start({}, 0);
    std::uint32_t seed = 12345;
    // A fixed seed makes a failing sequence repeatable, and the unsigned arithmetic wraps by
    // definition. The upper bits are used: the first call turns 12345 into 3554416254, whose upper
    // half is 54236, and modulo 5 that gives 1, so the first screen is 52.
    const auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(n));
    };
    struct Target {
        int screen, elements, leave;  // element count before the title, leave element (-1: none)
    };
    const Target targets[] = {{51, 21, 17}, {52, 21, 17}, {53, 22, -1}, {54, 26, 24}, {55, 18, 16}};
    for (int sequence = 0; sequence < 1000; ++sequence) {
        const Target& g = targets[next(5)];
        state.universe->current_day = next(2) ? 160 : 40;
        const ScreenDescriptor& d = screens[static_cast<std::size_t>(g.screen)];
        // Selecting the descriptor, setting the screen number and drawing come before any key, as
        // on a normal entry, because the key handlers are called directly here.
        select_screen_descriptor(*kit, d);
        runner_state.screen_number = g.screen;
        d.draw(state);
        const int n = 1 + next(8);
        for (int i = 0; i < n; ++i) {
            int e = next(g.elements);
            // The leave element is replaced by element 0, so that a sequence does not leave its
            // screen before the separate step below.
            if (e == g.leave) e = 0;
            runner_state.current_element = e;
            d.key(state, 13);
            ASSERT_TRUE(team_lists_hold(team(), &why)) << "sequence " << sequence << " screen " << g.screen << ": " << why;
        }
        if (g.leave >= 0) {
            runner_state.current_element = g.leave;
            // Leaving must clear the stay bit and still hold the invariants, since the work done
            // on leaving also changes the lists. Screen 53 has no such element and skips this.
            EXPECT_FALSE(d.key(state, 13) & RESULT_STAY);
            ASSERT_TRUE(team_lists_hold(team(), &why)) << "after leaving " << g.screen << ": " << why;
        }
    }
}

TEST_F(ManagerScreens, ProfileSlidersStayWithinTheirRangeAndRestore) {
    edit(false);
    team().tendencies[0] = 100;
    team().tendencies[1] = 0;
    const TeamRecord original = team();
    // Element 0 raises the first tendency, 9 lowers the second; then RESTORE.
    start(clicks(MANAGER_PROFILE_SCREEN, {0, 0, 9, 9, 3}), 200);
    EXPECT_THROW(run_screen(*r, MANAGER_PROFILE_SCREEN), ScriptExhausted);
    EXPECT_EQ(team().tendencies[0], 99);  // raised twice from 100 (held), lowered once
    EXPECT_EQ(team().tendencies[1], 0);
    // Knob positions outside the track are held at the ends: 0 gives 0, and 900 gives the same 100
    // that is already reached at 479. Position 330, half way along, gives 50.
    EXPECT_EQ(tendency_from_knob(0), 0);
    EXPECT_EQ(tendency_from_knob(180 + 299), 100);
    EXPECT_EQ(tendency_from_knob(900), 100);
    EXPECT_EQ(tendency_from_knob(180 + 150), 50);
    // RESTORE brings back the values of entry.
    runner_state.current_element = 24;
    // RESTORE is sent straight to the handler after the run has ended, so the values of entry must
    // outlast the run.
    manager_profile_screen().key(state, 13);
    EXPECT_EQ(std::memcmp(team().tendencies, original.tendencies, sizeof original.tendencies), 0);
}
}  // namespace
}  // namespace vb::manager_test
