/*
 * Checks how sync_dh_lineups derives one lineup set of a team from the other. Set 1 is the one
 * with the designated hitter and set 0 the one without; the rule of the team's league decides
 * which is the source and which is overwritten. Each test fills the source by hand, calls the
 * function and reads the other set, for both values of the middle index h. The fixture empties
 * both sets first, so places a test doesn't fill count as free.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "main/engine/dhsets.h"
#include "main/engine/lineup.h"
#include "tests/main/engine/engine_fixture.h"

namespace vb {
namespace {

using enginetest::fixture_team;
using enginetest::shape_of;

// Team in the second league (with the designated hitter) whose set 1 is laid
// out by hand.
struct DhFixture {
    std::unique_ptr<UniverseRecord> universe = enginetest::make_fixture_universe();
    std::unique_ptr<TeamRecord> team = fixture_team(shape_of(14, 10, 1990, 1));
    DhFixture() {
        // sizeof covers the whole member array, so one call blanks both sets.
        std::memset(team->batting_order, NO_PLAYER, sizeof team->batting_order);
        std::memset(team->positions, 0, sizeof team->positions);
        std::memset(team->bench, NO_PLAYER, sizeof team->bench);
    }
};

TEST(DhSets, FormerDesignatedHitterSitsOnTheLastBenchPlace) {
    DhFixture f;
    TeamRecord& t = *f.team;
    const u8 positions[9] = {8, 6, 9, 3, 7, 2, 4, 5, 1};
    for (int h = 0; h < 2; ++h) {
        for (int s = 0; s < 9; ++s) {
            t.batting_order[1][h][s] = static_cast<u8>(s);
            t.positions[1][h][s] = positions[s];
        }
        for (int b = 0; b < 5; ++b) t.bench[1][h][b] = static_cast<u8>(9 + b);
    }
    sync_dh_lineups(*f.universe, t);
    for (int h = 0; h < 2; ++h) {
        // Player 2 holds position 9, the designated hitter's, and drops out. Players 3 to 8 move
        // up one turn with their positions, and the last turn is left empty with position 0, the
        // pitcher's.
        const u8 order[9] = {0, 1, 3, 4, 5, 6, 7, 8, NO_PLAYER};
        const u8 pos[9] = {8, 6, 3, 7, 2, 4, 5, 1, 0};
        EXPECT_EQ(std::memcmp(t.batting_order[0][h], order, 9), 0);
        EXPECT_EQ(std::memcmp(t.positions[0][h], pos, 9), 0);
        // Places 0 to 4 are taken and 5 is free, yet the former hitter goes to 6, the last place.
        EXPECT_EQ(t.bench[0][h][6], 2);
        EXPECT_EQ(t.bench[0][h][0], 9);
        // The set of the team's own rule is left as it was.
        EXPECT_EQ(t.batting_order[1][h][2], 2);
    }
}

TEST(DhSets, BestBenchHitterBecomesTheDesignatedHitter) {
    DhFixture f;
    f.universe->league[1].designated_hitter = 0;  // the team's own set is the one without
    TeamRecord& t = *f.team;
    const u8 positions[9] = {8, 6, 5, 3, 7, 2, 4, 1, 0};
    for (int h = 0; h < 2; ++h) {
        for (int s = 0; s < 8; ++s) {
            t.batting_order[0][h][s] = static_cast<u8>(s);
            t.positions[0][h][s] = positions[s];
        }
        t.positions[0][h][8] = 0;
    }
    // Bench place 0 empty, then three hitters; 11 hits best against left-handers.
    for (int h = 0; h < 2; ++h) {
        // With place 0 empty, the search has to go past a gap instead of stopping there.
        t.bench[0][h][1] = 10;
        t.bench[0][h][2] = 11;
        t.bench[0][h][3] = 12;
    }
    auto& hist = t.block[BLOCK_HISTORICAL].player;
    // The index of hits goes with h: by hits[0] player 11 leads with 90, by hits[1] player 10
    // leads with 200, so the two lineups must choose differently.
    hist[10].hits[0] = 10;
    hist[11].hits[0] = 90;
    hist[12].hits[0] = 50;
    hist[10].hits[1] = 200;
    hist[11].hits[1] = 10;
    hist[12].hits[1] = 10;
    sync_dh_lineups(*f.universe, t);
    EXPECT_EQ(t.batting_order[1][0][8], 11);
    EXPECT_EQ(t.batting_order[1][1][8], 10);
    for (int h = 0; h < 2; ++h) {
        EXPECT_EQ(t.positions[1][h][8], POS_DH);
        EXPECT_EQ(t.bench[1][h][6], NO_PLAYER);
        EXPECT_EQ(t.bench[1][h][0], NO_PLAYER);
    }
    // Taking 11 out of place 2 moves 12 up from place 3, while the gap at place 0 stays where it
    // was.
    EXPECT_EQ(t.bench[1][0][2], 12);

    // An empty bench leaves the place empty.
    std::memset(t.bench[0], NO_PLAYER, sizeof t.bench[0]);
    // The second call works on a set that already names a hitter, so it also shows that the old
    // choice is cleared and not kept.
    sync_dh_lineups(*f.universe, t);
    for (int h = 0; h < 2; ++h) {
        EXPECT_EQ(t.batting_order[1][h][8], NO_PLAYER);
        EXPECT_EQ(t.positions[1][h][8], POS_DH);
    }
}

TEST(DhSets, OrderWithoutDesignatedHitterIsCopiedAndThePitchersTurnEmptied) {
    // A set of the designated-hitter rule that has no designated hitter (the
    // pitcher bats eighth): copied as it is, with the pitcher's turn empty.
    DhFixture f;
    TeamRecord& t = *f.team;
    const u8 positions[9] = {8, 6, 5, 3, 7, 2, 4, 0, 1};
    for (int h = 0; h < 2; ++h) {
        for (int s = 0; s < 9; ++s) {
            // Player 20 stands in the pitcher's turn, eighth in the order, where position 0 marks
            // it.
            t.batting_order[1][h][s] = static_cast<u8>(s == 7 ? 20 : s);
            t.positions[1][h][s] = positions[s];
        }
        t.bench[1][h][6] = 12;
    }
    sync_dh_lineups(*f.universe, t);
    for (int h = 0; h < 2; ++h) {
        EXPECT_EQ(std::memcmp(t.positions[0][h], positions, 9), 0);
        // The turn is found by its position and not by its place: the eighth is emptied, and
        // player 8 stays ninth.
        EXPECT_EQ(t.batting_order[0][h][7], NO_PLAYER);
        EXPECT_EQ(t.batting_order[0][h][8], 8);
        EXPECT_EQ(t.bench[0][h][6], 12);
    }
}

TEST(DhSets, EqualAveragesGoToTheEarliestBenchPlace) {
    DhFixture f;
    f.universe->league[1].designated_hitter = 0;
    TeamRecord& t = *f.team;
    for (int h = 0; h < 2; ++h) {
        for (int s = 0; s < 8; ++s) {
            t.batting_order[0][h][s] = static_cast<u8>(s);
            t.positions[0][h][s] = static_cast<u8>(s + 1);
        }
        // Places 4 to 6 stay empty, as the fixture left them.
        for (int b = 0; b < 4; ++b) t.bench[0][h][b] = static_cast<u8>(13 - b);  // 13, 12, 11, 10
    }
    auto& hist = t.block[BLOCK_HISTORICAL].player;
    for (int p = 10; p <= 13; ++p) {
        for (int s = 0; s < 2; ++s) {
            hist[p].at_bats[s] = 100;
            // Player 13 bats .200 and the other three .300, so the first place on the bench
            // doesn't win by itself.
            hist[p].hits[s] = p == 13 ? 20 : 30;
        }
    }
    sync_dh_lineups(*f.universe, t);
    for (int h = 0; h < 2; ++h) {
        EXPECT_EQ(t.batting_order[1][h][8], 12) << h;  // 12 and 11 bat .300, 12 sits first
        // A later equal average must not displace an earlier one. With 12 gone from place 1,
        // players 11 and 10 each move up one place and keep their order.
        const u8 bench[7] = {13, 11, 10, NO_PLAYER, NO_PLAYER, NO_PLAYER, NO_PLAYER};
        EXPECT_EQ(std::memcmp(t.bench[1][h], bench, 7), 0) << h;
    }
}

}  // namespace
}  // namespace vb
