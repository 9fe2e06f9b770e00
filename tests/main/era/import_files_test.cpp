// The importers of team, universe and older-edition files, and the test that
// tells the importable files apart.
#include "main/era/import_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <set>

#include "generic/files.h"
#include "generic/utility.h"
#include "main/era/eras.h"
#include "main/handover/internal.h"
#include "main/shell/shell_fixture.h"
#include "platform/dosfs.h"
#include "tests/main/era/old_team_image.h"

namespace vb::shell_test {
namespace {

using namespace vb::old_team_image;


// A league file of the first layout: name, pool of three teams (two in
// league A at old slots 0 and 8, one in no league), era averages.
Image old_league_first(std::string_view name, std::size_t size = OLD_LEAGUE_FIRST_AVERAGES_BYTES) {
    // The size decides whether the image ends with the two leagues or goes on with their era
    // averages.
    Image m(size);
    m.put(0, name);
    m.put(8, "OL");
    // Pool entries are 8 bytes wide and start at 10, which puts the three stems at 10, 18 and 26.
    m.put(10, "TEAMA"), m.put(18, "TEAMB"), m.put(26, "LONER");
    // This byte comes out as the league count, and the four from 526 on as the sizes 11 and 12 for
    // league A and 13 and 14 for league B.
    m.put8(524, 2);
    for (int k = 0; k < 4; ++k) m.put8(526 + static_cast<std::size_t>(k), 11 + k);
    // League A starts here, with 16 slots in each list: names of 16 bytes from 15, abbreviations
    // of 3 from 15 + 256 = 271, and stems of 8 from 271 + 48 = 319, ending at 447.
    const std::size_t a = 537;
    m.put(a, "OLD LEAGUE A");
    m.put(a + 15, "ALPHAS"), m.put(a + 15 + 16 * 8, "BETAS");
    m.put(a + 271, "ALP"), m.put(a + 271 + 3 * 8, "BET");
    m.put(a + 319, "TEAMA"), m.put(a + 319 + 8 * 8, "TEAMB");
    // The designated hitter flag. The sizes of the two divisions follow it, and then one
    // covered-park byte per slot.
    m.put8(a + 447, 1);
    m.put8(a + 448, 1), m.put8(a + 449, 1);
    m.put8(a + 450 + 8, 1);  // old slot 8 has a covered park
    // League B has the same form 29126 bytes further on. It ends at 29663 + 29126 = 58789, where
    // the averages begin if the file has them.
    m.put(29663, "OLD LEAGUE B");
    // The two sets take 64 bytes each. Counting up from 1 and from 100 gives neighbouring bytes
    // different values, so a wrong offset, byte order or league shows in the first rate.
    if (size == OLD_LEAGUE_FIRST_AVERAGES_BYTES)
        for (int k = 0; k < 64; ++k) m.put8(58789 + static_cast<std::size_t>(k), k + 1), m.put8(58853 + static_cast<std::size_t>(k), 100 + k);
    return m;
}

// Source files lie in a directory beside the program's and the CD's, so the tests can tell what an
// importer wrote from what it was given.
struct ImportFiles : ShellTest {
    fs::path src;
    void SetUp() override {
        ShellTest::SetUp();
        src = root / "src";
        fs::create_directories(src);
    }
    // Every file under the program directory, relative to it.
    std::set<std::string> program_files() const {
        // Compared before and after a refused import, this set shows whether a stray file or a
        // half-made universe was left behind.
        std::set<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(prog))
            if (e.is_regular_file()) out.insert(fs::relative(e.path(), prog).string());
        return out;
    }
    // Lists what lies under the test root but not under the program directory or the CD. After an
    // import it must hold the sources and nothing else, which is how a write through a path-like
    // name would be noticed.
    std::set<std::string> outside_files() const {
        std::set<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file() && e.path().string().rfind(prog.string(), 0) != 0 &&
                e.path().string().rfind(cd.string(), 0) != 0)
                out.insert(fs::relative(e.path(), root).string());
        return out;
    }
    // Reads a saved file straight into a record. A wrong size fails the test but does not stop it,
    // so the copy is limited to the smaller of both sizes and cannot run past either buffer.
    template <typename T>
    std::unique_ptr<T> read_record(const fs::path& p) {
        auto r = std::make_unique<T>();
        const auto b = read_bytes(p);
        EXPECT_EQ(b.size(), sizeof(T)) << p;
        std::memcpy(r.get(), b.data(), std::min(b.size(), sizeof(T)));
        return r;
    }
    // A current team file: 40 players of the given season year, a stem of its own.
    void write_team(const fs::path& p, std::string_view stem, int year) {
        // Slots 0 to 2 get a name and the season year; slot 5 gets a year but no name.
        auto t = std::make_unique<TeamRecord>();
        make_new_team(*t);
        t->stem.set(stem);
        for (int i = 0; i < 3; ++i) {
            t->block[BLOCK_HISTORICAL].player[i].last_name.set("JONES");
            t->block[BLOCK_HISTORICAL].player[i].season_year = static_cast<std::uint32_t>(year);
        }
        // No real season, so an importer that corrected the years of unused slots too would be
        // caught.
        t->block[BLOCK_HISTORICAL].player[5].season_year = 1700;  // an empty slot keeps its year
        write_bytes(p, t.get(), sizeof *t);
    }
    // One wait for each message a test expects: the pool test chains three for its three refusals.
    std::vector<InputEvent> box_times_out() { return {InputEvent::wait(2001)}; }
};

