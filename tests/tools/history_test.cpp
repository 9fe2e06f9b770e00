// Universes of real seasons, generated universes true to their year and the
// season runner's report of league lines.
#include "tools/lib/history.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "generic/files.h"
#include "generic/ratings.h"
#include "generic/rosters.h"
#include "main/era/eras.h"
#include "main/season/postseason.h"
#include "tools/lib/disc_classics.h"
#include "tools/lib/seasonrun.h"
#include "tools/lib/teamgen.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

// Three steps up from this source file: tests/tools, tests, then the root of the tree. The result
// follows the form in which the compiler was given the path.
fs::path source_dir() { return fs::path(__FILE__).parent_path().parent_path().parent_path(); }

// The historical statistics beside the source tree, or where VB_LAHMAN_DIR says.
fs::path lahman_dir() {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("VB_LAHMAN_DIR"); env && *env) return env;
    return source_dir() / ".." / "shared" / "data" / "lahman";
}

// The process id and the test's name keep tests that run side by side out of each other's files.
// What an earlier run left under the same name is deleted first. The caller removes the directory
// at its end, so a test stopped by an ASSERT leaves it behind.
fs::path fresh_dir(const std::string& what) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path dir = fs::temp_directory_path() /
                         ("vb-history-" + what + "-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The range test has to come first: the value 255, which marks an unfilled rotation place, would
// otherwise index far past the player array.
bool valid_slot(const TeamRecord& t, u8 slot) { return slot < TEAM_PLAYERS && !player_is_empty(t.block[0].player[slot]); }

// A roster within the limits and line-ups the engine can play: nine
// different positions against either hand under either rule, a rotation of
// pitchers (of five, unless the club used fewer: the early clubs had one or
// two).
void expect_legal_team(const TeamRecord& t, int rotation = 5) {
    // Names the club in each failure below, as the callers run this over a whole universe.
    SCOPED_TRACE(t.stem.str());
    EXPECT_GE(count_batters(t), 9);
    EXPECT_LE(count_batters(t), 24);
    EXPECT_GE(count_pitchers(t), rotation);
    EXPECT_GE(count_pitchers(t), 1);
    EXPECT_LE(count_pitchers(t), 16);
    for (int dh = 0; dh < 2; ++dh) {
        for (int arm = 0; arm < 2; ++arm) {
            // Nine entries that make a set of nine hold no position twice.
            std::set<int> positions;
            for (int k = 0; k < 9; ++k) {
                const u8 slot = t.batting_order[dh][arm][k];
                const int position = t.positions[dh][arm][k];
                positions.insert(position);
                // The position went into the set before this skip, so the pitcher's place still
                // counts towards the nine while its slot is not looked at.
                if (dh == 0 && position == POS_P) continue;  // the day's starter bats there
                ASSERT_TRUE(valid_slot(t, slot)) << "batting order " << dh << arm << k;
                EXPECT_NE(t.block[0].player[slot].position, POS_P);
            }
            EXPECT_EQ(positions.size(), 9u);
        }
    }
    for (int k = 0; k < 5; ++k) {
        // Only places past the required number may be 255. With a rotation of 1 and three
        // pitchers, place 0 must be filled and places 1 to 4 may be empty; whatever they hold
        // other than 255 must still be a pitcher.
        if (k >= std::min(rotation, static_cast<int>(count_pitchers(t))) && t.rotation[k] == 255) continue;
        ASSERT_TRUE(valid_slot(t, t.rotation[k])) << k;
        EXPECT_EQ(t.block[0].player[t.rotation[k]].position, POS_P);
    }
}

// The pointer is borrowed from the universe and lives no longer than it does; a stem that no club
// has gives null.
const TeamRecord* team_of(const GeneratedUniverse& built, const std::string& stem) {
    for (const auto& t : built.teams)
        if (t->stem.str() == stem) return t.get();
    return nullptr;
}

// ---------------------------------------------------------------------------
// The stored statistics.

class HistoricalSeason : public ::testing::Test {
protected:
    // Runs once for the suite, so the tables are read and the 1927 universe is built a single
    // time. Without the data the three pointers stay null, and SetUp then skips the tests one by
    // one.
    static void SetUpTestSuite() {
        if (!fs::exists(lahman_dir() / "Teams.csv.xz")) return;
        tables_ = new HistoryTables(lahman_dir());
        totals_ = new std::vector<LeagueSeason>(league_totals_from_teams_csv(tables_->teams().text));
        // The fixed seed gives the builder the same draws in every run.
        Random rng(1);
        season_1927_ = new HistoricalUniverseResult(build_historical_universe(*tables_, *totals_, 1927, rng));
    }
    // Deleting a null pointer does nothing, so this also serves a run without data. Clearing the
    // pointers keeps a repeated run of the suite from finding freed objects.
    static void TearDownTestSuite() {
        delete season_1927_;
        delete totals_;
        delete tables_;
        season_1927_ = nullptr;
        totals_ = nullptr;
        tables_ = nullptr;
    }
    // A skip in SetUp keeps the test body from running, which is why the tests use tables_,
    // totals_ and season_1927_ without checking them.
    void SetUp() override {
        if (!tables_) GTEST_SKIP() << "no historical statistics at " << lahman_dir();
    }
    // Shared by the tests of this suite, so these must be treated as read only: a change made in
    // one test would show in those after it.
    static HistoryTables* tables_;
    static std::vector<LeagueSeason>* totals_;
    static HistoricalUniverseResult* season_1927_;
};
HistoryTables* HistoricalSeason::tables_ = nullptr;
std::vector<LeagueSeason>* HistoricalSeason::totals_ = nullptr;
HistoricalUniverseResult* HistoricalSeason::season_1927_ = nullptr;

TEST_F(HistoricalSeason, Of1927HasTwoLeaguesOfEightWithLegalTeams) {
    const GeneratedUniverse& built = season_1927_->built;
    const UniverseRecord& u = *built.universe;
    EXPECT_EQ(u.directory.str(), "1927");
    EXPECT_EQ(u.season_year.get(), 1927u);
    EXPECT_EQ(u.league_count, 2);
    EXPECT_EQ(u.league[0].abbreviation.str(), "NL");
    EXPECT_EQ(u.league[1].abbreviation.str(), "AL");
    for (int l = 0; l < 2; ++l) {
        EXPECT_EQ(u.league[l].division_sizes[0], 8) << l;
        EXPECT_EQ(u.league[l].division_sizes[1], 0) << l;
        EXPECT_EQ(u.league[l].designated_hitter, 0) << l;
    }
    // An ASSERT, as the rest of the test looks for clubs by name among these sixteen.
    ASSERT_EQ(built.teams.size(), 16u);
    for (const auto& t : built.teams) expect_legal_team(*t);
    // The clubs' own names, the standings in their final order.
    const TeamRecord* yankees = team_of(built, "NYA");
    ASSERT_TRUE(yankees);
    EXPECT_EQ(yankees->name.str(), "YANKEES");
    EXPECT_EQ(yankees->home_town.str(), "NEW YORK");
    // The standings hold indices into team_stems, not stems. The first index is the division, the
    // second the place, so [0][0] is the leader of the only division.
    EXPECT_EQ(u.league[1].team_stems[u.league[1].standings[0][0]].str(), "NYA");
    const TeamRecord* red_sox = team_of(built, "BOS");
    ASSERT_TRUE(red_sox);
    EXPECT_EQ(red_sox->name.str(), "RED SOX");
}

// Sums the data's own rows by player name and compares the sums with the historical block of the
// built team. The two sides are matched by name, cut to the same lengths.
TEST_F(HistoricalSeason, PlayersCarryTheirSeasonsTotals) {
    // Each sampled club's players against the data's lines for the club,
    // found by name (a name two players of the club share is passed over).
    const auto& batting = tables_->batting();
    const auto& pitching = tables_->pitching();
    const auto& people = tables_->people();
    // One field buffer serves the row loops and name_of alike. name_of refills it with the
    // person's line, so a loop must take all it needs from its own row before it calls name_of.
    std::vector<std::string_view> f;
    auto name_of = [&](std::string_view id) {
        split_csv_line(tables_->person(id), f);
        std::string last(f[people.column("nameLast")]), first(f[people.column("nameFirst")]);
        // toupper is defined for unsigned char values and EOF only, so a plain negative char from
        // an accented letter must be cast first.
        for (char& c : last) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (char& c : first) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Twelve letters of the last name and eight of the first are compared with the record's
        // names. Longer names that agree in these letters fall together and are then passed over
        // like equal ones.
        return last.substr(0, 12) + "," + first.substr(0, 8);
    };
    int checked_batters = 0, checked_pitchers = 0;
    for (const char* club : {"NYA", "PIT", "SLA"}) {
        const TeamRecord* team = team_of(season_1927_->built, club);
        ASSERT_TRUE(team) << club;
        // Name -> AB H 2B 3B HR BB SO R SB, and IPouts W L SO.
        std::map<std::string, std::array<long, 9>> bat;
        std::map<std::string, std::array<long, 4>> pit;
        // Counts batting rows per name. Two rows under one name, whether of two players or of two
        // stints with the club, make 2, and the name is not compared.
        std::map<std::string, int> seen;
        for (std::string_view line : batting.rows_by_year.at(1927)) {
            split_csv_line(line, f);
            if (f[batting.column("teamID")] != club) continue;
            const std::string id(f[batting.column("playerID")]);
            // The order of the column names below fixes the meaning of b[0] to b[8] in the
            // comparisons: at bats first, stolen bases last.
            std::array<long, 9> v{};
            int k = 0;
            for (const char* c : {"AB", "H", "X2B", "X3B", "HR", "BB", "SO", "R", "SB"})
                v[static_cast<std::size_t>(k++)] = std::atol(std::string(f[batting.column(c)]).c_str());
            const std::string name = name_of(id);
            ++seen[name];
            // operator[] starts a new name at zeros, so adding works for the first row as well.
            for (std::size_t i = 0; i < 9; ++i) bat[name][i] += v[i];
        }
        for (std::string_view line : pitching.rows_by_year.at(1927)) {
            split_csv_line(line, f);
            if (f[pitching.column("teamID")] != club) continue;
            const std::string id(f[pitching.column("playerID")]);
            std::array<long, 4> v{};
            int k = 0;
            for (const char* c : {"IPouts", "W", "L", "SO"})
                v[static_cast<std::size_t>(k++)] = std::atol(std::string(f[pitching.column(c)]).c_str());
            const std::string name = name_of(id);
            // This loop leaves seen alone: a pitcher who also has a batting row would otherwise be
            // counted twice and dropped from the check.
            for (std::size_t i = 0; i < 4; ++i) pit[name][i] += v[i];
        }
        for (const PlayerRecord& p : team->block[BLOCK_HISTORICAL].player) {
            if (player_is_empty(p)) continue;
            const std::string name = p.last_name.str() + "," + p.first_name.str();
            // A name without a batting row gives 0 here and is skipped too, so the lookup with
            // at() below finds its entry.
            if (seen[name] != 1) continue;
            SCOPED_TRACE(name);
            EXPECT_EQ(p.season_year.get(), 1927u);
            const auto& b = bat.at(name);
            // Counts that are kept in two splits must add up to the season's total exactly, with
            // nothing lost in the division.
            EXPECT_EQ(p.at_bats[0] + p.at_bats[1], b[0]);
            EXPECT_EQ(p.hits[0] + p.hits[1], b[1]);
            EXPECT_EQ(p.doubles[0] + p.doubles[1], b[2]);
            EXPECT_EQ(p.triples[0] + p.triples[1], b[3]);
            EXPECT_EQ(p.home_runs[0] + p.home_runs[1], b[4]);
            EXPECT_EQ(p.walks[0] + p.walks[1], b[5]);
            EXPECT_EQ(p.strikeouts[0] + p.strikeouts[1], b[6]);
            EXPECT_EQ(p.runs.get(), b[7]);
            EXPECT_EQ(p.stolen_bases.get(), b[8]);
            // Split 0 holds the table's share of the at bats.
            const int share = HISTORY_SPLIT_SHARES.batter[static_cast<std::size_t>(player_bats(p))];
            // The 50 added before dividing by 100 rounds to the nearest whole at bat; split 1
            // takes the remainder, which the sum above has checked.
            EXPECT_EQ(p.at_bats[0].get(), (b[0] * share + 50) / 100);
            ++checked_batters;
            if (p.position == POS_P) {
                const auto& q = pit.at(name);
                // Innings are stored as ten times the full innings plus the outs left over: 31
                // outs give 31 / 3 * 10 + 31 % 3 = 101, that is ten innings and one out.
                EXPECT_EQ(p.innings.get(), q[0] / 3 * 10 + q[0] % 3);
                EXPECT_EQ(p.wins.get(), q[1]);
                EXPECT_EQ(p.losses.get(), q[2]);
                EXPECT_EQ(p.pitching_strikeouts[0] + p.pitching_strikeouts[1], q[3]);
                ++checked_pitchers;
            }
        }
    }
    // Without these floors the test would pass even if no name had matched and nothing had been
    // compared.
    EXPECT_GT(checked_batters, 50);
    EXPECT_GT(checked_pitchers, 15);
}

// Takes the built universe through disk: written, located again by its own directory, prepared as
// a season and played until there is a champion.
TEST_F(HistoricalSeason, Of1927PlaysToAChampionAndPassesTheChecks) {
    const fs::path dir = fresh_dir("play");
    ASSERT_TRUE(write_universe(season_1927_->built, dir));
    fs::path program_dir;
    std::string universe, error;
    // Given the universe's directory, this fills in both the program directory and the universe's
    // name, which the preparation below needs separately.
    ASSERT_TRUE(locate_universe(dir / "teams30" / "1927", program_dir, universe, error)) << error;
    EXPECT_EQ(universe, "1927");
    ProgramState state;
    state.headless = true;
    SeasonRunOptions options;
    options.seed = 5;
    options.games = 60;
    ASSERT_TRUE(prepare_universe_season(state, program_dir, universe, options, error)) << error;
    // played_generated passes the last regular day here; this test needs the days after it as
    // well, since the champion's slot is filled in the postseason.
    EXPECT_EQ(play_season_headless(state, 0xFFFF), 256);
    EXPECT_NE(state.universe->league[0].postseason[SLOT_CHAMPION], EMPTY_SLOT);
    // Reports each failed check by itself instead of stopping at the first.
    for (const auto& failure : check_season(state)) ADD_FAILURE() << failure;
    fs::remove_all(dir);
}

// The universes of all four years go into one directory, each under its own name, and are loaded
// back from there.
TEST_F(HistoricalSeason, EveryEraLoadsAndASeasonOfThreeLeaguesKeepsTheTwoLargest) {
    const fs::path dir = fresh_dir("eras");
    for (int year : {1871, 1884, 1981, 2024}) {
        SCOPED_TRACE(year);
        // Seeded anew for each year, so a year's universe does not depend on which years stand
        // before it in the list.
        Random rng(2);
        const HistoricalUniverseResult r = build_historical_universe(*tables_, *totals_, year, rng);
        // Before 1893 a single starter is enough; from then on the full rotation of five is
        // required.
        for (const auto& t : r.built.teams) expect_legal_team(*t, year < 1893 ? 1 : 5);
        ASSERT_TRUE(write_universe(r.built, dir));
        ProgramState state;
        state.program_dir = dir;
        state.headless = true;
        // Turns a fatal error of the loader into an exception, so that ASSERT_NO_THROW can report
        // it under the year being tried.
        state.fatal_handler = [](const std::string& text, bool) { throw std::runtime_error(text); };
        state.system = std::make_unique<SystemRecord>();
        default_system_record(*state.system);
        // Selects the universe to load. It must be set before load_universe, since the directory
        // also holds the universes of the years already done.
        state.system->current_universe.set(historical_universe_name(year));
        ASSERT_NO_THROW(load_universe(state));
        ASSERT_NO_THROW(load_team_cache(state));
        // Loading the cache is itself the check that the team files can be read back; the teams
        // are not used further.
        free_team_cache(state);
        const UniverseRecord& u = *state.universe;
        if (year == 1884) {
            // AA 13 clubs, UA 12, NL 8: the association plays second (its
            // era set), the union first.
            EXPECT_EQ(u.league[0].abbreviation.str(), "UA");
            // Size decides which leagues stay, not which comes first: the association has more
            // clubs and still stands second.
            EXPECT_EQ(u.league[1].abbreviation.str(), "AA");
            // The ASSERT guards the access to notes[0] on the next line.
            ASSERT_FALSE(r.notes.empty());
            EXPECT_NE(r.notes[0].find("NL left out"), std::string::npos) << r.notes[0];
        }
        if (year == 1871) {
            // A year with one league gives a universe of one league; nothing is added to fill the
            // second.
            EXPECT_EQ(u.league_count, 1);
        }
        if (year == 2024) {
            // Three divisions of five, the designated hitter in both leagues.
            for (int l = 0; l < 2; ++l) {
                EXPECT_EQ(u.league[l].division_sizes[0] + u.league[l].division_sizes[1] +
                              u.league[l].division_sizes[2], 15);
                // With a sum of 15 and the third division at 5, ten clubs remain for the first
                // two.
                EXPECT_EQ(u.league[l].division_sizes[2], 5);
                EXPECT_EQ(u.league[l].designated_hitter, 1);
            }
        }
        if (year == 1981) {
            EXPECT_EQ(u.league[0].designated_hitter, 0);
            EXPECT_EQ(u.league[1].designated_hitter, 1);
        }
    }
    fs::remove_all(dir);
}

// Checks the classic universe written to disk and then the byte layout of the list that names such
// universes.
TEST_F(HistoricalSeason, ClassicSeasonsAreListedAfterTheirUniverses) {
    const fs::path dir = fresh_dir("classics");
    const std::array<int, 1> years = {1968};
    const auto entries = write_classic_universes(dir, lahman_dir(), years, 3);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "1968");
    EXPECT_EQ(entries[0].description, "1968 SEASON");
    EXPECT_TRUE(fs::exists(dir / "teams30" / "1968" / "1968.m30"));
    std::vector<ClassicsEntry> all = {{"VINTAGE", "VINTAGE"}};
    all.insert(all.end(), entries.begin(), entries.end());
    // Both texts are longer than their places, to show that they are cut and do not run into the
    // next entry.
    all.push_back({"A NAME TOO LONG FOR ITS PLACE", "ANDTOOLONGTOO"});
    const std::vector<u8> list = make_classics_list(all);
    // The sizes fit 250 places: 4 bytes in front, 250 * 15 = 3750 for the descriptions and 250 *
    // 13 = 3250 for the names, 7004 together.
    ASSERT_EQ(list.size(), 7004u);
    EXPECT_EQ(list[0], 3);
    // Entry 1 is read at its fixed offset, 4 + 15 = 19. Building the string from a bare pointer
    // relies on the zero byte that ends each text.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(list.data() + 4 + 15)), "1968 SEASON");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(list.data() + 4 + 3750 + 13)), "1968");
    // Entry 2 starts at 4 + 30. Fourteen letters and the closing zero fill its 15 bytes.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(list.data() + 4 + 30)), "A NAME TOO LON");
    // In the same way twelve letters and a zero fill the 13 bytes of a name.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(list.data() + 4 + 3750 + 26)), "ANDTOOLONGTO");
    // Thirteen seasons, every era among them.
    std::set<int> eras;
    // A set keeps one entry per era, so its size is the number of different eras covered.
    for (int y : CLASSIC_SEASONS) eras.insert(era_of_year(y));
    EXPECT_EQ(eras.size(), 6u);
    EXPECT_GE(CLASSIC_SEASONS.size(), 10u);
    fs::remove_all(dir);
}

