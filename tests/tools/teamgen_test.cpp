/*
 * Checks the generator of teams and universes at three levels: single teams, universes built in
 * memory and universes written to disk and loaded back through the program's own loaders. The disk
 * tests share the TeamTool fixture, which supplies a fresh directory and the repository's name
 * lists. expect_playable holds the common standard for a finished 1987 team, and valid_slot is its
 * test for one roster reference. Fixed seeds make each run repeatable, and several tests shrink
 * the rosters or the leagues because they look only at the layout.
 */
#include "tools/lib/teamgen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

#include "generic/files.h"
#include "generic/ladders.h"
#include "generic/ratings.h"
#include "generic/rosters.h"
#include "generic/state.h"
#include "main/roster/minors.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so a missing counterpart compares unequal to a file with content.
std::string file_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test its own directory, named after the process and the test, so that tests running
// in parallel processes do not share files.
class TeamTool : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() / ("vb-teamgen-" + std::to_string(::getpid()) + "-" + info->name());
        // A process number can come round again, so leftovers under the same name are cleared
        // first.
        fs::remove_all(root_);
        fs::create_directories(root_);
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on
        // loaded lists.
        ASSERT_TRUE(load_repository_name_lists(names_));
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
    NameLists names_;
};

// The range check comes first because a slot can be 255, the mark for no player, which must not be
// used as an index.
bool valid_slot(const TeamRecord& t, u8 slot) { return slot < TEAM_PLAYERS && !player_is_empty(t.block[0].player[slot]); }

// What a line-up needs: a batting order of nine places with nine different
// positions against either hand and under either rule, a five-man rotation of pitchers and players whose blocks agree.
void expect_playable(const TeamRecord& t) {
    // The least a team needs: nine batters to fill an order and five pitchers to fill the
    // rotation.
    EXPECT_GE(count_batters(t), 9);
    EXPECT_GE(count_pitchers(t), 5);
    for (int dh = 0; dh < 2; ++dh) {
        for (int arm = 0; arm < 2; ++arm) {
            std::set<int> positions;
            for (int k = 0; k < 9; ++k) {
                const u8 slot = t.batting_order[dh][arm][k];
                const int position = t.positions[dh][arm][k];
                // Recorded before the pitcher's place is skipped, so that without the designated
                // hitter POS_P is one of the nine positions counted below.
                positions.insert(position);
                // Without the designated hitter the pitcher's place is left
                // for the day's starter.
                if (dh == 0 && position == POS_P) {
                    EXPECT_EQ(slot, 255);
                    continue;
                }
                // A failed ASSERT leaves only this helper and the calling test goes on, so a
                // caller looping over teams still checks the rest.
                ASSERT_TRUE(valid_slot(t, slot)) << "batting order " << dh << arm << k;
                EXPECT_NE(t.block[0].player[slot].position, POS_P);
            }
            EXPECT_EQ(positions.size(), 9u);
        }
    }
    for (int k = 0; k < 5; ++k) {
        const u8 slot = t.rotation[k];
        ASSERT_TRUE(valid_slot(t, slot));
        EXPECT_EQ(t.block[0].player[slot].position, POS_P);
    }
    for (int i = 0; i < TEAM_PLAYERS; ++i) {
        const PlayerRecord& h = t.block[BLOCK_HISTORICAL].player[i];
        // Unused slots carry no player, so the agreement between blocks is asked only of the used
        // ones.
        if (!player_slot_used(h)) continue;
        EXPECT_EQ(h.team_code, t.team_code);
        // The year is fixed, so this helper suits only teams generated for 1987.
        EXPECT_EQ(h.season_year, 1987u);
        // A new team has played nothing: these two blocks name the same player as the historical
        // one but hold no statistics.
        for (const int b : {BLOCK_SIMULATED, BLOCK_CAREER}) {
            const PlayerRecord& e = t.block[b].player[i];
            EXPECT_EQ(e.last_name.str(), h.last_name.str());
            EXPECT_EQ(e.team_code, t.team_code);
            EXPECT_EQ(e.at_bats[0] + e.at_bats[1] + e.innings + e.games, 0u);
        }
        // The derived ratings are what the program derives at its start.
        PlayerRecord source = h;
        // Starting from the stored record means that fields the derivation leaves alone match by
        // themselves; a difference can come only from a field it writes.
        PlayerRecord derived = t.block[BLOCK_DERIVED].player[i];
        derive_ratings_from_stats(source, derived);
        EXPECT_EQ(std::memcmp(&derived, &t.block[BLOCK_DERIVED].player[i], sizeof h), 0);
        // The ratings in force are in their ranges and name the same player.
        PlayerRecord in_force = t.block[BLOCK_IN_FORCE].player[i];
        EXPECT_EQ(in_force.last_name.str(), h.last_name.str());
        EXPECT_EQ(in_force.position, h.position);
        EXPECT_EQ(in_force.team_code, t.team_code);
        // Clamping a copy must change no byte. A rating outside its range would be pulled back and
        // make the two records differ.
        PlayerRecord clamped = in_force;
        clamp_player_ratings(clamped);
        EXPECT_EQ(std::memcmp(&clamped, &in_force, sizeof h), 0);
    }
}

