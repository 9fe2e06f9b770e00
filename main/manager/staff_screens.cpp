// The pitching rotation screens of the edited team (53, and 90 for era class
// 1) and the starting pitcher screens of a game record (9, and 91 for era
// class 1): slots by group, the two relief groups scrolled, and the exchange
// of staff_edit.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "generic/elements.h"
#include "generic/runner.h"
#include "generic/scrollbar.h"
#include "main/engine/lineup.h"
#include "main/manager/layout.h"
#include "main/manager/manager.h"
#include "main/manager/manager_common.h"
#include "main/manager/staff_edit.h"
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

// Which of the four screens: its number, whether it shows a game record,
// whether it has the early era's layout, its keys and its element ranges.
struct StaffKind {
    int number = 0;
    bool game_screen = false;
    bool early = false;
    ScreenKeys keys;
    StaffLayout at;
};

// What one of the four screens keeps while it is shown.
struct StaffWork : EditedScreen {
    int long_first = 0;
    int setup_first = 0;
    int percent = 0;
    GameState* game = nullptr;
    int side = 0;
};

// The family of the four screens.
struct StaffScreens {
    StaffWork rotation;              // 53
    StaffWork early_rotation;        // 90
    StaffWork starting_pitcher;      // 9
    StaffWork early_starting_pitcher;  // 91
};
StaffScreens& staff_of(ProgramState& state) { return state.screens.get<StaffScreens>(); }
StaffWork& work_of(ProgramState& state, int number) {
    StaffScreens& all = staff_of(state);
    switch (number) {
        case ROTATION_SCREEN: return all.rotation;
        case EARLY_ROTATION_SCREEN: return all.early_rotation;
        case STARTING_PITCHER_SCREEN: return all.starting_pitcher;
        default: return all.early_starting_pitcher;
    }
}

// One screen: what it is and what it keeps.
struct StaffScreen {
    const StaffKind& kind;
    StaffWork& w;
};
StaffScreen screen_of(ProgramState& state, const StaffKind& kind) { return {kind, work_of(state, kind.number)}; }

// The screen drawn again after the menu bar closed with nothing to do, and
// after the help, with no element chosen any more.
template <int Number>
void redraw(ProgramState& state) {
    redraw_current_screen(*state.runner, Number, 2);
}
template <int Number>
void redraw_unchosen(ProgramState& state) {
    work_of(state, Number).choice = NO_ELEMENT;
    redraw<Number>(state);
}

const std::initializer_list<int> kColumns = {200, 230, 250, 300, 350, 410, 450, 490, 530};

// The up and down arrows of a scroll bar stand outside its track: a group's
// track is this far inside the group's rows, so that the bars of two groups
// one under the other keep apart.
constexpr int BAR_ARROW = 21;

// Under the picture's title: the team's line, the column headers, then the
// groups one under the other.
ScreenLayout build(StaffKind& s) {
    ScreenLayout l(0);
    StaffLayout& a = s.at;
    int e = 0;
    int y = 108;
    const auto rows = [&](int n, int step) {
        for (int i = 0; i < n; ++i) {
            l.row(y + step * i, 20, 550, step - 1, kColumns);
            if (e == 0 && i == 0)
                l.head({s.game_screen ? "TODAY'S" : "STARTERS", "DU", "T", "IP", "ERA", "W-L", "SV", "K", "BB", "END"});
        }
        const int first = e;
        e += n;
        y += step * n + 6;
        return first;
    };
    const int step = s.early ? 17 : 15;
    if (s.game_screen) a.today = rows(1, step);
    a.starters = s.early ? 10 : 5;
    a.starters_first = rows(a.starters, step);
    if (!s.early) {
        a.long_rows = s.game_screen ? 5 : 7;
        a.long_top = y + BAR_ARROW;
        a.long_first = rows(a.long_rows, step);
        a.long_bottom = y - 6 - BAR_ARROW;
    }
    a.setup_rows = s.early ? 6 : (s.game_screen ? 5 : 7);
    a.setup_top = y + BAR_ARROW;
    a.setup_first = rows(a.setup_rows, step);
    a.setup_bottom = y - 6 - BAR_ARROW;
    if (!s.early) a.closer = rows(1, step);
    a.buttons_first = e;
    l.button(440, 120, 180);
    l.button(440, 340, 180);
    a.title = e + 2;
    l.field(72, 20, 600, 20);
    return l;
}

