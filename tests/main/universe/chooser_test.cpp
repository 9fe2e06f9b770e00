/*
 * Exercises the screen that picks a universe from the hard disk or the CD, along with its erase
 * command, its use by the shell and the prompts for changing CDs. The fixture prepares good and
 * bad universe directories, and choose() runs the screen once and returns what its caller would
 * receive. One script given to start() may feed several choose() calls in a row, each using up the
 * events as far as the click that ends it. Other tests skip the screen and call the list, text and
 * erase functions on the shared list held in the program state.
 */
#include "main/universe/chooser.h"

#include <gtest/gtest.h>

#include "generic/files.h"
#include "generic/msgbox.h"
#include "generic/yesno.h"
#include "main/shell/mainmenu.h"
#include "main/shell/screens.h"
#include "main/shell/shell_fixture.h"
#include "main/universe/universe_fixture.h"

namespace vb::shell_test {
namespace {

using universe_test::UniverseScreens;

// Row k of the list, and the buttons below it.
std::vector<InputEvent> row(int k) { return universe_test::chooser_click(k); }
// Takes the same path as row(): list rows and buttons share one numbering, in which row k is
// element k.
std::vector<InputEvent> button(int element) { return universe_test::chooser_click(element); }
// Presses at a fixed point, since the yes/no question is a screen of its own and not one of the
// chooser's elements.
std::vector<InputEvent> yes() { return ShellTest::click(275, 241); }
// The time a message box stays up when nothing is pressed.
std::vector<InputEvent> box_times_out() { return {InputEvent::wait(MESSAGE_BOX_WAIT_MS + 1)}; }
// A key at a CD prompt (a pause after it, as a user's), then the time the
// drive is given.
std::vector<InputEvent> cd_try() { return {InputEvent::key(ENTER), InputEvent::wait(1), InputEvent::wait(6000)}; }

struct Chooser : UniverseScreens {
    // Universes ALPHA ("Alpha League") and TESTU (in use), a directory without
    // a universe file and one whose file has the wrong size.
    void SetUp() override {
        UniverseScreens::SetUp();
        auto a = make_universe("ALPHA");
        a->display_name.set("Alpha League");
        write_universe(a);
        auto t = make_universe("TESTU");
        t->display_name.set("Test Universe");
        write_universe(t);
        fs::create_directories(prog / "teams30" / "bare");
        write_bytes(prog / "teams30" / "short" / "short.m30", std::vector<u8>(100, 0));
    }
    // Builds the list file: a 4-byte count, 250 descriptions of 15 bytes, then the names at 13
    // bytes each. Entry 1 thus has its description at 19 and its name at 3767. The count is passed
    // apart from the entries so that a test can write one that does not match them. A name must
    // fit its 13 bytes, or it runs into the next slot.
    void write_classics(std::int32_t count, const std::vector<std::pair<std::string, std::string>>& entries) {
        std::vector<u8> image(CLASSICS_LIST_BYTES, 0);
        put32(image.data(), static_cast<std::uint32_t>(count));
        for (std::size_t k = 0; k < entries.size(); ++k) {
            std::memcpy(image.data() + 4 + 15 * k, entries[k].first.data(), std::min<std::size_t>(15, entries[k].first.size()));
            std::memcpy(image.data() + 4 + 3750 + 13 * k, entries[k].second.data(), entries[k].second.size());
        }
        write_bytes(cd / "vintage" / "teams30" / "classics.lst", image);
    }
    struct Chosen {
        int result;
        int source;
        std::string name, description;
    };
    Chosen choose() {
        // The marker "before" shows whether the chooser wrote to its output arguments: it must
        // still be there when nothing was chosen.
        Chosen c{0, 0, "before", "before"};
        c.result = choose_universe(state, c.name, c.description, c.source);
        return c;
    }
};

TEST_F(Chooser, TheHardDiskListsOnlyUniversesWithAReadableFile) {
    start({});
    // ALPHA and TESTU count. The directory without a universe file and the one with a 100-byte
    // file are passed over.
    EXPECT_EQ(build_universe_list(state, SOURCE_HARD_DISK), 2);
    const UniverseList& l = universe_list(state);
    EXPECT_EQ(l.description[0].str(), "Alpha League");
    EXPECT_EQ(l.name[0].str(), "ALPHA");
    EXPECT_EQ(l.name[1].str(), "TESTU");
    // Slots past the count are blank, so a click on an empty row finds no name.
    EXPECT_TRUE(l.name[2].empty());
}

TEST_F(Chooser, LoadGivesTheSelectedEntryAndCancelOrNoSelectionGivesNothing) {
    // This feeds four runs: row 0 and load; load alone; row 1 and cancel; the empty row 5 and
    // load.
    start(row(0) + button(UNIVERSE_LOAD_BUTTON) + button(UNIVERSE_LOAD_BUTTON) + row(1) +
          button(UNIVERSE_CANCEL_BUTTON) + row(5) + button(UNIVERSE_LOAD_BUTTON));
    Chosen c = choose();
    EXPECT_EQ(c.result, RESULT_STAY);
    EXPECT_EQ(c.source, SOURCE_HARD_DISK);
    EXPECT_EQ(c.name, "ALPHA");
    EXPECT_EQ(c.description, "Alpha League");
    // Every entry to the screen clears the selection: load alone chooses nothing.
    for (int k = 0; k < 3; ++k) {
        c = choose();
        EXPECT_EQ(c.result, RESULT_STAY);
        EXPECT_EQ(c.source, SOURCE_NONE) << k;
        EXPECT_EQ(c.name, "before") << k;
        EXPECT_EQ(c.description, "before") << k;
    }
    // One entry to screen 42 for each choose(), so no run used up another's clicks.
    EXPECT_EQ(program->screens, (std::vector<int>{42, 42, 42, 42}));
}

TEST_F(Chooser, TheCdListComesFromClassicsLstAndSwitchingSourcesClearsTheSelection) {
    write_classics(2, {{"Classic 1927", "C1927"}, {"Classic 1961", "C1961"}});
    // Three runs: a hard-disk row followed by a switch to the CD, a CD row that is loaded, and a
    // CD row followed by a switch to the hard disk. The first and the last must end with no
    // selection, or row 0 of the wrong list would be loaded.
    start(row(0) + button(UNIVERSE_CD_BUTTON) + button(UNIVERSE_LOAD_BUTTON) +
          button(UNIVERSE_CD_BUTTON) + row(1) + button(UNIVERSE_LOAD_BUTTON) +
          button(UNIVERSE_CD_BUTTON) + row(0) + button(UNIVERSE_HD_BUTTON) + button(UNIVERSE_LOAD_BUTTON));
    EXPECT_EQ(choose().source, SOURCE_NONE);
    Chosen c = choose();
    EXPECT_EQ(c.source, SOURCE_CD);
    EXPECT_EQ(c.name, "C1961");
    EXPECT_EQ(c.description, "Classic 1961");
    EXPECT_EQ(choose().source, SOURCE_NONE);
}

TEST_F(Chooser, TheCdListCountIsKeptWithinTheListAndAMissingListIsEmpty) {
    start({});
    // Has to come before the first write_classics(), while there is still no list to read.
    EXPECT_EQ(build_universe_list(state, SOURCE_CD), 0);
    // A count beyond the table is cut to its 250 entries, and the negative one below is raised to
    // 0, so neither can lead to reads outside the table.
    write_classics(100000, {{"Only", "ONLY"}});
    EXPECT_EQ(build_universe_list(state, SOURCE_CD), UNIVERSE_LIST_SIZE);
    write_classics(-5, {});
    EXPECT_EQ(build_universe_list(state, SOURCE_CD), 0);
    // The copy in the program's own directory stands in for a missing CD list.
    fs::rename(cd / "vintage" / "teams30" / "classics.lst", prog / "teams30" / "classics.lst");
    // The rename took the list off the CD, so this image can be found in the program directory
    // alone. Its count is little-endian, which makes the single byte 1 a count of one.
    write_bytes(prog / "teams30" / "classics.lst", [] {
        std::vector<u8> v(CLASSICS_LIST_BYTES, 0);
        v[0] = 1;
        std::memcpy(v.data() + 4, "Local", 5);
        return v;
    }());
    EXPECT_EQ(build_universe_list(state, SOURCE_CD), 1);
    EXPECT_EQ(universe_list(state).description[0].str(), "Local");
}

TEST_F(Chooser, OnlyTheUniverseInUseIsHighlightedAndOnlyOnTheHardDisk) {
    // The first CD entry has the same name as the universe in use, so a highlight that went by
    // name without looking at the source would show up.
    write_classics(2, {{"Same name", "TESTU"}, {"Other", "OTHER"}});
    start({});
    auto colour_of = [&](int element) {
        TextStyle style{};
        std::string text;
        // Calls the screen's text function directly, without running the screen. It returns the
        // text in capitals, so "Alpha League" comes back as "ALPHA LEAGUE".
        universe_chooser_screen().text(state, element, 0, style, text);
        return std::pair{static_cast<int>(style.colour), text};
    };
    UniverseList& l = universe_list(state);
    // The screen is not running, so the test itself sets the source and first row that the text
    // function relies on.
    l.source = SOURCE_HARD_DISK;
    build_universe_list(state, SOURCE_HARD_DISK);
    l.first = 0;
    EXPECT_EQ(colour_of(0), (std::pair{6, std::string("ALPHA LEAGUE")}));
    EXPECT_EQ(colour_of(1), (std::pair{UNIVERSE_CURRENT_COLOUR, std::string("TEST UNIVERSE")}));
    l.source = SOURCE_CD;
    build_universe_list(state, SOURCE_CD);
    EXPECT_EQ(colour_of(0).first, 6);
}

TEST_F(Chooser, EraseRefusesTheCdAndTheUniverseInUseAndErasesAnotherAfterYes) {
    // Gives ALPHA a second file, so that erasing has to clear the whole directory and not just the
    // universe file.
    write_bytes(prog / "teams30" / "alpha" / "team1.t30", std::vector<u8>(10, 1));
    start(button(UNIVERSE_CD_BUTTON) + button(UNIVERSE_ERASE_BUTTON) + box_times_out() + button(UNIVERSE_HD_BUTTON) +
          row(1) + button(UNIVERSE_ERASE_BUTTON) + box_times_out() + row(0) + button(UNIVERSE_ERASE_BUTTON) + yes() +
          button(UNIVERSE_LOAD_BUTTON));
    const Chosen c = choose();
    // A slash in a recorded box text separates its lines.
    EXPECT_TRUE(box_shown("YOU CANNOT ERASE FROM/THE CD DRIVE."));
    EXPECT_TRUE(box_shown("You can't erase the universe you/are currently using."));
    EXPECT_TRUE(fs::exists(prog / "teams30" / "testu" / "testu.m30"));
    EXPECT_FALSE(fs::exists(prog / "teams30" / "alpha"));
    EXPECT_EQ(universe_list(state).count, 1);
    // The selection went with the erased universe.
    EXPECT_EQ(c.source, SOURCE_NONE);
    // The question was asked once. Both refusals came before it, or YES_NO_SCREEN would appear
    // more often.
    EXPECT_EQ(program->screens, (std::vector<int>{42, YES_NO_SCREEN}));
}

TEST_F(Chooser, EraseTakesOnlyValidNamesAndTheirOwnDirectory) {
    start({});
    // Joined to teams30, ".." would name its parent directory, and a backslash would make a path
    // out of the name. Both must be refused before anything is deleted.
    EXPECT_FALSE(erase_universe_files(state, ".."));
    EXPECT_FALSE(erase_universe_files(state, "a\\b"));
    EXPECT_FALSE(erase_universe_files(state, "nothere"));
    EXPECT_TRUE(fs::exists(prog / "teams30" / "alpha" / "alpha.m30"));
    // The name is in capitals while the directory on disk is in lower case.
    EXPECT_TRUE(erase_universe_files(state, "ALPHA"));
    EXPECT_FALSE(fs::exists(prog / "teams30" / "alpha"));
}

TEST_F(Chooser, AMenuCommandEndsTheChooserWithNothingChosen) {
    // Row 0 is selected first, to show that leaving by the menu drops even a valid selection.
    start(row(0) + keys({572, ESC, UP, ENTER}));
    const Chosen c = choose();
    EXPECT_EQ(c.result, 6);
    EXPECT_EQ(c.source, SOURCE_NONE);
    EXPECT_EQ(c.name, "before");
}

TEST_F(Chooser, HelpAndTheFunctionKeysKeepIt) {
    // F5, F6 and F10 do nothing here (no help viewer either).
    start(row(0) + keys({575, 576, RESULT_HELP, ESC, UP, ENTER}));
    const Chosen c = choose();
    EXPECT_EQ(c.result, 6);
    EXPECT_EQ(c.source, SOURCE_NONE);
    EXPECT_EQ(program->screens, std::vector<int>{UNIVERSE_CHOOSER_SCREEN});
}

TEST_F(Chooser, OnlyTheFirst250ReadableUniversesAreListed) {
    // Together with ALPHA and TESTU this makes 253 universes. Sorted, those two take indexes 0 and
    // 1 and U000 takes index 2, so the last index, 249, holds U247. The zero padding keeps the
    // order of names the same as that of numbers.
    for (int k = 0; k < 251; ++k) {
        char n[8];
        std::snprintf(n, sizeof n, "U%03d", k);
        write_universe(make_universe(n));
    }
    start({});
    EXPECT_EQ(build_universe_list(state, SOURCE_HARD_DISK), UNIVERSE_LIST_SIZE);
    EXPECT_EQ(universe_list(state).name[0].str(), "ALPHA");
    EXPECT_EQ(universe_list(state).name[249].str(), "U247");
}

TEST_F(Chooser, TheShellSwitchesToAUniverseChosenFromTheHardDisk) {
    start(row(0) + button(UNIVERSE_LOAD_BUTTON));
    // The shell reaches the chooser through this hook, so it must be set before switch_universe()
    // runs.
    program->shell.choose_universe = choose_universe_for_shell;
    EXPECT_EQ(switch_universe(state, false), RESULT_STAY);
    // The saved choice and the loaded universe have to change together.
    EXPECT_EQ(state.system->current_universe.str(), "ALPHA");
    EXPECT_EQ(state.universe->directory.str(), "ALPHA");
}

TEST_F(Chooser, TheOtherCdPromptCancelsWithEscAndAcceptsTheThirdTry) {
    // (The start-up takes the script's first step.)
    start(std::vector<InputEvent>{InputEvent::wait(1), InputEvent::key(ESC), InputEvent::wait(1)} + cd_try() + cd_try() + cd_try() + cd_try() + cd_try() + cd_try());
    int checks = 0;
    // ESC comes before the first try, so the drive is not checked at all and the counter stays at
    // 0 for the next call.
    EXPECT_EQ(wait_for_other_cd_with(state, [&] { return ++checks == 99; }), 0);
    EXPECT_EQ(checks, 0);
    EXPECT_EQ(wait_for_other_cd_with(state, [&] { return ++checks == 3; }), 1);
    EXPECT_EQ(checks, 3);
    checks = 0;
    // This check would succeed at the fourth try, but the prompt gives up after three and returns
    // 0. The counter is reset above because the previous call left it at 3.
    EXPECT_EQ(wait_for_other_cd_with(state, [&] { return ++checks > 3; }), 0);
    EXPECT_EQ(checks, 3);
    EXPECT_TRUE(box_shown("INSERT THE ZEMO3 CD/INTO THE CD DRIVE AND PRESS ENTER/PRESS ESC TO CANCEL"));
    EXPECT_TRUE(box_shown("PLEASE WAIT -- LOADING CD"));
}

TEST_F(Chooser, TheGameCdPromptRepeatsWhileTheOtherCdIsThere) {
    start(std::vector<InputEvent>{InputEvent::wait(1)} + cd_try() + cd_try() + cd_try());
    int checks = 0;
    // Here true means that the other CD is still in the drive. The first two checks say so and
    // repeat the prompt; the third ends it.
    wait_for_game_cd_with(state, [&] { return ++checks < 3; });
    EXPECT_EQ(checks, 3);
    EXPECT_TRUE(box_shown("INSERT THE VINTAGE BASEBALL CD/INTO THE CD DRIVE AND PRESS ENTER"));
}

}  // namespace
}  // namespace vb::shell_test
