/*
 * Exercises the call-up logic on a roster of 40 places and checks who ends up on the team, in the
 * prospect pool and in the retired file. The fixture sets up a temporary universe, a blank pool
 * file loaded into pool_ and a new team of code 0; its helpers then place batters, pitchers and
 * prospects. computer_callups_for_team works on pool_ as passed in, while call_up_or_send_down
 * takes an entry number and its result is read back from the file, so that test saves the pool
 * first. Tests that loop over cases rebuild the whole fixture for each one.
 */
#include "main/roster/callups.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "generic/rosters.h"
#include "generic/value_scores.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

// A player of a position with every rate at the league norm; h0 moves his
// prospect score one step at a time.
PlayerRecord player(int position, const std::string& name, int h0 = 100, int experience = 0) {
    // The position goes in before the clear and must survive it, since the tests read it back from
    // the finished record.
    PlayerRecord p{};
    p.position = static_cast<u8>(position);
    clear_player_record(p);
    p.last_name.set(name);
    p.first_name.set("JOE");
    p.age = 24;
    p.experience = static_cast<u8>(experience);
    for (le16* pair : {p.hits, p.doubles, p.triples, p.home_runs, p.walks, p.strikeouts, p.hits_allowed,
                       p.doubles_allowed, p.home_runs_allowed, p.walks_allowed, p.pitching_strikeouts})
        pair[0] = pair[1] = 100;
    // Only the first half of the hits pair moves; the second stays at 100, so two players of a
    // position differ in score through h0 alone.
    p.hits[0] = static_cast<std::uint16_t>(h0);
    if (position == POS_P) {
        p.endurance = 7;
        p.innings = 2000;
    }
    return p;
}

class Callups : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep runs side by side out of each other's files. The
        // directory is removed first because a test may call SetUp again under the same name.
        root_ = fs::temp_directory_path() / ("vb-callups-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "teams30" / "testu");
        state_.program_dir = root_;
        state_.headless = true;
        // Throwing turns a fatal error of the program into a failure of the running test, with the
        // error's text in the report.
        state_.fatal_handler = [](const std::string& text, bool) { throw std::runtime_error(text); };
        state_.rng.seed(77);
        state_.universe = std::make_unique<UniverseRecord>();
        std::memset(state_.universe.get(), 0, sizeof(UniverseRecord));
        state_.universe->directory.set("TESTU");
        state_.universe->season_year = 1996;
        // Team code 0 leads to this entry: the retired-file test expects exactly this text as the
        // displaced player's team.
        state_.universe->league[0].team_names[0].set("HOMETOWNERS");
        // The pool loads only from a file of the full size, so the blank file has to exist before
        // load_minors_pool runs.
        ASSERT_TRUE(create_blank_minors_file(state_));
        ASSERT_TRUE(load_minors_pool(state_, pool_));
        make_new_team(team_);
        team_.stem.set("T0");
        team_.team_code = 0;
        team_.era_class = 0;
    }
    void TearDown() override { fs::remove_all(root_); }

    // Writes the same player into every block of the team, so code that reads ratings, statistics
    // or names finds one consistent man in the slot.
    void put(int slot, const PlayerRecord& p) {
        for (PlayerBlock& b : team_.block) b.player[slot] = p;
    }
    // A roster of one batter at each position but those left out, up to
    // `batters`, and `pitchers` pitchers of the first role.
    void roster(int batters, int pitchers, int without = -1) {
        // Positions run 1 to 8 and start over, so batter k and batter k + 8 share a position: with
        // 24 batters, slots 4, 12 and 20 all hold position 5. A position left out is filled by a
        // shortstop, or by a first baseman when shortstop itself is left out.
        int slot = 0;
        for (int k = 0; k < batters; ++k) {
            int pos = 1 + k % 8;
            if (pos == without) pos = without == POS_SS ? POS_1B : POS_SS;
            put(slot++, player(pos, "BAT" + std::to_string(k)));
        }
        // The slot count runs on, so pitchers start right after the batters. With 24 batters and
        // 16 pitchers they take slots 24 to 39 and the roster is full.
        for (int k = 0; k < pitchers; ++k) put(slot++, player(POS_P, "PIT" + std::to_string(k)));
    }
    // Prospect i of the club (entry i).
    MinorsEntry& prospect(int i, const PlayerRecord& p, u8 status = MINORS_FREE) {
        // Entries 0 to 24 are those of club code 0, so i has to stay in that range for this team.
        // The status goes into both halves of the entry, and the reference holds only as long as
        // pool_ is not resized.
        MinorsEntry& e = pool_[static_cast<std::size_t>(i)];
        e.statistics = p;
        e.ratings = p;
        e.statistics.team_code = e.ratings.team_code = status;
        return e;
    }
    // Looks by last name in the historical block alone and passes over slots not in use, so names
    // must be unique within a test.
    bool on_team(const std::string& name) const {
        for (const PlayerRecord& p : team_.block[BLOCK_HISTORICAL].player)
            if (player_slot_used(p) && p.last_name.str() == name) return true;
        return false;
    }
    std::uintmax_t file_size(const char* name) const {
        const fs::path p = root_ / "teams30" / "testu" / name;
        // A missing file counts as 0 bytes, which lets a test expect "nothing written" without
        // asking whether the file exists.
        return fs::exists(p) ? fs::file_size(p) : 0;
    }

    fs::path root_;
    ProgramState state_;
    std::vector<MinorsEntry> pool_;
    TeamRecord team_;
};

