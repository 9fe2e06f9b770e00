/*
 * Tests the player generator and its name lists with seeded random numbers, so that every run sees
 * the same players. Each test player is made in two steps from one random stream: first the
 * ratings for a wanted position code, then a season line built on a copy of them. One test pins
 * the exact bytes of the output, and others check ranges and relations over many players. The list
 * tests cover parsing, opening from a temporary directory and the lists in the data directory. The
 * last test checks that loaded teams get derived ratings from their historical records.
 */
#include "main/roster/playgen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "generic/fields.h"
#include "generic/ratings.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

// Two first-name lists and five last-name lists that share no name, so a
// generated name tells which list it came from.
NameLists small_lists() {
    NameLists n;
    n.first[0] = {"ADAM", "BEN", "CARL", "DAVID"};
    n.first[1] = {"ALICE", "BETTY", "CORA"};
    n.last[0] = {"ABBOTT", "BAKER"};
    n.last[1] = {"CARTER", "DIXON", "EVANS"};
    n.last[2] = {"FOSTER"};
    n.last[3] = {"GRAHAM", "HOLMES"};
    n.last[4] = {"BRECKENRIDGE", "IRWIN"};  // a name that fills the whole field
    // Set by hand, because these lists are filled in memory and no file is opened.
    n.open = true;
    return n;
}

// Takes the bytes in order, xor first and then the multiplication, which wraps modulo 2^64.
// Passing the previous result as h chains several buffers into one hash.
std::uint64_t fnv1a(const void* data, std::size_t n, std::uint64_t h = 1469598103934665603ull) {
    const auto* b = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    return h;
}

// Both records start zeroed. They are hashed and compared as raw bytes, so any byte the generator
// leaves alone must have a fixed value.
struct Generated {
    PlayerRecord ratings{};
    PlayerRecord statistics{};
};

// The order matters: the season line is drawn after the ratings from the same stream, and it
// starts as a copy of them so that the identity fields carry over.
Generated make_player(Random& rng, const NameLists& names, int year, int wanted) {
    Generated g;
    generate_player_for_position(rng, names, year, g.ratings, wanted);
    g.statistics = g.ratings;
    generate_player_stats(rng, year, g.ratings, g.statistics);
    return g;
}

std::uint64_t hash_of_run(std::uint32_t seed) {
    const NameLists names = small_lists();
    Random rng(seed);
    std::uint64_t h = 1469598103934665603ull;
    // Sixty players go through codes 0 to 21 twice and then 0 to 15 once more. They share one
    // stream, so one additional draw for an early player shifts all the later ones.
    for (int i = 0; i < 60; ++i) {
        const Generated g = make_player(rng, names, 1995, i % 22);
        h = fnv1a(&g.ratings, sizeof g.ratings, h);
        h = fnv1a(&g.statistics, sizeof g.statistics, h);
    }
    return h;
}

// The generator's whole output for a seed: any change of a draw, its order or
// a formula changes these bytes.
TEST(PlayerGenerator, SameSeedAndListsGiveTheSamePlayers) {
    EXPECT_EQ(hash_of_run(12345), hash_of_run(12345));
    EXPECT_NE(hash_of_run(12345), hash_of_run(12346));
    // The two checks above show only repeatability and dependence on the seed; this constant
    // detects a change between builds. A deliberate change to the generator or to the record
    // layout needs a new value, which the failure message prints in hex.
    EXPECT_EQ(hash_of_run(12345), 0x048b04450a56e5c9ull) << std::hex << hash_of_run(12345);
}

// Returns 0 to 4 for the list a generated last name came from, 5 for the built-in name, and -1 if
// it matches nothing.
int last_list_of(const std::string& name, const NameLists& n) {
    for (int l = 0; l < 5; ++l) {
        for (const auto& s : n.last[static_cast<std::size_t>(l)]) {
            std::string starred = s + "*";
            // A name that fills the field loses its last letter to the star: BRECKENRIDGE becomes
            // BRECKENRIDG*.
            if (starred.size() > LAST_NAME_CHARS) {
                starred.resize(LAST_NAME_CHARS);
                starred.back() = '*';
            }
            if (starred == name) return l;
        }
    }
    return name == std::string(BUILT_IN_LAST_NAME) + "*" ? 5 : -1;
}

bool in_list(const std::string& name, const std::vector<std::string>& list) {
    for (const auto& s : list) {
        if (s == name) return true;
    }
    return false;
}

