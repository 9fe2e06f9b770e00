// The menu bar along the top of every full screen and its pull-down menus.
//
// Seven titles each open a pull-down of commands; a chosen command leaves the
// current screen with its code, menu x 16 + item, which the main loop carries
// out. Enable masks (bit i enables item i) depend on the universe's state and
// on each screen. In a general-manager challenge the "GM Options" menu (7)
// takes the place of "League" (1).
//
// The driver here is the logic of the bar: which pull-down is open, what is
// selected, what a key or the pointer does and what code comes out. Drawing
// goes through a MenuPainter and input through a MenuInput, which the screen
// kit gives.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "generic/state.h"

namespace vb {

constexpr int MENU_COUNT = 8;
constexpr int MENU_MAIN = 0;
constexpr int MENU_LEAGUE = 1;
constexpr int MENU_SEASON = 2;
constexpr int MENU_MANAGER = 3;
constexpr int MENU_UTILITIES = 4;
constexpr int MENU_HELP = 5;
constexpr int MENU_OPT = 6;
constexpr int MENU_GM = 7;

constexpr int MENU_NOTHING = 0x4000;     // nothing chosen
constexpr int MENU_SWITCH_BIT = 0x8000;  // internal: open menu (code & 7) instead
constexpr int ALL_ITEMS = 0xFFFF;

constexpr int PULLDOWN_WIDTH = 190;
constexpr int MENU_ITEM_HEIGHT = 24;
constexpr int MENU_BAR_HEIGHT = 25;

struct MenuDef {
    std::string_view title;
    int title_x;
    int title_width;
    int pulldown_x;
    std::array<std::string_view, 16> items;
    int item_count;
};

extern const std::array<MenuDef, MENU_COUNT> MENUS;

// The state of the bar that persists for the whole run.
struct MenuBar {
    std::array<std::uint32_t, MENU_COUNT> mask{};
    int stat_view = 0;  // 0 historical, 1 simulated, 2 career
    // The number of human-managed teams of the universe (challenge menus).
    std::function<int()> human_team_count;
    MenuBar();
};

// 1-based menu whose title holds (x, y), 0 for none (y must be under 25);
// the League title's slot gives 8 in a challenge.
int menu_title_at(const ProgramState& state, int x, int y);
// The menu a title slot opens: 7 for slot 1 in a challenge.
int menu_in_slot(const ProgramState& state, int slot);

// Mask operations: -1 (0xFFFF) enables every item, any other value is ANDed in.
void mask_menu_items(MenuBar& bar, int m);    // Opt menu, then greys the current stat view
void mask_menu_items_b(MenuBar& bar, int m);  // GM menu; m = 2 enables "Scouting Emphasis"
void mask_menu_items_c(MenuBar& bar, int m);  // Help menu
void mask_menu_items_d(MenuBar& bar, int m);  // Manager menu
void mask_season_menu(MenuBar& bar, int m);   // Season menu
// When any stat view item is enabled: enables the two other views, greys the current.
void mark_stat_view_in_menu(MenuBar& bar);
// What run_screen does for every screen: Opt all enabled (stat view marked),
// Manager item 7 greyed.
void reset_screen_menus(MenuBar& bar);
// The usual four Opt calls of a screen that shows no statistics: leaves only
// "Music On/Off...F7".
void mask_opt_for_plain_screen(MenuBar& bar);

// Masks by the universe's state, applied every time the bar opens.
void reset_menus_for_universe(MenuBar& bar, const ProgramState& state);
void update_menus_for_universe(MenuBar& bar, const ProgramState& state);
void refresh_menus_for_universe(MenuBar& bar, const ProgramState& state);

bool menu_item_enabled(const MenuBar& bar, int menu, int item);

// The Opt menu's immediate commands. music_toggled is called after the music
// flag (system byte 20) flips, with its new value. Returns 572..576 or 0x4000.
int opt_menu_command(MenuBar& bar, ProgramState& state, int code,
                     const std::function<void(std::string_view, std::string_view)>& message_box,
                     const std::function<void(bool)>& music_toggled);

// Drawing of the bar and the pull-downs (the screen kit paints them).
class MenuPainter {
public:
    virtual ~MenuPainter() = default;
    virtual void draw_titles(const ProgramState& state) = 0;
    virtual void save_under_menu() = 0;  // back buffer -> second buffer
    virtual void draw_open_title(const ProgramState& state, int menu) = 0;
    virtual void draw_pulldown(const ProgramState& state, const MenuBar& bar, int menu) = 0;
    virtual void draw_item(const ProgramState& state, const MenuBar& bar, int menu, int item, bool highlighted) = 0;
    virtual void close_pulldown() = 0;  // shows the screen as it was
    virtual void present() = 0;
};

// What the driver reads: keys only (the screen runner's key poll), the
// pointer position and whether a button is held.
class MenuInput {
public:
    virtual ~MenuInput() = default;
    virtual int poll_key() = 0;  // 0 when no key
    virtual int pointer_x() = 0;
    virtual int pointer_y() = 0;
    virtual bool button_down() = 0;
    // Called when a step brought nothing new (no key, the pointer and the
    // button as before): an open pull-down waits a moment instead of
    // spinning a processor core.
    virtual void rest() {}
};

// How long an open pull-down rests between two idle polls.
constexpr int MENU_IDLE_REST_MS = 5;

// Runs one pull-down (menu r, selection s, 255 none). Returns a command code,
// 0x4000, or 0x8000 | menu to switch.
int run_pulldown(MenuBar& bar, const ProgramState& state, MenuPainter& painter, MenuInput& input, int menu,
                 int selection, bool button_was_down);

// Runs the bar: by mouse the menu under the pointer opens with nothing
// selected, by keyboard "Main" opens with its first item. Returns a command
// code, 0x4000, or the translated codes 572..576 and 580.
int run_menu_bar(MenuBar& bar, ProgramState& state, MenuPainter& painter, MenuInput& input, bool by_mouse,
                 const std::function<int(int code)>& opt_command);

}  // namespace vb
