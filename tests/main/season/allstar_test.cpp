#include "main/season/allstar.h"

#include <gtest/gtest.h>

#include <memory>

namespace vb {
namespace {

PlayerRecord batter(const char* name, int position, int at_bats, int hits, int home_runs) {
    PlayerRecord p{};
    p.last_name.set(name);
    p.position = static_cast<u8>(position);
    p.at_bats[0] = static_cast<std::uint32_t>(at_bats / 2);
    p.at_bats[1] = static_cast<std::uint32_t>(at_bats - at_bats / 2);
    p.hits[0] = static_cast<std::uint32_t>(hits / 2);
    p.hits[1] = static_cast<std::uint32_t>(hits - hits / 2);
    p.home_runs[0] = static_cast<std::uint32_t>(home_runs);
    p.walks[0] = 50;
    p.arm = 6;
    p.range = 6;
    return p;
}

TEST(AllStars, ValuesStayInTheirRange) {
    EXPECT_EQ(all_star_value(PlayerRecord{}), 0);
    const PlayerRecord weak = batter("WEAK", 3, 10, 1, 0);
    EXPECT_EQ(all_star_value(weak), 109);
    PlayerRecord great = batter("GREAT", 3, 600, 250, 60);
    great.stolen_bases = 90;
    great.runs = 120;
    EXPECT_EQ(all_star_value(great), 9999);
    // A part-time second baseman: the fielding bonus, less the share over
    // 22, scaled by his 70 plate appearances of 550.
    PlayerRecord glove = batter("GLOVE", 4, 20, 2, 0);
    glove.arm = 12;
    glove.range = 12;
    // slugging 100 + on-base 742 + 200 + 200 - 100 = 1142; x 70 / 550.
    EXPECT_EQ(all_star_value(glove), 145);
}

TEST(AllStars, BetterPlayersTakeThePlacesOfTheirPosition) {
    auto stars = std::make_unique<TeamRecord>();
    lay_out_all_star_template(*stars);
    EXPECT_EQ(stars->block[0].player[10].position, 1);
    EXPECT_EQ(stars->block[4].player[24].position, 7);
    EXPECT_EQ(stars->block[2].player[4].endurance.get(), 9);
    EXPECT_EQ(stars->block[2].player[5].endurance.get(), 1);

    auto team = std::make_unique<TeamRecord>();
    // Two shortstops (position 5): each empty place goes to the first
    // compatible candidate, the later place on a tie; a weaker candidate
    // with no more at bats does not push out a better occupant.
    const PlayerRecord a = batter("ALPHA", 5, 550, 180, 20);
    const PlayerRecord b = batter("BRAVO", 5, 550, 150, 5);
    for (int blk = 0; blk < 5; ++blk) {
        team->block[blk].player[0] = a;
        team->block[blk].player[1] = b;
    }
    select_all_stars(0, *stars, *team, true);
    // Places 14 and 22 are the two shortstop places.
    EXPECT_EQ(stars->block[0].player[14].last_name.str() + stars->block[0].player[22].last_name.str(), "BRAVOALPHA");
    EXPECT_EQ(stars->block[3].player[22].team_code, ALL_STAR_SECOND_LEAGUE);
    // A pitcher with few starts never takes a starter's place.
    PlayerRecord reliever{};
    reliever.last_name.set("RELIEF");
    reliever.endurance = 2;
    reliever.saves = 30;
    reliever.innings = 700;
    EXPECT_FALSE(all_star_compatible(reliever, stars->block[0].player[0]));
    EXPECT_TRUE(all_star_compatible(reliever, stars->block[0].player[7]));
}

}  // namespace
}  // namespace vb