void expect_rating(int v, const char* what, int wanted) {
    EXPECT_GE(v, 1) << what << " of a player for code " << wanted;
    EXPECT_LE(v, 12) << what << " of a player for code " << wanted;
}

// Every generated player, for every wanted code: the position and workload
// fit the code, ages, ratings and names keep their ranges, and the season
// line is a possible one.
TEST(PlayerGenerator, EveryPlayerFitsHisCodeAndHasAPossibleLine) {
    const NameLists names = small_lists();
    Random rng(777);
    // Holds the real codes as well as some that fit no position, such as 22, 99 and -3. With 2000
    // players for each of the 25 entries, 50,000 players are checked.
    const std::vector<int> codes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 99, -3};
    constexpr int per_code = 2000;
    for (const int wanted : codes) {
        // The generator receives the raw code, while the checks use the effective one: a player
        // wanted for 22 is judged as one for 9.
        const int code = effective_wanted_code(wanted);
        for (int n = 0; n < per_code; ++n) {
            // Covers 1990 to 2029, which lies on both sides of 2010, where the rule for first
            // names changes.
            const int year = 1990 + n % 40;
            const Generated g = make_player(rng, names, year, wanted);
            const PlayerRecord& r = g.ratings;
            const PlayerRecord& s = g.statistics;
            SCOPED_TRACE("code " + std::to_string(wanted) + " player " + std::to_string(n));

            // Position checks that fail end the test at once, because the branches below depend on
            // the position.
            ASSERT_TRUE(wanted_position_fits(r, code));
            ASSERT_LE(r.position, POS_RF);
            ASSERT_LE(r.second_position, 15);
            if (r.position == POS_P) {
                EXPECT_EQ(r.second_position, POS_P);
                EXPECT_GE(r.endurance, 1);
                EXPECT_LE(r.endurance, 9);
            } else {
                EXPECT_EQ(r.endurance, 1);
            }
            if (code == WANTED_ANY_BATTER) { EXPECT_NE(r.position, POS_P); }
            if (code >= WANTED_PITCHER_HEAVY && code <= WANTED_PITCHER_LIGHT) { EXPECT_EQ(r.position, POS_P); }

            EXPECT_GE(r.age, 18);
            EXPECT_LE(r.age, 27);
            EXPECT_EQ(r.birth_year + r.age, static_cast<unsigned>(year));
            EXPECT_EQ(r.team_code, NO_TEAM);
            EXPECT_GE(r.ability_factor, 81);
            EXPECT_LE(r.ability_factor, 105);
            EXPECT_LT(r.random_tendency, 1000);
            EXPECT_GE(r.height, 66);
            EXPECT_LE(r.height, 80);
            // 78 is a gap within the allowed heights of 66 to 80.
            EXPECT_NE(r.height, 78);
            EXPECT_GE(r.weight, 100);

            expect_rating(player_speed(r), "speed", wanted);
            expect_rating(r.arm, "arm", wanted);
            expect_rating(r.range, "range", wanted);
            expect_rating(r.power, "power", wanted);
            expect_rating(r.hit_and_run, "eye", wanted);
            expect_rating(r.streak, "streak", wanted);
            expect_rating(r.clutch, "clutch", wanted);
            expect_rating(r.day_night, "day/night", wanted);
            expect_rating(r.control, "control", wanted);
            expect_rating(r.velocity, "fast ball", wanted);
            expect_rating(lo_nibble(r.nibbles57), "+57", wanted);
            // Each of these bytes packs two ratings, one per nibble, and each half must keep the
            // range 1 to 12 by itself.
            for (const u8 b : {r.pitch_clutch_streak, r.pickoff_day_night, r.release_fastball, r.curve_change}) {
                expect_rating(lo_nibble(b), "low nibble", wanted);
                expect_rating(hi_nibble(b), "high nibble", wanted);
            }
            expect_rating(lo_nibble(r.fourth_quality_flags), "second pitch", wanted);
            EXPECT_GE(lo_nibble(r.fourth_pitch), 4);
            EXPECT_LE(lo_nibble(r.fourth_pitch), 9);
            // Batters carry fixed values in these two nibbles, 4 and 1; only pitchers may vary.
            if (r.position != POS_P) {
                EXPECT_EQ(lo_nibble(r.fourth_pitch), 4);
                EXPECT_EQ(lo_nibble(r.fourth_quality_flags), 1);
            }
            // Batting code 2 goes with either throwing code; otherwise the two codes must be
            // equal.
            EXPECT_EQ(player_bats(r) == 2 || player_bats(r) == player_throws(r), true);

            // Names.
            const std::string last = r.last_name.str();
            ASSERT_FALSE(last.empty());
            EXPECT_EQ(last.back(), '*');
            EXPECT_LE(last.size(), LAST_NAME_CHARS);
            // Any result from 0 up is accepted, so the built-in name passes too.
            EXPECT_GE(last_list_of(last, names), 0) << last;
            const std::string first = r.first_name.str();
            if (year <= 2010) { EXPECT_TRUE(in_list(first, names.first[0])) << first; }
            EXPECT_TRUE(in_list(first, names.first[0]) || in_list(first, names.first[1])) << first;

            // The season line.
            EXPECT_EQ(s.season_year, static_cast<unsigned>(year - 1));
            EXPECT_EQ(s.flags & 1, 1);
            EXPECT_EQ(r.flags & 1, 1);
            EXPECT_EQ(s.condition, 0);
            // Compares all bytes laid out before season_year. Moving a field across that point in
            // the record changes what counts as identity here.
            EXPECT_EQ(std::memcmp(&s, &r, offsetof(PlayerRecord, season_year)), 0) << "the line keeps the player's identity";
            for (int k = 0; k < 2; ++k) {
                // Whatever hits remain after doubles, triples and home runs are singles, so the
                // difference can't be negative. The rule holds for each half of the split
                // separately, not just for the sum.
                EXPECT_GE(s.hits[k], s.doubles[k] + s.triples[k] + s.home_runs[k]);
                EXPECT_GE(s.at_bats[k], s.hits[k]);
                EXPECT_GE(s.at_bats[k] + s.walks[k], s.strikeouts[k] + s.hits[k]);
                EXPECT_GE(s.batters_faced[k], s.hits_allowed[k] + s.walks_allowed[k]);
                EXPECT_GE(s.hits_allowed[k], s.doubles_allowed[k] + s.triples_allowed[k] + s.home_runs_allowed[k]);
            }
            EXPECT_GT(s.at_bats[0] + s.at_bats[1], 0);
            // The last decimal digit counts the outs of an unfinished inning, so 1802 means 180
            // innings and two outs, and a digit of 3 or more is impossible.
            EXPECT_LE(s.innings % 10, 2);
            EXPECT_LE(s.runners_thrown_out, s.steal_attempts_against);
            EXPECT_LE(s.stolen_bases, 70);
            EXPECT_LE(s.starts, s.games);
            EXPECT_LE(s.complete_games, s.starts);
            EXPECT_LE(s.shutouts, s.complete_games);
            // Nothing wrapped below zero into a huge count.
            const u8* b = bytes_of(s);
            // Steps through the record two bytes at a time, so every field from runs up to
            // games_in_a_row has to be a 16-bit counter. A count of -1 would read as 65535 and
            // fail the limit of 20000.
            for (std::size_t off = offsetof(PlayerRecord, runs); off < offsetof(PlayerRecord, games_in_a_row); off += 2) {
                EXPECT_LT(get16(b + off), 20000) << "counter at +" << off;
            }
            if (r.position == POS_P) {
                EXPECT_GT(s.innings, 0);
                EXPECT_EQ(s.games, s.appearances);
            } else {
                EXPECT_LE(s.games, 140);
                EXPECT_EQ(s.innings, 0);
                EXPECT_EQ(s.batters_faced[0] + s.batters_faced[1], 0);
            }
            // Steal attempts against a player are counted for catchers only.
            if (r.position != POS_C) { EXPECT_EQ(s.steal_attempts_against, 0); }
        }
    }
}

