/*
 * Sorts the teams of both leagues into human-run and computer-run lists, starts general-manager
 * challenges and runs the screen that drags teams between the lists. The team files hold the
 * truth: each team is loaded by its code, its manager kind (era_class) read or changed, and the
 * record saved. GmLists in the program state holds the resulting codes and names, which drawing,
 * dragging and scrolling all read. A drag goes from the key handler through after_drag to assign
 * or release, which save the team first and then adjust the lists and the shell's count.
 */
#include "main/universe/gm.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "generic/drag.h"
#include "generic/elements.h"
#include "generic/fatal.h"
#include "generic/files.h"
#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/runner.h"
#include "generic/scrollbar.h"
#include "main/manager/layout.h"
#include "main/roster/name_popups.h"
#include "main/shell/mainmenu.h"
#include "main/shell/screen_keys.h"
#include "main/shell/shell.h"
#include "platform/dosfs.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace vb {

GmLists& gm_lists(ProgramState& state) { return state.screens.get<GmLists>(); }

namespace {

// The team file stem of a team code; empty when the slot has no team.
std::string_view stem_of(const ProgramState& state, u8 code) {
    // The low five bits are the slot and 0x20 picks the second league, so 0x23 is slot 3 there.
    // The view returned points into the loaded universe and is valid only as long as that is.
    if (!state.universe || code == NO_TEAM || (code & 0x1F) >= LEAGUE_TEAMS) return {};
    return state.universe->league[(code & 0x20) ? 1 : 0].team_stems[code & 0x1F].view();
}

// Loads the team of a code into t (zeroed first); false when it has none or
// its file cannot be read.
bool load_code(ProgramState& state, u8 code, TeamRecord& t) {
    // Callers reuse one record for many teams. Without the clearing, a load that fails could leave
    // the previous team in t and be taken for a success.
    std::memset(&t, 0, sizeof t);
    const std::string_view stem = stem_of(state, code);
    if (stem.empty()) return false;
    load_team(state, stem, t);
    return team_is_loaded(t);
}

// The mask keeps the index within the 64 entries; 0x23 lands at 35. Both lists share these tables,
// as a code belongs to one team whichever list it is in.
void remember_names(ProgramState& state, u8 code, const TeamRecord& t) {
    GmLists& l = gm_lists(state);
    l.team_name[code & 0x3F] = t.name;
    l.manager_name[code & 0x3F] = t.manager.name;
}

// The teams whose byte 48 holds mode, slot by slot, the first league's
// before the second's.
int list_teams(ProgramState& state, u8 mode, bool first_league, bool second_league, std::array<u8, GM_LIST_SIZE>& out) {
    // Clearing the whole list first means that entries past the count read as empty, which assign
    // and release depend on when they look for a free place.
    out.fill(NO_TEAM);
    int n = 0;
    if (!state.universe) return 0;
    auto t = std::make_unique<TeamRecord>();
    // With slots outside and leagues inside, the codes come out as 0, 0x20, 1, 0x21 and so on,
    // less the teams skipped.
    for (int slot = 0; slot < LEAGUE_TEAMS; ++slot)
        for (int lg = 0; lg < 2; ++lg) {
            if ((lg == 0 && !first_league) || (lg == 1 && !second_league)) continue;
            const u8 code = static_cast<u8>(slot | (lg ? 0x20 : 0));
            if (!load_code(state, code, *t) || t->era_class != mode) continue;
            remember_names(state, code, *t);
            out[static_cast<std::size_t>(n++)] = code;
        }
    return n;
}

// Empty entries move to the end, the others keep their order.
int compact(std::array<u8, GM_LIST_SIZE>& list) {
    // The list 5, 255, 7 becomes 5, 7, 255 and the count is 2. A plain partition could change the
    // order of the teams on the screen.
    auto end = std::stable_partition(list.begin(), list.end(), [](u8 c) { return c != NO_TEAM; });
    return static_cast<int>(end - list.begin());
}

// Does nothing while there is no runner or shell to hold the count.
void set_shell_count(ProgramState& state, int count) {
    if (state.runner && state.runner->shell) shell_of(state).human_team_count = count;
}

}  // namespace

