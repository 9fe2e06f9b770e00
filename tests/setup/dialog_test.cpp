/*
 * Feeds markup strings and queued keys to DialogKit on a headless text page and checks what comes
 * out: the cells drawn, the state in kit.dialog and the bound buffers. A dialog test binds its
 * text or number fields first, calls render_markup, queues keys and then calls run_dialog,
 * directly where single return values matter and through run_to_end otherwise. Lists are bound
 * after rendering, once the markup has set the scroll area. The text builders supply the longer
 * markup, and their field numbers are what the tests later read from kit.dialog.chosen.
 */
#include "setup/dialog.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "golden.h"

namespace vb {
namespace {

using namespace textkeys;

const std::string kName = "Test Audio Device";

// FDnn opens field nn and MDnn names the field that Down goes to; the last field names itself, so
// the focus stops there instead of wrapping. ES03 makes field 3 the one Escape moves to.
std::string options_text() {
    return "[ES03][CJ][TT]" + kName + "[ET]\n" +
           "[LJ][FD01][MD02][MU01][BT57] `Attempt to configure sound driver automatically         \n"
           "[LJ][FD02][MD03][MU01][BT57] `Skip auto-detection and configure sound driver manually \n"
           "[LJ][FD03][MD04][MU02][BT57] `Select a different sound driver                         \n"
           "[LJ][FD04][MD04][MU03][BT57] `Help                                                    ";
}

// Fields 1 to 9 stand for the IRQs in the order listed, so a field number is not an IRQ number:
// field 5 is IRQ 9. Field 10 is the way back, and ES10 sends Escape there.
std::string irq_text() {
    return "[ES10][CJ][TT]" + kName + "[ET]\n" +
           "[LJ] Select IRQ: [FD01][MD02][MU01][BT03] `3\n"
           "[LJ]             [FD02][MD03][MU01][BT03] `4\n"
           "[LJ]             [FD03][MD04][MU02][BT03] `5\n"
           "[LJ]             [FD04][MD05][MU03][BT03] `7\n"
           "[LJ]             [FD05][MD06][MU04][BT05] `9/2\n"
           "[LJ]             [FD06][MD07][MU05][BT04] `10\n"
           "[LJ]             [FD07][MD08][MU06][BT04] `11\n"
           "[LJ]             [FD08][MD09][MU07][BT04] `12\n"
           "[LJ]             [FD09][MD10][MU08][BT04] `15\n\n"
           "[CJ][FD10][MD10][MU09][BT25] `Return to Previous Menu";
}

std::string dma_pairs_text() {
    return "[CJ][TT]" + kName + "[ET]\n" +
           "[ES07]"
           "[LJ] DMA channel configuration:  [FD01][MD02][MU01][BT03] `5\n"
           "[LJ]                             [FD02][MD03][MU01][BT03] `6\n"
           "[LJ]                             [FD03][MD04][MU02][BT03] `7\n"
           "[LJ]                            [FD04][MD05][MU03][BT05] `5/6\n"
           "[LJ]                            [FD05][MD06][MU04][BT05] `6/7\n"
           "[LJ]                            [FD06][MD07][MU05][BT05] `5/7\n\n"
           "[CJ][FD07][MD07][MU06][BT45]           `Return to Previous Menu           ";
}

// Field 1 is a required, upper-cased hexadecimal text of four characters. Both Down and Enter lead
// from it to field 2, so Enter in the text does not end the dialog.
std::string io_text() {
    return "[ES03][CJ][TT]" + kName + "[ET]\n" +
           "[LJ][FD01][NN][UC][HX][MD02][CR02]`I/O Address: [CH04]____H\n\n"
           "[CJ][FD02][BT10] `Continue         [FD03][MU01][BT25] `Return to Previous Menu ";
}

std::string driver_list_text(const std::string& title) {
    std::string t = "[ES02]" + std::string(9, '\n');
    // Builds one border row of 75 cells when n is 69: three frame characters, the wide run and a
    // run of 3. The codes are passed as unsigned char because they lie above 0x7F.
    auto line = [&t](unsigned char a, unsigned char fill, int n, unsigned char b, unsigned char fill2, unsigned char c) {
        t.push_back(static_cast<char>(a));
        t.append(static_cast<std::size_t>(n), static_cast<char>(fill));
        t.push_back(static_cast<char>(b));
        t.append(3, static_cast<char>(fill2));
        t.push_back(static_cast<char>(c));
        t.push_back('\n');
    };
    line(0xDA, 0xC4, 69, 0xC2, 0xC4, 0xBF);
    // Centres the title in the wide column. "Digital audio drivers" has 21 characters, so 23
    // blanks go before it. Titles must stay within 67 characters, since the resize below cuts or
    // pads to that width.
    const int before = (68 - static_cast<int>(title.size())) / 2;
    std::string centred = std::string(static_cast<std::size_t>(before), ' ') + title;
    centred.resize(67, ' ');
    // The tags take no cells, so 67 characters and two blanks fill the 69 between the frame lines.
    // Each hex escape is followed by a character that is not a hex digit, which would otherwise be
    // read as part of the escape.
    t += "\xB3[SH]" + centred + "[EH]  \xB3 \x18 \xB3\n";
    line(0xC3, 0xC4, 69, 0xC5, 0xC4, 0xB4);
    // Five list rows, the height the scroll area is later expected to have. The narrow column
    // beside them closes the up-arrow part at row 4 and holds the down arrow in row 5.
    for (int r = 1; r <= 5; ++r) {
        t += "\xB3" + std::string(69, ' ');
        if (r <= 3) t += "\xB3   \xB3\n";
        else if (r == 4) t += "\xC3\xC4\xC4\xC4\xB4\n";
        else t += "\xB3 \x19 \xB3\n";
    }
    line(0xC0, 0xC4, 69, 0xC1, 0xC4, 0xD9);
    t += "[CJ][FD01][BT08] `Select                          [FD02][BT25] `Return to Previous Menu";
    return t;
}

// The members are built in declaration order: kit refers to page and dialogs refers to kit, so
// this order must stay.
struct DialogTest : ::testing::Test {
    HeadlessTextPage page;
    WindowKit kit{page};
    DialogKit dialogs{kit};