// ---------------------------------------------------------------------------
// A made-up season in plain CSV files: no stored data is needed.

struct MadeUpClub {
    const char* league;
    const char* id;
    // Town and nickname in one text, as the Teams table has it; the builder under test has to
    // divide it.
    const char* name;
};

// Writes six clubs: two in NL, three in AL and one in FL, so that the smallest league is the one
// to be left out. The streams close when the function returns, and only then are the files
// complete for a reader.
void write_made_up_season(const fs::path& dir, int year) {
    const MadeUpClub clubs[] = {{"NL", "AAA", "Alpha Town Aces"}, {"NL", "BBB", "Beta City Red Sox"},
                                {"AL", "CCC", "Gamma Gulls"},     {"AL", "DDD", "Delta Ducks"},
                                {"AL", "EEE", "Epsilon Eels"},    {"FL", "FFF", "Zeta Zebras"}};
    std::ofstream teams(dir / "Teams.csv"), batting(dir / "Batting.csv"), pitching(dir / "Pitching.csv"),
        fielding(dir / "Fielding.csv"), appearances(dir / "Appearances.csv"), people(dir / "People.csv");
    teams << "yearID,lgID,teamID,divID,Rank,G,AB,H,2B,3B,HR,BB,SO,HBP,SF,SOA,R,SB,E,name,teamIDBR\n";
    batting << "playerID,yearID,stint,teamID,lgID,G,AB,R,H,2B,3B,HR,RBI,SB,CS,BB,SO,IBB,HBP,SH,SF,GIDP\n";
    pitching << "playerID,yearID,stint,teamID,lgID,W,L,G,GS,CG,SHO,SV,IPouts,H,ER,HR,BB,SO,BAOpp,ERA,IBB,WP,HBP,BK,BFP,"
                "GF,R,SH,SF,GIDP\n";
    // This table gets its heading and no rows; the games by position come from Appearances.csv.
    fielding << "playerID,yearID,stint,teamID,lgID,POS,G,GS,InnOuts,PO,A,E,DP,PB,WP,SB,CS,ZR\n";
    appearances << "yearID,teamID,lgID,playerID,G_all,GS,G_batting,G_defense,G_p,G_c,G_1b,G_2b,G_3b,G_ss,G_lf,G_cf,"
                   "G_rf,G_of,G_dh,G_ph,G_pr\n";
    people << "playerID,birthYear,birthMonth,nameFirst,nameLast,weight,height,bats,throws,debut\n";
    int rank = 0;
    // The rank runs on across the leagues, so AL's clubs carry 3, 4 and 5. The two empty fields
    // after strikeouts are HBP and SF.
    for (const MadeUpClub& c : clubs) {
        teams << year << ',' << c.league << ',' << c.id << ",," << ++rank << ",100,3300,900,150,30,40,300,400,,,"
              << "400,420,90,110,\"" << c.name << "\"," << c.id << "\n";
        // Players 0 to 9 are batters and 10 to 15 pitchers, which gives the counts of 10 and 6
        // that the test expects.
        for (int k = 0; k < 16; ++k) {
            const std::string id = std::string(c.id) + std::to_string(k);
            const bool pitcher = k >= 10;
            // Birth year, batting hand and throwing hand all follow from k: player 9 is born in
            // 1889, bats left as 9 divides by 3, and throws right as 9 is odd.
            people << id << ',' << 1880 + k << ",3,FIRST" << k << ",PLAYER" << c.id << k << ",180,72,"
                   << (k % 3 == 0 ? "L" : "R") << ',' << (k % 2 ? "R" : "L") << ",1910-04-12\n";
            // At bats rise with k, so batter 9 with 390 has the most and comes first in his club.
            // Hits are a quarter, rounded down: 97 of 390.
            const int ab = pitcher ? 100 : 300 + 10 * k;
            batting << id << ',' << year << ",1," << c.id << ',' << c.league << ",100," << ab << ",40," << ab / 4
                    << ",10,3,4,35,5,2,30,40,0,2,3,0,5\n";
            // Games at P C 1B 2B 3B SS LF CF RF: the eight field positions,
            // then a second catcher and a second left fielder.
            const int position = pitcher ? POS_P : k < 8 ? k + 1 : k == 8 ? POS_C : POS_LF;
            // Indexed by position in the column order of the heading, so exactly one of the nine
            // columns holds 90 and the others 0.
            std::array<int, 9> g{};
            g[static_cast<std::size_t>(position)] = 90;
            appearances << year << ',' << c.id << ',' << c.league << ',' << id << ",100,90,100,90";
            for (int v : g) appearances << ',' << v;
            appearances << ",0,0,0,0\n";
            if (pitcher) {
                // The two empty fields are the opponents' average and the ERA. The 500 outs and
                // 720 batters faced come back in the test's checks.
                pitching << id << ',' << year << ",1," << c.id << ',' << c.league
                         << ",8,8,30,20,10,1,2,500,170,60,10,50,80,,,0,3,4,1,720,5,70,0,0,0\n";
            }
        }
    }
}

