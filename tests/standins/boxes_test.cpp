// The line-up cards of a game and the screens behind them, run headless on a
// league game set up in the game record.
#include <cstring>
#include <tuple>

#include "generic/elements.h"
#include "main/engine/gamesetup.h"
#include "main/manager/manager.h"
#include "main/season/dayloop.h"
#include "tests/standins/flow_fixture.h"

namespace vb::flow_test {
namespace {

struct LineUpCards : FlowTest {
    void SetUp() override {
        FlowTest::SetUp();
        if (HasFatalFailure()) return;
        for (LeagueRecord& l : state.universe->league) l.designated_hitter = 0;
        const ScheduleEntry& e = state.universe->league[0].schedule[0];
        load_team_cache(state);
        GameState& g = allocate_game_state(state, 6, 0);
        g.home_code = e.home;
        g.visitor_code = e.visitor;
        g.kind = GAME_REGULAR;
        state.home_team.point_at(cached_team(state, e.home));
        state.visiting_team.point_at(cached_team(state, e.visitor));
        select_game_team_buffers(state);
        setup_game_park_and_options(state);
        setup_game_teams(state);
        *state.user_team = *state.home_team;
    }
    void TearDown() override {
        state.game.reset();
        state.home_team.point_at(nullptr);
        state.visiting_team.point_at(nullptr);
        free_team_cache(state);
        FlowTest::TearDown();
    }
    GameState& g() { return *state.game; }
    // The home side's first starter who is not today's pitcher.
    u8 another_starter() {
        for (int i = 0; i < GAME_STARTER_SLOTS; ++i) {
            const u8 p = g().starters[1][i];
            if (p < TEAM_PLAYERS && p != g().current_pitcher[1]) return p;
        }
        return NO_PLAYER;
    }
    int pitchers_spot() {
        for (int k = 0; k < LINEUP_SLOTS; ++k)
            if (g().lineup_position[1][k] == LINEUP_PITCHER) return k;
        return -1;
    }
};

TEST_F(LineUpCards, ANewStarterAlsoBatsInThePitchersSpot) {
    ASSERT_EQ(g().designated_hitter, 0);
    const int spot = pitchers_spot();
    ASSERT_GE(spot, 0);
    // Screen 9 lists the starters from element 1 in their order: the second
    // one made today's pitcher.
    const u8 before = g().current_pitcher[1];
    start(clicks({{LINEUP_CARDS_SCREEN, 22}, {STARTING_PITCHER_SCREEN, 2}, {STARTING_PITCHER_SCREEN, 0},
                  {STARTING_PITCHER_SCREEN, 17}, {LINEUP_CARDS_SCREEN, 20}}));
    EXPECT_EQ(run_screen(*r, LINEUP_CARDS_SCREEN), RESULT_NO);
    EXPECT_NE(g().current_pitcher[1], before);
    EXPECT_EQ(g().batting_order[1][spot], g().current_pitcher[1]);
}

TEST_F(LineUpCards, AnInjuredPitcherIsRefusedForTodaysStart) {
    const u8 before = g().current_pitcher[1];
    for (int i = 0; i < GAME_STARTER_SLOTS; ++i) {
        const u8 p = g().starters[1][i];
        if (p < TEAM_PLAYERS && p != before) state.home_team->block[BLOCK_IN_FORCE].player[p].condition = 5;
    }
    *state.user_team = *state.home_team;
    start(clicks({{LINEUP_CARDS_SCREEN, 22}, {STARTING_PITCHER_SCREEN, 2}, {STARTING_PITCHER_SCREEN, 0},
                  {STARTING_PITCHER_SCREEN, 17}, {LINEUP_CARDS_SCREEN, 20}}));
    EXPECT_EQ(run_screen(*r, LINEUP_CARDS_SCREEN), RESULT_NO);
    EXPECT_EQ(g().current_pitcher[1], before);
}

TEST_F(LineUpCards, RestoreUndoesTheChangesOfBothBoxes) {
    const GameState before = g();
    // Screen 10: catcher and first baseman exchange positions; screen 8:
    // the first two batters exchange places; RESTORE on screen 8 puts back
    // both, as they were when screen 10 opened.
    start(clicks({{LINEUP_CARDS_SCREEN, 21},
                  {GAME_DEFENSE_SCREEN, 0}, {GAME_DEFENSE_SCREEN, 1},
                  {GAME_DEFENSE_SCREEN, 17},
                  {GAME_BATTING_ORDER_SCREEN, 0}, {GAME_BATTING_ORDER_SCREEN, 1},
                  {GAME_BATTING_ORDER_SCREEN, 20},
                  {GAME_BATTING_ORDER_SCREEN, 19},
                  {LINEUP_CARDS_SCREEN, 20}}));
    EXPECT_EQ(run_screen(*r, LINEUP_CARDS_SCREEN), RESULT_NO);
    EXPECT_EQ(std::memcmp(&g(), &before, sizeof before), 0);
    EXPECT_EQ(entered, (std::vector<int>{LINEUP_CARDS_SCREEN, GAME_DEFENSE_SCREEN, GAME_BATTING_ORDER_SCREEN}));

    // Without RESTORE the exchange stays, on the side of the edited team.
    entered.clear();
    start(clicks({{LINEUP_CARDS_SCREEN, 21},
                  {GAME_DEFENSE_SCREEN, 0}, {GAME_DEFENSE_SCREEN, 1},
                  {GAME_DEFENSE_SCREEN, 8},  // no designated hitter: inactive
                  {GAME_DEFENSE_SCREEN, 20},
                  {LINEUP_CARDS_SCREEN, 20}}));
    EXPECT_EQ(run_screen(*r, LINEUP_CARDS_SCREEN), RESULT_NO);
    EXPECT_EQ(std::memcmp(g().batting_order, before.batting_order, sizeof before.batting_order), 0);
    int catcher_before = -1, catcher_after = -1;
    for (int k = 0; k < LINEUP_SLOTS; ++k) {
        if (before.lineup_position[1][k] == 1) catcher_before = k;
        if (g().lineup_position[1][k] == 1) catcher_after = k;
    }
    EXPECT_NE(catcher_before, catcher_after);
    EXPECT_EQ(std::memcmp(g().lineup_position[0], before.lineup_position[0], LINEUP_SLOTS), 0);
}

// Screens 10 and 8 show the game's line-up on the pictures of the Manager's
// starting defence and batting order: every element, with its cells, lies
// where that screen's does.
TEST(LineUpBoxes, LieOnTheRowsOfTheManagersLineUpScreens) {
    const std::pair<const ScreenDescriptor*, const ScreenDescriptor*> pairs[] = {
        {&game_defense_screen(), &starting_defense_screen()}, {&game_batting_order_screen(), &batting_order_screen()}};
    for (auto [game, manager] : pairs) {
        for (int e = 0; e <= 21; ++e) {
            const auto a = element_geometry(*game, e), b = element_geometry(*manager, e);
            ASSERT_TRUE(a && b) << e;
            EXPECT_EQ(std::tie(a->type, a->top, a->left, a->width, a->height, a->last_cell),
                      std::tie(b->type, b->top, b->left, b->width, b->height, b->last_cell))
                << "element " << e;
            for (int c = 0; c <= a->last_cell; ++c) {
                const CellSpan x = cell_span(*a, c), y = cell_span(*b, c);
                EXPECT_EQ(std::tie(x.start, x.width), std::tie(y.start, y.width)) << e << " cell " << c;
            }
        }
        EXPECT_FALSE(element_geometry(*game, 22));
    }
}

TEST_F(FlowTest, TheConfigurationScreenWarnsAndFallsBackWhenMemoryIsShort) {
    state.system->memory_amount = 0;
    state.system->second_memory_amount = 0;
    state.system->config_option_98 = 1;
    state.system->config_option_102 = 0;
    // The box waits for a key, which the screen then ignores.
    std::vector<InputEvent> script = click(CONFIGURATION_SCREEN, 7);
    script.push_back(InputEvent::key(' '));
    for (const InputEvent& e : click(CONFIGURATION_SCREEN, 14)) script.push_back(e);
    start(script);
    EXPECT_EQ(run_screen(*r, CONFIGURATION_SCREEN), RESULT_DONE);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "YOUR SYSTEM DOES NOT HAVE/ENOUGH MEMORY. YOU NEED AT/LEAST 6000K OF FREE RAM.");
    EXPECT_EQ(state.system->config_option_102, 1);
    EXPECT_EQ(state.system->config_option_98, 1);
    EXPECT_EQ(state.system->config_defaults_set, 1);
}

TEST_F(FlowTest, ThePregameOptionsScreenKeepsItsChoicesForTheNextGame) {
    // The options of a fresh exhibition between two teams; DONE stores them.
    const u8 music = state.system->music;
    const ScheduleEntry& e = state.universe->league[0].schedule[0];
    load_team_cache(state);
    GameState& g = allocate_game_state(state, 6, 0);
    g.home_code = e.home;
    g.visitor_code = e.visitor;
    g.kind = GAME_EXHIBITION;
    state.home_team.point_at(cached_team(state, e.home));
    state.visiting_team.point_at(cached_team(state, e.visitor));
    select_game_team_buffers(state);
    setup_game_park_and_options(state);
    g.innings_minus_one = 28;
    // Visitors to mode 1, innings up twice (held at 30), option 8250 flipped, DONE.
    start(clicks({{PREGAME_OPTIONS_SCREEN, 50}, {PREGAME_OPTIONS_SCREEN, 75}, {PREGAME_OPTIONS_SCREEN, 75},
                  {PREGAME_OPTIONS_SCREEN, 69}, {PREGAME_OPTIONS_SCREEN, 77}}));
    EXPECT_EQ(run_screen(*r, PREGAME_OPTIONS_SCREEN), RESULT_DONE);
    EXPECT_EQ(g.innings_minus_one, 29);
    EXPECT_EQ(state.system->control_mode[0], 1);
    EXPECT_EQ(state.system->game_option_21, 29);
    EXPECT_EQ(state.system->music, music);
    state.game.reset();
    state.home_team.point_at(nullptr);
    state.visiting_team.point_at(nullptr);
    free_team_cache(state);
}

}  // namespace
}  // namespace vb::flow_test
