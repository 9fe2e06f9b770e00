// Screens 51 (batting order) and 52 (starting defence): the line-up set of
// the edited team's own rule against the viewed pitcher hand, a candidate
// list with a scroll bar, the hand toggle, ADVISE and RESTORE.
#include <array>
#include <string>

#include "generic/elements.h"
#include "generic/rosters.h"
#include "generic/runner.h"
#include "generic/scrollbar.h"
#include "generic/stats.h"
#include "generic/valtext.h"
#include "main/engine/lineup.h"
#include "main/manager/layout.h"
#include "main/manager/lineup_layout.h"
#include "main/manager/lineup_edit.h"
#include "main/manager/manager.h"
#include "main/manager/manager_common.h"
#include "platform/platform.h"

namespace vb {

namespace {

// The same value marks the unused tail of a candidate list and the pitcher's place in a batting
// order, so player_at can pass either on unchanged.
constexpr u8 NONE = 255;

// Which of the two screens: its number and whether it is the batting order
// (51) or the starting defence (52).
struct LineupKind {
    int number = 0;
    bool batting_order = true;
};
constexpr LineupKind kOrder{BATTING_ORDER_SCREEN, true};
constexpr LineupKind kDefence{STARTING_DEFENSE_SCREEN, false};

// What one of the two screens keeps while it is shown.
struct LineupWork : EditedScreen {
    // Index into list of the candidate on the top visible row; rebuild keeps it in range.
    int first_row = 0;
    int percent = 0;
    // First index into the team's line-up sets. It follows the edited team's rule, so it is set on
    // entry and again when the team changes.
    int dh = 0;
    PlayerList list{};
    int count = 0;
};

// The family of the two screens, with the viewed pitcher hand they share
// (and the rotation screens set).
struct LineupScreens {
    // Each screen has its own scroll position, choice and RESTORE copy; the hand below is common,
    // so a toggle on one screen shows on the other.
    LineupWork order;
    LineupWork defence;
    int viewed_hand = 0;
};
LineupScreens& lineups_of(ProgramState& state) { return state.screens.get<LineupScreens>(); }

// One screen: what it is, what it keeps and the viewed hand.
struct LineupScreen {
    // A short-lived view made anew for each callback. The members are references, so a write to w
    // or hand changes the kept state even through a const LineupScreen.
    const LineupKind& kind;
    LineupWork& w;
    int& hand;
};
LineupScreen screen_of(ProgramState& state, const LineupKind& kind) {
    LineupScreens& all = lineups_of(state);
    return {kind, kind.batting_order ? all.order : all.defence, all.viewed_hand};
}

// Element numbers.
constexpr int PINCH_ELEMENT = 9;        // screen 51
// These numbers must match the order in which lineup_layout adds its elements. Both lists end at
// element 16 (10 + 7 and 9 + 8 are both 17), which is why the buttons have the same numbers on
// both screens.
constexpr int LIST_FIRST_51 = 10;
constexpr int LIST_ROWS_51 = 7;
constexpr int LIST_FIRST_52 = 9;
constexpr int LIST_ROWS_52 = 8;
constexpr int SWITCH_ELEMENT = 17;      // the other screen
constexpr int HAND_ELEMENT = 18;
constexpr int ADVISE_ELEMENT = 19;
constexpr int RESTORE_ELEMENT = 20;
constexpr int TITLE_ELEMENT = 21;
using lineup_rows::BAR_X;
using lineup_rows::BAR_BOTTOM;
constexpr int BAR_TOP_51 = lineup_rows::BAR_TOP_ORDER;
constexpr int BAR_TOP_52 = lineup_rows::BAR_TOP_DEFENCE;

int list_first(const LineupScreen& s) { return s.kind.batting_order ? LIST_FIRST_51 : LIST_FIRST_52; }
int list_rows(const LineupScreen& s) { return s.kind.batting_order ? LIST_ROWS_51 : LIST_ROWS_52; }
int bar_top(const LineupScreen& s) { return s.kind.batting_order ? BAR_TOP_51 : BAR_TOP_52; }
bool is_list_element(const LineupScreen& s, int e) { return e >= list_first(s) && e < list_first(s) + list_rows(s); }

// Must run after each change of the team, the hand or the scroll position and before drawing,
// because list holds player indexes that an exchange makes stale. With 12 candidates and 7 rows
// first_row can be 5 at most; with 5 candidates it is 0.
void rebuild(ProgramState& state, const LineupScreen& s) {
    const TeamRecord& t = edited_team(state);
    s.w.count = lineup_candidates(t, s.w.dh, s.hand, s.kind.batting_order, s.w.list);
    const int max_first = std::max(0, s.w.count - list_rows(s));
    s.w.first_row = std::clamp(s.w.first_row, 0, max_first);
}

// The player an element shows (255 none).
u8 player_at(ProgramState& state, const LineupScreen& s, int e) {
    const TeamRecord& t = edited_team(state);
    const int h = s.hand;
    if (s.kind.batting_order) {
        if (e >= 0 && e < 9) return t.batting_order[s.w.dh][h][e];
        if (e == PINCH_ELEMENT) return t.bench[s.w.dh][h][0];
    } else if (e >= 0 && e < 9) {
        // Element 0 is position 1 and element 8 is position 9. In a set without a batter at
        // position 9 the last row has no player and stays blank.
        const int place = place_of_position(t, s.w.dh, h, e + 1);
        return place == PLACE_NONE ? NONE : t.batting_order[s.w.dh][h][place];
    }
    if (is_list_element(s, e)) {
        // With first_row 3 on screen 51, element 12 shows candidate 3 + 12 - 10 = 5. Rows past the
        // last candidate show nobody.
        const int i = s.w.first_row + e - list_first(s);
        return i < s.w.count ? s.w.list[static_cast<std::size_t>(i)] : NONE;
    }
    return NONE;
}

// Decides both whether a click on the element counts and whether its row is drawn in the normal
// style. Eligibility is asked of list rows alone: a player already in the line-up stays clickable
// whatever his state, so that he can be replaced.
bool element_active(ProgramState& state, const LineupScreen& s, int e) {
    const u8 p = player_at(state, s, e);
    if (p == NONE) return false;
    if (is_list_element(s, e)) return is_player_eligible(*state.universe, edited_team(state), p) != 0;
    return true;
}

void draw_list_bar(ProgramState& state, const LineupScreen& s) {
    draw_scroll_bar(state.runner->kit, bar_top(s), BAR_BOTTOM, BAR_X, list_rows(s), s.w.count, s.w.first_row);
}

void draw_elements(ProgramState& state, const LineupScreen& s) {
    draw_elements_with_choice(state.runner->kit, TITLE_ELEMENT, s.w.choice);
    draw_list_bar(state, s);
}

// Starts a showing of the screen. The hand and dh must be settled before rebuild, which reads
// both, and the RESTORE copy is taken before any edit can be made.
void enter(ProgramState& state, const LineupScreen& s) {
    // set_viewed_pitcher_hand stores its argument unchecked, and the hand is used as an array
    // index from here on.
    if (s.hand != 0 && s.hand != 1) s.hand = 0;
    TeamRecord& t = edited_team(state);
    s.w.dh = team_dh_rule(state, t);
    s.w.restore.take(t);
    s.w.first_row = 0;
    s.w.choice = NO_ELEMENT;
    rebuild(state, s);
    s.w.open = true;
}

void draw_screen(ProgramState& state, const LineupScreen& s) {
    // Entry happens on the first draw. Later draws find the work open and skip it; otherwise a
    // redraw would replace the RESTORE copy with the edited team and lose the scroll position.
    if (!s.w.open) enter(state, s);
    ScreenRunner& r = *state.runner;
    // Screen 52 shows the designated hitter's picture only with him.
    load_screen_picture(r, s.kind.batting_order ? 53 : (s.w.dh ? 55 : 54));
    draw_statistics_menu_bar(state);
    draw_elements(state, s);
}

void draw_51(ProgramState& state) { draw_screen(state, screen_of(state, kOrder)); }
void draw_52(ProgramState& state) { draw_screen(state, screen_of(state, kDefence)); }

// Enough when only the elements have changed: the picture and the menu bar are not drawn again.
// full_redraw goes through the runner for the cases where they must be.
void redraw_all(ProgramState& state, const LineupScreen& s) {
    rebuild(state, s);
    draw_elements(state, s);
    state.runner->kit.screen().present_screen();
}

void full_redraw(ProgramState& state, const LineupScreen& s) {
    // draw_screen rebuilds the list on entry only, so an open screen needs it done here.
    rebuild(state, s);
    redraw_current_screen(*state.runner, s.kind.number, 2);
}

// The screen drawn again after the help, or after the menu bar closed with
// nothing to do: no element is chosen any more.
void redraw_unchosen(ProgramState& state, const LineupScreen& s) {
    s.w.choice = NO_ELEMENT;
    full_redraw(state, s);
}
void redraw_51(ProgramState& state) { redraw_unchosen(state, screen_of(state, kOrder)); }
void redraw_52(ProgramState& state) { redraw_unchosen(state, screen_of(state, kDefence)); }

// The way out for the switch button and for key results that end the screen. The team is saved
// first; closing the work then lets the next draw enter afresh with a new RESTORE copy.
int leave(ProgramState& state, const LineupScreen& s, int result) {
    bring_into_line_and_save(state);
    s.w.close();
    return result;
}

std::string text_of(ProgramState& state, const LineupScreen& s, int e, int cell, TextStyle& style) {
    const TeamRecord& t = edited_team(state);
    style = row_style(false);
    switch (e) {
        case SWITCH_ELEMENT:
            style = title_style();
            return s.kind.batting_order ? "STARTING DEFENSE" : "BATTING ORDER";
        case HAND_ELEMENT:
            style = title_style();
            // The button names the hand it would switch to, not the one in view: hand 1 is against
            // right-handers and offers the lefties.
            return s.hand == 1 ? "SEE VS LEFTIES" : "SEE VS RIGHTIES";
        case ADVISE_ELEMENT: style = title_style(); return "ADVISE";
        case RESTORE_ELEMENT: style = title_style(); return "RESTORE";
        case TITLE_ELEMENT: style = title_style(); return team_title(t) + (s.hand == 1 ? " =" : " <");
        default: break;
    }
    const u8 p = player_at(state, s, e);
    if (p == NONE) return {};
    style = row_style(!element_active(state, s, e));
    const PlayerRecord& shown = shown_block(state, t).player[p];
    // The condition comes from the historical block whichever block supplies the statistics shown.
    const PlayerRecord& cond = t.block[BLOCK_HISTORICAL].player[p];
    if (s.kind.batting_order) return batter_column(shown, cond, cell, s.hand);
    return defence_column(shown, cond, cell, s.hand);
}

void text_51(ProgramState& state, int e, int cell, TextStyle& style, std::string& text) {
    text = text_of(state, screen_of(state, kOrder), e, cell, style);
}
void text_52(ProgramState& state, int e, int cell, TextStyle& style, std::string& text) {
    text = text_of(state, screen_of(state, kDefence), e, cell, style);
}

// The second click of an exchange: true when the two were exchanged (or the
// exchange was refused), false when the choice only moves. Every batting
// place takes part, whatever the index of the player in it.
bool exchange(ProgramState& state, const LineupScreen& s, int a, int b) {
    TeamRecord& t = edited_team(state);
    const int h = s.hand;
    const bool row_a = is_list_element(s, a), row_b = is_list_element(s, b);
    // Neither of two list rows holds a place to exchange, so the second click just becomes the new
    // choice.
    if (row_a && row_b) return false;
    // The clicks may come in either order: list element 12 and then place 3 becomes a = 3, b = 12.
    // From here on only b can be a list row.
    if (row_a) std::swap(a, b);  // a is now a slot (or the pinch hitter)
    const u8 pb = player_at(state, s, b);
    if (s.kind.batting_order) {
        if (a < 9 && b < 9) {
            exchange_batting_places(t, s.w.dh, h, a, b);
        } else if (a < 9) {
            bring_into_batting_place(t, s.w.dh, h, a, pb);
        } else if (b < 9) {
            // Here a is the pinch hitter's element and b a batting place, so the arriving player
            // is the one at a.
            bring_into_batting_place(t, s.w.dh, h, b, player_at(state, s, a));
        } else {
            // What remains is the pinch hitter's element with a list row, since click never passes
            // the same element twice.
            bring_into_pinch_hitter(t, s.w.dh, h, pb);
        }
    } else if (b < 9) {
        exchange_positions(t, s.w.dh, h, a + 1, b + 1);
    } else {
        bring_into_position(t, s.w.dh, h, a + 1, pb);
    }
    return true;
}

int click(ProgramState& state, const LineupScreen& s, int e) {
    TeamRecord& t = edited_team(state);
    Kit& kit = state.runner->kit;
    switch (e) {
        case SWITCH_ELEMENT:
            // The edits are saved before the other screen's command is returned, so that screen
            // starts from the team as left here.
            return leave(state, s, s.kind.batting_order ? COMMAND_STARTING_DEFENSE : COMMAND_BATTING_ORDER);
        case HAND_ELEMENT:
            s.hand ^= 1;
            s.w.choice = NO_ELEMENT;
            redraw_all(state, s);
            return RESULT_STAY;
        case ADVISE_ELEMENT:
            if (s.kind.batting_order) {
                order_batting_lineup(*state.universe, t, s.hand);
            } else {
                // Picking a new line-up may rearrange the bench, so the first pinch hitter is
                // remembered and put back into entry 0. If the pick has taken him off the bench,
                // the new entry 0 stands.
                const u8 pinch = t.bench[s.w.dh][s.hand][0];
                pick_lineup_for_hand(*state.universe, t, s.hand);
                restore_first_pinch_hitter(t, s.w.dh, s.hand, pinch);
            }
            s.w.choice = NO_ELEMENT;
            redraw_all(state, s);
            return RESULT_STAY;
        case RESTORE_ELEMENT:
            // The copy dates from entry or the last change of team; toggling the hand does not
            // renew it. Changes made on the other line-up screen were saved on leaving it and are
            // not undone here.
            s.w.restore.restore(t);
            s.w.choice = NO_ELEMENT;
            redraw_all(state, s);
            return RESULT_STAY;
        default: break;
    }
    // Drops clicks on blank rows, on the pitcher's place, on ineligible candidates and on the
    // team's line, so exchange has a player on both sides.
    if (e < 0 || e >= SWITCH_ELEMENT || !element_active(state, s, e)) return RESULT_STAY;
    // True when this click made the first choice or took it back by hitting the same element
    // again; past this line there are two different elements.
    if (choose_or_take_back(kit, s.w.choice, e)) return RESULT_STAY;
    if (!exchange(state, s, s.w.choice, e)) {
        move_choice(kit, s.w.choice, e);
        return RESULT_STAY;
    }
    s.w.choice = NO_ELEMENT;
    redraw_all(state, s);
    return RESULT_STAY;
}

constexpr ScreenKeys kKeys51{BATTING_ORDER_SCREEN, redraw_51, MANAGER_OPT, true, redraw_51};
constexpr ScreenKeys kKeys52{STARTING_DEFENSE_SCREEN, redraw_52, MANAGER_OPT, true, redraw_52};

int key(ProgramState& state, const LineupScreen& s, int event) {
    ScreenRunner& r = *state.runner;
    if (event == 13) return click(state, s, r.runner().current_element);
    const int e = r.runner().current_element;
    // The player under the pointer is passed on for these two events only, and only from elements
    // 0 to 16; otherwise the common handler gets 255.
    const int player = (event == EVENT_RIGHT_CLICK || event == 571) && e >= 0 && e < SWITCH_ELEMENT ? player_at(state, s, e) : NONE;
    // The print layout is the screen's number: '3' (51) or '4' (52).
    const CommonEvent c = manager_key_event(state, event, s.kind.batting_order ? kKeys51 : kKeys52, s.kind.number,
                                            s.kind.batting_order ? '3' : '4', player);
    if (!c.handled) {
        if (c.own == EVENT_BUTTON_HELD &&
            handle_scroll_bar_mouse(r.kit, s.w.first_row, s.w.percent, BAR_X, bar_top(s), BAR_BOTTOM, s.w.count,
                                    list_rows(s)) == 13) {
            int selected = NO_ELEMENT;
            // The choice is an element number, not a player. After scrolling, the same list
            // element would show someone else, so a choice in the list is dropped, while one in
            // the line-up stays.
            if (is_list_element(s, s.w.choice)) s.w.choice = NO_ELEMENT;
            scroll_list(r.kit, s.w.first_row, s.w.percent, r.runner().current_element, s.w.count, list_first(s),
                        list_rows(s), bar_top(s), BAR_BOTTOM, BAR_X, selected, 0);
            redraw_all(state, s);
        }
        return RESULT_STAY;
    }
    // The rule, the RESTORE copy and the scroll position belong to the former team. Without a new
    // copy, RESTORE would put that team's data into the one now edited.
    if (c.new_team) {
        s.w.dh = team_dh_rule(state, edited_team(state));
        s.w.restore.take(edited_team(state));
        s.w.first_row = 0;
    }
    // RESULT_STAY is tested as a bit, since the result may carry others; a result without it ends
    // the screen and is handed to the caller unchanged.
    if (!(c.result & RESULT_STAY)) return leave(state, s, c.result);
    s.w.choice = NO_ELEMENT;
    if (c.redraw) full_redraw(state, s);
    return RESULT_STAY;
}

int key_51(ProgramState& state, int event) { return key(state, screen_of(state, kOrder), event); }
int key_52(ProgramState& state, int event) { return key(state, screen_of(state, kDefence), event); }

// The layouts must stand above the descriptors made from them, because objects at namespace scope
// in one file are initialised from top to bottom. No picture is given, as draw_screen loads its
// own.
const ScreenLayout g_layout_51 = lineup_layout(true);
const ScreenLayout g_layout_52 = lineup_layout(false);
const ScreenDescriptor g_descriptor_51 = g_layout_51.descriptor(draw_51, text_51, key_51);
const ScreenDescriptor g_descriptor_52 = g_layout_52.descriptor(draw_52, text_52, key_52);

}  // namespace

const ScreenDescriptor& batting_order_screen() { return g_descriptor_51; }
const ScreenDescriptor& starting_defense_screen() { return g_descriptor_52; }

// Unlike leave, this saves nothing. The viewed hand is kept.
void close_lineup_screens(ProgramState& state) {
    LineupScreens& all = lineups_of(state);
    all.order.close();
    all.defence.close();
}

int viewed_pitcher_hand(ProgramState& state) { return lineups_of(state).viewed_hand; }
void set_viewed_pitcher_hand(ProgramState& state, int hand) { lineups_of(state).viewed_hand = hand; }

int run_batting_order(ProgramState& state) { return run_screen(*state.runner, BATTING_ORDER_SCREEN); }
int run_starting_defense(ProgramState& state) { return run_screen(*state.runner, STARTING_DEFENSE_SCREEN); }

}  // namespace vb
