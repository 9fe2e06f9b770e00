// What a person meets with the pointer and the keys on the main menu: the
// pull-downs, the message boxes over buttons and the screen shots.
#include <gtest/gtest.h>

#include <algorithm>

#include "generic/menubar.h"
#include "generic/runner.h"
#include "main/shell/help_screen.h"
#include "main/shell/mainmenu.h"
#include "main/shell/notbuilt.h"
#include "main/engine/gamerec.h"
#include "main/era/stadium_import.h"
#include "main/shell/shell_fixture.h"
#include "main/shell/stadiums.h"
#include "main/shell/startup.h"

namespace vb::shell_test {
namespace {

using PointerAndKeys = ShellTest;

// Main menu buttons: Exhibition Game (130..315, 112..152), Fantasy Draft
// (130..315, 160..200), Exit to System (332..517, 160..200). The "Main"
// title spans x 1..74 of the bar; its item i spans y 24 i + 27 .. 24 i + 50.
constexpr int TITLE_X = 30, TITLE_Y = 10;
std::vector<InputEvent> press_at(int x, int y) { return {InputEvent::move(x, y), InputEvent::press()}; }
std::vector<InputEvent> release_at(int x, int y) { return {InputEvent::move(x, y), InputEvent::release()}; }
// Leaves the main menu through "Exit to System" by the keys.
std::vector<InputEvent> exit_by_keys() { return ShellTest::keys({ESC, UP, ENTER}); }

TEST_F(PointerAndKeys, ThePullDownsFirstItemStartsAnExhibitionGameByKeysAndByPointer) {
    struct Case {
        const char* what;
        std::vector<InputEvent> script;
    };
    const std::vector<Case> cases = {
        {"Esc opens Main at its first item, Enter chooses it", keys({ESC, ENTER})},
        // A click on the title opens it with the first item selected; the
        // very next click on that item chooses it.
        {"a click on the title, then one on the item", click(TITLE_X, TITLE_Y) + click(60, 35)},
        {"the button held from the title to the item", press_at(TITLE_X, TITLE_Y) + release_at(60, 35)},
    };
    start({});
    for (const Case& c : cases) {
        input().append(c.script + exit_by_keys());
        EXPECT_EQ(run_screen(r(), MAIN_MENU_SCREEN), 0) << c.what;
        while (!input().exhausted()) platform->poll_input();
        platform->flush_keyboard();
    }
}

TEST_F(PointerAndKeys, AClickThatChoosesAnItemIsNotAlsoAClickOnTheButtonBeneath) {
    // "Stadium Histories" (item 3, y 99..122) lies over the Exhibition Game
    // button at (150, 115).
    start(press_at(TITLE_X, TITLE_Y) + release_at(150, 115));
    EXPECT_EQ(run_screen(r(), MAIN_MENU_SCREEN), 3);
    input().append(exit_by_keys());
    EXPECT_EQ(run_screen(r(), MAIN_MENU_SCREEN), 6);
}

TEST_F(PointerAndKeys, WhatClosesAMessageBoxIsNotAlsoPressedOnTheScreenBeneath) {
    // In a challenge the draft button gives a message box, with the button
    // current and the pointer on it.
    struct Case {
        const char* what;
        std::vector<InputEvent> closing;
    };
    const std::vector<Case> cases = {
        {"Return", keys({ENTER})},
        {"a click over the Exhibition Game button", click(200, 130)},
    };
    start({});
    state.universe->gm_challenge = 1;
    for (const Case& c : cases) {
        const std::size_t boxes = program->boxes.size();
        // A pause after the closing step, as a person's, before the menu keys.
        input().append(click(200, 180) + c.closing + std::vector{InputEvent::wait(100)} + exit_by_keys());
        EXPECT_EQ(run_screen(r(), MAIN_MENU_SCREEN), 6) << c.what;
        EXPECT_EQ(program->boxes.size(), boxes + 1) << c.what;
    }
}

TEST_F(PointerAndKeys, AScreenShotIsOfWhatIsShownNotOfAnEarlierPullDown) {
    // A pull-down opened and closed leaves its picture in the second
    // buffer; F12 and F11 then both shoot the main menu as it is shown.
    start(keys({ESC, ESC, 646, 645}) + exit_by_keys());
    EXPECT_EQ(run_screen(r(), MAIN_MENU_SCREEN), 6);
    const auto f12 = read_bytes(prog / "0.pcx");
    const auto f11 = read_bytes(prog / "1.pcx");
    ASSERT_FALSE(f12.empty());
    EXPECT_EQ(f12, f11);
}

TEST_F(PointerAndKeys, StadiumHistoriesAndImportStadiumsReachTheirScreens) {
    start({});
    // "Stadium Histories" opens the stadium choice; "Main Menu" from the bar
    // leaves it.
    input().append(keys({ESC, DOWN, DOWN, DOWN, DOWN, DOWN, ENTER}));
    carry_out_result(state, 3);
    const auto& seen = program->screens;
    EXPECT_NE(std::find(seen.begin(), seen.end(), STADIUM_CHOICE_SCREEN), seen.end());
    while (!input().exhausted()) platform->poll_input();
    // "Import Stadiums" opens the list of the other CD's cities, left the
    // same way.
    input().append(keys({ESC, DOWN, DOWN, DOWN, DOWN, DOWN, ENTER}));
    carry_out_result(state, 4 * 16 + 7);
    EXPECT_NE(std::find(seen.begin(), seen.end(), STADIUM_IMPORT_SCREEN), seen.end());
    EXPECT_TRUE(program->shell.not_available_log.empty());
}

TEST_F(PointerAndKeys, F10OnTheRosterOpensTheRostersTopic) {
    auto u = make_universe("TESTU");
    add_team(*u, 0, 0, "ateam", "A TEAM");
    write_universe(u);
    // F10, the viewer's DONE, then "Main Menu" from the menu bar.
    start(keys({RESULT_HELP}) + click(240, 426) + keys({ESC, DOWN, DOWN, DOWN, DOWN, DOWN, ENTER}));
    state.system->user_team = 0;
    carry_out_result(state, 48);
    const auto& seen = program->screens;
    EXPECT_NE(std::find(seen.begin(), seen.end(), HELP_SCREEN), seen.end());
    // Topic 35, the player roster's, starts at line 1227.
    EXPECT_EQ(help_top_line(state), 1227);
}

TEST_F(PointerAndKeys, WhatAHandOverBroughtBackIsToldInTheWindowOnceTheMenuIsUp) {
    // The last run handed the draft over.
    SystemRecord s = read_system();
    s.mode = MODE_DRAFT;
    write_system(s);
    // A game played to its end came back in game.30.
    auto u = make_universe("TESTU");
    add_team(*u, 0, 0, "ateam", "A Team");
    add_team(*u, 1, 0, "bteam", "B Team");
    write_universe(u);
    auto g = std::make_unique<GameState>();
    std::memset(g.get(), 0, sizeof *g);
    g->game_over = 1;
    g->visitor_code = 0;
    g->home_code = 0x20;
    g->runs[0] = 3;
    g->runs[1] = 5;
    write_bytes(prog / "game.30", g.get(), sizeof *g);
    make({});
    state.universe = std::move(u);
    EXPECT_EQ(final_score_of_handed_back_game(state), std::optional<std::string>("A TEAM 3, B TEAM 5"));
    std::filesystem::remove(prog / "game.30");
    EXPECT_EQ(final_score_of_handed_back_game(state), std::nullopt);

    // An idle moment on the menu shows the draft's box (the universe is no
    // challenge: no draft was held); a key takes it away.
    input().append(std::vector{InputEvent::wait(10)} + keys({' '}) + exit_by_keys());
    start_up(*program, 2, cd.string());
    run_main_menu(state);
    EXPECT_TRUE(box_shown("NO DRAFT WAS HELD./THE UNIVERSE IS AS IT WAS."));
    EXPECT_EQ(state.system->mode, MODE_QUIT);
}

}  // namespace
}  // namespace vb::shell_test
