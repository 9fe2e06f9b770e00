/*
 * Covers the pool file of prospects: 1500 entries, 25 for each club slot, each entry a pair of
 * player records for statistics and ratings. The fixture provides a temporary universe and puts
 * loaded teams into the program's team cache, which decides whose entries a refill touches. The
 * functions work on the file, not on a vector held by the test, so a typical test creates a blank
 * file, loads and edits the entries, saves them, calls the function and loads them again to
 * compare. Comparing whole entries byte by byte shows that other clubs were left alone.
 */
#include "main/roster/minors.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "generic/value_scores.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

// Short lists built in memory, so the generator can draw names without a name file on disk. Every
// list of last names gets the same two.
NameLists few_names() {
    NameLists n;
    n.first[0] = {"ADAM", "BEN"};
    n.first[1] = {"ALICE"};
    for (auto& l : n.last) l = {"MILLER", "PARKER"};
    n.open = true;
    return n;
}

class MinorsPool : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() / ("vb-minors-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(root_);
        // The universe record names its directory in capitals, but the file is looked for under
        // the name in lower case.
        fs::create_directories(root_ / "teams30" / "testu");
        state_.program_dir = root_;
        state_.headless = true;
        state_.fatal_handler = [](const std::string& text, bool) { throw std::runtime_error(text); };
        // A fixed seed makes the generated players the same on each run.
        state_.rng.seed(4242);
        state_.universe = std::make_unique<UniverseRecord>();
        std::memset(state_.universe.get(), 0, sizeof(UniverseRecord));
        state_.universe->directory.set("TESTU");
        state_.universe->season_year = 1996;
    }
    void TearDown() override { fs::remove_all(root_); }

    // A loaded team in the cache slot of the code.
    TeamRecord& add_team(u8 code, const char* stem) {
        auto t = std::make_unique<TeamRecord>();
        make_new_team(*t);
        t->stem.set(stem);
        t->team_code = code;
        // The reference is taken before the move, since t is empty afterwards. The record itself
        // stays where it is, owned by the cache, so the reference is good until another team is
        // put into the same slot.
        TeamRecord& ref = *t;
        state_.team_cache[static_cast<std::size_t>(cache_slot_of(code))] = std::move(t);
        return ref;
    }

    std::vector<MinorsEntry> pool() {
        std::vector<MinorsEntry> e;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that has a result.
        EXPECT_TRUE(load_minors_pool(state_, e));
        return e;
    }

    std::string debug_text() {
        std::ifstream in(root_ / "debug.txt", std::ios::binary);
        // A log that was never written reads as an empty string.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Builds an entry with both halves alike. The copy to ratings comes last, so that name, birth
    // year and status agree in both; name and birth year are what pruning compares.
    static MinorsEntry named_entry(const char* last, u8 status, u8 position = POS_SS) {
        MinorsEntry e{};
        e.statistics.position = position;
        clear_player_record(e.statistics);
        e.statistics.last_name.set(last);
        e.statistics.first_name.set("JOE");
        e.statistics.birth_year = 1975;
        e.statistics.experience = 0;
        e.statistics.team_code = status;
        e.ratings = e.statistics;
        return e;
    }

    fs::path root_;
    ProgramState state_;
};

TEST_F(MinorsPool, BlankFileIs1500ZeroEntries) {
    ASSERT_TRUE(create_blank_minors_file(state_));
    const fs::path file = root_ / "teams30" / "testu" / "minors.pla";
    // 1500 entries of 474 bytes, 711000 bytes in all.
    ASSERT_EQ(fs::file_size(file), 1500u * 474u);
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(bytes.find_first_not_of('\0'), std::string::npos);

    TeamRecord& team = add_team(0, "A");
    // A blank entry's status is 0, the same as this club's code, yet it must count neither as a
    // pitcher nor as a batter.
    EXPECT_EQ(count_minor_leaguers(state_, team, true), 0);
    EXPECT_EQ(count_minor_leaguers(state_, team, false), 0);
}

