#include <gtest/gtest.h>

#include <cstring>

#include "main/handover/handover.h"
#include "tests/main/engine/engine_fixture.h"

namespace vb {
namespace {

SystemRecord system_with_memory(int first, int second) {
    SystemRecord s{};
    default_system_record(s);
    s.memory_amount = first;
    s.second_memory_amount = second;
    return s;
}

TEST(ConfigurationScreen, ChoicesAreCheckedAgainstTheFreeMemory) {
    const struct {
        int memory1, memory2;
        u8 b;      // choice B before choosing A = 2
        int a_after, b_after;
        std::string box;  // the message box's last line, or its first for the strain warning
    } cases[] = {
        {0, 0, 1, 1, 1, "LEAST 6000K OF FREE RAM."},
        {0, 0, 0, 1, 1, "LEAST 7000K OF FREE RAM."},
        {7500000, 4000000, 0, 2, 0, "THIS CONFIGURATION WILL STRAIN"},
        {7500000, 4000000, 1, 2, 1, ""},
    };
    for (const auto& c : cases) {
        SystemRecord s = system_with_memory(c.memory1, c.memory2);
        s.config_option_98 = c.b;
        const ConfigurationClick click = click_configuration_element(s, 2);  // A = 2
        EXPECT_EQ(s.config_option_102, c.a_after) << c.memory1;
        EXPECT_EQ(s.config_option_98, c.b_after) << c.memory1;
        if (c.box.empty()) {
            EXPECT_TRUE(click.message.empty());
        } else {
            ASSERT_FALSE(click.message.empty());
            EXPECT_TRUE(click.message.back() == c.box || click.message.front() == c.box) << c.box;
        }
    }
}

TEST(ConfigurationScreen, RecommendedSettingFollowsTheFirstFigure) {
    const struct {
        int memory;
        int a, b, companion;
    } cases[] = {
        {3999999, 1, 1, 1}, {4999999, 1, 0, 1}, {5000000, 2, 1, 1}, {11999999, 2, 0, 1}, {12000000, 2, 0, 0},
    };
    for (const auto& c : cases) {
        SystemRecord s = system_with_memory(c.memory, 0);
        s.config_option_104 = 1;
        apply_recommended_configuration(s);
        EXPECT_EQ(s.config_option_102, c.a) << c.memory;
        EXPECT_EQ(s.config_option_98, c.b) << c.memory;
        EXPECT_EQ(s.config_option_99, c.companion) << c.memory;
        EXPECT_EQ(s.config_defaults_set, 1);
        EXPECT_EQ(s.config_option_104, 1);  // C stays
    }
    // DONE (element 14) changes nothing.
    SystemRecord s = system_with_memory(0, 0);
    const SystemRecord before = s;
    EXPECT_TRUE(click_configuration_element(s, 14).message.empty());
    EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0);
}

struct PregameOptions : ::testing::Test {
    ProgramState state;
    void SetUp() override {
        enginetest::make_fixture_state(state);
        enginetest::setup_fixture_game(state, GAME_EXHIBITION);
    }
    GameState& g() { return *state.game; }
    SystemRecord& s() { return *state.system; }
};

TEST_F(PregameOptions, ControllersAreRefusedWhenTheirRuleDoesNotHold) {
    // Elements: home controller 0..3 are 5..8, visiting controller 0..3 are 15..18.
    s().joystick_present[0] = 1;
    s().joystick_present[1] = 0;
    g().control_mode[0] = 1;
    g().control_mode[1] = 1;
    g().manager_level[0] = 0;
    g().manager_level[1] = 0;
    EXPECT_TRUE(click_pregame_option(g(), s(), 6));   // home takes joystick 1
    EXPECT_FALSE(click_pregame_option(g(), s(), 16)); // the visitors cannot take it too
    EXPECT_EQ(g().manager_level[0], 0);
    EXPECT_FALSE(click_pregame_option(g(), s(), 17)); // no second joystick
    EXPECT_EQ(g().manager_level[0], 0);
    EXPECT_TRUE(click_pregame_option(g(), s(), 18));  // controller 3 with control mode 1
    EXPECT_EQ(g().manager_level[0], 3);
    // Mode 2 resets controller 3; controller 3 is then refused.
    EXPECT_TRUE(click_pregame_option(g(), s(), 14));
    EXPECT_EQ(g().control_mode[0], 2);
    EXPECT_EQ(g().manager_level[0], 0);
    EXPECT_FALSE(click_pregame_option(g(), s(), 55));
    // Home to mode 1 while the visitors are in mode 2: 8254 and the home bits
    // are cleared, 8242 is kept.
    g().control_mode[1] = 0;
    g().option_8262 = 0x05 | 0x40;
    g().option_8254 = 1;
    g().option_8242 = 1;
    EXPECT_TRUE(click_pregame_option(g(), s(), 3));
    EXPECT_EQ(g().option_8262, 0x40);
    EXPECT_EQ(g().option_8254, 0);
    EXPECT_EQ(g().option_8242, 1);
    // A side's option bits change only while it is in control mode 0.
    EXPECT_FALSE(click_pregame_option(g(), s(), 9));
    EXPECT_TRUE(click_pregame_option(g(), s(), 2));
    EXPECT_TRUE(click_pregame_option(g(), s(), 46));
    EXPECT_EQ(g().option_8262 & 0x07, 0x01);
}

TEST_F(PregameOptions, InningsStayBetweenFiveAndThirty) {
    g().innings_minus_one = 5;
    EXPECT_TRUE(click_pregame_option(g(), s(), 38));
    EXPECT_FALSE(click_pregame_option(g(), s(), 38));
    EXPECT_EQ(g().innings_minus_one, 4);
    g().innings_minus_one = 28;
    EXPECT_TRUE(click_pregame_option(g(), s(), 75));
    EXPECT_FALSE(click_pregame_option(g(), s(), 75));
    EXPECT_EQ(g().innings_minus_one, 29);
}

TEST_F(PregameOptions, DoneCarriesTheChoicesIntoTheNextSetUpAndLeavesTheMusicFlag) {
    s().joystick_present[0] = 1;
    s().music = 1;
    s().game_option_15 = 1;
    g().option_8247 = 0;
    for (int e : {12, 3, 6, 70, 67, 36, 75, 75, 22}) click_pregame_option(g(), s(), e);
    click_pregame_option(g(), s(), 32);  // option 8250 flipped
    const GameState chosen = g();
    const u8 injuries = s().game_option_12;
    click_pregame_option(g(), s(), 25);  // the injuries option is the game's alone
    save_pregame_options(g(), s());
    EXPECT_EQ(s().music, 1);
    EXPECT_EQ(s().game_option_15, 1);
    EXPECT_EQ(s().game_option_12, injuries);

    state.game.reset();
    enginetest::setup_fixture_game(state, GAME_EXHIBITION);
    const GameState& next = g();
    EXPECT_EQ(next.control_mode[0], chosen.control_mode[0]);
    EXPECT_EQ(next.control_mode[1], chosen.control_mode[1]);
    EXPECT_EQ(next.manager_level[1], chosen.manager_level[1]);
    EXPECT_EQ(next.option_8261, chosen.option_8261);
    EXPECT_EQ(next.option_8262, chosen.option_8262);
    EXPECT_EQ(next.option_8251, chosen.option_8251);
    EXPECT_EQ(next.option_8249, chosen.option_8249);
    EXPECT_EQ(next.option_8256, chosen.option_8256);
    EXPECT_EQ(next.innings_minus_one, chosen.innings_minus_one);
    EXPECT_EQ(next.option_8250, 1);  // from the music flag, as it was
}

TEST(LineUpBoxes, ExchangesKeepBattingPlacesOrPositionsAsTheyShould) {
    GameState g{};
    std::memset(g.bench, NO_PLAYER, sizeof g.bench);
    for (int k = 0; k < 9; ++k) {
        g.batting_order[1][k] = static_cast<u8>(10 + k);
        g.lineup_position[1][k] = static_cast<u8>(k + 1 == 9 ? 0 : k + 1);
    }
    g.bench[1][0] = 30;
    g.bench[1][1] = 31;
    // Two positions: C (slot 0) and SS (slot 4) swap positions, keep places.
    EXPECT_TRUE(exchange_game_positions(g, 1, 1, 5));
    EXPECT_EQ(g.batting_order[1][0], 10);
    EXPECT_EQ(g.lineup_position[1][0], 5);
    EXPECT_EQ(g.lineup_position[1][4], 1);
    // A position and the bench: the bench player takes the slot and position.
    EXPECT_TRUE(exchange_position_with_bench(g, 1, 2, 1));
    EXPECT_EQ(g.batting_order[1][1], 31);
    EXPECT_EQ(g.bench[1][1], 11);
    // Two batting slots: the batters change places with their positions.
    EXPECT_TRUE(exchange_batting_slots(g, 1, 2, 3));
    EXPECT_EQ(g.batting_order[1][2], 13);
    EXPECT_EQ(g.lineup_position[1][2], 4);
    // A slot and the bench: only from player index 12 on, never the pitcher's spot.
    EXPECT_FALSE(exchange_slot_with_bench(g, 1, 0, 0));  // player 10
    EXPECT_TRUE(exchange_slot_with_bench(g, 1, 2, 0));   // player 13
    EXPECT_EQ(g.batting_order[1][2], 30);
    EXPECT_FALSE(exchange_slot_with_bench(g, 1, 8, 0));
    EXPECT_TRUE(exchange_bench_entries(g, 1, 0, 1));
    EXPECT_FALSE(exchange_bench_entries(g, 1, 0, 5));  // an empty entry
    EXPECT_EQ(game_bench_count(g, 1), 2);
    EXPECT_FALSE(exchange_game_positions(g, 1, 9, 1));  // no designated hitter
}

}  // namespace
}  // namespace vb