// Codes that fit nobody stand for any batter; the groups read a position of
// the group in the per-position tables.
TEST(PlayerGenerator, CodesAndTableRows) {
    // The sample includes 19, which lies between valid codes and still becomes 9, so a simple
    // check of the upper bound would not be enough.
    struct Case {
        int wanted, effective;
    };
    for (const Case c : {Case{0, 0}, {8, 8}, {9, 9}, {15, 15}, {18, 18}, {19, 9}, {20, 20}, {21, 21}, {22, 9},
                         {255, 9}, {-1, 9}}) {
        EXPECT_EQ(effective_wanted_code(c.wanted), c.effective) << c.wanted;
    }
    struct Row {
        int code, row;
    };
    // Rows 0 to 8 stand for themselves. A group code borrows the row of one position, as 10
    // borrows row 6, and codes outside the groups, negative ones included, fall back to row 8.
    for (const Row c : {Row{0, 0}, {5, 5}, {8, 8}, {9, 8}, {10, 6}, {11, 2}, {12, 6}, {13, 1}, {14, 1}, {15, 1},
                        {16, 8}, {200, 8}, {-2, 8}}) {
        EXPECT_EQ(position_table_row(c.code), c.row) << c.code;
    }
}

TEST(PlayerGenerator, SmallHelpers) {
    // Heights are in inches: 73 is 6 times 12 plus 1. The value 72 checks that an exact number of
    // feet keeps its 0 inches.
    EXPECT_EQ(height_text(73), "6'1\"");
    EXPECT_EQ(height_text(71), "5'11\"");
    EXPECT_EQ(height_text(70), "5'10\"");
    EXPECT_EQ(height_text(72), "6'0\"");
    PlayerRecord p{};
    p.height = 75;
    p.weight = 181;  // (181 - 190) / 5 truncates to -1
    EXPECT_EQ(body_build_index(p), -3);
    Random rng(5);
    // The inputs run far past both ends and include the neighbours 119 and 120. Each is tried 50
    // times because the result also depends on a random draw.
    for (const int x : {-500, 0, 10, 70, 119, 120, 500}) {
        for (int i = 0; i < 50; ++i) {
            const int v = rating_to_scale_12(rng, x);
            EXPECT_GE(v, 1);
            EXPECT_LE(v, 12);
        }
    }
}

