// Screen 61: the pool's teams on the right, the chosen team's name, city and
// abbreviation to type on the left.
#include <cstring>
#include <memory>

#include "generic/elements.h"
#include "generic/files.h"
#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/runner.h"
#include "generic/screen_table.h"
#include "generic/scrollbar.h"
#include "generic/valtext.h"
#include "main/manager/layout.h"
#include "main/roster/name_editors.h"
#include "main/roster/pool_teams.h"
#include "main/shell/mainmenu.h"
#include "main/shell/screen_keys.h"
#include "main/shell/shell.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace vb {

namespace {

// Lists the teams of the universe's pool, lets the user pick one and type a new name, city and
// abbreviation, and writes these to the team file and the league slots that hold the team. The
// drawing, the texts and the event handler share one TeamNamesWork. A click copies a row into the
// fields, keys change the fields alone, and DONE hands them to rename_team. A row is known by its
// position only, so listing and renaming must walk the pool by the same rule.
constexpr int LIST_TOP = 120;
constexpr int LIST_BOTTOM = 420;
constexpr int ROW_HEIGHT = 12;
constexpr int BAR_X = 580;

// Elements are numbered in the order they are added here, which must stay that of the TEAM_NAMES_
// constants: list rows, chosen name, typed fields, buttons.
ScreenLayout make_layout() {
    ScreenLayout l(SCREEN_INFO[TEAM_NAMES_SCREEN].picture);
    for (int k = 0; k < TEAM_NAMES_ROWS; ++k) l.row(LIST_TOP + ROW_HEIGHT * k, 340, 230, ROW_HEIGHT, {});
    l.field(130, 40, 270, 22);
    for (int k = 0; k < 3; ++k) {
        l.field(200 + 40 * k, 150, k == 2 ? 60 : 170, 24);
        // The typed fields are filled boxes that light up while typed in.
        l.data[l.data.size() - 6] = 0;
        l.data[l.data.size() - 1] = 43;
    }
    l.button(380, 40, 120);
    l.button(380, 190, 120);
    return l;
}
const ScreenLayout g_layout = make_layout();

std::span<char> field_of(TeamNamesWork& w, int e, int& limit) {
    limit = e == TEAM_NAMES_ABBREVIATION ? 3 : 14;
    if (e == TEAM_NAMES_NAME) return w.name;
    if (e == TEAM_NAMES_CITY) return w.city;
    return w.abbreviation;
}

template <std::size_t N, std::size_t M>
void put_text(std::array<char, N>& to, const FixedStr<M>& from) {
    // Clearing first and copying at most N - 1 characters keeps a terminator at the end however
    // long the source is, and leaves no rest of a longer earlier text.
    to.fill('\0');
    const std::string_view s = from.view();
    std::memcpy(to.data(), s.data(), std::min(s.size(), N - 1));
}

// Also serves CANCEL, which undoes typing by copying the row again. Without a valid choice the
// fields keep what they hold.
void copy_row_into_fields(TeamNamesWork& w) {
    if (w.chosen == NO_ELEMENT || w.chosen >= w.count) return;
    const TeamNameRow& row = w.rows[static_cast<std::size_t>(w.chosen)];
    put_text(w.name, row.name);
    put_text(w.city, row.city);
    put_text(w.abbreviation, row.abbreviation);
}

void draw_fields(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    const TeamNamesWork& w = team_names_work(state);
    draw_element(r.kit, TEAM_NAMES_CHOSEN);
    for (int e = TEAM_NAMES_NAME; e <= TEAM_NAMES_ABBREVIATION; ++e) {
        // A field lights up only when a team is chosen, because team_names_inner ignores typed
        // characters until then.
        if (e == w.active && w.chosen != NO_ELEMENT) draw_element_pressed(r.kit, e);
        else draw_element(r.kit, e);
    }
}

void draw_rows(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    const TeamNamesWork& w = team_names_work(state);
    for (int e = 0; e < TEAM_NAMES_ROWS; ++e) {
        // w.chosen counts from the top of the whole list, not of the window: with first 5 and
        // chosen 8, element 3 is drawn pressed.
        if (w.chosen != NO_ELEMENT && w.first + e == w.chosen) draw_element_pressed(r.kit, e);
        else draw_element(r.kit, e);
    }
    draw_scroll_bar(r.kit, LIST_TOP, LIST_BOTTOM, BAR_X, TEAM_NAMES_ROWS, w.count, w.first);
}

void draw_all(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    mask_opt_for_plain_screen(r.menus);
    draw_bottom_bar(r.kit);
    draw_rows(state);
    draw_fields(state);
    draw_element(r.kit, TEAM_NAMES_CANCEL);
    draw_element(r.kit, TEAM_NAMES_DONE);
    draw_menu_bar(r.kit, state);
}

void redraw(ProgramState& state) {
    redraw_current_screen(runner_of(state), TEAM_NAMES_SCREEN, 2);
}

void enter_team_names(ProgramState& state) {
    state.screens.fresh<TeamNamesWork>();
    list_team_names(state);
    draw_all(state);
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

void team_names_text(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    TeamNamesWork& w = team_names_work(state);
    style = TextStyle{0, 6, 0, ALIGN_LEFT, 0};
    if (element < TEAM_NAMES_ROWS) {
        const int k = w.first + element;
        if (k < w.count) text = upper(w.rows[static_cast<std::size_t>(k)].name.str());
    } else if (element == TEAM_NAMES_CHOSEN) {
        style.align = ALIGN_CENTRE;
        if (w.chosen != NO_ELEMENT && w.chosen < w.count) text = upper(w.rows[static_cast<std::size_t>(w.chosen)].name.str());
    } else if (element <= TEAM_NAMES_ABBREVIATION) {
        style.colour = 15;
        int limit = 0;
        const std::span<char> f = field_of(w, element, limit);
        text = upper(std::string(f.data(), strnlen(f.data(), f.size())));
    } else if (element == TEAM_NAMES_CANCEL || element == TEAM_NAMES_DONE) {
        style = TextStyle{3, 0, NO_SHADOW, ALIGN_CENTRE, 0};
        text = element == TEAM_NAMES_CANCEL ? "CANCEL" : "DONE";
    }
}

constexpr ScreenKeys kKeys{.help_topic = TEAM_NAMES_SCREEN, .redraw = redraw};

int team_names_inner(ProgramState& state, int event) {
    ScreenRunner& r = runner_of(state);
    TeamNamesWork& w = team_names_work(state);
    // A button held on the scroll bar may come back as 13, and current_element is then handled as
    // for a click. Over a menu title the bar is not asked.
    if (event == EVENT_BUTTON_HELD &&
        menu_title_at(state, pointer_hit_x(r.kit.screen()), pointer_hit_y(r.kit.screen())) == 0) {
        if (handle_scroll_bar_mouse(r.kit, w.first, w.percent, BAR_X, LIST_TOP, LIST_BOTTOM, w.count, TEAM_NAMES_ROWS) != 13)
            return RESULT_STAY;
        event = 13;
    }
    if (event == 13) {
        const int e = r.runner().current_element;
        if (is_scroll_command(e)) {
            // The scroll gets a throwaway row, so the chosen team stays chosen while it is out of
            // view.
            int row = NO_ELEMENT;
            scroll_list(r.kit, w.first, w.percent, e, w.count, 0, TEAM_NAMES_ROWS, LIST_TOP, LIST_BOTTOM, BAR_X, row, 0);
            draw_rows(state);
            r.kit.screen().present_screen();
            return RESULT_STAY;
        }
        if (e >= 0 && e < TEAM_NAMES_ROWS) {
            if (w.first + e >= w.count) return RESULT_STAY;
            w.chosen = w.first + e;
            w.active = TEAM_NAMES_NAME;
            copy_row_into_fields(w);
        } else if (e >= TEAM_NAMES_NAME && e <= TEAM_NAMES_ABBREVIATION) {
            w.active = e;
        } else if (e == TEAM_NAMES_CANCEL) {
            copy_row_into_fields(w);
        } else if (e == TEAM_NAMES_DONE) {
            if (w.chosen != NO_ELEMENT && state.universe) rename_team(state, *state.universe, w.chosen);
            w.name.fill('\0');
            w.city.fill('\0');
            w.abbreviation.fill('\0');
        } else {
            return RESULT_STAY;
        }
        draw_rows(state);
        draw_fields(state);
        r.kit.screen().present_screen();
        return RESULT_STAY;
    }
    // Escape (27) is kept out of the typing so that it reaches the screen keys; Enter was already
    // taken above as 13.
    if (event > 0 && event < 256 && event != 27) {
        if (w.chosen == NO_ELEMENT) return RESULT_STAY;
        int limit = 0;
        const std::span<char> f = field_of(w, w.active, limit);
        if (text_entry_key(f, event, limit)) {
            draw_fields(state);
            r.kit.screen().present_screen();
        }
        return RESULT_STAY;
    }
    return screen_key_result(state, event, kKeys);
}

// Renaming writes team files, and the user's own team may be among them, so it is reloaded before
// any result other than RESULT_STAY is passed on.
int handle_edit_names_screen_key(ProgramState& state, int event) {
    const int result = team_names_inner(state, event);
    if (result != RESULT_STAY) reload_user_team(state);
    return result;
}

// Must stand below g_layout: objects of one file are initialised in the order of their definition,
// and this one is made from the layout.
const ScreenDescriptor g_descriptor = g_layout.descriptor(enter_team_names, team_names_text, handle_edit_names_screen_key);

}  // namespace

TeamNamesWork& team_names_work(ProgramState& state) { return state.screens.get<TeamNamesWork>(); }

const ScreenDescriptor& team_names_screen() { return g_descriptor; }

// Only entries with a stem and a readable file get a row, packed without gaps: the stems A, empty,
// B give rows 0 and 1, so a row number is no pool index. Returns the number of rows, 0 without a
// universe.
int list_team_names(ProgramState& state) {
    TeamNamesWork& w = team_names_work(state);
    w.rows = {};
    w.count = 0;
    if (!state.universe) return 0;
    auto team = std::make_unique<TeamRecord>();
    for (const FixedStr<9>& stem : state.universe->team_pool) {
        if (stem.empty() || !read_pool_team(state, stem.view(), team.get())) continue;
        TeamNameRow& row = w.rows[static_cast<std::size_t>(w.count++)];
        row.name = team->name;
        row.city = team->home_town;
        row.abbreviation = team->abbreviation;
    }
    return w.count;
}

// Finds the team by counting the readable pool entries as list_team_names does; if the two skipped
// differently, the new name would land on another team. A row that is never reached, a negative
// one included, renames nothing.
void rename_team(ProgramState& state, UniverseRecord& universe, int row) {
    TeamNamesWork& w = team_names_work(state);
    if (w.name[0] == '\0') {
        // The fill removes anything behind the empty first character and supplies the terminator
        // that the seven copied characters lack.
        w.name.fill('\0');
        std::memcpy(w.name.data(), "NO NAME", 7);
    }
    auto team = std::make_unique<TeamRecord>();
    int position = 0;
    for (const FixedStr<9>& stem : universe.team_pool) {
        if (stem.empty() || !read_pool_team(state, stem.view(), team.get())) continue;
        if (position++ != row) continue;
        team->name.set(w.name.data());
        team->abbreviation.set(w.abbreviation.data());
        team->home_town.set(w.city.data());
        if (row >= 0 && row < w.count) {
            TeamNameRow& r = w.rows[static_cast<std::size_t>(row)];
            r.name = team->name;
            r.city = team->home_town;
            r.abbreviation = team->abbreviation;
        }
        // The leagues keep their own copies of name and abbreviation, found by the file stem since
        // that does not change with the name. The universe is changed in memory only; this
        // function does not save it.
        for (LeagueRecord& league : universe.league)
            for (int s = 0; s < LEAGUE_TEAMS; ++s)
                if (!league.team_stems[s].empty() && same_name(league.team_stems[s].view(), team->stem.view())) {
                    league.team_names[s].set(team->name.view());
                    league.team_abbreviations[s].set(team->abbreviation.view());
                }
        save_team(state, *team);
        return;
    }
}

}  // namespace vb