// Binary kinds need both the right extension and the exact size, and one byte more or less is
// refused. A file that fits none of them can still be a statistics text if the header line is
// found.
TEST_F(ImportFiles, TheClassifierTellsTheKindsByExtensionSizeAndHeaderLine) {
    const std::string header(STATS_HEADER_LINE);
    struct Case {
        std::string name;
        std::size_t size;   // bytes of filler when text is empty
        std::string text;   // the file's text, when not empty
        int kind;
    };
    // In P a line one character over the limit ends the search, although the header follows. In Q
    // the line is exactly at the limit, its carriage return does not count, and a header without a
    // line end is still found. The zero byte in R rules the file out as text.
    const Case cases[] = {
        {"A.T30", 47743, "", IMPORT_TEAM},
        {"B.T30", 47742, "", IMPORT_NONE},
        {"c.t30", 47743, "", IMPORT_TEAM},
        {"D.M30", 58512, "", IMPORT_UNIVERSE},
        {"E.M30", 47743, "", IMPORT_NONE},
        {"F.V20", 11735, "", IMPORT_OLD_TEAM},
        {"G.V20", 11736, "", IMPORT_NONE},
        {"H.MAJ", 58789, "", IMPORT_OLD_LEAGUE_FIRST},
        {"I.MAJ", 58917, "", IMPORT_OLD_LEAGUE_FIRST},
        {"J.MAJ", 59771, "", IMPORT_OLD_LEAGUE_SECOND},
        {"K.MAJ", 59000, "", IMPORT_NONE},
        {"L.TXT", 0, header + "X\n", IMPORT_STATS_TEXT},
        {"M.TXT", 0, "title line\r\n\r\n" + header + "\r\nBAKER, J. ...\r\n", IMPORT_STATS_TEXT},
        {"N.T30", 0, header + "\n", IMPORT_STATS_TEXT},  // a short .T30 with the header
        {"O.TXT", 0, header.substr(0, 48) + "\n", IMPORT_NONE},
        {"P.TXT", 0, std::string(IMPORT_LINE_LIMIT + 1, 'x') + "\n" + header + "\n", IMPORT_NONE},
        {"Q.TXT", 0, std::string(IMPORT_LINE_LIMIT, 'x') + "\r\n" + header, IMPORT_STATS_TEXT},
        {"R.TXT", 0, std::string("ab\0cd\n", 6) + header + "\n", IMPORT_NONE},
        {"S.TXT", 0, "no header here\n", IMPORT_NONE},
    };
    for (const Case& c : cases) {
        // The filler contains no line end and no header, so a wrong size cannot be rescued by the
        // text test.
        if (c.text.empty()) write_bytes(src / c.name, std::vector<u8>(c.size, 1));
        else write_bytes(src / c.name, c.text.data(), c.text.size());
        EXPECT_EQ(classify_import_file(src / c.name), c.kind) << c.name;
    }
    // A directory, a missing file and a FIFO are not importable.
    fs::create_directories(src / "DIR.T30");
    // The extension fits, but a directory must be turned down before any size or content counts.
    EXPECT_EQ(classify_import_file(src / "DIR.T30"), IMPORT_NONE);
    EXPECT_EQ(classify_import_file(src / "GONE.T30"), IMPORT_NONE);
    // Opening a FIFO for reading blocks until someone writes to it. The type has to be checked
    // first, or this call would hang the test.
    ASSERT_EQ(::mkfifo((src / "PIPE.TXT").c_str(), 0600), 0);
    EXPECT_EQ(classify_import_file(src / "PIPE.TXT"), IMPORT_NONE);
}

TEST_F(ImportFiles, SharedStepsPoolSlotUniverseNameAndYears) {
    auto u = make_universe("X");
    // The lowest free slot is returned, so a new pool gives 0.
    EXPECT_EQ(find_free_pool_slot(*u), 0);
    for (int i = 0; i < 63; ++i) u->team_pool[i].set(std::to_string(i));
    EXPECT_EQ(find_free_pool_slot(*u), 63);
    u->team_pool[63].set("Z");
    // A full pool is reported as 64, one past the last slot. Callers have to compare before they
    // use the result as an index.
    EXPECT_EQ(find_free_pool_slot(*u), 64);
    // The steps are called here without start(), so the test sets the program directory itself.
    // The directory made next takes the number 0.
    state.program_dir = prog;
    fs::create_directories(prog / "teams30" / "0");
    // A free and valid name is kept as it is. Choosing creates nothing, which is why the calls
    // below can all answer 1.
    EXPECT_EQ(choose_import_universe_name(state, "NEWU"), "NEWU");
    EXPECT_EQ(choose_import_universe_name(state, "testu"), "1");  // taken, and so is "0"
    for (const char* hostile : {"..", "A\\B", "../X", "", "TOOLONGNAME", "A B"})
        EXPECT_EQ(choose_import_universe_name(state, hostile), "1") << hostile;
    // Years are pulled into 1871 to 1994, both ends included: 1850 becomes 1871 and 1995 becomes
    // 1994.
    for (auto [in, out] : {std::pair{1850, 1871}, {1871, 1871}, {1950, 1950}, {1994, 1994}, {1995, 1994}})
        EXPECT_EQ(clamp_import_year(in), out);
}

