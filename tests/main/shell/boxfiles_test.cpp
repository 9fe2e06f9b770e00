/*
 * Checks the two box-score files of a universe, the special and the all-time one, by appending,
 * counting, reading, finding and deleting whole GameState records in a temporary directory. The
 * fixture makes that directory and a universe whose team stems fit the codes in game().
 * write_records() fills a file with records that differ in day and tag, and entry_of() turns a
 * record into the schedule entry that the searches and the unmarking compare with it.
 */
#include "main/shell/boxfiles.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace vb {
namespace {

namespace fs = std::filesystem;

class BoxFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "vb-box-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        root = templ;
        fs::create_directories(root / "teams30" / "demo");
        state.program_dir = root;
        state.free_space_provider = [](std::uint64_t& b) {
            b = 1ull << 40;
            return true;
        };
        state.universe = std::make_unique<UniverseRecord>();
        state.universe->directory.set("DEMO");
        state.league_a().team_stems[3].set("hawks");
        state.league_b().team_stems[5].set("owls");
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path file(int kind) const {
        return root / "teams30" / "demo" / (kind == BOX_SPECIAL ? "special.b30" : "alltime.box");
    }

    // A game of this universe: league-B slot 5 at league-A slot 3.
    std::unique_ptr<GameState> game(std::uint16_t day, u8 home_runs, u8 tag = 0) const {
        auto g = std::make_unique<GameState>();
        std::memset(g.get(), 0, sizeof(GameState));
        g->universe.set("demo");
        // The stems and the universe name differ in letter case from those set in SetUp(), yet the
        // summary test expects them to match.
        g->home_stem.set("HAWKS");
        g->visitor_stem.set("Owls");
        g->home_code = 3;
        // 0x20 for league B plus slot 5, where SetUp() puts the owls.
        g->visitor_code = 0x25;
        g->day.set(day);
        g->runs[0] = 2;
        g->runs[1] = home_runs;
        g->hits[0] = 7;
        g->hits[1] = 9;
        g->errors[0] = 1;
        g->unused8014[0] = tag;  // tells records apart in the file
        return g;
    }

    static ScheduleEntry entry_of(const GameState& g) {
        ScheduleEntry e{};
        e.day.set(g.day.get());
        e.visitor = g.visitor_code;
        e.home = g.home_code;
        e.visitor_runs = g.runs[0];
        e.home_runs = g.runs[1];
        e.visitor_hits = g.hits[0];
        e.home_hits = g.hits[1];
        e.visitor_errors = g.errors[0];
        e.home_errors = g.errors[1];
        return e;
    }

    // Record i gets day 10 + i / 4 and tag i modulo 256, so days rise through the file in groups
    // of four: record 5 has day 11.
    void write_records(int kind, int count) const {
        std::ofstream out(file(kind), std::ios::binary);
        for (int i = 0; i < count; ++i) {
            auto g = game(static_cast<std::uint16_t>(10 + i / 4), 3, static_cast<u8>(i & 0xFF));
            out.write(reinterpret_cast<const char*>(g.get()), sizeof(GameState));
        }
    }

    fs::path root;
    ProgramState state;
};

TEST_F(BoxFiles, CountsWholeRecordsUpTo2600) {
    EXPECT_EQ(count_box_records(state, BOX_SPECIAL), 0);  // no file
    {
        // The inner block closes the stream, so the bytes are in the file before it is counted;
        // one byte short of a record counts as none.
        std::ofstream out(file(BOX_SPECIAL), std::ios::binary);
        out << std::string(sizeof(GameState) - 1, 'x');
    }
    EXPECT_EQ(count_box_records(state, BOX_SPECIAL), 0);
    write_records(BOX_ALLTIME, 3000);
    EXPECT_EQ(count_box_records(state, BOX_ALLTIME), 2600);
}

TEST_F(BoxFiles, DeleteKeepsEveryOtherRecordInOrderEvenPastTheCountedOnes) {
    write_records(BOX_ALLTIME, 2605);
    ASSERT_TRUE(delete_box_record(state, 1, BOX_ALLTIME));
    EXPECT_EQ(fs::file_size(file(BOX_ALLTIME)), 2604 * sizeof(GameState));
    auto g = std::make_unique<GameState>();
    ASSERT_TRUE(read_box_record(state, *g, 0, BOX_ALLTIME));
    EXPECT_EQ(g->unused8014[0], 0);
    ASSERT_TRUE(read_box_record(state, *g, 1, BOX_ALLTIME));
    EXPECT_EQ(g->unused8014[0], 2);
    ASSERT_TRUE(read_box_record(state, *g, 2599, BOX_ALLTIME));
    // The old record 2600 has moved down to 2599, and its tag is 2600 - 10 * 256 = 40. A delete
    // that dropped what lies past the counted 2600 would lose it.
    EXPECT_EQ(g->unused8014[0], 2600 & 0xFF);
    // The file still holds 2604 records, but the count stops at 2600, so 2599 is the last index
    // that can be deleted.
    EXPECT_FALSE(delete_box_record(state, 2600, BOX_ALLTIME));  // past the counted records
    EXPECT_FALSE(delete_box_record(state, 0, BOX_SPECIAL));     // no file
}

