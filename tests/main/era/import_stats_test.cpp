/*
 * Runs the outside-statistics import on exports built in memory, then reads the resulting universe
 * and team files back as raw records and compares them with the export's own numbers. One fixture
 * sets up a bare program state and checks what lands on disk; the other runs on the shell fixture,
 * whose recorded message boxes show how a refusal is reported. Both write the export text under a
 * temporary root and pass its path to import_outside_stats. The last test needs no fixture and
 * pins down the number reader and the two team-code mappings that the placing of clubs relies on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <stdlib.h>

#include "main/era/import_stats.h"
#include "main/era/stats_export.h"
#include "main/era/stats_export_fixture.h"
#include "main/shell/shell_fixture.h"

namespace vb {
namespace {

using namespace stats_fixture;
using shell_test::read_bytes;
namespace fs = std::filesystem;

// What the import writes: a program directory of its own, no screens.
struct ImportStatsFiles : ::testing::Test {
    // The export files go directly under root and the program directory is its child, so removing
    // root clears both.
    fs::path root, prog;
    ProgramState state;
    // mkdtemp replaces the X's inside the buffer it is given, so it needs the string's writable
    // data, and root may be taken from templ only afterwards.
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "vb-importstats-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        root = templ;
        prog = root / "prog";
        fs::create_directories(prog / "teams30" / "testu");
        state.program_dir = prog;
        // Throwing turns a fatal error into an exception that fails the running test.
        state.fatal_handler = [](const std::string& text, bool) { throw std::runtime_error(text); };
        // A fixed 2^40 free bytes keeps the result independent of the disk the tests run on.
        state.free_space_provider = [](std::uint64_t& free) {
            free = 1ull << 40;
            return true;
        };
        state.system = std::make_unique<SystemRecord>();
        default_system_record(*state.system);
        // Only the name of the current universe is set and no universe is loaded; the first test
        // checks that the import changes neither.
        state.system->current_universe.set("TESTU");
    }
    void TearDown() override { fs::remove_all(root); }
    // The temporary stream is destroyed at the end of its statement, so the text is flushed and
    // closed before the path is returned. Calling again with the same name replaces the earlier
    // file.
    fs::path write_export(const std::string& text, const std::string& name = "stats.txt") {
        const fs::path p = root / name;
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    // Index is the club's team index, which is also its file stem. A wrong size is reported
    // without stopping, and the copy takes the smaller of the two sizes, so a short file is not
    // read past its end.
    std::unique_ptr<TeamRecord> imported_team(const std::string& universe, int index) {
        auto t = std::make_unique<TeamRecord>();
        const auto bytes = read_bytes(prog / "teams30" / universe / (std::to_string(index) + ".t30"));
        EXPECT_EQ(bytes.size(), sizeof(TeamRecord));
        std::memcpy(t.get(), bytes.data(), std::min(bytes.size(), sizeof(TeamRecord)));
        return t;
    }
    // Looks in block 0 only and returns a pointer into the team itself, so the caller must keep
    // the team alive while using it. Null means that no used slot has this last name.
    static const PlayerRecord* find(const TeamRecord& t, const std::string& last) {
        for (const PlayerRecord& p : t.block[0].player)
            if (player_slot_used(p) && p.last_name.str() == last) return &p;
        return nullptr;
    }
    // With pitchers false this counts everyone whose first position is not pitcher, so a pitcher
    // who also batted is counted only with the pitchers.
    static int count_players(const TeamRecord& t, bool pitchers) {
        int n = 0;
        for (const PlayerRecord& p : t.block[0].player)
            if (player_slot_used(p) && (p.position == POS_P) == pitchers) ++n;
        return n;
    }
};

// What the import tells: the shell's program, whose message boxes are kept.
struct ImportStats : shell_test::ShellTest {
    fs::path write_export(const std::string& text, const std::string& name = "stats.txt") {
        const fs::path p = root / name;
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
};

// The fixture's code-1 club (team index 0, Baltimore) gets 25 batters and a
// batter without a plate appearance among them, and 17 pitchers; club 2
// (Boston) has a pitcher who also batted; club 3 a catcher who played first
// base too and a batter without a fielding line.
Export limits_export() {
    Export x = full_export();
    // The twelve added names continue the fixture's BAT0 to BAT13, giving 26 batting lines.
    // Without BAT20, 25 remain, one more than the 24 the import keeps, so BAT25 is the one left
    // out.
    for (int k = 14; k < 26; ++k) {
        Batting b;
        b.name = "BAT" + std::to_string(k) + ", X";
        b.team = 1;
        if (k == 20) b.ab = b.bb = b.sh = b.sf = b.h = b.d = b.t = b.hr = b.so = 0;  // no plate appearances
        x.batting.push_back(b);
    }
    // Seven more after PIT0 to PIT9 make 17, one over the limit of 16, so PIT16 drops out.
    for (int k = 10; k < 17; ++k) {
        Pitching p;
        p.name = "PIT" + std::to_string(k) + ", X";
        p.team = 1;
        x.pitching.push_back(p);
    }
    // Name and team match one of club 2's pitching lines; that match is what lets the import join
    // the two lines into one player.
    Batting pitcher_batting;
    pitcher_batting.name = "PIT0, A";
    pitcher_batting.team = 2;
    pitcher_batting.ab = 60;
    pitcher_batting.h = 9;
    x.batting.push_back(pitcher_batting);
    Batting unfielded;
    unfielded.name = "LONER, Q";
    unfielded.team = 3;
    x.batting.push_back(unfielded);
    // Clearing the other counts first leaves just two positions to rank: 100 games at index 1
    // (catcher) against 30 at index 2 (first base). The comma operators keep all three steps under
    // the if.
    for (Fielding& f : x.fielding)
        if (f.team == 3 && f.name == "BAT0, A") std::fill(std::begin(f.games), std::end(f.games), 0), f.games[1] = 100, f.games[2] = 30;
    return x;
}

TEST_F(ImportStatsFiles, BuildsTheClubsWithTheirLimitsAndSplitsAndWritesTheUniverse) {
    const Export x = limits_export();
    ASSERT_TRUE(import_outside_stats(state, write_export(x.text()).string()));

    // Only testu exists beforehand, so the first import gets number 0, used for both the directory
    // and the file name. The size is asserted before the copy so that memcpy cannot read beyond
    // the data.
    const auto u = read_bytes(prog / "teams30" / "0" / "0.m30");
    ASSERT_EQ(u.size(), sizeof(UniverseRecord));
    UniverseRecord ur;
    std::memcpy(&ur, u.data(), sizeof ur);
    EXPECT_EQ(ur.directory.str(), "0");
    EXPECT_EQ(ur.display_name.str(), "STATS IMPORT");
    EXPECT_EQ(ur.era_year.get(), 1994);
    EXPECT_EQ(ur.league_count, 2);
    EXPECT_EQ(ur.league[0].name.str(), "A");
    EXPECT_EQ(ur.league[1].name.str(), "N");
    // Each league has divisions of 5, 4 and 5 clubs, 14 in all, so the second league starts at
    // team index 14 and index 15 is its slot 1.
    for (int l = 0; l < 2; ++l)
        for (int d = 0; d < 3; ++d) EXPECT_EQ(ur.league[l].division_sizes[d], (d == 1 ? 4 : 5));
    // Toronto (code 14, index 4) is the first league's fifth club of its
    // first division; Florida (code 28, index 15) the second league's second
    // of its first.
    EXPECT_EQ(ur.league[0].team_stems[4].str(), "4");
    EXPECT_EQ(ur.league[0].team_names[4].str(), "Toronto");
    EXPECT_EQ(ur.league[1].team_stems[1].str(), "15");
    EXPECT_EQ(ur.league[1].team_abbreviations[1].str(), "FLA");
    for (int i = 0; i < 28; ++i) EXPECT_EQ(ur.team_pool[i].str(), std::to_string(i));
    EXPECT_EQ(ur.league[0].schedule[0].day.get(), 0xFFFF);

    // Limits: the 25th batter and the 17th pitcher are left out, the batter
    // without a plate appearance is removed.
    const auto baltimore = imported_team("0", 0);
    EXPECT_EQ(baltimore->name.str(), "Baltimore");
    EXPECT_EQ(baltimore->abbreviation.str(), "BAL");
    EXPECT_EQ(baltimore->stadium.str(), "FENWAY");
    EXPECT_EQ(baltimore->era_class, 6);
    EXPECT_EQ(count_players(*baltimore, false), 24);
    EXPECT_EQ(count_players(*baltimore, true), 16);
    EXPECT_EQ(find(*baltimore, "BAT20"), nullptr);
    EXPECT_NE(find(*baltimore, "BAT24"), nullptr) << "the batter without plate appearances takes no place";
    EXPECT_EQ(find(*baltimore, "BAT25"), nullptr);
    EXPECT_NE(find(*baltimore, "PIT15"), nullptr);
    EXPECT_EQ(find(*baltimore, "PIT16"), nullptr);

    // Splits: the two halves of each split count add up to the line's count.
    const Batting& b = x.batting[3];  // BAT3 of Baltimore
    // The import may divide a count between the halves as it likes, so only sums are compared with
    // the export line. Sacrifice hits and flies share one counter.
    const PlayerRecord* bat3 = find(*baltimore, "BAT3");
    ASSERT_NE(bat3, nullptr);
    EXPECT_EQ(bat3->first_name.str(), "D.");
    EXPECT_EQ(bat3->at_bats[0] + bat3->at_bats[1], b.ab);
    EXPECT_EQ(bat3->hits[0] + bat3->hits[1], b.h);
    EXPECT_EQ(bat3->home_runs[0] + bat3->home_runs[1], b.hr);
    EXPECT_EQ(bat3->walks[0] + bat3->walks[1], b.bb);
    EXPECT_EQ(bat3->strikeouts[0] + bat3->strikeouts[1], b.so);
    EXPECT_EQ(bat3->sacrifices.get(), b.sh + b.sf);
    EXPECT_EQ(bat3->games.get(), b.g);
    // Whole-number percentage of at bats in the second half: 200 of 500 would give 40. The bounds
    // are inclusive.
    const int share = bat3->at_bats[1] * 100 / b.ab;
    EXPECT_GE(share, 29);
    EXPECT_LE(share, 69);
    const PlayerRecord* pit0 = find(*baltimore, "PIT0");
    ASSERT_NE(pit0, nullptr);
    EXPECT_EQ(pit0->innings.get(), 1801);
    EXPECT_EQ(pit0->batters_faced[0] + pit0->batters_faced[1], 760);
    EXPECT_EQ(pit0->hits_allowed[0] + pit0->hits_allowed[1], 171);
    EXPECT_EQ(pit0->pitching_strikeouts[0] + pit0->pitching_strikeouts[1], 130);
    EXPECT_EQ(pit0->wins.get(), 10);
    EXPECT_EQ(pit0->starts.get(), 28);

    // Every player finished, in every block.
    for (int slot = 0; slot < TEAM_PLAYERS; ++slot) {
        const PlayerRecord& p = baltimore->block[0].player[slot];
        ASSERT_TRUE(player_slot_used(p)) << slot;
        EXPECT_EQ(p.season_year.get(), 1994);
        EXPECT_EQ(p.age, 25);
        EXPECT_EQ(p.experience, 3);
        EXPECT_EQ(p.team_code, baltimore->team_code);
        EXPECT_GE(player_speed(p), 1);
        EXPECT_LE(player_speed(p), 12);
        EXPECT_EQ(baltimore->block[BLOCK_SIMULATED].player[slot].last_name.str(), p.last_name.str());
        EXPECT_EQ(baltimore->block[BLOCK_SIMULATED].player[slot].at_bats[0].get(), 0);
        EXPECT_EQ(std::memcmp(&baltimore->block[BLOCK_CAREER].player[slot], &p, sizeof p), 0);
        EXPECT_EQ(std::memcmp(&baltimore->block[BLOCK_IN_FORCE].player[slot], &p, sizeof p), 0);
        EXPECT_EQ(baltimore->block[BLOCK_DERIVED].player[slot].last_name.str(), p.last_name.str());
    }
    // Fast and slow: the base stealers are the faster.
    const auto boston = imported_team("0", 1);
    // Bits 1 and 2 of hands_speed are isolated, so 53 gives 26 after the shift and 2 after the
    // mask. The set keeps distinct values; more than one proves the batters did not all get the
    // same hands.
    std::set<int> bats;
    for (const PlayerRecord& p : boston->block[0].player)
        if (player_slot_used(p) && p.position != POS_P) bats.insert((p.hands_speed >> 1) & 3);
    EXPECT_GT(bats.size(), 1u) << "batters' hands follow their splits";

    // A pitcher who batted is one player, with both lines.
    int pit0_count = 0;
    for (const PlayerRecord& p : boston->block[0].player) pit0_count += player_slot_used(p) && p.last_name.str() == "PIT0";
    EXPECT_EQ(pit0_count, 1);
    const PlayerRecord* two_way = find(*boston, "PIT0");
    ASSERT_NE(two_way, nullptr);
    EXPECT_EQ(two_way->position, POS_P);
    EXPECT_EQ(two_way->at_bats[0] + two_way->at_bats[1], 60);
    EXPECT_EQ(two_way->innings.get(), 1801);
    // Had PIT0's batting line made a player of its own, this would be 15.
    EXPECT_EQ(count_players(*boston, false), 14);
    EXPECT_EQ(count_players(*boston, true), 10);

    // Positions: the most-played goes first, the runner-up second; a batter
    // with no fielding line keeps 1/1 and is finished all the same.
    const auto california = imported_team("0", 10);  // code 3
    const PlayerRecord* catcher = find(*california, "BAT0");
    ASSERT_NE(catcher, nullptr);
    EXPECT_EQ(catcher->position, POS_C);
    EXPECT_EQ(catcher->second_position, POS_1B);
    EXPECT_GT(catcher->putouts[0].get(), 0);
    EXPECT_GT(catcher->steal_attempts_against.get(), 0);
    const PlayerRecord* shortstop = find(*california, "BAT5");
    ASSERT_NE(shortstop, nullptr);
    EXPECT_EQ(shortstop->position, POS_SS);
    EXPECT_EQ(shortstop->second_position, POS_RF);
    const PlayerRecord* loner = find(*california, "LONER");
    ASSERT_NE(loner, nullptr);
    EXPECT_EQ(loner->position, POS_C);
    EXPECT_EQ(loner->second_position, POS_C);
    EXPECT_EQ(loner->season_year.get(), 1994);
    // Subtracting the array start turns the found pointer into a slot number, since a player has
    // the same slot in each block.
    EXPECT_NE(california->block[BLOCK_DERIVED].player[loner - california->block[0].player].hits[0].get(), 0);

    // The current universe is left alone.
    EXPECT_EQ(state.system->current_universe.str(), "TESTU");
    EXPECT_EQ(state.universe, nullptr);

    // A second import takes the next number.
    ASSERT_TRUE(import_outside_stats(state, write_export(x.text()).string()));
    EXPECT_EQ(read_bytes(prog / "teams30" / "1" / "1.m30").size(), sizeof(UniverseRecord));
}

TEST_F(ImportStatsFiles, SpeedFollowsTheBaseStealing) {
    Export x = full_export();
    x.batting[0].sb = 60, x.batting[0].cs = 5, x.batting[0].t = 12;
    x.batting[1].sb = 0, x.batting[1].cs = 0, x.batting[1].t = 0;
    ASSERT_TRUE(import_outside_stats(state, write_export(x.text()).string()));
    const auto t = imported_team("0", 0);
    EXPECT_GT(player_speed(*find(*t, "BAT0")), player_speed(*find(*t, "BAT1")));
}

// Failures are told and write nothing.
TEST_F(ImportStats, RefusesWhatItCannotImportAndWritesNothing) {
    start({});
    std::string long_line = full_export().text();
    // Each search starts one past the previous newline, so this is the end of the third line.
    // Inserting 200 blanks there takes that line beyond 119 characters whatever its length was.
    const std::size_t third = long_line.find('\n', long_line.find('\n', long_line.find('\n') + 1) + 1);
    long_line.insert(third, std::string(200, ' '));
    const struct {
        std::string path;
        std::string box;
    } cases[] = {
        {(root / "missing.txt").string(), "THE STATISTICS FILE CANNOT/BE READ./NOTHING WAS IMPORTED."},
        {root.string(), "THE STATISTICS FILE CANNOT/BE READ./NOTHING WAS IMPORTED."},
        {write_export("just some text\nwith no columns\n", "plain.txt").string(),
         "THE STATISTICS FILE HOLDS/NO PLAYERS TO IMPORT./NOTHING WAS IMPORTED."},
        {write_export(long_line, "long.txt").string(),
         "LINE 3 OF THE STATISTICS FILE/IS LONGER THAN 119 CHARACTERS./NOTHING WAS IMPORTED."},
    };
    // The boxes are emptied before each case so that a message from an earlier one cannot satisfy
    // the check. Directory 0 is the one a successful first import would create.
    for (const auto& c : cases) {
        program->boxes.clear();
        EXPECT_FALSE(import_outside_stats(state, c.path)) << c.path;
        EXPECT_TRUE(box_shown(c.box)) << c.path << ": " << (program->boxes.empty() ? "" : program->boxes[0]);
        EXPECT_FALSE(fs::exists(prog / "teams30" / "0")) << c.path;
    }
    // No room on the drive: the disk-space message, nothing written.
    state.free_space_provider = [](std::uint64_t& free) {
        free = 1000;
        return true;
    };
    // The export used here is a valid one, so the shortage of space is the only reason left to
    // refuse.
    program->boxes.clear();
    EXPECT_FALSE(import_outside_stats(state, write_export(full_export().text()).string()));
    EXPECT_TRUE(box_shown("YOU DO NOT HAVE ENOUGH HARD DISK/SPACE TO DO THIS."));
    EXPECT_FALSE(fs::exists(prog / "teams30" / "0"));
}

// Digits are joined and blanks, points and dashes skipped. Columns count from 1: starting at 1,
// "12" yields both digits, while a field that begins beyond the end of the line yields 0. Team
// codes outside 1 to 28 map to -1.
TEST(StatsExport, ReadsNumberFieldsDigitByDigitAndMapsTheTeamCodes) {
    EXPECT_EQ(stats_number("  1 2.3-4", 1, 9), 1234);
    EXPECT_EQ(stats_number("12", 1, 5), 12);
    EXPECT_EQ(stats_number("12", 3, 5), 0);
    EXPECT_EQ(stats_team_index(1), 0);
    EXPECT_EQ(stats_team_index(3), 10);
    EXPECT_EQ(stats_team_index(28), 15);
    EXPECT_EQ(stats_team_index(0), -1);
    EXPECT_EQ(stats_team_index(29), -1);
    // Index to league slot: the first league's divisions hold 0-4, 10-13 and
    // 5-9; the second's 14-18, 24-27 and 19-23.
    const struct {
        // The expected codes follow league * 32 + division * 10 + place, each counted from 0.
        // Index 23 is the fifth club of the second league's third division: 32 + 20 + 4 = 56.
        int index;
        u8 code;
    } slots[] = {{0, 0}, {4, 4}, {10, 10}, {13, 13}, {5, 20}, {9, 24}, {14, 32}, {24, 42}, {27, 45}, {19, 52}, {23, 56}};
    for (const auto& s : slots) EXPECT_EQ(stats_team_code(s.index), s.code) << s.index;
}

}  // namespace
}  // namespace vb
