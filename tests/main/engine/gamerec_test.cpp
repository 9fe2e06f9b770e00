/*
 * Pins down the byte layout of the in-game record and the helpers that read and write it: box
 * score counters, play log entries, play texts, the league lookup for a team code, and the
 * bookkeeping of who has entered the game. Expected values are mostly literal bytes and offsets,
 * so a changed field order, stride or bit packing shows up here. Tests of a single helper work on
 * a zeroed record, while those that need leagues or a program state allocate the game over the
 * fixture universe.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "main/engine/gamerec.h"
#include "main/engine/gamesetup.h"
#include "tests/main/engine/engine_fixture.h"

namespace vb {
namespace {

// Zero is a meaningful start, not just a tidy one: an appearance byte of 0 marks a player who has
// not entered the game, and record_player_in_game depends on that.
std::unique_ptr<GameState> zero_game() {
    auto g = std::make_unique<GameState>();
    std::memset(g.get(), 0, sizeof *g);
    return g;
}

struct Landmark {
    const char* what;
    std::size_t offset;
    std::size_t expected;
};

// A counter is a row of 40 bytes, one per player, and side 1 starts 2680 bytes after side 0, which
// is only 67 rows. Rows 67 to 72 of side 0 therefore share their bytes with rows 0 to 5 of side 1.
// A pair takes two rows, with two adjacent bytes per player: player 39 against right-handers is 39
// * 2 + 1 = 79 bytes into the pair.
TEST(GameRecord, BoxScoreOverlayLandmarks) {
    const Landmark cases[] = {
        {"side 0 counter 67 of player 0 is side 1 counter 0", box_counter_offset(0, 67, 0), box_counter_offset(1, 0, 0)},
        {"side 0 counter 72 of player 39 is side 1 counter 5", box_counter_offset(0, 72, 39), box_counter_offset(1, 5, 39)},
        {"side 0 double plays induced", box_counter_offset(0, BOX_DOUBLE_PLAYS_INDUCED, 0), 2680},
        {"side 0 condition at the end", box_counter_offset(0, BOX_CONDITION, 0), 240},
        {"side 1 at bats, player 39 against right-handers", box_pair_offset(1, BOX_AT_BATS, 39, 1), 2680 + 480 + 79},
        {"side 1 last counter byte", box_counter_offset(1, BOX_AIR_ALLOWED_OPPOSITE, 39), 5599},
        {"side 0 innings pitched", box_counter_offset(0, BOX_INNINGS_PITCHED, 0), 1880},
        {"side 0 batters faced", box_pair_offset(0, BOX_BATTERS_FACED, 0, 0), 2000},
        {"side 0 balks", box_counter_offset(0, BOX_BALKS, 0), 2560},
        {"side 0 putouts", box_pair_offset(0, BOX_PUTOUTS, 0, 0), 1440},
    };
    for (const auto& c : cases) EXPECT_EQ(c.offset, c.expected) << c.what;

    // The same overlap seen through the accessors: a write under one name must be readable under
    // the other. The line score also lies over the counters, with entry 5 of the home hits at byte
    // 40 * 3 + 5 = 125.
    auto g = zero_game();
    box_counter(*g, 0, BOX_DOUBLE_PLAYS_INDUCED, 0) = 7;
    EXPECT_EQ(box_counter(*g, 1, 0, 0), 7);
    line_score(*g, LINE_HOME_HITS, 5) = 9;
    EXPECT_EQ(box_counter(*g, 0, 3, 5), 9);
    EXPECT_EQ(bytes_of(*g)[40 * 3 + 5], 9);
}

// Counters are single bytes, so 255 plus one gives 0. The bytes on either side, the same player's
// other hand and the next player's first, must not receive a carry.
TEST(GameRecord, CountersWrapAt256) {
    auto g = zero_game();
    box_pair(*g, 1, BOX_HITS, 3, 1) = 255;
    count_box_pair(*g, 1, BOX_HITS, 3, 1);
    EXPECT_EQ(box_pair(*g, 1, BOX_HITS, 3, 1), 0);
    EXPECT_EQ(box_pair(*g, 1, BOX_HITS, 3, 0), 0);
    EXPECT_EQ(box_pair(*g, 1, BOX_HITS, 4, 0), 0);
}

// Player numbers share their bytes with small fields: pitcher 39 on side 1 packs to 79, and batter
// 38 with 2 outs to 154. A runner byte holds the advance in the top two bits and the player in the
// low six, so runner 17 advancing 3 is 0xC0 | 17. An empty base is 255, which keeps it distinct
// from player 0.
TEST(GameRecord, PlayLogEntryBits) {
    PlayLogEntry e{};
    set_log_side_pitcher(e, 1, 39);
    set_log_outs_batter(e, 2, 38);
    set_log_code(e, PLAY_HIT_BY_PITCH);
    set_log_runner(e, 1, 17, 3);
    clear_log_runner(e, 2);
    set_log_runner(e, 3, 0, 1);
    EXPECT_EQ(e.b[0], 39 * 2 + 1);
    EXPECT_EQ(e.b[1], 38 * 4 + 2);
    EXPECT_EQ(e.b[2], 96);
    EXPECT_EQ(e.b[3], 0xC0 | 17);
    EXPECT_EQ(e.b[4], 255);
    EXPECT_EQ(e.b[5], 0x40);
    EXPECT_EQ(log_side(e), 1);
    EXPECT_EQ(log_pitcher(e), 39);
    EXPECT_EQ(log_outs(e), 2);
    EXPECT_EQ(log_batter(e), 38);
    EXPECT_EQ(log_runner(e, 1), 17);
    EXPECT_EQ(log_runner_advance(e, 1), 3);
    EXPECT_TRUE(log_base_empty(e, 2));
    EXPECT_EQ(log_runner_advance(e, 3), 1);
}

// In the sums, the second term is the fielding position less one: 5 is the shortstop, 0 the
// pitcher, 8 the right fielder. Codes without a text, such as 83 and -1, must give an empty
// string.
TEST(GameRecord, PlayTexts) {
    for (std::size_t i = 0; i < PLAY_TEXTS.size(); ++i) EXPECT_FALSE(PLAY_TEXTS[i].empty()) << i;
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {0, " balks"},
        {11, " strikes out"},
        {37 + 5, " grounds to short"},
        {46 + 0, " pops to the pitcher"},
        {64 + 8, " flies to right"},
        {76, " strikes out"},
        {82, " hits into a fielder's choice"},
        {96, " is hit by the pitch"},
        {83, ""},
        {-1, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(play_code_text(c.code), c.text) << c.code;
    EXPECT_EQ(PLAY_TEXTS[TEXT_BOTTOM_OF_THE], "Bottom of the ");
    EXPECT_EQ(PLAY_TEXTS[TEXT_PITCHING], " pitching,");
    EXPECT_EQ(PLAY_TEXTS[TEXT_AT_1ST], " at 1st.");
    EXPECT_EQ(PLAY_TEXTS[TEXT_GOING_FOR_3RD], "going for 3rd");
}

TEST(GameRecord, GameTeamLeagues) {
    const struct {
        u8 code;
        bool league_b;
    } cases[] = {{0x05, false}, {0x25, true}, {ALL_STAR_TEAM_A, false}, {ALL_STAR_TEAM_B, true}};
    // The cast makes a failure print the code as a number instead of a character.
    for (const auto& c : cases) EXPECT_EQ(game_team_in_league_b(c.code), c.league_b) << int(c.code);

    ProgramState ps;
    ps.universe = enginetest::make_fixture_universe();
    allocate_game_state(ps, 6, 0);
    ps.game->home_code = 0x22;
    ps.game->visitor_code = 0x03;
    select_game_team_buffers(ps);
    EXPECT_EQ(ps.home_league, &ps.universe->league[1]);
    EXPECT_EQ(ps.visiting_league, &ps.universe->league[0]);
}

// The appearance byte holds the batting slot in the low four bits and the order of entry at that
// slot in the high four, so 0x22 is the second player at slot 2. Position 255 means the one the
// lineup gives the slot; slot 255 means the slot is to be worked out, with position 0 leading to
// slot 9.
TEST(GameRecord, RecordPlayerInGame) {
    auto g = zero_game();
    const u8 positions[9] = {6, 4, 3, 2, 9, 7, 8, 1, 5};
    std::memcpy(g->lineup_position[0], positions, 9);

    record_player_in_game(*g, 0, 10, 2, 255, false);  // the starter of slot 2 at its own position
    EXPECT_EQ(g->appearance[0][10], 0x12);
    EXPECT_EQ(g->position_played[0][10], 3);
    record_player_in_game(*g, 0, 11, 2, 255, true);  // a pinch hitter for him
    EXPECT_EQ(g->appearance[0][11], 0x22);
    EXPECT_EQ(g->position_played[0][11], PLAYED_PINCH);
    record_player_in_game(*g, 0, 11, 5, 7, false);  // already recorded: unchanged
    EXPECT_EQ(g->appearance[0][11], 0x22);
    record_player_in_game(*g, 0, 20, 255, 0, false);  // a pitcher out of the order
    EXPECT_EQ(g->appearance[0][20], 0x19);
    EXPECT_EQ(g->position_played[0][20], 0);
    // Position 8 stands at index 6 of the lineup, hence 0x16.
    record_player_in_game(*g, 0, 21, 255, 8, false);  // slot found by position
    EXPECT_EQ(g->appearance[0][21], 0x16);
    record_player_in_game(*g, 0, 255, 0, 255, false);  // no player: nothing
    EXPECT_EQ(g->appearance[0][0], 0);

    // The order of entry stops below 15.
    for (int p = 22; p < 40; ++p) record_player_in_game(*g, 1, p, 9, 0, false);
    // Player 22 enters first and player 35 fourteenth, giving 14 * 16 + 9 = 0xE9. Player 36 would
    // be fifteenth, so his byte stays 0.
    EXPECT_EQ(g->appearance[1][22], 0x19);
    EXPECT_EQ(g->appearance[1][35], 0xE9);
    EXPECT_EQ(g->appearance[1][36], 0);
}

// The order of entry is one above the highest order already at the slot,
// whatever the other players' bytes hold: checked against a plain count over
// scattered bytes of every slot and order, on both sides.
TEST(GameRecord, RecordPlayerInGameTakesTheHighestOrderAtTheSlot) {
    // The fixed seed makes a failing round repeatable. The bytes come from bits 16 to 23 because
    // the low bits of such a generator repeat after short periods.
    std::uint32_t seed = 12345;
    const auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<u8>(seed >> 16);
    };
    for (int round = 0; round < 200; ++round) {
        auto g = zero_game();
        const int side = round % 2;
        const int player = next() % TEAM_PLAYERS;
        for (int p = 0; p < TEAM_PLAYERS; ++p) {
            // About a third of the players not yet in.
            g->appearance[side][p] = p == player || next() % 3 == 0 ? 0 : next();
        }
        const int slot = round % 16;
        int highest = 0;
        for (int p = 0; p < TEAM_PLAYERS; ++p) {
            const u8 a = g->appearance[side][p];
            if (a != 0 && (a & 0x0F) == slot) highest = std::max(highest, a >> 4);
        }
        record_player_in_game(*g, side, player, slot, 3, false);
        // With a highest order of 3 at slot 5 the result is 5 + 16 * 4 = 0x45; with 14 or 15 there
        // is no order left and the byte stays 0.
        const u8 expected = highest + 1 < 15 ? static_cast<u8>(slot + 16 * (highest + 1)) : 0;
        EXPECT_EQ(g->appearance[side][player], expected) << "round " << round;
    }
}

TEST(GameRecord, ResetLineupFlagsLeavesOtherBytes) {
    ProgramState ps;
    ps.universe = enginetest::make_fixture_universe();
    GameState& g = allocate_game_state(ps, 6, 0);
    u8* b = bytes_of(g);
    // A nonzero pattern over the whole record exposes both stray writes and flags that were not
    // cleared before being set.
    for (std::size_t i = 0; i < sizeof g; ++i) b[i] = static_cast<u8>(i * 13 + 5);
    for (int side = 0; side < 2; ++side) {
        for (int s = 0; s < 9; ++s) {
            g.batting_order[side][s] = static_cast<u8>(s + 10 * side);
            g.lineup_position[side][s] = static_cast<u8>(s + 1);  // with the designated hitter
        }
        g.current_pitcher[side] = static_cast<u8>(30 + side);
    }
    // An empty slot must be skipped: it takes out player 14, leaving side 1 with eight batters and
    // the pitcher, 9 in all against 10 on side 0.
    g.batting_order[1][4] = NO_PLAYER;
    const auto before = std::make_unique<GameState>(g);

    reset_game_lineup_flags(ps);

    const u8* a = bytes_of(*before);
    for (std::size_t i = 0; i < sizeof g; ++i) {
        // Only the bytes from used up to, but not including, pitcher_of_record may change.
        if (i >= offsetof(GameState, used) && i < offsetof(GameState, pitcher_of_record)) continue;
        ASSERT_EQ(b[i], a[i]) << "byte " << i;
    }
    for (int side = 0; side < 2; ++side) {
        int used = 0;
        for (int p = 0; p < 40; ++p) used += g.used[side][p];
        EXPECT_EQ(used, side == 0 ? 10 : 9);
        EXPECT_EQ(g.appearance[side][30 + side], 0x19);
        EXPECT_EQ(g.position_played[side][30 + side], 0);
    }
    // Player 3 bats in slot 3 as the first to enter there, and his position comes from the lineup,
    // 3 + 1 = 4.
    EXPECT_EQ(g.appearance[0][3], 0x13);
    EXPECT_EQ(g.position_played[0][3], 4);
    EXPECT_EQ(g.used[1][14], 0);
}

}  // namespace
}  // namespace vb
