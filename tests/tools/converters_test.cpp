/*
 * Checks the conversion of old data files by laying out old images byte by byte in a temporary
 * directory, running the converter program on them and reading its output back as the game's own
 * records. Team codes are the exception, as their conversion is called directly. The bytes set in
 * an image differ from their neighbours, so that a field taken from a wrong offset shows up as a
 * wrong value. The 1993 teams also go through the game's loader, because their line-ups are judged
 * as loaded, not as written.
 */
#include "tools/lib/converters.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "generic/files.h"
#include "generic/stats.h"
#include "platform/dosfs.h"
#include "tests/main/era/old_team_image.h"
#include "tests/main/roster/team_work_fixture.h"
#include "tests/temp_dir.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

using test_support::TempDir;

// Makes the parent directories first, so a test can write straight into a nested path.
void write_file(const fs::path& p, const std::vector<u8>& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
// A file that can't be opened gives an empty vector, not an error, so callers check the size
// before they copy the bytes into a record.
std::vector<u8> read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<u8>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Goes through the shell, which splits the arguments at spaces, and drops what the program prints.
// The result is the raw status from std::system, so compare it with zero only.
int run_convdata(const std::string& arguments) {
    return std::system((std::string(VB_CONVDATA_PATH) + " " + arguments + " > /dev/null 2>&1").c_str());
}

TEST(Converters, OldTeamCodesMoveToTheirSlotsByTheSourcesAlignment) {
    // Bit 0x10 of the old code picks the second league and becomes 0x20; the low four bits are the
    // old slot. For sources 0 and 1, slot 7 stays and the slots from 8 on move up by two: 8 to 10,
    // 13 to 15. For source 2 the slots go in fives to places starting at 0, 10 and 20: 4 stays, 5
    // becomes 10, 9 becomes 14 and 13 becomes 23.
    const struct {
        u8 code;
        int source;
        u8 want;
    } cases[] = {
        {0x00, 0, 0}, {0x07, 0, 7}, {0x08, 0, 10}, {0x0D, 1, 15}, {0x13, 1, 0x20 | 3}, {0x19, 0, 0x20 | 11},
        {0x04, 2, 4}, {0x05, 2, 10}, {0x09, 2, 14}, {0x0A, 2, 20}, {0x1D, 2, 0x20 | 23},
    };
    // The code is printed as an int, since a u8 would go to the stream as a character.
    for (const auto& c : cases) EXPECT_EQ(convert_old_team_code(c.code, c.source), c.want) << int(c.code) << " " << c.source;
}

// A hand-laid old schedule: day 0 two games (the second at night), day 5 a
// doubleheader at night in slot 7, the rest of the days without games
// (equal codes), the second half one game.
TEST(Converters, OldSchedulesBecomeTheSixScheduleFiles) {
    TempDir dir;
    std::vector<u8> old(OLD_SCHEDULE_BYTES, 0);
    // A day begins with eight pairs of codes, visitor then home, so slot 7 fills bytes 14 and 15,
    // just before the two mask bytes.
    auto game = [&](std::size_t half, int day, int slot, u8 v, u8 h) {
        const std::size_t at = half * OLD_SCHEDULE_HALF + static_cast<std::size_t>(day) * OLD_SCHEDULE_DAY_BYTES;
        old[at + 2 * static_cast<std::size_t>(slot)] = v;
        old[at + 2 * static_cast<std::size_t>(slot) + 1] = h;
    };
    // Each mask has one bit per slot with the highest bit for slot 0: 0x40 marks slot 1 and 0x01
    // marks slot 7.
    auto masks = [&](std::size_t half, int day, u8 night, u8 second) {
        const std::size_t at = half * OLD_SCHEDULE_HALF + static_cast<std::size_t>(day) * OLD_SCHEDULE_DAY_BYTES;
        old[at + 16] = night;
        old[at + 17] = second;
    };
    game(0, 0, 0, 1, 2);
    game(0, 0, 1, 9, 3);
    masks(0, 0, 0x40, 0);
    game(0, 5, 7, 4, 5);
    masks(0, 5, 0x01, 0x01);
    game(1, 2, 3, 0x11, 0x18);
    // The same image serves as all three sources, so differences between the outputs come from the
    // source number alone. Old code 9 becomes 14 in 2A.SCH but would be 11 under source 0.
    for (int k = 0; k < 3; ++k) write_file(dir.path() / ("old" + std::to_string(k) + ".sch"), old);
    ASSERT_EQ(run_convdata("schedules " + (dir.path() / "old0.sch").string() + " " + (dir.path() / "old1.sch").string() + " " +
                           (dir.path() / "old2.sch").string() + " " + dir.path().string()),
              0);
    const auto a = read_file(dir.path() / "2A.SCH");
    ASSERT_EQ(a.size(), 4 * sizeof(ScheduleEntry));
    std::vector<ScheduleEntry> e(4);
    std::memcpy(e.data(), a.data(), a.size());
    // Three old slots give four entries, because the doubleheader becomes two games of day 5. Its
    // night bit marks only the second of them, while the single night game of day 0 is marked
    // itself.
    const struct {
        int day, flags;
        u8 visitor, home;
    } want[] = {{0, 0, 1, 2}, {0, 1, 14, 3}, {5, 0, 4, 10}, {5, 1, 4, 10}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(e[i].day.get(), want[i].day) << i;
        EXPECT_EQ(e[i].flags, want[i].flags) << i;
        EXPECT_EQ(e[i].visitor, want[i].visitor) << i;
        EXPECT_EQ(e[i].home, want[i].home) << i;
        EXPECT_EQ(e[i].visitor_runs, 0) << i;
    }
    const auto n = read_file(dir.path() / "0N.SCH");
    ASSERT_EQ(n.size(), sizeof(ScheduleEntry));
    // The bytes are read raw, visitor at 3 and home at 4. 0x18 is slot 8 of the second league,
    // which source 0 moves to 10.
    EXPECT_EQ(n[3], 0x21);
    EXPECT_EQ(n[4], 0x20 | 10);
    for (const char* f : {"0A.SCH", "1A.SCH", "1N.SCH", "2N.SCH"}) EXPECT_TRUE(fs::exists(dir.path() / f)) << f;
    // An input that doesn't exist must end the program with a nonzero status.
    EXPECT_NE(run_convdata("schedules " + (dir.path() / "missing").string() + " a b " + dir.path().string()), 0);
}

// Every byte the league converter reads, laid out by hand.
TEST(Converters, TheOldLeagueFileBecomesAUniverseWithItsFieldsAtTheirNewPlaces) {
    TempDir dir;
    std::vector<u8> old(OLD_LEAGUE_BYTES, 0);
    std::memcpy(&old[0], "OLD1993X", 8);
    old[8] = 'O', old[9] = 'L';
    std::memcpy(&old[10 + 3 * 8], "TEAMSTEM", 8);
    old[524] = 2, old[526] = 7, old[527] = 6, old[528] = 7, old[529] = 7;
    old[530] = 2, old[531] = 180, old[532] = 190, old[533] = 200, old[534] = 5, old[535] = 7, old[536] = 100;
    // The two leagues have the same layout from different starts, so an offset such as 15 for the
    // team names holds for both.
    const std::size_t a = 537, b = 29663;
    std::memcpy(&old[a], "AMERICAN", 8);
    std::memcpy(&old[a + 15 + 9 * 16], "NINTH CLUB", 10);
    std::memcpy(&old[a + 271 + 9 * 3], "NIN", 3);
    std::memcpy(&old[a + 319 + 9 * 8], "STEMNINE", 8);
    old[a + 447] = 1, old[a + 448] = 7, old[a + 449] = 7;
    // The byte arrays have 16 places each, so slot 9 is at +9 in every one. The games behind are
    // two bytes per team, low byte first: slot 9 lies at +18, and 0x34, 0x12 reads as 0x1234.
    old[a + 450 + 9] = 1, old[a + 466 + 9] = 3, old[a + 482 + 9] = 44, old[a + 498 + 9] = 55;
    old[a + 514 + 18] = 0x34, old[a + 514 + 19] = 0x12;
    std::memcpy(&old[b + 15 + 2 * 16], "SECOND", 6);
    // Two runs of 64 bytes, one for each league's averages. The second starts at 100, so byte 5
    // must read 5 in one league and 105 in the other, and swapped runs would be noticed.
    for (std::size_t k = 0; k < 64; ++k) old[58789 + k] = static_cast<u8>(k), old[58853 + k] = static_cast<u8>(100 + k);
    write_file(dir.path() / "1993.maj", old);
    ASSERT_EQ(run_convdata("league " + (dir.path() / "1993.maj").string() + " " + (dir.path() / "1993.m30").string()), 0);
    const auto bytes = read_file(dir.path() / "1993.m30");
    ASSERT_EQ(bytes.size(), sizeof(UniverseRecord));
    auto u = std::make_unique<UniverseRecord>();
    std::memcpy(u.get(), bytes.data(), sizeof *u);
    EXPECT_EQ(u->directory.str(), "OLD1993X");
    EXPECT_EQ(u->display_name.str(), "OLD1993X");
    EXPECT_EQ(u->abbreviation.str(), "OL");
    EXPECT_EQ(u->team_pool[3].str(), "TEAMSTEM");
    EXPECT_EQ(u->league_count, 2);
    EXPECT_EQ(u->division_sizes_a[0], 7);
    EXPECT_EQ(u->division_sizes_a[1], 6);
    EXPECT_EQ(u->division_sizes_b[1], 7);
    // None of the bytes laid out above gives 1995: the converter supplies it, and the 1993 in the
    // directory name has no part in it.
    EXPECT_EQ(u->first_year.get(), 1995);
    EXPECT_EQ(u->season_year.get(), 1995);
    EXPECT_EQ(u->opening_day.get(), 2);
    EXPECT_EQ(u->last_regular_day.get(), 180);
    // Only old byte 531 holds 180, and both the last regular day and the first round day are
    // expected to have it.
    EXPECT_EQ(u->first_round_day.get(), 180);
    EXPECT_EQ(u->league_series_day.get(), 190);
    EXPECT_EQ(u->final_day.get(), 200);
    EXPECT_EQ(u->first_round_length, 5);
    EXPECT_EQ(u->league_series_length, 5);
    EXPECT_EQ(u->final_length, 7);
    EXPECT_EQ(u->all_star_day.get(), 100);
    const LeagueRecord& la = u->league[0];
    EXPECT_EQ(la.name.str(), "AMERICAN");
    EXPECT_EQ(la.team_names[11].str(), "NINTH CLUB");  // old slot 9 is slot 11
    EXPECT_EQ(la.team_abbreviations[11].str(), "NIN");
    EXPECT_EQ(la.team_stems[11].str(), "STEMNINE");
    EXPECT_EQ(la.dome[11], 1);
    EXPECT_EQ(la.home_wins[11], 44);
    EXPECT_EQ(la.home_losses[11], 55);
    EXPECT_EQ(la.games_behind[11].get(), 0x1234);
    EXPECT_EQ(la.division_sizes[0], 7);
    EXPECT_EQ(la.designated_hitter, 1);
    // Slot 2 keeps its place, as slots below 8 don't move.
    EXPECT_EQ(u->league[1].team_names[2].str(), "SECOND");
    EXPECT_EQ(u->league[1].designated_hitter, 0);
    EXPECT_EQ(bytes_of(la.averages)[5], 5);
    EXPECT_EQ(bytes_of(u->league[1].averages)[5], 105);
    // The schedules are empty, not 2500 games of day 0.
    EXPECT_EQ(la.schedule[0].day.get(), 0xFFFF);
    // The other end of the other league's schedule, so both leagues must be blanked through to the
    // last entry.
    EXPECT_EQ(u->league[1].schedule[2499].home, NO_TEAM);
}

TEST(Converters, OldBallparksBecomeBallparkFiles) {
    TempDir dir;
    std::vector<u8> old(OLD_STADIUM_BYTES, 0);
    std::memcpy(&old[0], "Harbor Yard", 11);
    old[30] = 1, old[31] = 9;
    // Two-byte values have the low byte first: 0x4A, 0x01 is 0x014A, or 330.
    old[32] = 0x4A, old[33] = 0x01;  // 330 feet
    old[47] = 0x22, old[48] = 0x11, old[49] = 77;
    // The longer runs are marked at their first and last bytes: 800 bytes go from 339 to 84, 140
    // from 1141 to 886 and 8 from 1281 to 1026. A run with a wrong start or a short length would
    // lose one of its marks.
    old[339] = 5, old[339 + 799] = 6;
    old[1139] = 0x78, old[1140] = 0x56;
    old[1141] = 3, old[1141 + 139] = 4;
    old[1281] = 8, old[1288] = 9;
    write_file(dir.path() / "HARBOR.OLD", old);
    fs::create_directories(dir.path() / "out");
    ASSERT_EQ(run_convdata("stadiums " + (dir.path() / "out").string() + " " + (dir.path() / "HARBOR.OLD").string()), 0);
    // The output takes the input's stem in lower case with its own extension: HARBOR.OLD becomes
    // harbor.cfg.
    const auto bytes = read_file(dir.path() / "out" / "harbor.cfg");
    ASSERT_EQ(bytes.size(), sizeof(StadiumRecord));
    StadiumRecord park;
    std::memcpy(&park, bytes.data(), sizeof park);
    EXPECT_EQ(park.name.str(), "Harbor Yard");
    EXPECT_EQ(park.dome, 1);
    EXPECT_EQ(park.reserved31, 9);
    EXPECT_EQ(park.fences[0].get(), 330);
    EXPECT_EQ(park.park_value1.get(), 0x1122);
    EXPECT_EQ(park.park_value2, 77);
    EXPECT_EQ(bytes[84], 5);
    EXPECT_EQ(bytes[84 + 799], 6);
    EXPECT_EQ(park.reserved884.get(), 0x5678);
    EXPECT_EQ(bytes[886], 3);
    EXPECT_EQ(bytes[886 + 139], 4);
    EXPECT_EQ(bytes[1026], 8);
    EXPECT_EQ(bytes[1033], 9);
    // The old image holds nothing for the fields from here on, so these are values the converter
    // fills in. Capacity and attendance rate need only be above zero.
    EXPECT_EQ(park.ticket_amount1.get(), 600);
    EXPECT_EQ(park.ticket_amount2.get(), 600);
    EXPECT_EQ(park.reserved1038.get(), 50);
    EXPECT_GT(park.capacity.get(), 0);
    EXPECT_GT(park.attendance_rate, 0);
}

// An old 1993 team: batters in slots 0..9 (slot i fields position i + 1,
// slots 8 and 9 are spare bats), pitchers in 10..16, slot 20 empty, the
// line-up set of its league's rule laid out (the designated-hitter set or the
// set with the pitcher's turn), the other set empty.
old_team_image::Image old_1993_team(std::string_view name, bool dh) {
    using namespace old_team_image;
    Image t(OLD_TEAM_BYTES);
    t.put(0, name);
    t.put(16, "ABC");
    t.put8(108, 77);
    for (int k = 0; k < 8; ++k) t.put8(237 + static_cast<std::size_t>(k), k + 1);
    for (int k = 0; k < 15; ++k) t.put8(245 + static_cast<std::size_t>(k), 5 * k);
    for (int k = 0; k < 5; ++k) t.put8(111 + static_cast<std::size_t>(k), 10 + k);
    // 255 stands for an empty place. The fill has to come before the line-up is laid out below,
    // which overwrites one rule's sets and leaves the other's empty. The 36 places are four sets
    // of nine, players at 122 and positions at 158; the 28 are four benches of seven.
    for (std::size_t k = 0; k < 36; ++k) t.put8(122 + k, 255), t.put8(158 + k, 255);
    for (std::size_t k = 0; k < 28; ++k) t.put8(194 + k, 255);
    for (std::size_t k = 0; k < 15; ++k) t.put8(222 + k, 255);
    t.put8(222, 9);
    for (int i = 0; i < 17; ++i) {
        old_batter(t, i, "PLAYER" + std::to_string(i));
        // Slots 0 to 7 get 1 to 8, the spare bats in 8 and 9 get 0x20 | 6 and 0x20 | 7, and the
        // pitchers get 0.
        t.put8(player_at(i) + 31, i < 8 ? i + 1 : i < 10 ? 0x20 | (i - 2) : 0);
    }
    for (std::size_t arm = 0; arm < 2; ++arm) {
        // The sets without the designated hitter come first, at 0 and 9, then those with him at 18
        // and 27. The benches below follow the same order in steps of seven: 0, 7, 14 and 21.
        const std::size_t set = dh ? 18 + 9 * arm : 9 * arm;
        for (std::size_t k = 0; k < 9; ++k) {
            // Without the designated hitter the ninth turn has a position but no player. Slot 8,
            // who bats ninth under the other rule, then goes to the bench beside slot 9.
            const bool pitcher_turn = !dh && k == 8;
            t.put8(122 + set + k, pitcher_turn ? 255 : static_cast<int>(k));
            t.put8(158 + set + k, pitcher_turn ? POS_P : k < 8 ? static_cast<int>(k) + 1 : 9);
        }
        const std::size_t bench = 194 + (dh ? 14 : 0) + 7 * arm;
        t.put8(bench, 9);
        if (!dh) t.put8(bench + 1, 8);
    }
    return t;
}

// Two of the 28 old files laid out by hand, the rest missing: all 28 team
// files are written, the missing ones noted and made empty; the laid-out
// teams have their fields at the new offsets, the batted balls as counts
// (truncating divisions), their own ratings, and legal line-ups for both
// rules once loaded.
TEST(Converters, The1993TeamFilesBecomeTeamsThatLoadWithLegalLineUps) {
    TempDir dir;
    const fs::path src = dir.path() / "old";
    const fs::path out = dir.path() / "teams30" / "1993";
    fs::create_directories(out);
    // One name is in lower case and the other in upper, so the converter has to find its sources
    // whatever their case.
    write_file(src / "1993ale1.v20", old_1993_team("BOSTON", true).b);
    write_file(src / "1993NLW7.V20", old_1993_team("SAN DIEGO", false).b);
    // Run directly and not through run_convdata, because the printed text is compared below.
    ASSERT_EQ(std::system((std::string(VB_CONVDATA_PATH) + " teams " + src.string() + " " + out.string() + " > " +
                           (dir.path() / "out.txt").string())
                              .c_str()),
              0);
    const std::vector<u8> printed = read_file(dir.path() / "out.txt");
    std::string expected;
    // Teams run 14 to a league and 7 to a division: team 9 prints 0, 1 and team 27 prints 1, 1.
    // The line is printed for missing teams too.
    for (int k = 0; k < TEAMS_1993; ++k)
        expected += "team league, division (New/Old): " + std::to_string(k / 14) + ", " + std::to_string(k % 14 / 7) + " \n";
    EXPECT_EQ(std::string(printed.begin(), printed.end()), expected);
    std::string log;
    // One line for each missing file, so 26 with two of the 28 present.
    for (int k = 0; k < TEAMS_1993 - 2; ++k) log += "convert team pool \n";
    const std::vector<u8> debug = read_file(out / "debug.txt");
    EXPECT_EQ(std::string(debug.begin(), debug.end()), log);

    ProgramState state;
    state.program_dir = dir.path();
    state.headless = true;
    state.system = std::make_unique<SystemRecord>();
    default_system_record(*state.system);
    state.system->current_universe.set("1993");
    // Reads a team through the game's loader, which finds it by the program directory and the
    // current universe, so both must be set before the first call. The size is checked on the file
    // itself, before loading.
    auto team = [&](int k) {
        EXPECT_EQ(fs::file_size(resolve_dos_path(out, team_1993_stem(k) + ".t30")), sizeof(TeamRecord)) << k;
        auto t = std::make_unique<TeamRecord>();
        load_team(state, team_1993_stem(k), *t);
        EXPECT_EQ(t->stem.str(), team_1993_stem(k));
        return t;
    };
    EXPECT_EQ(team_1993_stem(0), "1993ALE1");
    EXPECT_EQ(team_1993_stem(13), "1993ALW7");
    EXPECT_EQ(team_1993_stem(27), "1993NLW7");

    const auto al = team(0);
    EXPECT_EQ(al->name.str(), "BOSTON");
    EXPECT_EQ(al->abbreviation.str(), "ABC");
    EXPECT_TRUE(al->home_town.empty());
    EXPECT_EQ(al->stadium.str(), "FENWAY");
    EXPECT_EQ(al->league, 0);
    EXPECT_EQ(al->division, 0);
    EXPECT_EQ(al->team_code, 0);
    EXPECT_EQ(al->last_ten.get(), 0xFFFF);
    EXPECT_EQ(get16(al->reserved109), 77);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(al->reserved320[k], k + 1);
    // Both come out as one value in every place, although the team fields of the old image hold no
    // such run.
    for (int k = 0; k < 15; ++k) EXPECT_EQ(al->tendencies[k], 50);
    for (int k = 0; k < 11; ++k) EXPECT_EQ(al->manager.scouting_weights[k], 20);
    EXPECT_EQ(al->reserve_list[0], 9);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(al->rotation[k], 10 + k);
    // The pitchers out of the rotation make up the bullpen.
    std::set<int> bullpen(std::begin(al->relievers), std::end(al->relievers));
    // The closer is kept apart from the relievers, and either 15 or 16 may have been picked for
    // it, so the two are joined before the check.
    bullpen.insert(al->closer);
    EXPECT_TRUE(bullpen.count(15) && bullpen.count(16));

    const PlayerRecord& p = al->block[BLOCK_HISTORICAL].player[0];
    EXPECT_EQ(p.last_name.str(), "PLAYER0");
    EXPECT_EQ(p.season_year.get(), 1920);
    EXPECT_EQ(p.position, 1);
    EXPECT_EQ(p.height, 73);
    EXPECT_EQ(p.weight, 190);
    EXPECT_EQ(p.ability_factor, 100);
    EXPECT_EQ(p.runs_batted_in.get(), 17);
    EXPECT_EQ(p.team_code, 0);
    // The ratings are the old record's own (byte 75: hit-and-run 4, streak 5).
    EXPECT_EQ(p.hit_and_run.get(), 4);
    EXPECT_EQ(p.streak.get(), 5);
    // 384 balls in play: 384 x 450 / 1000 = 172 on the ground, 172 x 300 and
    // x 200 / 1000 = 51 and 34 of them; 212 in the air, x 400 and x 250 / 1000
    // = 84 and 53.
    EXPECT_EQ(p.ground_balls.get(), 172);
    EXPECT_EQ(p.ground_balls_pulled.get(), 51);
    EXPECT_EQ(p.ground_balls_opposite.get(), 34);
    EXPECT_EQ(p.fly_balls_pulled.get(), 84);
    EXPECT_EQ(p.fly_balls_opposite.get(), 53);
    // 610 batters faced - 43 walks - 63 strikeouts = 504 balls in play
    // against: 268 on the ground (120 and 53), 236 in the air (106 and 47).
    EXPECT_EQ(balls_in_play_against(p, 2), 504u);
    EXPECT_EQ(p.ground_balls_against.get(), 268);
    EXPECT_EQ(p.ground_balls_pulled_against.get(), 120);
    EXPECT_EQ(p.ground_balls_opposite_against.get(), 53);
    EXPECT_EQ(p.fly_balls_pulled_against.get(), 106);
    EXPECT_EQ(p.fly_balls_opposite_against.get(), 47);
    // The career and the ratings in force are the season itself; the
    // simulated season starts with his identity and no line.
    for (int b : {BLOCK_CAREER, BLOCK_IN_FORCE})
        EXPECT_EQ(std::memcmp(&al->block[b].player[0], &p, sizeof p), 0) << b;
    EXPECT_EQ(al->block[BLOCK_SIMULATED].player[0].last_name.str(), "PLAYER0");
    EXPECT_EQ(al->block[BLOCK_SIMULATED].player[0].at_bats[0].get(), 0);
    EXPECT_EQ(al->block[BLOCK_SIMULATED].player[0].streak.get(), 5);
    EXPECT_EQ(al->block[BLOCK_DERIVED].player[0].last_name.str(), "PLAYER0");
    EXPECT_EQ(al->block[BLOCK_DERIVED].player[0].streak.get(), 5);
    // A slot that was empty in the old file must be empty in all five blocks, not just in the one
    // the season was read into.
    for (int b = 0; b < 5; ++b) EXPECT_FALSE(player_slot_used(al->block[b].player[20])) << b;
    team_work_test::expect_legal_lineups(*al);

    const auto nl = team(27);
    EXPECT_EQ(nl->name.str(), "SAN DIEGO");
    EXPECT_EQ(nl->league, 1);
    EXPECT_EQ(nl->division, 1);
    team_work_test::expect_legal_lineups(*nl);

    // A missing file: an empty team of its league and division.
    const auto missing = team(9);
    EXPECT_EQ(missing->league, 0);
    EXPECT_EQ(missing->division, 1);
    EXPECT_TRUE(missing->name.empty());
    for (int i = 0; i < TEAM_PLAYERS; ++i) EXPECT_FALSE(player_slot_used(missing->block[0].player[i])) << i;

    // A single missing team file is filled in with an empty team, but a source directory that
    // doesn't exist is an error.
    EXPECT_NE(run_convdata("teams " + (dir.path() / "nowhere").string() + " " + out.string()), 0);
}

TEST(Converters, TeamCodesAreStampedIntoEveryClubAndItsPlayers) {
    TempDir dir;
    auto u = std::make_unique<UniverseRecord>();
    std::memset(u.get(), 0, sizeof *u);
    u->directory.set("OLD");
    // After the memset the entries would read as games of day 0, so they are blanked one by one.
    for (LeagueRecord& l : u->league)
        for (ScheduleEntry& e : l.schedule) blank_schedule_entry(e);
    // A club's code comes from its place in these lists: slot 3 of the first league gives 3, slot
    // 12 of the second gives 0x20 | 12, or 44.
    u->league[0].team_stems[3].set("ONE");
    u->league[1].team_stems[12].set("TWO");
    write_file(dir.path() / "teams30" / "old" / "old.m30",
               std::vector<u8>(bytes_of(*u), bytes_of(*u) + sizeof *u));
    for (const char* stem : {"ONE", "TWO"}) {
        auto t = std::make_unique<TeamRecord>();
        make_new_team(*t);
        t->stem.set(stem);
        // The codes start at 0, which is neither club's code, so an unstamped record can't pass.
        t->team_code = 0;
        t->block[0].player[0].last_name.set("HAS");
        t->block[0].player[0].first_name.set("FIRST");
        // This player has a last name but no first name and is expected to get NO_TEAM. The names
        // are set in block 0 only, yet the codes are checked in every block.
        t->block[0].player[1].last_name.set("NO");
        for (PlayerBlock& b : t->block) b.player[0].team_code = 0, b.player[1].team_code = 0;
        std::string lower = stem;
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        write_file(dir.path() / "teams30" / "old" / (lower + ".t30"), std::vector<u8>(bytes_of(*t), bytes_of(*t) + sizeof *t));
    }
    ASSERT_EQ(run_convdata("stamp " + dir.path().string() + " OLD"), 0);
    for (auto [stem, code] : {std::pair{"one", 3}, {"two", 0x20 | 12}}) {
        const auto bytes = read_file(dir.path() / "teams30" / "old" / (std::string(stem) + ".t30"));
        ASSERT_EQ(bytes.size(), sizeof(TeamRecord));
        auto t = std::make_unique<TeamRecord>();
        std::memcpy(t.get(), bytes.data(), sizeof *t);
        EXPECT_EQ(t->team_code, code) << stem;
        for (const PlayerBlock& b : t->block) {
            EXPECT_EQ(b.player[0].team_code, code) << stem;
            EXPECT_EQ(b.player[1].team_code, NO_TEAM) << stem;
        }
    }
    // A universe name with a path in it must end in a nonzero status.
    EXPECT_NE(run_convdata("stamp " + dir.path().string() + " ../x"), 0);
}

TEST(Converters, TheRecordBookTemplateIsWrittenFromItsTable) {
    TempDir dir;
    // Three steps up from tests/tools/converters_test.cpp lead to the top directory, so moving the
    // test to another depth breaks the path.
    const fs::path table = fs::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "records_set.csv";
    ASSERT_EQ(run_convdata("records " + table.string() + " " + (dir.path() / "records.set").string()), 0);
    // Only the size is checked, 26 * 94 = 2444 bytes, not the contents.
    EXPECT_EQ(fs::file_size(dir.path() / "records.set"), 26u * 94u);
}

}  // namespace
}  // namespace vb