TEST_F(BoxFiles, AppendReadAndTheBufferLeftAloneOutsideTheFile) {
    auto a = game(12, 4, 1);
    auto b = game(14, 5, 2);
    ASSERT_TRUE(append_alltime_box(state, *a));
    ASSERT_TRUE(append_alltime_box(state, *b));
    EXPECT_EQ(count_box_records(state, BOX_ALLTIME), 2);
    auto got = std::make_unique<GameState>();
    ASSERT_TRUE(read_box_record(state, *got, 1, BOX_ALLTIME));
    EXPECT_EQ(std::memcmp(got.get(), b.get(), sizeof(GameState)), 0);

    // The fill shows whether the failed read touched the buffer: both bytes of the day must still
    // be 0xAB.
    std::memset(got.get(), 0xAB, sizeof(GameState));
    EXPECT_FALSE(read_box_record(state, *got, 2, BOX_ALLTIME));
    EXPECT_EQ(got->day.get(), 0xABAB);

    // No room on the drive: nothing is written.
    state.free_space_provider = [](std::uint64_t& bytes) {
        bytes = 1000;
        return true;
    };
    EXPECT_FALSE(append_alltime_box(state, *a));
    EXPECT_EQ(count_box_records(state, BOX_ALLTIME), 2);
}

TEST_F(BoxFiles, SummaryOfThisUniverseAndOfAnother) {
    auto g = game(40, 6);
    g->special_kind.set(0x01FE);  // low byte 254 reads as -2
    std::array<std::int16_t, 7> s{};
    summarise_game_record(state, *g, s);
    // After the first two values come home runs, visitor runs, home code, visitor code and day:
    // home goes before visitor, unlike in the record's arrays.
    EXPECT_EQ(s, (std::array<std::int16_t, 7>{-2, 0, 6, 2, 3, 0x25, 40}));

    g->visitor_stem.set("CROWS");  // not the team its code names here
    // Sevens tell written slots from untouched ones: a record of another universe sets the first
    // two to 255 and leaves the third.
    s.fill(7);
    summarise_game_record(state, *g, s);
    EXPECT_EQ(s[0], 255);
    EXPECT_EQ(s[1], 255);
    EXPECT_EQ(s[2], 7);
}

TEST_F(BoxFiles, FindsTheFirstMatchInOrderAndByDay) {
    ScheduleEntry probe = entry_of(*game(30, 3));
    EXPECT_EQ(find_box_record_by_day(state, probe), -1);  // empty file
    // Days 10,10,10,10,11,...: record i has day 10 + i/4; all score 2-3.
    write_records(BOX_SPECIAL, 40);
    probe.day.set(13);
    // Records 12 to 15 share day 13 and the score, so the search by day must also give the first
    // of them and not just one that matches.
    EXPECT_EQ(find_box_record(state, probe, BOX_SPECIAL), 12);  // first of four alike
    EXPECT_EQ(find_box_record_by_day(state, probe), 12);
    probe.day.set(10);
    EXPECT_EQ(find_box_record_by_day(state, probe), 0);
    probe.day.set(19);
    EXPECT_EQ(find_box_record_by_day(state, probe), 36);
    probe.day.set(25);
    EXPECT_EQ(find_box_record(state, probe, BOX_SPECIAL), -1);
    EXPECT_EQ(find_box_record_by_day(state, probe), -1);
    probe.day.set(13);
    probe.home_runs = 9;
    EXPECT_EQ(find_box_record(state, probe, BOX_SPECIAL), -1);
    EXPECT_EQ(find_box_record_by_day(state, probe), -1);
}

TEST_F(BoxFiles, UnmarkClearsTheFlagOfTheMatchingEntryOfThatDay) {
    write_records(BOX_SPECIAL, 8);  // record 5: day 11
    LeagueRecord& league = state.league_a();
    for (auto& e : league.schedule) blank_schedule_entry(e);
    auto g = game(11, 3);
    ScheduleEntry other = entry_of(*g);
    other.home_runs = 1;
    other.flags = ENTRY_IN_SPECIAL_FILE;
    // Entry 0 differs from record 5 in the day and entry 1 in the home runs, so just entry 2
    // matches and loses its flag.
    league.schedule[0] = entry_of(*game(10, 3));
    league.schedule[1] = other;
    league.schedule[2] = entry_of(*g);
    league.schedule[0].flags = league.schedule[2].flags = ENTRY_IN_SPECIAL_FILE;
    unmark_saved_game(state, league, 11, 5);
    EXPECT_EQ(league.schedule[0].flags, ENTRY_IN_SPECIAL_FILE);
    EXPECT_EQ(league.schedule[1].flags, ENTRY_IN_SPECIAL_FILE);
    EXPECT_EQ(league.schedule[2].flags, 0);
}

}  // namespace
}  // namespace vb