    void SetUp() override {
        // tzset reads TZ, so the variable is set first. With the zone and the clock fixed, nothing
        // drawn from the time can differ between runs or machines.
        setenv("TZ", "UTC", 1);
        tzset();
        kit.clock_source = [] { return std::time_t{1700000000}; };
        kit.init_window_kit();
    }
    // Runs the dialog as its callers do: again while it returns above 0.
    int run_to_end(int focus = 1) {
        kit.dialog.focused = focus;
        int result = 0;
        // The limit turns a dialog that keeps returning above 0 into a test failure instead of an
        // endless loop. The last result is still above 0 then, so a caller expecting 0 fails too.
        for (int calls = 0; calls < 1000; ++calls)
            if ((result = dialogs.run_dialog()) <= 0) return result;
        ADD_FAILURE() << "the dialog did not end";
        return result;
    }
    // Adds to the keys already waiting. Extended keys such as the arrows take two entries, a 0 and
    // then the key's code; Enter, Tab and Escape take one.
    void keys(std::initializer_list<int> list) { page.type(std::vector<int>(list)); }
};

TEST_F(DialogTest, TheSoundDialogsMatchTheirGoldenPages) {
    char io[8] = "220";
    static const char* const kDrivers[] = {"First digital device", "Second digital device", "Third digital device"};
    struct Case {
        const char* golden;
        std::string text;
        int style, x, y;
    };
    const Case cases[] = {
        {"driver_options", options_text(), STYLE_BLUE, -1, -1},
        {"irq", irq_text(), STYLE_BLUE, -1, -1},
        {"dma_pairs", dma_pairs_text(), STYLE_BLUE, -1, -1},
        {"io_address", io_text(), STYLE_BLUE, -1, -1},
        {"driver_list", driver_list_text("Digital audio drivers"), STYLE_BLUE_NO_EXTRA_ROW, -1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        kit.init_window_kit();
        // Only the io_address case has a text in field 1; it shows the "220" bound here. The
        // binding must come before render_markup, which draws the value.
        dialogs.bind_text(1, io, sizeof io);
        ASSERT_TRUE(dialogs.render_markup(c.x, c.y, c.text, c.style));
        // Among these cases the style marks the driver list, the only one with rows to fill in
        // after the frame is drawn.
        if (c.style == STYLE_BLUE_NO_EXTRA_ROW) {
            dialogs.bind_list(kDrivers, 3);
            dialogs.draw_scroll_list();
        }
        testing_grid::expect_golden(page, c.golden);
        kit.close_window();
        // Clears fields and bindings, so that the next case starts with nothing left from this
        // dialog.
        kit.dialog = DialogState{};
    }
}

TEST_F(DialogTest, TheErrorBoxShowsItsMessageOverTheDialogAndGivesItBack) {
    char io[8] = "";
    dialogs.bind_text(1, io, sizeof io);
    ASSERT_TRUE(dialogs.render_markup(-1, -1, io_text(), STYLE_BLUE));
    std::string shown;
    bool golden_taken = false;
    // Called before a key is taken, while the error box is still on the page; by the time
    // run_to_end returns the box is gone. golden_taken keeps the comparison to the first sighting,
    // as later key reads may find the same text.
    page.before_key = [&](const TextPage& p) {
        for (int r = 0; r < TextPage::kRows; ++r) {
            const std::string row = p.text_at(0, r, 80);
            if (row.find("Value must be entered") != std::string::npos && !golden_taken) {
                shown = row;
                golden_taken = true;
                testing_grid::expect_golden(p, "error_box");
            }
        }
    };
    // Enter moves to Continue, Enter chooses it: the empty required field
    // takes the focus and the box says so; "2" closes the box and is typed.
    keys({ENTER, ENTER, '2', '2', '0', ENTER, ENTER});
    EXPECT_EQ(run_to_end(), 0);
    EXPECT_NE(shown.find("Value must be entered"), std::string::npos);
    EXPECT_EQ(std::string(io), "220");
    EXPECT_EQ(parse_number_in_base(io, 16), 0x220);
    EXPECT_EQ(kit.dialog.chosen, 2);
    EXPECT_EQ(kit.open_windows(), 1);  // the box is closed, the dialog's window stays
    // No saved state may be left over once the box has handed the dialog back.
    EXPECT_EQ(kit.saved_dialog_states(), 0);
}

TEST_F(DialogTest, ScriptedKeysOnTheIrqDialogSelectIrqNine) {
    // Three ways from field 1 to field 5: the hot key of "9/2", four times Down, or five Tabs to
    // field 6 and one Shift-Tab back. Enter then chooses.
    const struct {
        const char* name;
        std::vector<int> keys;
    } scripts[] = {
        {"hot key", {'9', ENTER}},
        {"arrows", {0, DOWN, 0, DOWN, 0, DOWN, 0, DOWN, ENTER}},
        {"tab and back", {TAB, TAB, TAB, TAB, TAB, 0, SHIFT_TAB, ENTER}},
    };
    // Indexed by field number, with entry 0 unused. Field 10, the return button, has no entry, so
    // the range assertions on chosen must come before the lookup.
    constexpr int kIrqOf[] = {0, 3, 4, 5, 7, 9, 10, 11, 12, 15};
    for (const auto& s : scripts) {
        SCOPED_TRACE(s.name);
        kit.init_window_kit();
        ASSERT_TRUE(dialogs.render_markup(-1, -1, irq_text(), STYLE_BLUE));
        page.type(s.keys);
        ASSERT_EQ(run_to_end(), 0);
        ASSERT_GE(kit.dialog.chosen, 1);
        ASSERT_LE(kit.dialog.chosen, 9);
        EXPECT_EQ(kIrqOf[kit.dialog.chosen], 9);
        // Shows that '9' only moved the focus: had it ended the dialog, Enter would still be
        // waiting.
        EXPECT_EQ(page.keys_left(), 0u);
        kit.close_window();
    }
}

TEST_F(DialogTest, EscapeMovesToTheEscapeFieldThenLeaves) {
    ASSERT_TRUE(dialogs.render_markup(-1, -1, options_text(), STYLE_BLUE));
    keys({ESCAPE});
    kit.dialog.focused = 1;
    // run_to_end would swallow these values. Escape away from the escape field moves the focus and
    // returns 2, the next call returns 1 without needing a key, and Escape on the field itself
    // returns -1.
    EXPECT_EQ(dialogs.run_dialog(), 2);
    EXPECT_EQ(kit.dialog.focused, 3);
    EXPECT_EQ(dialogs.run_dialog(), 1);  // the move was told: nothing more
    keys({ESCAPE});
    EXPECT_EQ(dialogs.run_dialog(), -1);
    EXPECT_EQ(page.keys_left(), 0u);
}

TEST_F(DialogTest, ANumberFieldTakesDigitsOnlyAndIsReadBackAtTheEnd) {
    std::int32_t value = 7;
    dialogs.bind_number(1, &value);
    ASSERT_TRUE(dialogs.render_markup(-1, -1, "[LJ][FD01]Count: [NU03]___\n[CJ][FD02][BT04] `OK ", STYLE_BLUE));
    const DialogField& f = kit.dialog.fields[1];
    ASSERT_EQ(f.kind, FIELD_NUMBER);
    EXPECT_EQ(page.text_at(f.input_start, f.row, 3), "7  ");
    keys({'A'});
    page.before_key = [&](const TextPage& p) {
        // One key read means that 'A' has been handled and the next key has not, so the field must
        // still show the 7.
        if (page.keys_read() == 1) {
            EXPECT_EQ(p.text_at(f.input_start, f.row, 3), "7  ") << "A was taken";
        }
    };
    // Home returns to the 7, which '1' overwrites because insert mode is off; '2' fills the next
    // cell, giving 12. The first Enter moves to OK and the second chooses it.
    keys({0, HOME, '1', '2', ENTER, ENTER});
    EXPECT_EQ(run_to_end(), 0);
    EXPECT_EQ(value, 12);

    // A blank field keeps the old value.
    value = 5;
    kit.close_window();
    dialogs.bind_number(1, &value);
    std::int32_t none = -1;
    // The later binding of field 1 is the one checked. Here -1 goes with a blank field, and Tab
    // leaves it untouched, so -1 must come back and not 0.
    dialogs.bind_number(1, &none);
    ASSERT_TRUE(dialogs.render_markup(-1, -1, "[LJ][FD01]Count: [NU03]___\n[CJ][FD02][BT04] `OK ", STYLE_BLUE));
    keys({TAB, ENTER});
    EXPECT_EQ(run_to_end(), 0);
    EXPECT_EQ(none, -1);
}

TEST_F(DialogTest, TheMarkupDefinesItsFields) {
    ASSERT_TRUE(dialogs.render_markup(10, 5, "[CJ][FD01][BT04] `OK ", STYLE_NO_WINDOW));
    const DialogField& ok = kit.dialog.fields[1];
    EXPECT_TRUE(ok.defined);
    EXPECT_EQ(ok.kind, FIELD_BUTTON);
    // end is the last cell of the field, not one past it. The backquote takes no cell; it makes
    // the O after it the hot key.
    EXPECT_EQ(ok.end - ok.start + 1, 4);
    EXPECT_EQ(ok.hot_key, 'O');
    EXPECT_EQ(page.text_at(ok.start, ok.row, 4), " OK ");

    char buffer[8] = "";
    dialogs.bind_text(1, buffer, sizeof buffer);
    ASSERT_TRUE(dialogs.render_markup(10, 5, "[LJ][FD01][NN][UC][HX][MD02][CR02]`I/O Address: [CH04]____H", STYLE_NO_WINDOW));
    const DialogField& io = kit.dialog.fields[1];
    EXPECT_EQ(io.kind, FIELD_TEXT);
    EXPECT_EQ(io.length, 4);
    EXPECT_EQ(io.flags, FIELD_REQUIRED | FIELD_UPPER | FIELD_HEX);
    EXPECT_EQ(io.hot_key, 'I');
    EXPECT_EQ(io.down, 2);
    EXPECT_EQ(io.enter, 2);
    // "I/O Address: " is 13 cells long and starts at column 10, so input begins at column 23. The
    // four underscores are drawn as blanks, which gives the 18 cells compared below.
    EXPECT_EQ(io.input_start, 10 + 13);
    EXPECT_EQ(page.text_at(10, 5, 18), "I/O Address:     H");
    EXPECT_EQ(page.attr_at(io.input_start, 5), kit.scheme().d);

    // An unknown tag prints nothing.
    ASSERT_TRUE(dialogs.render_markup(10, 7, "a[QQ12]b[ZZ]c", STYLE_NO_WINDOW));
    EXPECT_EQ(page.text_at(10, 7, 3), "abc");
}

TEST_F(DialogTest, TextsAndFieldsOutsideTheFormatAreRefused) {
    const auto desktop = page.bytes();
    std::string long_text;
    for (int i = 0; i < 33; ++i) long_text += "line\n";
    // A refused text must leave no trace: no window is opened and the page keeps its bytes.
    EXPECT_FALSE(dialogs.render_markup(-1, -1, long_text, STYLE_BLUE));
    EXPECT_EQ(kit.open_windows(), 0);
    EXPECT_EQ(page.bytes(), desktop);

    char small[3] = "";
    // Field numbers run from 1 to 63, so the values just outside both ends are tried.
    EXPECT_FALSE(dialogs.bind_text(64, small, sizeof small));
    EXPECT_FALSE(dialogs.bind_text(0, small, sizeof small));
    ASSERT_TRUE(dialogs.bind_text(1, small, sizeof small));
    // Field 64 and targets past 63 are no fields; a buffer of 3 bytes takes 2 characters.
    ASSERT_TRUE(dialogs.render_markup(-1, -1, "[FD64][BT04] X \n[FD01][MD99][CH06]______\n[FD02][BT04] `OK ", STYLE_BLUE));
    EXPECT_FALSE(kit.dialog.fields[64 - 1].defined);
    EXPECT_EQ(kit.dialog.fields[1].down, 0);
    // The markup allows six characters, but the buffer has room for two and the terminator, so C
    // and D are dropped.
    keys({'A', 'B', 'C', 'D', TAB, ENTER});
    EXPECT_EQ(run_to_end(), 0);
    EXPECT_EQ(std::string(small), "AB");

    static const char* items[60];
    for (auto& item : items) item = "entry";
    // The count and the positions lie past what a list holds. The count is held to kMaxListEntries
    // and the selection to the last entry kept.
    dialogs.bind_list(items, 60, 70, 80);
    EXPECT_EQ(kit.dialog.item_count, kMaxListEntries);
    EXPECT_EQ(kit.dialog.selected, kMaxListEntries - 1);
}

TEST_F(DialogTest, TheDriverListMovesItsSelectionAndTellsTheCaller) {
    static const char* const kDrivers[] = {"One", "Two", "Three", "Four", "Five", "Six", "Seven"};
    ASSERT_TRUE(dialogs.render_markup(-1, 3, driver_list_text("Drivers"), STYLE_BLUE_NO_EXTRA_ROW));
    ASSERT_TRUE(kit.dialog.scroll);
    EXPECT_EQ(kit.dialog.scroll_area.right - kit.dialog.scroll_area.left + 1, 69);
    EXPECT_EQ(kit.dialog.scroll_area.bottom - kit.dialog.scroll_area.top + 1, 5);
    dialogs.bind_list(kDrivers, 7);
    dialogs.draw_scroll_list();
    const CellRect area = kit.dialog.scroll_area;
    kit.dialog.focused = 1;
    keys({0, DOWN});
    // A move of the selection returns 2 so that the caller can react, while the focus stays on
    // Select. The following call returns 1 without using a key.
    EXPECT_EQ(dialogs.run_dialog(), 2);
    EXPECT_EQ(kit.dialog.selected, 1);
    EXPECT_EQ(kit.dialog.focused, 1);
    EXPECT_EQ(dialogs.run_dialog(), 1);
    EXPECT_EQ(page.attr_at(area.left, area.top + 1), kit.scheme().g);
    keys({0, END});
    EXPECT_EQ(dialogs.run_dialog(), 2);
    EXPECT_EQ(kit.dialog.selected, 6);
    // Five rows are visible, so with entry 6 selected in the bottom row the top entry is 6 - 4 =
    // 2.
    EXPECT_EQ(kit.dialog.top, 2);
    EXPECT_EQ(page.text_at(area.left, area.top + 4, 5), "Seven");
    keys({0, DOWN});  // at the end: no move
    keys({0, PGUP, ENTER});
    // This 1 still belongs to the End move. The next call passes over the Down that has no effect
    // and handles Page Up, which goes back five entries, from 6 to 1.
    EXPECT_EQ(dialogs.run_dialog(), 1);
    EXPECT_EQ(dialogs.run_dialog(), 2);
    EXPECT_EQ(kit.dialog.selected, 1);
    EXPECT_EQ(dialogs.run_dialog(), 1);
    EXPECT_EQ(dialogs.run_dialog(), 0);
    EXPECT_EQ(kit.dialog.chosen, 1);
}

TEST_F(DialogTest, RadioGroupsEndTheDialogWhenEachHasAChoice) {
    // DS gives a group number and its first and last field. There are no move tags here, so Right
    // and Down must find their fields without them.
    ASSERT_TRUE(dialogs.render_markup(-1, -1,
                                      "[DS01,01,02][DS02,03,04][LJ][FD01][BT03] A [FD02][BT03] B \n"
                                      "[LJ][FD03][BT03] C [FD04][BT03] D ",
                                      STYLE_BLUE));
    EXPECT_EQ(kit.dialog.groups, 2);
    // Enter on A, Right to B and Enter (B replaces A), Down to D and Enter.
    keys({ENTER, 0, RIGHT, ENTER, 0, DOWN, ENTER});
    EXPECT_EQ(run_to_end(), 0);
    // selection is indexed by group and holds a field number, not a position within the group: D
    // is 4, not 2.
    EXPECT_EQ(kit.dialog.selection[1], 2);
    EXPECT_EQ(kit.dialog.selection[2], 4);
    EXPECT_EQ(kit.dialog.chosen, 4);
    const DialogField& a = kit.dialog.fields[1];
    const DialogField& b = kit.dialog.fields[2];
    EXPECT_EQ(page.attr_at(a.start, a.row), kit.scheme().interior);
    EXPECT_EQ(page.attr_at(b.start, b.row), kit.scheme().h);
}

TEST_F(DialogTest, InsertModeMovesTheTextAndRefusesAFullField) {
    char text[8] = "ACD";
    dialogs.bind_text(1, text, sizeof text);
    ASSERT_TRUE(dialogs.render_markup(-1, -1, "[LJ][FD01][UC]Name: [CH04]____\n[CJ][FD02][BT04] `OK ", STYLE_BLUE));
    // Home, Right, Insert on, "b" (upper-cased) goes between A and C; the field is full then.
    keys({0, HOME, 0, RIGHT, 0, INSERT, 'b', 'x', 0, INSERT, 0, END, 8, TAB, ENTER});
    EXPECT_EQ(run_to_end(), 0);
    EXPECT_FALSE(kit.insert_mode);
    EXPECT_EQ(std::string(text), "ABC");
    EXPECT_EQ(page.cursor_shape_start(), 0);
}

TEST(ParseNumberInBase, ReadsDigitsOfItsBase) {
    const struct {
        const char* text;
        int base;
        std::int32_t value;
        int stop;
    } cases[] = {
        {"220", 16, 0x220, 3}, {"  3e8h", 16, 0x3E8, 5}, {"-12x", 10, -12, 3}, {"--7", 10, 7, 3},
        {"9A", 10, 9, 1},      {"", 10, 0, 0},           {"fF", 16, 255, 2},  {"12", 2, 1, 1},
    };
    for (const auto& c : cases) {
        const char* end = nullptr;
        EXPECT_EQ(parse_number_in_base(c.text, c.base, &end), c.value) << c.text;
        EXPECT_EQ(end - c.text, c.stop) << c.text;
    }
}

TEST_F(DialogTest, TheMemoIsLoadedAndSavedInRowsOfItsWidth) {
    // The process id keeps test runs going on at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("vb_memo_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before it is loaded.
        std::ofstream(dir / "in.txt") << "abc\n\tde\nlonger than ten\n";
    }
    ASSERT_TRUE(dialogs.load_memo_file((dir / "in.txt").string(), 10));
    // The buffer holds rows of 10 characters with no separators. Short lines are padded, the tab
    // takes no cell, and the third line is cut at 10.
    EXPECT_EQ(std::string(kit.field_buffer().data(), 30), "abc       de        longer tha");
    // The width must be the one used for loading, since it alone tells where a row ends.
    ASSERT_TRUE(dialogs.save_memo_file((dir / "out.txt").string(), 10));
    std::ifstream in(dir / "out.txt");
    std::stringstream saved;
    saved << in.rdbuf();
    EXPECT_EQ(saved.str(), "abc       \nde        \nlonger tha\n");
    std::filesystem::remove_all(dir);

    // A file that cannot be opened shows the box (any key closes it).
    keys({' '});
    EXPECT_FALSE(dialogs.load_memo_file((dir / "missing.txt").string(), 10));
    EXPECT_EQ(page.keys_left(), 0u);
}

}  // namespace
}  // namespace vb