// With no lists every first name is empty and every last name is the star
// alone; the generator still makes whole players.
TEST(PlayerGenerator, MissingListsGiveEmptyNames) {
    NameLists none;
    none.open = true;
    Random rng(3);
    for (int i = 0; i < 50; ++i) {
        // The year 2030 also lets the second first-name list be chosen, so both empty first-name
        // lists can come into play.
        const Generated g = make_player(rng, none, 2030, 9);
        EXPECT_EQ(g.ratings.first_name.str(), "");
        const std::string last = g.ratings.last_name.str();
        EXPECT_TRUE(last == "*" || last == std::string(BUILT_IN_LAST_NAME) + "*") << last;
    }
}

// From 2011 on some first names come from the second list, never more than
// half of them.
TEST(PlayerGenerator, SecondFirstNameListByYear) {
    const NameLists names = small_lists();
    Random rng(99);
    int second = 0;
    // With 2000 players the count must lie strictly between 800 and 1200. The fixed seed makes the
    // outcome the same on every run.
    constexpr int n = 2000;
    for (int i = 0; i < n; ++i) {
        PlayerRecord r{};
        generate_player_for_position(rng, names, 2090, r, 9);
        if (in_list(r.first_name.str(), names.first[1])) ++second;
    }
    EXPECT_GT(second, n * 4 / 10);
    EXPECT_LT(second, n * 6 / 10);
}

TEST(NameLists, ParsedOneNameALineCutToTheField) {
    // Covers line ends with and without a carriage return, blank lines, outer spaces and tabs,
    // lower case, a name cut from 16 letters to 12 and a last line with no newline. The byte 0xE9
    // is dropped, giving MCGEE. The escape ends before the G only because G is not a hex digit.
    const auto names = parse_name_list("smith\r\n  O'NEIL \n\n\tJONES\nABCDEFGHIJKLMNOP\r\nMc\xe9Gee\n   \nlast", 12);
    const std::vector<std::string> expected = {"SMITH", "O'NEIL", "JONES", "ABCDEFGHIJKL", "MCGEE", "LAST"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(parse_name_list("", 12).size(), 0u);
    EXPECT_EQ(parse_name_list("ROBERTSON\n", 8), std::vector<std::string>{"ROBERTSO"});
}

class NameListFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep runs at the same time out of each other's
        // directories.
        root_ = fs::temp_directory_path() / ("vb-names-" + std::to_string(::getpid()) + "-" + info->name());
        // A run that was cut short may have left files here, and a stale list would spoil the
        // check for missing ones.
        fs::remove_all(root_);
        fs::create_directories(root_ / "NAMES30");
    }
    void TearDown() override { fs::remove_all(root_); }
    void write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // any list is opened. Binary mode keeps the line ends as given.
        std::ofstream(root_ / "NAMES30" / name, std::ios::binary) << text;
    }
    fs::path root_;
};