TEST_F(Callups, ATeamWithoutACatcherGainsTheBestCatcherProspect) {
    roster(23, 16, POS_C);
    int best = -1;
    std::int32_t best_score = -1;
    for (int i = 0; i < 4; ++i) {
        // The four first rates are 90, 111, 104 and 97, so the highest is neither the first nor
        // the last entry and taking prospects in file order would fail the test.
        prospect(i, player(POS_C, "CATCH" + std::to_string(i), 90 + 7 * ((i * 3) % 4)));
        const std::int32_t s = prospect_score(team_, pool_[static_cast<std::size_t>(i)].ratings);
        if (s > best_score) best_score = s, best = i;
    }
    computer_callups_for_team(state_, team_, pool_);
    EXPECT_TRUE(on_team("CATCH" + std::to_string(best)));
    // A prospect who comes up has his pool status replaced by the club's code, here 0.
    EXPECT_EQ(pool_[static_cast<std::size_t>(best)].statistics.team_code, 0);
    // With 23 batters before, only one place was open below 24, so the other three catchers have
    // to stay behind.
    EXPECT_EQ(count_batters(team_), 24);
    for (int i = 0; i < 4; ++i)
        if (i != best) {
            EXPECT_FALSE(on_team("CATCH" + std::to_string(i))) << i;
        }
}

TEST_F(Callups, KeptProspectsAreNeverTaken) {
    // No catcher, two places short of the batters' limit: neither the need
    // nor the fill nor an upgrade may take a kept prospect.
    roster(22, 16, POS_C);
    // A first rate of 400 against the roster's 100 leaves the status as the one thing that can
    // hold these two back.
    prospect(0, player(POS_C, "KEPTC", 400), MINORS_KEPT);
    prospect(1, player(POS_SS, "KEPTSS", 400), MINORS_KEPT);
    computer_callups_for_team(state_, team_, pool_);
    EXPECT_FALSE(on_team("KEPTC"));
    EXPECT_FALSE(on_team("KEPTSS"));
    EXPECT_EQ(pool_[0].statistics.team_code, MINORS_KEPT);
    EXPECT_EQ(pool_[1].statistics.team_code, MINORS_KEPT);
    EXPECT_EQ(count_batters(team_), 22);
}