TEST_F(MinorsPool, CannotCreateBlankIsLogged) {
    state_.universe->directory.set("NOSUCH");  // no directory to write into
    EXPECT_FALSE(create_blank_minors_file(state_));
    // The logged line is compared whole, including the space before its line end.
    EXPECT_EQ(debug_text(), "cant create blank \n");
}

TEST(MinorsEntries, PlaceInTheFileOfEachClub) {
    struct Case {
        u8 code;
        int i, entry;
    };
    // Codes 0 to 29 take slots 0 to 29, and codes from 0x20 to 0x3D take slots 30 to 59, with 25
    // entries to a slot. So 0x21 with i = 3 gives 31 * 25 + 3 = 778, and 0x3D with i = 24 gives
    // 1499, the last entry. Codes in the gap or past the end, and an i outside 0 to 24, give -1.
    for (const Case c : {Case{0, 0, 0}, {0, 24, 24}, {1, 0, 25}, {29, 24, 749}, {0x20, 0, 750}, {0x21, 3, 778},
                         {0x3D, 24, 1499}, {0, 25, -1}, {0, -1, -1}, {30, 0, -1}, {0x3E, 0, -1}, {NO_TEAM, 0, -1},
                         {ALL_STAR_TEAM_A, 0, -1}}) {
        EXPECT_EQ(minors_entry_index(c.code, c.i), c.entry) << int(c.code) << " " << c.i;
    }
    // The second group of clubs starts at byte 750 * 474 = 355500 of the file.
    EXPECT_EQ(minors_entry_index(0x20, 0) * static_cast<int>(sizeof(MinorsEntry)), 355500);
}

TEST_F(MinorsPool, SingleEntriesAndAMissingFile) {
    PlayerRecord stats{}, ratings{};
    stats.last_name.set("UNCHANGED");
    ratings.last_name.set("UNCHANGED");
    // No file yet: nothing is read, the buffers stay, a write does nothing.
    EXPECT_EQ(read_minors_entry(state_, 3, stats, ratings), 0);
    EXPECT_EQ(stats.last_name.str(), "UNCHANGED");
    // A write does not create the file; only create_blank_minors_file does.
    write_minors_entry(state_, 3, stats, ratings);
    EXPECT_FALSE(fs::exists(root_ / "teams30" / "testu" / "minors.pla"));

    ASSERT_TRUE(create_blank_minors_file(state_));
    const MinorsEntry e = named_entry("SMITH", MINORS_FREE);
    write_minors_entry(state_, 751, e.statistics, e.ratings);
    PlayerRecord s2{}, r2{};
    ASSERT_EQ(read_minors_entry(state_, 751, s2, r2), 1);
    // Whole records are compared, so a field stored in the wrong place or in the wrong half would
    // show.
    EXPECT_EQ(std::memcmp(&s2, &e.statistics, sizeof s2), 0);
    EXPECT_EQ(std::memcmp(&r2, &e.ratings, sizeof r2), 0);
    // Out of range: refused, buffers kept.
    EXPECT_EQ(read_minors_entry(state_, 1500, stats, ratings), 0);
    EXPECT_EQ(read_minors_entry(state_, -1, stats, ratings), 0);
    EXPECT_EQ(stats.last_name.str(), "UNCHANGED");

    // A file of another size is not a pool: nothing is read from it.
    fs::resize_file(root_ / "teams30" / "testu" / "minors.pla", 474u * 751u);
    // Entry 3 lies well inside the shortened file, so it is the size of the file that makes the
    // read fail and not the entry's position.
    EXPECT_EQ(read_minors_entry(state_, 3, stats, ratings), 0);
    EXPECT_EQ(stats.last_name.str(), "UNCHANGED");
    std::vector<MinorsEntry> entries;
    EXPECT_FALSE(load_minors_pool(state_, entries));
}