// Runs the builder on plain CSV files and follows one batter and one pitcher from the rows written
// above to the finished records.
TEST(MadeUpSeason, PlainCsvFilesGiveTheTwoLargestLeaguesAndTheSplitTable) {
    const fs::path dir = fresh_dir("plain");
    write_made_up_season(dir, 1912);
    const HistoryTables tables(dir);
    EXPECT_EQ(tables.years(), std::vector<int>{1912});
    const auto totals = league_totals_from_teams_csv(tables.teams().text);
    Random rng(4);
    const HistoricalUniverseResult r = build_historical_universe(tables, totals, 1912, rng);
    const UniverseRecord& u = *r.built.universe;
    // NL stands first although AL has more clubs.
    EXPECT_EQ(u.league[0].abbreviation.str(), "NL");
    EXPECT_EQ(u.league[1].abbreviation.str(), "AL");
    EXPECT_EQ(u.league[0].division_sizes[0], 2);
    EXPECT_EQ(u.league[1].division_sizes[0], 3);
    ASSERT_EQ(r.built.teams.size(), 5u);
    ASSERT_FALSE(r.notes.empty());
    EXPECT_NE(r.notes[0].find("FL left out"), std::string::npos) << r.notes[0];
    const TeamRecord* beta = team_of(r.built, "BBB");
    ASSERT_TRUE(beta);
    // The nickname here has two words, so cutting the name at its last space would give the town
    // BETA CITY RED.
    EXPECT_EQ(beta->home_town.str(), "BETA CITY");
    EXPECT_EQ(beta->name.str(), "RED SOX");
    EXPECT_EQ(count_batters(*beta), 10);
    EXPECT_EQ(count_pitchers(*beta), 6);
    // The first batter (most plate appearances) of a club: his counts
    // divided by the table, the rest in split 1; bats left (k = 9, 390 at
    // bats), so 18 per cent against left-handers.
    const PlayerRecord& first = beta->block[BLOCK_HISTORICAL].player[0];
    EXPECT_EQ(first.last_name.str(), "PLAYERBBB9");
    EXPECT_EQ(player_bats(first), 0);
    // 390 * 18 + 50 = 7070, and divided by 100 that is 70 at bats in split 0. The other 320 belong
    // to split 1.
    EXPECT_EQ(first.at_bats[0].get(), (390u * 18 + 50) / 100);
    EXPECT_EQ(first.at_bats[0] + first.at_bats[1], 390u);
    EXPECT_EQ(first.age, 1912 - 1889);
    // The debut was written as 1910, two years before the season.
    EXPECT_EQ(first.experience, 2);
    // A pitcher's line: innings from outs, hand from the people table.
    const PlayerRecord& pitcher = beta->block[BLOCK_HISTORICAL].player[10];
    // Slot 10 is the first after the ten batters.
    EXPECT_EQ(pitcher.position, POS_P);
    // 500 outs are 166 innings and 2 outs, stored as 1662.
    EXPECT_EQ(pitcher.innings.get(), 1662u);
    EXPECT_EQ(pitcher.batters_faced[0] + pitcher.batters_faced[1], 720u);
    // The ratings in force: the line in the averages of the league's year
    // (the same season here), the simulated season empty.
    const PlayerRecord& in_force = beta->block[BLOCK_IN_FORCE].player[0];
    EXPECT_EQ(in_force.at_bats[0] + in_force.at_bats[1], 390u);
    EXPECT_EQ(in_force.hits[0] + in_force.hits[1], first.hits[0] + first.hits[1]);
    const PlayerRecord& simulated = beta->block[BLOCK_SIMULATED].player[0];
    EXPECT_EQ(simulated.at_bats[0] + simulated.at_bats[1] + simulated.games, 0u);
    fs::remove_all(dir);
}

