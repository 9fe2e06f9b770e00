/*
 * Runs the trophy screen and the two notice screens on scripted input and checks their results,
 * the champion's name, the video's play count and the screens visited. The scripted waits stand
 * for passing time, so their lengths decide when the video starts and how often it repeats. The
 * keys ESC, UP, ENTER pick the menu command that ends a screen with result 6.
 */
#include <gtest/gtest.h>

#include "main/shell/help_screen.h"
#include "platform/videofile.h"
#include "play_fixture.h"

namespace vb::shell_test {
namespace {

struct Trophy : PlayTest {
    void write_trophy_video() {
        VideoEncoder enc(64, 48, 66667);
        for (int f = 0; f < 2; ++f) enc.add_frame(std::vector<u8>(64 * 48, static_cast<u8>(f + 1)), nullptr);
        write_bytes(cd / "video30" / "trophy.smk", enc.finish());
    }
    std::unique_ptr<UniverseRecord> champion_universe() {
        auto u = league_universe();
        // League 0's record holds the champion even when that team is from league 1, as code 0x21
        // is.
        u->league[0].postseason[SLOT_CHAMPION] = 0x21;
        return u;
    }
};

std::vector<InputEvent> waits(int n, int ms) { return std::vector<InputEvent>(static_cast<std::size_t>(n), InputEvent::wait(ms)); }

TEST_F(Trophy, TheVideoPlaysAtMostTenTimesAndTheScreenShowsTheChampion) {
    write_trophy_video();
    // 120 waits of 700 ms make 84 seconds, long enough for the limit of ten plays to be what stops
    // the repeats.
    start_with(champion_universe(), waits(120, 700) + keys({ESC, UP, ENTER}));
    TextStyle style{};
    std::string name;
    trophy_screen().text(state, 0, 0, style, name);
    EXPECT_EQ(name, "TEAM B1");
    EXPECT_EQ(style.font, SPRITE_FONT_BIT | 8);
    EXPECT_EQ(run_trophy_screen(state), 6);
    EXPECT_EQ(trophy_video_plays(state), 10);
    EXPECT_FALSE(trophy_video_open(state));
}

TEST_F(Trophy, APlayWaitsTwoSecondsAndLeavingWhileItPlaysClosesIt) {
    write_trophy_video();
    // 1.5 s: nothing yet; 2.1 s: the first play is open when the menu leaves.
    start_with(champion_universe(), waits(1, 1500) + idle(1) + waits(1, 600) + idle(1) + keys({ESC, UP, ENTER}));
    EXPECT_EQ(run_trophy_screen(state), 6);
    EXPECT_EQ(trophy_video_plays(state), 1);
    EXPECT_FALSE(trophy_video_open(state));
}

TEST_F(Trophy, MenuOptionsAndHelpKeepTheScreen) {
    // Five steps right reach the menu entry that opens help; the idle polls let the screen carry
    // on before the exit keys.
    start_with(champion_universe(), keys({ESC, RIGHT, RIGHT, RIGHT, RIGHT, RIGHT, ENTER}) + idle(3) + keys({ESC, UP, ENTER}));
    EXPECT_EQ(run_trophy_screen(state), 6);
    EXPECT_EQ(program->screens.front(), TROPHY_SCREEN);
}

TEST_F(Trophy, TheHelpKeyKeepsTheScreenToo) {
    start_with(champion_universe(), keys({RESULT_HELP}) + idle(3) + keys({ESC, UP, ENTER}));
    EXPECT_EQ(run_trophy_screen(state), 6);
    // A single entry means the help key brought up no other screen.
    EXPECT_EQ(program->screens, (std::vector<int>{TROPHY_SCREEN}));
}

using Notices = PlayTest;

TEST_F(Notices, TheButtonLeavesEachNoticeWithItsResult) {
    // One script feeds all three runs in turn: two end on a notice's button, the third by the
    // menu.
    start_with(league_universe(), click(200, 200) + click(520, 384) + click(590, 449) + keys({ESC, UP, ENTER}));
    EXPECT_EQ(show_time_machine_notes(state), 255);  // the click beside the button did nothing
    EXPECT_EQ(show_author_notes(state), RESULT_DONE);
    EXPECT_EQ(show_author_notes(state), 6);
    EXPECT_EQ(program->screens, (std::vector<int>{TIME_MACHINE_NOTES_SCREEN, AUTHOR_NOTES_SCREEN, AUTHOR_NOTES_SCREEN}));
}

TEST_F(Notices, HelpOpensFromTheMenuBarOnlyAndNotByItsKey) {
    const auto done = click(240, 426);  // the help viewer's DONE
    start_with(league_universe(),
               keys({RESULT_HELP}) + idle(2) + keys({ESC, RIGHT, RIGHT, RIGHT, RIGHT, RIGHT, ENTER}) + done + keys({ESC, UP, ENTER}));
    EXPECT_EQ(show_time_machine_notes(state), 6);
    // Help is listed once, for the menu choice, so the earlier key opened nothing.
    EXPECT_EQ(program->screens, (std::vector<int>{TIME_MACHINE_NOTES_SCREEN, HELP_SCREEN}));
}

}  // namespace
}  // namespace vb::shell_test