TEST_F(ImportFiles, AnOldTeamLandsAtItsNewOffsetsWithYearsClampsAndBattedBalls) {
    start({});
    const Image old = old_team("OLD SOX");
    TeamRecord team;
    // NO_TEAM stands for a team outside any league, and the even weights spread the manager's
    // scouting equally instead of putting all of it on the first entry.
    convert_old_team(state.rng, *state.universe, old.b, team, NO_TEAM, OldTeamWeights::even);
    EXPECT_EQ(team.name.str(), "OLD SOX");
    EXPECT_EQ(team.abbreviation.str(), "OSX");
    EXPECT_TRUE(team.home_town.empty());
    EXPECT_EQ(team.stadium.str(), "FENWAY");
    EXPECT_EQ(team.team_code, NO_TEAM);
    // 255 marks no league and no division. Both follow from the team code given above, as the
    // second conversion further down shows.
    EXPECT_EQ(team.league, 255);
    EXPECT_EQ(team.division, 255);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(team.rotation[k], 5 + k);
    for (int h = 0; h < 2; ++h)
        for (int k = 0; k < 9; ++k) EXPECT_EQ(team.batting_order[0][h][k], k) << h << k;
    for (int k = 0; k < 8; ++k) EXPECT_EQ(team.reserved320[k], k + 1);
    for (int k = 0; k < 15; ++k) EXPECT_EQ(team.tendencies[k], 100 - 5 * k);
    for (int k = 0; k < 11; ++k) EXPECT_EQ(team.manager.scouting_weights[k], 30);

    const PlayerRecord& p = team.block[BLOCK_HISTORICAL].player[0];
    EXPECT_EQ(p.last_name.str(), "PLAYER0");
    EXPECT_EQ(p.first_name.str(), "JOHN");
    // The old file keeps the season as one byte, which has to be widened to a full year before age
    // and birth year fit together: 1920 - 1890 = 30.
    EXPECT_EQ(p.season_year.get(), 1920);
    EXPECT_EQ(p.birth_year.get(), 1890);
    EXPECT_EQ(p.age, 30);
    EXPECT_EQ(p.experience, 5);
    EXPECT_EQ(p.games.get(), 140);
    // Appearances belong to pitchers. This fielder has 140 games and 0 appearances, while the
    // pitcher in slot 3 gets 140 below.
    EXPECT_EQ(p.appearances.get(), 0);
    EXPECT_EQ(p.condition, 3);
    EXPECT_EQ(p.carried_value.get(), 0x1234);
    EXPECT_EQ(p.portrait.get(), 0);
    EXPECT_EQ(p.nibbles57, 0x21);
    EXPECT_EQ(p.position, POS_LF);
    EXPECT_EQ(p.second_position, 3);
    EXPECT_EQ(p.runs.get(), 80);
    EXPECT_EQ(p.runs_batted_in.get(), 17);  // raised to the home runs
    EXPECT_EQ(p.sacrifices.get(), 4);
    EXPECT_EQ(p.stolen_bases.get(), 12);
    EXPECT_EQ(p.caught_stealing.get(), 3);
    // The at-bats of both splits, 200 + 250, are the 450 from which the balls in play are worked
    // out below.
    EXPECT_EQ(p.at_bats[0].get(), 200);
    EXPECT_EQ(p.at_bats[1].get(), 250);
    EXPECT_EQ(p.hits[1].get(), 75);
    EXPECT_EQ(p.doubles[1].get(), 12);
    EXPECT_EQ(p.triples[0].get(), 2);
    EXPECT_EQ(p.home_runs[1].get(), 9);
    EXPECT_EQ(p.walks[1].get(), 25);
    EXPECT_EQ(p.strikeouts[1].get(), 40);
    // 450 - 70 + 4 = 384 balls in play: 172 on the ground (51 pulled, 34 the
    // other way), 212 in the air (84 pulled, 53 the other way).
    EXPECT_EQ(p.ground_balls.get(), 172);
    EXPECT_EQ(p.ground_balls_pulled.get(), 51);
    EXPECT_EQ(p.ground_balls_opposite.get(), 34);
    EXPECT_EQ(p.fly_balls_pulled.get(), 84);
    EXPECT_EQ(p.fly_balls_opposite.get(), 53);
    EXPECT_EQ(p.pinch_at_bats.get(), 5);
    EXPECT_EQ(p.pinch_hits.get(), 2);
    EXPECT_EQ(p.pinch_home_runs.get(), 1);
    EXPECT_EQ(p.putouts[1].get(), 210);
    EXPECT_EQ(p.assists[0].get(), 5);
    EXPECT_EQ(p.errors[1].get(), 4);
    EXPECT_EQ(p.double_plays[1].get(), 2);
    EXPECT_EQ(p.passed_balls.get(), 7);
    // The two bytes of this value and the next differ, so a swap of high and low byte would not go
    // unnoticed.
    EXPECT_EQ(p.runners_thrown_out.get(), 0x0102);
    EXPECT_EQ(p.steal_attempts_against.get(), 0x0304);
    EXPECT_EQ(p.wins.get(), 1);
    EXPECT_EQ(p.saves.get(), 6);
    EXPECT_EQ(p.innings.get(), 1234);
    EXPECT_EQ(p.earned_runs.get(), 56);
    EXPECT_EQ(p.runs_allowed.get(), 78);
    EXPECT_EQ(p.batters_faced[1].get(), 310);
    EXPECT_EQ(p.hits_allowed[0].get(), 70);
    EXPECT_EQ(p.doubles_allowed[1].get(), 12);
    EXPECT_EQ(p.triples_allowed[1].get(), 2);
    EXPECT_EQ(p.walks_allowed[0].get(), 21);
    EXPECT_EQ(p.pitching_strikeouts[1].get(), 32);
    EXPECT_EQ(p.home_runs_allowed[1].get(), 6);
    EXPECT_EQ(p.balks.get(), 9);
    EXPECT_EQ(p.wild_pitches.get(), 8);
    EXPECT_EQ(p.games_in_a_row, 7);
    EXPECT_EQ(p.pitch_clutch_streak, 0x11);
    EXPECT_EQ(p.curve_change, 0x44);
    EXPECT_EQ(p.fourth_quality_flags, 0x05);  // the flags stay clear
    EXPECT_EQ(p.ability_factor, 100);
    EXPECT_EQ(p.height, 73);
    EXPECT_EQ(p.weight, 190);
    // Players carry the team code too, and it must agree with the team's own.
    EXPECT_EQ(p.team_code, NO_TEAM);

    // A season byte of 0: 1871, born 1845, his own age.
    const PlayerRecord& early = team.block[BLOCK_HISTORICAL].player[1];
    EXPECT_EQ(early.season_year.get(), 1871);
    EXPECT_EQ(early.birth_year.get(), 1845);
    // 1871 - 1845 would be 26, so the stored age is kept and not worked out again from the two
    // years.
    EXPECT_EQ(early.age, 25);
    // Past 1994, and every ball in play on the ground.
    const PlayerRecord& late = team.block[BLOCK_HISTORICAL].player[2];
    EXPECT_EQ(late.season_year.get(), 1994);
    // All 384 balls in play land here, and with none left in the air both fly ball counts have to
    // be 0.
    EXPECT_EQ(late.ground_balls.get(), 384);
    EXPECT_EQ(late.fly_balls_pulled.get(), 0);
    EXPECT_EQ(late.fly_balls_opposite.get(), 0);
    EXPECT_EQ(team.block[BLOCK_HISTORICAL].player[3].appearances.get(), 140);  // the pitcher

    // The five blocks: the empty slot 7 stays empty in all; the simulated
    // season and the career start empty, the ratings in force are the derived ones.
    for (int b = 0; b < 5; ++b) {
        // Slots 7 and 10 are unused in the old team. Filling in a name or ratings there would turn
        // an empty slot into a player.
        EXPECT_FALSE(player_slot_used(team.block[b].player[7])) << b;
        EXPECT_FALSE(player_slot_used(team.block[b].player[10])) << b;
        EXPECT_EQ(team.block[b].player[0].last_name.str(), "PLAYER0") << b;
    }
    EXPECT_EQ(team.block[BLOCK_SIMULATED].player[0].at_bats[1].get(), 0);
    // Whole records are compared, so a counter left over in just one of the two blocks is found as
    // well.
    EXPECT_EQ(std::memcmp(&team.block[BLOCK_CAREER].player[0], &team.block[BLOCK_SIMULATED].player[0], sizeof(PlayerRecord)), 0);
    EXPECT_EQ(std::memcmp(&team.block[BLOCK_IN_FORCE].player[0], &team.block[BLOCK_DERIVED].player[0], sizeof(PlayerRecord)), 0);

    // A team code of league B's slot 12: league 1, division 1.
    convert_old_team(state.rng, *state.universe, old.b, team, 0x20 | 12, OldTeamWeights::first_only);
    // In 0x20 | 12 = 0x2C the bit 0x20 selects league 1, and slot 12 belongs to division 1, which
    // starts at slot 10.
    EXPECT_EQ(team.league, 1);
    EXPECT_EQ(team.division, 1);
    EXPECT_EQ(team.block[BLOCK_HISTORICAL].player[0].team_code, 0x2C);
    // The same record is converted a second time, so the weights of 30 from the first run must be
    // fully replaced by 100 and zeros.
    EXPECT_EQ(team.manager.scouting_weights[0], 100);
    EXPECT_EQ(team.manager.scouting_weights[10], 0);
}