// Refreshes the list but not the shell's count; count_human_teams does both.
int list_human_teams(ProgramState& state) {
    GmLists& l = gm_lists(state);
    l.human_count = list_teams(state, MANAGER_HUMAN, true, true, l.human);
    return l.human_count;
}

int list_computer_teams(ProgramState& state, bool first_league, bool second_league) {
    GmLists& l = gm_lists(state);
    l.computer_count = list_teams(state, MANAGER_COMPUTER, first_league, second_league, l.computer);
    return l.computer_count;
}

// Outside a challenge no team file is read and the human list keeps its former content; just the
// shell's count becomes 0.
void count_human_teams(ProgramState& state) {
    const bool challenge = state.universe && state.universe->gm_challenge == 1;
    set_shell_count(state, challenge ? list_human_teams(state) : 0);
}

// Reads era_class, so set that first: a human team keeps the manager name it has, while a computer
// team has it replaced.
void reset_gm_record(TeamRecord& team) {
    ManagerRecord& m = team.manager;
    if (team.era_class == MANAGER_COMPUTER) m.name.set(team.name.view());
    m.seasons = 0;
    // Bytes of 255 mark a season that does not exist, where 0 could pass for a real one.
    std::memset(m.best_season, 255, sizeof m.best_season);
    std::memset(m.worst_season, 255, sizeof m.worst_season);
    // Every total from the regular-season wins to the score.
    auto* from = reinterpret_cast<u8*>(&m.total_wins);
    // Clears from total_wins to the end of the record, so this depends on the field order: a field
    // added behind total_wins is cleared too, one added before it is not.
    std::memset(from, 0, sizeof m - offsetof(ManagerRecord, total_wins));
}

// Works on the team files, not on records in memory, so changes to a team have to be saved before
// this is called.
void reset_all_gm_records(ProgramState& state) {
    auto t = std::make_unique<TeamRecord>();
    for (int lg = 0; lg < 2; ++lg)
        for (int slot = 0; slot < LEAGUE_TEAMS; ++slot) {
            if (!load_code(state, static_cast<u8>(slot | (lg ? 0x20 : 0)), *t)) continue;
            reset_gm_record(*t);
            save_team(state, *t);
        }
}

void start_gm_challenge(ProgramState& state) {
    std::array<u8, RECORD_BOOK_BYTES> book{};
    const auto from = resolve_dos_path(state.program_dir, "records.set");
    if (from.empty() || !read_whole_file(from, book)) {
        debug_log(state, "cant read records");
        return;
    }
    const std::string universe = current_universe_name(state);
    // An invalid universe name gives an empty path and so ends in the same log entry as a failed
    // write.
    const auto to = valid_dos_name(universe, false)
                        ? resolve_dos_path(state.program_dir, "teams30\\" + universe + "\\records.use")
                        : std::filesystem::path{};
    if (to.empty() || !write_file_atomic(to, book)) debug_log(state, "cant write records");
}

void make_gm_challenge(ProgramState& state) {
    if (!state.universe) return;
    UniverseRecord& u = *state.universe;
    std::string name = "gm " + u.display_name.str();
    // The prefix takes three characters, leaving eleven of the old name: "BASEBALL 1995" becomes
    // "gm BASEBALL 19".
    if (name.size() > 14) name.resize(14);
    u.display_name.set(name);
    u.gm_challenge = 1;
    u.first_year = u.season_year.get();
    // Every team is computer-run until the user names its general manager.
    auto t = std::make_unique<TeamRecord>();
    for (int lg = 0; lg < 2; ++lg)
        for (int slot = 0; slot < LEAGUE_TEAMS; ++slot) {
            if (!load_code(state, static_cast<u8>(slot | (lg ? 0x20 : 0)), *t)) continue;
            // Saved before reset_all_gm_records loads the teams again; otherwise that pass would
            // still see human teams and keep their managers' names.
            t->era_class = MANAGER_COMPUTER;
            save_team(state, *t);
        }
    reset_all_gm_records(state);
    start_gm_challenge(state);
    // Saving has to precede loading, which reads the universe back from disk and would lose the
    // new name, flag and first year.
    save_universe(state);
    load_universe(state);
}

