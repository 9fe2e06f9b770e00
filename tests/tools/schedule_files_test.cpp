/*
 * Checks schedule files from three sides: the writer of the prebuilt files, the rules found from a
 * file's name, and the validator that reports broken rules. The fixture tests write into a
 * directory of their own, read the bytes back and hold them against the rules and the season
 * builder's own check. The table tests start from a four-game season that passes, damage it or its
 * rules, and look for the matching message. The last tests mark what must still be accepted: blank
 * entries at the end, rules left to be found from the file, and a day and night doubleheader.
 */
#include "tools/lib/schedule_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "generic/utility.h"
#include "main/season/schedule.h"
#include "main/season/seasonbuild.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

std::vector<u8> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<u8>(std::istreambuf_iterator<char>(in), {});
}

std::vector<ScheduleEntry> entries_of(const std::vector<u8>& bytes) {
    // The division drops any bytes after the last whole entry, so a caller that cares about a
    // partial entry must check the size itself.
    std::vector<ScheduleEntry> games(bytes.size() / sizeof(ScheduleEntry));
    // An empty vector's data() may be null, which memcpy must not be given even for a length of
    // zero.
    if (!games.empty()) std::memcpy(games.data(), bytes.data(), games.size() * sizeof(ScheduleEntry));
    return games;
}

std::vector<u8> bytes_of_entries(const std::vector<ScheduleEntry>& games) {
    std::vector<u8> bytes(games.size() * sizeof(ScheduleEntry));
    if (!games.empty()) std::memcpy(bytes.data(), games.data(), bytes.size());
    return bytes;
}

// Gives each test an empty directory, removed again afterwards even when an ASSERT ends the test
// early.
class ScheduleFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time in separate
        // processes out of each other's files.
        dir_ = fs::temp_directory_path() /
               ("vb-schedule-files-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run may have left a directory of the same name, since process ids come round
        // again; old files in it could hide a failed write.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// The six files the disc builder writes pass the checks of their own rules,
// hold exactly the league's games and are read by the season builder's own
// check as schedules of their alignment.
TEST_F(ScheduleFiles, TheSixFilesPassTheValidator) {
    std::string error;
    ASSERT_TRUE(write_prebuilt_schedules(dir_, &error)) << error;
    for (const PrebuiltScheduleFile& file : prebuilt_schedule_files()) {
        const std::string name = prebuilt_schedule_file_name(file.set, file.league);
        SCOPED_TRACE(name);
        const fs::path path = dir_ / name;
        ASSERT_TRUE(fs::exists(path));
        EXPECT_TRUE(validate_schedule_path(path, prebuilt_schedule_rules(file.set, file.league)).empty());
        const auto bytes = read_bytes(path);
        const int teams = file.divisions[0] + file.divisions[1] + file.divisions[2];
        // Each game counts for two teams, hence the half: a 5-4-5 league has 14 teams, so its file
        // holds 7 times the games per team. The exact size also shows that no blank entries follow
        // the games.
        EXPECT_EQ(bytes.size(), static_cast<std::size_t>(teams * PREBUILT_GAMES_PER_TEAM / 2) * sizeof(ScheduleEntry));
        EXPECT_EQ(prebuilt_schedule_problem(bytes, file.league, file.divisions.data()), "");
        // Opening day is day 2, as for the generated kinds, and the season
        // leaves room for the post-season before the end of November.
        const auto games = entries_of(bytes);
        EXPECT_EQ(games.front().day, 2);
        EXPECT_LT(games.back().day, 200);
    }
    // The files are the same on every run: each is its seed's season.
    EXPECT_EQ(read_bytes(dir_ / "1N.SCH"), build_prebuilt_schedule(1, 1, prebuilt_schedule_file(1, 1).seed));
    // The two 7-7 leagues of the second pair have seasons of their own.
    auto a = entries_of(read_bytes(dir_ / "1A.SCH"));
    auto n = entries_of(read_bytes(dir_ / "1N.SCH"));
    // Second-league codes carry 0x20 above the team's number, so 0x21 becomes 1. Without the mask
    // the two files would differ by that bit alone, and the comparison below would prove nothing
    // about the seasons.
    for (auto& e : n) {
        e.home = static_cast<u8>(e.home & 0x1F);
        e.visitor = static_cast<u8>(e.visitor & 0x1F);
    }
    EXPECT_NE(bytes_of_entries(a), bytes_of_entries(n));
}

TEST_F(ScheduleFiles, WritingIntoAMissingDirectoryFails) {
    std::string error;
    EXPECT_FALSE(write_prebuilt_schedules(dir_ / "nowhere", &error));
    EXPECT_NE(error.find("not a directory"), std::string::npos);
    // The writer must not create the directory it was asked to write into.
    EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
}

TEST(ScheduleFileRules, NamesOfThePrebuiltFiles) {
    // Only the last part of the path counts, in either case of letters and, as the next calls
    // show, after either kind of slash.
    const auto rules = prebuilt_rules_for_name("/disc/extras30/2n.sch");
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->league, 1);
    EXPECT_EQ(rules->divisions, (std::array<int, 3>{5, 4, 5}));
    EXPECT_EQ(rules->all_star_day, 103);
    EXPECT_EQ(prebuilt_rules_for_name("extras30\\0A.SCH")->divisions, (std::array<int, 3>{7, 7, 0}));
    EXPECT_EQ(prebuilt_rules_for_name("0N.SCH")->divisions, (std::array<int, 3>{6, 6, 0}));
    EXPECT_EQ(prebuilt_rules_for_name("1A.SCH")->all_star_day, 107);
    // Set digits end at 2, and the name must end with the extension: a further suffix gives no
    // rules.
    EXPECT_FALSE(prebuilt_rules_for_name("3A.SCH"));
    EXPECT_FALSE(prebuilt_rules_for_name("0A.SCH.bak"));
}