// A screen's kind and its element table, built once.
struct StaffTable {
    StaffKind kind;
    ScreenLayout layout;
};
StaffTable make_table(int number, bool game_screen, bool early, const ScreenKeys& keys) {
    StaffKind kind{number, game_screen, early, keys, {}};
    ScreenLayout layout = build(kind);
    return {kind, std::move(layout)};
}
// Both starting pitcher screens show the help of screen 9; the help of 91
// leaves its choice standing.
const StaffTable g_53 = make_table(
    ROTATION_SCREEN, false, false,
    {ROTATION_SCREEN, redraw_unchosen<ROTATION_SCREEN>, MANAGER_OPT, true, redraw<ROTATION_SCREEN>});
const StaffTable g_90 = make_table(
    EARLY_ROTATION_SCREEN, false, true,
    {EARLY_ROTATION_SCREEN, redraw_unchosen<EARLY_ROTATION_SCREEN>, MANAGER_OPT, true, redraw<EARLY_ROTATION_SCREEN>});
const StaffTable g_9 = make_table(
    STARTING_PITCHER_SCREEN, true, false,
    {STARTING_PITCHER_SCREEN, redraw_unchosen<STARTING_PITCHER_SCREEN>, MANAGER_OPT, true, redraw<STARTING_PITCHER_SCREEN>});
const StaffTable g_91 = make_table(EARLY_STARTING_PITCHER_SCREEN, true, true,
                                   {STARTING_PITCHER_SCREEN, redraw<EARLY_STARTING_PITCHER_SCREEN>, MANAGER_OPT, true,
                                    redraw<EARLY_STARTING_PITCHER_SCREEN>});

// A starting pitcher screen run without a game of its own shows the
// program's current game record.
GameState* game_of(ProgramState& state, const StaffScreen& s) {
    if (!s.w.game) s.w.game = state.game.get();
    return s.w.game;
}

StaffView view_of(ProgramState& state, const StaffScreen& s) {
    TeamRecord& t = edited_team(state);
    return s.kind.game_screen ? game_staff_view(*s.w.game, s.w.side, t, s.kind.early) : team_staff_view(t, s.kind.early);
}

// The slot an element shows; group -1 for none.
StaffSlot slot_at(const StaffScreen& s, int e) {
    const StaffLayout& a = s.kind.at;
    if (e == a.today && a.today >= 0) return {STAFF_TODAY, 0};
    if (e >= a.starters_first && e < a.starters_first + a.starters) return {STAFF_STARTER, e - a.starters_first};
    if (a.long_first >= 0 && e >= a.long_first && e < a.long_first + a.long_rows)
        return {STAFF_LONG, s.w.long_first + e - a.long_first};
    if (e >= a.setup_first && e < a.setup_first + a.setup_rows) return {STAFF_SETUP, s.w.setup_first + e - a.setup_first};
    if (e == a.closer && a.closer >= 0) return {STAFF_CLOSER, 0};
    return {-1, 0};
}

u8 player_at(ProgramState& state, const StaffScreen& s, int e) {
    const StaffSlot slot = slot_at(s, e);
    if (slot.group < 0) return NONE;
    const u8* b = staff_byte(view_of(state, s), slot);
    return b ? *b : NONE;
}

// Whether a click on the element can take part in an exchange.
bool element_active(ProgramState& state, const StaffScreen& s, int e) {
    const StaffSlot slot = slot_at(s, e);
    if (slot.group < 0) return false;
    const StaffView v = view_of(state, s);
    if (!staff_byte(v, slot)) return false;
    const bool empty = *staff_byte(v, slot) == NONE;
    if (slot.group == STAFF_SETUP && empty && (s.kind.early || (v.era_class >= 1 && v.era_class <= 3))) return false;
    if (slot.group == STAFF_CLOSER && v.era_class != 6 && empty) return false;
    return true;
}