// A table missing from the set must show when the tables are opened, not later when a season is
// built.
TEST(MadeUpSeason, AMissingTableIsReported) {
    const fs::path dir = fresh_dir("missing");
    write_made_up_season(dir, 1912);
    fs::remove(dir / "People.csv");
    EXPECT_THROW(HistoryTables{dir}, std::runtime_error);
    fs::remove_all(dir);
}

// Tries three kinds of path: a program directory, a universe's own directory, and the teams30
// directory between them, which is refused.
TEST(UniverseLocation, AProgramDirectoryOfOneUniverseOrTheUniversesOwn) {
    const fs::path dir = fresh_dir("locate");
    fs::create_directories(dir / "teams30" / "1927");
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // search. One letter is content enough, as only the location is tested.
    std::ofstream(dir / "teams30" / "1927" / "1927.m30") << "x";
    fs::path program;
    std::string name, error;
    ASSERT_TRUE(locate_universe(dir, program, name, error)) << error;
    EXPECT_EQ(program, dir);
    EXPECT_EQ(name, "1927");
    fs::create_directories(dir / "teams30" / "vintage");
    // Directory and file differ in case here, and the extension is in capitals; the universe must
    // be found all the same.
    std::ofstream(dir / "teams30" / "vintage" / "VINTAGE.M30") << "x";
    // With two universes the program directory no longer says which one is meant, so the call
    // fails and the message gives their number.
    EXPECT_FALSE(locate_universe(dir, program, name, error));
    EXPECT_NE(error.find("2 universes"), std::string::npos) << error;
    ASSERT_TRUE(locate_universe(dir / "teams30" / "vintage", program, name, error)) << error;
    // Both sides are brought to canonical form, so that a different spelling of the same directory
    // does not count as a difference.
    EXPECT_EQ(fs::weakly_canonical(program), fs::weakly_canonical(dir));
    EXPECT_EQ(name, "VINTAGE");
    EXPECT_FALSE(locate_universe(dir / "teams30", program, name, error));
    fs::remove_all(dir);
}