TEST_F(ImportFiles, ATeamJoinsThePoolUnderAFreeStemAndLoads) {
    start(box_times_out() + box_times_out() + box_times_out());
    // Slot 1 is left free between two used ones, and the stems 0 and 1 are taken. Slot and stem
    // are thus chosen separately: the team goes to slot 1 under the stem 2.
    state.universe->team_pool[0].set("0");
    state.universe->team_pool[2].set("1");
    // The stem inside the file is a path leading out of the directory. The importer must give the
    // team a new stem and not build a file name from this one.
    write_team(src / "HOSTILE.T30", "../../EVIL", 1999);
    ASSERT_TRUE(import_team_file(state, src / "HOSTILE.T30"));
    EXPECT_EQ(state.universe->team_pool[1].str(), "2");  // slot 1, a stem no entry uses
    TeamRecord t;
    load_team(state, "2", t);
    ASSERT_TRUE(team_is_loaded(t));
    // The saved record has to carry the new stem as well, or it would disagree with the pool entry
    // it was loaded by.
    EXPECT_EQ(t.stem.str(), "2");
    EXPECT_EQ(t.team_code, NO_TEAM);
    EXPECT_EQ(t.era_class, 6);
    EXPECT_EQ(t.stadium.str(), "FENWAY");
    // 1999 lies past the last season and becomes 1994. The unused slot 5 keeps its 1700, because
    // years are corrected for used slots only.
    EXPECT_EQ(t.block[BLOCK_HISTORICAL].player[0].season_year.get(), 1994);
    EXPECT_EQ(t.block[BLOCK_HISTORICAL].player[5].season_year.get(), 1700);

    // The old team file the same way.
    const Image old = old_team("OLD SOX");
    write_bytes(src / "OLD.V20", old.b);
    ASSERT_TRUE(import_old_team_file(state, src / "OLD.V20"));
    // With slots 0 to 2 taken and the stems 0, 1 and 2 in use, the next import gets slot 3 and
    // stem 3.
    EXPECT_EQ(state.universe->team_pool[3].str(), "3");
    load_team(state, "3", t);
    EXPECT_EQ(t.name.str(), "OLD SOX");
    EXPECT_EQ(t.era_class, 6);
    // The two sources are still there and nothing was written beside them, although one file asked
    // for a path outside.
    EXPECT_EQ(outside_files(), (std::set<std::string>{"src/HOSTILE.T30", "src/OLD.V20"}));
    EXPECT_TRUE(program->boxes.empty());

    // A full pool, too little disk, an unreadable file: the message, nothing written.
    const auto before = program_files();
    for (int i = 0; i < TEAM_POOL_SIZE; ++i)
        if (state.universe->team_pool[i].empty()) state.universe->team_pool[i].set("P" + std::to_string(i));
    EXPECT_FALSE(import_team_file(state, src / "HOSTILE.T30"));
    // One slot is freed again, so the next two calls get past the check for a full pool and fail
    // for their own reasons.
    state.universe->team_pool[63].set("");
    // An old team file handed to the importer of current ones does not have the size of a team
    // record.
    EXPECT_FALSE(import_team_file(state, src / "OLD.V20"));
    // The provider answers that the query worked and that 1000 bytes are free, too few for a team
    // file.
    state.free_space_provider = [](std::uint64_t& free) {
        free = 1000;
        return true;
    };
    EXPECT_FALSE(import_old_team_file(state, src / "OLD.V20"));
    EXPECT_EQ(program->boxes, (std::vector<std::string>{
                                  "THERE ISN'T ANY SPACE/AVAILABLE IN THE CURRENT TEAM/POOL FOR ANOTHER TEAM.",
                                  "THAT FILE CANNOT BE READ./NOTHING WAS IMPORTED.",
                                  "YOU DO NOT HAVE ENOUGH HARD DISK/SPACE TO DO THIS."}));
    // A failed import must not leave its stem in the pool, since the entry would point to a team
    // that has no file.
    EXPECT_TRUE(state.universe->team_pool[63].empty());
    EXPECT_EQ(program_files(), before);
}