// A good small season of one 2-team division of the second league (each team
// plays 4 games, 2 at home), on 1995's calendar: days 2 and 3 are a Monday
// and a Tuesday, 7 and 8 a Saturday and a Sunday.
std::vector<ScheduleEntry> small_season() {
    const auto g = [](int day, u8 visitor, u8 home, u8 flags) {
        ScheduleEntry e;
        // Clearing first gives the fields not set here, such as the line score, the values of an
        // unplayed game, which the validator insists on.
        clear_schedule_entry(e);
        e.day = static_cast<std::uint32_t>(day);
        e.visitor = visitor;
        e.home = home;
        e.flags = flags;
        return e;
    };
    // The Tuesday game is by day and passes, while the table below expects a Monday game by day to
    // be reported.
    return {g(2, 0x20, 0x21, SCHED_NIGHT), g(3, 0x20, 0x21, 0), g(7, 0x21, 0x20, 0), g(8, 0x21, 0x20, 0)};
}

// The all-star day, 5, lies in the gap between the games of days 3 and 7. A tolerance of 0 demands
// exactly 2 home and 2 road games for each team.
ScheduleFileRules small_rules() {
    ScheduleFileRules rules;
    rules.league = 1;
    rules.divisions = {2, 0, 0};
    rules.games_per_team = 4;
    rules.all_star_day = 5;
    rules.reference_year = 1995;
    rules.home_road_tolerance = 0;
    return rules;
}

// One row of the table. The damage may change the games, the rules or both; extra_bytes zero bytes
// are then added after the last entry, for faults that whole entries cannot express.
struct BrokenCase {
    const char* name;
    std::function<void(std::vector<ScheduleEntry>&, ScheduleFileRules&)> damage;
    std::size_t extra_bytes;
    const char* expected;  // part of a reported line
};