// ---------------------------------------------------------------------------
// Generated universes true to their year.

TEST(GeneratedYear, TheGeneratorsNormsAreThoseOfItsBaseSeason) {
    // Of every league-season of the table, the base season's rates per plate
    // appearance lie nearest to the norms.
    const auto totals = load_repository_league_totals();
    ASSERT_FALSE(totals.empty());
    // Starts above any distance expected, so that the first league-season becomes the nearest so
    // far.
    double best = 1e9;
    const LeagueSeason* nearest = nullptr;
    for (const LeagueSeason& s : totals) {
        const double pa = static_cast<double>(s.plate_appearances());
        const std::array<double, 6> rates = {s.hits * 1000 / pa,     s.doubles * 1000 / pa, s.triples * 1000 / pa,
                                             s.home_runs * 1000 / pa, s.walks * 1000 / pa,  s.strikeouts * 1000 / pa};
        double distance = 0;
        for (std::size_t i = 0; i < 6; ++i) {
            const double norm = static_cast<double>(LEAGUE_NORMS[i]);
            // Each difference is taken relative to its norm, so a rare event weighs as much as a
            // common one: 11 against a norm of 10 and 110 against 100 both add 0.01.
            distance += (rates[i] - norm) * (rates[i] - norm) / (norm * norm);
        }
        // The strict comparison keeps the earlier league-season on a tie.
        if (distance < best) best = distance, nearest = &s;
    }
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->year, GENERATOR_BASE_YEAR);
    EXPECT_EQ(nearest->league, GENERATOR_BASE_LEAGUE);
}

