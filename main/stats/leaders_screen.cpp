// Screen 35, the statistical leaders: twelve rows of the leader list with
// seven category columns, the category headings, and the filter buttons.
#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <string>

#include "generic/elements.h"
#include "generic/files.h"
#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/msgbox.h"
#include "generic/runner.h"
#include "generic/scrollbar.h"
#include "generic/sprite_frames.h"
#include "generic/sprites.h"
#include "generic/valtext.h"
#include "main/manager/layout.h"
#include "main/shell/cards.h"
#include "main/shell/choosers.h"
#include "main/shell/print.h"
#include "main/shell/screen_keys.h"
#include "main/stats/leaders.h"
#include "platform/screen.h"

namespace vb {

namespace {

// Twelve rows of 14 starting at 94 end at 262, just above the category bar at 269. A change to
// ROW_TOP, ROW_HEIGHT or LEADERS_ROWS has to be matched in the positions of both bars.
constexpr int ROW_TOP = 94;
constexpr int ROW_HEIGHT = 14;
constexpr int LIST_LEFT = 10;
constexpr int LIST_WIDTH = 577;
constexpr int HEADING_TOP = 76;
// Headings are placed at 272, 317 ... 542 from these two values, while make_layout spells out the
// same x positions as plain numbers for the rows. Change both together or the headings no longer
// stand over their columns.
constexpr int FIRST_VALUE_X = 272;
constexpr int VALUE_WIDTH = 45;
constexpr int LIST_BAR_X = 595;
constexpr int LIST_BAR_TOP = 117;
constexpr int LIST_BAR_BOTTOM = 243;
constexpr int CATEGORY_BAR_Y = 269;
constexpr int CATEGORY_BAR_LEFT = 295;
constexpr int CATEGORY_BAR_RIGHT = 565;
constexpr int BUTTON_WIDTH = 100;
constexpr int BUTTON_HEIGHT = 22;

// Element numbers follow the order in which make_layout adds them: 0..11 the rows, 12..18 the
// headings, 19..39 the buttons in kButtons order. The buttons of a group must stay consecutive,
// because press turns them into filter values by subtraction.
enum : int {
    E_HEADING = 12,
    E_MOST = 19,
    E_LEAST = 20,
    E_BOTH_LEAGUES = 21,
    E_LEAGUE_A = 22,
    E_LEAGUE_B = 23,
    E_BATTING = 24,
    E_PITCHING = 25,
    E_FIELDING = 26,
    E_ALL = 27,
    E_ONE_TEAM = 28,
    E_BY_TEAM = 29,
    E_BY_POSITION = 30,
    E_BOTH_SIDES = 31,
    E_VS_LEFT = 32,
    E_VS_RIGHT = 33,
    E_HISTORICAL = 34,
    E_SIMULATED = 35,
    E_PLAYOFFS = 36,
    E_SERIES = 37,
    E_CAREER = 38,
    E_QUALIFY = 39,
    ELEMENT_COUNT = 40,
};

// An empty text marks the two league buttons, whose captions come from the universe in
// get_leaders_screen_text.
struct ButtonPlace {
    int x, y;
    std::string_view text;
};
// Elements 19..39 in order.
constexpr std::array<ButtonPlace, 21> kButtons = {{
    {14, 329, "MOST"},         {14, 353, "LEAST"},       {116, 329, "BOTH LG"},     {116, 353, ""},
    {116, 377, ""},            {218, 329, "BATTING"},    {218, 353, "PITCHING"},    {218, 377, "FIELDING"},
    {320, 329, "ALL PLAYERS"}, {320, 353, "ONE TEAM"},   {320, 377, "BY TEAM"},     {320, 401, "BY POSITION"},
    {422, 329, "BOTH SIDES"},  {422, 353, "VS LEFT"},    {422, 377, "VS RIGHT"},    {524, 329, "HIST SEASON"},
    {524, 353, "SIM SEASON"},  {524, 377, "SIM PLAYOFFS"}, {524, 401, "SIM CHAMPS"}, {524, 425, "CAREER"},
    {14, 377, "QUALIFY"},
}};

// The position chooser's choices 0..15 as position filters.
constexpr std::array<int, 16> kPositionFilters = {255, 16, 2, 6, 254, 18, 3, 7, 20, 17, 4, 8, 21, 1, 5, 9};

ScreenLayout make_layout() {
    ScreenLayout l(LEADERS_PICTURE);
    for (int k = 0; k < LEADERS_ROWS; ++k)
        l.row(ROW_TOP + ROW_HEIGHT * k, LIST_LEFT, LIST_WIDTH, ROW_HEIGHT,
              {36, 184, 232, 272, 317, 362, 407, 452, 497, 542});
    for (int k = 0; k < LEADERS_COLUMNS; ++k) l.field(HEADING_TOP, FIRST_VALUE_X + VALUE_WIDTH * k, VALUE_WIDTH, 16);
    for (const ButtonPlace& b : kButtons) {
        // The element stores where its words begin in the shared data, so it has to be added
        // before the six words are pushed. Those words hold y before x, the reverse of
        // ButtonPlace.
        l.elements.push_back({ELEMENT_BUTTON, static_cast<std::int16_t>(l.data.size())});
        for (int w : {BUTTON_FRAMED, b.y, b.x, BUTTON_WIDTH, BUTTON_HEIGHT, 2}) l.data.push_back(static_cast<std::uint16_t>(w));
    }
    return l;
}

// Kept in state.screens between events. list holds the result of the last gather that found
// something, in the order of the last sort; first and first_column are offsets into the list and
// the categories, not element numbers.
struct Leaders {
    LeaderFilters filters;
    std::vector<LeaderEntry> list;
    int first = 0;         // first row shown
    int percent = 0;
    int first_column = 0;  // first category column shown
    int percent2 = 0;
};
Leaders& leaders_of(ProgramState& state) { return state.screens.get<Leaders>(); }

// Filled by position, so the order must be that of LeaderSortKey's fields. position_filter keeps
// its last choice after the scope changes; by_position is what tells the ranking whether to heed
// it.
LeaderSortKey sort_key(const LeaderFilters& f) {
    return LeaderSortKey{f.kind, f.category, f.side, f.direction == 1, f.qualify == 1, f.scope == SCOPE_BY_POSITION,
                         f.position_filter};
}

void sort(ProgramState& state) {
    Leaders& l = leaders_of(state);
    sort_leaders(l.list, sort_key(l.filters));
}

// draw_elements puts the arrow back at its end, so a path that turns the busy pointer on must
// finish by drawing.
void busy(ProgramState& state, bool on) {
    set_mouse_pointer(state.runner->kit, on ? misc_frame::BUSY_POINTER : misc_frame::ARROW_POINTER, true);
}

// Several filters change the list without resetting first, so it is clamped here to keep the last
// page full: 30 entries allow at most 18, and fewer than twelve force 0. The new list is unsorted
// until sort is called.
void gather(ProgramState& state) {
    Leaders& l = leaders_of(state);
    gather_leaders(state, l.filters, l.list);
    l.first = std::clamp(l.first, 0, std::max(0, static_cast<int>(l.list.size()) - LEADERS_ROWS));
}

// Whether button e names a filter in force (drawn selected).
bool in_force(const LeaderFilters& f, int e) {
    // Within each group of buttons the tests compare one field with different values, so at most
    // one button is lit. QUALIFY stands alone and is simply on or off.
    switch (e) {
        case E_MOST: return f.direction == 1;
        case E_LEAST: return f.direction == 0;
        case E_QUALIFY: return f.qualify == 1;
        case E_BOTH_LEAGUES: return f.league == LEADERS_BOTH_LEAGUES;
        case E_LEAGUE_A: return f.league == 0;
        case E_LEAGUE_B: return f.league == 1;
        case E_BATTING: return f.kind == LEADERS_BATTING;
        case E_PITCHING: return f.kind == LEADERS_PITCHING;
        case E_FIELDING: return f.kind == LEADERS_FIELDING;
        case E_ALL: return f.scope == SCOPE_ALL;
        case E_ONE_TEAM: return f.scope == SCOPE_ONE_TEAM;
        case E_BY_TEAM: return f.scope == SCOPE_BY_TEAM;
        case E_BY_POSITION: return f.scope == SCOPE_BY_POSITION;
        case E_BOTH_SIDES: return f.side == 2;
        case E_VS_LEFT: return f.side == 0;
        case E_VS_RIGHT: return f.side == 1;
        case E_HISTORICAL: return f.source == SOURCE_HISTORICAL;
        case E_SIMULATED: return f.source == SOURCE_SIMULATED;
        case E_PLAYOFFS: return f.source == SOURCE_PLAYOFFS;
        case E_SERIES: return f.source == SOURCE_SERIES;
        case E_CAREER: return f.source == SOURCE_CAREER;
        default: return false;
    }
}

// Redraws all 40 elements and both bars over the picture already on the screen, which suffices
// while nothing else has covered it. After a chooser or a card, redraw is needed instead.
void draw_elements(ProgramState& state) {
    Kit& kit = state.runner->kit;
    const Leaders& l = leaders_of(state);
    for (int e = 0; e < ELEMENT_COUNT; ++e) {
        if (e >= E_MOST && in_force(l.filters, e)) draw_element_selected(kit, e);
        else draw_element(kit, e);
    }
    draw_scroll_bar(kit, LIST_BAR_TOP, LIST_BAR_BOTTOM, LIST_BAR_X, LEADERS_ROWS, static_cast<int>(l.list.size()),
                    l.first);
    draw_second_scroll_bar(kit, CATEGORY_BAR_LEFT, CATEGORY_BAR_RIGHT, CATEGORY_BAR_Y, LEADERS_COLUMNS,
                           l.filters.category_count, l.first_column);
    // Forgets the element just pressed, so callers that need current_element must read it before
    // drawing.
    state.runner->runner().current_element = NO_ELEMENT;
    busy(state, false);
}

void draw_all(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    // The statistics views are the screen's own sources; no other team.
    mask_menu_items(r.menus, 0xFFD1);
    draw_bottom_bar(r.kit);
    draw_elements(state);
    draw_menu_bar(r.kit, state);
}

// Restores the screen after a chooser, a card or the print question has taken its place: this
// screen's elements and number first, then the picture, then everything drawn over it. Filters,
// list and scroll positions are left alone.
void redraw(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    select_screen_elements(r.kit, LEADERS_SCREEN);
    r.runner().screen_number = LEADERS_SCREEN;
    load_screen_picture(r, LEADERS_PICTURE);
    draw_all(state);
    r.kit.screen().request_full_redraw();
    r.kit.screen().present_screen();
}

// After the help viewer: the picture again and the list from its top.
void redraw_after_help(ProgramState& state) {
    // Only the row offset goes back; the filters, the list and the first category column stay as
    // they were.
    leaders_of(state).first = 0;
    redraw(state);
}

// Starts from a fresh state, so the filters are the defaults of LeaderFilters: MOST, both leagues,
// batting, all players, historical season, qualified first. The list must be gathered before it is
// sorted, and drawn last.
void enter_leaders_screen(ProgramState& state) {
    Leaders& l = state.screens.fresh<Leaders>();
    busy(state, true);
    gather(state);
    sort(state);
    l.first = 0;
    l.first_column = 0;
    draw_all(state);
}

std::string upper(std::string s) {
    // toupper is undefined for negative values, which a plain char above 127 can have; hence the
    // cast to unsigned char.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// index is the zero-based place in the whole list, not on the page, so the rank in column 0 is
// right when scrolled. Columns 1 to 3 are name, team and position; 4 to 10 are the categories
// shown.
std::string cell_text(ProgramState& state, const LeaderEntry& e, int index, int column) {
    const Leaders& l = leaders_of(state);
    const bool by_team = l.filters.scope == SCOPE_BY_TEAM;
    // Bit 0x20 of the team code picks the league and the low five bits the team: 0x23 is team 3 of
    // the second league. Five bits reach 31, so the slot is checked before it indexes the league's
    // tables.
    const int league = (e.record.team_code & 0x20) ? 1 : 0;
    const int slot = e.record.team_code & 0x1F;
    const bool has_team = state.universe && e.record.team_code != NO_TEAM && slot < LEAGUE_TEAMS;
    std::array<char, 40> t{};
    switch (column) {
        case 0: return std::to_string(index + 1);
        case 1:
            // A team total has no player name, so the name column carries the full team name and
            // the abbreviation and position columns stay blank.
            if (by_team) return has_team ? upper(state.universe->league[league].team_names[slot].str()) : std::string();
            name_text(e.record, t);
            return t.data();
        case 2:
            if (by_team || !has_team) return {};
            return upper(state.universe->league[league].team_abbreviations[slot].str());
        case 3:
            if (by_team) return {};
            // For a pitcher the position column shows his throwing hand instead.
            if (e.record.position == POS_P) bats_throws_text(player_throws(e.record), t);
            else position_text(e.record.position, t);
            return t.data();
        default: {
            // Column 4 is the first category shown. With first_column at 20, column 10 is category
            // 26. A number past the last category gives an empty cell: first_column 28 with 31
            // categories leaves column 7 blank.
            const int c = l.first_column + column - 4;
            if (c >= l.filters.category_count) return {};
            return leader_value_text(leader_value(e.line, l.filters.kind, c, l.filters.side),
                                     leader_category(l.filters.kind, c).decimals);
        }
    }
}

// Serves both drawing and leaders_text. The style is set before any return, but text is left
// untouched where there is nothing to show, so the caller should pass it in empty.
void get_leaders_screen_text(ProgramState& state, int e, int column, TextStyle& style, std::string& text) {
    const Leaders& l = leaders_of(state);
    style = TextStyle{3, 82, 0, ALIGN_LEFT, 0};
    if (e < LEADERS_ROWS) {
        const int i = l.first + e;
        if (i >= static_cast<int>(l.list.size()) || column < 0 || column > 10) return;
        if (column >= 4) {
            style.align = ALIGN_RIGHT;
            // The column the list is ranked by stands out in another colour, and does so only
            // while it is scrolled into view.
            if (l.first_column + column - 4 == l.filters.category) style.colour = 96;
        }
        text = cell_text(state, l.list[static_cast<std::size_t>(i)], i, column);
        return;
    }
    if (e < E_MOST) {
        const int c = l.first_column + e - E_HEADING;
        style.align = ALIGN_RIGHT;
        if (c < l.filters.category_count) text = leader_category(l.filters.kind, c).label;
        return;
    }
    style.align = ALIGN_CENTRE;
    if (e == E_LEAGUE_A || e == E_LEAGUE_B) {
        if (state.universe) text = upper(state.universe->league[e - E_LEAGUE_A].abbreviation.str());
        return;
    }
    // Only the captions of the two season buttons change in this mode; the sources they select are
    // the same.
    const bool challenge = state.universe && state.universe->gm_challenge == 1;
    if (challenge && e == E_HISTORICAL) text = "LAST SEASON";
    else if (challenge && e == E_SIMULATED) text = "THIS SEASON";
    else if (e < ELEMENT_COUNT) text = kButtons[static_cast<std::size_t>(e - E_MOST)].text;
}

// These four fields must change together: category is an index within the kind, category_count
// limits the columns and the second bar, and group is what by_position compares with its choice.
void set_kind(LeaderFilters& f, int kind, int category) {
    f.kind = kind;
    f.group = kind == LEADERS_PITCHING ? GROUP_PITCHERS : GROUP_NON_PITCHERS;
    f.category_count = leader_category_count(kind);
    f.category = category;
}

// Gathers, sorts and draws again.
int refresh(ProgramState& state, bool regather) {
    // Regathering is needed only when the set of entries or their source changes. Direction,
    // category, side and QUALIFY merely rank the same entries anew, since each line already holds
    // the counters for both sides.
    busy(state, true);
    if (regather) gather(state);
    sort(state);
    draw_elements(state);
    return RESULT_STAY;
}

int one_team(ProgramState& state) {
    Leaders& l = leaders_of(state);
    const int result = choose_team(state, "CHOOSE A TEAM");
    // Any other result goes back to the runner with the filters unchanged.
    if (result != RESULT_DONE) return result;
    const bool copies = l.filters.source == SOURCE_PLAYOFFS || l.filters.source == SOURCE_SERIES;
    // Can only be tested once the team has been chosen, as it looks at the edited team. On refusal
    // the scope and the list stay, and the screen is restored first so that the message appears
    // over it.
    if (copies && !edited_team_has_copy(state, l.filters.source)) {
        redraw(state);
        message_box(state.runner->kit, "THAT TEAM DID NOT PLAY", "IN THE POST SEASON.", "", MESSAGE_BOX_WAIT);
        return RESULT_STAY;
    }
    l.filters.scope = SCOPE_ONE_TEAM;
    l.first = l.first_column = 0;
    busy(state, true);
    gather(state);
    sort(state);
    redraw(state);
    return RESULT_STAY;
}

int by_position(ProgramState& state) {
    Leaders& l = leaders_of(state);
    const int result = choose_position(state);
    if (result == POSITION_CANCEL) {
        redraw(state);
        return RESULT_STAY;
    }
    // Codes 1000 to 1015 stand for choices 0 to 15; anything else is passed on. 1005 becomes
    // choice 5, which kPositionFilters turns into filter 18 and which counts as a pitcher choice.
    if (result < 1000 || result > 1015) return result;
    const int c = result - 1000;
    LeaderFilters& f = l.filters;
    f.position_filter = kPositionFilters[static_cast<std::size_t>(c)];
    const bool pitcher_choice = c == 1 || c == 4 || c == 5 || c == 9;
    // The kind changes only when it disagrees with the choice, and then starts at category 1.
    // Fielding belongs to the non-pitchers, so it survives a fielder's position but gives way to
    // pitching for a pitcher choice.
    if (f.group == GROUP_NON_PITCHERS && pitcher_choice) set_kind(f, LEADERS_PITCHING, 1);
    else if (f.group == GROUP_PITCHERS && !pitcher_choice) set_kind(f, LEADERS_BATTING, 1);
    f.scope = SCOPE_BY_POSITION;
    l.first = 0;
    busy(state, true);
    gather(state);
    sort(state);
    redraw(state);
    return RESULT_STAY;
}

// Both checks come before the source is set, so a refused press leaves the filters and list intact
// and only needs the elements drawn again. The second check matters just for ONE TEAM, where the
// list depends on the edited team.
int postseason_source(ProgramState& state, int source) {
    Leaders& l = leaders_of(state);
    Kit& kit = state.runner->kit;
    if (!postseason_copies_exist(state, l.filters.league, source)) {
        message_box(kit, "THERE AREN'T ANY POST SEASON", "TEAMS IN THE CURRENT DATABASE.", "", MESSAGE_BOX_WAIT);
        draw_elements(state);
        return RESULT_STAY;
    }
    if (l.filters.scope == SCOPE_ONE_TEAM && !edited_team_has_copy(state, source)) {
        message_box(kit, "", "THAT TEAM DID NOT MAKE THE PLAYOFFS.", "", MESSAGE_BOX_WAIT);
        draw_elements(state);
        return RESULT_STAY;
    }
    l.filters.source = source;
    l.first = 0;
    return refresh(state, true);
}

int press(ProgramState& state, int e) {
    Leaders& l = leaders_of(state);
    LeaderFilters& f = l.filters;
    // A plain press on a row does nothing; the card is opened from leaders_key through show_card.
    if (e >= 0 && e < LEADERS_ROWS) return RESULT_STAY;
    if (e >= E_HEADING && e < E_MOST) {
        const int c = l.first_column + e - E_HEADING;
        if (c >= f.category_count) return RESULT_STAY;
        f.category = c;
        return refresh(state, false);
    }
    switch (e) {
        case E_MOST: case E_LEAST:
            f.direction = e == E_MOST ? 1 : 0;
            return refresh(state, false);
        case E_BOTH_LEAGUES: case E_LEAGUE_A: case E_LEAGUE_B:
            f.league = e == E_BOTH_LEAGUES ? LEADERS_BOTH_LEAGUES : e - E_LEAGUE_A;
            l.first = 0;
            return refresh(state, true);
        case E_BATTING: case E_PITCHING: case E_FIELDING:
            // E_PITCHING - E_BATTING is 1, the value of LEADERS_PITCHING. The column offset is
            // reset as well, because category numbers mean something else in each kind.
            set_kind(f, e - E_BATTING, 0);
            l.first = l.first_column = 0;
            return refresh(state, true);
        case E_ALL:
            f.scope = SCOPE_ALL;
            return refresh(state, true);
        case E_ONE_TEAM: return one_team(state);
        case E_BY_TEAM:
            // QUALIFY is switched off for team totals and is not restored on leaving this scope;
            // the user has to press it again.
            f.qualify = 0;
            f.scope = SCOPE_BY_TEAM;
            l.first = 0;
            return refresh(state, true);
        case E_BY_POSITION: return by_position(state);
        case E_BOTH_SIDES: case E_VS_LEFT: case E_VS_RIGHT:
            // VS LEFT gives 0 and VS RIGHT 1, matching the pairs in LeaderLine.
            f.side = e == E_BOTH_SIDES ? 2 : e - E_VS_LEFT;
            return refresh(state, false);
        case E_HISTORICAL: case E_SIMULATED: case E_CAREER:
            f.source = e == E_HISTORICAL ? SOURCE_HISTORICAL : e == E_SIMULATED ? SOURCE_SIMULATED : SOURCE_CAREER;
            return refresh(state, true);
        case E_PLAYOFFS: return postseason_source(state, SOURCE_PLAYOFFS);
        case E_SERIES: return postseason_source(state, SOURCE_SERIES);
        case E_QUALIFY:
            f.qualify = f.qualify ? 0 : 1;
            return refresh(state, false);
        default: return RESULT_STAY;
    }
}

// The card of the player on the chosen row: his team is loaded and the slot
// found by his names.
int show_card(ProgramState& state) {
    Leaders& l = leaders_of(state);
    const int e = state.runner->runner().current_element;
    const int i = l.first + e;
    // Team totals have no card, and an element that is not a row, or a row below the end of the
    // list, is ignored.
    if (e < 0 || e >= LEADERS_ROWS || l.filters.scope == SCOPE_BY_TEAM || i >= static_cast<int>(l.list.size()) ||
        !state.universe)
        return RESULT_STAY;
    const PlayerRecord& p = l.list[static_cast<std::size_t>(i)].record;
    const int slot = p.team_code & 0x1F;
    if (p.team_code == NO_TEAM || slot >= LEAGUE_TEAMS) return RESULT_STAY;
    const LeagueRecord& league = state.universe->league[(p.team_code & 0x20) ? 1 : 0];
    if (league.team_stems[slot].empty()) return RESULT_STAY;
    auto team = std::make_unique<TeamRecord>();
    load_team(state, league.team_stems[slot].view(), *team);
    if (!team_is_loaded(*team)) return RESULT_STAY;
    // Compares names without regard to case. The sizes are compared first, since std::equal reads
    // as many characters from b as a has.
    auto same = [](std::string_view a, std::string_view b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    };
    for (int s = 0; s < TEAM_PLAYERS; ++s) {
        // The slot is looked up in the historical block whichever source the list shows. The first
        // slot with both names equal is taken.
        const PlayerRecord& q = team->block[BLOCK_HISTORICAL].player[s];
        if (!same(q.last_name.view(), p.last_name.view()) || !same(q.first_name.view(), p.first_name.view())) continue;
        const int card = show_batter_card(state, *team, s, CARD_OVERLAY);
        // A result other than RESULT_STAY goes straight to the runner without restoring this
        // screen.
        if (card != RESULT_STAY) return card;
        redraw(state);
        return RESULT_STAY;
    }
    return RESULT_STAY;
}

void scroll(ProgramState& state, int command) {
    Leaders& l = leaders_of(state);
    Kit& kit = state.runner->kit;
    // Rows cannot be selected here, so the scroll helpers get a local whose value is dropped
    // afterwards.
    int selected = NO_ELEMENT;
    if (is_second_scroll_command(command)) {
        scroll_second_list(kit, l.first_column, l.percent2, command, l.filters.category_count, 0, LEADERS_COLUMNS,
                           CATEGORY_BAR_LEFT, CATEGORY_BAR_RIGHT, CATEGORY_BAR_Y, selected, 0);
        // Keeps seven categories in view: 31 batting categories allow offsets 0 to 24, while the 7
        // fielding ones allow only 0.
        l.first_column = std::clamp(l.first_column, 0, std::max(0, l.filters.category_count - LEADERS_COLUMNS));
    } else {
        const int count = static_cast<int>(l.list.size());
        scroll_list(kit, l.first, l.percent, command, count, 0, LEADERS_ROWS, LIST_BAR_TOP, LIST_BAR_BOTTOM,
                    LIST_BAR_X, selected, 0);
        l.first = std::clamp(l.first, 0, std::max(0, count - LEADERS_ROWS));
    }
    draw_elements(state);
}

constexpr ScreenKeys kKeys{.help_topic = LEADERS_SCREEN,
                           .redraw = redraw_after_help,
                           .own = OPT_PLAYER_INFO | OPT_PRINT,
                           .own_drags = true};

// Presses, right clicks and scroll commands are taken first; everything else goes through the
// shared key shell. What the shell hands back unfinished is a held button, the player card or
// printing.
int leaders_key(ProgramState& state, int event) {
    ScreenRunner& r = *state.runner;
    Leaders& l = leaders_of(state);
    if (event == 13) {
        const int e = r.runner().current_element;
        // The current element may hold a scroll command instead of an element number, so this is
        // tested before press sees it. The low 16 bits are the command.
        if (is_scroll_command(e)) {
            scroll(state, e & 0xFFFF);
            return RESULT_STAY;
        }
        return press(state, e);
    }
    if (event == EVENT_RIGHT_CLICK) return show_card(state);
    if (is_scroll_command(event)) {
        scroll(state, event & 0xFFFF);
        return RESULT_STAY;
    }
    const KeyStep step = screen_key_shell(state, event, kKeys);
    if (step.done) return step.code;
    if (step.code == EVENT_BUTTON_HELD) {
        // The second bar is tried only if the first did not take the mouse. A result of 13 means a
        // scroll command is waiting in current_element.
        if (handle_scroll_bar_mouse(r.kit, l.first, l.percent, LIST_BAR_X, LIST_BAR_TOP, LIST_BAR_BOTTOM,
                                    static_cast<int>(l.list.size()), LEADERS_ROWS) == 13 ||
            handle_second_scroll_bar_mouse(r.kit, l.first_column, l.percent2, CATEGORY_BAR_Y, CATEGORY_BAR_LEFT,
                                           CATEGORY_BAR_RIGHT, l.filters.category_count, LEADERS_COLUMNS) == 13)
            scroll(state, r.runner().current_element & 0xFFFF);
        return RESULT_STAY;
    }
    if (step.code == 571) return show_card(state);
    // Print (575).
    std::string name;
    const int code = ask_print_destination(state, name);
    // The screen is restored before printing starts. Other codes leave it as it is, and those
    // without the RESULT_STAY bit are returned to the runner.
    if (code == RESULT_DONE || code == RESULT_STAY) redraw(state);
    if (code == RESULT_DONE) print_screen_text(state, LEADERS_SCREEN, name);
    return code == RESULT_DONE || (code & RESULT_STAY) ? RESULT_STAY : code;
}

// Must stay above g_descriptor, which is built from it: within a source file such objects are
// initialised in order of definition.
const ScreenLayout g_layout = make_layout();
const ScreenDescriptor g_descriptor = g_layout.descriptor(enter_leaders_screen, get_leaders_screen_text, leaders_key);

}  // namespace

const ScreenDescriptor& leaders_screen() { return g_descriptor; }
const std::vector<LeaderEntry>& leaders_list(ProgramState& state) { return leaders_of(state).list; }
const LeaderFilters& leaders_filters(ProgramState& state) { return leaders_of(state).filters; }

// Goes through the same function as the drawing, so tests read exactly what is shown; the style is
// discarded. column matters only for the rows, elements 0 to 11.
std::string leaders_text(ProgramState& state, int element, int column) {
    TextStyle style;
    std::string text;
    get_leaders_screen_text(state, element, column, style, text);
    return text;
}

}  // namespace vb