TEST_F(ImportFiles, AUniverseBecomesANewDirectoryWithItsTeamsAndTheEraStays) {
    start({});
    // Remembered so that the end of the first import can show that the player's current era did
    // not change.
    const int era = handover_detail::selection(state).era;
    auto u = make_universe("TESTU");  // the name of the current universe
    // One year past the range, to be pulled back to 1994; the challenge flag below must be cleared
    // by the import.
    u->era_year = 1995;
    u->gm_challenge = 1;
    // The same stem stands in the pool and in a league slot, as for a team that plays in the
    // league.
    u->team_pool[0].set("T1");
    u->league[0].team_stems[0].set("T1");
    write_bytes(src / "TESTU.M30", u.get(), sizeof *u);
    write_team(src / "T1.T30", "T1", 1850);
    // A file unrelated to the universe, lying in the same directory. It is copied along, with its
    // name in lower case.
    write_bytes(src / "NOTES.TXT", std::string_view("notes").data(), 5);
    ASSERT_TRUE(import_universe_file(state, src / "TESTU.M30"));
    const fs::path dir = prog / "teams30" / "0";
    auto m = read_record<UniverseRecord>(dir / "0.m30");
    // The name stored in the record must match the new directory, because TESTU is already taken.
    EXPECT_EQ(m->directory.str(), "0");
    EXPECT_EQ(m->era_year.get(), 1994);
    EXPECT_EQ(m->gm_challenge, 0);
    EXPECT_TRUE(fs::exists(dir / "testu.m30"));  // the copy keeps its old name
    EXPECT_TRUE(fs::exists(dir / "notes.txt"));
    auto t = read_record<TeamRecord>(dir / "t1.t30");
    // The era class is 6 although the players' years were pulled up to 1871, so it does not come
    // from those years.
    EXPECT_EQ(t->era_class, 6);
    EXPECT_EQ(t->stadium.str(), "FENWAY");
    EXPECT_EQ(t->block[BLOCK_HISTORICAL].player[0].season_year.get(), 1871);
    EXPECT_EQ(state.universe->directory.str(), "TESTU");  // not made current
    EXPECT_EQ(handover_detail::selection(state).era, era);

    // A name that cannot be a directory gets a number; a pool stem that
    // cannot be a file name refuses the file.
    u->directory.set("..");
    write_bytes(src / "TESTU.M30", u.get(), sizeof *u);
    ASSERT_TRUE(import_universe_file(state, src / "TESTU.M30"));
    // Number 0 went to the import above, so the next free one is 1.
    EXPECT_TRUE(fs::exists(prog / "teams30" / "1" / "1.m30"));
    const auto before = program_files();
    // Backslash, slash and dot are each enough for a refusal. The stems are checked before
    // anything is created, so the file lists before and after must match.
    for (const char* stem : {"..\\..\\X", "A/B", "NAME.T30"}) {
        u->team_pool[1].set(stem);
        write_bytes(src / "TESTU.M30", u.get(), sizeof *u);
        EXPECT_FALSE(import_universe_file(state, src / "TESTU.M30")) << stem;
    }
    EXPECT_EQ(program_files(), before);
    // One message for each of the three refusals, and none from the two imports that worked.
    EXPECT_EQ(program->boxes.size(), 3u);
    EXPECT_EQ(program->boxes.back(), "THAT FILE HOLDS A NAME THAT/CANNOT BE A FILE NAME.");
    EXPECT_EQ(outside_files(), (std::set<std::string>{"src/TESTU.M30", "src/T1.T30", "src/NOTES.TXT"}));
}