// Compares the rule function and the options filled by true_to_year with the same expected pair.
TEST(GeneratedYear, DesignatedHitterByTheYear) {
    struct Case {
        int year;
        std::array<u8, 2> rules;
    };
    // The years stand on both sides of each change: 1972 and 1973 for the second league, 2021 and
    // 2022 for the first.
    for (const Case& c : {Case{1930, {0, 0}}, Case{1972, {0, 0}}, Case{1973, {0, 1}}, Case{2021, {0, 1}},
                          Case{2022, {1, 1}}}) {
        EXPECT_EQ(designated_hitter_rules(c.year), c.rules) << c.year;
        UniverseGenOptions options;
        ASSERT_TRUE(true_to_year(options, load_repository_league_totals(), c.year));
        EXPECT_EQ(options.designated_hitter, c.rules) << c.year;
    }
    UniverseGenOptions options;
    // A year without league totals is refused, and the options are left without a conversion.
    EXPECT_FALSE(true_to_year(options, load_repository_league_totals(), 1850));
    EXPECT_FALSE(options.team.conversion);
}

TEST(GeneratedYear, PlayersAreDatedToTheBaseSeasonAndConvertedToTheYear) {
    const auto totals = load_repository_league_totals();
    NameLists names;
    ASSERT_TRUE(load_repository_name_lists(names));
    // Builds the same small universe for a given year and returns two strikeout totals of its
    // second league: the historical lines and the ratings in force.
    auto strikeouts = [&](int year) {
        UniverseGenOptions options;
        options.teams = {2, 2};
        options.divisions = {{{2, 0, 0}, {2, 0, 0}}};
        EXPECT_TRUE(true_to_year(options, totals, year));
        // The seed must be the same in every call; the comparison of the two years' base lines
        // rests on equal draws.
        Random rng(9);
        const GeneratedUniverse built = build_universe(rng, names, year, options);
        long historical = 0, in_force = 0;
        for (const auto& t : built.teams) {
            // The second league plays to the base league's own averages
            // in its year.
            if (!team_in_league_b(t->team_code)) continue;
            for (int i = 0; i < TEAM_PLAYERS; ++i) {
                const PlayerRecord& h = t->block[BLOCK_HISTORICAL].player[i];
                // Empty slots carry no season year and would fail the checks below.
                if (player_is_empty(h)) continue;
                EXPECT_EQ(h.season_year.get(), static_cast<unsigned>(GENERATOR_BASE_YEAR));
                EXPECT_EQ(t->block[BLOCK_SIMULATED].player[i].season_year.get(), static_cast<unsigned>(year));
                historical += h.strikeouts[0] + h.strikeouts[1];
                in_force += t->block[BLOCK_IN_FORCE].player[i].strikeouts[0] +
                            t->block[BLOCK_IN_FORCE].player[i].strikeouts[1];
            }
        }
        return std::pair{historical, in_force};
    };
    // The same draws give the same base lines; 1930 strikes out about half
    // as often as 1993, 1993 itself keeps them.
    const auto [h1930, f1930] = strikeouts(1930);
    const auto [h1993, f1993] = strikeouts(GENERATOR_BASE_YEAR);
    EXPECT_GT(h1930, 0);
    EXPECT_EQ(h1930, h1993);
    EXPECT_EQ(f1993, h1993);
    // The limit is three fifths, which leaves room above the expected half; 1000 historical
    // strikeouts would allow at most 599.
    EXPECT_LT(f1930, h1930 * 3 / 5);
}

