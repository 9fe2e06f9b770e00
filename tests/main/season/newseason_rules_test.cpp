/*
 * Checks the rules behind the new-season choice on universes that make_universe builds from the
 * division sizes of two leagues. One table sends alignments through kind_available,
 * initial_new_season_choice and set_kind_defaults; a second sends play-off slot layouts through
 * new_season_valid. The remaining tests cover series lengths derived from the filled slots,
 * validity of the other kinds, the all-star question and the step buttons. A setting is compared
 * as a value with its low and high bound, so a changed range fails as surely as a changed default.
 */
#include "main/season/newseason_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "season_fixtures.h"

namespace vb::season_test {
namespace {

// An expected ChoiceValue. Where low equals high the setting is fixed, and three zeros stand for a
// round that is not played.
struct V {
    int value, low, high;
};

// Games, L1, L2, L3 of a kind's defaults.
struct Defaults {
    // The tables fill these by position, so the order must stay in step with games, first_round,
    // league_series and final_round in the test body.
    V games, l1, l2, l3;
};

// The arrays a and b hold the division sizes of the first and second league, with 0 for a division
// that does not exist. Five kinds are tested for availability but only four for defaults, because
// kind 4, play-offs only, starts cleared and has its own test.
struct AlignmentCase {
    const char* name;
    std::array<int, 3> a, b;
    bool gm_challenge;
    std::array<bool, 5> available;
    int first_kind;  // the kind the new-season screen starts with (255 none)
    std::array<Defaults, 4> defaults;  // kinds 0..3
};

void expect_value(const ChoiceValue& v, const V& e, const char* what) {
    EXPECT_EQ(v.value, e.value) << what;
    EXPECT_EQ(v.low, e.low) << what;
    EXPECT_EQ(v.high, e.high) << what;
}

// One run per alignment, so a failure names the row it came from.
class KindsOfAlignment : public ::testing::TestWithParam<AlignmentCase> {};

TEST_P(KindsOfAlignment, AvailableKindsAndTheirDefaults) {
    const auto& c = GetParam();
    auto u = make_universe({c.a[0], c.a[1], c.a[2]}, {c.b[0], c.b[1], c.b[2]});
    // Set after building, since make_universe takes division sizes only.
    u->gm_challenge = c.gm_challenge ? 1 : 0;
    for (int kind = 0; kind < 5; ++kind) EXPECT_EQ(kind_available(*u, kind), c.available[kind]) << "kind " << kind;
    // One past the last kind must be refused as well.
    EXPECT_FALSE(kind_available(*u, 5));
    const NewSeasonChoice initial = initial_new_season_choice(*u);
    EXPECT_EQ(initial.kind, c.first_kind);
    // The play-off slots start empty whatever the first kind is, even when no kind is available
    // and it is 255.
    for (const auto& league : initial.playoff_slots) {
        for (u8 slot : league) EXPECT_EQ(slot, NO_TEAM);
    }
    // Defaults are checked for unavailable kinds too: the ThirteenTeams row expects 81 games for
    // kind 1 although that kind is not offered. set_kind_defaults therefore must not depend on
    // kind_available.
    for (int kind = 0; kind < 4; ++kind) {
        // A fresh choice for each kind keeps values of the previous one from hiding a field that
        // was not set.
        NewSeasonChoice choice;
        set_kind_defaults(*u, kind, choice);
        SCOPED_TRACE("kind " + std::to_string(kind));
        expect_value(choice.games, c.defaults[kind].games, "games");
        expect_value(choice.first_round, c.defaults[kind].l1, "L1");
        expect_value(choice.league_series, c.defaults[kind].l2, "L2");
        expect_value(choice.final_round, c.defaults[kind].l3, "L3");
    }
}

// The tables below are built from these triples. G162 and G81 cannot be changed by the user, while
// GN starts at 162 and may go down to 1.
constexpr V F0{0, 0, 0};
constexpr V L5{5, 1, 9};
constexpr V L7{7, 1, 9};
constexpr V G162{162, 162, 162};
constexpr V G81{81, 81, 81};
constexpr V GN{162, 1, 162};

// In the round-robin entries the starting number is half the maximum, rounded down: 10 gives 5, 8
// gives 4, 5 gives 2. Kind 0 keeps 7-game league and final series even for a single league, where
// kinds 1 to 3 drop to zero. The last argument turns the row name into the test name, so names
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, KindsOfAlignment,
    ::testing::Values(
        // Both leagues 5-4-5: every kind; a round robin of 14 teams offers
        // at most 10 games a pair (162 / 13 = 12, capped), 5 to start.
        AlignmentCase{"FiveFourFive", {5, 4, 5}, {5, 4, 5}, false, {true, true, true, true, true}, 0,
                      {{{G162, L5, L7, L7}, {G81, L5, L7, L7}, {{5, 1, 10}, L5, L7, L7}, {GN, L5, L7, L7}}}},
        AlignmentCase{"SevenSevenAndSixSix", {7, 7, 0}, {6, 6, 0}, false, {true, true, true, true, true}, 0,
                      {{{G162, F0, L7, L7}, {G81, F0, L7, L7}, {{5, 1, 10}, F0, L7, L7}, {GN, F0, L7, L7}}}},
        // 13 teams: neither the 81-game nor the generated kind; no prebuilt row.
        AlignmentCase{"ThirteenTeams", {7, 6, 0}, {7, 6, 0}, false, {false, false, true, false, true}, 2,
                      {{{G162, F0, L7, L7}, {G81, F0, L7, L7}, {{5, 1, 10}, F0, L7, L7}, {GN, F0, L7, L7}}}},
        // Leagues of 30 and 20 in a GM challenge: no play-offs-only kind;
        // M = 162 / 29 = 5, default 2; the division series only when both
        // leagues have three divisions for the prebuilt kind, when either
        // has for the others.
        AlignmentCase{"BigLeagues", {10, 10, 10}, {10, 10, 0}, true, {false, true, true, true, false}, 1,
                      {{{G162, F0, L7, L7}, {G81, L5, L7, L7}, {{2, 1, 5}, L5, L7, L7}, {GN, L5, L7, L7}}}},
        // One league only: no final; a one-division league has no series.
        AlignmentCase{"OneLeague", {8, 0, 0}, {0, 0, 0}, false, {false, true, true, true, true}, 1,
                      {{{G162, F0, L7, L7}, {G81, F0, F0, F0}, {{5, 1, 10}, F0, F0, F0}, {GN, F0, F0, F0}}}},
        // A league with one team in each of three divisions rules out the
        // generated kinds and the round robin.
        AlignmentCase{"OneTeamDivisions", {1, 1, 1}, {2, 2, 2}, false, {false, false, false, false, true}, 255,
                      {{{G162, L5, L7, L7}, {G81, L5, L7, L7}, {{5, 1, 10}, L5, L7, L7}, {GN, L5, L7, L7}}}},
        AlignmentCase{"SingleTeam", {1, 0, 0}, {0, 0, 0}, false, {false, false, false, false, false}, 255,
                      {{{G162, F0, L7, L7}, {G81, F0, F0, F0}, {{5, 1, 10}, F0, F0, F0}, {GN, F0, F0, F0}}}},
        AlignmentCase{"SecondLeagueOfOne", {4, 0, 0}, {1, 0, 0}, false, {false, false, false, false, true}, 255,
                      {{{G162, F0, L7, L7}, {G81, F0, F0, L7}, {{5, 1, 10}, F0, F0, L7}, {GN, F0, F0, L7}}}},
        // Leagues of 4 and 3 teams: M = 162 / 3 = 54, capped at 10.
        AlignmentCase{"SmallLeagues", {4, 0, 0}, {3, 0, 0}, false, {false, false, true, false, true}, 2,
                      {{{G162, F0, L7, L7}, {G81, F0, F0, L7}, {{5, 1, 10}, F0, F0, L7}, {GN, F0, F0, L7}}}},
        // Leagues of 19 and 20: M = the smaller of 162 / 18 and 162 / 19 = 8,
        // default 4.
        AlignmentCase{"NineteenTeams", {10, 9, 0}, {10, 10, 0}, false, {false, false, true, false, true}, 2,
                      {{{G162, F0, L7, L7}, {G81, F0, L7, L7}, {{4, 1, 8}, F0, L7, L7}, {GN, F0, L7, L7}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NewSeasonChoice, PlayoffsOnlyStartsClearedAndTakesItsLengthsFromTheSlots) {
    auto u = make_universe({5, 4, 5}, {5, 4, 5});
    NewSeasonChoice choice;
    // Fills in nonzero lengths first, so that the zeros expected below show that the second call
    // clears them.
    set_kind_defaults(*u, SCHEDULE_162, choice);
    set_kind_defaults(*u, SCHEDULE_POSTSEASON_ONLY, choice);
    expect_value(choice.games, F0, "games");
    expect_value(choice.first_round, F0, "L1");
    expect_value(choice.league_series, F0, "L2");
    expect_value(choice.final_round, F0, "L3");

    // Each layout starts from a copy of the cleared choice, so the slots of one do not affect the
    // next.
    NewSeasonChoice pennants = choice;
    // A pennant already given leaves only the final to play, so both earlier rounds stay at zero.
    pennants.playoff_slots[0][POST_PENNANT] = 3;
    set_playoff_length_defaults(pennants);
    expect_value(pennants.first_round, F0, "L1");
    expect_value(pennants.league_series, F0, "L2");
    expect_value(pennants.final_round, L7, "L3");

    NewSeasonChoice series = choice;
    // One filled series slot in either league is enough to call for a league series; the division
    // series stays out.
    series.playoff_slots[1][POST_SERIES_A] = 0x21;
    set_playoff_length_defaults(series);
    expect_value(series.first_round, F0, "L1");
    expect_value(series.league_series, L7, "L2");

    NewSeasonChoice seeds = choice;
    // A seed brings in the division series and, after it, the league series.
    seeds.playoff_slots[0][POST_SEED_1] = 1;
    set_playoff_length_defaults(seeds);
    expect_value(seeds.first_round, L5, "L1");
    expect_value(seeds.league_series, L7, "L2");
}

// Entries 0 to 3 are the seeds, 4 and 5 the two league series places and 6 the pennant; the last
// two are empty in every row.
struct SlotsCase {
    const char* name;
    std::array<int, 9> a, b;
    bool valid;
};

class PlayoffSlots : public ::testing::TestWithParam<SlotsCase> {};

TEST_P(PlayoffSlots, ValidOnlyForAPostSeasonThatCanStart) {
    const auto& c = GetParam();
    auto u = make_universe({5, 4, 5}, {5, 4, 5});
    NewSeasonChoice choice;
    choice.kind = SCHEDULE_POSTSEASON_ONLY;
    for (int k = 0; k < 9; ++k) {
        choice.playoff_slots[0][k] = static_cast<u8>(c.a[k]);
        choice.playoff_slots[1][k] = static_cast<u8>(c.b[k]);
    }
    EXPECT_EQ(new_season_valid(*u, SCHEDULE_POSTSEASON_ONLY, choice), c.valid);
    // The same slots are refused in a GM challenge, so for the valid rows this flag alone changes
    // the answer.
    u->gm_challenge = 1;
    EXPECT_FALSE(new_season_valid(*u, SCHEDULE_POSTSEASON_ONLY, choice));
}

// Marks an empty slot in the table; it fits a u8, so the cast in the test keeps it.
constexpr int E = 255;

// Each league needs a complete way to its pennant: the pennant itself, both series places, or four
// seeds. Mixed layouts work when they fit: seeds 1 and 4 play for entry 4, so {1, E, E, 4, E, 2}
// is valid with entry 5 given, but filling entry 4 beside those seeds is not.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayoffSlots,
    ::testing::Values(
        SlotsCase{"PennantsOnly", {E, E, E, E, E, E, 1, E, E}, {E, E, E, E, E, E, 0x22, E, E}, true},
        SlotsCase{"FourSeeds", {1, 2, 3, 4, E, E, E, E, E}, {0x21, 0x22, 0x23, 0x24, E, E, E, E, E}, true},
        SlotsCase{"LeagueSeries", {E, E, E, E, 1, 2, E, E, E}, {E, E, E, E, E, E, 0x21, E, E}, true},
        SlotsCase{"TwoSeedsAndASeriesSlot", {1, E, E, 4, E, 2, E, E, E}, {E, E, E, E, E, E, 0x21, E, E}, true},
        SlotsCase{"SecondLeagueEmpty", {E, E, E, E, E, E, 1, E, E}, {E, E, E, E, E, E, E, E, E}, false},
        SlotsCase{"TeamTwice", {1, 2, 3, 4, E, E, E, E, E}, {E, E, E, E, E, E, 4, E, E}, false},
        SlotsCase{"PennantWithSeeds", {1, 2, 3, 4, E, E, 5, E, E}, {E, E, E, E, E, E, 0x21, E, E}, false},
        SlotsCase{"SeedWithoutPartner", {1, E, E, E, E, 2, E, E, E}, {E, E, E, E, E, E, 0x21, E, E}, false},
        SlotsCase{"TwoSeedsAlone", {1, E, E, 4, E, E, E, E, E}, {E, E, E, E, E, E, 0x21, E, E}, false},
        SlotsCase{"SeriesSlotAlone", {E, E, E, E, 1, E, E, E, E}, {E, E, E, E, E, E, 0x21, E, E}, false},
        SlotsCase{"SeriesSlotBesideItsSeeds", {1, E, E, 4, 2, E, E, E, E}, {E, E, E, E, E, E, 0x21, E, E},
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NewSeasonChoice, ValidityOfTheOtherKinds) {
    auto even = make_universe({7, 7, 0}, {7, 7, 0});
    // A league of 13 teams is enough to rule out kinds 1 and 3, even though the other league has
    // 14.
    auto odd = make_universe({7, 6, 0}, {7, 7, 0});
    auto none = make_universe({0, 0, 0}, {0, 0, 0});
    NewSeasonChoice choice;
    for (int kind : {0, 2}) EXPECT_TRUE(new_season_valid(*odd, kind, choice));
    for (int kind : {1, 3}) {
        EXPECT_TRUE(new_season_valid(*even, kind, choice));
        EXPECT_FALSE(new_season_valid(*odd, kind, choice));
    }
    // Neither the "no kind" value nor a number beyond the kinds is valid, even with an alignment
    // that suits the others.
    EXPECT_FALSE(new_season_valid(*even, NO_SEASON_KIND, choice));
    EXPECT_FALSE(new_season_valid(*even, 7, choice));
    // Without teams even kind 0 is refused.
    EXPECT_FALSE(new_season_valid(*none, 0, choice));
}

TEST(NewSeasonChoice, AllStarQuestion) {
    auto u = make_universe({7, 7, 0}, {7, 7, 0});
    u->league_count = 2;
    for (int kind : {0, 1, 3}) EXPECT_TRUE(all_star_question_applies(*u, kind));
    for (int kind : {2, 4}) EXPECT_FALSE(all_star_question_applies(*u, kind));
    // The teams of the second league are still there, so it is league_count that decides.
    u->league_count = 1;
    EXPECT_FALSE(all_star_question_applies(*u, 0));
}

TEST(NewSeasonChoice, Buttons) {
    // L1 and L2 step through 9, 7, 5, 3, 1 and never reach an even value.
    ChoiceValue length{5, 1, 9};
    // The last step repeats 9: a press at the upper bound leaves the value alone.
    for (int expected : {7, 9, 9}) {
        step_series_length(length, true);
        EXPECT_EQ(length.value, expected);
    }
    for (int expected : {7, 5, 3, 1, 1}) {
        step_series_length(length, false);
        EXPECT_EQ(length.value, expected);
    }
    // With both bounds at zero the button must not bring an unplayed round to life.
    ChoiceValue fixed{0, 0, 0};
    step_series_length(fixed, true);
    EXPECT_EQ(fixed.value, 0);

    ChoiceValue final_length{7, 1, 9};
    step_final_length(final_length, true);
    EXPECT_EQ(final_length.value, 9);
    step_final_length(final_length, true);
    EXPECT_EQ(final_length.value, 9);
    for (int expected : {7, 5, 3, 1, 1}) {
        step_final_length(final_length, false);
        EXPECT_EQ(final_length.value, expected);
    }

    // Games move by one, not two, and stop at both bounds.
    ChoiceValue games{162, 1, 162};
    step_games(games, true);
    EXPECT_EQ(games.value, 162);
    step_games(games, false);
    EXPECT_EQ(games.value, 161);
    ChoiceValue one{1, 1, 162};
    step_games(one, false);
    EXPECT_EQ(one.value, 1);
}

}  // namespace
}  // namespace vb::season_test