TEST_F(Callups, AProspectMustScoreMoreThan50AboveTheWeakestToDisplaceHim) {
    struct Case {
        int margin;
        bool displaces;
    };
    for (const Case c : {Case{50, false}, Case{51, true}}) {
        // The framework has already run SetUp once; calling it here and TearDown below gives each
        // case a fresh directory, pool and team. The framework's own TearDown at the end then
        // removes a directory that is already gone, which does nothing.
        SetUp();
        roster(24, 16);
        const PlayerRecord shortstop = team_.block[BLOCK_DERIVED].player[4];
        ASSERT_EQ(shortstop.position, POS_SS);
        // Less than 50 above the other shortstops, so only the weakest counts.
        const PlayerRecord hopeful = player(POS_SS, "HOPEFUL", 160);
        // If the hopeful scores S, the weakest shortstop is set to S - 50 in the first case, where
        // he keeps his place, and to S - 51 in the second, where he loses it.
        const std::int32_t target = prospect_score(team_, hopeful) - c.margin;
        // The weakest shortstop of the roster scores exactly `margin` below him.
        bool found = false;
        for (int h0 = 0; h0 < 2000 && !found; ++h0) {
            // Tries one first rate after another until the score matches exactly, since the score
            // cannot be set directly. The copy keeps the shortstop's name, by which the test finds
            // him later.
            PlayerRecord p = shortstop;
            p.hits[0] = static_cast<std::uint16_t>(h0);
            if (prospect_score(team_, p) != target) continue;
            put(4, p);
            found = true;
        }
        ASSERT_TRUE(found) << c.margin;
        // Slot 12 is eight places after slot 4, so it holds another shortstop, still at the rate
        // of 100.
        ASSERT_LT(prospect_score(team_, hopeful) - prospect_score(team_, team_.block[BLOCK_DERIVED].player[12]), 50);
        prospect(0, hopeful);
        computer_callups_for_team(state_, team_, pool_);
        EXPECT_EQ(on_team("HOPEFUL"), c.displaces) << c.margin;
        EXPECT_EQ(on_team(shortstop.last_name.str()), !c.displaces) << c.margin;
        EXPECT_EQ(count_batters(team_), 24);
        TearDown();
    }
}

TEST_F(Callups, ADisplacedPlayerGoesToTheRetiredFileOnlyWhenHeHasPlayed) {
    struct Case {
        int years;
        std::uintmax_t retired_bytes;
    };
    // No years of experience must leave no file at all; three years must leave exactly one entry.
    for (const Case c : {Case{0, 0}, Case{3, sizeof(RetiredPlayerEntry)}}) {
        SetUp();
        roster(24, 16);
        // A first rate of 0 makes slot 4 the weakest shortstop, and 400 puts the prospect far
        // enough above him to displace him in both cases.
        PlayerRecord weak = player(POS_SS, "WEAKSS", 0, c.years);
        put(4, weak);
        prospect(0, player(POS_SS, "STRONGSS", 400));
        computer_callups_for_team(state_, team_, pool_);
        ASSERT_TRUE(on_team("STRONGSS")) << c.years;
        EXPECT_EQ(file_size("retired.pla"), c.retired_bytes) << c.years;
        if (c.retired_bytes) {
            RetiredPlayerEntry e{};
            std::ifstream(root_ / "teams30" / "testu" / "retired.pla", std::ios::binary)
                .read(reinterpret_cast<char*>(&e), sizeof e);
            EXPECT_EQ(e.name.str(), "JOE WEAKSS");
            EXPECT_EQ(e.team.str(), "HOMETOWNERS");
            EXPECT_EQ(e.years, 3);
            EXPECT_EQ(e.position, POS_SS);
        }
        // Three years are too few for the hall, which asks for ten, so its file is not written in
        // either case.
        EXPECT_EQ(file_size("hallof.fam"), 0u) << c.years;
        TearDown();
    }
}