// League lines of generated universes of 1908 and 2001 played headless: the
// direction of the real seasons', each within the gaps the report shows.
LeagueLine played_generated(int year, std::uint32_t seed, LeagueLine& real) {
    const fs::path dir = fresh_dir(std::to_string(year));
    SeasonRunOptions options;
    options.seed = seed;
    options.season_year = year;
    // Sixteen clubs with 60 games each make 960 team games, hence the floor of 900 in the test
    // below.
    options.games = 60;
    options.teams = {8, 8};
    options.divisions = {{{8, 0, 0}, {8, 0, 0}}};
    ProgramState state;
    state.headless = true;
    std::string error;
    // An ASSERT cannot be used here: it returns without a value, and this function returns a
    // LeagueLine.
    EXPECT_TRUE(prepare_generated_season(state, dir, options, error)) << error;
    // Stops at the last regular day, so no postseason game enters the league lines.
    play_season_headless(state, state.universe->last_regular_day.get());
    LeagueLine line = simulated_league_line(state, 0);
    line.add(simulated_league_line(state, 1));
    const auto totals = load_repository_league_totals();
    // The results are dereferenced unchecked, so the year must have both an NL and an AL line in
    // the totals.
    real = *real_league_line(totals, year, "NL");
    real.add(*real_league_line(totals, year, "AL"));
    fs::remove_all(dir);
    return line;
}