// The CD's lists are found whatever the letter case of their names; a missing
// one stays empty, and closing the lists empties them all.
TEST_F(NameListFiles, OpenFromTheCdAndClose) {
    write("FIRSTM.TXT", "ALBERT\nBRUCE\n");
    write("last1.txt", "MORRISON\n");
    write("Last3.txt", "VERYLONGLASTNAMEHERE\n");
    ProgramState state;
    state.cd_root = root_;
    NameLists lists;
    open_name_lists(state, lists);
    EXPECT_TRUE(lists.open);
    EXPECT_EQ(lists.first[0], (std::vector<std::string>{"ALBERT", "BRUCE"}));
    EXPECT_TRUE(lists.first[1].empty());
    EXPECT_EQ(lists.last[0], std::vector<std::string>{"MORRISON"});
    EXPECT_TRUE(lists.last[1].empty());
    // File numbers count from 1 and list indexes from 0, so Last3.txt fills last[2]. Its long name
    // is cut to 12 letters.
    EXPECT_EQ(lists.last[2], std::vector<std::string>{"VERYLONGLAST"});
    close_name_lists(lists);
    EXPECT_FALSE(lists.open);
    for (const auto& l : lists.last) EXPECT_TRUE(l.empty());
}

// The committed lists: plain upper-case names of a few hundred or more each.
TEST(NameLists, CommittedListsAreWellFormed) {
    // Climbs from this source file through roster, main and tests to the root of the tree, so
    // moving the file to another depth breaks the path.
    const fs::path dir = fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "data" / "names30";
    NameLists lists;
    load_name_lists(dir, lists);
    std::set<std::string> all_last;
    for (const auto& list : lists.first) EXPECT_GE(list.size(), 200u);
    for (const auto& list : lists.last) {
        EXPECT_GE(list.size(), 200u);
        for (const auto& n : list) all_last.insert(n);
    }
    // Indexes 0 and 1 are the first-name files and 2 to 6 the last-name files, so 4 means
    // LAST_NAME_FILES[2].
    for (std::size_t i = 0; i < 7; ++i) {
        const auto name = i < 2 ? std::string(FIRST_NAME_FILES[i]) : std::string(LAST_NAME_FILES[i - 2]);
        // The raw file is read again because parsing changes case, drops characters and cuts
        // names, which would hide a badly formed line. In binary mode a carriage return also fails
        // the character check.
        std::ifstream in(dir / name, std::ios::binary);
        ASSERT_TRUE(in) << name;
        std::string line;
        while (std::getline(in, line)) {
            ASSERT_FALSE(line.empty()) << name;
            for (const char c : line) EXPECT_TRUE((c >= 'A' && c <= 'Z') || c == '\'' || c == '-' || c == ' ') << name << ": " << line;
            EXPECT_LE(line.size(), i < 2 ? FIRST_NAME_CHARS : LAST_NAME_CHARS) << name << ": " << line;
        }
    }
}

}  // namespace
}  // namespace vb

namespace vb {
namespace {

// At start-up every named historical record of every cached team gives its
// derived record; unnamed slots and empty cache slots are left alone.
TEST(PlayerGenerator, DerivedRatingsOfTheLoadedTeams) {
    ProgramState state;
    state.team_cache[31] = std::make_unique<TeamRecord>();
    TeamRecord& team = *state.team_cache[31];
    make_new_team(team);
    const NameLists names = small_lists();
    Random rng(1);
    PlayerRecord ratings{};
    generate_player_for_position(rng, names, 1980, ratings, 9);
    PlayerRecord line = ratings;
    generate_player_stats(rng, 1980, ratings, line);
    team.block[BLOCK_HISTORICAL].player[2] = line;
    // Only the derived block gets a name in this slot. Its historical record stays unnamed, so the
    // derivation must pass it by.
    team.block[BLOCK_DERIVED].player[3].last_name.set("UNTOUCHED");

    // Copied before the call and used as the target of the expected derivation, so bytes that the
    // derivation doesn't write are equal in the comparison too.
    PlayerRecord expected = team.block[BLOCK_DERIVED].player[2];
    derive_ratings_for_loaded_teams(state);
    PlayerRecord source = line;
    derive_ratings_from_stats(source, expected);
    EXPECT_EQ(std::memcmp(&team.block[BLOCK_DERIVED].player[2], &expected, sizeof expected), 0);
    EXPECT_EQ(team.block[BLOCK_DERIVED].player[3].last_name.str(), "UNTOUCHED");
}

}  // namespace
}  // namespace vb