class BrokenScheduleFile : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenScheduleFile, IsReported) {
    auto games = small_season();
    auto rules = small_rules();
    // The undamaged season must pass first, so that whatever is reported later comes from the
    // damage.
    ASSERT_TRUE(validate_schedule_file(bytes_of_entries(games), rules).empty());
    GetParam().damage(games, rules);
    auto bytes = bytes_of_entries(games);
    bytes.resize(bytes.size() + GetParam().extra_bytes, 0);
    const auto problems = validate_schedule_file(bytes, rules);
    ASSERT_FALSE(problems.empty());
    bool found = false;
    // One matching line is enough, because a single change can break several rules: dropping the
    // last game leaves both teams with 3 games and also with uneven home and road counts.
    for (const auto& p : problems) found = found || p.find(GetParam().expected) != std::string::npos;
    EXPECT_TRUE(found) << problems.front();
}

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenScheduleFile,
    ::testing::Values(
        BrokenCase{"PartOfAnEntry", [](auto&, auto&) {}, 5, "whole number"},
        BrokenCase{"NotSorted", [](auto& g, auto&) { std::swap(g[0], g[3]); }, 0, "day order"},
        BrokenCase{"TooManyGames",
                   [](auto& g, auto& r) {
                       // Filling up with copies of the last game keeps the day order intact.
                       g.resize(SCHEDULE_SLOTS, g[3]);
                       r.games_per_team = -1;
                   },
                   0, "at most 2499"},
        BrokenCase{"FirstLeagueCode", [](auto& g, auto&) { g[1].home = 0x01; }, 0, "not in the league"},
        BrokenCase{"TeamOutsideTheDivisions", [](auto& g, auto&) { g[1].visitor = 0x22; }, 0, "not in the league"},
        BrokenCase{"PlayedFlag", [](auto& g, auto&) { g[0].flags |= SCHED_PLAYED; }, 0, "other than the night flag"},
        BrokenCase{"LineScore", [](auto& g, auto&) { g[2].home_runs = 3; }, 0, "line score"},
        BrokenCase{"TwiceADay",
                   [](auto& g, auto&) {
                       // Both games of day 2 are now at night, so they are not the day and night
                       // pair that is allowed.
                       g[1].day = 2;
                       g[1].flags = SCHED_NIGHT;
                   },
                   0, "plays twice"},
        BrokenCase{"NightBeforeDay",
                   [](auto& g, auto&) {
                       // The same pair of games as an allowed doubleheader but in the wrong order:
                       // entries of one day must list the day game first.
                       g[1].day = 2;
                       std::swap(g[0].flags, g[1].flags);
                       g[0].flags = SCHED_NIGHT;
                       g[1].flags = 0;
                   },
                   0, "a day game follows a night game"},
        BrokenCase{"WeekendNightGame", [](auto& g, auto&) { g[2].flags = SCHED_NIGHT; }, 0, "weekend"},
        BrokenCase{"MondayDayGame", [](auto& g, auto&) { g[0].flags = 0; }, 0, "weekday game is by day"},
        BrokenCase{"AllStarBreak", [](auto&, auto& r) { r.all_star_day = 4; }, 0, "all-star break"},
        BrokenCase{"GameCount", [](auto& g, auto&) { g.pop_back(); }, 0, "plays 3 games, not 4"},
        BrokenCase{"HomeAndRoad", [](auto& g, auto&) { std::swap(g[3].home, g[3].visitor); }, 0,
                   "3 home and 1 road"},
        BrokenCase{"AfterTheEnd",
                   [](auto& g, auto&) {
                       // A cleared entry marks the end of the games, so the game of day 8 now
                       // stands behind it.
                       ScheduleEntry end;
                       clear_schedule_entry(end);
                       g.insert(g.begin() + 3, end);
                   },
                   0, "follows the end"},
        BrokenCase{"Empty", [](auto& g, auto&) { g.clear(); }, 0, "no games"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScheduleFileRules, BlankEntriesAfterTheGamesAndRulesFromTheFile) {
    auto bytes = bytes_of_entries(small_season());
    ScheduleEntry end;
    clear_schedule_entry(end);
    for (int k = 0; k < 3; ++k) {
        bytes.insert(bytes.end(), reinterpret_cast<const u8*>(&end), reinterpret_cast<const u8*>(&end) + sizeof end);
    }
    // Blank entries are accepted here because no game comes after them.
    EXPECT_TRUE(validate_schedule_file(bytes, small_rules()).empty());
    // With no rules: the league and the teams from the codes, the count from
    // the first team.
    EXPECT_TRUE(validate_schedule_file(bytes, ScheduleFileRules{}).empty());
}

// Only the second game's date and the two flags change, so each team still has 4 games, 2 at home.
// The Monday day game, reported when it stands alone, is accepted as the first half of a
// doubleheader.
TEST(ScheduleFileRules, DoubleheaderOfADayAndANightGameIsAllowed) {
    auto games = small_season();
    games[1].day = 2;
    games[1].flags = SCHED_NIGHT;
    games[0].flags = 0;
    auto rules = small_rules();
    EXPECT_TRUE(validate_schedule_file(bytes_of_entries(games), rules).empty());
}

}  // namespace
}  // namespace vb