TEST_F(Callups, AFullRosterLeavesTheProspectInThePool) {
    roster(24, 16);
    prospect(3, player(POS_C, "WAITING"));
    ASSERT_TRUE(save_minors_pool(state_, pool_));
    RosterMoveLists lists;
    // With no free slot the result is -1, and neither half of the entry in the file may have
    // changed.
    EXPECT_EQ(call_up_or_send_down(state_, team_, NO_TEAM, 3, lists), -1);
    PlayerRecord stats{}, ratings{};
    ASSERT_EQ(read_minors_entry(state_, 3, stats, ratings), 1);
    EXPECT_EQ(stats.team_code, MINORS_FREE);
    EXPECT_EQ(ratings.team_code, MINORS_FREE);
    EXPECT_FALSE(on_team("WAITING"));

    // With a free slot he comes up and carries the club's code.
    for (PlayerBlock& b : team_.block) b.player[39].last_name.c[0] = 0;
    // The result is the slot he was given: 39, the only one just cleared.
    EXPECT_EQ(call_up_or_send_down(state_, team_, NO_TEAM, 3, lists), 39);
    ASSERT_EQ(read_minors_entry(state_, 3, stats, ratings), 1);
    EXPECT_EQ(stats.team_code, 0);
    for (const PlayerBlock& b : team_.block) EXPECT_EQ(b.player[39].last_name.str(), "WAITING");
}

TEST_F(Callups, TheBlanksOfTradesAreRemovedAndTheRosterFilled) {
    roster(20, 16);
    for (int slot : {2, 3}) {
        for (PlayerBlock& b : team_.block) b.player[slot].last_name.set("empty");
    }
    // Two of the 20 batters are blanks, which leaves 18, so six of these ten prospects must come
    // up to reach 24.
    for (int i = 0; i < 10; ++i) prospect(i, player(1 + i % 8, "FILL" + std::to_string(i)));
    computer_callups_for_team(state_, team_, pool_);
    EXPECT_EQ(count_batters(team_), 24);
    for (const PlayerRecord& p : team_.block[BLOCK_HISTORICAL].player) EXPECT_FALSE(p.last_name.str() == "empty");
}

TEST(HallCandidates, TenYearsAndACareerAwardScoreOf1000) {
    struct Case {
        int years, innings;
        bool candidate;
    };
    // A pitcher's award score is 80 percent of his innings (tenths / 10).
    for (const Case c : {Case{10, 12500, true}, Case{9, 12500, false}, Case{10, 12490, false}, Case{25, 30000, true}}) {
        PlayerRecord p = player(POS_P, "VETERAN", 100, c.years);
        p.innings = static_cast<std::uint16_t>(c.innings);
        EXPECT_EQ(player_is_hall_candidate(p), c.candidate) << c.years << " " << c.innings;
    }
}

TEST_F(Callups, AReplacedPlayerIsAGeneratedOneOfHisPositionWithTheClubsCode) {
    NameLists names;
    names.first[0] = {"ADAM"};
    names.first[1] = {"ALICE"};
    for (auto& l : names.last) l = {"MILLER"};
    names.open = true;
    // A code other than the fixture's 0 shows whether the new player was really given it, as a
    // field left at zero would not match.
    team_.team_code = 0x23;
    roster(20, 10);
    // The 20 batters fill slots 0 to 19, so slot 4 is a batter and slot 20 the first pitcher.
    for (const int slot : {4, 20}) {
        const PlayerRecord before = team_.block[BLOCK_IN_FORCE].player[slot];
        replace_with_generated_player(state_, names, team_, slot);
        const PlayerRecord& line = team_.block[BLOCK_HISTORICAL].player[slot];
        // The lists hold a single last name, so the result is known whatever the draw; the star is
        // added to the names of generated players.
        EXPECT_EQ(line.last_name.str(), "MILLER*") << slot;
        EXPECT_EQ(line.position, before.position) << slot;
        if (before.position == POS_P) {
            EXPECT_GT(team_.block[BLOCK_DERIVED].player[slot].endurance.get(), 5);
        }
        for (const PlayerBlock& b : team_.block) {
            EXPECT_EQ(b.player[slot].team_code, 0x23) << slot;
            EXPECT_EQ(b.player[slot].last_name.str(), "MILLER*") << slot;
        }
        for (const int b : {BLOCK_SIMULATED, BLOCK_CAREER}) {
            const PlayerRecord& e = team_.block[b].player[slot];
            // None of these counters can be negative, so a sum of 0 proves that each of them is 0.
            EXPECT_EQ(e.at_bats[0] + e.at_bats[1] + e.innings + e.games, 0u) << slot;
        }
    }
}

}  // namespace
}  // namespace vb
