/*
 * Draws windows and text on a headless text page and compares characters, attributes or the whole
 * page image with what is expected. The fixture fixes the clock and initialises the kit before
 * each of its tests, so they start from the same desktop. Tests of windows and screen slots copy
 * the page's bytes first and compare them after closing or restoring, which shows that nothing is
 * left behind. Limits are tested by going past them: a window too many, surplus dialog states, and
 * a close or a pop with nothing left.
 */
#include "setup/windowkit.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "grid.h"

namespace vb {
namespace {

using testing_grid::attrs;
using testing_grid::chars;
using Grid = std::vector<std::string>;

// The page is declared before the kit because the kit is constructed from it.
struct WindowKitTest : ::testing::Test {
    HeadlessTextPage page;
    WindowKit kit{page};
    void SetUp() override {
        // The time is 31,536,000 seconds, the start of 1 January 1971 UTC. It has to be set before
        // init_window_kit, which already draws the date.
        kit.clock_source = [] { return std::time_t{86400 * 365}; };
        kit.init_window_kit();
    }
};

TEST_F(WindowKitTest, AWindowHasADoubleFrameATitleSeparatorAndAShadow) {
    // The size is the distance to the last interior cell, not a count: 4 + 5 = 9 and 3 + 2 = 5.
    // Column 3 is a blank margin inside the frame.
    ASSERT_TRUE(kit.open_blue_window(4, 3, 5, 2, true));
    // Interior columns 4..9, rows 3..5 (the title row, the separator, one row);
    // frame 2..10 x 2..6; shadow column 11 and row 7.
    EXPECT_EQ(chars(page, 1, 1, 12, 8), (Grid{"############", "#A=======B##", "#I       I##",
                                              "#L=======R##", "#I       I##", "#C=======D##",
                                              "############", "############"}));
    // The shadow cells show '#' in the character grid, like the page around them, so a shadow
    // changes attributes and leaves characters alone.
    EXPECT_EQ(attrs(page, 1, 1, 12, 8, {{0x78, '.'}, {0x1F, 'F'}, {0x07, 's'}}),
              (Grid{"............", ".FFFFFFFFFs.", ".FFFFFFFFFs.", ".FFFFFFFFFs.", ".FFFFFFFFFs.",
                    ".FFFFFFFFFs.", ".ssssssssss.", "............"}));
}

TEST_F(WindowKitTest, NestedWindowsClosedInReverseLeaveThePageAsItWas) {
    // With two bytes a cell and 160 a row, this is row 10, column 20, which lies under both the
    // red and the blue window.
    page.bytes()[160 * 10 + 40] = 'Q';  // something of the desktop under the windows
    const auto before = page.bytes();
    std::vector<std::array<std::uint8_t, TextPage::kBytes>> pages;
    ASSERT_TRUE(kit.open_red_window(10, 5, 30, 8, true));
    pages.push_back(page.bytes());
    ASSERT_TRUE(kit.open_blue_window(20, 9, 40, 6, false));
    pages.push_back(page.bytes());
    // From column -1 with a width of 90 it passes both side edges, so saving and restoring must
    // cope with the clipped part.
    ASSERT_TRUE(kit.open_magenta_window(-1, 20, 90, 10, true));  // hangs off the page
    kit.window_printf("%Fover all", 0x5E);
    kit.close_window();
    EXPECT_EQ(page.bytes(), pages[1]);
    kit.close_window();
    EXPECT_EQ(page.bytes(), pages[0]);
    kit.close_window();
    EXPECT_EQ(page.bytes(), before);
    kit.close_window();  // none open: nothing
    EXPECT_EQ(page.bytes(), before);
}

TEST_F(WindowKitTest, ThirtyTwoWindowsAtMost) {
    for (int i = 0; i < kMaxWindows; ++i) ASSERT_TRUE(kit.open_blue_window(i, 1, 4, 2, false));
    const auto full = page.bytes();
    // A refused window must not draw, since no close would ever take it away again.
    EXPECT_FALSE(kit.open_blue_window(40, 10, 4, 2, false));
    EXPECT_EQ(page.bytes(), full);
    EXPECT_EQ(kit.open_windows(), kMaxWindows);
    kit.shutdown_window_kit();
    EXPECT_EQ(kit.open_windows(), 0);
}

// The four distances are 30, 28, 9 and 7. The longest sets the 30 steps and the shorter ones are
// spread over them, so no edge stops early. WindowGrowth carries the progress between calls, so
// each growth begins with a fresh one.
TEST(WindowGrowthTest, EdgesArriveTogetherAndAGrowthOfNothingEndsAtOnce) {
    int edges[4] = {40, 38, 11, 13};
    const int target[4] = {70, 10, 2, 20};
    WindowGrowth growth;
    int steps = 0;
    while (step_window_growth(edges, target, growth) == 1) ++steps;
    EXPECT_EQ(steps, 30);
    EXPECT_EQ(std::vector<int>(edges, edges + 4), std::vector<int>(target, target + 4));

    int same[4] = {5, 5, 5, 5};
    const int same_target[4] = {5, 5, 5, 5};
    WindowGrowth none;
    EXPECT_EQ(step_window_growth(same, same_target, none), 0);
}

TEST_F(WindowKitTest, FormattedOutputTakesColourAndPositionFromTheText) {
    struct Case {
        const char* name;
        std::function<void(WindowKit&)> print;
        int column, row;
        std::string text;
        std::vector<std::uint8_t> attrs;
    };
    // %F, %X and %Y take an argument but print nothing, so "a%Fb%Fc" fills three adjacent cells.
    // The 10 is the attribute of a fresh Viewport. An unknown letter such as %q prints itself and
    // uses no argument. Empty attrs mean that colours are not checked.
    const Case cases[] = {
        {"colour", [](WindowKit& k) { k.window_printf("a%Fb%Fc", 0x1E, 0x4F); }, 0, 0, "abc", {10, 0x1E, 0x4F}},
        {"column and row", [](WindowKit& k) { k.window_printf("%X%Y%s", 30, 7, "here"); }, 30, 7, "here",
         {10, 10, 10, 10}},
        {"numbers", [](WindowKit& k) { k.window_printf("%d %u %x %D", -12, 40000u, 0x2afu, 7); }, 0, 0,
         "-12 40000 2af 7", {}},
        {"characters and others", [](WindowKit& k) { k.window_printf("%c%q%%", 'Z'); }, 0, 0, "Zq%", {}},
    };
    for (const Case& c : cases) {
        // Colour and position stay in the viewport after a print, so it is reset for each case.
        kit.full_screen() = Viewport{};
        kit.current_viewport = &kit.full_screen();
        c.print(kit);
        EXPECT_EQ(page.text_at(c.column, c.row, static_cast<int>(c.text.size())), c.text) << c.name;
        for (std::size_t i = 0; i < c.attrs.size(); ++i)
            EXPECT_EQ(page.attr_at(c.column + static_cast<int>(i), c.row), c.attrs[i]) << c.name << " " << i;
    }
}

TEST_F(WindowKitTest, ALineFeedOnTheBottomRowScrollsTheViewport) {
    // The viewport covers columns 5 to 9 and rows 3 to 4, with the cursor at its top left.
    Viewport v{9, 5, 3, 4, 5, 3, 0x1F, true};
    for (char ch : std::string("abcdefgh")) kit.window_put_char(v, ch);  // wraps after five
    EXPECT_EQ(page.text_at(5, 3, 5), "abcde");
    EXPECT_EQ(page.text_at(5, 4, 3), "fgh");
    kit.window_put_char(v, '\n');
    EXPECT_EQ(page.text_at(5, 3, 3), "fgh");
    EXPECT_EQ(page.char_at(8, 3), 0xB0);  // what lay beside "fgh" moved up with it
    EXPECT_EQ(page.text_at(5, 4, 5), "     ");
    // The row freed by the scroll takes the viewport's own attribute.
    EXPECT_EQ(page.attr_at(9, 4), 0x1F);
    EXPECT_EQ(v.column, 5);
    EXPECT_EQ(v.row, 4);
    EXPECT_EQ(page.char_at(10, 4), 0xB0);  // the rest of the page stays
}

TEST_F(WindowKitTest, OutputToAFileHandleEndsLinesWithCarriageReturns) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    kit.window_or_file_printf(fds[1], "IRQ %d\nDMA %d\n", 5, 1);
    // Closing the write end first lets read return 0 instead of waiting if nothing was written.
    // The 14 bytes expected fit in the pipe, so writing before reading does not block.
    close(fds[1]);
    char buffer[64] = {};
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    close(fds[0]);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n)), "IRQ 5\r\nDMA 1\r\n");
}