TEST(GeneratedYear, Of1908PlaysLikeItsYearAgainst2001) {
    LeagueLine real1908, real2001;
    const LeagueLine sim1908 = played_generated(1908, 7, real1908);
    const LeagueLine sim2001 = played_generated(2001, 7, real2001);
    // Too few games would make the rates below meaningless, so the test stops here.
    ASSERT_GT(sim1908.team_games, 900);
    ASSERT_GT(sim2001.team_games, 900);
    // Home runs and strikeouts fall back with the year as the real ones do.
    EXPECT_LT(sim1908.per_game(sim1908.home_runs) * 3, sim2001.per_game(sim2001.home_runs));
    // The rates are floating point, so nothing is cut off: 2.0 a game in 1908 would call for more
    // than 3.0 in 2001.
    EXPECT_LT(sim1908.per_game(sim1908.strikeouts) * 3 / 2, sim2001.per_game(sim2001.strikeouts));
    EXPECT_LT(sim1908.slugging(), sim2001.slugging());
    // Each figure within the model's gap to the real season. The batting
    // average of a generated 1908 lies some .030 above the real one (the
    // singles of the year's balls in play, which its players' conversion
    // raises), so it is held to its bound only, not to lie below 2001's.
    struct Bound {
        const char* what;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        double (*value)(const LeagueLine&);
        // The largest absolute difference allowed, in the unit of the figure itself and the same
        // for both years.
        double most;
    };
    const Bound bounds[] = {
        {"BA", [](const LeagueLine& l) { return l.average(); }, 0.040},
        {"SLG", [](const LeagueLine& l) { return l.slugging(); }, 0.100},
        {"HR/G", [](const LeagueLine& l) { return l.per_game(l.home_runs); }, 0.75},
        {"SO/G", [](const LeagueLine& l) { return l.per_game(l.strikeouts); }, 1.0},
        {"BB/G", [](const LeagueLine& l) { return l.per_game(l.walks); }, 0.7},
        {"R/G", [](const LeagueLine& l) { return l.per_game(l.runs); }, 1.3},
    };
    for (const Bound& b : bounds) {
        EXPECT_NEAR(b.value(sim1908), b.value(real1908), b.most) << "1908 " << b.what;
        EXPECT_NEAR(b.value(sim2001), b.value(real2001), b.most) << "2001 " << b.what;
    }
}

// Uses round made-up totals, so that each expected rate can be worked out by hand.
TEST(FidelityTable, RatesPerTeamGameAndGaps) {
    LeagueLine sim;
    sim.team_games = 200;
    sim.at_bats = 6800;
    sim.hits = 1700;
    sim.doubles = 300;
    sim.triples = 50;
    sim.home_runs = 100;
    sim.walks = 600;
    sim.strikeouts = 1000;
    sim.runs = 900;
    sim.stolen_bases = 100;
    sim.errors = 150;
    LeagueLine real = sim;
    // 1734 / 6800 is 0.255, so the simulated 0.250 shows a gap of -0.005.
    real.hits = 1734;
    real.stolen_bases = -1;  // unrecorded
    EXPECT_DOUBLE_EQ(sim.average(), 0.25);
    // Hits and walks over at bats and walks: 1700 + 600 = 2300 of 7400.
    EXPECT_DOUBLE_EQ(sim.on_base(), 2300.0 / 7400.0);
    // A hit counts one base, and the extra bases are added: 300 for doubles, 2 * 50 for triples
    // and 3 * 100 for home runs, 2400 in all.
    EXPECT_DOUBLE_EQ(sim.slugging(), (1700.0 + 300 + 100 + 300) / 6800.0);
    EXPECT_DOUBLE_EQ(sim.per_game(sim.runs), 4.5);
    const std::string table = format_fidelity_table(sim, real);
    // The row shows 100 games for 200 team games, since each game is counted once for either side.
    EXPECT_NE(table.find("  simulated        100  0.250"), std::string::npos) << table;
    EXPECT_NE(table.find("-0.005"), std::string::npos) << table;  // the batting average's gap
    // The unknown stolen bases of the real line: no figure and no gap.
    const auto real_row = table.substr(table.find("  real"));
    // The search begins at the real row, so a dash in the rows before it cannot satisfy the check.
    EXPECT_NE(real_row.find("      -"), std::string::npos) << table;
}

}  // namespace
}  // namespace vb

namespace vb {
namespace {

TEST(FidelityTable, TheRealLeagueOfAUniversesLeague) {
    const auto totals = load_repository_league_totals();
    auto u = std::make_unique<UniverseRecord>();
    // The record is cleared first because the test sets only the few fields it needs.
    std::memset(u.get(), 0, sizeof *u);
    u->season_year = 1914;
    u->league[0].abbreviation.set("FL");
    u->league[0].name.set("FIRST LEAGUE");
    u->league[1].abbreviation.set("SL");
    EXPECT_EQ(real_league_of(*u, 0, totals), "NL");  // a generated league's own letters name none
    EXPECT_EQ(real_league_of(*u, 1, totals), "AL");
    u->league[0].name.set("FEDERAL LEAGUE");
    // The letters were FL before as well; the change of the league's name alone turns the answer
    // from NL to FL.
    EXPECT_EQ(real_league_of(*u, 0, totals), "FL");
    u->season_year = 1885;
    EXPECT_EQ(real_league_of(*u, 1, totals), "AA");  // the second set's league of the year
    u->season_year = 1850;
    // No league of the totals belongs to 1850, and the answer is an empty text.
    EXPECT_EQ(real_league_of(*u, 0, totals), "");
}

}  // namespace
}  // namespace vb