// The refill: a kept prospect ages one year and keeps his ratings, every
// other entry of a loaded club gets a new player, and the entries of the
// slots without a team are byte-identical afterwards.
TEST_F(MinorsPool, RefillRenewsOnlyLoadedClubs) {
    ASSERT_TRUE(create_blank_minors_file(state_));
    // Codes 0 and 0x21 are slots 0 and 31, one from each group of clubs. The refill should
    // therefore touch entries 0 to 24 and 775 to 799 and no others.
    TeamRecord& a = add_team(0, "A");
    add_team(0x21, "B");
    std::vector<MinorsEntry> before = pool();
    // Something recognisable in a slot without a team.
    before[5 * 25 + 7] = named_entry("STAYS", MINORS_KEPT);
    // A kept prospect and a called-up one of the first club.
    const NameLists names = few_names();
    MinorsEntry kept;
    // The kept prospect is generated for 1995, the season before the universe's 1996 and the one
    // the refilled statistics carry.
    generate_player_for_position(state_.rng, names, 1995, kept.ratings, 9);
    kept.statistics = kept.ratings;
    generate_player_stats(state_.rng, 1995, kept.ratings, kept.statistics);
    // The status is set in both halves after the generator has filled them, since it marks the
    // entry as kept rather than free.
    kept.statistics.team_code = MINORS_KEPT;
    kept.ratings.team_code = MINORS_KEPT;
    before[2] = kept;
    before[3] = named_entry("CALLEDUP", 0);
    ASSERT_TRUE(save_minors_pool(state_, before));

    ASSERT_EQ(update_minors_file(state_, names), 1);
    EXPECT_EQ(state_.universe->minors_updated, 1);
    const std::vector<MinorsEntry> after = pool();
    for (int n = 0; n < MINORS_ENTRIES; ++n) {
        const int slot = n / 25;
        // Slot 31 is the place of code 0x21: 0x21 - 0x20 + 30.
        const bool loaded = slot == 0 || slot == 31;
        if (!loaded) {
            ASSERT_EQ(std::memcmp(&after[n], &before[n], sizeof(MinorsEntry)), 0) << "entry " << n;
            continue;
        }
        // This holds for the kept prospect too: the refill spends his mark, and he starts the new
        // season as free as the others.
        EXPECT_EQ(after[n].statistics.team_code, MINORS_FREE) << n;
        EXPECT_EQ(after[n].ratings.team_code, MINORS_FREE) << n;
        EXPECT_EQ(after[n].statistics.last_name.str().back(), '*') << n;
        EXPECT_EQ(after[n].statistics.season_year, 1995u) << n;
    }
    // The kept prospect: one year older, same ratings and identity.
    EXPECT_EQ(after[2].ratings.age, kept.ratings.age + 1);
    EXPECT_EQ(after[2].statistics.age, kept.statistics.age + 1);
    EXPECT_EQ(after[2].ratings.last_name.str(), kept.ratings.last_name.str());
    // The expected record is the old one with just the age and the status changed; comparing all
    // bytes proves that nothing else in the ratings moved.
    MinorsEntry expect_ratings = kept;
    expect_ratings.ratings.age = static_cast<u8>(kept.ratings.age + 1);
    expect_ratings.ratings.team_code = MINORS_FREE;
    EXPECT_EQ(std::memcmp(&after[2].ratings, &expect_ratings.ratings, sizeof(PlayerRecord)), 0);
    // The called-up one is replaced.
    EXPECT_NE(after[3].statistics.last_name.str(), "CALLEDUP");
    // Every entry of a loaded club counts now.
    EXPECT_EQ(count_minor_leaguers(state_, a, true) + count_minor_leaguers(state_, a, false), 25);
}

TEST_F(MinorsPool, RefillWithoutAFileIsLoggedAndChangesNothing) {
    add_team(0, "A");
    // The refill returns 0, logs one line and does not make a file of its own.
    EXPECT_EQ(update_minors_file(state_, few_names()), 0);
    EXPECT_EQ(debug_text(), "cant update minors \n");
    EXPECT_FALSE(fs::exists(root_ / "teams30" / "testu" / "minors.pla"));
}