// A 28-team universe written to disk loads the way the league program loads
// it, and every team is ready to play.
TEST_F(TeamTool, UniverseOf28TeamsLoadsAndEveryTeamCanPlay) {
    UniverseGenOptions options;
    options.name = "GEN28";
    ASSERT_TRUE(generate_universe(11, 1987, root_, names_, options));

    ProgramState state;
    // The loaders look under the same root the generator wrote to.
    state.program_dir = root_;
    state.headless = true;
    state.fatal_handler = [](const std::string& text, bool) { throw std::runtime_error(text); };
    state.system = std::make_unique<SystemRecord>();
    default_system_record(*state.system);
    // The system record has to name the universe before load_universe runs, and the universe has
    // to be loaded before the team cache is filled.
    state.system->current_universe.set("GEN28");
    load_universe(state);
    ASSERT_TRUE(state.universe);
    EXPECT_EQ(state.universe->season_year, 1987u);
    EXPECT_EQ(state.universe->league_count, 2);
    load_team_cache(state);
    int loaded = 0;
    for (int slot = 0; slot < TEAM_CACHE_SLOTS; ++slot) {
        const TeamRecord* t = state.team_cache[static_cast<std::size_t>(slot)].get();
        // Division d of a league holds the slots 10d onward: seven teams in
        // each of the first two.
        const int league_slot = slot % 30;
        // Slot 46 is league slot 16, the seventh place of the second division, and is expected;
        // slot 47 gives 17, whose last digit 7 is past the seven teams. Two leagues of two
        // divisions of seven make the 28 counted below.
        const bool expected = league_slot < 20 && league_slot % 10 < 7;
        if (!expected) {
            EXPECT_TRUE(!t || !team_is_loaded(*t)) << slot;
            continue;
        }
        ASSERT_TRUE(t && team_is_loaded(*t)) << slot;
        ++loaded;
        // The code stored in the team must lead back to the slot it was loaded into.
        EXPECT_EQ(cache_slot_of(t->team_code), slot);
        SCOPED_TRACE(t->stem.str());
        expect_playable(*t);
    }
    EXPECT_EQ(loaded, 28);
    EXPECT_EQ(state.universe->league[0].designated_hitter, 0);
    EXPECT_EQ(state.universe->league[1].designated_hitter, 1);
    // Seventh place in the second division: 10 * 1 + 6 = 16.
    EXPECT_EQ(state.universe->league[1].standings[1][6], 16);
    // Stems number the teams through the whole universe from zero, not by slot: 14 teams of the
    // first league, 7 of this league's first division and 6 before this one make 27.
    EXPECT_EQ(state.universe->league[1].team_stems[16].str(), "T27");
    // A generated universe has no games scheduled yet, so the first entry already holds the end
    // mark.
    EXPECT_EQ(state.universe->league[0].schedule[0].day, NO_DAY);
}

