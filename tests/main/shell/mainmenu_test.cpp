#include "main/shell/mainmenu.h"

#include <gtest/gtest.h>

#include "generic/menubar.h"
#include "generic/files.h"
#include "main/shell/help_screen.h"
#include "main/shell/notbuilt.h"
#include "main/shell/shell_fixture.h"
#include "main/shell/screens.h"
#include "main/shell/video.h"

namespace vb::shell_test {
namespace {

using MainMenu = ShellTest;

TEST_F(MainMenu, EscUpEnterChoosesExitToSystem) {
    start(keys({ESC, UP, ENTER}));
    EXPECT_EQ(run_screen(r(), MAIN_MENU_SCREEN), 6);
    // The main menu's own palette is in force and its picture shown.
    EXPECT_EQ(platform->display().palette()[0], r().runner().palette[0]);
    EXPECT_EQ(platform->screen().background_buffer()[1000], 22 + 20);
}

TEST_F(MainMenu, ButtonsGiveTheirCommandsAndADraftIsRefusedInAChallenge) {
    // Buttons 0..3 at (130,112), (130,160), (332,112), (332,160), 185 x 40.
    start(click(200, 130) + click(400, 180) + click(400, 130));
    EXPECT_EQ(run_screen(r(), MAIN_MENU_SCREEN), 0);
    EXPECT_EQ(run_screen(r(), MAIN_MENU_SCREEN), 6);
    EXPECT_EQ(run_screen(r(), MAIN_MENU_SCREEN), 3);
    state.universe->gm_challenge = 1;
    input().append(click(200, 180));
    // A key takes the box away; the click after it is the screen's.
    input().append(keys({' '}) + click(400, 180));
    EXPECT_EQ(run_screen(r(), MAIN_MENU_SCREEN), 6);
    EXPECT_TRUE(box_shown("YOU CAN NOT DRAFT TEAMS/WHILE IN THE GM CHALLENGE."));
}

TEST_F(MainMenu, SimulatedStatsByKeyAndByOptItemGive573AndGreyTheItem) {
    start(keys({573}));
    EXPECT_EQ(poll_screen_event(r()), 573);
    EXPECT_FALSE(menu_item_enabled(r().menus, MENU_OPT, 2));
    EXPECT_TRUE(menu_item_enabled(r().menus, MENU_OPT, 1));

    // Back to the historical view, then the Opt menu's third item: Left from
    // "Main" opens "Opt" at its first item.
    r().menus.mask[MENU_OPT] = ALL_ITEMS;
    r().menus.stat_view = 0;
    input().append(keys({LEFT, DOWN, DOWN, ENTER}));
    EXPECT_EQ(menu_bar_event(r(), ESC), 573);
    EXPECT_EQ(r().runner().stat_view, 1);
    EXPECT_FALSE(menu_item_enabled(r().menus, MENU_OPT, 2));
}

TEST_F(MainMenu, PlayLeagueGamesIsGreyWhileBothSchedulesAreEmpty) {
    start(keys({RIGHT, RIGHT, ENTER, ESC}));
    // The fixture's schedules are empty: Enter on the grey item does nothing.
    EXPECT_EQ(menu_bar_event(r(), ESC), MENU_NOTHING);
    EXPECT_FALSE(menu_item_enabled(r().menus, MENU_SEASON, 0));
    state.universe->league[1].schedule[0].day = 12;
    input().append(keys({RIGHT, RIGHT, ENTER}));
    EXPECT_EQ(menu_bar_event(r(), ESC), 32);
}

TEST_F(MainMenu, AChallengePutsTheGmMenuInTheLeaguesPlace) {
    start({});
    state.universe->gm_challenge = 1;
    struct Case {
        std::vector<int> keys;
        int code;
    };
    const std::vector<Case> cases = {
        {{RIGHT, ENTER}, 112},               // "GM Set Up"
        {{RIGHT, RIGHT, DOWN, DOWN, ENTER}, 34},  // Right from "GM Options" opens "Season"
        {{RIGHT, LEFT, DOWN, ENTER}, 1},     // Left from "GM Options" opens "Main"
    };
    for (const Case& c : cases) {
        for (int k : c.keys) input().append(InputEvent::key(k));
        EXPECT_EQ(menu_bar_event(r(), ESC), c.code);
    }
    // The challenge greys the draft and the stadium histories.
    EXPECT_FALSE(menu_item_enabled(r().menus, MENU_MAIN, 2));
    EXPECT_FALSE(menu_item_enabled(r().menus, MENU_MAIN, 3));
}

TEST_F(MainMenu, ResultsOfTheLoopAreConvertedAsDocumentedAndOthersReturnToTheMenu) {
    start({});
    struct Case {
        int result, next;
    };
    const std::vector<Case> cases = {
        {RESULT_STAY, RESULT_STAY}, {RESULT_DONE, RESULT_STAY}, {RESULT_NO, RESULT_STAY},
        {575, RESULT_STAY},         {580, RESULT_STAY},         {0x4001, RESULT_STAY},
        {576, 0},                   {80, RESULT_STAY},          {101, 5},
        {5, RESULT_STAY},
    };
    for (const Case& c : cases) EXPECT_EQ(carry_out_result(state, c.result), c.next) << c.result;
    EXPECT_EQ(state.system->mode, MODE_MENU);
    EXPECT_EQ(carry_out_result(state, 6), RESULT_STAY);
    EXPECT_EQ(state.system->mode, MODE_QUIT);
}

TEST_F(MainMenu, EveryCommandReachesABuiltScreenOrTheNotAvailableBox) {
    auto u = make_universe("TESTU");
    add_team(*u, 0, 0, "ateam", "A TEAM");
    add_team(*u, 1, 0, "bteam", "B TEAM");
    write_universe(u);
    start({});
    state.system->user_team = 0;
    for (int menu : {MENU_MAIN, MENU_LEAGUE, MENU_SEASON, MENU_MANAGER, MENU_UTILITIES, MENU_GM}) {
        for (int item = 0; item < MENUS[static_cast<std::size_t>(menu)].item_count; ++item) {
            const int code = menu * 16 + item;
            if (code == 6 || code == 2) continue;  // ends the program; checked on their own
            state.system->mode = MODE_MENU;
            // What the last command left of the script is taken in and dropped.
            while (!input().exhausted()) platform->poll_input();
            platform->flush_keyboard();
            if (!state.universe) load_universe(state);
            state.universe->gm_challenge = menu == MENU_GM ? 1 : 0;
            const std::size_t boxes = program->boxes.size();
            const std::size_t screens = program->screens.size();
            // The trade picks its two teams (undivided: A at button 0, B at 10).
            if (code == 54) input().append(click(100, 120) + click(400, 120));
            // A key for every box the command shows; the credits end on Esc;
            // a screen the command opens is left through the menu bar's
            // "Main Menu" (what is left of the script is dropped next turn).
            input().append(code == 4 ? keys({ESC}) : keys({' ', ' ', ' '}));
            input().append(keys({ESC, DOWN, DOWN, DOWN, DOWN, DOWN, ENTER}));
            int result = 0;
            EXPECT_NO_THROW(result = carry_out_result(state, code)) << code;
            const bool boxed = program->boxes.size() > boxes;
            const bool screen = program->screens.size() > screens;
            const bool quiet = code == 5 || code == 4 || code == 119 || code == 55;
            EXPECT_TRUE(boxed || screen || quiet) << code;
            EXPECT_TRUE(result == RESULT_STAY || result == RESULT_NO || result == 5) << code << " " << result;
            EXPECT_EQ(state.system->mode, MODE_MENU) << code;
        }
    }
    // Every screen is built: no command says it is not available.
    EXPECT_EQ(box_shown(std::string(NOT_AVAILABLE_TEXT)), not_built_screen_count() > 0);
    EXPECT_TRUE(box_shown("YOU DO NOT HAVE ENOUGH TEAMS") == false);
}

TEST_F(MainMenu, FantasyDraftNeedsTwoTeamsAndThenEndsWithMode6) {
    start({});
    EXPECT_EQ(run_main_command(state, 2), RESULT_STAY);
    EXPECT_TRUE(box_shown("YOU DO NOT HAVE ENOUGH TEAMS/TO START THE FANTASY DRAFT."));
    EXPECT_EQ(state.system->mode, MODE_MENU);
    state.league_a().division_sizes[0] = 1;
    state.league_b().division_sizes[2] = 1;
    run_main_command(state, 2);
    EXPECT_EQ(state.system->mode, MODE_DRAFT);
}

TEST_F(MainMenu, EveryScreenIsBuiltOrListedAsNotAvailable) {
    const auto& table = shell_screen_table();
    int listed = 0;
    for (int n = 0; n < SCREEN_COUNT; ++n) {
        if (n == SCREEN_NONE_NUMBER) {
            EXPECT_EQ(table[static_cast<std::size_t>(n)].key, nullptr);
            continue;
        }
        EXPECT_NE(table[static_cast<std::size_t>(n)].key, nullptr) << n;
        listed += screen_not_built(n);
    }
    EXPECT_EQ(listed, not_built_screen_count());
    for (int i = 0; i < not_built_screen_count(); ++i) EXPECT_FALSE(not_built_screen_name(not_built_screen_at(i)).empty());
    for (int n : {2, 5, 12, 13, 16, 21, 23, 26, 27, 38, 69, 70, 71, 72, 74, 79, 81}) EXPECT_FALSE(screen_not_built(n)) << n;
}

TEST_F(MainMenu, ANotBuiltSlotRunFromAnotherScreenShowsTheBoxAndCancels) {
    if (not_built_screen_count() == 0) GTEST_SKIP() << "every screen is built";
    const int n = not_built_screen_at(0);
    start(keys({' '}));
    EXPECT_EQ(run_screen(r(), n), RESULT_NO);
    EXPECT_TRUE(box_shown(std::string(NOT_AVAILABLE_TEXT)));
    EXPECT_EQ(program->shell.not_available_log.back(), not_built_screen_name(n));
}

}  // namespace
}  // namespace vb::shell_test
