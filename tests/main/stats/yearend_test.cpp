/*
 * Checks the steps taken at the end of a season: awards, the record book, retirements and the hall
 * of fame, manager histories and ageing. A test fills the team cache and, where needed, writes a
 * year-end file, calls the step and reads the result back through the program's own readers or as
 * raw bytes. The shared ProgramState ties this together, with its directory, universe, cache and
 * random numbers. Season figures live in a player's simulated block and career figures in his
 * career block, so a test must set the block that the step under test reads.
 */
#include "main/stats/yearend.h"
#include "main/stats/gmreview.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "generic/records.h"
#include "generic/stats.h"
#include "generic/value_scores.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

// A program directory with the universe TESTU (two leagues of named team
// slots) and an empty team cache that the cases fill.
class YearEnd : public ::testing::Test {
protected:
    ProgramState state;
    fs::path dir;

    void SetUp() override {
        // Held in a string of its own because mkdtemp replaces the X characters in place.
        std::string templ = (fs::temp_directory_path() / "vb-yearend-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir = templ;
        fs::create_directories(dir / "teams30" / "testu");
        state.program_dir = dir;
        // A fixed seed makes the draws for retirements the same in every run.
        state.rng.seed(5);
        state.universe = std::make_unique<UniverseRecord>();
        std::memset(state.universe.get(), 0, sizeof(UniverseRecord));
        UniverseRecord& u = *state.universe;
        u.directory.set("TESTU");
        u.gm_challenge = 1;
        u.season_year = 2000;
        // Ten games keep the numbers small: 3.1 x 10 gives the 31 plate appearances needed for a
        // batting title.
        u.games_per_team = 10;
        u.current_day = 200;
        u.last_regular_day = 150;
        for (int l = 0; l < 2; ++l) {
            u.league[l].division_sizes[0] = 4;
            // These slot names differ from the "CLUB n" of the cached teams, so a test can see
            // which of the two a text was taken from.
            for (int s = 0; s < 4; ++s)
                u.league[l].team_names[s].set(std::string(l ? "SECOND " : "FIRST ") + std::to_string(s));
        }
    }
    void TearDown() override { fs::remove_all(dir); }

    // A cached team in cache slot c with its season's wins and losses.
    TeamRecord& team(int c, int wins = 5, int losses = 5) {
        auto& slot = state.team_cache[static_cast<std::size_t>(c)];
        if (!slot) {
            slot = std::make_unique<TeamRecord>();
            make_new_team(*slot);
            slot->stem.set("T" + std::to_string(c));
            slot->name.set("CLUB " + std::to_string(c));
            slot->abbreviation.set("C" + std::to_string(c));
            // Slots 0 to 29 are the first league and 30 onwards the second: slot 1 gets code 1,
            // and slot 30 gets code 0 with the league bit.
            slot->team_code = static_cast<u8>((c % 30) | (c >= 30 ? LEAGUE_B_BIT : 0));
            slot->manager.name.set("MANAGER " + std::to_string(c));
            // 255 stands for no season yet. Taken as a number of wins it could never be beaten,
            // yet the first update is expected to replace it.
            std::memset(slot->manager.best_season, 255, 4);
        }
        // Wins are at index 0 and losses at index 2; the byte between them is left alone.
        slot->season_record[0] = static_cast<u8>(wins);
        slot->season_record[2] = static_cast<u8>(losses);
        return *slot;
    }
    // A named player in all five blocks of a slot; returns his simulated season.
    PlayerRecord& player(TeamRecord& t, int slot, const std::string& last, int position = POS_1B, int years = 3) {
        // Identity goes into every block, but figures set through the returned reference reach the
        // simulated block alone. Ages and career totals have to be set in BLOCK_CAREER by the
        // test.
        for (PlayerBlock& b : t.block) {
            PlayerRecord& p = b.player[static_cast<std::size_t>(slot)];
            p.last_name.set(last);
            p.first_name.set("JOE");
            p.position = static_cast<u8>(position);
            p.experience = static_cast<u8>(years);
            p.team_code = t.team_code;
        }
        return t.block[BLOCK_SIMULATED].player[static_cast<std::size_t>(slot)];
    }
    fs::path file(const char* name) const { return dir / "teams30" / "testu" / name; }
    // A file that doesn't exist gives an empty vector.
    std::vector<u8> bytes(const char* name) const {
        std::ifstream in(file(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Writes the memory of the vector as it is and replaces what the file held, so T must have
    // exactly the layout of the file's records.
    template <typename T>
    void write(const char* name, const std::vector<T>& v) {
        std::ofstream(file(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(v.data()), static_cast<std::streamsize>(v.size() * sizeof(T)));
    }
    // A record book whose every value is `value` (ERA entries 8 and 21 too).
    std::vector<RecordBookEntry> book(int value) {
        // A season record of kind k sits at k and the career record at RECORD_KINDS + k, which is
        // why ERA is found at both 8 and 21.
        std::vector<RecordBookEntry> b(RECORD_ENTRIES);
        for (int n = 0; n < RECORD_ENTRIES; ++n) {
            b[static_cast<std::size_t>(n)].holder.set("OLD HOLDER" + std::to_string(n));
            b[static_cast<std::size_t>(n)].team.set("OLD TEAM");
            b[static_cast<std::size_t>(n)].year = 1950;
            b[static_cast<std::size_t>(n)].value = value;
        }
        return b;
    }
    // The entry means something only when the read returns 1; otherwise this check fails and a
    // zeroed entry is returned.
    RecordBookEntry entry(int n) {
        RecordBookEntry e{};
        EXPECT_EQ(read_record_entry(state, e, n), 1);
        return e;
    }
};

// ---- awards ----

TEST_F(YearEnd, AwardsKeepTheFirstOfEqualBestsAndNeedAWinningTeamOrEnoughAtBats) {
    // League A: two clubs with 30 home runs each in slots 2 and 5; the first
    // found keeps the title. Club 0 has a losing record: its star is no MVP.
    TeamRecord& losing = team(0, 2, 8);
    PlayerRecord& star = player(losing, 0, "STAR");
    star.at_bats[1] = 600;
    star.hits[1] = 100;
    star.home_runs[1] = 10;
    star.runs_batted_in = 150;
    TeamRecord& a = team(1, 6, 4);
    // Slot 5 is filled before slot 2, yet slot 2 keeps the title: the order of the slots decides,
    // not the order of creation. The home runs sit in different counters of the pair, and both
    // count.
    player(a, 5, "LATER").home_runs[0] = 30;
    player(a, 2, "EARLIER").home_runs[1] = 30;
    // A .500 hitter with too few plate appearances (10 games: 31 needed).
    PlayerRecord& few = player(a, 7, "FEW");
    few.at_bats[0] = 20;
    few.hits[0] = 10;
    PlayerRecord& enough = player(a, 8, "ENOUGH");
    // 12 / 40 is .300 with more than the 31 plate appearances needed; 10 / 20 is .500 with too
    // few.
    enough.at_bats[0] = 40;
    enough.hits[0] = 12;
    // League B: every club loses, so there is no MVP; rookies all score 0,
    // and the last one found is named.
    TeamRecord& b = team(30, 3, 7);
    // The final 0 is the years of experience, in place of the default 3, and makes both players
    // rookies.
    player(b, 0, "ROOKONE", POS_1B, 0);
    player(b, 1, "ROOKTWO", POS_1B, 0);
    compute_season_awards(state);

    // The file is written at full length even though some awards have no winner.
    ASSERT_EQ(bytes("awards.sea").size(), 780u);
    EXPECT_EQ(read_award(state, AWARD_HOME_RUNS).name.str(), "JOE EARLIER");
    EXPECT_EQ(read_award(state, AWARD_HOME_RUNS).value.get(), 30);
    EXPECT_EQ(read_award(state, AWARD_HOME_RUNS).abbreviation.str(), "C1");
    EXPECT_EQ(read_award(state, AWARD_BATTING).name.str(), "JOE ENOUGH");
    EXPECT_EQ(read_award(state, AWARD_BATTING).value.get(), 300);
    EXPECT_EQ(read_award(state, AWARD_MVP).abbreviation.str(), "C1");
    const AwardRecord none{};
    const AwardRecord mvp_b = read_award(state, 8 + AWARD_MVP);
    // An award without a winner has to be zero in every byte, not just in its name.
    EXPECT_EQ(std::memcmp(&mvp_b, &none, sizeof none), 0);
    EXPECT_EQ(read_award(state, 8 + AWARD_ROOKIE).name.str(), "JOE ROOKTWO");
    EXPECT_EQ(read_award(state, 8 + AWARD_MANAGER).name.str(), "");  // no hits: a team average of 0
}

TEST_F(YearEnd, ManagerAwardIsWinsPerTeamAverage) {
    TeamRecord& a = team(0, 8, 2);
    PlayerRecord& p = player(a, 0, "HITTER");
    p.at_bats[0] = 100;
    p.hits[0] = 25;
    // 25 / 100 is a team average of 250, and 8 x 1000 / 250 = 32. The same wins with weaker
    // hitting score higher, since the average is the divisor.
    EXPECT_EQ(manager_award_score(a), 8 * 1000 / 250);
    compute_season_awards(state);
    EXPECT_EQ(read_award(state, AWARD_MANAGER).name.str(), "MANAGER 0");
    EXPECT_EQ(read_award(state, AWARD_MANAGER).value.get(), 32);
}

TEST_F(YearEnd, AnAwardsFileOfTheWrongSizeReadsAsEmptyAndIsWrittenWhole) {
    write("awards.sea", std::vector<u8>(100, 'x'));
    EXPECT_EQ(read_award(state, 0).name.str(), "");
    AwardRecord r{};
    r.value = 7;
    // Storing one entry replaces the 100 bytes with a complete file. The entries not stored must
    // come out empty and not as leftover x bytes.
    write_award(state, r, 3);
    ASSERT_EQ(bytes("awards.sea").size(), 780u);
    EXPECT_EQ(read_award(state, 3).value.get(), 7);
    EXPECT_EQ(read_award(state, 0).name.str(), "");
}

// ---- record book ----

struct RecordCase {
    // Becomes the end of the test's name, so it may hold letters and digits but no spaces.
    const char* name;
    int kind;
    // In the home run cases hits is also used as the number of home runs.
    int at_bats, hits;       // batting
    int innings, earned;     // pitching
    int record;              // the book's value for the kind
    bool broken;
};

// Joins the temporary directory and cache of YearEnd with a table of cases read through
// GetParam().
class RecordBoundaries : public YearEnd, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordBoundaries, BreakOnlyAboveTheRecordWithEnoughAtBatsOrInnings) {
    const RecordCase& c = GetParam();
    // Every entry starts at the same value, but the checks look at the entry of the tested kind
    // alone.
    std::vector<RecordBookEntry> b = book(c.record);
    write("records.use", b);
    TeamRecord& t = team(0);
    PlayerRecord& p = player(t, 3, "NEWMAN", c.kind == RECORD_ERA ? POS_P : POS_1B);
    p.at_bats[1] = static_cast<std::uint32_t>(c.at_bats);
    p.hits[1] = static_cast<std::uint32_t>(c.hits);
    p.innings = static_cast<std::uint32_t>(c.innings);
    p.earned_runs = static_cast<std::uint32_t>(c.earned);
    p.home_runs[0] = c.kind == RECORD_HOMERS ? static_cast<std::uint32_t>(c.hits) : 0u;
    check_season_records(state);
    const RecordBookEntry e = entry(c.kind);
    // A record that stands must keep its holder as well as its value, so a tie doesn't put a
    // second name in the book.
    if (!c.broken) {
        EXPECT_EQ(e.holder.str(), "OLD HOLDER" + std::to_string(c.kind));
        EXPECT_EQ(e.value.get(), c.record);
        return;
    }
    EXPECT_EQ(e.holder.str(), "JOE NEWMAN");
    EXPECT_EQ(e.team.str(), "CLUB 0");
    EXPECT_EQ(e.year.get(), 2000);
    // Taken from the same function as the program's value, so the check doesn't repeat its
    // rounding.
    EXPECT_EQ(e.value.get(), static_cast<std::int32_t>(record_kind_value(p, c.kind)));
    // The holder before moves down.
    EXPECT_EQ(e.previous_holder.str(), "OLD HOLDER" + std::to_string(c.kind));
    EXPECT_EQ(e.previous_team.str(), "OLD TEAM");
    EXPECT_EQ(e.previous_year.get(), 1950);
    EXPECT_EQ(e.previous_value.get(), c.record);
}

// Each kind is tried on both sides of its limit. 202 / 503 is about .402 and beats .390, while 201
// / 502, also .400, is one at bat short. ERA improves downwards: 27 earned runs in 162 innings are
// 1.50 and beat 2.00, but 161 2/3 innings aren't enough. 61 home runs only equal the record. These
// limits fit a season of 162 games and don't shrink to the ten games of this universe.
INSTANTIATE_TEST_SUITE_P(
    Book, RecordBoundaries,
    ::testing::Values(RecordCase{"Hitting400With502AtBats", RECORD_BATTING_AVERAGE, 502, 201, 0, 0, 390, false},
                      RecordCase{"Hitting400With503AtBats", RECORD_BATTING_AVERAGE, 503, 202, 0, 0, 390, true},
                      // 161.2 innings at an ERA of 1.50 against a record of 2.00
                      RecordCase{"EraOver1612Tenths", RECORD_ERA, 0, 0, 1612, 27, 200, false},
                      RecordCase{"EraOver1620Tenths", RECORD_ERA, 0, 0, 1620, 27, 200, true},
                      RecordCase{"HomersEqualToTheRecord", RECORD_HOMERS, 0, 61, 0, 0, 61, false},
                      RecordCase{"HomersOneAbove", RECORD_HOMERS, 0, 62, 0, 0, 61, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(YearEnd, CareerEntriesChangeOnlyThroughARetiringPlayer) {
    // 5000 is low enough for 9999 wins to pass and, read as an ERA of 50.00, high enough for a
    // real ERA to beat.
    write("records.use", book(5000));
    TeamRecord& t = team(0);
    PlayerRecord& p = player(t, 0, "CAREER", POS_P);
    p.wins = 9999;  // block 1 only: the season record of wins falls, the career one stays
    PlayerRecord& career = t.block[BLOCK_CAREER].player[0];
    // 16000 is 1600.0 innings, and 1000 x 9 / 1600 = 5.625.
    career.innings = 16000;
    career.earned_runs = 1000;  // an ERA of 5.63 against the book's 50.00
    check_season_records(state);
    EXPECT_EQ(entry(RECORD_WINS).holder.str(), "JOE CAREER");
    // Wins of the season have reached the season entry; the career entry, RECORD_KINDS further on,
    // must not follow.
    EXPECT_EQ(entry(RECORD_KINDS + RECORD_WINS).value.get(), 5000);
    EXPECT_EQ(entry(RECORD_KINDS + RECORD_ERA).value.get(), 5000);
    // The career entries move in this call, which reads the career block of the player in slot 0.
    // Until then his better ERA leaves the book alone.
    check_career_records_of_retiring_player(state, t, 0);
    EXPECT_EQ(entry(RECORD_KINDS + RECORD_ERA).holder.str(), "JOE CAREER");
    EXPECT_EQ(entry(RECORD_KINDS + RECORD_ERA).value.get(), static_cast<std::int32_t>(earned_run_average(career, 2)));
    EXPECT_EQ(entry(RECORD_KINDS + RECORD_ERA).previous_value.get(), 5000);
    EXPECT_EQ(entry(RECORD_KINDS + RECORD_BATTING_AVERAGE).value.get(), 5000);  // no 4000 at bats
}

TEST_F(YearEnd, ARecordBookOfTheWrongSizeIsNeitherReadNorWritten) {
    write("records.use", std::vector<u8>(2443, 0));
    TeamRecord& t = team(0);
    // 80 home runs would pass an entry of 0 if the book were accepted.
    player(t, 0, "SLUGGER").home_runs[0] = 80;
    check_season_records(state);
    RecordBookEntry e{};
    EXPECT_EQ(read_record_entry(state, e, 0), 0);
    // Unlike the awards file, a book of the wrong size isn't replaced by a new one: both calls
    // return 0 and the bytes stay as they were.
    EXPECT_EQ(rewrite_record_entry(state, e, 0), 0);
    EXPECT_EQ(bytes("records.use"), std::vector<u8>(2443, 0));
}

TEST_F(YearEnd, NearRecordsCountCareersWithinATenthWithoutPassing) {
    // Near means from nine tenths of the record up to the record itself. The four entries set
    // below cover just inside, above, just outside and equal.
    std::vector<RecordBookEntry> b = book(0);
    b[RECORD_KINDS + RECORD_HOMERS].value = 700;
    b[RECORD_KINDS + RECORD_HITS].value = 4000;
    b[RECORD_KINDS + RECORD_SAVES].value = 400;
    b[RECORD_KINDS + RECORD_WINS].value = 500;
    write("records.use", b);
    TeamRecord& t = team(0);
    player(t, 0, "VETERAN");
    PlayerRecord& c = t.block[BLOCK_CAREER].player[0];
    c.home_runs[0] = 630;   // 630 = 700 x 9 / 10: near
    c.hits[1] = 4001;       // past the record: not near
    c.saves = 359;          // below 360: not near
    c.wins = 500;           // equal: near
    // Five entries of value 0 with career values of 0 are near as well.
    EXPECT_EQ(count_near_records(state, t, 0), 2 + 5);
}

TEST_F(YearEnd, RecordLinesListTheRecordsOfTheYearBefore) {
    // The year 1950 in all the other entries keeps them out of the list.
    std::vector<RecordBookEntry> b = book(10);
    b[RECORD_BATTING_AVERAGE].holder.set("JOE NEWMAN");
    // The year before the universe's season of 2000, which is the one that gets listed.
    b[RECORD_BATTING_AVERAGE].year = 1999;
    b[RECORD_BATTING_AVERAGE].value = 412;
    b[RECORD_BATTING_AVERAGE].previous_holder.set("AL OLDER");
    b[RECORD_BATTING_AVERAGE].previous_value = 406;
    b[RECORD_BATTING_AVERAGE].previous_year = 1941;
    b[RECORD_KINDS + RECORD_ERA].year = 2000;  // set this year: listed next year
    write("records.use", b);
    EXPECT_EQ(build_season_record_lines(state),
              std::vector<std::string>{"Joe Newman, 1999 .412 BATTING AVERAGE passing AL OLDER, .406 set in 1941"});
    // The career ERA of 2000 is the only recent career entry and must not appear yet.
    EXPECT_TRUE(build_career_record_lines(state).empty());
}

// ---- retirements and the hall of fame ----

TEST_F(YearEnd, WhoRetiresAndWhoEntersTheHall) {
    write("records.use", book(60000));
    TeamRecord& t = team(0);
    player(t, 0, "YOUNG");                       // 25: always stays
    player(t, 1, "ANCIENT", POS_P, 12);          // 60: always retires
    player(t, 2, "HURT", POS_1B, 2);             // career-ending injury
    player(t, 3, "SEASONED", POS_SS, 15);        // 45, valued low: retires
    // Ages are set in the career block, starting from 25 for everyone so that age alone sends
    // nobody away.
    for (int s = 0; s < 4; ++s) t.block[BLOCK_CAREER].player[static_cast<std::size_t>(s)].age = 25;
    t.block[BLOCK_CAREER].player[1].age = 60;
    // 3000.0 innings with 1000 earned runs are an ERA of 3.00.
    t.block[BLOCK_CAREER].player[1].innings = 30000;
    t.block[BLOCK_CAREER].player[1].earned_runs = 1000;
    // The high nibble carries the mark of an injury that ends a career, so this player goes at 25.
    set_hi_nibble(t.block[BLOCK_CAREER].player[2].fourth_quality_flags, 1);
    PlayerRecord& seasoned = t.block[BLOCK_CAREER].player[3];
    seasoned.age = 45;
    seasoned.at_bats[0] = 9000;
    seasoned.hits[0] = 2700;
    // Slot 3 is meant to retire on age and low value together, so the low value is confirmed
    // before the result rests on it.
    ASSERT_LT(player_value_score(t.block[BLOCK_DERIVED].player[3]), 70);
    std::vector<std::string> messages;
    std::vector<int> replaced;
    RetirementServices services;
    // Twelve years are enough here, which lets in slots 1 and 3 and keeps out slot 2 with his two
    // years.
    services.is_hall_candidate = [](const PlayerRecord& p) { return p.experience >= 12 ? 1 : 0; };
    // Overwrites the last name in every block, as a real replacement would. The retired and hall
    // entries must therefore be made before this call, or they would read "JOE ROOKIE".
    services.replace_player = [&](ProgramState&, TeamRecord& team, int slot) {
        replaced.push_back(slot);
        for (PlayerBlock& b : team.block) b.player[static_cast<std::size_t>(slot)].last_name.set("ROOKIE");
    };
    // The texts arrive as views and are copied, since they need not outlive the call.
    services.message = [&](ProgramState&, std::string_view a, std::string_view b, std::string_view c) {
        messages.push_back(std::string(a) + "|" + std::string(b) + "|" + std::string(c));
    };
    retire_players(state, services);

    // Slots are handled in order, and the young player in slot 0 isn't replaced.
    EXPECT_EQ(replaced, (std::vector<int>{1, 2, 3}));
    // The two who leave through age are replaced without a message.
    EXPECT_EQ(messages, std::vector<std::string>{"JOE HURT|HAS RETIRED BECAUSE OF AN INJURY|RECEIVED DURING THE SEASON."});
    const std::vector<RetiredEntry> retired = read_retired_list(state);
    ASSERT_EQ(retired.size(), 3u);
    EXPECT_EQ(retired[0].name.str(), "JOE ANCIENT");
    EXPECT_EQ(retired[0].value.get(), 300);  // 1000 earned runs over 3000 innings
    EXPECT_EQ(retired[0].team.str(), "CLUB 0");
    // The same 300 has two meanings: hundredths of an ERA for a pitcher, 3.00, and thousandths of
    // an average for a hitter, .300.
    EXPECT_EQ(retired[2].value.get(), 300);  // .300
    // 43 bytes for each entry, with no header and no padding.
    EXPECT_EQ(bytes("retired.pla").size(), 3u * 43u);
    const std::vector<HallOfFameEntry> hall = read_hall_of_fame(state);
    ASSERT_EQ(hall.size(), 2u);  // ANCIENT (12 years) and SEASONED (15)
    EXPECT_EQ(hall[0].name.str(), "JOE ANCIENT");
    // The hall takes the team's name from the universe's slot, where the retired list above used
    // the club's own name.
    EXPECT_EQ(hall[0].team.str(), "FIRST 0");
    EXPECT_EQ(hall[0].years_played, 12);
    EXPECT_EQ(hall[0].position, POS_P);
    for (const HallOfFameEntry& h : hall) {
        // Induction falls five to nine years after the season of 2000, and the test holds it to
        // that range instead of one year.
        EXPECT_GE(h.induction_season.get(), 2005);
        EXPECT_LE(h.induction_season.get(), 2009);
    }
    EXPECT_EQ(t.block[BLOCK_HISTORICAL].player[0].last_name.str(), "YOUNG");
    const std::vector<std::string> lines = build_retired_lines(state);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Joe Ancient, P CLUB 0 12 years played, 3.00 ERA");
    // He has no at bats, which must give .000 and not a division by zero.
    EXPECT_EQ(lines[1], "Joe Hurt, 1B CLUB 0 2 years played, .000 average");
}

TEST_F(YearEnd, AThirtyYearOldRetiresOnlyWhenTheAgeDrawGivesZero) {
    TeamRecord& t = team(0);
    player(t, 0, "THIRTY");
    t.block[BLOCK_CAREER].player[0].age = 30;
    for (std::uint32_t seed = 1; seed < 40; ++seed) {
        state.rng.seed(seed);
        // A second generator with the same seed foretells the draw. This holds as long as
        // random_below(4) is the first number that retirement_test takes, so an earlier draw added
        // there would break the comparison.
        Random copy(seed);
        const bool zero = copy.random_below(4) == 0;
        const int retires = retirement_test(state, t, 0, {});
        // A draw other than zero must keep him. After a zero other conditions still decide, so
        // nothing is checked then.
        if (!zero) {
            EXPECT_EQ(retires, 0) << seed;
        }
    }
}

TEST_F(YearEnd, PruningKeepsTwoHundredYearsAndStartsItsTemporaryEmpty) {
    std::vector<HallOfFameEntry> hall(3);
    hall[0].induction_season = 2200;  // the current year + 200: kept
    // One year past the limit of 2000 + 200, so this entry goes. The old induction of 1990 stays,
    // because pruning cuts only what lies too far ahead.
    hall[1].induction_season = 2201;
    hall[2].induction_season = 1990;
    hall[0].name.set("KEPT ONE");
    hall[2].name.set("KEPT TWO");
    write("hallof.fam", hall);
    // If the prune added to this file instead of starting it afresh, the two blank entries would
    // turn up in the hall and four would be kept.
    write("hall.tmp", std::vector<HallOfFameEntry>(2));  // left by an earlier run
    prune_hall_of_fame_file(state);
    const std::vector<HallOfFameEntry> kept = read_hall_of_fame(state);
    ASSERT_EQ(kept.size(), 2u);
    // The entries kept stay in their file order.
    EXPECT_EQ(kept[0].name.str(), "KEPT ONE");
    EXPECT_EQ(kept[1].name.str(), "KEPT TWO");
    EXPECT_FALSE(fs::exists(file("hall.tmp")));
}

TEST_F(YearEnd, TheHallListsPastInductionsLatestFirst) {
    std::vector<HallOfFameEntry> hall(4);
    // Two entries share 1995, so the test also covers the order of equal years.
    const int seasons[4] = {1995, 2000, 1998, 1995};  // 2000 is the current year: not yet
    for (int i = 0; i < 4; ++i) {
        hall[static_cast<std::size_t>(i)].induction_season = static_cast<std::uint32_t>(seasons[i]);
        hall[static_cast<std::size_t>(i)].years_played = 14;
        hall[static_cast<std::size_t>(i)].position = POS_CF;
        hall[static_cast<std::size_t>(i)].name.set("BOB MCGEE" + std::to_string(i));
        hall[static_cast<std::size_t>(i)].team.set("FIRST 1");
    }
    write("hallof.fam", hall);
    std::vector<HallIndexEntry> index = build_hall_index(state);
    // Building only collects the visible entries; the order comes from this separate sort.
    sort_hall_index(index);
    ASSERT_EQ(index.size(), 3u);
    // entry is the place in the file: 1998 is at 2, and the two of 1995 at 0 and 3 keep their file
    // order. Entry 1 is missing, as 2000 isn't over.
    EXPECT_EQ(index[0].entry, 2);
    EXPECT_EQ(index[1].entry, 0);
    EXPECT_EQ(index[2].entry, 3);
    // The stored MCGEE turns into McGee, with a capital after the Mc.
    EXPECT_EQ(hall_of_fame_line(read_hall_entry(state, 2)), "Bob McGee2, CF FIRST 1 14 years played, inducted in 1998");
    // The file has four entries, and asking for one past its end gives an empty entry.
    EXPECT_EQ(read_hall_entry(state, 9).name.str(), "");
}

TEST_F(YearEnd, DeletingTheFilesRemovesOnlyWhatExists) {
    write("retired.pla", std::vector<RetiredEntry>(1));
    EXPECT_EQ(delete_retired_list(state), 0);
    // 0 tells that a file was removed and -1 that there was none, so the second call reports -1.
    EXPECT_EQ(delete_retired_list(state), -1);
    EXPECT_EQ(delete_hall_of_fame(state), -1);
    write("awards.sea", std::vector<AwardRecord>(26));
    EXPECT_EQ(delete_awards_file(state), 0);
    EXPECT_FALSE(fs::exists(file("awards.sea")));
}

// ---- managers and ages ----

TEST_F(YearEnd, ManagerScores) {
    ManagerRecord m{};
    // No games at all gives 0 without a division by zero.
    EXPECT_EQ(manager_score(m), 0);
    m.total_wins = 60;
    m.total_losses = 40;
    EXPECT_EQ(manager_score(m), 600);  // no seasons: the plain percentage
    m.total_wins = 50;
    m.total_losses = 50;
    m.seasons = 5;
    m.pennants = 10;
    m.championships = 5;
    // 50 wins in 100 games make 500; the pennants and championships, weighed against five seasons,
    // bring the rest.
    EXPECT_EQ(manager_score(m), 1000);
}

TEST_F(YearEnd, HistoriesFillBestAndWorstFromTheFirstSeasonOn) {
    TeamRecord& t = team(0, 90, 72);
    // The career totals are set by hand here because the score is worked out from them.
    t.manager.total_wins = 90;
    t.manager.total_losses = 72;
    update_team_histories(state);
    EXPECT_EQ(t.manager.seasons.get(), 1u);
    EXPECT_EQ(t.manager.best_season[0], 90);
    EXPECT_EQ(t.manager.best_season[1], 72);
    EXPECT_EQ(t.manager.worst_season[0], 90);
    EXPECT_EQ(t.manager.worst_season[1], 72);
    // 90 x 1000 / 162 = 555.6, and the fraction is dropped.
    EXPECT_EQ(t.manager.score.get(), 555);
    // Same slot, new season: the manager keeps the history of the first update.
    team(0, 70, 92);
    update_team_histories(state);
    EXPECT_EQ(t.manager.best_season[0], 90);
    // 70 wins are below 90, so the worst season changes as a pair, 70 and 92, while the best
    // stays.
    EXPECT_EQ(t.manager.worst_season[0], 70);
    EXPECT_EQ(t.manager.worst_season[1], 92);
}

TEST_F(YearEnd, AgeingMovesEveryBlockOnAYear) {
    TeamRecord& t = team(0);
    player(t, 4, "OLDER");
    // All blocks start alike, so one that was skipped or aged twice would stand out below.
    for (PlayerBlock& b : t.block) {
        b.player[4].age = 29;
        b.player[4].season_year = 1999;
    }
    age_all_players(state);
    for (const PlayerBlock& b : t.block) {
        EXPECT_EQ(b.player[4].age, 30);
        EXPECT_EQ(b.player[4].season_year.get(), 2000);
        // player() gave him three years of experience.
        EXPECT_EQ(b.player[4].experience, 4);
        EXPECT_EQ(b.player[5].age, 0);  // an empty slot stays as it is
    }
    // Ageing must change the numbers and leave the name in place.
    EXPECT_EQ(t.block[BLOCK_IN_FORCE].player[4].last_name.str(), "OLDER");
}

}  // namespace
}  // namespace vb
