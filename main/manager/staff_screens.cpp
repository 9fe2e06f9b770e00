// The pitching rotation screens of the edited team (53, and 90 for era class
// 1) and the starting pitcher screens of a game record (9, and 91 for era
// class 1): slots by group, the two relief groups scrolled, and the exchange
// of staff_edit.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "generic/elements.h"
#include "generic/files.h"
#include "generic/runner.h"
#include "generic/scrollbar.h"
#include "main/engine/dhsets.h"
#include "main/engine/lineup.h"
#include "main/manager/layout.h"
#include "main/manager/manager.h"
#include "main/manager/manager_common.h"
#include "main/manager/staff_edit.h"
#include "main/shell/help_screen.h"
#include "platform/platform.h"

namespace vb {

namespace {

constexpr u8 NONE = 255;
constexpr int BAR_X = 580;

// Element ranges of one staff screen.
struct StaffLayout {
    int today = -1;            // element of today's pitcher (game screens)
    int starters_first = 0;
    int starters = 5;
    int long_first = -1;       // first row of the long group
    int long_rows = 0;
    int setup_first = 0;
    int setup_rows = 0;
    int closer = -1;
    int buttons_first = 0;     // ADVISE, RESTORE (team) or DONE, OTHER TEAM (game)
    int title = 0;
    int long_top = 0, long_bottom = 0, setup_top = 0, setup_bottom = 0;
};

struct StaffScreen {
    int number = 0;
    bool game_screen = false;
    bool early = false;
    StaffLayout at;
    bool open = false;
    RestoreCopy restore;
    int choice = NO_ELEMENT;
    int long_first = 0;
    int setup_first = 0;
    int percent = 0;
    GameState* game = nullptr;
    int side = 0;
};

const std::initializer_list<int> kColumns = {200, 230, 250, 300, 350, 410, 450, 490, 530};

ScreenLayout build(StaffScreen& s) {
    ScreenLayout l(0);
    StaffLayout& a = s.at;
    int e = 0;
    int y = 58;
    const auto rows = [&](int n, int step) {
        for (int i = 0; i < n; ++i) l.row(y + step * i, 20, 550, step - 1, kColumns);
        const int first = e;
        e += n;
        y += step * n + 6;
        return first;
    };
    if (s.game_screen) a.today = rows(1, 18);
    const int step = s.early ? 19 : 17;
    a.starters = s.early ? 10 : 5;
    a.starters_first = rows(a.starters, step);
    if (!s.early) {
        a.long_rows = s.game_screen ? 5 : 7;
        a.long_top = y;
        a.long_first = rows(a.long_rows, 17);
        a.long_bottom = y - 7;
    }
    a.setup_rows = s.early ? 6 : (s.game_screen ? 5 : 7);
    a.setup_top = y;
    a.setup_first = rows(a.setup_rows, s.early ? 19 : 17);
    a.setup_bottom = y - 7;
    if (!s.early) a.closer = rows(1, 17);
    a.buttons_first = e;
    l.button(418, 120, 180);
    l.button(418, 340, 180);
    a.title = e + 2;
    l.field(31, 20, 600, 24);
    return l;
}

StaffScreen make_screen(int number, bool game_screen, bool early) {
    StaffScreen s;
    s.number = number;
    s.game_screen = game_screen;
    s.early = early;
    return s;
}
StaffScreen g53 = make_screen(ROTATION_SCREEN, false, false);
StaffScreen g90 = make_screen(EARLY_ROTATION_SCREEN, false, true);
StaffScreen g9 = make_screen(STARTING_PITCHER_SCREEN, true, false);
StaffScreen g91 = make_screen(EARLY_STARTING_PITCHER_SCREEN, true, true);

// A starting pitcher screen run without a game of its own shows the
// program's current game record.
GameState* game_of(ProgramState& state, StaffScreen& s) {
    if (!s.game) s.game = state.game.get();
    return s.game;
}

StaffView view_of(ProgramState& state, StaffScreen& s) {
    TeamRecord& t = edited_team(state);
    return s.game_screen ? game_staff_view(*s.game, s.side, t, s.early) : team_staff_view(t, s.early);
}

// The slot an element shows; group -1 for none.
StaffSlot slot_at(const StaffScreen& s, int e) {
    const StaffLayout& a = s.at;
    if (e == a.today && a.today >= 0) return {STAFF_TODAY, 0};
    if (e >= a.starters_first && e < a.starters_first + a.starters) return {STAFF_STARTER, e - a.starters_first};
    if (a.long_first >= 0 && e >= a.long_first && e < a.long_first + a.long_rows)
        return {STAFF_LONG, s.long_first + e - a.long_first};
    if (e >= a.setup_first && e < a.setup_first + a.setup_rows) return {STAFF_SETUP, s.setup_first + e - a.setup_first};
    if (e == a.closer && a.closer >= 0) return {STAFF_CLOSER, 0};
    return {-1, 0};
}

u8 player_at(ProgramState& state, StaffScreen& s, int e) {
    const StaffSlot slot = slot_at(s, e);
    if (slot.group < 0) return NONE;
    const u8* b = staff_byte(view_of(state, s), slot);
    return b ? *b : NONE;
}

// Whether a click on the element can take part in an exchange.
bool element_active(ProgramState& state, StaffScreen& s, int e) {
    const StaffSlot slot = slot_at(s, e);
    if (slot.group < 0) return false;
    const StaffView v = view_of(state, s);
    if (!staff_byte(v, slot)) return false;
    const bool empty = *staff_byte(v, slot) == NONE;
    if (slot.group == STAFF_SETUP && empty && (s.early || (v.era_class >= 1 && v.era_class <= 3))) return false;
    if (slot.group == STAFF_CLOSER && v.era_class != 6 && empty) return false;
    return true;
}

void recount(ProgramState& state, StaffScreen& s) {
    const StaffView v = view_of(state, s);
    compact_staff(v);
    const auto clamp_first = [](int& first, int filled, int rows) {
        first = std::clamp(first, 0, std::max(0, std::min(filled, 8) - rows));
    };
    if (v.long_group) clamp_first(s.long_first, count_filled(v.long_group, 8), s.at.long_rows);
    clamp_first(s.setup_first, count_filled(v.setup_group, v.setup_count), s.at.setup_rows);
}

int picture_of(const StaffScreen& s, int era_class) {
    if (s.early) return s.game_screen ? 196 : 193;
    if (s.game_screen) {
        if (era_class == 1) return 196;
        if (era_class == 2 || era_class == 3) return 197;
        if (era_class == 4 || era_class == 5) return 198;
        return 8;
    }
    if (era_class == 1) return 193;
    if (era_class == 2 || era_class == 3) return 194;
    if (era_class == 4 || era_class == 5) return 195;
    return 58;
}

void draw_elements(ProgramState& state, StaffScreen& s) {
    Kit& kit = state.runner->kit;
    for (int e = 0; e <= s.at.title; ++e) {
        if (e == s.choice) {
            draw_element_pressed(kit, e);
        } else {
            draw_element(kit, e);
        }
    }
    const StaffView v = view_of(state, s);
    if (v.long_group)
        draw_scroll_bar(kit, s.at.long_top, s.at.long_bottom, BAR_X, s.at.long_rows, count_filled(v.long_group, 8),
                        s.long_first);
    if (!s.early)
        draw_scroll_bar(kit, s.at.setup_top, s.at.setup_bottom, BAR_X, s.at.setup_rows,
                        count_filled(v.setup_group, v.setup_count), s.setup_first);
}

void draw_screen(ProgramState& state, StaffScreen& s) {
    if (s.game_screen && !game_of(state, s)) return;  // no game: nothing to show
    if (!s.open) {
        s.open = true;
        s.choice = NO_ELEMENT;
        s.long_first = s.setup_first = 0;
        if (!s.game_screen) {
            set_viewed_pitcher_hand(1);
            s.restore.take(edited_team(state));
        }
    }
    recount(state, s);
    load_screen_picture(*state.runner, picture_of(s, edited_team(state).era_class));
    draw_statistics_menu_bar(state);
    draw_elements(state, s);
}
void draw_53(ProgramState& state) { draw_screen(state, g53); }
void draw_90(ProgramState& state) { draw_screen(state, g90); }
void draw_9(ProgramState& state) { draw_screen(state, g9); }
void draw_91(ProgramState& state) { draw_screen(state, g91); }

void redraw_all(ProgramState& state, StaffScreen& s) {
    recount(state, s);
    draw_elements(state, s);
    state.runner->kit.screen().present_screen();
}

void bring_into_line_and_save(ProgramState& state) {
    TeamRecord& t = edited_team(state);
    if (state.universe) sync_dh_lineups(*state.universe, t);
    save_team(state, t);
}

int leave(ProgramState& state, StaffScreen& s, int result) {
    if (!s.game_screen) bring_into_line_and_save(state);
    s.restore.release();
    s.open = false;
    return result;
}

std::string text_of(ProgramState& state, StaffScreen& s, int e, int cell, TextStyle& style) {
    const TeamRecord& t = edited_team(state);
    style = title_style();
    if (e == s.at.buttons_first) return s.game_screen ? "DONE" : "ADVISE";
    if (e == s.at.buttons_first + 1) return s.game_screen ? "OTHER TEAM" : "RESTORE";
    if (e == s.at.title) return team_title(t);
    const u8 p = player_at(state, s, e);
    if (p == NONE || p >= TEAM_PLAYERS) return {};
    style = row_style(on_reserve_list(t, p));
    return pitcher_column(shown_block(state, t).player[p], t.block[BLOCK_HISTORICAL].player[p], cell);
}
void text_53(ProgramState& state, int e, int cell, TextStyle& style, std::string& text) {
    text = text_of(state, g53, e, cell, style);
}
void text_90(ProgramState& state, int e, int cell, TextStyle& style, std::string& text) {
    text = text_of(state, g90, e, cell, style);
}
void text_9(ProgramState& state, int e, int cell, TextStyle& style, std::string& text) {
    text = text_of(state, g9, e, cell, style);
}
void text_91(ProgramState& state, int e, int cell, TextStyle& style, std::string& text) {
    text = text_of(state, g91, e, cell, style);
}

// The game screens' other team: the other side's record into the edited
// team; 255 when the other screen (early era or not) must show it.
int other_team(ProgramState& state, StaffScreen& s) {
    s.side = 1 - s.side;
    const TeamRecord& other = s.side == 1 ? *state.home_team : *state.visiting_team;
    *state.user_team = other;
    s.choice = NO_ELEMENT;
    s.long_first = s.setup_first = 0;
    if ((other.era_class == 1) != s.early) {
        s.open = false;
        return 255;
    }
    redraw_current_screen(*state.runner, s.number, 2);
    return RESULT_STAY;
}

int click(ProgramState& state, StaffScreen& s, int e) {
    Kit& kit = state.runner->kit;
    TeamRecord& t = edited_team(state);
    if (e == s.at.buttons_first) {
        if (s.game_screen) return leave(state, s, RESULT_DONE);
        set_pitching_staff(t);
        s.choice = NO_ELEMENT;
        redraw_all(state, s);
        return RESULT_STAY;
    }
    if (e == s.at.buttons_first + 1) {
        if (s.game_screen) return other_team(state, s);
        s.restore.restore(t);
        s.choice = NO_ELEMENT;
        redraw_all(state, s);
        return RESULT_STAY;
    }
    if (!element_active(state, s, e)) return RESULT_STAY;
    if (s.choice == NO_ELEMENT) {
        if (player_at(state, s, e) == NONE) return RESULT_STAY;  // a first click on an empty slot
        s.choice = e;
        draw_element_pressed(kit, e);
        return RESULT_STAY;
    }
    if (s.choice == e) {
        s.choice = NO_ELEMENT;
        draw_element(kit, e);
        return RESULT_STAY;
    }
    exchange_staff(view_of(state, s), slot_at(s, s.choice), slot_at(s, e), s.game, s.side);
    s.choice = NO_ELEMENT;
    redraw_all(state, s);
    return RESULT_STAY;
}

int key(ProgramState& state, StaffScreen& s, int event) {
    ScreenRunner& r = *state.runner;
    if (s.game_screen && !game_of(state, s)) return RESULT_NO;
    if (event == 13) return click(state, s, r.runner().current_element);
    const int e = r.runner().current_element;
    int code = event;
    bool from_menu = false;
    if (event == 27 || event == EVENT_BUTTON_HELD) {
        code = menu_bar_event(r, event);
        from_menu = code != 0;
        if (code == 0 && event == EVENT_BUTTON_HELD) {
            // A press on one of the relief groups' scroll bars.
            const StaffView v = view_of(state, s);
            struct Bar {
                int* first;
                int top, bottom, rows, filled, start;
            };
            std::vector<Bar> bars;
            if (v.long_group)
                bars.push_back({&s.long_first, s.at.long_top, s.at.long_bottom, s.at.long_rows,
                                count_filled(v.long_group, 8), s.at.long_first});
            if (!s.early)
                bars.push_back({&s.setup_first, s.at.setup_top, s.at.setup_bottom, s.at.setup_rows,
                                count_filled(v.setup_group, v.setup_count), s.at.setup_first});
            for (Bar& b : bars) {
                if (handle_scroll_bar_mouse(r.kit, *b.first, s.percent, BAR_X, b.top, b.bottom, b.filled, b.rows) != 13)
                    continue;
                int selected = NO_ELEMENT;
                s.choice = NO_ELEMENT;
                scroll_list(r.kit, *b.first, s.percent, r.runner().current_element, b.filled, b.start, b.rows, b.top,
                            b.bottom, BAR_X, selected, 0);
                redraw_all(state, s);
                break;
            }
            return RESULT_STAY;
        }
        if (code & RESULT_STAY) {
            redraw_current_screen(r, s.number, 2);
            return RESULT_STAY;
        }
    }
    if (s.game_screen && code == 576) return other_team(state, s);
    const int player = (code == EVENT_RIGHT_CLICK || code == 571) ? player_at(state, s, e) : NONE;
    // Print layouts: 9 for the starting pitcher screens, '5' (53) for the
    // rotation screens, whose early-era twin has no layout of its own.
    if (code == RESULT_HELP && s.number == EARLY_STARTING_PITCHER_SCREEN) {
        // Both starting pitcher screens show the help of screen 9.
        const int help = show_help(state, STARTING_PITCHER_SCREEN);
        if (!(help & RESULT_STAY) && help < 128) return leave(state, s, help);
        redraw_current_screen(r, s.number, 2);
        return RESULT_STAY;
    }
    const CommonEvent c = manager_common_code(state, code, from_menu, s.number,
                                              s.game_screen ? 9 : '5', player, bring_into_line_and_save);
    if (!c.handled) return RESULT_STAY;
    if (c.new_team) {
        s.restore.take(edited_team(state));
        s.long_first = s.setup_first = 0;
        // A team of the other era's layout is shown by the other screen:
        // the menu handler runs the rotation screen again.
        if ((edited_team(state).era_class == 1) != s.early) return leave(state, s, RESULT_DONE);
    }
    if (!(c.result & RESULT_STAY)) return leave(state, s, c.result);
    s.choice = NO_ELEMENT;
    if (c.redraw) redraw_current_screen(r, s.number, 2);
    return RESULT_STAY;
}
int key_53(ProgramState& state, int event) { return key(state, g53, event); }
int key_90(ProgramState& state, int event) { return key(state, g90, event); }
int key_9(ProgramState& state, int event) { return key(state, g9, event); }
int key_91(ProgramState& state, int event) { return key(state, g91, event); }

ScreenLayout g_layout_53 = build(g53);
ScreenLayout g_layout_90 = build(g90);
ScreenLayout g_layout_9 = build(g9);
ScreenLayout g_layout_91 = build(g91);
const ScreenDescriptor g_descriptor_53 = g_layout_53.descriptor(draw_53, text_53, key_53);
const ScreenDescriptor g_descriptor_90 = g_layout_90.descriptor(draw_90, text_90, key_90);
const ScreenDescriptor g_descriptor_9 = g_layout_9.descriptor(draw_9, text_9, key_9);
const ScreenDescriptor g_descriptor_91 = g_layout_91.descriptor(draw_91, text_91, key_91);

}  // namespace

const ScreenDescriptor& rotation_screen() { return g_descriptor_53; }
const ScreenDescriptor& early_rotation_screen() { return g_descriptor_90; }
const ScreenDescriptor& starting_pitcher_screen() { return g_descriptor_9; }
const ScreenDescriptor& early_starting_pitcher_screen() { return g_descriptor_91; }

void close_staff_screens() {
    for (StaffScreen* s : {&g53, &g90, &g9, &g91}) {
        s->open = false;
        s->restore.release();
        s->choice = NO_ELEMENT;
        s->game = nullptr;
    }
}

int run_pitching_rotation(ProgramState& state) {
    int result = 0;
    do {
        result = run_screen(*state.runner, edited_team(state).era_class == 1 ? EARLY_ROTATION_SCREEN : ROTATION_SCREEN);
    } while (result == RESULT_DONE);
    return result;
}

int show_starting_lineup(ProgramState& state, GameState& game) {
    // The side shown: the home side when the edited team's stem is the home
    // team's (compared without regard to case), else the visitors.
    const auto lower = [](std::string_view v) {
        std::string s(v);
        for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return s;
    };
    const int side = lower(edited_team(state).stem.view()) == lower(game.home_stem.view()) ? 1 : 0;
    int result = 0;
    for (StaffScreen* s : {&g9, &g91}) {
        s->game = &game;
        s->side = side;
    }
    do {
        const bool early = edited_team(state).era_class == 1;
        StaffScreen& s = early ? g91 : g9;
        result = run_screen(*state.runner, early ? EARLY_STARTING_PITCHER_SCREEN : STARTING_PITCHER_SCREEN);
        // The side shown goes on to the other screen.
        (early ? g9 : g91).side = s.side;
    } while (result == 255);
    for (StaffScreen* s : {&g9, &g91}) s->game = nullptr;
    return result;
}

}  // namespace vb
