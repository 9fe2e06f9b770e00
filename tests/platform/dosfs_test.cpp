/*
 * Checks how DOS-style paths and names map onto a case-sensitive host tree, and how files are
 * replaced through temporaries that are renamed into place. Tests on the DosFs fixture work in a
 * fresh directory, build a small tree with write_bytes, call the function under test and compare
 * what names_in or read_whole_file then finds. The staging tests follow a temporary from write
 * through flush to commit, and also through being dropped, moved or abandoned. The last tests
 * compare lookups through a DosDirectoryCache with direct ones, so the order of changes, time
 * stamps and lookups in them matters.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/dosfs.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

// Parent directories are made first, so a test can name a deep path in one call. The stream is a
// temporary object: it is flushed and closed at the end of the statement, and the bytes can be
// read back as soon as this returns.
void write_bytes(const fs::path& p, std::size_t n, std::uint8_t fill = 0x5A) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << std::string(n, static_cast<char>(fill));
}

// Directory iteration has no fixed order, so the names go into a set that compares directly with
// an expected one. Dot files and subdirectories are included, which is how leftover temporaries
// show up; nothing below the directory is listed.
std::set<std::string> names_in(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

class DosFs : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so it needs this writable string, and templ holds
        // the real directory name afterwards.
        std::string templ = (fs::temp_directory_path() / "vb-dosfs-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        root = templ;
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

// Either slash separates components, and leading or doubled separators count for nothing:
// \teams30\\abc has just the two components teams30 and abc. The result carries the spelling on
// disk, not the one asked for.
TEST_F(DosFs, ResolveMatchesExistingComponentsWithoutCase) {
    write_bytes(root / "TEAMS30" / "Abc" / "ABC.M30", 4);
    EXPECT_EQ(resolve_dos_path(root, "teams30\\abc\\abc.m30"), root / "TEAMS30" / "Abc" / "ABC.M30");
    EXPECT_EQ(resolve_dos_path(root, "teams30/ABC/Abc.m30"), root / "TEAMS30" / "Abc" / "ABC.M30");
    EXPECT_EQ(resolve_dos_path(root, "\\teams30\\\\abc"), root / "TEAMS30" / "Abc");
}

// Names are found from one listing as a lookup finds them: the own spelling
// first, else the first in sorted order; a name with no entry is left out.
TEST_F(DosFs, NamesAreFoundAsALookupFindsThem) {
    for (const char* name : {"GAME.3", "b.txt", "B.TXT", "Zeta.1", "ZETA.1"}) write_bytes(root / name, 1, 0);
    fs::create_directories(root / "sub");
    // The results follow the order of the request and "missing" leaves no gap, so positions in the
    // two lists need not agree. "b.txt" keeps its own spelling although B.TXT sorts before it,
    // while "zeta.1" has no exact match and gets ZETA.1, because 'E' sorts before 'e'. Directories
    // are found as well as files.
    EXPECT_EQ(find_dos_names(root, {"game.3", "b.txt", "zeta.1", "missing", "SUB"}),
              (std::vector<std::string>{"GAME.3", "b.txt", "ZETA.1", "sub"}));
    // A directory that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(find_dos_names(root / "none", {"game.3"}).empty());
}

TEST_F(DosFs, ResolveGivesMissingComponentsInLowerCase) {
    fs::create_directories(root / "TEAMS30");
    // Resolving does not need the path to exist: TEAMS30 keeps its spelling, and from the first
    // missing component on the names are made lower case.
    EXPECT_EQ(resolve_dos_path(root, "TEAMS30\\New\\TEAM.T30"), root / "TEAMS30" / "new" / "team.t30");

    fs::create_directories(root / "TEAMS30" / "Abc");
    // A path resolved for a new file is used for the write itself, so the name on disk must come
    // out as new.t30 whatever case the caller used.
    ASSERT_TRUE(write_file_atomic(resolve_dos_path(root, "teams30\\abc\\NEW.T30"), std::vector<std::uint8_t>(3)));
    EXPECT_EQ(names_in(root / "TEAMS30" / "Abc"), std::set<std::string>{"new.t30"});
}

TEST_F(DosFs, ResolveRefusesWhatCouldLeaveTheRoot) {
    // The length is given because the text holds a NUL: 7 letters and digits, a backslash, 'a',
    // the NUL and 'b' make 11. Without it the string would end at the NUL and become the
    // acceptable path teams30\a.
    const std::string with_nul("teams30\\a\0b", 11);
    // Dot components are refused wherever they stand, even in a/../b, which would not leave the
    // root. A drive prefix, a NUL and a path without a single component are refused too. Refusal
    // is reported as an empty path, which callers have to test for before use.
    for (const std::string& p : {std::string("..\\x"), std::string("teams30\\..\\..\\etc\\passwd"),
                                 std::string("c:\\vintage"), std::string("a\\.\\b"), std::string("a/../b"), with_nul,
                                 std::string(""), std::string("\\\\")}) {
        EXPECT_TRUE(resolve_dos_path(root, p).empty()) << p;
    }
    // With an empty root the result would be a relative path, taken from the working directory, so
    // this is refused as well.
    EXPECT_TRUE(resolve_dos_path(fs::path{}, "system.30").empty());
}

TEST(DosNames, ValidNames) {
    struct Case { const char* name; bool ext_allowed; bool valid; };
    // The part before the dot has 1 to 8 characters: abcdefgh passes and abcdefghi does not. A dot
    // is accepted only when ext_allowed is set, and then 1 to 3 characters must follow it, so "a."
    // and "a.toolong" both fail. Space, hyphen, slashes and bytes above 127 are refused.
    const Case cases[] = {
        {"12", false, true},       {"ABC_9", false, true},    {"abcdefgh", false, true},
        {"abcdefghi", false, false}, {"", false, false},      {"..", false, false},
        {"a/b", false, false},     {"a\\b", false, false},    {"a b", false, false},
        {"a-b", false, false},     {"abc.t30", false, false}, {"abc.t30", true, true},
        {"playoffs.35", true, true}, {"a.", true, false},     {".t30", true, false},
        {"a.toolong", true, false}, {"a.b.c", true, false},   {"\xe9t\xe9", false, false},
    };
    for (const auto& c : cases) EXPECT_EQ(valid_dos_name(c.name, c.ext_allowed), c.valid) << c.name;
}

TEST(DosNames, WildCards) {
    struct Case { const char* pattern; const char* name; bool match; };
    const Case cases[] = {
        {"*.t30", "abc.t30", true},   {"*.t30", "ABC.T30", true},  {"*.t30", "abc.m30", false},
        {"*.t30", "abc", false},      {"game.*", "game", true},     {"game.*", "GAME.12", true},
        {"game.*", "games.1", false}, {"*.*", "x", true},           {"*.*", "x.y", true},
        {"*.", "12", true},           {"*.", "12.m30", false},      {"ab??", "ab", true},
        {"ab??", "abcd", true},       {"ab??", "abcde", false},     {"a?c.cfg", "abc.cfg", true},
        {"a?c.cfg", "ac.cfg", false}, {"*", "noext", true},         {"*", "has.ext", false},
        {"*.t30", "toolongname.t30", false},
    };
    for (const auto& c : cases) EXPECT_EQ(dos_pattern_match(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST_F(DosFs, DirectorySearchListsValidNamesOfTheKindAsked) {
    write_bytes(root / "a.t30", 1);
    write_bytes(root / "B.T30", 1);
    write_bytes(root / "c.m30", 1);
    write_bytes(root / "toolongname.t30", 1);
    write_bytes(root / ".hidden.t30", 1);
    // A directory whose name fits the file pattern: it may appear only when the kind asked for
    // includes directories.
    fs::create_directories(root / "d.t30");
    fs::create_directories(root / "12");

    // Without a kind only files are returned. The order is by character code, so the capital B
    // comes before a.
    EXPECT_EQ(find_dos_entries(root, "*.t30"), (std::vector<std::string>{"B.T30", "a.t30"}));
    EXPECT_EQ(find_dos_entries(root, "*.t30", DosEntryKind::any), (std::vector<std::string>{"B.T30", "a.t30", "d.t30"}));
    // "*." asks for names without an extension, which leaves out the directory d.t30.
    EXPECT_EQ(find_dos_entries(root, "*.", DosEntryKind::directories), (std::vector<std::string>{"12"}));
    EXPECT_TRUE(find_dos_entries(root / "missing", "*.*").empty());
}

TEST_F(DosFs, WholeFileReadOnlyAtTheExactSize) {
    write_bytes(root / "exact", 8, 0x11);
    write_bytes(root / "short", 7, 0x11);
    write_bytes(root / "long", 9, 0x11);
    fs::create_directories(root / "dir");
    struct Case { const char* name; bool ok; };
    for (const Case& c : {Case{"exact", true}, Case{"short", false}, Case{"long", false}, Case{"dir", false},
                          Case{"missing", false}}) {
        // The size of dest states how long the file must be; one byte fewer or more is a failure.
        // The 0xEE fill shows that dest is left untouched when the read fails.
        std::vector<std::uint8_t> dest(8, 0xEE);
        EXPECT_EQ(read_whole_file(root / c.name, dest), c.ok) << c.name;
        EXPECT_EQ(dest, std::vector<std::uint8_t>(8, c.ok ? 0x11 : 0xEE)) << c.name;
    }
}

TEST_F(DosFs, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    const fs::path target = root / "system.30";
    write_bytes(target, 5, 0x01);
    // Replacing a file by renaming another over it would also replace its mode. These bits (0640)
    // differ from the 0644 that a new file gets under the common umask of 022, so a mode that was
    // not carried over shows.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const std::vector<std::uint8_t> data{1, 2, 3};
    ASSERT_TRUE(write_file_atomic(target, data));
    // The old content had 5 bytes and the new has 3. The read demands an exact size, so it also
    // proves that no old tail remains.
    std::vector<std::uint8_t> back(3);
    ASSERT_TRUE(read_whole_file(target, back));
    EXPECT_EQ(back, data);
    EXPECT_EQ(names_in(root), std::set<std::string>{"system.30"});
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    fs::create_directories(root / "adir");
    // A missing directory, a target that is a directory, a parent that is a file and an empty path
    // must each fail, and the listing below shows that none of them leaves a temporary behind.
    EXPECT_FALSE(write_file_atomic(root / "missing" / "x", data));
    EXPECT_FALSE(write_file_atomic(root / "adir", data));
    EXPECT_FALSE(write_file_atomic(target / "x", data));  // beneath a file
    EXPECT_FALSE(write_file_atomic(fs::path{}, data));
    EXPECT_EQ(names_in(root), (std::set<std::string>{"adir", "system.30"}));
}

TEST_F(DosFs, StagedFilesReachTheTargetOnlyOnCommit) {
    const fs::path target = root / "team.t30";
    write_bytes(target, 2, 0x01);
    const std::vector<std::uint8_t> data{9, 9};
    {
        // This one goes out of scope without a commit: its destructor removes the temporary, and
        // the target still holds its old two bytes.
        StagedFile f;
        ASSERT_TRUE(f.stage(target, data));
        EXPECT_EQ(names_in(root).size(), 2u);  // the target and the temporary
    }
    std::vector<std::uint8_t> back(2);
    ASSERT_TRUE(read_whole_file(target, back));
    EXPECT_EQ(back, std::vector<std::uint8_t>(2, 0x01));
    EXPECT_EQ(names_in(root), std::set<std::string>{"team.t30"});

    StagedFile f;
    ASSERT_TRUE(f.stage(target, data));
    // Moving hands over the temporary. The source then owns nothing and its commit fails, so the
    // file is renamed once, by the new owner.
    StagedFile moved = std::move(f);
    EXPECT_FALSE(f.commit());
    ASSERT_TRUE(moved.commit());
    ASSERT_TRUE(read_whole_file(target, back));
    EXPECT_EQ(back, data);
    EXPECT_EQ(names_in(root), std::set<std::string>{"team.t30"});
}

// Counts the process's open descriptors through Linux's /proc. The iterator's own descriptor is
// included in each count, so only the difference between two calls has a meaning.
std::size_t open_descriptors() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

// The two halves of staging: a file written and not yet flushed reaches its
// target through any commit, is removed when dropped, and leaves no
// descriptor open whichever way it ends.
TEST_F(DosFs, WrittenFilesAreFlushedByTheirCommitAndCloseWhicheverWayTheyEnd) {
    const std::size_t descriptors = open_descriptors();
    const std::vector<std::uint8_t> a{1, 2, 3}, b{4, 5};
    {
        // Each object ends in a different way: committed after its own flush, moved and then
        // committed, dropped by the destructor, and abandoned.
        StagedFile first, second, dropped, left;
        ASSERT_TRUE(first.write(root / "a.stk", a));
        ASSERT_TRUE(second.write(root / "b.stk", b));
        ASSERT_TRUE(dropped.write(root / "c.stk", b));
        ASSERT_TRUE(left.write(root / "d.stk", b));
        EXPECT_EQ(names_in(root).size(), 4u);  // the temporaries alone
        ASSERT_TRUE(first.flush());
        EXPECT_TRUE(first.flush());  // a second flush has nothing to do
        ASSERT_TRUE(first.commit_without_flush());
        StagedFile moved = std::move(second);
        EXPECT_FALSE(second.flush());
        ASSERT_TRUE(moved.commit());  // flushes before the rename
        // Abandoning gives up the temporary without deleting it, unlike destruction, so it has to
        // be found and removed by hand. Its name is a dot, the target's name, another dot and a
        // varying part, hence the search by prefix.
        left.abandon();
        std::size_t left_behind = 0;
        for (const std::string& name : names_in(root)) {
            if (name.starts_with(".d.stk.")) left_behind += fs::remove(root / name);
        }
        EXPECT_EQ(left_behind, 1u);
    }
    EXPECT_EQ(names_in(root), (std::set<std::string>{"a.stk", "b.stk"}));
    std::vector<std::uint8_t> back(3);
    ASSERT_TRUE(read_whole_file(root / "a.stk", back));
    EXPECT_EQ(back, a);
    back.resize(2);
    ASSERT_TRUE(read_whole_file(root / "b.stk", back));
    EXPECT_EQ(back, b);
    EXPECT_EQ(open_descriptors(), descriptors);
    // A write that fails must not keep a descriptor either; the unnamed object is gone by the next
    // line, where the count is taken again.
    EXPECT_FALSE(StagedFile().write(root / "missing" / "x", a));
    EXPECT_EQ(open_descriptors(), descriptors);
}

// A commit list left by a stopped writer: the renames whose temporaries still
// exist are carried out in its order, lines of another form are passed over,
// and the list and every other temporary are removed.
TEST_F(DosFs, AStoppedCommitIsFinishedAndStrayTemporariesRemoved) {
    const fs::path dir = root / "u";
    fs::create_directories(dir / "sub");
    write_bytes(dir / "a.t30", 2, 0x01);
    write_bytes(dir / "b.t30", 2, 0x01);     // already renamed before the stop
    write_bytes(dir / "keep.t30", 2, 0x01);  // named only by lines of another form
    StagedFile a, stray;
    ASSERT_TRUE(a.stage(dir / "a.t30", std::vector<std::uint8_t>{7, 7}));
    ASSERT_TRUE(stray.stage(dir / "c.t30", std::vector<std::uint8_t>{8, 8}));
    // The names are noted before abandon() gives the files up, because the commit list written
    // below has to refer to them.
    const std::string a_temp = a.temp().filename().string();
    const std::string stray_temp = stray.temp().filename().string();
    a.abandon();
    stray.abandon();
    write_bytes(dir / "sub" / ".x.tmp", 1, 0x02);  // another directory's: not touched
    // After the header, a line holds a temporary's name, a space and its target. The first entry
    // can be carried out; the second has no temporary left, so b.t30 is taken as done. The others
    // are passed over because the target or the temporary contains a directory, or there is no
    // space.
    std::ofstream(dir / COMMIT_LIST_NAME) << "VB COMMIT 1\n"
                                          << a_temp << " a.t30\n"
                                          << ".b.t30.gone00.tmp b.t30\n"
                                          << stray_temp << " ../keep.t30\n"
                                          << "sub/.x.tmp keep.t30\n"
                                          << "no-space-here\n";
    finish_staged_commit(dir);
    EXPECT_EQ(names_in(dir), (std::set<std::string>{"a.t30", "b.t30", "keep.t30", "sub"}));
    std::vector<std::uint8_t> back(2);
    ASSERT_TRUE(read_whole_file(dir / "a.t30", back));
    EXPECT_EQ(back, (std::vector<std::uint8_t>{7, 7}));
    // Had the sub/.x.tmp line been carried out, keep.t30 would now be one byte long and this read
    // of two bytes would fail.
    ASSERT_TRUE(read_whole_file(dir / "keep.t30", back));
    EXPECT_EQ(back, (std::vector<std::uint8_t>{1, 1}));
    EXPECT_TRUE(fs::exists(dir / "sub" / ".x.tmp"));

    // A list of another form renames nothing and is removed with the rest.
    ASSERT_TRUE(a.stage(dir / "a.t30", std::vector<std::uint8_t>{5, 5}));
    const std::string again = a.temp().filename().string();
    a.abandon();
    // The entry itself is well formed and its temporary exists, so the wrong first line alone must
    // stop the rename. The temporary is still cleared away, and a.t30 keeps the 7, 7 from the
    // first round.
    std::ofstream(dir / COMMIT_LIST_NAME) << "SOMETHING ELSE\n" << again << " a.t30\n";
    finish_staged_commit(dir);
    EXPECT_EQ(names_in(dir), (std::set<std::string>{"a.t30", "b.t30", "keep.t30", "sub"}));
    ASSERT_TRUE(read_whole_file(dir / "a.t30", back));
    EXPECT_EQ(back, (std::vector<std::uint8_t>{7, 7}));
}

TEST_F(DosFs, FreeSpaceOfAnExistingDirectory) {
    // The amount depends on the machine, so only the success of the call is tested.
    std::uint64_t free_bytes = 0;
    EXPECT_TRUE(free_disk_space(root, free_bytes));
    EXPECT_FALSE(free_disk_space(root / "missing", free_bytes));
}

// Puts a directory's modification time well in the past, as a directory
// nobody has written to for a while (each time a later one, as the clock
// would have it).
void age(const fs::path& dir) {
    // The counter lives across calls, so no two calls set the same time and a directory aged again
    // never looks unchanged.
    static long seconds = 1000000000;
    ++seconds;
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.c_str(), times, 0), 0);
}

TEST_F(DosFs, KeptListingsGiveTheSamePathsAsReadingTheDirectoryEachTime) {
    write_bytes(root / "teams30" / "season" / "t1.t30", 4);
    write_bytes(root / "teams30" / "season" / "Data.Bin", 4);
    DosDirectoryCache cache;
    // Each step changes the tree the way another writer would (or not at
    // all) and then looks names up with and without kept listings.
    struct Step {
        const char* what;
        std::function<void()> change;
        // False leaves the directory with a recent time, when a further change could fall within
        // the same clock tick and not show in the time stamp. Lookups have to be right in that
        // state too.
        bool age_after;
    };
    const fs::path season = root / "teams30" / "season";
    // The steps build on one another and share one cache, so their order matters: the rename needs
    // the New.Dat created two steps before it.
    const Step steps[] = {
        {"first look", [] {}, true},
        {"nothing changed", [] {}, true},
        {"a file created in mixed case", [&] { write_bytes(season / "New.Dat", 1); }, false},
        {"the same, looked up again at once", [] {}, false},
        {"a listed file removed", [&] { fs::remove(season / "Data.Bin"); }, true},
        {"a file renamed to other letters", [&] { fs::rename(season / "New.Dat", season / "NEW.dat"); }, false},
        {"a directory created", [&] { fs::create_directories(root / "teams30" / "Other"); }, true},
    };
    const char* names[] = {"TEAMS30\\SEASON\\T1.T30", "teams30\\season\\DATA.BIN", "TEAMS30\\SEASON\\new.dat",
                           "Teams30\\OTHER\\x.t30", "TEAMS30\\SEASON\\MISSING.T30"};
    for (const Step& step : steps) {
        step.change();
        // Ageing has to follow the change, since creating, removing or renaming an entry sets the
        // directory's time to now.
        if (step.age_after) {
            age(season);
            age(root / "teams30");
            age(root);
        }
        for (const char* name : names) {
            // The lookup without a cache reads the directories afresh and serves as the reference.
            // Missing names are compared too, so a remembered absence must not outlive the file's
            // creation.
            EXPECT_EQ(resolve_dos_path(root, name, cache), resolve_dos_path(root, name)) << step.what << ": " << name;
        }
    }
    // A second spelling of a name already found (which no DOS directory can
    // hold) does not take its place: the one found stays while it exists.
    write_bytes(season / "NEW.DAT", 1);
    // Here the cache may differ from a fresh lookup, which would take NEW.DAT as the first in
    // sorted order.
    EXPECT_EQ(resolve_dos_path(root, "TEAMS30\\SEASON\\new.dat", cache), season / "NEW.dat");
    fs::remove(season / "NEW.dat");
    EXPECT_EQ(resolve_dos_path(root, "TEAMS30\\SEASON\\new.dat", cache), season / "NEW.DAT");
}

TEST_F(DosFs, AnUnchangedDirectoryIsReadOnce) {
    write_bytes(root / "teams30" / "season" / "t1.t30", 4);
    age(root / "teams30" / "season");
    age(root / "teams30");
    DosDirectoryCache cache;
    // The loop makes 100 lookups through three directories each, which would be 300 reads if no
    // listing were kept. T2.T30 does not exist, so the aged season listing must also answer for
    // absent names without being read again.
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(resolve_dos_path(root, "TEAMS30\\SEASON\\T1.T30", cache), root / "teams30" / "season" / "t1.t30");
        EXPECT_EQ(resolve_dos_path(root, "TEAMS30\\SEASON\\T2.T30", cache), root / "teams30" / "season" / "t2.t30");
    }
    // The root (for TEAMS30), teams30 (for SEASON) and the season directory
    // (for T1.T30, and for T2.T30, which it lacks), each once. The root was
    // written to just now, but its listing holds the name asked for.
    EXPECT_EQ(cache.reads(), 3u);
}

}  // namespace
}  // namespace vb