TEST_F(TeamTool, SameSeedSameFiles) {
    UniverseGenOptions options;
    options.name = "SAME";
    options.teams = {2, 1};
    ASSERT_TRUE(generate_universe(5, 1987, root_ / "a", names_, options));
    ASSERT_TRUE(generate_universe(5, 1987, root_ / "b", names_, options));
    // Another seed with the same name and layout, to show that the seed really reaches the team
    // files.
    ASSERT_TRUE(generate_universe(6, 1987, root_ / "c", names_, options));
    int files = 0;
    // The universe named SAME is kept in a lower-case directory.
    for (const auto& e : fs::directory_iterator(root_ / "a" / "teams30" / "same")) {
        const auto name = e.path().filename();
        EXPECT_EQ(file_bytes(e.path()), file_bytes(root_ / "b" / "teams30" / "same" / name)) << name;
        // Only team files have to differ between seeds; the remaining file may be alike.
        if (name.extension() == ".t30") {
            EXPECT_NE(file_bytes(e.path()), file_bytes(root_ / "c" / "teams30" / "same" / name)) << name;
        }
        ++files;
    }
    // Three teams and one further file. The count also keeps the test from passing on an empty
    // directory.
    EXPECT_EQ(files, 4);
}

TEST_F(TeamTool, FixtureTeamFromASeed) {
    const auto a = generate_team(3, 1987, 0x22);
    const auto b = generate_team(3, 1987, 0x22);
    ASSERT_TRUE(a && b);
    // Comparing the raw bytes of the whole record also demands that no byte of it is left unset.
    EXPECT_EQ(std::memcmp(a.get(), b.get(), sizeof(TeamRecord)), 0);
    EXPECT_EQ(a->team_code, 0x22);
    EXPECT_EQ(a->league, 1);
    EXPECT_EQ(a->stem.str(), "T32");
    expect_playable(*a);
    // Each code of the default roster yields exactly one player, batter or pitcher.
    EXPECT_EQ(count_batters(*a) + count_pitchers(*a), static_cast<int>(default_roster_codes().size()));
}

// With the minors pool every team has its 25 free prospects and the other
// slots' entries stay blank.
TEST_F(TeamTool, UniverseWithItsMinorsPool) {
    UniverseGenOptions options;
    options.name = "MINORS";
    options.teams = {2, 1};
    options.minors_pool = true;
    ASSERT_TRUE(generate_universe(9, 1987, root_, names_, options));
    ProgramState state;
    state.program_dir = root_;
    state.headless = true;
    state.fatal_handler = [](const std::string& text, bool) { throw std::runtime_error(text); };
    state.system = std::make_unique<SystemRecord>();
    default_system_record(*state.system);
    state.system->current_universe.set("MINORS");
    load_universe(state);
    EXPECT_EQ(state.universe->minors_updated, 1);
    std::vector<MinorsEntry> pool;
    ASSERT_TRUE(load_minors_pool(state, pool));
    for (int n = 0; n < MINORS_ENTRIES; ++n) {
        const int slot = n / MINORS_PER_TEAM;
        // Two teams in the first league take slots 0 and 1, and the single team of the second
        // takes slot 30. With 25 entries to a team, entries 750 to 774 are therefore owned and 50
        // to 749 are blank.
        const bool owned = slot == 0 || slot == 1 || slot == 30;
        EXPECT_EQ(pool[n].statistics.team_code, owned ? MINORS_FREE : 0) << n;
        EXPECT_EQ(player_slot_used(pool[n].statistics), owned) << n;
    }
}

