// The fantasy draft's hand-over: "Fantasy Draft" ends the league program
// with status 6, the launcher runs the draft stand-in, which starts a
// general-manager challenge, and the league program starts again with the
// GM menu in the League menu's place.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "generic/files.h"
#include "generic/menubar.h"
#include "main/shell/mainmenu.h"
#include "main/shell/shell_fixture.h"
#include "main/universe/gm.h"
#include "standins/draft_standin.h"
#include "standins/launcher.h"

namespace vb::shell_test {
namespace {

// Sets up a universe with one team in each league and a record book on disk, then plays whole runs
// of the league program in this process. Each run has its own ProgramState, so whatever one run
// passes to the next must travel through the files under prog, as it would between separate
// programs.
struct DraftHandOver : ShellTest {
    std::vector<u8> book = std::vector<u8>(RECORD_BOOK_BYTES);
    std::vector<int> screens;  // entered by the last run of the league program
    void SetUp() override {
        ShellTest::SetUp();
        auto u = make_universe("TESTU");
        u->display_name.set("Modern Leagues");
        u->season_year = 1990;
        add_team(*u, 0, 0, "ateam", "A TEAM");
        add_team(*u, 1, 0, "bteam", "B TEAM");
        u->league[0].division_sizes[0] = 1;
        u->league[1].division_sizes[0] = 1;
        write_universe(u);
        // The pattern is cut to a byte, so i = 20 gives 261 and is stored as 5. As 13 is odd, it
        // repeats only after 256 bytes, and a shifted copy of the book would not compare equal.
        for (std::size_t i = 0; i < book.size(); ++i) book[i] = static_cast<u8>(i * 13 + 1);
        write_bytes(prog / "records.set", book);
    }
    // One run of the league program from its start-up to its exit status;
    // check sees it after the start-up.
    int run_main(std::vector<InputEvent> script, const std::function<void(ProgramState&, Program&)>& check = {}) {
        ProgramState s;
        s.program_dir = prog;
        // Throwing turns a fatal error into a test failure carrying its text.
        s.fatal_handler = [](const std::string& text, bool) { throw std::runtime_error(text); };
        // Reports a fixed 1 TiB free, so the result does not depend on the disk of the machine
        // running the test.
        s.free_space_provider = [](std::uint64_t& free) {
            free = 1ull << 40;
            return true;
        };
        auto p = Platform::create_headless(std::move(script), 400000);
        Program main_program(*p, s);
        start_up(main_program, 2, cd.string());
        if (check) check(s, main_program);
        run_main_menu(s);
        const int status = shut_down(main_program);
        // Copied before main_program goes out of scope. Each run overwrites the list, so after the
        // launcher returns it describes the last start.
        screens = main_program.screens;
        return status;
    }
    const TeamRecord team(const std::string& stem) {
        TeamRecord t;
        const auto b = read_bytes(prog / "teams30" / "testu" / (stem + ".t30"));
        EXPECT_EQ(b.size(), sizeof t);
        // The copy is bounded by the smaller size, because the EXPECT above reports a wrong length
        // but does not stop the function.
        std::memcpy(&t, b.data(), std::min(b.size(), sizeof t));
        return t;
    }
};

TEST_F(DraftHandOver, FantasyDraftStartsAChallengeThatTheNextStartShows) {
    std::vector<std::string> runs;
    bool gm_menu = false;
    // Stands in for starting a process: the launcher's choice of program is recorded, then that
    // program's work is done here and its exit status returned.
    const ChildRunner child = [&](const fs::path& program, const std::vector<std::string>&) -> ChildExit {
        runs.push_back(program.filename().string());
        if (program.filename() == "draft") {
            ProgramState d;
            d.program_dir = prog;
            return {true, run_draft_standin(d, DraftChoice::start).ok ? 0 : 1};
        }
        // The name has already been pushed, so a size of 1 means the first start. Its exit status
        // is what makes the launcher run the draft next.
        if (runs.size() == 1) return {true, run_main(click(200, 180))};  // the "Fantasy Draft" button
        // The next start: "GM Set Up" from the menu bar's second title, then
        // "Exit to System".
        return {true, run_main(keys({ESC, RIGHT, ENTER, ESC, UP, ENTER}), [&](ProgramState& s, Program& p) {
                    // Set within the second start and tested after the launcher returns, so a run
                    // that never reaches this point fails too.
                    gm_menu = s.universe->gm_challenge == 1 && menu_in_slot(s, MENU_LEAGUE) == MENU_GM;
                    EXPECT_EQ(p.shell.human_team_count, 0);
                    refresh_menus_for_universe(p.menus, s);
                    EXPECT_FALSE(menu_item_enabled(p.menus, MENU_GM, 1));  // no human team yet
                    EXPECT_FALSE(menu_item_enabled(p.menus, MENU_MAIN, 2));  // no draft in a challenge
                })};
    };
    std::ostringstream out;
    EXPECT_EQ(run_launcher(prog, cd.string(), child, out), 0);
    // The league program has to come back after the draft, and its normal exit has to end the
    // launcher's loop.
    EXPECT_EQ(runs, (std::vector<std::string>{"main", "draft", "main"}));
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(gm_menu);
    EXPECT_NE(std::find(screens.begin(), screens.end(), GM_SETUP_SCREEN), screens.end());
    EXPECT_EQ(read_system().mode, MODE_QUIT);
    // The challenge gets its own copy of records.set, byte for byte, in the universe's directory.
    EXPECT_EQ(read_bytes(prog / "teams30" / "testu" / "records.use"), book);
    for (const char* stem : {"ateam", "bteam"}) {
        const TeamRecord t = team(stem);
        EXPECT_EQ(t.era_class, MANAGER_COMPUTER) << stem;
        EXPECT_EQ(t.manager.name.str(), t.name.str()) << stem;
        EXPECT_EQ(t.manager.best_season[0], 255) << stem;
    }
    // A fresh state is loaded from disk, so these values are known to have been written and not
    // merely held in memory.
    ProgramState after;
    after.program_dir = prog;
    load_system_record(after);
    load_universe(after);
    EXPECT_EQ(after.universe->gm_challenge, 1);
    // "gm " goes in front of the old name and the result is cut to 14 characters: 3 for the prefix
    // and 11 of "Modern Leagues".
    EXPECT_EQ(after.universe->display_name.str(), "gm Modern Leag");
    EXPECT_EQ(after.universe->first_year.get(), 1990u);
}

TEST_F(DraftHandOver, GoingBackWithoutAChallengeLeavesTheUniverseAsItWas) {
    const auto before = read_bytes(prog / "teams30" / "testu" / "testu.m30");
    ProgramState d;
    d.program_dir = prog;
    // Cancelling counts as success: ok stays true and only started tells that no challenge began.
    const DraftOutcome out = run_draft_standin(d, DraftChoice::cancel);
    EXPECT_TRUE(out.ok);
    EXPECT_FALSE(out.started);
    EXPECT_EQ(read_bytes(prog / "teams30" / "testu" / "testu.m30"), before);
    EXPECT_FALSE(fs::exists(prog / "teams30" / "testu" / "records.use"));
    // A challenge is started once: the second start changes nothing.
    ProgramState first;
    first.program_dir = prog;
    EXPECT_TRUE(run_draft_standin(first, DraftChoice::start).started);
    const auto started = read_bytes(prog / "teams30" / "testu" / "testu.m30");
    // The second start gets a new state, so it can learn of the running challenge only from the
    // files.
    ProgramState again;
    again.program_dir = prog;
    const DraftOutcome second = run_draft_standin(again, DraftChoice::start);
    EXPECT_TRUE(second.ok);
    EXPECT_FALSE(second.started);
    EXPECT_EQ(read_bytes(prog / "teams30" / "testu" / "testu.m30"), started);
}

TEST_F(DraftHandOver, AMissingUniverseIsReportedAndNothingIsWritten) {
    // Only the universe's directory is removed; the last check makes sure that the failed start
    // does not create it again.
    fs::remove_all(prog / "teams30" / "testu");
    ProgramState d;
    d.program_dir = prog;
    const DraftOutcome out = run_draft_standin(d, DraftChoice::start);
    EXPECT_FALSE(out.ok);
    EXPECT_NE(out.text.find("could not be read"), std::string::npos);
    EXPECT_FALSE(fs::exists(prog / "teams30" / "testu"));
}

}  // namespace
}  // namespace vb::shell_test
