/*
 * Checks how the system, universe, team and stadium records are saved and loaded, and what happens
 * when a file is missing, has the wrong size or has a name that must not become a path. Tests
 * built on the fixture get a fresh temporary program directory and CD directory, and hand one
 * shared ProgramState to the functions under test. A fatal exit becomes an exception there, which
 * fatal_text turns into a string, so a test can go on after it; the output tests clear that
 * handler and watch the real exit in a child process. Records are compared byte by byte and
 * directories by the names in them, which shows both what was written and that nothing else
 * appeared.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <set>
#include <string>

#include "generic/fatal.h"
#include "generic/files.h"
#include "generic/state.h"
#include "platform/dosfs.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

// Thrown by the handler that SetUp installs. The throw leaves the function under test at the point
// of the fatal exit, so nothing after that point runs, just as when the program really ends.
struct FatalExit {
    std::string text;
    bool out_of_memory;
};

// Overwrites the whole record, names included, so callers set a stem or directory after this and
// not before. Byte i becomes the low eight bits of i * 7 + seed: with seed 3 byte 0 is 3, byte 36
// is 255 and byte 37 wraps to 6. Two seeds less than 256 apart differ in every byte.
template <typename T>
void fill_pattern(T& record, unsigned seed) {
    u8* b = bytes_of(record);
    for (std::size_t i = 0; i < sizeof record; ++i) b[i] = static_cast<u8>(i * 7 + seed);
}

// Compares the full size of the record, so a change in a field that no test names is noticed too.
template <typename T>
bool same_bytes(const T& a, const T& b) {
    return std::memcmp(bytes_of(a), bytes_of(b), sizeof a) == 0;
}

// A file that can't be opened gives "", the same as an empty one; tests that must tell the two
// apart use fs::exists or tree.
std::string file_text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Makes the missing parent directories and replaces an existing file. The stream is a temporary,
// so it is closed at the end of its statement and the file is complete when the function returns.
void write_bytes(const fs::path& p, const void* data, std::size_t n) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(static_cast<const char*>(data), static_cast<std::streamsize>(n));
}

template <typename T>
void write_record(const fs::path& p, const T& record) {
    write_bytes(p, bytes_of(record), sizeof record);
}

// Every file under a directory, by path relative to it.
std::set<std::string> tree(const fs::path& root) {
    // Holds names and no contents: a file rewritten in place leaves the set equal, so tests that
    // care about the bytes read the file back as well.
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) out.insert(fs::relative(e.path(), root).string());
    return out;
}

// The stem is set after the pattern, which would otherwise overwrite it. Saves take their file
// name from this stem.
std::unique_ptr<TeamRecord> team_named(const char* stem, unsigned seed) {
    auto t = std::make_unique<TeamRecord>();
    fill_pattern(*t, seed);
    t->stem.set(stem);
    return t;
}

// Gives each test its own directories and a state that is ready to use: a default system record
// and a blank universe, both naming universe "12".
class Files : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "vb-files-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the writable string and the
        // X's at its end.
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        root = templ;
        prog = root / "prog";
        cd = root / "cd";
        fs::create_directories(prog / "teams30" / "12");
        fs::create_directories(prog / "sdms30");
        fs::create_directories(cd);
        state.program_dir = prog;
        state.cd_root = cd;
        state.headless = true;
        // Must throw and not return: the code that calls a fatal exit does not expect to go on.
        state.fatal_handler = [](const std::string& text, bool oom) { throw FatalExit{text, oom}; };
        state.system = std::make_unique<SystemRecord>();
        default_system_record(*state.system);
        // load_universe and save_universe find their file by this name, so it has to agree with
        // the universe's own directory name set below.
        state.system->current_universe.set("12");
        state.universe = std::make_unique<UniverseRecord>();
        state.universe->directory.set("12");
    }
    void TearDown() override { fs::remove_all(root); }

    // Runs op; the text of the fatal exit it took, or "" when it returned.
    std::string fatal_text(const std::function<void()>& op) {
        try {
            op();
        } catch (const FatalExit& e) {
            // A fatal exit with an empty text still has to differ from "", which stands for a
            // normal return.
            return e.text.empty() ? "<empty>" : e.text;
        }
        return "";
    }

    // Takes the name with its extension. Tests give it in lower case, because a stem such as "ABC"
    // is saved as abc.t30.
    fs::path team_path(const char* file) { return prog / "teams30" / "12" / file; }

    fs::path root, prog, cd;
    ProgramState state;
};

TEST_F(Files, RecordsWrittenAndReadBackAreByteIdentical) {
    SystemRecord system;
    fill_pattern(system, 1);
    // The pattern has overwritten the name, and load_universe needs a valid one to find the file
    // again.
    system.current_universe.set("12");
    *state.system = system;

    UniverseRecord universe;
    fill_pattern(*state.universe, 2);
    state.universe->directory.set("12");
    // The copy is what the loaded record is compared with, since saving gives up the one in state.
    universe = *state.universe;

    // The order matters. save_universe needs the name in the system record, and save_system_record
    // releases that record; on the way back the system record has to be loaded first for the same
    // reason.
    save_universe(state);
    EXPECT_EQ(state.universe, nullptr);
    save_system_record(state);
    EXPECT_EQ(state.system, nullptr);
    load_system_record(state);
    load_universe(state);
    EXPECT_TRUE(same_bytes(*state.system, system));
    EXPECT_TRUE(same_bytes(*state.universe, universe));
    // The file is the bare record with no header or trailer, which is why loads can insist on the
    // exact size.
    EXPECT_EQ(fs::file_size(prog / "teams30" / "12" / "12.m30"), sizeof(UniverseRecord));

    const auto team = team_named("ABC", 3);
    save_team(state, *team);
    EXPECT_TRUE(fs::exists(team_path("abc.t30")));
    auto back = std::make_unique<TeamRecord>();
    load_team(state, "abc", *back);
    EXPECT_TRUE(same_bytes(*back, *team));

    StadiumRecord park, park_back{};
    fill_pattern(park, 4);
    ASSERT_EQ(save_stadium(state, "fenway", park), 1);
    // Saved as "fenway" and asked for as "FENWAY": the name is matched without regard to case.
    // park_back starts as zeros, so a load that did nothing would fail the comparison.
    load_stadium(state, "FENWAY", park_back, false);
    EXPECT_TRUE(same_bytes(park_back, park));

    // A failed team load leaves a line in debug.txt, so its absence shows that none was logged on
    // the way.
    EXPECT_FALSE(fs::exists(prog / "debug.txt"));
}

// A batch of team saves: each record is taken as it stands when added, and
// nothing reaches the files before the commit (nor ever, without one).
TEST_F(Files, TeamSaveBatchWritesTheAddedRecordsTogetherAtCommit) {
    const auto first = team_named("ABC", 3);
    const auto second = team_named("DEF", 4);
    save_team(state, *first);
    const auto before = tree(root);
    auto changed = std::make_unique<TeamRecord>(*first);
    // One changed field is enough to tell this record from the one already in abc.t30.
    changed->block[BLOCK_SIMULATED].player[0].condition = 9;
    {
        // This batch is destroyed at the closing brace without a commit. That neither def.t30 nor
        // a temporary appears is seen at once; that abc.t30 kept its old bytes is checked before
        // the second batch commits.
        TeamSaveBatch dropped(state);
        dropped.add(*changed);
        dropped.add(*second);
    }
    EXPECT_EQ(tree(root), before);

    TeamSaveBatch batch(state);
    batch.add(*changed);
    // Copied between the add and the next change, so it holds exactly what the batch must write.
    const auto as_added = std::make_unique<TeamRecord>(*changed);
    changed->block[BLOCK_SIMULATED].player[0].condition = 0;  // after the add: not saved
    batch.add(*second);
    auto back = std::make_unique<TeamRecord>();
    // With both records added but not committed, the file still has to hold the first save.
    load_team(state, "abc", *back);
    EXPECT_TRUE(same_bytes(*back, *first));
    EXPECT_FALSE(fs::exists(team_path("def.t30")));
    batch.commit();
    load_team(state, "abc", *back);
    EXPECT_TRUE(same_bytes(*back, *as_added));
    load_team(state, "def", *back);
    EXPECT_TRUE(same_bytes(*back, *second));
    EXPECT_EQ(tree(root).size(), before.size() + 1);  // def.t30, and no temporary left
}

TEST_F(Files, PostSeasonCopyIsNamedByTheTeamCode) {
    const auto copy = team_named("playoffs", 5);
    // The number becomes the extension: stem "playoffs" and 35 give playoffs.35.
    save_team_version(state, *copy, 35);
    EXPECT_TRUE(fs::exists(team_path("playoffs.35")));
    auto back = std::make_unique<TeamRecord>();
    EXPECT_EQ(load_team_version(state, "playoffs", *back, 35), 1);
    EXPECT_TRUE(same_bytes(*back, *copy));
    // A missing stem and a missing number both return 0 without a fatal exit, and the record keeps
    // what the earlier load put there.
    EXPECT_EQ(load_team_version(state, "series", *back, 35), 0);
    EXPECT_EQ(load_team_version(state, "playoffs", *back, 3), 0);
    EXPECT_TRUE(same_bytes(*back, *copy));
}

TEST_F(Files, RecordsNeverReadAreNeverWritten) {
    const auto before = tree(root);
    // A zeroed record has an empty stem, which marks it as never read. Saving it returns quietly,
    // unlike a stem with forbidden characters, which ends in a fatal exit.
    TeamRecord blank{};
    save_team(state, blank);
    save_team_version(state, blank, 3);
    StadiumRecord park{};
    EXPECT_EQ(save_stadium(state, "fenway", park), 0);
    EXPECT_EQ(tree(root), before);
}

TEST_F(Files, FreeSpaceIsReckonedIn64Bits) {
    constexpr std::uint64_t kGiB = 1ull << 30;
    struct Case { std::uint64_t free_bytes; bool known; std::uint64_t bytes; int want; };
    // The answer is 1 when the free bytes cover the request plus DISK_SPACE_RESERVE, with equality
    // enough. In the row with both values at the maximum, request plus reserve would wrap round to
    // reserve - 1 and seem to fit, so the sum can't simply be compared. The last row reports
    // plenty of space but says the figure is unknown, which counts as not enough.
    const Case cases[] = {
        {5 * kGiB + DISK_SPACE_RESERVE, true, 5 * kGiB, 1},
        {5 * kGiB + DISK_SPACE_RESERVE - 1, true, 5 * kGiB, 0},
        {4 * kGiB + (1 << 20), true, 2 << 20, 1},  // wraps to 1 MiB in 32 bits
        {DISK_SPACE_RESERVE, true, 0, 1},
        {DISK_SPACE_RESERVE - 1, true, 0, 0},
        {std::numeric_limits<std::uint64_t>::max(), true, std::numeric_limits<std::uint64_t>::max(), 0},
        {100 * kGiB, false, 0, 0},
    };
    for (const auto& c : cases) {
        // The provider refers to the loop's current case, so it must not be called after the loop;
        // it is cleared right below.
        state.free_space_provider = [&c](std::uint64_t& out) {
            out = c.free_bytes;
            return c.known;
        };
        EXPECT_EQ(enough_disk_space(state, c.bytes), c.want) << c.free_bytes << " " << c.bytes;
    }
    state.free_space_provider = nullptr;
    // Without a provider the answer is still certain: no disk can hold 2^64 - 1 bytes and the
    // reserve besides.
    EXPECT_EQ(enough_disk_space(state, std::numeric_limits<std::uint64_t>::max()), 0);
}

TEST_F(Files, GameTeamsWriteOnlyTheFilesPresent) {
    const auto away = team_named("AWAYT", 6);
    write_record(prog / "away.tmp", *away);
    const auto before = tree(root);
    save_game_teams(state);
    auto after = tree(root);
    // Taking out the one expected file must leave the earlier set, so away.tmp stays in place and
    // the missing home.tmp led to no file.
    after.erase("prog/teams30/12/awayt.t30");
    EXPECT_EQ(after, before);
    auto back = std::make_unique<TeamRecord>();
    load_team(state, "awayt", *back);
    EXPECT_TRUE(same_bytes(*back, *away));

    // A home.tmp that is not a whole team record counts as missing.
    write_bytes(prog / "home.tmp", away.get(), sizeof(TeamRecord) - 1);
    // The short home.tmp begins with the same bytes as the away record, stem included. With
    // awayt.t30 and away.tmp gone, using it would bring awayt.t30 back and show up in the tree.
    fs::remove(team_path("awayt.t30"));
    fs::remove(prog / "away.tmp");
    const auto before_short = tree(root);
    save_game_teams(state);
    EXPECT_EQ(tree(root), before_short);
}

TEST_F(Files, CacheOfA14TeamLeague) {
    char stem[8];
    for (int s = 0; s < 14; ++s) {
        std::snprintf(stem, sizeof stem, "t%d", s);
        // The first league fills the cache slots from 0. Positions 14 and up keep an empty stem,
        // and for those the slot stays null.
        state.universe->league[0].team_stems[s].set(stem);
        write_record(team_path((std::string(stem) + ".t30").c_str()), *team_named(stem, s));
    }
    load_team_cache(state);
    for (int slot = 0; slot < TEAM_CACHE_SLOTS; ++slot) {
        if (slot < 14) {
            ASSERT_NE(state.team_cache[slot], nullptr) << slot;
            EXPECT_TRUE(team_is_loaded(*state.team_cache[slot])) << slot;
        } else {
            EXPECT_EQ(state.team_cache[slot], nullptr) << slot;
        }
    }
    // The pointer is the cache's own record, not a copy, so it is valid only until the cache is
    // freed or loaded again.
    EXPECT_EQ(cached_team(state, 13), state.team_cache[13].get());
    EXPECT_EQ(cached_team(state, ALL_STAR_TEAM_A), nullptr);
    free_team_cache(state);
    for (const auto& slot : state.team_cache) EXPECT_EQ(slot, nullptr);
}

TEST_F(Files, CacheSlotsOfTeamCodes) {
    struct Case { int code; int slot; };
    // Codes 0 to 29 are their own slots. From 0x20 the second league follows at slot 30, so 0x23
    // is 30 + 3 = 33 and 0x3D is 30 + 29 = 59. The two codes left over after each league (30, 31
    // and 0x3E, 0x3F) and everything tried from 0x40 up have no slot.
    const Case cases[] = {{0, 0},    {29, 29},  {30, -1},  {31, -1},  {0x20, 30},         {0x23, 33},
                          {0x3D, 59}, {0x3E, -1}, {0x3F, -1}, {0x40, -1}, {ALL_STAR_TEAM_A, -1},
                          {ALL_STAR_TEAM_B, -1}, {NO_TEAM, -1}};
    for (const auto& c : cases) EXPECT_EQ(cache_slot_of(static_cast<u8>(c.code)), c.slot) << c.code;
}

TEST_F(Files, MissingTeamOfTheCacheIsLoggedAndNotFlushed) {
    state.universe->league[0].team_stems[0].set("here");
    // Second league, position 4: slot 30 + 4 = 34.
    state.universe->league[1].team_stems[4].set("gone");
    const auto here = team_named("here", 7);
    write_record(team_path("here.t30"), *here);

    load_team_cache(state);
    // A team that is named but can't be read gets a record that counts as not loaded, whereas a
    // slot without a team is null. Callers have to tell these apart.
    ASSERT_NE(state.team_cache[34], nullptr);
    EXPECT_FALSE(team_is_loaded(*state.team_cache[34]));
    // Exactly one line: "here" was read, and the empty stems were not treated as missing files.
    EXPECT_EQ(file_text(prog / "debug.txt"), "cant load team \n");

    state.team_cache[0]->name.set("CHANGED");
    state.universe->current_day = 77;
    flush_team_cache(state);
    // The unread team must not be flushed, or a blank gone.t30 would take the place of a file that
    // may only be out of reach for now.
    EXPECT_EQ(tree(prog / "teams30" / "12"), (std::set<std::string>{"12.m30", "here.t30"}));
    auto back = std::make_unique<TeamRecord>();
    load_team(state, "here", *back);
    EXPECT_EQ(back->name.str(), "CHANGED");

    // The universe went to disk with the teams.
    auto on_disk = std::make_unique<UniverseRecord>();
    ASSERT_TRUE(read_whole_file(prog / "teams30" / "12" / "12.m30", {bytes_of(*on_disk), sizeof(UniverseRecord)}));
    EXPECT_TRUE(same_bytes(*on_disk, *state.universe));
}

// A flush writes the teams that changed and the universe; a team whose file
// already holds its bytes is left as it is (the same file, not a copy).
TEST_F(Files, FlushWritesOnlyTheTeamsThatChangedAndAlwaysTheUniverse) {
    state.universe->league[0].team_stems[0].set("same");
    state.universe->league[0].team_stems[1].set("moved");
    write_record(team_path("same.t30"), *team_named("same", 7));
    write_record(team_path("moved.t30"), *team_named("moved", 8));
    // The universe needs a file before the flush, so that there is an inode to compare with
    // afterwards.
    write_record(prog / "teams30" / "12" / "12.m30", *state.universe);
    load_team_cache(state);
    // Tells a replaced file from an untouched one even when the bytes are equal: a new file put in
    // place of the old has another inode. A missing file gives -1.
    const auto inode = [](const fs::path& p) {
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0 ? static_cast<long long>(st.st_ino) : -1LL;
    };
    const long long same_before = inode(team_path("same.t30"));
    const long long moved_before = inode(team_path("moved.t30"));
    const long long universe_before = inode(prog / "teams30" / "12" / "12.m30");

    state.team_cache[1]->name.set("CHANGED");
    flush_team_cache(state);
    EXPECT_EQ(inode(team_path("same.t30")), same_before);
    EXPECT_NE(inode(team_path("moved.t30")), moved_before);
    // Nothing in the universe was changed, yet its file is replaced, because the flush compares
    // bytes for teams only.
    EXPECT_NE(inode(prog / "teams30" / "12" / "12.m30"), universe_before);
    auto back = std::make_unique<TeamRecord>();
    load_team(state, "moved", *back);
    EXPECT_EQ(back->name.str(), "CHANGED");
    load_team(state, "same", *back);
    EXPECT_TRUE(same_bytes(*back, *state.team_cache[0]));
}

TEST_F(Files, FileOfTheWrongSizeIsRefusedLikeAMissingOne) {
    // Each case names what happened: "fatal", "logged", "0" or "left" (the
    // record untouched), with anything else meaning the bytes were used.
    auto team_left = [](const std::function<void(TeamRecord&)>& op) {
        // Runs a load on a patterned record and tells whether it kept every byte, so a partial
        // read before the refusal is caught too.
        auto t = team_named("keep", 9);
        const auto before = std::make_unique<TeamRecord>(*t);
        op(*t);
        return same_bytes(*t, *before);
    };
    struct Case {
        const char* what;
        fs::path file;
        std::size_t record_size;
        std::function<std::string()> run;
        const char* want;
    };
    const Case cases[] = {
        {"system record", prog / "system.30", sizeof(SystemRecord),
         [&] {
             // Starts from no record at all, so one left behind by the failed load would be seen.
             state.system.reset();
             const bool fatal = fatal_text([&] { load_system_record(state); }) == "system.30";
             return fatal && !state.system ? "fatal" : "used";
         },
         "fatal"},
        {"universe", team_path("12.m30"), sizeof(UniverseRecord),
         [&] {
             // The same object must still be there afterwards. The text of the exit is the DOS
             // form of the path with backslashes, not the path that was opened.
             const auto* before = state.universe.get();
             const bool fatal = fatal_text([&] { load_universe(state); }) == "teams30\\12\\12.m30";
             return fatal && state.universe.get() == before ? "fatal" : "used";
         },
         "fatal"},
        {"team", team_path("bad.t30"), sizeof(TeamRecord),
         [&] {
             const bool left = team_left([&](TeamRecord& t) { load_team(state, "bad", t); });
             return left && file_text(prog / "debug.txt") == "cant load team \n" ? "logged" : "used";
         },
         "logged"},
        {"team into slot", team_path("bad.t30"), sizeof(TeamRecord),
         [&] {
             // The same file and the same refusal as in the case before, but loading into a slot
             // ends the program where load_team logs and returns.
             std::string fatal;
             const bool left = team_left(
                 [&](TeamRecord& t) { fatal = fatal_text([&] { load_team_into_slot(state, "bad", t, 3); }); });
             return left && fatal == "teams30\\12\\bad.t30" ? "fatal" : "used";
         },
         "fatal"},
        {"team file by path", team_path("bad.t30"), sizeof(TeamRecord),
         [&] {
             std::string fatal;
             const bool left = team_left(
                 [&](TeamRecord& t) { fatal = fatal_text([&] { read_team_file(state, team_path("bad.t30"), t); }); });
             return left && !fatal.empty() ? "fatal" : "used";
         },
         "fatal"},
        {"team version", team_path("bad.7"), sizeof(TeamRecord),
         [&] {
             // Starts at -1, so a 0 can only have come from the call.
             int got = -1;
             const bool left = team_left([&](TeamRecord& t) { got = load_team_version(state, "bad", t, 7); });
             return left && got == 0 ? "0" : "used";
         },
         "0"},
        {"stadium", prog / "sdms30" / "bad.cfg", sizeof(StadiumRecord),
         [&] {
             // This load neither logs nor ends the program here, so an unchanged record is the one
             // sign of the refusal.
             StadiumRecord park;
             fill_pattern(park, 8);
             const StadiumRecord before = park;
             load_stadium(state, "bad", park, false);
             return same_bytes(park, before) ? "left" : "used";
         },
         "left"},
    };
    for (const auto& c : cases) {
        // One byte short, one byte too many, and empty. The longer file matters because a plain
        // read of the record's size would succeed on it.
        for (const std::size_t size : {c.record_size - 1, c.record_size + 1, std::size_t{0}}) {
            const std::string bytes(size, '\x33');
            write_bytes(c.file, bytes.data(), bytes.size());
            // The log is appended to, and the team case expects exactly one line.
            fs::remove(prog / "debug.txt");
            EXPECT_EQ(c.run(), c.want) << c.what << ", " << size << " bytes";
        }
        fs::remove(c.file);
    }
}

TEST_F(Files, HostileStemsAreRefusedAndNothingIsWritten) {
    // Files that a hostile stem would reach if it were used as a path.
    const auto decoy = team_named("decoy", 10);
    // The decoys are whole team records where stems such as "a/b", "abcdefghi" and "..\\x" would
    // lead if joined to the path. If a name got through, the load would succeed and change the
    // record.
    write_record(team_path("a") / "b.t30", *decoy);
    write_record(team_path("abcdefghi.t30"), *decoy);
    write_record(prog / "teams30" / "x.t30", *decoy);
    write_record(team_path("a") / "b.4", *decoy);

    for (const char* stem : {"..", "a/b", "a\\b", "abcdefghi", "..\\x", "a.b", "a b"}) {
        const auto before = tree(root);
        fs::remove(prog / "debug.txt");
        auto t = team_named("keep", 11);
        const TeamRecord kept = *t;

        load_team(state, stem, *t);
        EXPECT_TRUE(same_bytes(*t, kept)) << stem;
        EXPECT_EQ(file_text(prog / "debug.txt"), "cant load team \n") << stem;
        // The log has to go, or the comparison of the trees at the end of the round would count it
        // as a written file.
        fs::remove(prog / "debug.txt");
        EXPECT_EQ(load_team_version(state, stem, *t, 4), 0) << stem;
        EXPECT_NE(fatal_text([&] { load_team_into_slot(state, stem, *t, 0); }), "") << stem;
        EXPECT_TRUE(same_bytes(*t, kept)) << stem;

        // From here the bad stem is inside the record, where the saves take their file name from.
        t->stem.set(stem);
        EXPECT_NE(fatal_text([&] { save_team(state, *t); }), "") << stem;
        EXPECT_NE(fatal_text([&] { save_team_version(state, *t, 4); }), "") << stem;
        // Placed in the cache directly, since load_team_cache would not keep a record under such a
        // stem. The flush must end in a fatal exit and not skip it quietly.
        state.team_cache[0] = std::make_unique<TeamRecord>(*t);
        EXPECT_NE(fatal_text([&] { flush_team_cache(state); }), "") << stem;
        // A whole record, so its size is accepted and the stem is what stops the save.
        write_record(prog / "home.tmp", *t);
        EXPECT_NE(fatal_text([&] { save_game_teams(state); }), "") << stem;
        fs::remove(prog / "home.tmp");
        EXPECT_EQ(tree(root), before) << stem;
    }
}

TEST_F(Files, HostileUniverseNamesAreRefused) {
    // Files that a hostile name would reach if it were used as a path.
    write_record(prog / "teams30" / "a" / "b" / "a" / "b.m30", *state.universe);
    write_record(prog / "teams30" / "abcdefghi" / "abcdefghi.m30", *state.universe);
    // A readable team under the nine-letter directory: without the check on the universe's name,
    // load_team would find it.
    write_record(prog / "teams30" / "abcdefghi" / "keep.t30", *team_named("keep", 12));
    for (const char* name : {"..", "a/b", "abcdefghi", ""}) {
        const auto before = tree(root);
        state.system->current_universe.set(name);
        // The universe's own directory name is still "12" here, so it is the name in the system
        // record that both calls refuse.
        EXPECT_NE(fatal_text([&] { load_universe(state); }), "") << name;
        EXPECT_NE(fatal_text([&] { save_universe(state); }), "") << name;
        state.universe->directory.set(name);
        fs::remove(prog / "debug.txt");
        // The stem is a good one, so the refusals that follow come from the universe's name.
        auto t = team_named("keep", 13);
        load_team(state, "keep", *t);
        EXPECT_EQ(file_text(prog / "debug.txt"), "cant load team \n") << name;
        fs::remove(prog / "debug.txt");
        EXPECT_NE(fatal_text([&] { save_team(state, *t); }), "") << name;
        EXPECT_EQ(rename_universe_file(state, "12", name), 0) << name;
        EXPECT_EQ(tree(root), before) << name;
        state.universe->directory.set("12");
    }
}

// A universe is read only when its own name (+0) is a valid name equal to
// its directory's (without regard to case); otherwise the load ends like a
// missing file and the universe in memory stays.
TEST_F(Files, UniverseWhoseOwnNameIsNotItsDirectoryIsRefused) {
    struct Case {
        const char* own;
        bool read;
    };
    for (const Case c : {Case{"12", true}, Case{"", false}, Case{"13", false}, Case{"1 2", false},
                         Case{"12.m30", false}, Case{"..", false}}) {
        auto on_disk = std::make_unique<UniverseRecord>();
        on_disk->directory.set(c.own);
        // Marks the record on disk: the universe in memory has day 0, so the day shows which of
        // the two is in state afterwards.
        on_disk->current_day = 44;
        write_record(prog / "teams30" / "12" / "12.m30", *on_disk);
        // Made anew each round, or the 44 from the accepted first case would still be there in the
        // refused ones.
        state.universe = std::make_unique<UniverseRecord>();
        state.universe->directory.set("12");
        const std::string text = fatal_text([&] { load_universe(state); });
        EXPECT_EQ(text, c.read ? "" : "teams30\\12\\12.m30") << c.own;
        EXPECT_EQ(state.universe->current_day.get(), c.read ? 44 : 0) << c.own;
    }
    // The directory's spelling may differ in case from the name.
    fs::create_directories(prog / "teams30" / "AB");
    auto mixed = std::make_unique<UniverseRecord>();
    mixed->directory.set("ab");
    write_record(prog / "teams30" / "AB" / "AB.m30", *mixed);
    // Three spellings meet here: "Ab" in the system record, "AB" on disk and "ab" inside the
    // record.
    state.system->current_universe.set("Ab");
    EXPECT_EQ(fatal_text([&] { load_universe(state); }), "");
}

// A team file that holds another team's record (its stem +34 differs) is
// not cached as that team: the slot counts as unread and nothing is written
// under the other stem.
TEST_F(Files, CachedTeamOfAnotherStemCountsAsUnread) {
    state.universe->league[0].team_stems[0].set("here");
    state.universe->league[0].team_stems[1].set("Odd");
    state.universe->league[0].team_stems[2].set("gone");
    // The stem in the file differs from the universe's in case alone, which still counts as the
    // same team.
    write_record(team_path("here.t30"), *team_named("HERE", 7));
    write_record(team_path("odd.t30"), *team_named("other", 8));
    load_team_cache(state);
    // The result is the stem as the universe spells it when the team could not be read, and ""
    // when it could or when the code has no team.
    EXPECT_EQ(unreadable_cached_team(state, 0), "");
    EXPECT_EQ(unreadable_cached_team(state, 1), "Odd");
    EXPECT_EQ(unreadable_cached_team(state, 2), "gone");
    EXPECT_EQ(unreadable_cached_team(state, 3), "");   // no team in that slot
    EXPECT_EQ(unreadable_cached_team(state, 253), "");  // no cache slot
    // The emptied stem is what keeps the flush away from this slot: no other.t30 appears, and
    // odd.t30 stays.
    EXPECT_TRUE(state.team_cache[1]->stem.empty());
    flush_team_cache(state);
    EXPECT_EQ(tree(prog / "teams30" / "12"), (std::set<std::string>{"12.m30", "here.t30", "odd.t30"}));
    EXPECT_EQ(unreadable_team_message("ab12"), (std::array<std::string, 3>{"THE TEAM FILE", "AB12", "CAN NOT BE READ."}));

    // The game's team buffers pointed at cached records go back to their
    // own when the cache is freed or loaded again.
    state.home_team.point_at(state.team_cache[0].get());
    state.visiting_team.point_at(state.team_cache[1].get());
    load_team_cache(state);
    EXPECT_TRUE(state.home_team.uses_own_buffer());
    EXPECT_TRUE(state.visiting_team.uses_own_buffer());
    // Pointed at the new cache once more, so that freeing is tested apart from loading.
    state.home_team.point_at(state.team_cache[0].get());
    free_team_cache(state);
    EXPECT_TRUE(state.home_team.uses_own_buffer());
}

TEST_F(Files, UniverseFileRename) {
    write_record(team_path("old.m30"), *state.universe);
    EXPECT_EQ(rename_universe_file(state, "missing", "12"), 0);
    EXPECT_EQ(rename_universe_file(state, "old", "12"), 1);
    EXPECT_EQ(tree(prog / "teams30" / "12"), std::set<std::string>{"12.m30"});
    // The first rename moved old.m30 away, so it is written again to try a rename onto a name in
    // use. That one returns 0 and leaves both files.
    write_record(team_path("old.m30"), *state.universe);
    EXPECT_EQ(rename_universe_file(state, "OLD", "12"), 0);  // 12.m30 is taken
    EXPECT_EQ(tree(prog / "teams30" / "12"), (std::set<std::string>{"12.m30", "old.m30"}));
    // Renaming to its own name counts as done, although the target exists.
    EXPECT_EQ(rename_universe_file(state, "12", "12"), 1);
}

TEST_F(Files, CdCopiesAreFoundWithoutCase) {
    auto universe = std::make_unique<UniverseRecord>();
    fill_pattern(*universe, 14);
    // The pattern has overwritten the directory name, and a universe is refused unless it names
    // its own directory.
    universe->directory.set("12");
    write_record(cd / "VINTAGE" / "TEAMS30" / "12" / "12.M30", *universe);
    const auto team = team_named("CDTEAM", 15);
    write_record(cd / "VINTAGE" / "TEAMS30" / "12" / "CDTEAM.T30", *team);
    StadiumRecord park;
    fill_pattern(park, 16);
    write_record(cd / "SDMS30" / "FENWAY.CFG", park);

    load_universe_from_cd(state);
    EXPECT_TRUE(same_bytes(*state.universe, *universe));

    state.universe->directory.set("12");
    // With this set load_team looks on the CD; the program directory has no cdteam.t30.
    state.source_on_cd = true;
    auto back = std::make_unique<TeamRecord>();
    load_team(state, "cdteam", *back);
    EXPECT_TRUE(same_bytes(*back, *team));
    EXPECT_NE(fatal_text([&] { load_team_into_slot(state, "cdteam", *back, 0); }), "");  // never from the CD

    // The program's own sdms30 is empty, so the one park found comes from the CD. The other slots
    // still get a record, left blank, so an empty name and not a null pointer means a stadium that
    // wasn't found.
    load_stadiums(state);
    EXPECT_TRUE(same_bytes(*state.stadiums[0], park));
    for (std::size_t i = 1; i < state.stadiums.size(); ++i) {
        ASSERT_NE(state.stadiums[i], nullptr);
        EXPECT_TRUE(state.stadiums[i]->name.empty()) << i;
    }
    free_stadiums(state);
    for (const auto& s : state.stadiums) EXPECT_EQ(s, nullptr);

    // An empty root means there is no CD, and loading the universe from it is then fatal.
    state.cd_root.clear();
    EXPECT_NE(fatal_text([&] { load_universe_from_cd(state); }), "");
}

TEST_F(Files, MissingSystemRecordEndsTheProgramWithItsName) {
    state.system.reset();
    EXPECT_EQ(fatal_text([&] { load_system_record(state); }), "system.30");
    state.system = std::make_unique<SystemRecord>();
    state.system->current_universe.set("99");
    EXPECT_EQ(fatal_text([&] { load_universe(state); }), "teams30\\99\\99.m30");
}

TEST_F(Files, DebugLogAppendsALinePerCall) {
    EXPECT_TRUE(debug_log(state, "one"));
    EXPECT_TRUE(debug_log(state, "two"));
    EXPECT_EQ(file_text(prog / "debug.txt"), "one \ntwo \n");
}

// The fatal exits as the user sees them: the message on the terminal and
// status 8, without waiting in a headless run.
class FatalExitOutput : public Files {
protected:
    // Runs in the child process that EXPECT_EXIT starts, so redirecting stdout does not touch the
    // test program's own. The message goes to a file because EXPECT_EXIT matches stderr only.
    // Status 99 means the redirection failed and 98 that exit_op returned, so neither can pass for
    // the expected 8.
    [[noreturn]] void run_to_file(const std::function<void()>& exit_op) {
        if (!std::freopen(out_path().c_str(), "w", stdout)) std::_Exit(99);
        exit_op();
        std::_Exit(98);
    }
    fs::path out_path() { return root / "out.txt"; }
};

TEST_F(FatalExitOutput, MessagesAndStatus) {
    struct Case { std::function<void(ProgramState&)> op; std::string text; };
    // With the memory flag set the given text isn't shown at all. In the third case the escape
    // byte comes out as '?', so a file name can't send control sequences to the terminal.
    const Case cases[] = {
        {[](ProgramState& s) { fatal_error(s, "teams30\\12\\12.m30", false); },
         "\nSYSTEM ERROR\n\n Unable to access file 'teams30\\12\\12.m30'\n"},
        {[](ProgramState& s) { fatal_error(s, "Not enough memory to load stadium!", true); },
         "\nSYSTEM ERROR\n\nNot Enough Memory Available\n"},
        {[](ProgramState& s) { fatal_error(s, "a\x1b[2Jb", false); },
         "\nSYSTEM ERROR\n\n Unable to access file 'a?[2Jb'\n"},
        {[](ProgramState& s) { no_mouse_exit(s); },
         "\nSYSTEM ERROR: A mouse driver is not present.\n"
         "Check your autoexec.bat file for mouse driver installation.\n"
         "For example: C:\\MOUSE\\MOUSE.EXE\n"},
    };
    // Without a handler the real exit runs; with the one from SetUp the child would throw instead
    // of ending with a status.
    state.fatal_handler = nullptr;
    for (const auto& c : cases) {
        EXPECT_EXIT(run_to_file([&] { c.op(state); }), ::testing::ExitedWithCode(8), "");
        EXPECT_EQ(file_text(out_path()), c.text);
    }
}

TEST_F(Files, FatalHandlerReceivesTheText) {
    EXPECT_EQ(fatal_text([&] { fatal_error(state, "x.t30", false); }), "x.t30");
    // Caught here directly because fatal_text passes on the text alone, and the memory flag is
    // checked as well.
    try {
        no_mouse_exit(state);
    } catch (const FatalExit& e) {
        EXPECT_EQ(e.text, NO_MOUSE_MESSAGE);
        EXPECT_FALSE(e.out_of_memory);
    }
}

}  // namespace
}  // namespace vb