TEST(TeamGenerator, DivisionsOfAUniverse) {
    // Lists that are marked open but hold no names; the generator has to manage with them and
    // needs no files.
    NameLists none;
    none.open = true;
    struct Case {
        int teams;
        std::array<u8, 3> given, expected;
    };
    // Given sizes that add up to the team count are kept, as 7 and 7 for 14. Zeros leave the split
    // to the generator, 12 becoming 6 and 6 and 25 becoming 9, 8 and 8. Sizes of 7 and 7 cannot
    // hold for 3 teams, which end up in one division.
    for (const Case c : {Case{14, {7, 7, 0}, {7, 7, 0}}, Case{12, {0, 0, 0}, {6, 6, 0}}, Case{3, {7, 7, 0}, {3, 0, 0}},
                         Case{25, {0, 0, 0}, {9, 8, 8}}, Case{0, {0, 0, 0}, {0, 0, 0}}}) {
        UniverseGenOptions options;
        options.team.roster = {POS_C};  // small teams keep the test fast
        // The second league always has one team, so the totals below are one above c.teams, and a
        // first league without teams leaves a league count of 1.
        options.teams = {c.teams, 1};
        options.divisions = {c.given, {0, 0, 0}};
        Random rng(1);
        const GeneratedUniverse built = build_universe(rng, none, 1950, options);
        const LeagueRecord& a = built.universe->league[0];
        EXPECT_EQ((std::array<u8, 3>{a.division_sizes[0], a.division_sizes[1], a.division_sizes[2]}), c.expected) << c.teams;
        EXPECT_EQ(static_cast<int>(built.teams.size()), c.teams + 1);
        EXPECT_EQ(built.universe->league_count, c.teams > 0 ? 2 : 1);
        // Division d's teams sit in the slots 10d onward, in standings order.
        for (int d = 0; d < 3; ++d) {
            for (int k = 0; k < 10; ++k) {
                // With 25 teams the second division has 8: place 7 holds slot 17 and place 8 holds
                // 255, the mark for no team.
                EXPECT_EQ(a.standings[d][k], k < c.expected[d] ? 10 * d + k : 255);
                EXPECT_EQ(a.team_stems[10 * d + k].empty(), k >= c.expected[d]);
            }
        }
    }
}

// Teams of every era are made and set up; rosters beyond 40 players are cut
// and an empty roster gives a team without players.
TEST_F(TeamTool, TeamsOfEveryEraAndRosterSize) {
    for (const int year : {1871, 1885, 1901, 1950, 1977, 2030}) {
        Random rng(static_cast<std::uint32_t>(year));
        TeamRecord team;
        TeamIdentity identity;
        identity.team_code = 3;
        generate_team(rng, names_, year, identity, team);
        EXPECT_EQ(team.block[0].player[0].season_year, static_cast<unsigned>(year));
        EXPECT_GE(count_batters(team), 9) << year;
        for (int dh = 0; dh < 2; ++dh) {
            // Stops after eight places because the ninth may be the pitcher's, which holds 255
            // when there is no designated hitter.
            for (int k = 0; k < 8; ++k) EXPECT_TRUE(valid_slot(team, team.batting_order[dh][1][k])) << year;
        }
        // Only the first starter is asked for here, not the five that expect_playable wants.
        EXPECT_TRUE(valid_slot(team, team.rotation[0])) << year;
    }
    TeamGenOptions many;
    many.roster.assign(45, WANTED_ANY_BATTER);
    Random rng(1);
    TeamRecord team;
    generate_team(rng, names_, 1990, TeamIdentity{}, team, many);
    EXPECT_EQ(count_batters(team), TEAM_PLAYERS);
    TeamGenOptions none;
    // The default roster is not empty, so it has to be cleared to ask for no players at all.
    none.roster.clear();
    // The same record still holds the full team from the call above, so a count of zero also shows
    // that generating replaces the earlier players.
    generate_team(rng, names_, 1990, TeamIdentity{}, team, none);
    EXPECT_EQ(count_batters(team) + count_pitchers(team), 0);
    EXPECT_EQ(team.stem.str(), "GEN");
}