TEST_F(ImportFiles, AnOldLeagueOfTheFirstLayoutBecomesAUniverseThatLoads) {
    start({});
    write_bytes(src / "LEAGUE.MAJ", old_league_first("TESTU").b);
    write_bytes(src / "TEAMA.V20", old_team("ALPHAS").b);
    // The pool says TEAMB but the file is in lower case, so the importer has to find team files
    // without regard to case.
    write_bytes(src / "teamb.v20", old_team("BETAS").b);
    write_bytes(src / "LONER.V20", old_team("LONERS").b);
    ASSERT_TRUE(import_old_league_file(state, src / "LEAGUE.MAJ", IMPORT_OLD_LEAGUE_FIRST));
    const fs::path dir = prog / "teams30" / "0";
    auto u = read_record<UniverseRecord>(dir / "0.m30");
    EXPECT_EQ(u->directory.str(), "0");
    // Only the directory had to change to a number; the name shown to the player stays the old
    // one.
    EXPECT_EQ(u->display_name.str(), "TESTU");
    EXPECT_EQ(u->abbreviation.str(), "OL");
    EXPECT_EQ(u->team_pool[2].str(), "LONER");
    EXPECT_EQ(u->league_count, 2);
    // The first layout knows two divisions per league, so the third size is 0 in both.
    EXPECT_EQ((std::vector<int>{u->division_sizes_a[0], u->division_sizes_a[1], u->division_sizes_a[2],
                                u->division_sizes_b[0], u->division_sizes_b[1], u->division_sizes_b[2]}),
              (std::vector<int>{11, 12, 0, 13, 14, 0}));
    EXPECT_EQ(u->first_year.get(), 1995);
    EXPECT_EQ(u->season_year.get(), 1995);
    EXPECT_EQ(u->era_year.get(), 1920);  // the season of most of its players
    EXPECT_EQ(u->gm_challenge, 0);
    const LeagueRecord& a = u->league[0];
    EXPECT_EQ(a.name.str(), "OLD LEAGUE A");
    EXPECT_EQ(a.team_names[0].str(), "ALPHAS");
    EXPECT_EQ(a.team_names[10].str(), "BETAS");  // old slot 8
    EXPECT_EQ(a.team_abbreviations[10].str(), "BET");
    EXPECT_EQ(a.team_stems[10].str(), "TEAMB");
    EXPECT_TRUE(a.team_stems[8].empty());
    // The covered-park flag has to move from slot 8 to slot 10 together with name, abbreviation
    // and stem, or it would belong to another team.
    EXPECT_EQ(a.dome[10], 1);
    EXPECT_EQ(a.dome[8], 0);
    EXPECT_EQ(a.designated_hitter, 1);
    EXPECT_EQ(a.division_sizes[0], 1);
    EXPECT_EQ(a.division_sizes[2], 0);
    // The first two bytes of the set are 1 and 2, low byte first, hence 0x0201. League B starts
    // with 100 and 101, which is 0x6564.
    EXPECT_EQ(a.averages.rate[0][0][0].get(), 0x0201);
    EXPECT_EQ(u->league[1].averages.rate[0][0][0].get(), 0x6564);
    EXPECT_EQ(u->league[1].name.str(), "OLD LEAGUE B");
    for (const LeagueRecord& l : u->league) {
        // The schedule of the old league is not taken over. First and last slot are checked for
        // the values that mean no game.
        EXPECT_EQ(l.schedule[0].day.get(), NO_DAY);
        EXPECT_EQ(l.schedule[SCHEDULE_SLOTS - 1].home, 255);
    }
    auto ta = read_record<TeamRecord>(dir / "teama.t30");
    EXPECT_EQ(ta->stem.str(), "TEAMA");
    EXPECT_EQ(ta->team_code, 0);
    EXPECT_EQ(ta->era_class, 0);
    auto tb = read_record<TeamRecord>(dir / "teamb.t30");
    // The code is the new slot 10 and not the old slot 8, since it must lead back to the league
    // lists of the new universe.
    EXPECT_EQ(tb->team_code, 10);
    EXPECT_EQ(tb->division, 1);
    EXPECT_EQ(tb->name.str(), "BETAS");
    auto lone = read_record<TeamRecord>(dir / "loner.t30");
    // LONER is in the pool but in no league list, so it is converted without a place: no team
    // code, and 255 as its league.
    EXPECT_EQ(lone->team_code, NO_TEAM);
    EXPECT_EQ(lone->league, 255);

    // The new universe loads as the current one, with its teams.
    state.system->current_universe.set("0");
    load_universe(state);
    EXPECT_EQ(state.universe->directory.str(), "0");
    load_team_cache(state);
    // The cache is indexed by team code. The assertion stops the test here, as the next line uses
    // the pointer.
    ASSERT_NE(state.team_cache[10], nullptr);
    EXPECT_EQ(state.team_cache[10]->name.str(), "BETAS");
    free_team_cache(state);
}

