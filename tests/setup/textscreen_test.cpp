/*
 * Draws boxes, the title screen and text through TextScreen onto a page in memory, then compares
 * characters and attributes cell by cell. Small drawings are turned into grids of letters, so an
 * expected picture can be read in the source; larger effects are checked by position or by
 * comparing the page's bytes.
 */
#include "setup/textscreen.h"

#include <gtest/gtest.h>

#include "grid.h"

namespace vb {
namespace {

using testing_grid::attrs;
using testing_grid::chars;
using testing_grid::fill;
using Grid = std::vector<std::string>;

// In the grids '.' is the untouched background, 'F' the box and 's' its shadow.
const std::map<int, char> kAttrs = {{0x07, '.'}, {0x1F, 'F'}, {0x08, 's'}};

TEST(TextScreenKit, BoxesAndOpenBoxesWithShadowsMatchTheirGrids) {
    struct Case {
        bool open;
        Grid chars;
        Grid attrs;
    };
    // With position 1,1 and sizes 4 and 2 the closed box covers columns 1 to 5 and rows 1 to 4:
    // the height counts the inner rows. The open box has no left edge and ends at column 4. The
    // shadow is two columns wide on the right and one row deep below.
    const Case cases[] = {
        {false,
         {".........", ".a===b...", ".|   |...", ".|   |...", ".c===d...", "........."},
         {".........", ".FFFFF...", ".FFFFFss.", ".FFFFFss.", ".FFFFFss.", "..ssssss."}},
        {true,
         {".........", ".===b....", ".   |....", ".   |....", ".===d....", "........."},
         {".........", ".FFFF....", ".FFFFss..", ".FFFFss..", ".FFFFss..", ".ssssss.."}},
    };
    for (const Case& c : cases) {
        HeadlessTextPage page;
        fill(page, '.', 0x07);
        TextScreen screen(page);
        if (c.open) screen.draw_open_box(1, 1, 4, 2, 0x08, 0x1F);
        else screen.draw_box(1, 1, 4, 2, 0x08, 0x1F);
        EXPECT_EQ(chars(page, 0, 0, 9, 6), c.chars) << (c.open ? "open box" : "box");
        EXPECT_EQ(attrs(page, 0, 0, 9, 6, kAttrs), c.attrs) << (c.open ? "open box" : "box");
    }
}

TEST(TextScreenKit, ABoxWithoutShadowLeavesTheCellsAroundIt) {
    HeadlessTextPage page;
    fill(page, '.', 0x07);
    TextScreen screen(page);
    // A shadow attribute of 0 means none, so the cells around the box keep 0x07.
    screen.draw_box(1, 1, 4, 1, 0, 0x1F);
    EXPECT_EQ(attrs(page, 0, 0, 9, 5, kAttrs),
              (Grid{".........", ".FFFFF...", ".FFFFF...", ".FFFFF...", "........."}));
}

TEST(TextScreenKit, TheTitleScreenIsBuiltOnceAndRestored) {
    HeadlessTextPage page;
    TextScreen screen(page);
    // Restoring before it exists builds it first.
    screen.restore_text_screen();
    ASSERT_TRUE(screen.has_saved_screen());
    EXPECT_EQ(page.text_at(4, 2, 30), "Vintage Baseball Setup Program");
    EXPECT_EQ(page.attr_at(4, 2), 0x4F);
    EXPECT_EQ(page.char_at(2, 1), 0xCD);  // the frame's corner lies under the title bar's run
    EXPECT_EQ(page.char_at(0, 1), 0xCD);
    EXPECT_EQ(page.char_at(2, 5), 0xB3);
    EXPECT_EQ(page.attr_at(2, 5), 0x87);
    EXPECT_EQ(page.char_at(59, 1), 0xB8);
    EXPECT_EQ(page.attr_at(59, 1), 0x4C);
    EXPECT_EQ(page.char_at(77, 1), 0xB8);
    EXPECT_EQ(page.attr_at(77, 1), 0x87);
    EXPECT_EQ(page.char_at(2, 22), 0xD4);
    EXPECT_EQ(page.attr_at(0, 4), 0x80);
    EXPECT_EQ(page.attr_at(1, 4), 0x80);
    EXPECT_EQ(page.attr_at(2, 4), 0x08);
    EXPECT_EQ(page.attr_at(60, 2), 0x08);  // the title bar's shadow
    EXPECT_EQ(page.char_at(40, 24), ' ');
    EXPECT_EQ(page.attr_at(40, 24), 0x7F);
    // Taken before the changes below, to show at the end that restoring brings back every byte.
    const auto title = page.bytes();

    screen.text_colour = 0x1F;
    screen.set_text_position(10, 10);
    screen.put_text("changed");
    screen.set_text_position(0, 24);
    screen.clear_text_row();
    EXPECT_EQ(page.attr_at(79, 24), 0x1F);
    screen.restore_text_rows(24, 5);  // past the last row: only row 24
    EXPECT_EQ(page.attr_at(79, 24), 0x7F);
    EXPECT_EQ(page.text_at(10, 10, 7), "changed");
    // A second argument of 0 still restores row 10 itself, the last row that differed.
    screen.restore_text_rows(10, 0);
    EXPECT_EQ(page.bytes(), title);
}

TEST(TextScreenKit, TextRunsOnIntoTheNextRowAndStopsAtTheEndOfThePage) {
    HeadlessTextPage page;
    TextScreen screen(page);
    screen.text_colour = 0x2F;
    // Three cells are left in this row, so ABC fits and DE continues at column 0 of row 4.
    screen.set_text_position(77, 3);
    EXPECT_EQ(screen.put_text("ABCDE"), 5);
    EXPECT_EQ(page.text_at(77, 3, 3), "ABC");
    EXPECT_EQ(page.text_at(0, 4, 2), "DE");
    EXPECT_EQ(page.attr_at(1, 4), 0x2F);

    const auto before = page.bytes();
    screen.set_text_position(78, 24);
    screen.put_text("XYZW");
    EXPECT_EQ(page.text_at(78, 24, 2), "XY");
    auto expected = before;
    // A cell is two bytes, character then attribute: (24 * 80 + 78) * 2 is 3996. Z and W have no
    // cell left and must change nothing.
    expected[3996] = 'X'; expected[3997] = 0x2F; expected[3998] = 'Y'; expected[3999] = 0x2F;
    EXPECT_EQ(page.bytes(), expected);
    // A box that hangs off the bottom right corner is cut there.
    screen.draw_box(70, 20, 20, 10, 0x08, 0x1F);
    EXPECT_EQ(page.char_at(70, 20), 0xD5);
}

}  // namespace
}  // namespace vb
