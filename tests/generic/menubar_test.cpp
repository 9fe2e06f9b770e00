#include "generic/menubar.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

namespace vb {
namespace {

// One step a poll: a key, or the pointer at (x, y) with the button up or down.
struct Step {
    int key = 0;
    int x = 0, y = 0;
    bool down = false;
};

class ScriptInput : public MenuInput {
public:
    std::deque<Step> steps;
    Step now;
    int poll_key() override {
        if (steps.empty()) return 27;  // a script that runs out closes the menu
        now = steps.front();
        steps.pop_front();
        return now.key;
    }
    int pointer_x() override { return now.x; }
    int pointer_y() override { return now.y; }
    bool button_down() override { return now.down; }
    int rests = 0;  // idle steps the driver waited out
    void rest() override { ++rests; }
};

class TracePainter : public MenuPainter {
public:
    std::vector<int> opened;  // menus whose pull-down was drawn
    void draw_titles(const ProgramState&) override {}
    void save_under_menu() override {}
    void draw_open_title(const ProgramState&, int) override {}
    void draw_pulldown(const ProgramState&, const MenuBar&, int menu) override { opened.push_back(menu); }
    void draw_item(const ProgramState&, const MenuBar&, int, int, bool) override {}
    void close_pulldown() override {}
    void present() override {}
};

class MenuBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.universe = std::make_unique<UniverseRecord>();
        state.system = std::make_unique<SystemRecord>();
        for (auto& league : state.universe->league) {
            league.postseason[8] = 255;
            league.schedule[0].day.set(3);
        }
        state.universe->games_per_team = 162;
    }
    int run(std::vector<Step> script, bool by_mouse = false, Step pointer = {}) {
        input.steps.assign(script.begin(), script.end());
        input.now = pointer;
        painter.opened.clear();
        return run_menu_bar(bar, state, painter, input, by_mouse, nullptr);
    }
    static Step key(int k) { return Step{k, 0, 0, false}; }
    static Step at(int x, int y, bool down) { return Step{0, x, y, down}; }

    ProgramState state;
    MenuBar bar;
    ScriptInput input;
    TracePainter painter;
};

TEST_F(MenuBarTest, KeyboardPathsGiveTheirCommandCodes) {
    EXPECT_EQ(run({key(584), key(13)}), 6);            // Up from the first item: "Exit to System"
    EXPECT_EQ(run({key(592), key(13)}), 1);            // "Load Saved Game"
    EXPECT_EQ(run({key(593), key(592), key(13)}), 0);  // PgDn, then Down wraps to the first
    EXPECT_EQ(run({key(27)}), MENU_NOTHING);
    EXPECT_EQ(run({key(589), key(589), key(13)}), 2 * 16);  // Right twice: Season
    // Help's only item and the Manager's team selection become their keys' codes.
    EXPECT_EQ(run({key(587), key(587), key(13)}), 580);
    bar.mask[MENU_MANAGER] = ALL_ITEMS;
    EXPECT_EQ(run({key(589), key(589), key(589), key(593), key(13)}), 576);
}

TEST_F(MenuBarTest, LeftAndRightWalkTheBarAndTheChallengeMenuTakesLeaguesPlace) {
    run({key(587), key(27)});
    EXPECT_EQ(painter.opened, (std::vector<int>{MENU_MAIN, MENU_OPT}));
    state.universe->gm_challenge = 1;
    run({key(589), key(589), key(27)});
    EXPECT_EQ(painter.opened, (std::vector<int>{MENU_MAIN, MENU_GM, MENU_SEASON}));
    run({key(589), key(587), key(27)});
    EXPECT_EQ(painter.opened, (std::vector<int>{MENU_MAIN, MENU_GM, MENU_MAIN}));
    EXPECT_EQ(menu_title_at(state, 100, 10), MENU_GM + 1);
    EXPECT_EQ(menu_title_at(state, 100, 25), 0);
}

TEST_F(MenuBarTest, GreyedItemsAreNotChosen) {
    for (auto& league : state.universe->league) league.schedule[0].day.set(0xFFFF);
    state.universe->schedule_kind = 1;
    // Season, first item ("Play League Games") greyed: Enter does nothing, Esc leaves.
    EXPECT_EQ(run({key(589), key(589), key(13), key(27)}), MENU_NOTHING);
    EXPECT_FALSE(menu_item_enabled(bar, MENU_SEASON, 0));
    state.universe->schedule_kind = 4;
    EXPECT_EQ(run({key(589), key(589), key(13)}), 2 * 16);
    state.universe->league[0].postseason[8] = 3;  // a champion: the season is over
    EXPECT_EQ(run({key(589), key(589), key(13), key(27)}), MENU_NOTHING);
}