// ---- screen 44 ----

namespace {

// Sixteen rows of 11 from 144 end at 320, just inside LIST_BOTTOM.
constexpr int ROW_TOP = 144;
constexpr int ROW_HEIGHT = 11;
constexpr int LIST_BOTTOM = 323;
constexpr int HUMAN_LEFT = 40;
constexpr int HUMAN_WIDTH = 334;
constexpr int HUMAN_SPLIT = 190;
constexpr int HUMAN_BAR_X = 378;
constexpr int COMPUTER_LEFT = 424;
constexpr int COMPUTER_WIDTH = 146;
constexpr int COMPUTER_BAR_X = 573;
constexpr int ELEMENTS = 2 * GM_ROWS;

ScreenLayout make_layout() {
    ScreenLayout l(GM_SETUP_PICTURE);
    // Elements are numbered in the order the rows are added: the human rows must come first to be
    // 0..15, so that the computer rows start at GM_COMPUTER_FIRST. The split gives human rows a
    // second cell for the manager.
    for (int k = 0; k < GM_ROWS; ++k) l.row(ROW_TOP + ROW_HEIGHT * k, HUMAN_LEFT, HUMAN_WIDTH, ROW_HEIGHT, {HUMAN_SPLIT});
    for (int k = 0; k < GM_ROWS; ++k) l.row(ROW_TOP + ROW_HEIGHT * k, COMPUTER_LEFT, COMPUTER_WIDTH, ROW_HEIGHT, {});
    return l;
}

// With 3 human teams and no scrolling, human rows 0..2 can be dragged and 3..15 take a drop. Empty
// computer rows keep role 0.
std::array<u8, ELEMENTS> drag_roles(ProgramState& state) {
    const GmLists& l = gm_lists(state);
    std::array<u8, ELEMENTS> roles{};
    for (int k = 0; k < GM_ROWS; ++k) {
        roles[static_cast<std::size_t>(k)] = l.first + k < l.human_count ? DRAG_SOURCE : DRAG_TARGET;
        if (l.first2 + k < l.computer_count) roles[static_cast<std::size_t>(GM_COMPUTER_FIRST + k)] = DRAG_SOURCE;
    }
    return roles;
}

void draw_all(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    const GmLists& l = gm_lists(state);
    mask_opt_for_plain_screen(r.menus);
    draw_bottom_bar(r.kit);
    draw_scroll_bar(r.kit, ROW_TOP, LIST_BOTTOM, HUMAN_BAR_X, GM_ROWS, l.human_count, l.first);
    draw_scroll_bar(r.kit, ROW_TOP, LIST_BOTTOM, COMPUTER_BAR_X, GM_ROWS, l.computer_count, l.first2);
    for (int e = 0; e < ELEMENTS; ++e) draw_element(r.kit, e);
    draw_menu_bar(r.kit, state);
    // "Scouting Emphasis" is offered once a team has a human manager.
    if (l.human_count > 0) mask_menu_items_b(r.menus, 2);
    else mask_menu_items_b(r.menus, -3);
    // Forgets the element last used, so that a scroll command or a drop target left there is not
    // acted on again.
    r.runner().current_element = NO_ELEMENT;
}

// Needed when something else has covered the screen, as the name entry in assign does; draw_all
// alone is enough while the picture is still in place.
void redraw(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    select_screen_elements(r.kit, GM_SETUP_SCREEN);
    r.runner().screen_number = GM_SETUP_SCREEN;
    load_screen_picture(r, GM_SETUP_PICTURE);
    draw_all(state);
    r.kit.screen().request_full_redraw();
    r.kit.screen().present_screen();
}

void enter_gm_assignment_screen(ProgramState& state) {
    // Starts from new lists on each visit. They must be filled before draw_all, which takes the
    // scroll bars and row texts from them.
    GmLists& l = state.screens.fresh<GmLists>();
    list_human_teams(state);
    list_computer_teams(state, true, true);
    l.first = l.first2 = 0;
    draw_all(state);
}

void get_gm_assignment_screen_text(ProgramState& state, int e, int cell, TextStyle& style, std::string& text) {
    const GmLists& l = gm_lists(state);
    style = TextStyle{0, 6, 0, ALIGN_LEFT, 0};
    if (e < GM_ROWS) {
        const int k = l.first + e;
        // Rows past the end of the list return with the text untouched.
        if (k >= l.human_count) return;
        const int code = l.human[static_cast<std::size_t>(k)] & 0x3F;
        text = cell == 0 ? l.team_name[static_cast<std::size_t>(code)].str() : l.manager_name[static_cast<std::size_t>(code)].str();
    } else if (e < ELEMENTS && cell == 0) {
        const int k = l.first2 + e - GM_COMPUTER_FIRST;
        if (k >= l.computer_count || !state.universe) return;
        const u8 code = l.computer[static_cast<std::size_t>(k)];
        // Computer rows take the team name from the universe record, while human rows use the
        // names remembered from the team files.
        text = state.universe->league[(code & 0x20) ? 1 : 0].team_names[code & 0x1F].str();
    }
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

void reset_scrolls(GmLists& l) { l.first = l.first2 = l.percent = l.percent2 = 0; }

// The user's own team may be the one just saved, so the shell reads it again to avoid working with
// the old manager data.
void reload_user(ProgramState& state) {
    if (state.runner && state.runner->shell) reload_user_team(state);
}

// A computer team dragged onto an empty human row: the new manager's name,
// then the team is human-run with a fresh record.
int assign(ProgramState& state, int k, int drop) {
    GmLists& l = gm_lists(state);
    const u8 code = l.computer[static_cast<std::size_t>(k)];
    auto t = std::make_unique<TeamRecord>();
    if (!load_code(state, code, *t)) return RESULT_STAY;
    // The name is asked for before anything is saved, so leaving here keeps the team computer-run
    // both on disk and in the lists.
    const int result = enter_gm_name(state, *t);
    if (result != RESULT_STAY) return result;
    // Must precede the reset, which would otherwise overwrite the name just typed with the team's
    // name.
    t->era_class = MANAGER_HUMAN;
    reset_gm_record(*t);
    save_team(state, *t);
    remember_names(state, code, *t);
    reload_user(state);
    // The row dropped on does not last: with 3 human teams, a drop on row 9 fills place 9 and
    // compact then moves the team to place 3.
    const int place = std::min(drop + l.first, GM_LIST_SIZE - 1);
    if (l.human[static_cast<std::size_t>(place)] != NO_TEAM) {
        // The row was empty on the screen; the list's first free place takes it.
        const auto free = std::find(l.human.begin(), l.human.end(), NO_TEAM);
        if (free != l.human.end()) *free = code;
    } else {
        l.human[static_cast<std::size_t>(place)] = code;
    }
    l.computer[static_cast<std::size_t>(k)] = NO_TEAM;
    l.human_count = compact(l.human);
    l.computer_count = compact(l.computer);
    set_shell_count(state, l.human_count);
    reset_scrolls(l);
    redraw(state);
    return RESULT_STAY;
}

// A human team dragged off its row: the computer runs it again and it goes
// to the end of the computer list.
void release(ProgramState& state, int k) {
    GmLists& l = gm_lists(state);
    const u8 code = l.human[static_cast<std::size_t>(k)];
    auto t = std::make_unique<TeamRecord>();
    if (!load_code(state, code, *t)) return;
    t->era_class = MANAGER_COMPUTER;
    reset_gm_record(*t);
    save_team(state, *t);
    remember_names(state, code, *t);
    reload_user(state);
    l.human[static_cast<std::size_t>(k)] = NO_TEAM;
    const auto free = std::find(l.computer.begin(), l.computer.end(), NO_TEAM);
    if (free != l.computer.end()) *free = code;
    l.human_count = compact(l.human);
    l.computer_count = compact(l.computer);
    set_shell_count(state, l.human_count);
    reset_scrolls(l);
    draw_all(state);
}

// c is the element dragged and g the one it was dropped on. A computer team needs an empty human
// row, but a human team is released by a drop anywhere except its own row, even on another human
// row. Rows become list places by adding the scroll offset: with first2 at 5, element 18 is place
// 7.
int after_drag(ProgramState& state, int c, int g) {
    GmLists& l = gm_lists(state);
    if (c >= GM_COMPUTER_FIRST && c < ELEMENTS && g >= 0 && g < GM_ROWS) {
        const int k = l.first2 + c - GM_COMPUTER_FIRST;
        if (k < l.computer_count && l.first + g >= l.human_count) return assign(state, k, g);
    } else if (c >= 0 && c < GM_ROWS && g != c) {
        const int k = l.first + c;
        if (k < l.human_count) release(state, k);
    }
    return RESULT_STAY;
}

void scroll(ProgramState& state, int command) {
    ScreenRunner& r = *state.runner;
    GmLists& l = gm_lists(state);
    int selected = NO_ELEMENT;
    // Commands go to the list whose bar was used last, the human list until a bar has been
    // touched.
    if (l.last_bar == 0)
        scroll_list(r.kit, l.first, l.percent, command, l.human_count, 0, GM_ROWS, ROW_TOP, LIST_BOTTOM, HUMAN_BAR_X,
                    selected, 0);
    else
        scroll_list(r.kit, l.first2, l.percent2, command, l.computer_count, GM_COMPUTER_FIRST, GM_ROWS, ROW_TOP,
                    LIST_BOTTOM, COMPUTER_BAR_X, selected, 0);
    // Keeps the last page full: 20 teams in 16 rows allow a first row of at most 4, and a list
    // that fits stays at 0.
    l.first = std::clamp(l.first, 0, std::max(0, l.human_count - GM_ROWS));
    l.first2 = std::clamp(l.first2, 0, std::max(0, l.computer_count - GM_ROWS));
    draw_all(state);
}

// With own_drags set, a held button is left to the handler below, which looks for drags and the
// scroll bars itself.
constexpr ScreenKeys kKeys{.help_topic = GM_SETUP_SCREEN, .redraw = redraw, .own_drags = true};

int handle_gm_assignment_screen_key(ProgramState& state, int event) {
    ScreenRunner& r = *state.runner;
    GmLists& l = gm_lists(state);
    if (event == 13) {
        const int e = r.runner().current_element;
        // An Enter can stand for a scroll command stored as the current element; its low 16 bits
        // are the command.
        if (is_scroll_command(e)) scroll(state, e & 0xFFFF);
        return RESULT_STAY;
    }
    if (is_scroll_command(event)) {
        scroll(state, event & 0xFFFF);
        return RESULT_STAY;
    }
    const KeyStep step = screen_key_shell(state, event, kKeys);
    if (step.done) return step.code;
    if (step.code != EVENT_BUTTON_HELD) return RESULT_STAY;
    const auto roles = drag_roles(state);
    const ScreenDescriptor& d = *r.runner().current;
    int dragged = NO_ELEMENT;
    // Dragging is tried before the bars, and 13 means that it ended in a drop. The roles are
    // worked out anew for each press because they change with the lists and the scrolling.
    if (drag_element(r.kit, dragged, roles, d.elements, d.data) == 13) return after_drag(state, dragged, r.runner().current_element);
    if (handle_scroll_bar_mouse(r.kit, l.first, l.percent, HUMAN_BAR_X, ROW_TOP, LIST_BOTTOM, l.human_count, GM_ROWS) == 13) {
        l.last_bar = 0;
    } else if (handle_scroll_bar_mouse(r.kit, l.first2, l.percent2, COMPUTER_BAR_X, ROW_TOP, LIST_BOTTOM,
                                       l.computer_count, GM_ROWS) == 13) {
        l.last_bar = 1;
    } else {
        return RESULT_STAY;
    }
    // last_bar must be set by now, as scroll uses it to choose the list; the command itself is
    // read from the current element.
    scroll(state, r.runner().current_element & 0xFFFF);
    return RESULT_STAY;
}

// The layout has to be defined before the descriptor built from it, since objects in one source
// file are initialised in order of definition.
const ScreenLayout g_layout = make_layout();
const ScreenDescriptor g_descriptor =
    g_layout.descriptor(enter_gm_assignment_screen, get_gm_assignment_screen_text, handle_gm_assignment_screen_key);

}  // namespace

const ScreenDescriptor& gm_setup_screen() { return g_descriptor; }

}  // namespace vb