TEST_F(ImportFiles, AnOldLeagueOfTheSecondLayoutPlacesThreeDivisionsAndDropsTheRest) {
    start({});
    Image m(OLD_LEAGUE_SECOND_BYTES);
    m.put(0, "SECOND");
    const char* stems[] = {"S0", "S5", "S8", "S13", "S16", "S22"};
    // Two teams for each old division of 8 slots: 0 and 5, 8 and 13, 16 and 22.
    const int olds[] = {0, 5, 8, 13, 16, 22};
    for (int i = 0; i < 6; ++i) m.put(10 + 8 * static_cast<std::size_t>(i), stems[i]);
    m.put8(525, 3);
    for (int k = 0; k < 6; ++k) m.put8(526 + static_cast<std::size_t>(k), 1 + k);
    // The stem list starts 471 bytes into the league and has 24 entries of 8 bytes, so it ends at
    // 471 + 192 = 663.
    for (int i = 0; i < 6; ++i) m.put(541 + 471 + 8 * static_cast<std::size_t>(olds[i]), stems[i]);
    // The three divisions have a size of 1 each, and only the teams in their first slots, 0, 8 and
    // 16, keep a place.
    m.put8(541 + 664, 1), m.put8(541 + 665, 1), m.put8(541 + 666, 1);
    // The first rate of league A's averages. Two sets of 64 bytes from 59643 on end at 59771, the
    // full size of this layout.
    m.put16(59643, 777);
    write_bytes(src / "SECOND.MAJ", m.b);
    for (const char* s : stems) write_bytes(src / (std::string(s) + ".V20"), old_team(s).b);
    ASSERT_TRUE(import_old_league_file(state, src / "SECOND.MAJ", IMPORT_OLD_LEAGUE_SECOND));
    // SECOND is a valid and unused name, so it is kept, in lower case on disk.
    const fs::path dir = prog / "teams30" / "second";
    auto u = read_record<UniverseRecord>(dir / "second.m30");
    const LeagueRecord& a = u->league[0];
    EXPECT_EQ(a.team_stems[0].str(), "S0");
    EXPECT_EQ(a.team_stems[10].str(), "S8");
    EXPECT_EQ(a.team_stems[20].str(), "S16");
    // Stems 5, 13 and 22 are dropped. Slot 15 is checked too, because 13 would arrive there if
    // moved by the same 2 slots as 8 to 10.
    for (int s : {5, 13, 15, 22, 24}) EXPECT_TRUE(a.team_stems[s].empty()) << s;
    EXPECT_EQ(a.division_sizes[2], 1);
    EXPECT_EQ((std::vector<int>{u->division_sizes_a[0], u->division_sizes_a[2], u->division_sizes_b[2]}),
              (std::vector<int>{1, 3, 6}));
    EXPECT_EQ(a.averages.rate[0][0][0].get(), 777);
    // Every pool stem is converted, also those the league lists drop.
    for (const char* s : stems) {
        std::string lower(s);
        // Team files are written in lower case, and the S is the only letter in these stems.
        lower[0] = 's';
        auto t = read_record<TeamRecord>(dir / (lower + ".t30"));
        // The league importer uses the weights that put 100 on the first entry and 0 on the next.
        EXPECT_EQ(t->manager.scouting_weights[0], 100) << s;
        EXPECT_EQ(t->manager.scouting_weights[1], 0) << s;
    }
    // Old slot 16 becomes 20, the start of the third division, and the code follows it. S22 lost
    // its league place and has none.
    EXPECT_EQ(read_record<TeamRecord>(dir / "s16.t30")->team_code, 20);
    EXPECT_EQ(read_record<TeamRecord>(dir / "s22.t30")->team_code, NO_TEAM);
}