// Pruning frees only the club's own call-ups that left the club: kept, free,
// blank entries and another club's call-ups stay as they are, even for the
// club whose code is 0 like a blank entry's status.
TEST_F(MinorsPool, PruneFreesOnlyTheClubsDepartedCallUps) {
    ASSERT_TRUE(create_blank_minors_file(state_));
    TeamRecord& team = add_team(0, "A");
    // A call-up carries the club's code, here 0, as his status.
    const MinorsEntry on_roster = named_entry("ONROSTER", 0);
    PlayerRecord& roster_player = team.block[BLOCK_HISTORICAL].player[4];
    roster_player = on_roster.statistics;
    roster_player.last_name.set("onroster");  // names compare without regard to case

    std::vector<MinorsEntry> e = pool();
    e[0] = on_roster;
    e[1] = named_entry("GONE", 0);
    e[2] = named_entry("KEEPER", MINORS_KEPT);
    e[3] = named_entry("FREE", MINORS_FREE);
    // Status 7 stands in an entry of club 0, so the status and not the place decides whose call-up
    // he is.
    e[4] = named_entry("OTHERS", 7);
    // e[5..24] stay blank: status 0, no name.
    MinorsEntry changed_year = named_entry("ONROSTER", 0);
    // Same last name as the man on the roster but born a year later, so he does not count as
    // present and is freed.
    changed_year.statistics.birth_year = 1976;  // not the same player
    e[6] = changed_year;
    ASSERT_TRUE(save_minors_pool(state_, e));

    // Pruning reads and writes the file, which is why the edited pool is saved before it and
    // loaded again after it.
    prune_minors_of_team(state_, team);
    const std::vector<MinorsEntry> after = pool();
    EXPECT_EQ(after[0].statistics.team_code, 0);
    EXPECT_EQ(after[1].statistics.team_code, MINORS_FREE);
    EXPECT_EQ(after[1].ratings.team_code, MINORS_FREE);
    EXPECT_EQ(after[2].statistics.team_code, MINORS_KEPT);
    EXPECT_EQ(after[3].statistics.team_code, MINORS_FREE);
    EXPECT_EQ(after[4].statistics.team_code, 7);
    EXPECT_EQ(after[5].statistics.team_code, 0);
    EXPECT_EQ(after[6].statistics.team_code, MINORS_FREE);
    for (int n = 7; n < MINORS_ENTRIES; ++n) ASSERT_EQ(std::memcmp(&after[n], &e[n], sizeof(MinorsEntry)), 0) << n;
}

TEST_F(MinorsPool, ListsAndCountsOfAClub) {
    ASSERT_TRUE(create_blank_minors_file(state_));
    // Code 0x20 owns entries 750 to 774.
    TeamRecord& team = add_team(0x20, "B");
    team.block[0].player[0] = named_entry("ROSTERP", 0x20, POS_P).statistics;
    team.block[0].player[2] = named_entry("ROSTERB", 0x20, POS_CF).statistics;
    // A blank with this name fills a roster slot but must not be listed: the batters' list ends
    // right after slot 2.
    team.block[0].player[3] = named_entry("EMPTY", 0x20, POS_CF).statistics;
    std::vector<MinorsEntry> e = pool();
    e[750] = named_entry("PITCHER", MINORS_FREE, POS_P);
    e[751] = named_entry("BATTER", MINORS_KEPT, POS_C);
    // Already called up, so he is left out of both the counts and the lists.
    e[752] = named_entry("CALLED", 0x20, POS_C);
    e[760] = named_entry("BATTER2", MINORS_FREE, POS_RF);
    // Entry 1 belongs to code 0, so this batter must not show up for code 0x20.
    e[1] = named_entry("OTHERCLUB", MINORS_FREE, POS_RF);
    ASSERT_TRUE(save_minors_pool(state_, e));

    EXPECT_EQ(count_minor_leaguers(state_, team, true), 2);
    EXPECT_EQ(count_minor_leaguers(state_, team, false), 1);
    TeamMinorsLists lists;
    list_team_minors(state_, team, lists);
    EXPECT_EQ(lists.roster_pitchers[0], 0);
    // The roster lists hold slot numbers and end with 255. The prospect lists hold entry numbers,
    // which go past 255 here, and so end with NO_MINORS_ENTRY instead.
    EXPECT_EQ(lists.roster_pitchers[1], 255);
    EXPECT_EQ(lists.roster_batters[0], 2);
    EXPECT_EQ(lists.roster_batters[1], 255);
    EXPECT_EQ(lists.minors_pitchers[0], 750);
    EXPECT_EQ(lists.minors_pitchers[1], NO_MINORS_ENTRY);
    EXPECT_EQ(lists.minors_batters[0], 751);
    EXPECT_EQ(lists.minors_batters[1], 760);
    EXPECT_EQ(lists.minors_batters[2], NO_MINORS_ENTRY);
}

