#include "main/shell/print.h"

#include <gtest/gtest.h>

#include "generic/elements.h"
#include "main/shell/help_screen.h"
#include "main/shell/shell_fixture.h"

namespace vb::shell_test {
namespace {

using Printing = ShellTest;

std::vector<std::string> lines_of(const fs::path& p) {
    std::ifstream in(p);
    std::vector<std::string> v;
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
}

// A screen of a row of two cells at the top, a centred field, a field far
// right with a long text and a row below the page.
constexpr std::array<ScreenElement, 5> kElements = {
    {{ELEMENT_ROW, 0}, {ELEMENT_FIELD, 10}, {ELEMENT_FIELD, 16}, {ELEMENT_ROW, 22}, {0, 0}}};
constexpr std::array<std::uint16_t, 32> kData = {
    0xFFFF, 0, 0, 640, 14, 0xFFFF, 1, 8, 320, 0,     // row at y 0: cells 0..319, 320..639
    0xFFFF, 100, 160, 320, 20, 0xFFFF,               // field at y 100, x 160..480
    0xFFFF, 470, 600, 40, 10, 0xFFFF,                // field at y 470 (row 33), column 75
    0xFFFF, 500, 0, 640, 14, 0xFFFF, 0, 30, 0, 0,    // row at y 500: past the page
};
void page_text(ProgramState&, int element, int cell, TextStyle& style, std::string& text) {
    static const char* texts[] = {"ROW", "MIDDLE", "A LONG TEXT PAST THE EDGE", "LOST"};
    text = texts[element];
    if (element == 0) text += std::to_string(cell);
    if (element == 1) style.align = ALIGN_CENTRE;
}
const ScreenDescriptor kPage{{}, kElements, kData, nullptr, page_text, nullptr};

TEST_F(Printing, APageHasTheLayoutsHeadingsAndEveryTextClippedToThePage) {
    start({});
    select_screen_descriptor(*program->kit, kPage);
    print_screen_text(state, 0, "OUT");
    const auto lines = lines_of(prog / "out.txt");
    ASSERT_EQ(lines.size(), 34u);
    for (const std::string& l : lines) EXPECT_EQ(l.size(), 80u);  // 79 characters and the blank
    EXPECT_EQ(lines[5].substr(0, 79), "                       EAST           W   L      %  GB   L10  STREAK HOME AWAY ");
    EXPECT_EQ(lines[22].substr(23, 4), "WEST");
    EXPECT_EQ(lines[0].substr(0, 4), "ROW0");
    EXPECT_EQ(lines[0].substr(40, 4), "ROW1");
    // The field spans columns 20..59: the centred text starts at 37.
    EXPECT_EQ(lines[7].substr(37, 6), "MIDDLE");
    EXPECT_EQ(lines[33].substr(75), "A LO ");
    for (const std::string& l : lines) EXPECT_EQ(l.find("LOST"), std::string::npos);
}

TEST_F(Printing, FileWithAnEmptyNamePrintsToScreenAndThePrinterSpoolGrows) {
    // FILE, then DONE; then the printer (the default), DONE; then CANCEL.
    // Each print says where it went in a box that a key takes away.
    const auto box_gone = keys({' '});
    start(click(250, 220) + click(240, 312) + box_gone + box_gone + click(240, 312) + box_gone + box_gone +
          click(400, 312));
    std::string name = "x";
    EXPECT_EQ(ask_print_destination(state, name), RESULT_DONE);
    EXPECT_EQ(name, "SCREEN");
    select_screen_descriptor(*program->kit, kPage);
    print_screen_text(state, 7, name);
    print_screen_text(state, 7, name);  // the file is replaced
    EXPECT_EQ(lines_of(prog / "screen.txt").size(), 34u);
    EXPECT_TRUE(box_shown("PRINTED TO THE FILE/SCREEN.TXT"));
    EXPECT_EQ(ask_print_destination(state, name), RESULT_DONE);
    EXPECT_EQ(name, "");
    print_screen_text(state, 7, name);
    print_screen_text(state, 7, name);
    const auto spool = lines_of(prog / std::string(PRINTER_SPOOL_FILE));
    ASSERT_EQ(spool.size(), 68u);
    EXPECT_TRUE(box_shown("PRINTED TO THE PRINTER FILE/LPT1.TXT"));
    EXPECT_EQ(spool[41].substr(0, 12), "HOME PITCHER");
    EXPECT_EQ(ask_print_destination(state, name), RESULT_STAY);
}

TEST_F(Printing, ThePopUpLeavesTheScreensBackgroundAsItWasForItsLaterRedraws) {
    // DONE (the printer), then CANCEL: neither leaves the pop-up's picture
    // in the background buffer that the screen restores itself from.
    start(click(240, 312) + click(400, 312));
    Screen& screen = platform->screen();
    std::fill(screen.background_buffer().begin(), screen.background_buffer().end(), u8{7});
    const std::vector<u8> before(screen.background_buffer().begin(), screen.background_buffer().end());
    std::string name;
    for (int result : {RESULT_DONE, RESULT_STAY}) {
        EXPECT_EQ(ask_print_destination(state, name), result);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), screen.background_buffer().begin())) << result;
    }
}

TEST_F(Printing, TheHelpViewerPrintsWhatItShows) {
    // Opt "Print Options...F5", DONE on the pop-up (printer), DONE on the viewer.
    // A key takes away the box that says where the page went.
    start(keys({ESC, LEFT, DOWN, DOWN, DOWN, DOWN, ENTER}) + click(240, 312) + keys({' '}) + click(240, 426));
    EXPECT_EQ(show_help(state, 68), RESULT_STAY);
    const auto spool = lines_of(prog / std::string(PRINTER_SPOOL_FILE));
    ASSERT_EQ(spool.size(), 34u);
    // Text line 0 at y 131 lands on row 9, column 3.
    EXPECT_EQ(spool[9].substr(3, 7), "TOPIC 1");
    EXPECT_EQ(program->screens, (std::vector<int>{27, 72}));
}

}  // namespace
}  // namespace vb::shell_test