TEST_F(ImportFiles, HostileNamesInAnOldLeagueNeverWriteOutsideItsDirectory) {
    start({});
    write_bytes(src / "TEAMA.V20", old_team("ALPHAS").b);
    // A pool or league stem that is not a file name refuses the file.
    const auto before = program_files();
    // Path separators, a drive colon, a dot and a space each make a stem unusable as a file name.
    for (const char* stem : {"..\\..\\X", "../X", "A:B", "A.B", "TEAM A"}) {
        Image m = old_league_first("HOSTILE");
        // The padding fills the whole 8-byte entry. Without it "../X" written over "TEAMB" would
        // leave the B standing behind it.
        m.put(18, std::string(stem) + std::string(8 - std::string_view(stem).size(), '\0'));
        write_bytes(src / "LEAGUE.MAJ", m.b);
        EXPECT_FALSE(import_old_league_file(state, src / "LEAGUE.MAJ", IMPORT_OLD_LEAGUE_FIRST)) << stem;
        Image l = old_league_first("HOSTILE");
        // This time the pool is good and the bad stem sits in slot 3 of league A, so checking the
        // pool alone is not enough.
        l.put(537 + 319 + 8 * 3, std::string(stem) + std::string(8 - std::string_view(stem).size(), '\0'));
        write_bytes(src / "LEAGUE.MAJ", l.b);
        EXPECT_FALSE(import_old_league_file(state, src / "LEAGUE.MAJ", IMPORT_OLD_LEAGUE_FIRST)) << stem;
    }
    EXPECT_EQ(program_files(), before);
    // Five stems, each tried in the pool and in the league list, with one message per refusal.
    EXPECT_EQ(program->boxes.size(), 10u);
    // A name without a terminator is read to the field's end; a universe name
    // that is not a directory name gets a number. A missing team file makes
    // an empty team; a file without era averages takes its season's.
    Image m = old_league_first("../..", OLD_LEAGUE_FIRST_BYTES);
    // All 8 bytes are used, and the next entry follows directly. Reading on to a terminator would
    // give TEAMAXYZTEAMB.
    m.put(10, "TEAMAXYZ");
    write_bytes(src / "TEAMAXYZ.V20", old_team("FULL").b);
    write_bytes(src / "LEAGUE.MAJ", m.b);
    // This image ends before the averages, so they come from the file of the season found in the
    // team's players, 1920. The single 42 in its first rate is the mark to look for.
    write_bytes(cd / "data30" / "1920.stk", encode_era_averages_file(std::vector<EraAverages>(1, EraAverages{{{{{{42}}}}}})));
    ASSERT_TRUE(import_old_league_file(state, src / "LEAGUE.MAJ", IMPORT_OLD_LEAGUE_FIRST));
    const fs::path dir = prog / "teams30" / "0";
    EXPECT_EQ(read_record<TeamRecord>(dir / "teamaxyz.t30")->name.str(), "FULL");
    // There is no TEAMB.V20, yet the league lists the team. A file with its stem and its code but
    // no players keeps those entries valid.
    auto empty = read_record<TeamRecord>(dir / "teamb.t30");
    EXPECT_EQ(empty->stem.str(), "TEAMB");
    EXPECT_EQ(empty->team_code, 10);
    EXPECT_FALSE(player_slot_used(empty->block[BLOCK_HISTORICAL].player[0]));
    // The 1920 file holds one set, so league B gets the same averages as league A.
    EXPECT_EQ(read_record<UniverseRecord>(dir / "0.m30")->league[1].averages.rate[0][0][0].get(), 42);
    // A new file is allowed in the directory of this universe and nowhere else under the program
    // directory.
    for (const auto& f : program_files())
        EXPECT_TRUE(before.count(f) || f.rfind("teams30/0/", 0) == 0) << f;
    // Nothing beyond the sources may appear elsewhere, even though the universe was named with a
    // path leading upwards.
    for (const auto& f : outside_files()) EXPECT_EQ(f.rfind("src/", 0), 0u) << f;
}

}  // namespace
}  // namespace vb::shell_test
