/*
 * Checks how an alignment moves between the editor's slots, the universe record and the team
 * files. Tests set up teams with pool_team(), write the universe with begin(), and then call the
 * load, save, compact, rebuild or duplicate functions directly, with no screen script. The editor
 * keeps ten slots per league in the undivided layout and groups of eight in the divided one, while
 * the league record uses blocks of ten. Team files are read back from disk after a call, because
 * league, division and team code are kept there too.
 */
#include "main/universe/alignment.h"

#include <gtest/gtest.h>

#include "generic/files.h"
#include "main/universe/universe_fixture.h"

namespace vb::shell_test {
namespace {

using universe_test::UniverseScreens;

// Calls to pool_team() must come before begin(), which writes u to disk and starts the program;
// after that the tests work on state.universe.
struct Alignment : UniverseScreens {
    std::unique_ptr<UniverseRecord> u = make_universe("TESTU");
    // A pool team with its file; in league slot `slot` of `league` when given.
    void pool_team(int k, const std::string& stem, int league = -1, int slot = 0, int own_league = 0, int division = 0) {
        u->team_pool[k].set(stem);
        std::string name = stem;
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // A team without a league still goes through add_team(), which needs a slot, so it borrows
        // slot 29 of league A and is cleared from it just below.
        add_team(*u, league < 0 ? 0 : league, league < 0 ? 29 : slot, stem, name + " TEAM", division);
        if (league < 0) {
            u->league[0].team_stems[29].set("");
            u->league[0].team_names[29].set("");
        }
        auto t = team(stem);
        // The file's own league byte is set apart from the slot's league, so a test can make the
        // two disagree.
        t->league = static_cast<u8>(own_league);
        write_bytes(prog / "teams30" / "testu" / (stem + ".t30"), t.get(), sizeof *t);
    }
    std::unique_ptr<TeamRecord> team(const std::string& stem) {
        auto t = std::make_unique<TeamRecord>();
        const auto b = read_bytes(prog / "teams30" / "testu" / (stem + ".t30"));
        EXPECT_EQ(b.size(), sizeof *t) << stem;
        // The size check does not stop the test, so the copy is capped at the shorter length to
        // stay within both buffers.
        std::memcpy(t.get(), b.data(), std::min(b.size(), sizeof *t));
        return t;
    }
    // Hands out the editor that belongs to state, with its team list freshly filled.
    AlignmentEditor& editor() {
        AlignmentEditor& e = alignment_editor(state);
        list_alignment_teams(state, e);
        return e;
    }
    void begin() {
        u->abbreviation.set("TU");
        write_universe(u);
        start({});
    }
};

TEST_F(Alignment, AnUndividedSaveWritesSlotsCodesAndSizesAndCopiesATeamPlacedTwice) {
    pool_team(0, "alpha", 0, 0);
    pool_team(1, "beta", 0, 1);
    pool_team(2, "gamma", 0, 2);  // in the league now, not placed by the edit
    begin();
    AlignmentEditor& e = editor();
    ASSERT_EQ(e.list_count, 3);
    // slot_list holds the row in the team list and slot_pool the pool index; here they are equal.
    // Slots 0 to 9 are league A and 10 to 19 league B, so alpha stands twice in A and beta opens
    // B.
    e.slot_list[0] = 0, e.slot_pool[0] = 0;
    e.slot_list[1] = 0, e.slot_pool[1] = 0;
    e.slot_list[10] = 1, e.slot_pool[10] = 1;
    save_one_division_alignment(state, e);
    const UniverseRecord& v = *state.universe;
    EXPECT_EQ(v.league[0].team_stems[0].str(), "alpha");
    // One team file cannot serve two slots, so the second alpha becomes a copy with stem "0" in
    // the first free pool entry, 3.
    EXPECT_EQ(v.league[0].team_stems[1].str(), "0");
    EXPECT_EQ(v.team_pool[3].str(), "0");
    EXPECT_EQ(v.league[0].team_names[1].str(), "ALPHA TEAM");
    EXPECT_EQ(v.league[0].team_universe_codes[1].str(), "TU");
    EXPECT_TRUE(v.league[0].team_stems[2].empty());
    EXPECT_EQ(v.league[1].team_stems[0].str(), "beta");
    EXPECT_EQ(v.division_sizes_a[0], 2);
    EXPECT_EQ(v.division_sizes_b[0], 1);
    EXPECT_EQ(v.league[1].division_sizes[0], 1);
    EXPECT_EQ(v.league_count, 2);
    auto beta = team("beta");
    // The code is the league slot, plus 0x20 for league B: beta in B's slot 0 gets 0x20, the copy
    // in A's slot 1 gets 1.
    EXPECT_EQ(beta->team_code, 0x20);
    EXPECT_EQ(beta->league, 1);
    EXPECT_EQ(beta->division, 0);
    // The code is repeated in the player records inside the file, so they must change along with
    // the team's.
    EXPECT_EQ(beta->block[4].player[39].team_code, 0x20);
    auto copy = team("0");
    EXPECT_EQ(copy->team_code, 1);
    EXPECT_EQ(copy->universe_code.str(), "TU");
    // A team left out of the edit is marked with 255 in both bytes, since 0 would mean league A or
    // division 0.
    EXPECT_EQ(team("gamma")->league, 255);
    EXPECT_EQ(team("gamma")->division, 255);
    EXPECT_EQ(state.system->user_team, NO_TEAM);
}

TEST_F(Alignment, AThreeDivisionSaveMapsGroupsToBlocksAndCountsOneLeague) {
    pool_team(0, "alpha");
    pool_team(1, "beta");
    pool_team(2, "gamma");
    begin();
    AlignmentEditor& e = editor();
    // Slots 0, 8 and 16 are the first of league A's three groups. Groups 0, 1 and 2 map to blocks
    // 1, 2 and 0, hence the league slots 10, 20 and 0 below.
    for (auto [slot, k] : {std::pair{0, 0}, {8, 1}, {16, 2}}) e.slot_list[slot] = static_cast<u8>(k), e.slot_pool[slot] = static_cast<u8>(k);
    save_three_division_alignment(state, e);
    const LeagueRecord& l = state.universe->league[0];
    EXPECT_EQ(l.team_stems[10].str(), "alpha");
    EXPECT_EQ(l.team_stems[20].str(), "beta");
    EXPECT_EQ(l.team_stems[0].str(), "gamma");
    EXPECT_EQ(team("alpha")->division, 1);
    EXPECT_EQ(team("beta")->division, 2);
    EXPECT_EQ(team("beta")->team_code, 20);
    EXPECT_EQ(team("gamma")->division, 0);
    EXPECT_EQ(state.universe->division_sizes_a[1], 1);
    // Nothing was placed in slots 24 and up, which are league B's, so one league is counted.
    EXPECT_EQ(state.universe->league_count, 1);
}

TEST_F(Alignment, LoadingPlacesTeamsByTheirOwnLeagueAndDivision) {
    pool_team(0, "alpha", 0, 0, 0, 0);
    pool_team(1, "beta", 0, 12, 1, 1);  // in league A's table, its own league B, division 1
    pool_team(2, "gamma", 1, 25, 1, 2);
    begin();
    AlignmentEditor& e = editor();
    load_three_division_slots(state, e);
    // League B starts at slot 24, and within a league divisions 1, 2 and 0 take the groups in that
    // order. Alpha (A, division 0) lands in 16, beta (B, 1) in 24 and gamma (B, 2) in 32.
    EXPECT_EQ(e.slot_pool[16], 0);
    EXPECT_EQ(e.slot_pool[24], 1);
    EXPECT_EQ(e.slot_pool[32], 2);
    EXPECT_EQ(e.slot_list[32], 2);
    AlignmentEditor& f = editor();
    load_one_division_slots(state, f);
    EXPECT_EQ(f.slot_pool[0], 0);
    // The undivided layout ignores the division: beta and gamma both belong to league B and fill
    // 10 and 11 in turn.
    EXPECT_EQ(f.slot_pool[10], 1);
    EXPECT_EQ(f.slot_pool[11], 2);
}

TEST_F(Alignment, CompactionNeverCrossesABlockOrGroup) {
    begin();
    AlignmentEditor e;
    e.slot_pool.fill(ALIGNMENT_EMPTY);
    e.slot_list.fill(ALIGNMENT_EMPTY);
    for (int s : {3, 9, 12, 19}) e.slot_pool[static_cast<std::size_t>(s)] = static_cast<u8>(s), e.slot_list[static_cast<std::size_t>(s)] = static_cast<u8>(s);
    // Compaction works in place, so the second layout needs its own copy of the untouched slots.
    AlignmentEditor g = e;
    // Cleared first, so that the check below proves the compaction itself marks the alignment as
    // changed.
    alignment_changed(state) = false;
    compact_one_division_slots(state, e);
    EXPECT_TRUE(alignment_changed(state));
    EXPECT_EQ(e.slot_pool[0], 3);
    EXPECT_EQ(e.slot_pool[1], 9);
    EXPECT_EQ(e.slot_pool[10], 12);
    EXPECT_EQ(e.slot_pool[11], 19);
    EXPECT_EQ(e.slot_pool[2], ALIGNMENT_EMPTY);
    compact_three_division_slots(state, g);
    // With groups of eight the same slots split differently: 3 goes to 0, 9 and 12 to 8 and 9, and
    // 19 to 16.
    EXPECT_EQ(g.slot_pool[0], 3);
    EXPECT_EQ(g.slot_pool[8], 9);
    EXPECT_EQ(g.slot_pool[9], 12);
    EXPECT_EQ(g.slot_pool[16], 19);
}

TEST_F(Alignment, TheRebuildRenumbersFromTheTeamsOwnBytes) {
    pool_team(0, "alpha", 0, 4, 0, 2);
    pool_team(1, "beta", 0, 7, 1, 0);
    pool_team(2, "gamma", 1, 3, 1, 0);
    begin();
    // The old slots count for nothing here. Alpha leaves slot 4 for 20 because its file says
    // division 2, and beta leaves league A's table because its file says league B.
    rebuild_alignment_from_teams(state);
    const UniverseRecord& v = *state.universe;
    EXPECT_EQ(v.league[0].team_stems[20].str(), "alpha");
    EXPECT_EQ(v.league[1].team_stems[0].str(), "beta");
    EXPECT_EQ(v.league[1].team_stems[1].str(), "gamma");
    EXPECT_TRUE(v.league[0].team_stems[4].empty());
    EXPECT_EQ(team("gamma")->team_code, 0x21);
    EXPECT_EQ(v.division_sizes_a[2], 1);
    EXPECT_EQ(v.division_sizes_b[0], 2);
}

TEST_F(Alignment, DuplicationNeedsAFreePoolEntryAndTakesTheFirstFreeNumber) {
    pool_team(0, "alpha");
    begin();
    UniverseRecord& v = *state.universe;
    // With "0" and "2" taken in the pool, the lowest unused number is "1", wherever in the pool
    // the others stand.
    v.team_pool[5].set("0");
    v.team_pool[6].set("2");
    EXPECT_EQ(next_free_team_stem(v), "1");
    EXPECT_EQ(duplicate_team(state, 0), 1);  // entry 1 has no file
    EXPECT_EQ(v.team_pool[1].str(), "1");
    // Now every entry names a team whose file exists, so none can be reused and the call reports
    // ALIGNMENT_EMPTY.
    for (int k = 0; k < TEAM_POOL_SIZE; ++k) v.team_pool[k].set("alpha");
    EXPECT_EQ(duplicate_team(state, 0), ALIGNMENT_EMPTY);
}

TEST_F(Alignment, APoolEntryStillNamedByALeagueSlotIsNotFree) {
    pool_team(0, "alpha");
    begin();
    UniverseRecord& v = *state.universe;
    // Entry 1's file is missing, but league B's slot 3 still names its stem.
    v.team_pool[1].set("lost");
    // The upper-case spelling shows that stems are matched without regard to case. Entry 1 is
    // therefore kept and the copy goes to entry 2.
    v.league[1].team_stems[3].set("LOST");
    EXPECT_EQ(duplicate_team(state, 0), 2);
    EXPECT_EQ(v.team_pool[1].str(), "lost");
}

TEST_F(Alignment, TheRebuildSetsEachSlotsDomeFromItsBallpark) {
    StadiumRecord park{};
    park.name.set("Closed Park");
    park.dome = 1;
    write_bytes(cd / "sdms30" / "shut.cfg", &park, sizeof park);
    park.dome = 0;
    write_bytes(cd / "sdms30" / "fenway.cfg", &park, sizeof park);
    pool_team(0, "alpha", 0, 0);
    pool_team(1, "beta", 0, 1);
    auto t = team("alpha");
    // The ballpark name is upper case while the file is shut.cfg, so the lookup has to bridge the
    // case.
    t->stadium.set("SHUT");
    write_bytes(prog / "teams30" / "testu" / "alpha.t30", t.get(), sizeof *t);
    // Starting from 1 proves that the rebuild also clears an outdated dome flag and does not only
    // set it.
    u->league[0].dome[1] = 1;  // beta plays in the default ballpark: open
    begin();
    rebuild_alignment_from_teams(state);
    EXPECT_EQ(state.universe->league[0].dome[0], 1);
    EXPECT_EQ(state.universe->league[0].dome[1], 0);
}

}  // namespace
}  // namespace vb::shell_test
