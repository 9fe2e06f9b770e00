/*
 * Runs the menu bar as a loop over one open pull-down at a time and turns the user's choice into a
 * command code. run_menu_bar rebuilds the masks that depend on the universe, opens a first menu
 * and calls run_pulldown again for as long as it answers with a switch to another menu. The masks
 * in MenuBar are the shared state: screens narrow them through the mask functions, and
 * menu_item_enabled reads them when an item is chosen. Title slots and menu numbers agree except
 * for slot 1, which menu_in_slot turns into the GM menu during a challenge.
 */
#include "generic/menubar.h"

namespace vb {

// A menu's place here is its number and an item's place is its bit and the low part of its code,
// so reordering changes commands: "Standings" is 2 x 16 + 4 = 36. The last entry repeats League's
// title position because it is shown in the same slot. The Opt pull-down starts left of its title,
// so that 450 + 190 ends at 640.
const std::array<MenuDef, MENU_COUNT> MENUS = {{
    {"Main", 0, 75, 0,
     {"Exhibition Game", "Load Saved Game", "Fantasy Draft", "Stadium Histories", "Credits", "Main Menu",
      "Exit to System"},
     7},
    {"League", 75, 100, 75,
     {"Load/Erase Universe", "Create Baseball Universe", "Edit Baseball Universe", "Add/Remove Teams",
      "Divisional Alignment"},
     5},
    {"Season", 175, 109, 175,
     {"Play League Games", "Start New Season", "Team Schedule", "League Schedule", "Standings",
      "Statistical Leaders", "Games of Note", "All-Star Matchup"},
     8},
    {"Manager", 284, 112, 284,
     {"Player Roster", "Starting Defense", "Batting Order", "Pitching Staff", "Pitching Rotation",
      "Manager Profile", "Trades", "Select New Team(s)...F6"},
     8},
    {"Utilities", 396, 111, 396,
     {"Create Team", "Edit Team Names", "Edit Team Colors", "Edit Player Stats", "Add Players To Team",
      "Assign Stadiums", "Import Stats", "Import Stadiums"},
     8},
    {"Help", 507, 78, 397, {"Help On...F10"}, 1},
    {"Opt", 585, 56, 450,
     {"Player Info...F1", "See Historical Stats...F2", "See Simulated Stats...F3", "See Career Stats...F4",
      "Print Options...F5", "Select New Team(s)...F6", "Music On/Off...F7"},
     7},
    {"GM Options", 75, 100, 75,
     {"GM Set Up", "Scouting Emphasis", "Call Up Minors", "GM Review", "Year In Review", "Awards",
      "Load/Erase Universe", "Exit GM Challenge"},
     8},
}};

namespace {

// Lies beyond the 16 items a mask covers, so menu_item_enabled refuses it and choose() needs no
// extra test.
constexpr int NO_SELECTION = 255;
// A switch that opens the next pull-down with its first item selected (the
// arrow keys); without it the selection starts empty (the pointer).
constexpr int SWITCH_WITH_FIRST_ITEM = 0x10;

// Bits 1 to 3, the three statistics views; the item of a view is 1 + stat_view.
constexpr int OPT_STAT_VIEW_BITS = 0x0E;

bool challenge(const ProgramState& state) { return state.universe && state.universe->gm_challenge == 1; }

void apply_mask(std::uint32_t& mask, int m) {
    // Other values can just take items away, so successive calls add up their restrictions until a
    // full mask resets them.
    if (m == -1 || m == ALL_ITEMS) {
        mask = ALL_ITEMS;
    } else {
        mask &= static_cast<std::uint32_t>(m) & 0xFFFFu;
    }
}

void clear_bit(std::uint32_t& mask, int item) { mask &= ~(1u << item); }

// Reads the universe without a test, as no_schedule does, so callers must first return when there
// is none.
bool season_over(const ProgramState& state) { return state.universe->league[0].postseason[8] != 255; }

bool no_schedule(const ProgramState& state) {
    const UniverseRecord& u = *state.universe;
    // Both leagues must start with an empty day for the schedule to count as missing, and kind 4
    // never counts as missing.
    return u.schedule_kind != 4 && u.league[0].schedule[0].day.get() == 0xFFFF &&
           u.league[1].schedule[0].day.get() == 0xFFFF;
}

int previous_menu(const ProgramState& state, int r) {
    if (r == MENU_GM) return MENU_MAIN;
    const int p = r == 0 ? MENU_OPT : r - 1;
    return menu_in_slot(state, p);
}

int next_menu(const ProgramState& state, int r) {
    if (r == MENU_GM) return MENU_SEASON;
    // The wrap must come before the addition: MENU_OPT + 1 is 7, the number of the GM menu, which
    // is not a title slot of its own.
    const int n = r == MENU_OPT ? 0 : r + 1;
    return menu_in_slot(state, n);
}

bool on_item(int menu, int item, int x, int y) {
    const int px = MENUS[static_cast<std::size_t>(menu)].pulldown_x;
    // Both ends count, and the rows meet without a gap: item 0 covers y 27 to 50 and item 1 covers
    // 51 to 74.
    return x >= px + 2 && x <= px + 188 && y >= MENU_ITEM_HEIGHT * item + 27 && y <= MENU_ITEM_HEIGHT * item + 50;
}

int item_under_pointer(int menu, int x, int y) {
    for (int i = 0; i < MENUS[static_cast<std::size_t>(menu)].item_count; ++i)
        if (on_item(menu, i, x, y)) return i;
    return NO_SELECTION;
}

}  // namespace

MenuBar::MenuBar() {
    mask.fill(ALL_ITEMS);
    clear_bit(mask[MENU_MANAGER], 7);
}

int menu_in_slot(const ProgramState& state, int slot) {
    return (slot == MENU_LEAGUE && challenge(state)) ? MENU_GM : slot;
}

int menu_title_at(const ProgramState& state, int x, int y) {
    if (y >= MENU_BAR_HEIGHT) return 0;
    for (int slot = 0; slot < 7; ++slot) {
        const MenuDef& m = MENUS[static_cast<std::size_t>(menu_in_slot(state, slot))];
        // The left edge of a title belongs to no menu: Main holds x 1 to 74 and the next title 76
        // to 174, so x = 75 gives 0.
        if (x >= m.title_x + 1 && x <= m.title_x + m.title_width - 1) return menu_in_slot(state, slot) + 1;
    }
    return 0;
}

void mark_stat_view_in_menu(MenuBar& bar) {
    std::uint32_t& opt = bar.mask[MENU_OPT];
    // With all three views masked out, the screen shows no statistics and they must stay off.
    // Otherwise the two other views come back: with stat_view 1, a full mask becomes 0xFFFB.
    if ((opt & OPT_STAT_VIEW_BITS) == 0) return;
    opt |= OPT_STAT_VIEW_BITS;
    clear_bit(opt, 1 + bar.stat_view);
}

void mask_menu_items(MenuBar& bar, int m) {
    apply_mask(bar.mask[MENU_OPT], m);
    // The view in force is never offered again.
    clear_bit(bar.mask[MENU_OPT], 1 + bar.stat_view);
}

void mask_menu_items_b(MenuBar& bar, int m) {
    // This value is a command, not a mask: it switches item 1 back on and leaves the other bits
    // alone.
    if (m == 2) {
        bar.mask[MENU_GM] |= 2u;
        return;
    }
    apply_mask(bar.mask[MENU_GM], m);
}

void mask_menu_items_c(MenuBar& bar, int m) { apply_mask(bar.mask[MENU_HELP], m); }
void mask_menu_items_d(MenuBar& bar, int m) { apply_mask(bar.mask[MENU_MANAGER], m); }
void mask_season_menu(MenuBar& bar, int m) { apply_mask(bar.mask[MENU_SEASON], m); }

void reset_screen_menus(MenuBar& bar) {
    bar.mask[MENU_OPT] = ALL_ITEMS;
    mark_stat_view_in_menu(bar);
    clear_bit(bar.mask[MENU_MANAGER], 7);
}

void mask_opt_for_plain_screen(MenuBar& bar) {
    // The calls clear bit 0, bits 1 to 3, bit 4 and bit 5 in turn; -2 is 0xFFFE in 16 bits. That
    // leaves 0xFFC0, where item 6 is the lowest bit set.
    mask_menu_items(bar, -2);
    mask_menu_items(bar, 0xFFF1);
    mask_menu_items(bar, 0xFFEF);
    mask_menu_items(bar, 0xFFDF);
}

void reset_menus_for_universe(MenuBar& bar, const ProgramState& state) {
    bar.mask[MENU_MAIN] = ALL_ITEMS;
    bar.mask[MENU_UTILITIES] = ALL_ITEMS;
    bar.mask[MENU_SEASON] = ALL_ITEMS;
    if (!state.universe) return;
    if (no_schedule(state) || season_over(state)) clear_bit(bar.mask[MENU_SEASON], 0);
}

void update_menus_for_universe(MenuBar& bar, const ProgramState& state) {
    bar.mask[MENU_MAIN] = ALL_ITEMS & ~0x0Cu;        // no draft, no stadium histories
    bar.mask[MENU_UTILITIES] = ALL_ITEMS & ~0x11u;   // no created teams, no added players
    bar.mask[MENU_GM] = ALL_ITEMS;
    bar.mask[MENU_SEASON] = ALL_ITEMS;
    if (!state.universe) return;
    const UniverseRecord& u = *state.universe;
    // At most one of the first two Season items stays enabled: play needs a schedule, games and an
    // unfinished season, while a new season can start when there are no games or the season is
    // over.
    if (no_schedule(state) || season_over(state) || u.games_per_team == 0) clear_bit(bar.mask[MENU_SEASON], 0);
    if (u.games_per_team != 0 && !season_over(state)) clear_bit(bar.mask[MENU_SEASON], 1);
    // An empty hook counts as no human teams, which greys both scouting and minors.
    const int humans = bar.human_team_count ? bar.human_team_count() : 0;
    if (humans == 0) {
        clear_bit(bar.mask[MENU_GM], 1);
        clear_bit(bar.mask[MENU_GM], 2);
    } else if (u.minors_updated == 0) {
        clear_bit(bar.mask[MENU_GM], 2);
    }
}

void refresh_menus_for_universe(MenuBar& bar, const ProgramState& state) {
    if (challenge(state)) {
        update_menus_for_universe(bar, state);
    } else {
        reset_menus_for_universe(bar, state);
    }
}

bool menu_item_enabled(const MenuBar& bar, int menu, int item) {
    // The limit is the mask's 16 bits, not the menu's item count, so spare bits past the last item
    // read as enabled.
    if (menu < 0 || menu >= MENU_COUNT || item < 0 || item >= 16) return false;
    return (bar.mask[static_cast<std::size_t>(menu)] >> item) & 1u;
}

int opt_menu_command(MenuBar& bar, ProgramState& state, int code,
                     const std::function<void(std::string_view, std::string_view)>& message_box,
                     const std::function<void(bool)>& music_toggled) {
    int result = MENU_NOTHING;
    switch (code & 15) {
        case 0:
            if (message_box) message_box("TO SEE A PLAYER'S STATS, RIGHT", "CLICK ON THE PLAYER.");
            break;
        case 1:
        case 2:
        case 3:
            // Code 98 is item 2: it sets stat_view to 1 and returns 573.
            bar.stat_view = (code & 15) - 1;
            result = 571 + (code & 15);
            break;
        case 4:
            result = 575;
            break;
        case 5:
            result = 576;
            break;
        case 6:
            if (state.system) {
                state.system->music = state.system->music ? 0 : 1;
                if (music_toggled) music_toggled(state.system->music != 0);
            }
            break;
        default:
            break;
    }
    // Must follow the switch, since stat_view may have changed and the greyed item has to move
    // with it.
    mark_stat_view_in_menu(bar);
    return result;
}

int run_pulldown(MenuBar& bar, const ProgramState& state, MenuPainter& painter, MenuInput& input, int menu,
                 int selection, bool button_was_down) {
    const int count = MENUS[static_cast<std::size_t>(menu)].item_count;
    painter.draw_open_title(state, menu);
    painter.draw_pulldown(state, bar, menu);
    if (selection != NO_SELECTION) painter.draw_item(state, bar, menu, selection, true);
    painter.present();

    auto select = [&](int item) {
        // An unchanged selection returns early, so holding the pointer on one item causes no
        // redraw.
        if (item == selection) return;
        if (selection != NO_SELECTION) painter.draw_item(state, bar, menu, selection, false);
        selection = item;
        if (selection != NO_SELECTION) painter.draw_item(state, bar, menu, selection, true);
        painter.present();
    };
    auto choose = [&]() { return menu_item_enabled(bar, menu, selection) ? menu * 16 + selection : -1; };

    // Starting at -1 makes the first pointer reading count as new, so it is handled even before
    // the mouse moves.
    int last_x = -1, last_y = -1;
    for (;;) {
        const int key = input.poll_key();
        if (key == 0) {
            const bool down = input.button_down();
            const int x = input.pointer_x();
            const int y = input.pointer_y();
            if (down == button_was_down && x == last_x && y == last_y) {
                input.rest();
                continue;
            }
            last_x = x;
            last_y = y;
            const int title = menu_title_at(state, x, y);
            const int title_menu = title == 0 ? -1 : title - 1;
            // A release acts on the item last tracked while the button was held. A greyed item
            // leaves the menu open, a release on the menu's own title selects the first item, and
            // one elsewhere with nothing selected closes the menu.
            if (!down && button_was_down) {
                if (selection == NO_SELECTION) {
                    if (title_menu == menu) {
                        select(0);
                    } else {
                        return MENU_NOTHING;
                    }
                } else if (const int code = choose(); code >= 0) {
                    return code;
                }
            } else if (down) {
                // Dragging onto another title hands control back to run_menu_bar, without the
                // first-item flag because the pointer will make the selection.
                if (title_menu >= 0 && title_menu != menu) return MENU_SWITCH_BIT | title_menu;
                if (title_menu == menu) {
                    select(NO_SELECTION);
                } else {
                    select(item_under_pointer(menu, x, y));
                }
            }
            button_was_down = down;
            continue;
        }
        switch (key) {
            case 13:
                if (selection == NO_SELECTION) {
                    select(0);
                } else if (const int code = choose(); code >= 0) {
                    return code;
                }
                break;
            case 27:
                return MENU_NOTHING;
            case 584:  // Up
                if (selection != NO_SELECTION) select(selection == 0 ? count - 1 : selection - 1);
                break;
            case 592:  // Down
                select(selection == NO_SELECTION || selection == count - 1 ? 0 : selection + 1);
                break;
            case 585:  // PgUp
                if (selection != NO_SELECTION) select(0);
                break;
            case 593:  // PgDn
                if (selection != NO_SELECTION) select(count - 1);
                break;
            case 587:  // Left
                return MENU_SWITCH_BIT | SWITCH_WITH_FIRST_ITEM | previous_menu(state, menu);
            case 589:  // Right
                return MENU_SWITCH_BIT | SWITCH_WITH_FIRST_ITEM | next_menu(state, menu);
            default:
                break;
        }
    }
}

int run_menu_bar(MenuBar& bar, ProgramState& state, MenuPainter& painter, MenuInput& input, bool by_mouse,
                 const std::function<int(int code)>& opt_command) {
    refresh_menus_for_universe(bar, state);
    int menu = MENU_MAIN;
    int selection = 0;
    bool button_down = false;
    if (by_mouse) {
        const int title = menu_title_at(state, input.pointer_x(), input.pointer_y());
        // Returns before the screen is saved, so there is nothing to restore.
        if (title == 0) return MENU_NOTHING;
        menu = title - 1;
        selection = NO_SELECTION;
        button_down = true;
    }
    painter.save_under_menu();
    int result = run_pulldown(bar, state, painter, input, menu, selection, button_down);
    while (result & MENU_SWITCH_BIT) {
        const bool first_item = (result & SWITCH_WITH_FIRST_ITEM) != 0;
        menu = result & 7;
        // The old pull-down must be removed before the screen is saved again, or it would become
        // part of the background that is put back later.
        painter.close_pulldown();
        painter.save_under_menu();
        // A switch without the flag comes from a drag, so the button is passed as held and its
        // release is still noticed.
        result = run_pulldown(bar, state, painter, input, menu, first_item ? 0 : NO_SELECTION, !first_item);
    }
    painter.close_pulldown();
    painter.present();
    if (result < 128 && result / 16 == MENU_OPT) {
        // Without a handler the built-in commands run with empty hooks: views and the music flag
        // still change, but no message appears.
        result = opt_command ? opt_command(result) : opt_menu_command(bar, state, result, nullptr, nullptr);
    } else if (result == 55) {
        result = 576;
    } else if (result == 80) {
        result = 580;
    }
    return result;
}

}  // namespace vb
