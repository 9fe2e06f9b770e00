/*
 * Checks the trade rules directly on two team records, without screens or files. A choice lists up
 * to three slots a team gives away, with 255 for an unused entry. order_trade_choice sorts it,
 * check_trade_limits judges the resulting rosters, and execute_trade then moves the players in
 * both records. The tests follow that order and count afterwards that nobody was lost or doubled.
 */
#include "main/roster/trades.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "generic/rosters.h"

namespace vb {
namespace {

// A team of `batters` batters (slots 0..) and `pitchers` pitchers after
// them, named by team and slot, with its code in every player.
std::unique_ptr<TeamRecord> team(u8 code, int batters, int pitchers) {
    auto t = std::make_unique<TeamRecord>();
    make_new_team(*t);
    t->team_code = code;
    int slot = 0;
    for (int k = 0; k < batters + pitchers; ++k, ++slot) {
        PlayerRecord p{};
        p.position = static_cast<u8>(k < batters ? 1 + k % 8 : POS_P);
        clear_player_record(p);
        // The name keeps the original code and slot in decimal, so a player can be traced after a
        // move: code 0x22, slot 21 becomes "T34P21".
        p.last_name.set("T" + std::to_string(code) + "P" + std::to_string(slot));
        for (PlayerBlock& b : t->block) b.player[slot] = p;
    }
    set_players_team_code(*t);
    return t;
}

TradeChoice choice(u8 a = 255, u8 b = 255, u8 c = 255) { return {a, b, c}; }

TEST(TradeLimits, RefuseTooManyBattersOrPitchersInTheirOrder) {
    struct Case {
        const char* what;
        int a_batters, a_pitchers, b_batters, b_pitchers;
        TradeChoice a, b;  // slots: batters from 0, pitchers after the batters
        TradeLimit expected;
    };
    // A team may hold 24 batters and 16 pitchers, counted after the exchange: 24 - 1 + 1 passes,
    // 24 + 1 does not. When several limits break, the first team's batters are reported first,
    // then its pitchers, then the second team. In the case with choices 0 and 24, the first team
    // would reach 17 pitchers and the second 25 batters, and the pitchers are named.
    const Case cases[] = {
        {"batter for batter at the limit", 24, 16, 24, 16, choice(0), choice(0), TradeLimit::ok},
        {"first team gets a 25th batter", 24, 10, 20, 10, choice(), choice(0), TradeLimit::too_many_batters},
        {"first team gets a 17th pitcher", 20, 16, 20, 10, choice(), choice(20), TradeLimit::too_many_pitchers},
        {"second team gets a 25th batter", 20, 10, 24, 10, choice(0), choice(), TradeLimit::too_many_batters},
        {"second team gets a 17th pitcher", 20, 10, 20, 16, choice(20), choice(), TradeLimit::too_many_pitchers},
        {"first team's batters before its pitchers", 24, 16, 20, 10, choice(), choice(20, 0),
         TradeLimit::too_many_batters},
        {"first team's pitchers before the second's batters", 20, 16, 24, 10, choice(0), choice(24),
         TradeLimit::too_many_pitchers},
        {"pitcher for batter into a full pitching staff", 20, 16, 20, 10, choice(0), choice(20),
         TradeLimit::too_many_pitchers},
        {"24 batters may take one for one of theirs", 24, 10, 20, 10, choice(0), choice(1), TradeLimit::ok},
        {"three for three", 20, 10, 20, 10, choice(20, 0, 1), choice(20, 0, 1), TradeLimit::ok},
    };
    for (const Case& c : cases) {
        auto a = team(1, c.a_batters, c.a_pitchers);
        auto b = team(2, c.b_batters, c.b_pitchers);
        EXPECT_EQ(check_trade_limits(*a, *b, c.a, c.b), c.expected) << c.what;
    }
}

TEST(TradeLimits, BlanksLeftBehindCountSoTheyNeverPileUpPastTheLimits) {
    // The first team gives a batter away and keeps a blank in his slot; with
    // 24 batters it can then take no other batter until the blank is gone.
    auto a = team(1, 24, 16);
    auto b = team(2, 20, 10);
    ASSERT_EQ(check_trade_limits(*a, *b, choice(0), choice()), TradeLimit::ok);
    ASSERT_TRUE(execute_trade(*a, *b, choice(0), choice()));
    EXPECT_EQ(a->block[BLOCK_HISTORICAL].player[0].last_name.str(), "EMPTY");
    // The team has 23 batters and one blank, which still counts as 24, so one more would make 25.
    EXPECT_EQ(check_trade_limits(*a, *b, choice(), choice(1)), TradeLimit::too_many_batters);
    // A full team (40 slots) cannot take a player it would have no slot for.
    auto full = team(3, 24, 16);
    auto other = team(4, 20, 10);
    // Slot 20 of the other team is its first pitcher, and 16 + 1 is over the limit. The two limits
    // add up to the 40 slots, so a team within them has room for its players.
    EXPECT_NE(check_trade_limits(*full, *other, choice(0), choice(20)), TradeLimit::ok);
}

TEST(Trade, EveryPlayerCarriesHisNewTeamsCode) {
    auto a = team(1, 20, 10);
    auto b = team(0x22, 20, 10);
    // Pitcher for pitcher, batter for a pitcher, and one batter one way.
    TradeChoice ca = choice(20, 0, 1);
    TradeChoice cb = choice(21, 22);
    // Sorting comes before the check and the trade, because entries at the same index are
    // exchanged for each other: slot 20 for 21, slot 0 for 22, and slot 1 for nobody.
    order_trade_choice(*a, ca);
    order_trade_choice(*b, cb);
    ASSERT_EQ(check_trade_limits(*a, *b, ca, cb), TradeLimit::ok);
    ASSERT_TRUE(execute_trade(*a, *b, ca, cb));
    for (const auto* t : {a.get(), b.get()})
        for (const PlayerBlock& blk : t->block)
            for (const PlayerRecord& p : blk.player)
                if (player_slot_used(p)) {
                    EXPECT_EQ(p.team_code, t->team_code) << p.last_name.str();
                }
    auto has = [](const TeamRecord& t, const std::string& name) {
        for (const PlayerRecord& p : t.block[BLOCK_HISTORICAL].player)
            if (p.last_name.str() == name) return true;
        return false;
    };
    for (const char* moved : {"T1P20", "T1P0", "T1P1"}) EXPECT_TRUE(has(*b, moved)) << moved;
    for (const char* moved : {"T34P21", "T34P22"}) EXPECT_TRUE(has(*a, moved)) << moved;
    // Every player is somewhere, once.
    int named = 0;
    for (const auto* t : {a.get(), b.get()})
        for (const PlayerRecord& p : t->block[BLOCK_HISTORICAL].player)
            named += player_slot_used(p) && p.last_name.str() != "EMPTY";
    // Two teams of 30 make 60. The blank left by the uneven trade is named "EMPTY" and is not
    // counted.
    EXPECT_EQ(named, 60);
}

TEST(Trade, ChosenListsPutPitchersFirstAndCloseTheirGaps) {
    auto t = team(1, 20, 10);
    struct Case {
        TradeChoice in, out;
    };
    // Slots 20 and up are pitchers here. Within each group the chosen order is kept: 20, 3, 21
    // becomes 20, 21, 3. Unused entries move to the end.
    for (const Case& c : {Case{choice(255, 3, 255), choice(3)}, Case{choice(3, 21), choice(21, 3)},
                          Case{choice(3, 255, 21), choice(21, 3)}, Case{choice(20, 3, 21), choice(20, 21, 3)}}) {
        TradeChoice x = c.in;
        order_trade_choice(*t, x);
        EXPECT_EQ(x, c.out);
    }
}

}  // namespace
}  // namespace vb