// The team-names table: malformed rows are refused; a universe's teams take
// their rows in pool order, the league's lists and the team headers alike,
// and past the table's end keep numbered names.
TEST(TeamGenerator, TeamNamesFromTheTable) {
    const std::string header = "# comment\ncity,nickname,abbreviation\n";
    const std::vector<TeamName> two = parse_team_names(header + "AKRON,RUBBERMEN,AKR\nERIE,LAKERMEN,ERI\n");
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1].city, "ERIE");
    EXPECT_EQ(two[1].nickname, "LAKERMEN");
    EXPECT_EQ(two[1].abbreviation, "ERI");
    // In turn: a missing abbreviation, one of four letters, an empty city, a nickname of 15
    // characters, an abbreviation used twice, and a city and nickname used twice.
    for (const char* bad : {"AKRON,RUBBERMEN\n", "AKRON,RUBBERMEN,AKRN\n", ",RUBBERMEN,AKR\n",
                            "AKRON,FIFTEEN LETTERS,AKR\n", "AKRON,RUBBERMEN,AKR\nERIE,LAKERMEN,AKR\n",
                            "AKRON,RUBBERMEN,AKR\nAKRON,RUBBERMEN,ERI\n"}) {
        EXPECT_THROW(parse_team_names(header + bad), std::runtime_error) << bad;
    }
    // The row itself is good; the column names alone make the table unacceptable.
    EXPECT_THROW(parse_team_names("town,name,abbr\nAKRON,RUBBERMEN,AKR\n"), std::runtime_error);

    NameLists none;
    none.open = true;
    UniverseGenOptions options;
    options.team.roster = {POS_C};
    options.teams = {1, 2};
    // Two rows for three teams: the first league's team takes AKRON, the second league's first
    // team takes ERIE, and the last finds no row and keeps its number, 2 when counted from zero.
    options.team_names = two;
    Random rng(1);
    const GeneratedUniverse built = build_universe(rng, none, 1950, options);
    // Fatal, because the checks below index up to the third team.
    ASSERT_EQ(built.teams.size(), 3u);
    const LeagueRecord& a = built.universe->league[0];
    const LeagueRecord& b = built.universe->league[1];
    EXPECT_EQ(a.team_names[0].str(), "RUBBERMEN");
    EXPECT_EQ(a.team_abbreviations[0].str(), "AKR");
    EXPECT_EQ(b.team_names[0].str(), "LAKERMEN");
    EXPECT_EQ(b.team_abbreviations[0].str(), "ERI");
    EXPECT_EQ(b.team_names[1].str(), "TEAM 2");
    EXPECT_EQ(built.teams[1]->name.str(), "LAKERMEN");
    EXPECT_EQ(built.teams[1]->home_town.str(), "ERIE");
    EXPECT_EQ(built.teams[1]->abbreviation.str(), "ERI");
    EXPECT_EQ(built.teams[2]->abbreviation.str(), "T2");
}

TEST_F(TeamTool, ALeagueSlotIsDomedWhenItsTeamsBallparkIs) {
    NameLists none;
    none.open = true;
    UniverseGenOptions options;
    options.team.roster = {POS_C};
    options.teams = {2, 1};
    // An empty list, then one whose second entry names the park, so a match must be found beyond
    // the first entry.
    for (const auto& domed : {std::vector<std::string>{}, std::vector<std::string>{"dome", "FENWAY"}}) {
        options.domed_ballparks = domed;
        // Seeded anew in each round, so the two universes differ only through the list of domed
        // parks.
        Random rng(1);
        const GeneratedUniverse built = build_universe(rng, none, 1950, options);
        const u8 want = domed.empty() ? 0 : 1;  // every team plays at fenway
        EXPECT_EQ(built.universe->league[0].dome[0], want);
        EXPECT_EQ(built.universe->league[0].dome[1], want);
        EXPECT_EQ(built.universe->league[1].dome[0], want);
        EXPECT_EQ(built.universe->league[1].dome[1], 0);  // no team there
    }
}

TEST_F(TeamTool, BadUniverseNameWritesNothing) {
    UniverseGenOptions options;
    options.team.roster = {POS_C};
    // A path leading out of the root, an empty name, one of nine characters and one with a space.
    for (const char* bad : {"../OUT", "", "NINECHARS", "A B"}) {
        options.name = bad;
        EXPECT_FALSE(generate_universe(1, 1987, root_, names_, options)) << bad;
    }
    // The name has to be refused before any directory is made, not after.
    EXPECT_FALSE(fs::exists(root_ / "teams30"));
}

}  // namespace
}  // namespace vb
