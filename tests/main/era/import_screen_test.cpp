// Screen 66: the drives, the directory browser and IMPORT.
#include "main/era/import_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "generic/elements.h"
#include "generic/files.h"
#include "main/era/import_files.h"
#include "main/manager/layout.h"
#include "main/shell/mainmenu.h"
#include "main/shell/shell_fixture.h"

namespace vb::shell_test {
namespace {

// A fixture drive C:: DATA\ with a team file, a team file of the wrong size,
// a statistics export and a text file, EMPTY\ and a text file at the root.
struct ImportScreenTest : ShellTest {
    fs::path drive;
    void SetUp() override {
        ShellTest::SetUp();
        drive = root / "drivec";
        fs::create_directories(drive / "data");
        fs::create_directories(drive / "EMPTY");
        auto t = std::make_unique<TeamRecord>();
        make_new_team(*t);
        t->name.set("FIXTURES");
        write_bytes(drive / "data" / "team.t30", t.get(), sizeof *t);
        write_bytes(drive / "data" / "BAD.T30", std::vector<u8>(100, 1));
        const std::string stats = "EXPORT\n" + std::string(STATS_HEADER_LINE) + "\n";
        write_bytes(drive / "data" / "STATS.TXT", stats.data(), stats.size());
        write_bytes(drive / "data" / "README.TXT", "hello\n", 6);
        write_bytes(drive / "notes.txt", "hello\n", 6);
        settings("C: " + drive.string() + "\nD: " + (root / "missing").string() + "\n");
    }
    void settings(const std::string& text) { write_bytes(prog / "drives.cfg", text.data(), text.size()); }
    static std::vector<InputEvent> on(int e) {
        int x = 0, y = 0;
        EXPECT_TRUE(element_centre(import_screen(), e, x, y)) << e;
        return click(x, y);
    }
    static std::vector<InputEvent> box_times_out() { return {InputEvent::wait(2001)}; }
    static std::vector<InputEvent> leave() { return keys({ESC, UP, ENTER}); }
    std::string text(int e) {
        TextStyle style{};
        std::string t;
        import_screen().text(state, e, 0, style, t);
        return t;
    }
};

TEST_F(ImportScreenTest, DrivesAreTheSettingsDirectoriesThatCanBeWritten) {
    start({});
    fs::create_directories(root / "readonly");
    fs::permissions(root / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
    settings("# drives\nC: " + drive.string() + "\nd:" + (root / "missing").string() + "\n E: " +
             (root / "readonly").string() + "\n");
    probe_import_drives(state);
    const ImportScreen& s = import_screen_state(state);
    const bool root_user = ::geteuid() == 0;
    EXPECT_EQ(s.available, (std::array<bool, 3>{true, false, root_user}));
    EXPECT_EQ(text(IMPORT_DRIVE_C), "C:");
    EXPECT_EQ(text(IMPORT_DRIVE_C + 1), "");
    EXPECT_EQ(text(IMPORT_BUTTON), "IMPORT");
    // Without a line for C: it is the home directory.
    settings("D: " + drive.string() + "\n");
    const auto dirs = import_drive_directories(state);
    EXPECT_EQ(dirs[1], drive);
    if (const char* home = std::getenv("HOME")) {
        EXPECT_EQ(dirs[0], fs::path(home));
    }
}

TEST_F(ImportScreenTest, TheBrowserListsDirectoriesAndImportableFilesAndDropsEmptyOnes) {
    start({});
    probe_import_drives(state);
    ImportScreen& s = import_screen_state(state);
    s.drive = 2;
    EXPECT_EQ(scan_import_directory(state, -1), 2);
    EXPECT_EQ(s.entries, (std::vector<std::string>{"C:\\EMPTY\\", "C:\\DATA\\"}));
    EXPECT_EQ(scan_import_directory(state, 0), 1);  // the empty directory goes
    EXPECT_EQ(scan_import_directory(state, 0), 3);
    EXPECT_EQ(s.entries, (std::vector<std::string>{"C:\\DATA\\BAD.T30", "C:\\DATA\\STATS.TXT", "C:\\DATA\\TEAM.T30"}));
    EXPECT_EQ(text(2), "C:\\DATA\\TEAM.T30");
    EXPECT_EQ(import_entry_path(s, s.entries[2]), drive / "data" / "team.t30");
    EXPECT_EQ(classify_import_file(import_entry_path(s, s.entries[2])), IMPORT_TEAM);
    // A drive chosen again starts from its root.
    EXPECT_EQ(scan_import_directory(state, -1), 2);
}

TEST_F(ImportScreenTest, TheListIsBoundedInEntriesAndInTheirLength) {
    // 705 team names in one directory, and two files eight directories
    // down: one whose entry takes all 79 characters, one whose entry would
    // take 80.
    fs::create_directories(drive / "many");
    for (int k = 0; k < 705; ++k) write_bytes(drive / "many" / ("F" + std::to_string(1000 + k) + ".T30"), "", 0);
    fs::path deep = drive / "deep";
    for (int k = 0; k < 7; ++k) deep /= "DDDDDDDD";
    fs::create_directories(deep);
    write_bytes(deep / "ABCD.T30", "", 0);
    write_bytes(deep / "ABCDE.T30", "", 0);
    start({});
    probe_import_drives(state);
    ImportScreen& s = import_screen_state(state);
    s.drive = 2;
    s.entries = {"C:\\MANY\\"};
    EXPECT_EQ(scan_import_directory(state, 0), IMPORT_ENTRY_LIMIT);
    EXPECT_EQ(s.entries.back(), "C:\\MANY\\F1699.T30");
    s.entries = {"C:\\DEEP\\"};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(scan_import_directory(state, 0), 1) << k;
    EXPECT_EQ(s.entries[0].size(), 71u);
    EXPECT_EQ(scan_import_directory(state, 0), 1);
    EXPECT_EQ(s.entries[0].size(), IMPORT_ENTRY_TEXT_LIMIT);
    EXPECT_EQ(s.entries[0].substr(71), "ABCD.T30");
}

TEST_F(ImportScreenTest, ImportStatsReachesTheScreenImportsATeamAndSaysSoOnlyOnSuccess) {
    // The main menu's Utilities: Import Stats; drive C:, EMPTY (which goes),
    // DATA, its team file, IMPORT; the statistics export, IMPORT (the
    // importer says why it did not import); BAD.T30 (not importable: it
    // goes); D: (not there) does nothing; then Exit to System.
    start(keys({ESC, RIGHT, RIGHT, RIGHT, RIGHT, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, ENTER}) + on(IMPORT_DRIVE_C) +
          on(0) + on(0) + on(2) + on(IMPORT_BUTTON) + box_times_out() + on(1) + on(IMPORT_BUTTON) + box_times_out() +
          on(0) + on(IMPORT_DRIVE_C + 1) + leave());
    state.universe->team_pool[0].set("0");
    run_main_menu(state);
    const auto& seen = program->screens;
    EXPECT_NE(std::find(seen.begin(), seen.end(), IMPORT_SCREEN), seen.end());
    EXPECT_EQ(program->boxes,
              (std::vector<std::string>{"/IMPORTING COMPLETE",
                                        "THE STATISTICS FILE HOLDS/NO PLAYERS TO IMPORT./NOTHING WAS IMPORTED."}));
    EXPECT_EQ(state.system->mode, MODE_QUIT);
    // The team went into the pool's first free slot under a stem of its own.
    const auto t = read_bytes(prog / "teams30" / "testu" / "1.t30");
    ASSERT_EQ(t.size(), sizeof(TeamRecord));
    TeamRecord team;
    std::memcpy(&team, t.data(), sizeof team);
    EXPECT_EQ(team.name.str(), "FIXTURES");
    EXPECT_EQ(team.era_class, 6);
    // Leaving the screen let its list go.
    EXPECT_TRUE(import_screen_state(state).entries.empty());
}

TEST_F(ImportScreenTest, TheOptCommandsKeepTheScreenAndAMenuCommandLeavesIt) {
    // Drive C:, then F5 (print) and F6 (select team), which keep the screen;
    // Exit to System from the menu bar leaves it with its code.
    start(on(IMPORT_DRIVE_C) + keys({575, 576}) + leave());
    EXPECT_EQ(run_utilities_command(state, 6), 6);
    EXPECT_EQ(std::count(program->screens.begin(), program->screens.end(), IMPORT_SCREEN), 1);
    EXPECT_TRUE(program->boxes.empty());
    EXPECT_TRUE(import_screen_state(state).entries.empty());
}

}  // namespace
}  // namespace vb::shell_test
