/*
 * Drives the screen that makes a new universe, from the typed name to the files on disk. Small
 * helpers build the script piece by piece, and a run ends either with an accepted DONE or, after a
 * refusal, through the menu bar. The fixture gives the source ALPHA and the universe in use,
 * TESTU, different era years, so a result shows which of them a value came from. The last tests
 * call the directory and file steps directly, in the order in which they depend on each other: a
 * numbered directory first, then the universe written into it.
 */
#include "main/universe/create.h"

#include <gtest/gtest.h>

#include "generic/files.h"
#include "main/universe/universe_fixture.h"

namespace vb::shell_test {
namespace {

using universe_test::UniverseScreens;

// The start-up uses up the first event of a script, so scripts given to start() begin with this.
// Those appended later do not need it.
std::vector<InputEvent> first_step() { return {InputEvent::wait(1)}; }
// The click puts the cursor in the name field before the keys arrive. Lower-case letters come out
// as capitals: "new one" is stored as "NEW ONE".
std::vector<InputEvent> type_name(const std::string& text) {
    std::vector<InputEvent> v = ShellTest::click(350, 92);
    for (char c : text) v.push_back(InputEvent::key(c));
    return v;
}
// This row flips the choice, so a second click goes back to copying the source chosen before.
std::vector<InputEvent> blank_row() { return ShellTest::click(232, 200); }
// Opens the chooser, so the script must go on with the chooser's clicks.
std::vector<InputEvent> copy_row() { return ShellTest::click(232, 236); }
std::vector<InputEvent> done() { return ShellTest::click(320, 313); }
std::vector<InputEvent> box_times_out() { return {InputEvent::wait(2001)}; }
std::vector<InputEvent> leave() { return ShellTest::keys({ESC, UP, ENTER}); }
// In the chooser: hard-disk row 0 (ALPHA), then LOAD.
std::vector<InputEvent> pick_alpha() {
    return universe_test::chooser_click(0) + universe_test::chooser_click(UNIVERSE_LOAD_BUTTON);
}

struct CreateUniverse : UniverseScreens {
    void SetUp() override {
        UniverseScreens::SetUp();
        auto a = make_universe("ALPHA");
        a->display_name.set("Alpha League");
        // Differs from TESTU's 1961 below, so a copy that wrongly took the source's year would be
        // noticed.
        a->era_year = 1927;
        a->team_pool[0].set("x1");
        a->league[0].team_stems[0].set("x1");
        write_universe(a);
        write_bytes(prog / "teams30" / "alpha" / "x1.t30", std::vector<u8>(sizeof(TeamRecord), 7));
        auto t = make_universe("TESTU");
        t->era_year = 1961;
        write_universe(t);
    }
    // Reads <dir>/<dir>.m30 below teams30, in this program's directory unless another root is
    // given.
    std::unique_ptr<UniverseRecord> read_universe(const std::string& dir, const fs::path& in = {}) {
        auto u = std::make_unique<UniverseRecord>();
        const auto b = read_bytes((in.empty() ? prog : in) / "teams30" / dir / (dir + ".m30"));
        EXPECT_EQ(b.size(), sizeof *u) << dir;
        std::memcpy(u.get(), b.data(), std::min(b.size(), sizeof *u));
        return u;
    }
};

TEST_F(CreateUniverse, TheChecksComeInOrderAndNothingIsWritten) {
    // Stands in for the real disk query, so the amount of free space does not depend on the
    // machine.
    state.free_space_provider = [](std::uint64_t& free) {
        free = 1000;
        return true;
    };
    // Both the space and the name are missing here, and the space message alone is expected, so
    // that check comes first. A refused DONE leaves the screen open, which is why leave() follows.
    start(first_step() + done() + box_times_out() + leave());
    EXPECT_EQ(run_create_universe(state), 6);
    EXPECT_EQ(program->boxes, std::vector<std::string>{"YOU DO NOT HAVE ENOUGH HARD DISK/SPACE TO DO THIS."});
    state.free_space_provider = [](std::uint64_t& free) {
        free = 1ull << 40;
        return true;
    };
    // Without this the first message would still be in the list compared below.
    program->boxes.clear();
    input().append(done() + box_times_out() + leave());
    EXPECT_EQ(run_create_universe(state), 6);
    EXPECT_EQ(program->boxes, std::vector<std::string>{"/THIS UNIVERSE MUST HAVE A NAME."});
    // The first free number is 0, so this is the directory that a refused attempt would have made.
    EXPECT_FALSE(fs::exists(prog / "teams30" / "0"));
}

TEST_F(CreateUniverse, ABlankUniverseTakesTheFirstFreeNumberAndTheYearInUse) {
    // An empty directory is enough to take a number, so the new universe must become 1.
    fs::create_directories(prog / "teams30" / "0");
    start(first_step() + type_name("new one") + done());
    EXPECT_EQ(run_create_universe(state), CREATE_UNIVERSE_DONE);
    const auto u = read_universe("1");
    EXPECT_EQ(u->directory.str(), "1");
    EXPECT_EQ(u->display_name.str(), "NEW ONE");
    EXPECT_EQ(u->season_year.get(), BLANK_UNIVERSE_YEAR);
    // The season year is the constant for blank universes, while the era year comes from TESTU,
    // the universe in use.
    EXPECT_EQ(u->era_year.get(), 1961);
    // Making a universe does not switch to it.
    EXPECT_EQ(state.system->current_universe.str(), "TESTU");
    // The record being built is released once the screen is done, so the next visit does not find
    // the old one.
    EXPECT_FALSE(new_universe(state).record);
}

TEST_F(CreateUniverse, ACopyKeepsTheSourceLeaguesUnderTheNewNamesAndTheOptionFlipsBack) {
    // Source ALPHA chosen, the blank option and back, then DONE.
    start(first_step() + type_name("copied") + copy_row() + pick_alpha() + blank_row() + blank_row() + done());
    EXPECT_EQ(run_create_universe(state), CREATE_UNIVERSE_DONE);
    // The chooser opened once: flipping to blank and back kept ALPHA and did not ask again.
    EXPECT_EQ(program->screens, (std::vector<int>{39, 42}));
    const auto u = read_universe("0");
    EXPECT_EQ(u->directory.str(), "0");
    EXPECT_EQ(u->display_name.str(), "COPIED");
    // The leagues come from ALPHA, but the year is TESTU's and not ALPHA's 1927.
    EXPECT_EQ(u->era_year.get(), 1961);
    EXPECT_EQ(u->team_pool[0].str(), "x1");
    EXPECT_EQ(u->league[0].team_stems[0].str(), "x1");
    EXPECT_TRUE(fs::exists(prog / "teams30" / "0" / "x1.t30"));
    // The universe file is written under the new number; a second one under the source's name must
    // not come along with the team files.
    EXPECT_FALSE(fs::exists(prog / "teams30" / "0" / "alpha.m30"));
}

TEST_F(CreateUniverse, FlippingToBlankAfterChoosingASourceMakesABlankUniverse) {
    start(first_step() + type_name("b") + copy_row() + pick_alpha() + blank_row() + done());
    EXPECT_EQ(run_create_universe(state), CREATE_UNIVERSE_DONE);
    const auto u = read_universe("0");
    EXPECT_TRUE(u->team_pool[0].empty());
    EXPECT_EQ(u->season_year.get(), BLANK_UNIVERSE_YEAR);
    // The source is still remembered at DONE, but with the blank option on, none of its teams may
    // be copied.
    EXPECT_FALSE(fs::exists(prog / "teams30" / "0" / "x1.t30"));
}

TEST_F(CreateUniverse, WhatOneProgramStateTypedAndChoseStaysWithIt) {
    // A second program on a copy of the program directory whose universe is
    // ALPHA; it enters the screen while this one's is open (at its chooser).
    const fs::path prog2 = root / "prog2";
    // Copied before either program runs, so both start from the same files and differ in the
    // universe set just below.
    fs::copy(prog, prog2, fs::copy_options::recursive);
    SystemRecord s = read_system();
    s.current_universe.set("ALPHA");
    write_bytes(prog2 / "system.30", &s, sizeof s);
    ProgramState other;
    other.program_dir = prog2;
    other.fatal_handler = state.fatal_handler;
    other.free_space_provider = state.free_space_provider;
    auto other_platform = Platform::create_headless(first_step() + type_name("second") + done(), 400000);
    // The program works on the platform and state declared above it. Locals are destroyed in
    // reverse order, so those two outlive it.
    Program other_program(*other_platform, other);
    start_up(other_program, 2, cd.string());
    other_program.kit->screens = universe_test::universe_screen_table();

    auto name_field = [](ProgramState& p) {
        TextStyle st{};
        std::string t;
        create_universe_screen().text(p, 0, 0, st, t);
        return t;
    };
    std::vector<std::string> seen;  // this one's name, then the other's, at the other's entry
    // Fires as the other program enters its screen, before it has handled its own typing. Its name
    // must be empty at that moment, and this program's must still be there.
    other_program.runner->screen_entered = [&](int n) {
        if (n == CREATE_UNIVERSE_SCREEN) seen = {name_field(state), name_field(other)};
    };
    int other_result = 0;
    // (A refused DONE would be left by the menu bar.)
    start(first_step() + type_name("first") + copy_row() + pick_alpha() + done() + box_times_out() + leave());
    r().screen_entered = [&](int n) {
        // The other program runs from start to finish inside this one's chooser entry. The test on
        // other_result keeps it from being run a second time.
        if (n == UNIVERSE_CHOOSER_SCREEN && other_result == 0) other_result = run_create_universe(other);
    };
    EXPECT_EQ(run_create_universe(state), CREATE_UNIVERSE_DONE);
    EXPECT_EQ(other_result, CREATE_UNIVERSE_DONE);
    EXPECT_EQ(seen, (std::vector<std::string>{"FIRST", ""}));
    // A refusal would show a box, so neither program lost its name or its source to the other.
    EXPECT_TRUE(program->boxes.empty());
    // Each made its own universe: this one a copy of ALPHA in its year, the
    // other a blank one in ALPHA's year.
    const auto mine = read_universe("0");
    EXPECT_EQ(mine->display_name.str(), "FIRST");
    EXPECT_EQ(mine->team_pool[0].str(), "x1");
    EXPECT_EQ(mine->era_year.get(), 1961);
    const auto theirs = read_universe("0", prog2);
    EXPECT_EQ(theirs->display_name.str(), "SECOND");
    EXPECT_TRUE(theirs->team_pool[0].empty());
    EXPECT_EQ(theirs->era_year.get(), 1927);
}

TEST_F(CreateUniverse, NoDirectoryIsMadeWhenEveryNumberIsTaken) {
    start({});
    // The bound is inclusive: the highest number has to be taken as well, or one directory would
    // still be free.
    for (int k = 0; k <= MAX_UNIVERSE_NUMBER; ++k) fs::create_directories(prog / "teams30" / std::to_string(k));
    UniverseRecord u{};
    EXPECT_FALSE(make_universe_directory(state, u));
    EXPECT_TRUE(u.directory.empty());
    // An unreadable source gives no universe file.
    NewUniverse n;
    n.record = std::make_unique<UniverseRecord>();
    n.record->directory.set("254");
    n.blank = false;
    n.source_name = "NOTHERE";
    EXPECT_FALSE(write_new_universe(state, n));
    EXPECT_FALSE(fs::exists(prog / "teams30" / "254" / "254.m30"));
}

TEST_F(CreateUniverse, AnUnreadableSourceCopiesNothingAndLeavesNoDirectory) {
    start({});
    // BROKEN has a team but a universe file of the wrong size.
    write_bytes(prog / "teams30" / "broken" / "broken.m30", std::vector<u8>(100, 1));
    // A team file of the right size gives a copy something to take, so the test shows that the
    // source is checked as a whole.
    write_bytes(prog / "teams30" / "broken" / "x1.t30", std::vector<u8>(sizeof(TeamRecord), 7));
    NewUniverse n;
    n.record = std::make_unique<UniverseRecord>();
    // ASSERT, because an empty name would turn the last check into one on teams30 itself.
    ASSERT_TRUE(make_universe_directory(state, *n.record));
    const std::string made = n.record->directory.str();
    n.blank = false;
    n.source_name = "BROKEN";
    EXPECT_FALSE(write_new_universe(state, n));
    // The directory made above is removed again when the write fails, which frees its number.
    EXPECT_FALSE(fs::exists(prog / "teams30" / made));
}

}  // namespace
}  // namespace vb::shell_test