TEST_F(MinorsPool, KeepersAreTheFreeProspectsScoringAbove110) {
    ASSERT_TRUE(create_blank_minors_file(state_));
    TeamRecord& team = add_team(0, "A");
    add_team(1, "C");
    // The refill gives the club 25 free prospects with varied scores, on which the marking can
    // work.
    ASSERT_EQ(update_minors_file(state_, few_names()), 1);
    std::vector<MinorsEntry> e = pool();
    e[24].statistics.team_code = 9;  // a call-up is never marked
    e[24].ratings.team_code = 9;
    ASSERT_TRUE(save_minors_pool(state_, e));
    mark_minor_keepers(state_, team);
    const std::vector<MinorsEntry> after = pool();
    for (int n = 0; n < 25; ++n) {
        // The limit itself is not enough: a score of 110 stays free, 111 is kept. The score is
        // taken from the ratings half, as seen from this team.
        const bool high = prospect_score(team, e[n].ratings) > 110;
        const u8 expected = n == 24 ? 9 : high ? MINORS_KEPT : MINORS_FREE;
        EXPECT_EQ(after[n].statistics.team_code, expected) << n;
        EXPECT_EQ(after[n].ratings.team_code, expected) << n;
    }
    // The second club's prospects may score above 110 as well, but only the team passed in is
    // marked.
    for (int n = 25; n < MINORS_ENTRIES; ++n) ASSERT_EQ(std::memcmp(&after[n], &e[n], sizeof(MinorsEntry)), 0) << n;
}

// The weights' walk: all the weight on one index always gives its code.
TEST(ScoutingPosition, DrawnFromTheWeights) {
    TeamRecord team;
    make_new_team(team);
    Random rng(8);
    for (int index = 0; index < 11; ++index) {
        std::memset(team.manager.scouting_weights, 0, 11);
        // All the weight sits on one index, so of the eleven codes only its own, or 16 for the
        // draw of 0, can come out.
        team.manager.scouting_weights[index] = 100;
        for (int k = 0; k < 20; ++k) {
            const int code = draw_scouting_position(rng, team);
            // r = 0 stops at the first index, whose weight may be 0.
            EXPECT_TRUE(code == SCOUTING_POSITION_CODE[static_cast<std::size_t>(index)] || code == 16) << index;
        }
        // Drawing must work on a copy or leave the weights as they were, or later draws from the
        // same team would shift.
        EXPECT_EQ(team.manager.scouting_weights[index], 100) << "the club record is not changed";
    }
    // Equal weights that add up to 330, not 100. An even draw gives each of the eleven codes about
    // 2000 / 11 = 182 hits, so more than 100 leaves room for chance.
    std::memset(team.manager.scouting_weights, 30, 11);
    // The codes go up to 18, so 19 counters cover them; the ones that are not scouting codes are
    // not looked at.
    std::array<int, 19> seen{};
    for (int k = 0; k < 2000; ++k) ++seen[static_cast<std::size_t>(draw_scouting_position(rng, team))];
    for (const int code : {16, 17, 18, 6, 7, 8, 1, 2, 3, 4, 5}) EXPECT_GT(seen[static_cast<std::size_t>(code)], 100) << code;
}

}  // namespace
}  // namespace vb
