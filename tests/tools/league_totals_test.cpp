/*
 * Follows baseball statistics from a table of team seasons to binary era files: CSV text is split
 * into rows, rows are summed into one LeagueSeason per year and league, and those sums become
 * platoon-adjusted rates that are packed into bytes and decoded again. Small hand-written tables
 * check the arithmetic and the refusal of broken input without outside data. The HistoricalTotals
 * tests run the same path on the real statistics, loaded once and shared by the suite, and are
 * skipped when the data is not there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>

#include "main/era/eras.h"
#include "tools/lib/era_files.h"
#include "tools/lib/league_totals.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

// The source tree this test was built from: tests/tools/ lies two levels below it.
fs::path source_dir() { return fs::path(__FILE__).parent_path().parent_path().parent_path(); }

// The historical statistics beside the source tree, or where VB_LAHMAN_DIR says.
fs::path lahman_dir() {
    // A variable that is set but empty counts as unset; otherwise the path would be empty and the
    // historical tests would be skipped.
    if (const char* env = std::getenv("VB_LAHMAN_DIR"); env && *env) return env;
    return source_dir() / ".." / "shared" / "data" / "lahman";
}

// Returns a pointer into the given vector, valid only while that vector lives and is not resized,
// or null when the league season is absent. Callers assert on it before they read through it.
const LeagueSeason* find(const std::vector<LeagueSeason>& seasons, int year, std::string_view league) {
    for (const auto& s : seasons) {
        if (s.year == year && s.league == league) return &s;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// CSV and the Teams table

TEST(ParseCsv, QuotesCommasAndLineEnds) {
    // Covers four rules at once: both kinds of line end close a row, a doubled quote inside quotes
    // gives one quote, the blank line yields no row, and the last row counts without a line end.
    // An empty quoted cell at the start of a row is still a cell.
    const auto rows = parse_csv("a,b,c\r\n1,\"x, \"\"y\"\"\",\n\n\"\",2,3");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"1", "x, \"y\"", ""}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"", "2", "3"}));
}

// Line ends and commas inside quotes belong to the cell; a quote may open in
// the middle of a cell; an unclosed quote runs to the end of the text.
TEST(ParseCsv, QuotedTextInsideAndAcrossCells) {
    using Rows = std::vector<std::vector<std::string>>;
    // The last case shows two more rules: carriage returns outside quotes vanish without ending
    // the row, so p and q join, and four quotes in a row are a quoted cell holding a single quote.
    const std::pair<std::string_view, Rows> cases[] = {
        {"\"a\r\nb\",c\n", Rows{{"a\r\nb", "c"}}},
        {"ab\"c,d\"e,f", Rows{{"abc,de", "f"}}},
        {"x,\"open\n,y", Rows{{"x", "open\n,y"}}},
        {"p\r\rq,\"\"\"\"\n\n", Rows{{"pq", "\""}}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(parse_csv(text), expected) << text;
}

// Test rows must follow this column order. SO is the batters' strikeouts and SOA the pitchers',
// and an empty cell means not recorded, which is different from 0.
constexpr const char* TEAMS_HEADER = "yearID,lgID,teamID,G,AB,H,X2B,X3B,HR,BB,SO,HBP,SF,SOA,name\n";

TEST(LeagueTotals, SumsTheTeamsOfEachLeagueSeason) {
    // 1872 stands after 1911 on purpose of the ordering check, and the first team name has a comma
    // inside quotes, which would shift the cells of a parser that splits on every comma.
    const std::string csv = std::string(TEAMS_HEADER) +
                            "1911,AL,BOS,150,5000,1300,200,50,30,500,,40,,700,\"Boston, Red Sox\"\n"
                            "1911,AL,CHA,152,5100,1250,180,60,20,450,,30,,650,Chicago\n"
                            "1911,NL,BSN,150,5200,1400,210,70,40,520,800,,,720,Boston\n"
                            "1872,NA,BS1,48,2100,700,90,40,5,30,20,,,25,Boston\n"
                            "1975,NL,ATL,161,5400,1300,180,30,100,500,900,30,40,890,Atlanta\n";
    const auto seasons = league_totals_from_teams_csv(csv);
    ASSERT_EQ(seasons.size(), 4u);
    EXPECT_EQ(seasons[0].year, 1872);  // ordered by year, then league
    EXPECT_EQ(seasons[1].league, "AL");
    EXPECT_EQ(seasons[2].league, "NL");

    const LeagueSeason* al = find(seasons, 1911, "AL");
    ASSERT_TRUE(al);
    EXPECT_EQ(al->teams, 2);
    EXPECT_EQ(al->team_games, 302);
    EXPECT_EQ(al->at_bats, 10100);
    EXPECT_EQ(al->hits, 2550);
    EXPECT_EQ(al->singles(), 2550 - 380 - 110 - 50);
    // Batters' strikeouts unrecorded: the pitchers' strikeouts stand in.
    EXPECT_EQ(al->strikeouts, 1350);
    // Both AL teams leave SO empty, so the total is 700 + 650 from SOA, and the flag records where
    // it came from.
    EXPECT_TRUE(al->strikeouts_from_pitching);
    ASSERT_TRUE(al->hit_by_pitch);
    EXPECT_EQ(*al->hit_by_pitch, 70);
    EXPECT_FALSE(al->sacrifice_flies);
    // Walks are 500 + 450 and hit batsmen 40 + 30. Sacrifice flies are unknown for this league and
    // add nothing, which gives 11120.
    EXPECT_EQ(al->plate_appearances(), 10100 + 950 + 70);

    const LeagueSeason* na = find(seasons, 1872, "NA");  // the association's id is not a missing value
    ASSERT_TRUE(na);
    EXPECT_EQ(na->strikeouts, 20);
    EXPECT_FALSE(na->strikeouts_from_pitching);
    // Neither hit batsmen nor sacrifice flies are recorded here, so at bats and walks alone count:
    // 2100 + 30.
    EXPECT_EQ(na->plate_appearances(), 2130);

    const LeagueSeason* nl = find(seasons, 1975, "NL");
    ASSERT_TRUE(nl);
    EXPECT_EQ(nl->plate_appearances(), 5400 + 500 + 30 + 40);
}

// Team A has 3 and team B an empty cell, so a sum would be a partial count. The league value is
// left unset and A's 3 stays out of the plate appearances too: 200 at bats + 20 walks = 220.
TEST(LeagueTotals, HitByPitchKnownOnlyWhenEveryTeamHasIt) {
    const std::string csv = std::string(TEAMS_HEADER) + "1890,PL,A,1,100,30,1,1,1,10,5,3,,5,A\n" +
                            "1890,PL,B,1,100,30,1,1,1,10,5,,,5,B\n";
    const auto seasons = league_totals_from_teams_csv(csv);
    ASSERT_EQ(seasons.size(), 1u);
    EXPECT_FALSE(seasons[0].hit_by_pitch);
    EXPECT_EQ(seasons[0].plate_appearances(), 220);
}

// Every case must throw rather than give partial totals. The strikeout case leaves both SO and SOA
// empty, so there is no column to fall back on.
TEST(LeagueTotals, RefusesBrokenTables) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"missing column", "yearID,lgID,G\n1900,NL,3\n"},
        {"bad count", std::string(TEAMS_HEADER) + "1900,NL,X,1,abc,30,1,1,1,10,5,,,5,X\n"},
        {"negative count", std::string(TEAMS_HEADER) + "1900,NL,X,1,-5,30,1,1,1,10,5,,,5,X\n"},
        {"no strikeouts at all", std::string(TEAMS_HEADER) + "1900,NL,X,1,100,30,1,1,1,10,,,,,X\n"},
        {"short row", std::string(TEAMS_HEADER) + "1900,NL,X,1,100\n"},
    };
    for (const auto& [what, csv] : cases) EXPECT_THROW(league_totals_from_teams_csv(csv), std::runtime_error) << what;
}

// The two seasons cover both forms of a row: one with the optional counts unset and strikeouts
// taken from pitching, one with the counts known and strikeouts from batting.
TEST(LeagueTotalsTable, WrittenAndReadBack) {
    LeagueSeason a;
    a.year = 1911;
    a.league = "AL";
    a.teams = 8;
    a.team_games = 1228;
    a.at_bats = 41154;
    a.hits = 11239;
    a.doubles = 1623;
    a.triples = 641;
    a.home_runs = 198;
    a.walks = 3559;
    a.strikeouts = 5093;
    a.strikeouts_from_pitching = true;
    LeagueSeason b = a;
    b.year = 1999;
    b.strikeouts_from_pitching = false;
    b.hit_by_pitch = 500;
    b.sacrifice_flies = 400;

    const std::string text = format_league_totals_csv({a, b});
    EXPECT_NE(text.find("Lahman Baseball Database, Sean Lahman, CC BY-SA 3.0"), std::string::npos);
    // Two columns are derived: 44713 plate appearances are 41154 + 3559, and 8777 singles are
    // 11239 - 1623 - 641 - 198. Unknown counts are written as empty cells, not as 0.
    EXPECT_NE(text.find("\n1911,AL,8,1228,44713,41154,11239,8777,1623,641,198,3559,5093,pitching,,,,,\n"),
              std::string::npos);
    const auto back = parse_league_totals_csv(text);
    ASSERT_EQ(back.size(), 2u);
    // Comparing the text written again checks every column at once, including which optional
    // counts are unset.
    EXPECT_EQ(format_league_totals_csv(back), text);

    std::string bad = text;
    // The reader checks the derived column against the counts, so a difference of one is refused.
    // The number occurs in the 1911 row; the 1999 row has 45613 because its 500 and 400 are added.
    bad.replace(bad.find("44713"), 5, "44714");
    EXPECT_THROW(parse_league_totals_csv(bad), std::runtime_error);
}

// ---------------------------------------------------------------------------
// The historical statistics

class HistoricalTotals : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the statistics are read a single time.
    // Without the file the pointer stays null, which SetUp takes as the sign to skip.
    static void SetUpTestSuite() {
        if (!fs::exists(lahman_dir() / "Teams.csv.xz")) return;
        seasons_ = new std::vector<LeagueSeason>(league_totals_from_directory(lahman_dir()));
    }
    static void TearDownTestSuite() {
        delete seasons_;
        seasons_ = nullptr;
    }
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the bodies may dereference seasons_
        // without a check.
        if (!seasons_) GTEST_SKIP() << "no historical statistics at " << lahman_dir();
    }
    static std::vector<LeagueSeason>* seasons_;
};
std::vector<LeagueSeason>* HistoricalTotals::seasons_ = nullptr;

TEST_F(HistoricalTotals, ReproducesKnownLeagueLines) {
    struct Case {
        int year;
        const char* league;
        double average;
    };
    for (const auto& c : {Case{1908, "AL", .239}, Case{1930, "NL", .303}, Case{1968, "AL", .230},
                          Case{1894, "NL", .309}, Case{2000, "AL", .276}}) {
        const LeagueSeason* s = find(*seasons_, c.year, c.league);
        ASSERT_TRUE(s) << c.year << c.league;
        // The cast must come before the division, since a quotient of whole numbers would be 0.
        // The tolerance leaves room for averages given to three decimals.
        EXPECT_NEAR(static_cast<double>(s->hits) / s->at_bats, c.average, .001) << c.year << c.league;
    }
}

TEST_F(HistoricalTotals, EveryLeagueSeasonIsThere) {
    std::set<std::string> leagues;
    for (const auto& s : *seasons_) leagues.insert(s.league);
    // Compares the whole set, so an unexpected league id fails as well as a missing one.
    EXPECT_EQ(leagues, (std::set<std::string>{"AA", "AL", "FL", "NA", "NL", "PL", "UA"}));
    EXPECT_TRUE(find(*seasons_, 1871, "NA"));
    EXPECT_TRUE(find(*seasons_, 1884, "UA"));
    EXPECT_TRUE(find(*seasons_, 1890, "PL"));
    EXPECT_TRUE(find(*seasons_, 1915, "FL"));
    EXPECT_TRUE(find(*seasons_, 2024, "NL"));
    // The fallback to pitchers' strikeouts is decided per league, not per year: in 1912 the
    // American League needs it and the National League does not.
    const LeagueSeason* al1912 = find(*seasons_, 1912, "AL");
    ASSERT_TRUE(al1912);
    EXPECT_TRUE(al1912->strikeouts_from_pitching);
    EXPECT_GT(al1912->strikeouts, 4000);
    const LeagueSeason* nl1912 = find(*seasons_, 1912, "NL");
    ASSERT_TRUE(nl1912);
    EXPECT_FALSE(nl1912->strikeouts_from_pitching);
    const LeagueSeason* al2000 = find(*seasons_, 2000, "AL");
    ASSERT_TRUE(al2000 && al2000->hit_by_pitch && al2000->sacrifice_flies);
}

TEST_F(HistoricalTotals, CommittedTableIsWhatTheProgramWrites) {
    // Binary mode keeps the line ends as they are on disk, because the comparison below is byte
    // for byte. A change to the output format or to the source statistics therefore requires the
    // committed table to be written again.
    std::ifstream in(source_dir() / "data" / "league_totals.csv", std::ios::binary);
    ASSERT_TRUE(in) << "data/league_totals.csv missing";
    const std::string committed((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(committed, format_league_totals_csv(*seasons_));
}

TEST_F(HistoricalTotals, EveryEraFileOfTheDisc) {
    const auto files = build_era_files(*seasons_);
    std::map<std::string, std::vector<u8>> by_name;
    for (const auto& f : files) by_name[f.name] = f.bytes;
    // A name produced twice would overwrite its entry in the map and leave it smaller than the
    // list.
    EXPECT_EQ(by_name.size(), files.size());
    for (int year = 1871; year <= 2024; ++year) {
        EXPECT_TRUE(by_name.count(std::to_string(year) + ".stk")) << year;
    }
    for (const char* name : {"1884u.stk", "1890p.stk", "1914f.stk", "1915f.stk", "eaave.stk", "dbave.stk",
                             "lvave.stk", "goave.stk", "exave.stk", "moave.stk", "atave.stk"}) {
        EXPECT_TRUE(by_name.count(name)) << name;
    }
    // One file for each year from 1871 to 2024 makes 154, and the eleven names above are the 4 + 6
    // + 1. With every name found and the total exact, there is no room for an unexpected file.
    EXPECT_EQ(files.size(), 154u + 4 + 6 + 1);
    for (const auto& [name, bytes] : by_name) {
        const auto file = decode_era_averages_file(bytes);
        ASSERT_TRUE(file) << name;
    }
    // The first two bytes of a file hold the number of league sets in it.
    EXPECT_EQ(get16(by_name["1876.stk"].data()), 1);   // the National League alone
    EXPECT_EQ(get16(by_name["1884.stk"].data()), 2);   // National League and association
    EXPECT_EQ(get16(by_name["1884u.stk"].data()), 1);
    EXPECT_EQ(get16(by_name["1895.stk"].data()), 1);
    EXPECT_EQ(get16(by_name["1968.stk"].data()), 2);

    // Home runs per 10000 plate appearances: a dead-ball season far below the
    // fixed rates that stand in for it, a lively one among them.
    auto home_run_rate = [&](const std::string& name, int set) {
        const auto file = decode_era_averages_file(by_name[name]);
        const EraAverages& s = set == 0 ? file->first : file->second;
        int sum = 0;
        for (const auto& hand : s.rate) {
            // Index 3 of a cell is the home run rate. Averaging the four platoon cells brings back
            // the league's own rate, within the rounding that the tolerance of 2 allows: 892 in
            // 47384 is 188.25 per 10000.
            for (const auto& cell : hand) sum += cell[3].get();
        }
        return sum / 4;
    };
    EXPECT_NEAR(home_run_rate("1908.stk", 1), 26, 2);    // 116 in 43793
    EXPECT_NEAR(home_run_rate("1930.stk", 0), 188, 2);   // 892 in 47384
    EXPECT_NEAR(home_run_rate("1968.stk", 1), 188, 2);   // 1104 in 58590
}

// ---------------------------------------------------------------------------
// Era sets and files

TEST(EraFileSets, LeaguesGoToTheirSets) {
    // The columns are league id, set within the year file, and league code. UA, PL and FL have a
    // code but no set because they get files of their own, while an unknown id has neither.
    const std::vector<std::tuple<const char*, std::optional<int>, std::optional<std::uint16_t>>> cases = {
        {"NL", 0, LEAGUE_CODE_NL},  {"NA", 0, LEAGUE_CODE_NA}, {"AL", 1, LEAGUE_CODE_AL},
        {"AA", 1, LEAGUE_CODE_AA},  {"UA", std::nullopt, LEAGUE_CODE_UA},
        {"PL", std::nullopt, LEAGUE_CODE_PL}, {"FL", std::nullopt, LEAGUE_CODE_FL},
        {"XX", std::nullopt, std::nullopt},
    };
    for (const auto& [id, set, code] : cases) {
        EXPECT_EQ(era_file_set_of_league(id), set) << id;
        EXPECT_EQ(historical_league_code(id), code) << id;
    }
    // The program reads the second set for exactly the leagues that go there.
    for (const char* id : {"NL", "NA", "AL", "AA"}) {
        // The dereference relies on these four ids having a code, as the table above requires.
        EXPECT_EQ(league_code_reads_second_set(*historical_league_code(id)), era_file_set_of_league(id) == 1) << id;
    }
}

// 1968 American League.
PlateAppearanceCounts league_1968() {
    PlateAppearanceCounts c;
    c.plate_appearances = 58590;
    c.singles = 9043;
    c.doubles = 1874;
    c.triples = 338;
    c.home_runs = 1104;
    c.walks = 4881;
    c.strikeouts = 9641;
    return c;
}

TEST(EraSet, RatesPerTenThousandPlateAppearancesSpreadByPlatoon) {
    const EraAverages set = era_averages_from_counts(league_1968());
    const std::array<std::int64_t, 6> counts = {9043, 1874, 338, 1104, 4881, 9641};
    for (int i = 0; i < 6; ++i) {
        int sum = 0;
        for (int h = 0; h < 2; ++h) {
            for (int s = 0; s < 2; ++s) {
                const int r = set.rate[h][s][i].get();
                // The platoon factor is in thousandths, and adding half the divisor rounds to
                // nearest. With a factor of 1000, 1104 home runs give 11069295000 / 58590000 =
                // 188. The products pass 32 bits, which is why the counts are 64-bit.
                EXPECT_EQ(r, (counts[i] * 10000 * PLATOON_FACTORS[h][s][i] + 58590 * 500) / (58590 * 1000));
                sum += r;
            }
        }
        // The four cells average to the league's own rate.
        EXPECT_NEAR(sum / 4.0, counts[i] * 10000.0 / 58590, 1.0) << i;
    }
    for (const auto& hand : set.rate) {
        for (const auto& cell : hand) {
            // Cell 6 repeats the home run rate and is therefore left out of the sum; cell 7 is
            // what the first six leave of 10000.
            EXPECT_EQ(cell[6].get(), cell[3].get());
            int used = 0;
            for (int i = 0; i < 6; ++i) used += cell[i].get();
            EXPECT_EQ(cell[7].get(), 10000 - used);
        }
    }
}

// The pitch model's ratio to the league for one outcome of a pitcher, in
// thousandths: its arithmetic with average form, day/night and clutch.
std::int64_t pitch_model_ratio(std::int64_t k, std::int64_t batters_faced, std::int64_t league_rate, int home_factor,
                               bool strikeout) {
    // Each division adds half the divisor first, and the order of steps matters because every one
    // rounds. For 1104 home runs in 58590 against a rate of 188 at home factor 100, this line
    // gives 1884, the later steps 188400, and the result is 1002.
    std::int64_t e = (k * 100000 + batters_faced / 2) / batters_faced;
    // The home factor acts directly on strikeouts and mirrored around 100 on the other outcomes:
    // 98 lowers strikeouts to 98 percent and raises the rest to 102.
    e *= strikeout ? home_factor : 200 - home_factor;
    std::int64_t f = (e + 50) / 100;
    f *= 100;  // form 100
    f *= 100;  // day/night 100
    std::int64_t g = (f + 50) / 100;
    g *= 1000;  // clutch 1000
    std::int64_t l = (g + 500) / 1000;
    return (l + league_rate / 2) / league_rate;
}

TEST(EraSet, PitcherAtTheLeagueRateComesOutNear1000) {
    const PlateAppearanceCounts league = league_1968();
    const EraAverages set = era_averages_from_counts(league);
    // The seventh count is home runs again, matching cell 6 of a set, and it borrows the home run
    // platoon factor below.
    const std::array<std::int64_t, 7> counts = {9043, 1874, 338, 1104, 4881, 9641, 1104};
    for (int h = 0; h < 2; ++h) {
        for (int s = 0; s < 2; ++s) {
            for (int i = 0; i < 7; ++i) {
                SCOPED_TRACE(testing::Message() << "cell " << h << s << " rate " << i);
                // An average pitcher: the league's plate appearances with the
                // cell's share of each outcome.
                const int factor = PLATOON_FACTORS[h][s][i == 6 ? 3 : i];
                const std::int64_t k = (counts[i] * factor + 500) / 1000;
                const std::int64_t a = set.rate[h][s][i].get();
                // The tolerance absorbs the rounding of small rates. With a factor of 1000, 338
                // triples are 57.69 per 10000, stored as 58, and the ratio comes out at 995.
                EXPECT_NEAR(pitch_model_ratio(k, league.plate_appearances, a, 100, i == 5), 1000, 10);
                // Home and away move it by the home-field factor alone.
                EXPECT_NEAR(pitch_model_ratio(k, league.plate_appearances, a, 98, i == 5), i == 5 ? 980 : 1020, 12);
                EXPECT_NEAR(pitch_model_ratio(k, league.plate_appearances, a, 102, i == 5), i == 5 ? 1020 : 980, 12);
            }
        }
    }
}

TEST(EraFiles, BuiltFromTheTable) {
    // At bats and walks add up to 10000 per unit of scale, so a count at scale 1 is already a rate
    // per 10000, and a larger scale changes the weight of a league but not its rates.
    auto season = [](int year, const char* league, std::int64_t pa_scale) {
        LeagueSeason s;
        s.year = year;
        s.league = league;
        s.teams = 8;
        s.at_bats = 9000 * pa_scale;
        s.walks = 1000 * pa_scale;
        s.hits = 2500 * pa_scale;
        s.doubles = 400 * pa_scale;
        s.triples = 100 * pa_scale;
        s.home_runs = 50 * pa_scale;
        s.strikeouts = 1000 * pa_scale;
        return s;
    };
    LeagueSeason union_1884 = season(1884, "UA", 1);
    union_1884.home_runs = 200;
    const std::vector<LeagueSeason> table = {season(1884, "NL", 1), season(1884, "AA", 2), union_1884,
                                             season(1886, "NL", 1), season(1977, "AL", 3)};
    const auto files = build_era_files(table);
    std::vector<std::string> names;
    for (const auto& f : files) names.push_back(f.name);
    // The order is part of the check, since the indexes below depend on it: year files first, then
    // the special league, then the averages. Years absent from the table, such as 1885, get no
    // file.
    EXPECT_EQ(names, (std::vector<std::string>{"1884.stk", "1886.stk", "1977.stk", "1884u.stk", "eaave.stk",
                                               "moave.stk", "atave.stk"}));
    auto decoded = [&](std::size_t i) { return *decode_era_averages_file(files[i].bytes); };
    EXPECT_EQ(decoded(0).count, 2);
    EXPECT_EQ(decoded(1).count, 1);
    EXPECT_EQ(decoded(3).count, 1);
    // 1977 has only the American League: one set.
    EXPECT_EQ(decoded(2).count, 1);
    // The special league stays out of its year file and the averages.
    EXPECT_EQ(decoded(0).first.rate[1][1][3].get(), (50 * 10000 * 920 + 10000 * 500) / (10000 * 1000));
    // The special file carries the UA's own rate: 200 home runs at the same factor give 184.
    EXPECT_EQ(decoded(3).first.rate[1][1][3].get(), (200 * 10000 * 920 + 10000 * 500) / (10000 * 1000));
    EXPECT_EQ(decoded(4).count, 2);
    EXPECT_EQ(decoded(6).count, 2);
    // A year with one league must match, byte for byte, a file made directly from that league's
    // counts, which ties build_era_files to make_era_file.
    PlateAppearanceCounts one;
    one.add(season(1886, "NL", 1));
    EXPECT_EQ(files[1].bytes, make_era_file(std::span(&one, 1)));
}

}  // namespace
}  // namespace vb