TEST_F(MenuBarTest, SimulatedStatsGivesTheF3CodeAndGreysItself) {
    // Opt is the seventh title; its third item "See Simulated Stats...F3".
    const int x = 600;
    const int item_y = 24 * 2 + 30;
    EXPECT_EQ(run({at(x, 10, true), at(470, item_y, true), at(470, item_y, false)}, true, at(x, 10, true)), 573);
    EXPECT_EQ(bar.stat_view, 1);
    EXPECT_FALSE(menu_item_enabled(bar, MENU_OPT, 2));
    EXPECT_TRUE(menu_item_enabled(bar, MENU_OPT, 1));
    EXPECT_TRUE(menu_item_enabled(bar, MENU_OPT, 3));
}

TEST_F(MenuBarTest, MouseReleaseOffThePullDownChoosesNothing) {
    EXPECT_EQ(run({at(30, 10, true), at(400, 400, true), at(400, 400, false)}, true, at(30, 10, true)),
              MENU_NOTHING);
    // A press over no title opens nothing.
    EXPECT_EQ(run({}, true, at(30, 200, true)), MENU_NOTHING);
    EXPECT_TRUE(painter.opened.empty());
    // Releasing on the title selects the first item; a second click chooses it.
    EXPECT_EQ(run({at(30, 10, false), at(20, 35, true), at(20, 35, false)}, true, at(30, 10, true)), 0);
    // Dragging onto another title switches to its pull-down.
    EXPECT_EQ(run({at(200, 10, true), at(200, 35, true), at(200, 35, false)}, true, at(30, 10, true)), 2 * 16);
    EXPECT_EQ(painter.opened, (std::vector<int>{MENU_MAIN, MENU_SEASON}));
}

TEST_F(MenuBarTest, AnOpenPullDownRestsWhileNothingHappensAndNotWhileThePointerMoves) {
    // Opened by the pointer: three polls with nothing new, then a move onto
    // item 1 and the release there.
    const Step idle = at(30, 10, true);
    EXPECT_EQ(run({idle, idle, idle, idle, at(20, 60, true), at(20, 60, false)}, true, idle), 1);
    EXPECT_EQ(input.rests, 3);
    // Keys are never waited for.
    input.rests = 0;
    EXPECT_EQ(run({key(592), key(13)}), 1);
    EXPECT_EQ(input.rests, 0);
}

TEST_F(MenuBarTest, ChallengeMasks) {
    state.universe->gm_challenge = 1;
    refresh_menus_for_universe(bar, state);
    EXPECT_FALSE(menu_item_enabled(bar, MENU_MAIN, 2));
    EXPECT_FALSE(menu_item_enabled(bar, MENU_MAIN, 3));
    EXPECT_FALSE(menu_item_enabled(bar, MENU_UTILITIES, 0));
    EXPECT_FALSE(menu_item_enabled(bar, MENU_UTILITIES, 4));
    EXPECT_FALSE(menu_item_enabled(bar, MENU_SEASON, 1));  // a season is in progress
    EXPECT_FALSE(menu_item_enabled(bar, MENU_GM, 1));      // no human team
    EXPECT_FALSE(menu_item_enabled(bar, MENU_GM, 2));
    bar.human_team_count = [] { return 1; };
    refresh_menus_for_universe(bar, state);
    EXPECT_TRUE(menu_item_enabled(bar, MENU_GM, 1));
    EXPECT_FALSE(menu_item_enabled(bar, MENU_GM, 2));  // minors not updated yet
    state.universe->minors_updated = 1;
    refresh_menus_for_universe(bar, state);
    EXPECT_TRUE(menu_item_enabled(bar, MENU_GM, 2));
}

TEST(MenuMasks, PlainScreenLeavesOnlyMusicAndOptCommandsFlipMusic) {
    MenuBar bar;
    mask_opt_for_plain_screen(bar);
    EXPECT_EQ(bar.mask[MENU_OPT], 0xFFC0u);
    ProgramState state;
    state.system = std::make_unique<SystemRecord>();
    bool music = false;
    const int r = opt_menu_command(bar, state, 6 * 16 + 6, nullptr, [&](bool on) { music = on; });
    EXPECT_EQ(r, MENU_NOTHING);
    EXPECT_TRUE(music);
    EXPECT_EQ(state.system->music, 1);
    std::string shown;
    opt_menu_command(bar, state, 6 * 16, [&](std::string_view a, std::string_view b) { shown = std::string(a) + "/" + std::string(b); }, nullptr);
    EXPECT_EQ(shown, "TO SEE A PLAYER'S STATS, RIGHT/CLICK ON THE PLAYER.");
}

}  // namespace
}  // namespace vb
