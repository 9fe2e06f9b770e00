// The line-up cards of a game (screen 7) and the two boxes that edit one
// side's line-up on the game record: its defence (screen 10) and its batting
// order (screen 8). Nothing here is written to a team file.
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "generic/elements.h"
#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/runner.h"
#include "generic/scrollbar.h"
#include "generic/stats.h"
#include "generic/valtext.h"
#include "main/handover/handover.h"
#include "main/handover/internal.h"
#include "main/manager/layout.h"
#include "main/manager/lineup_layout.h"
#include "main/manager/manager.h"
#include "main/manager/manager_common.h"
#include "main/shell/cards.h"
#include "main/shell/print.h"
#include "main/shell/screen_keys.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace vb {

using namespace handover_detail;

// ---- the exchanges ----

int game_bench_count(const GameState& g, int side) {
    int n = 0;
    for (int j = 0; j < GAME_BENCH_SLOTS; ++j)
        if (g.bench[side][j] != NO_PLAYER) ++n;
    return n;
}

namespace {

int slot_of_position(const GameState& g, int side, int position) {
    for (int k = 0; k < LINEUP_SLOTS; ++k)
        if (g.lineup_position[side][k] == position && g.batting_order[side][k] != NO_PLAYER) return k;
    return -1;
}

bool valid_side(int side) { return side == 0 || side == 1; }

}  // namespace

bool exchange_game_positions(GameState& g, int side, int position_a, int position_b) {
    if (!valid_side(side) || position_a == position_b) return false;
    const int a = slot_of_position(g, side, position_a);
    const int b = slot_of_position(g, side, position_b);
    if (a < 0 || b < 0) return false;
    std::swap(g.lineup_position[side][a], g.lineup_position[side][b]);
    return true;
}

bool exchange_position_with_bench(GameState& g, int side, int position, int bench_entry) {
    if (!valid_side(side) || bench_entry < 0 || bench_entry >= GAME_BENCH_SLOTS) return false;
    const int k = slot_of_position(g, side, position);
    if (k < 0 || g.bench[side][bench_entry] == NO_PLAYER) return false;
    std::swap(g.batting_order[side][k], g.bench[side][bench_entry]);
    return true;
}

bool exchange_batting_slots(GameState& g, int side, int slot_a, int slot_b) {
    if (!valid_side(side) || slot_a < 0 || slot_b < 0 || slot_a >= LINEUP_SLOTS || slot_b >= LINEUP_SLOTS ||
        slot_a == slot_b)
        return false;
    std::swap(g.batting_order[side][slot_a], g.batting_order[side][slot_b]);
    std::swap(g.lineup_position[side][slot_a], g.lineup_position[side][slot_b]);
    // Each batter keeps his position: the positions travel with the batters.
    return true;
}

bool exchange_slot_with_bench(GameState& g, int side, int slot, int bench_entry) {
    if (!valid_side(side) || slot < 0 || slot >= LINEUP_SLOTS || bench_entry < 0 || bench_entry >= GAME_BENCH_SLOTS)
        return false;
    // The pitcher's spot is not exchanged with the bench, and the bound of
    // the batting-order screens holds: the slot's player index is 12 or more.
    if (g.lineup_position[side][slot] == LINEUP_PITCHER) return false;
    const u8 p = g.batting_order[side][slot];
    if (p == NO_PLAYER || p < 12 || g.bench[side][bench_entry] == NO_PLAYER) return false;
    std::swap(g.batting_order[side][slot], g.bench[side][bench_entry]);
    return true;
}

bool exchange_bench_entries(GameState& g, int side, int a, int b) {
    if (!valid_side(side) || a < 0 || b < 0 || a >= GAME_BENCH_SLOTS || b >= GAME_BENCH_SLOTS || a == b) return false;
    if (g.bench[side][a] == NO_PLAYER || g.bench[side][b] == NO_PLAYER) return false;
    std::swap(g.bench[side][a], g.bench[side][b]);
    return true;
}

