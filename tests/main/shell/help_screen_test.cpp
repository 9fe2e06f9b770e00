#include "main/shell/help_screen.h"

#include <gtest/gtest.h>

#include "main/shell/help.h"
#include "main/shell/mainmenu.h"
#include "main/shell/shell_fixture.h"

namespace vb::shell_test {
namespace {

using HelpViewerTest = ShellTest;

// DONE and text line k of the viewer.
std::vector<InputEvent> done() { return ShellTest::click(240, 426); }
std::vector<InputEvent> line(int k) { return ShellTest::click(100, 131 + 13 * k + 6); }

TEST_F(HelpViewerTest, OpensAtTheCallingScreensTopicAndDoneStaysOnThatScreen) {
    start(done() + done());
    EXPECT_EQ(show_help(state, 68), RESULT_STAY);
    EXPECT_EQ(help_top_line(state), 62);
    EXPECT_EQ(show_help(state, 74), RESULT_STAY);  // no topic of its own: the index
    EXPECT_EQ(help_top_line(state), 0);
}

TEST_F(HelpViewerTest, EnterOnAnIndexLineJumpsToItsTopic) {
    start(line(1) + done());
    show_help(state, 74);
    EXPECT_EQ(help_top_line(state), 106);
    // The page shows the topic's heading in colour 125 on the first line.
}

TEST_F(HelpViewerTest, LinesPastTheIndexLeadNowhereAndIndexGoesBack) {
    start(line(15) + click(400, 426) + done());
    // From topic 1 (line 62) a click on line 15 is body text: nothing.
    show_help(state, 68);
    EXPECT_EQ(help_top_line(state), 0);  // INDEX went back to the top
}

TEST_F(HelpViewerTest, F10OnTheMainMenuOpensHelpAndComesBackToTheMenu) {
    start(keys({RESULT_HELP}) + done() + keys({ESC, UP, ENTER}));
    EXPECT_EQ(run_screen(r(), MAIN_MENU_SCREEN), 5);
    EXPECT_EQ(program->screens, (std::vector<int>{MAIN_MENU_SCREEN, HELP_SCREEN}));
}

TEST_F(HelpViewerTest, TheF5KeyDoesNothingAndHelpInHelpGoesToTheIndex) {
    // Print is the viewer's only from the menu bar.
    start(keys({575, RESULT_HELP}) + done());
    EXPECT_EQ(show_help(state, 68), RESULT_STAY);
    EXPECT_EQ(help_top_line(state), 0);
    EXPECT_EQ(program->screens, std::vector<int>{HELP_SCREEN});
}

TEST_F(HelpViewerTest, AMenuCommandEndsTheViewer) {
    // The viewer greys Opt's F6 item: Enter on it does nothing and Esc
    // closes the menu; then Main "Credits" ends the viewer with its code.
    start(keys({ESC, LEFT, DOWN, DOWN, DOWN, DOWN, DOWN, ENTER, ESC, ESC, DOWN, DOWN, DOWN, DOWN, ENTER}));
    EXPECT_EQ(show_help(state, 74), 4);
    EXPECT_EQ(program->screens, std::vector<int>{HELP_SCREEN});
}

}  // namespace
}  // namespace vb::shell_test