void recount(ProgramState& state, const StaffScreen& s) {
    const StaffView v = view_of(state, s);
    compact_staff(v);
    const auto clamp_first = [](int& first, int filled, int rows) {
        first = std::clamp(first, 0, std::max(0, std::min(filled, 8) - rows));
    };
    if (v.long_group) clamp_first(s.w.long_first, count_filled(v.long_group, 8), s.kind.at.long_rows);
    clamp_first(s.w.setup_first, count_filled(v.setup_group, v.setup_count), s.kind.at.setup_rows);
}

int picture_of(const StaffScreen& s, int era_class) {
    if (s.kind.early) return s.kind.game_screen ? 196 : 193;
    if (s.kind.game_screen) {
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

void draw_elements(ProgramState& state, const StaffScreen& s) {
    Kit& kit = state.runner->kit;
    draw_elements_with_choice(kit, s.kind.at.title, s.w.choice);
    const StaffView v = view_of(state, s);
    if (v.long_group)
        draw_scroll_bar(kit, s.kind.at.long_top, s.kind.at.long_bottom, BAR_X, s.kind.at.long_rows,
                        count_filled(v.long_group, 8), s.w.long_first);
    if (!s.kind.early)
        draw_scroll_bar(kit, s.kind.at.setup_top, s.kind.at.setup_bottom, BAR_X, s.kind.at.setup_rows,
                        count_filled(v.setup_group, v.setup_count), s.w.setup_first);
}

void draw_screen(ProgramState& state, const StaffScreen& s) {
    if (s.kind.game_screen && !game_of(state, s)) return;  // no game: nothing to show
    if (!s.w.open) {
        s.w.open = true;
        s.w.choice = NO_ELEMENT;
        s.w.long_first = s.w.setup_first = 0;
        if (!s.kind.game_screen) {
            set_viewed_pitcher_hand(state, 1);
            s.w.restore.take(edited_team(state));
        }
    }
    recount(state, s);
    load_screen_picture(*state.runner, picture_of(s, edited_team(state).era_class));
    draw_statistics_menu_bar(state);
    draw_elements(state, s);
}
void draw_53(ProgramState& state) { draw_screen(state, screen_of(state, g_53.kind)); }
void draw_90(ProgramState& state) { draw_screen(state, screen_of(state, g_90.kind)); }
void draw_9(ProgramState& state) { draw_screen(state, screen_of(state, g_9.kind)); }
void draw_91(ProgramState& state) { draw_screen(state, screen_of(state, g_91.kind)); }

void redraw_all(ProgramState& state, const StaffScreen& s) {
    recount(state, s);
    draw_elements(state, s);
    state.runner->kit.screen().present_screen();
}

int leave(ProgramState& state, const StaffScreen& s, int result) {
    if (!s.kind.game_screen) bring_into_line_and_save(state);
    s.w.restore.release();
    s.w.open = false;
    return result;
}

std::string text_of(ProgramState& state, const StaffScreen& s, int e, int cell, TextStyle& style) {
    const TeamRecord& t = edited_team(state);
    style = title_style();
    if (e == s.kind.at.buttons_first) return s.kind.game_screen ? "DONE" : "ADVISE";
    if (e == s.kind.at.buttons_first + 1) return s.kind.game_screen ? "OTHER TEAM" : "RESTORE";
    if (e == s.kind.at.title) return team_title(t);
    const u8 p = player_at(state, s, e);
    if (p == NONE || p >= TEAM_PLAYERS) return {};
    style = row_style(on_reserve_list(t, p));
    return pitcher_column(shown_block(state, t).player[p], t.block[BLOCK_HISTORICAL].player[p], cell);
}
void text_53(ProgramState& state, int e, int cell, TextStyle& style, std::string& text) {
    text = text_of(state, screen_of(state, g_53.kind), e, cell, style);
}
void text_90(ProgramState& state, int e, int cell, TextStyle& style, std::string& text) {
    text = text_of(state, screen_of(state, g_90.kind), e, cell, style);
}
void text_9(ProgramState& state, int e, int cell, TextStyle& style, std::string& text) {
    text = text_of(state, screen_of(state, g_9.kind), e, cell, style);
}
void text_91(ProgramState& state, int e, int cell, TextStyle& style, std::string& text) {
    text = text_of(state, screen_of(state, g_91.kind), e, cell, style);
}

// The game screens' other team: the other side's record into the edited
// team; 255 when the other screen (early era or not) must show it.
int other_team(ProgramState& state, const StaffScreen& s) {
    s.w.side = 1 - s.w.side;
    const TeamRecord& other = s.w.side == 1 ? *state.home_team : *state.visiting_team;
    *state.user_team = other;
    s.w.choice = NO_ELEMENT;
    s.w.long_first = s.w.setup_first = 0;
    if ((other.era_class == 1) != s.kind.early) {
        s.w.open = false;
        return 255;
    }
    redraw_current_screen(*state.runner, s.kind.number, 2);
    return RESULT_STAY;
}

int click(ProgramState& state, const StaffScreen& s, int e) {
    Kit& kit = state.runner->kit;
    TeamRecord& t = edited_team(state);
    if (e == s.kind.at.buttons_first) {
        if (s.kind.game_screen) return leave(state, s, RESULT_DONE);
        set_pitching_staff(t);
        s.w.choice = NO_ELEMENT;
        redraw_all(state, s);
        return RESULT_STAY;
    }
    if (e == s.kind.at.buttons_first + 1) {
        if (s.kind.game_screen) return other_team(state, s);
        s.w.restore.restore(t);
        s.w.choice = NO_ELEMENT;
        redraw_all(state, s);
        return RESULT_STAY;
    }
    if (!element_active(state, s, e)) return RESULT_STAY;
    if (s.w.choice == NO_ELEMENT && player_at(state, s, e) == NONE) return RESULT_STAY;  // a first click on an empty slot
    if (choose_or_take_back(kit, s.w.choice, e)) return RESULT_STAY;
    exchange_staff(view_of(state, s), slot_at(s, s.w.choice), slot_at(s, e), s.w.game, s.w.side);
    s.w.choice = NO_ELEMENT;
    redraw_all(state, s);
    return RESULT_STAY;
}

// A press on one of the relief groups' scroll bars.
void drag_bars(ProgramState& state, const StaffScreen& s) {
    ScreenRunner& r = *state.runner;
    const StaffView v = view_of(state, s);
    struct Bar {
        int* first;
        int top, bottom, rows, filled, start;
    };
    std::vector<Bar> bars;
    if (v.long_group)
        bars.push_back({&s.w.long_first, s.kind.at.long_top, s.kind.at.long_bottom, s.kind.at.long_rows,
                        count_filled(v.long_group, 8), s.kind.at.long_first});
    if (!s.kind.early)
        bars.push_back({&s.w.setup_first, s.kind.at.setup_top, s.kind.at.setup_bottom, s.kind.at.setup_rows,
                        count_filled(v.setup_group, v.setup_count), s.kind.at.setup_first});
    for (Bar& b : bars) {
        if (handle_scroll_bar_mouse(r.kit, *b.first, s.w.percent, BAR_X, b.top, b.bottom, b.filled, b.rows) != 13)
            continue;
        int selected = NO_ELEMENT;
        s.w.choice = NO_ELEMENT;
        scroll_list(r.kit, *b.first, s.w.percent, r.runner().current_element, b.filled, b.start, b.rows, b.top,
                    b.bottom, BAR_X, selected, 0);
        redraw_all(state, s);
        break;
    }
}

int key(ProgramState& state, const StaffScreen& s, int event) {
    ScreenRunner& r = *state.runner;
    if (s.kind.game_screen && !game_of(state, s)) return RESULT_NO;
    if (event == 13) return click(state, s, r.runner().current_element);
    const int e = r.runner().current_element;
    const int player = (event == EVENT_RIGHT_CLICK || event == 571) ? player_at(state, s, e) : NONE;
    // Print layouts: 9 for the starting pitcher screens, '5' (53) for the
    // rotation screens, whose early-era twin has no layout of its own. The
    // starting pitcher screens' F6 is their OTHER TEAM.
    const CommonEvent c =
        manager_key_event(state, event, s.kind.keys, s.kind.number, s.kind.game_screen ? 9 : '5', player,
                          s.kind.game_screen ? MANAGER_OPT & ~OPT_SELECT_TEAM : MANAGER_OPT);
    if (c.own == EVENT_BUTTON_HELD) {
        drag_bars(state, s);
        return RESULT_STAY;
    }
    if (c.own == 576) return other_team(state, s);
    if (!c.handled) return RESULT_STAY;
    if (c.new_team) {
        s.w.restore.take(edited_team(state));
        s.w.long_first = s.w.setup_first = 0;
        // A team of the other era's layout is shown by the other screen:
        // the menu handler runs the rotation screen again.
        if ((edited_team(state).era_class == 1) != s.kind.early) return leave(state, s, RESULT_DONE);
    }
    if (!(c.result & RESULT_STAY)) return leave(state, s, c.result);
    s.w.choice = NO_ELEMENT;
    if (c.redraw) redraw_current_screen(r, s.kind.number, 2);
    return RESULT_STAY;
}
int key_53(ProgramState& state, int event) { return key(state, screen_of(state, g_53.kind), event); }
int key_90(ProgramState& state, int event) { return key(state, screen_of(state, g_90.kind), event); }
int key_9(ProgramState& state, int event) { return key(state, screen_of(state, g_9.kind), event); }
int key_91(ProgramState& state, int event) { return key(state, screen_of(state, g_91.kind), event); }

const ScreenDescriptor g_descriptor_53 = g_53.layout.descriptor(draw_53, text_53, key_53);
const ScreenDescriptor g_descriptor_90 = g_90.layout.descriptor(draw_90, text_90, key_90);
const ScreenDescriptor g_descriptor_9 = g_9.layout.descriptor(draw_9, text_9, key_9);
const ScreenDescriptor g_descriptor_91 = g_91.layout.descriptor(draw_91, text_91, key_91);

}  // namespace

const ScreenDescriptor& rotation_screen() { return g_descriptor_53; }
const ScreenDescriptor& early_rotation_screen() { return g_descriptor_90; }
const ScreenDescriptor& starting_pitcher_screen() { return g_descriptor_9; }
const ScreenDescriptor& early_starting_pitcher_screen() { return g_descriptor_91; }

void close_staff_screens(ProgramState& state) {
    StaffScreens& all = staff_of(state);
    for (StaffWork* w : {&all.rotation, &all.early_rotation, &all.starting_pitcher, &all.early_starting_pitcher}) {
        w->close();
        w->game = nullptr;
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
    StaffScreens& all = staff_of(state);
    for (StaffWork* w : {&all.starting_pitcher, &all.early_starting_pitcher}) {
        w->game = &game;
        w->side = side;
    }
    do {
        const bool early = edited_team(state).era_class == 1;
        const StaffWork& shown = early ? all.early_starting_pitcher : all.starting_pitcher;
        result = run_screen(*state.runner, early ? EARLY_STARTING_PITCHER_SCREEN : STARTING_PITCHER_SCREEN);
        // The side shown goes on to the other screen.
        (early ? all.starting_pitcher : all.early_starting_pitcher).side = shown.side;
    } while (result == 255);
    for (StaffWork* w : {&all.starting_pitcher, &all.early_starting_pitcher}) w->game = nullptr;
    return result;
}

}  // namespace vb