namespace {

constexpr int CARDS_PICTURE = 6;
constexpr int DEFENSE_PICTURE = 54, DEFENSE_DH_PICTURE = 55, ORDER_PICTURE = 53;

// Screen 7: the home card on the left, the visitors' on the right, each a
// team line, the pitcher's row and the nine batters' rows, with the columns
// position, name, bats (pitchers: throws), average (pitchers: earned run
// average) and power (pitchers: velocity); the buttons at the foot.
constexpr int CARD_WIDTH = 298;
constexpr int CARD_TEAM_TOP = 68;
constexpr int CARD_PITCHER_TOP = 104;
constexpr int CARD_BATTERS_TOP = 144;
constexpr int CARD_ROW_STEP = 26;
constexpr int CARD_ROW_HEIGHT = 20;
constexpr int CARD_BUTTON_TOP = 451;  // on the bar at the foot

ScreenLayout build_cards() {
    ScreenLayout l(CARDS_PICTURE);
    for (int column = 0; column < 2; ++column) {
        const int x = column == 0 ? 16 : 326;
        auto row = [&](int top) {
            l.row(top, x, CARD_WIDTH, CARD_ROW_HEIGHT, {x + 30, x + 200, x + 222, x + 264});
        };
        row(CARD_PITCHER_TOP);
        l.head({"", "PITCHER", "T", "ERA", "VEL"});
        for (int k = 0; k < LINEUP_SLOTS; ++k) {
            row(CARD_BATTERS_TOP + CARD_ROW_STEP * k);
            if (k == 0) l.head({"", "BATTERS", "B", "AVG", "PWR"});
        }
    }
    for (int x : {60, 250, 440}) l.button(CARD_BUTTON_TOP, x, 140);
    l.field(CARD_TEAM_TOP, 16, CARD_WIDTH, CARD_ROW_HEIGHT);
    l.field(CARD_TEAM_TOP, 326, CARD_WIDTH, CARD_ROW_HEIGHT);
    return l;
}

// Screens 10 and 8 show the game's line-up on the pictures of the Manager's
// starting defence and batting order, on the same rows and with the same
// columns: the nine line-up rows, the bench below them, the buttons at the
// foot and the team's name at the head.
const ScreenLayout& defense_layout() {
    static const ScreenLayout l = lineup_layout(false, DEFENSE_PICTURE);
    return l;
}
const ScreenLayout& order_layout() {
    static const ScreenLayout l = lineup_layout(true, ORDER_PICTURE);
    return l;
}

const ScreenLayout& cards_layout() {
    static const ScreenLayout l = build_cards();
    return l;
}

// ---- what the three screens keep while they are shown ----

struct BoxState {
    GameState* game = nullptr;
    std::unique_ptr<GameState> restore;  // the copy taken when screen 10 opened
    int first_choice = NO_ELEMENT;
    int bench_top = 0;
    int bench_percent = 0;
    int highlight = NO_ELEMENT;  // screen 7's highlighted player
};
BoxState& box_state(ProgramState& state) { return state.screens.get<BoxState>(); }

// The side of the game whose team is in the edited-team record: the home side
// when its stem matches, else the visitors.
int edited_side(ProgramState& state) {
    return state.user_team->stem.view() == state.home_team->stem.view() ? 1 : 0;
}

TeamRecord& side_team(ProgramState& state, int side) { return side == 1 ? *state.home_team : *state.visiting_team; }

int view_block(ProgramState& state) {
    const int v = state.runner ? state.runner->runner().stat_view : 0;
    return v >= 0 && v <= 2 ? v : 0;
}

std::string text_of(void (*f)(std::uint32_t, std::span<char>), std::uint32_t v) {
    std::array<char, 24> buf{};
    f(v, buf);
    return std::string(buf.data(), strnlen(buf.data(), buf.size()));
}

// A cell of a line-up card's row: position, name, bats (pitchers: throws),
// average (pitchers: earned run average), power (pitchers: velocity).
std::string card_cell(ProgramState& state, int side, u8 p, int position, bool pitcher, int cell) {
    if (p >= TEAM_PLAYERS) return {};
    const PlayerRecord& r = side_team(state, side).block[view_block(state)].player[p];
    std::string text;
    switch (cell) {
        case 0: {
            std::array<char, 8> pos{};
            position_text(pitcher ? 0 : position, pos);
            text = pos.data();
            break;
        }
        case 1: {
            std::array<char, 40> name{};
            name_text(r, name);
            text = name.data();
            break;
        }
        case 2: {
            std::array<char, 4> hand{};
            bats_throws_text(pitcher ? player_throws(r) : player_bats(r), hand);
            text = hand.data();
            break;
        }
        case 3: {
            std::array<char, 24> v{};
            if (pitcher) fixed_point_text(static_cast<std::uint32_t>(earned_run_average(r, 2)), 2, v);
            else fixed_point_text(static_cast<std::uint32_t>(batting_average(r, 2)), 3, v);
            text = v.data();
            break;
        }
        case 4: text = text_of(number_text, pitcher ? r.velocity.get() : r.power.get()); break;
        default: break;
    }
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The player an element of screens 7, 10 and 8 shows (255 none).
u8 player_of_element(ProgramState& state, int screen, int e, int& side) {
    const BoxState& box = box_state(state);
    const GameState* gp = screen == LINEUP_CARDS_SCREEN ? state.game.get() : box.game;
    if (!gp || e < 0) return NO_PLAYER;
    const GameState& g = *gp;
    if (screen == LINEUP_CARDS_SCREEN) {
        if (e == 0 || e == 10) {
            side = e == 0 ? 1 : 0;
            return g.current_pitcher[side];
        }
        if ((e >= 1 && e <= 9) || (e >= 11 && e <= 19)) {
            side = e <= 9 ? 1 : 0;
            return g.batting_order[side][e <= 9 ? e - 1 : e - 11];
        }
        return NO_PLAYER;
    }
    side = edited_side(state);
    if (e >= 0 && e <= 8) {
        if (screen == GAME_BATTING_ORDER_SCREEN) return g.batting_order[side][e];
        const int k = slot_of_position(g, side, e + 1);
        return k >= 0 ? g.batting_order[side][k] : NO_PLAYER;
    }
    if (e >= 9 && e <= 16) {
        const int j = screen == GAME_BATTING_ORDER_SCREEN ? (e == 9 ? 0 : 1 + box.bench_top + e - 10)
                                                         : box.bench_top + e - 9;
        return j < GAME_BENCH_SLOTS ? g.bench[side][j] : NO_PLAYER;
    }
    return NO_PLAYER;
}

// The player card (right click on a player, or F1 on the chosen one) and the
// print pop-up (F5, printed under the screen's own layout) of the shell. 0x4000 to stay and redraw, or a menu command to pass on; -1
// when the event is neither.
int card_or_print(ProgramState& state, int screen, int event, int chosen) {
    ScreenRunner& r = *state.runner;
    if (event == EVENT_RIGHT_CLICK || event == 571) {
        const int e = event == EVENT_RIGHT_CLICK ? element_at_pointer(r) : chosen;
        int side = 0;
        const u8 p = player_of_element(state, screen, e, side);
        if (p >= TEAM_PLAYERS) return RESULT_STAY;
        return show_player_card(state, side_team(state, side), p);
    }
    if (event == 575) {
        std::string name;
        const int result = ask_print_destination(state, name);
        if (result == RESULT_DONE) {
            print_screen_text(state, screen, name);
            return RESULT_STAY;
        }
        return result;
    }
    return -1;
}

// What the key callbacks of the three screens do after their own elements:
// the player card and the print pop-up (card_or_print) and a statistics view
// key (572-574), both followed by the screen's redraw, then the shared shell,
// where the Opt commands of the menu bar only keep the screen.
int box_key_rest(ProgramState& state, int event, int chosen, const ScreenKeys& keys) {
    if (const int shown = card_or_print(state, keys.help_topic, event, chosen); shown != -1) {
        if (shown == RESULT_STAY) keys.redraw(state);
        return shown;
    }
    if (event >= 572 && event <= 574) {
        keys.redraw(state);  // the statistics view changed
        return RESULT_STAY;
    }
    return screen_key_result(state, event, keys);
}

// ---- screen 7 ----

void cards_draw(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    const int highlight = box_state(state).highlight;
    for (int e = 0; e < 25; ++e) {
        if (e == highlight) draw_element_selected(r.kit, e);
        else draw_element(r.kit, e);
    }
    r.runner().current_element = NO_ELEMENT;
    draw_menu_bar(r.kit, state);
}

void cards_redraw(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    reset_screen_menus(r.menus);
    select_screen_elements(r.kit, LINEUP_CARDS_SCREEN);
    load_screen_picture(r, CARDS_PICTURE);
    cards_draw(state);
    r.kit.screen().request_full_redraw();
    r.kit.screen().present_screen();
}

void cards_text(ProgramState& state, int e, int cell, TextStyle& style, std::string& text) {
    style = row_style(false);
    if (e >= 20 && e <= 22) {
        static constexpr const char* kButtons[3] = {"PLAY BALL", "SET BATTERS", "SET PITCHERS"};
        style = title_style();
        text = kButtons[e - 20];
        return;
    }
    if (e == 23 || e == 24) {
        style = title_style();
        text = team_title(e == 23 ? *state.home_team : *state.visiting_team);
        return;
    }
    if (!state.game) return;
    const GameState& g = *state.game;
    if (e == 0 || e == 10) {
        const int side = e == 0 ? 1 : 0;
        text = card_cell(state, side, g.current_pitcher[side], 0, true, cell);
    } else if ((e >= 1 && e <= 9) || (e >= 11 && e <= 19)) {
        const int side = e <= 9 ? 1 : 0;
        const int k = e <= 9 ? e - 1 : e - 11;
        const int position = g.lineup_position[side][k];
        text = card_cell(state, side, g.batting_order[side][k], position, position == LINEUP_PITCHER, cell);
    }
}

constexpr ScreenKeys kCardsKeys{LINEUP_CARDS_SCREEN, cards_redraw};

int cards_key(ProgramState& state, int event) {
    ScreenRunner& r = *state.runner;
    BoxState& box = box_state(state);
    if (event == 13) {
        const int e = r.runner().current_element;
        if (e == 20) {
            press_button(state, 20);
            return RESULT_NO;
        }
        if (e == 21 || e == 22) {
            // SET BATTERS and SET PITCHERS open their boxes; the cards come
            // back when a box ends as it usually does (257 from the defence
            // box, 256 from the starting pitchers), else its result is passed on.
            press_button(state, e);
            const bool batters = e == 21;
            const int result = batters ? show_game_defense(state, *state.game) : show_starting_lineup(state, *state.game);
            if (result != (batters ? RESULT_NO : RESULT_DONE)) return result;
            cards_redraw(state);
            return RESULT_STAY;
        }
        if (e >= 0 && e <= 19) {
            const int old = box.highlight;
            box.highlight = e;
            if (old != NO_ELEMENT) draw_element(r.kit, old);
            draw_element_selected(r.kit, e);
        }
        return RESULT_STAY;
    }
    return box_key_rest(state, event, box.highlight, kCardsKeys);
}

// ---- screens 10 and 8 ----

int box_side(ProgramState& state) { return edited_side(state); }

// The bench rows of a screen: screen 10 shows eight from the scroll
// position, screen 8 the first pinch hitter (entry 0) and seven from entry 1.
int defense_bench_entry(const BoxState& box, int row) { return box.bench_top + row; }
int order_bench_entry(const BoxState& box, int row) { return 1 + box.bench_top + row; }

// The hand of the pitcher the side faces, the visiting or home side's
// starter: the averages of screens 10 and 8 are against it.
int facing_hand(ProgramState& state, const GameState& g, int side) {
    const u8 p = g.starting_pitcher[1 - side];
    return p < TEAM_PLAYERS ? player_throws(side_team(state, 1 - side).block[0].player[p]) : 1;
}

// A cell of a player's row: the columns of the Manager's batting order
// (screen 8) or starting defence (screen 10).
std::string box_cell(ProgramState& state, const GameState& g, int side, u8 p, int cell, bool order) {
    if (p >= TEAM_PLAYERS) return {};
    const TeamRecord& t = side_team(state, side);
    const PlayerRecord& shown = shown_block(state, t).player[p];
    const PlayerRecord& condition = t.block[BLOCK_HISTORICAL].player[p];
    const int hand = facing_hand(state, g, side);
    return order ? batter_column(shown, condition, cell, hand) : defence_column(shown, condition, cell, hand);
}

const ScreenDescriptor& order_descriptor();

void box_draw_all(ProgramState& state, int count) {
    ScreenRunner& r = *state.runner;
    const BoxState& box = box_state(state);
    const int first_choice = box.first_choice;
    for (int e = 0; e < count; ++e) {
        if (e == first_choice) draw_element_selected(r.kit, e);
        else draw_element(r.kit, e);
    }
    // The bench's scroll bar beside its rows, as on the Manager's screens.
    if (box.game) {
        const bool order = r.runner().current == &order_descriptor();
        const int bench = game_bench_count(*box.game, box_side(state));
        if (order)
            draw_scroll_bar(r.kit, lineup_rows::BAR_TOP_ORDER, lineup_rows::BAR_BOTTOM, lineup_rows::BAR_X,
                            lineup_rows::ORDER_LIST_ROWS, std::max(0, bench - 1), box.bench_top);
        else
            draw_scroll_bar(r.kit, lineup_rows::BAR_TOP_DEFENCE, lineup_rows::BAR_BOTTOM, lineup_rows::BAR_X,
                            lineup_rows::DEFENCE_LIST_ROWS, bench, box.bench_top);
    }
    draw_menu_bar(r.kit, state);
}

void box_redraw(ProgramState& state, int screen, int picture) {
    ScreenRunner& r = *state.runner;
    reset_screen_menus(r.menus);
    select_screen_elements(r.kit, screen);
    load_screen_picture(r, picture);
    box_draw_all(state, 22);
    r.kit.screen().request_full_redraw();
    r.kit.screen().present_screen();
}

void defense_draw(ProgramState& state) {
    BoxState& box = box_state(state);
    // The designated hitter's row has a picture of its own.
    if (box.game && box.game->designated_hitter == 1) load_screen_picture(*state.runner, DEFENSE_DH_PICTURE);
    box.first_choice = NO_ELEMENT;
    state.runner->runner().current_element = NO_ELEMENT;
    box_draw_all(state, 22);
}

void defense_redraw(ProgramState& state) {
    const bool dh = box_state(state).game->designated_hitter == 1;
    box_redraw(state, GAME_DEFENSE_SCREEN, dh ? DEFENSE_DH_PICTURE : DEFENSE_PICTURE);
}

// A button's caption and the team's line, in the styles of the Manager's
// line-up screens.
void box_fixed_text(ProgramState& state, int e, const char* const (&buttons)[4], TextStyle& style, std::string& text) {
    style = title_style();
    if (e >= 17 && e <= 20) text = buttons[e - 17];
    else if (e == 21) text = team_title(side_team(state, box_side(state)));
}

void defense_text(ProgramState& state, int e, int cell, TextStyle& style, std::string& text) {
    static constexpr const char* kButtons[4] = {"BATTING ORDER", "OTHER TEAM", "RESTORE", "DONE"};
    if (e >= 17) return box_fixed_text(state, e, kButtons, style, text);
    style = row_style(false);
    const BoxState& box = box_state(state);
    if (!box.game) return;
    const GameState& g = *box.game;
    const int side = box_side(state);
    if (e >= 0 && e <= 8) {
        if (e == 8 && g.designated_hitter != 1) return;
        const int k = slot_of_position(g, side, e + 1);
        if (k >= 0) text = box_cell(state, g, side, g.batting_order[side][k], cell, false);
    } else if (e >= 9 && e <= 16) {
        const int j = defense_bench_entry(box, e - 9);
        if (j < GAME_BENCH_SLOTS) text = box_cell(state, g, side, g.bench[side][j], cell, false);
    }
}

// The other team of the game into the edited-team record.
void switch_team(ProgramState& state) {
    BoxState& box = box_state(state);
    const int side = box_side(state);
    *state.user_team = side_team(state, 1 - side);
    box.first_choice = NO_ELEMENT;
    box.bench_top = 0;
}

void restore_game(ProgramState& state) {
    BoxState& box = box_state(state);
    if (box.game && box.restore) *box.game = *box.restore;
    box.first_choice = NO_ELEMENT;
}

bool element_active_defense(const BoxState& box, const GameState& g, int side, int e) {
    if (e >= 0 && e <= 8) {
        if (e == 8 && g.designated_hitter != 1) return false;
        return slot_of_position(g, side, e + 1) >= 0;
    }
    if (e >= 9 && e <= 16) {
        const int j = defense_bench_entry(box, e - 9);
        return j < GAME_BENCH_SLOTS && g.bench[side][j] != NO_PLAYER;
    }
    return false;
}

// The two-click rule: a first click chooses, a click on the chosen element
// again cancels, a second click exchanges when the pair allows it, and two
// bench rows move the choice.
int two_click(int first, int e, bool e_is_row, bool first_is_row) {
    if (first == NO_ELEMENT) return -1;  // choose e
    if (first == e) return -2;           // cancel
    if (e_is_row && first_is_row) return -1;
    return 0;  // exchange
}

// What sets the key callbacks of screens 10 and 8 apart. Both have their
// buttons at 17..20, OTHER TEAM at 18; the bench's scroll bar stands at x 590.
struct BoxKeys {
    ScreenKeys keys;
    int first_row;              // the first element of the bench rows that scroll
    int rows;                   // the bench rows shown
    int bar_top, bar_bottom;    // the scroll bar
    int restore;                // the RESTORE button
    int (*bench_rows)(const GameState& g, int side);  // the entries the bench rows scroll over
    int (*button)(ProgramState& state, int e);        // the other two buttons, once pressed
    bool (*active)(const BoxState& box, const GameState& g, int side, int e);
    void (*exchange)(const BoxState& box, GameState& g, int side, int a, int b);  // a < b
};

constexpr int BENCH_BAR_X = lineup_rows::BAR_X;

int box_key(ProgramState& state, int event, const BoxKeys& keys) {
    ScreenRunner& r = *state.runner;
    BoxState& box = box_state(state);
    GameState& g = *box.game;
    const int side = box_side(state);
    const int total = keys.bench_rows(g, side);
    event = scroll_bar_drag(state, event,
                            {box.bench_top, box.bench_percent, BENCH_BAR_X, keys.bar_top, keys.bar_bottom, total,
                             keys.rows});
    if (event == RESULT_STAY) return RESULT_STAY;
    if (event == 13) {
        const int e = r.runner().current_element;
        if (is_scroll_command(e)) {
            int none = NO_ELEMENT;
            scroll_list(r.kit, box.bench_top, box.bench_percent, e, total, keys.first_row, keys.rows, keys.bar_top,
                        keys.bar_bottom, BENCH_BAR_X, none, 0);
            box_draw_all(state, 22);
            return RESULT_STAY;
        }
        if (e >= 17 && e <= 20) {
            press_button(state, e);
            if (e != 18 && e != keys.restore) return keys.button(state, e);
            if (e == 18) switch_team(state);
            else restore_game(state);
            box_draw_all(state, 22);
            return RESULT_STAY;
        }
        if (!keys.active(box, g, side, e)) return RESULT_STAY;
        const int first = box.first_choice;
        const int rule = two_click(first, e, e >= keys.first_row, first >= keys.first_row && first != NO_ELEMENT);
        if (rule == -1) {
            box.first_choice = e;
        } else if (rule == -2) {
            box.first_choice = NO_ELEMENT;
        } else {
            keys.exchange(box, g, side, std::min(first, e), std::max(first, e));
            box.first_choice = NO_ELEMENT;
        }
        box_draw_all(state, 22);
        return RESULT_STAY;
    }
    return box_key_rest(state, event, box.first_choice, keys.keys);
}

// BATTING ORDER (17) runs screen 8 on the same side; DONE (20).
int defense_button(ProgramState& state, int e) {
    if (e == 20) return RESULT_NO;
    const int result = run_screen(*state.runner, GAME_BATTING_ORDER_SCREEN);
    if (result != RESULT_DONE) return result;
    defense_redraw(state);
    return RESULT_STAY;
}

// Two positions exchange their batters' positions; a position and a bench row
// their players.
void defense_exchange(const BoxState& box, GameState& g, int side, int a, int b) {
    if (b <= 8) exchange_game_positions(g, side, a + 1, b + 1);
    else exchange_position_with_bench(g, side, a + 1, defense_bench_entry(box, b - 9));
}

constexpr BoxKeys kDefenseKeys{{GAME_DEFENSE_SCREEN, defense_redraw},
                               9, lineup_rows::DEFENCE_LIST_ROWS, lineup_rows::BAR_TOP_DEFENCE, lineup_rows::BAR_BOTTOM, 19,
                               game_bench_count, defense_button, element_active_defense, defense_exchange};

int defense_key(ProgramState& state, int event) { return box_key(state, event, kDefenseKeys); }

void order_draw(ProgramState& state) {
    box_state(state).first_choice = NO_ELEMENT;
    state.runner->runner().current_element = NO_ELEMENT;
    box_draw_all(state, 22);
}

void order_redraw(ProgramState& state) { box_redraw(state, GAME_BATTING_ORDER_SCREEN, ORDER_PICTURE); }

void order_text(ProgramState& state, int e, int cell, TextStyle& style, std::string& text) {
    static constexpr const char* kButtons[4] = {"STARTING DEFENSE", "OTHER TEAM", "DONE", "RESTORE"};
    if (e >= 17) return box_fixed_text(state, e, kButtons, style, text);
    style = row_style(false);
    const BoxState& box = box_state(state);
    if (!box.game) return;
    const GameState& g = *box.game;
    const int side = box_side(state);
    if (e >= 0 && e <= 8) {
        text = box_cell(state, g, side, g.batting_order[side][e], cell, true);
    } else if (e >= 9 && e <= 16) {
        const int j = e == 9 ? 0 : order_bench_entry(box, e - 10);
        if (j < GAME_BENCH_SLOTS) text = box_cell(state, g, side, g.bench[side][j], cell, true);
    }
}

int order_bench_of(const BoxState& box, int e) { return e == 9 ? 0 : order_bench_entry(box, e - 10); }

bool element_active_order(const BoxState& box, const GameState& g, int side, int e) {
    if (e >= 0 && e <= 8) return g.batting_order[side][e] != NO_PLAYER;
    if (e >= 9 && e <= 16) {
        const int j = order_bench_of(box, e);
        return j < GAME_BENCH_SLOTS && g.bench[side][j] != NO_PLAYER;
    }
    return false;
}

// The bench rows below the first pinch hitter scroll.
int order_bench_rows(const GameState& g, int side) { return std::max(0, game_bench_count(g, side) - 1); }

// STARTING DEFENSE (17) goes back to screen 10; DONE (19).
int order_button(ProgramState&, int e) { return e == 17 ? RESULT_DONE : RESULT_NO; }

// Two slots exchange their batters, a slot and a bench row or two bench
// entries their players.
void order_exchange(const BoxState& box, GameState& g, int side, int a, int b) {
    if (b <= 8) exchange_batting_slots(g, side, a, b);
    else if (a <= 8) exchange_slot_with_bench(g, side, a, order_bench_of(box, b));
    else exchange_bench_entries(g, side, order_bench_of(box, a), order_bench_of(box, b));
}

constexpr BoxKeys kOrderKeys{{GAME_BATTING_ORDER_SCREEN, order_redraw},
                             10, lineup_rows::ORDER_LIST_ROWS, lineup_rows::BAR_TOP_ORDER, lineup_rows::BAR_BOTTOM, 20,
                             order_bench_rows, order_button, element_active_order, order_exchange};

int order_key(ProgramState& state, int event) { return box_key(state, event, kOrderKeys); }

const ScreenDescriptor& cards_descriptor() {
    static const ScreenDescriptor d = cards_layout().descriptor(cards_draw, cards_text, cards_key);
    return d;
}

const ScreenDescriptor& defense_descriptor() {
    static const ScreenDescriptor d = defense_layout().descriptor(defense_draw, defense_text, defense_key);
    return d;
}

const ScreenDescriptor& order_descriptor() {
    static const ScreenDescriptor d = order_layout().descriptor(order_draw, order_text, order_key);
    return d;
}

}  // namespace

const ScreenDescriptor& lineup_cards_screen() { return cards_descriptor(); }
const ScreenDescriptor& game_defense_screen() { return defense_descriptor(); }
const ScreenDescriptor& game_batting_order_screen() { return order_descriptor(); }

int show_game_defense(ProgramState& state, GameState& game) {
    if (!state.runner) return RESULT_NO;
    // The RESTORE copy lives while screen 10 (and screen 8 from it) is shown,
    // also when the run ends by an exception.
    BoxState& box = box_state(state);
    struct Keep {
        BoxState& box;
        GameState* game;
        std::unique_ptr<GameState> copy;
        ~Keep() {
            box.restore = std::move(copy);
            box.game = game;
        }
    } keep{box, box.game, std::move(box.restore)};
    box.game = &game;
    box.restore = std::make_unique<GameState>(game);
    box.bench_top = 0;
    box.first_choice = NO_ELEMENT;
    return run_screen(*state.runner, GAME_DEFENSE_SCREEN);
}

}  // namespace vb