TEST_F(WindowKitTest, TheDialogStackHoldsSixteenStates) {
    // States 0 to 15 are kept and the four later pushes are dropped, so the first pop gives 15,
    // not 19.
    for (int i = 0; i < 20; ++i) {
        kit.dialog.focused = i;
        kit.push_dialog_state();
    }
    EXPECT_EQ(kit.saved_dialog_states(), kMaxDialogStates);
    for (int i = 15; i >= 0; --i) {
        kit.pop_dialog_state();
        EXPECT_EQ(kit.dialog.focused, i);
    }
    kit.dialog.focused = 77;
    // Popping an empty stack leaves the current state untouched.
    kit.pop_dialog_state();
    EXPECT_EQ(kit.dialog.focused, 77);
}

TEST_F(WindowKitTest, TheStartPageTheClockPleaseWaitAndTheScreenSlots) {
    EXPECT_EQ(page.char_at(0, 5), 0xB0);
    EXPECT_EQ(page.attr_at(0, 5), 0x78);
    EXPECT_EQ(page.cursor_row(), 55);
    char date[16] = {}, hours[8] = {};
    std::time_t t = 86400 * 365;
    std::tm tm{};
    // The expected text goes through local time, so the check holds in whatever time zone the test
    // runs.
    localtime_r(&t, &tm);
    std::strftime(date, sizeof date, "%a %b %e", &tm);
    std::strftime(hours, sizeof hours, "%H %M", &tm);
    EXPECT_EQ(page.text_at(69, 0, 10), date);
    EXPECT_EQ(page.attr_at(69, 0), 0x71);
    EXPECT_EQ(page.text_at(74, 1, 5).substr(0, 2), std::string(hours).substr(0, 2));

    kit.save_screen(1);
    const auto saved = page.bytes();
    kit.show_please_wait(true);
    EXPECT_EQ(page.text_at(34, 24, 13), " Please wait ");
    EXPECT_EQ(page.attr_at(34, 24), 0xF4);
    kit.show_please_wait(false);
    // Hiding the notice blanks its 13 cells, columns 34 to 46, and does not bring back what was
    // there; only restore_screen does that.
    EXPECT_EQ(page.text_at(34, 24, 13), std::string(13, ' '));
    EXPECT_EQ(page.attr_at(46, 24), 0x71);
    kit.restore_screen(1);
    EXPECT_EQ(page.bytes(), saved);
    kit.save_screen(2);  // no such slot
}

}  // namespace
}  // namespace vb
