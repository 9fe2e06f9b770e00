/*
 * Runs the screen on which teams are dragged from a source universe into the current one, or out
 * of it. Entering saves the universe and copies its directory to a backup; each drag then changes
 * team files and the universe record, and the lists are read again. RESTORE swaps the backup in,
 * and leaving erases it, after rebuilding the alignment and resetting the season if a team file
 * was removed. The scroll positions, lists and removal flag live in AddTeamsLists, while
 * state.source_on_cd decides where source files are looked for and so has to be set before they
 * are listed or copied.
 */
#include "main/universe/addteams.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <memory>

#include "generic/drag.h"
#include "generic/elements.h"
#include "generic/files.h"
#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/msgbox.h"
#include "generic/runner.h"
#include "generic/screen_table.h"
#include "generic/scrollbar.h"
#include "generic/sprite_frames.h"
#include "generic/sprites.h"
#include "generic/utility.h"
#include "main/season/seasonbuild.h"
#include "main/shell/screen_keys.h"
#include "main/shell/shell.h"
#include "main/universe/alignment.h"
#include "main/universe/chooser.h"
#include "platform/dosfs.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace vb {

namespace {

namespace fs = std::filesystem;

constexpr int LIST_TOP = 167;
constexpr int LIST_BOTTOM = 348;
constexpr int ROW_HEIGHT = 11;
constexpr int LEFT_BAR_X = 358;
constexpr int RIGHT_BAR_X = 553;

// Compares without regard to case, as DOS names do. The sizes are compared first, which keeps
// std::equal from reading past the end of a shorter b.
bool same_text(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The directory of a source universe: on the CD's vintage\teams30\ while
// the source is the CD, else teams30\ of the program's directory. Empty for
// a name that is no DOS name.
fs::path source_directory(const ProgramState& state, std::string_view dir) {
    // The name is joined into a path below, so it is checked first; a name with a directory
    // separator in it is no DOS name. Callers take the empty path as failure.
    if (!valid_dos_name(dir, false)) return {};
    if (state.source_on_cd) {
        const fs::path& cd = get_cd_path(state);
        return cd.empty() ? fs::path{} : resolve_dos_path(cd, "vintage\\teams30\\" + std::string(dir));
    }
    return resolve_dos_path(state.program_dir, "teams30\\" + std::string(dir));
}

// ---- layout ----

constexpr std::array<ScreenPicture, 2> kPictures = {{{PICTURE_FULL_SCREEN, 0}, {0, 0}}};
// The screen's own picture, addteams.cmp (the screen table's picture).
constexpr int ADD_TEAMS_PICTURE = 45;

// Gives each element its type and the offset of its six words in the data array. Word 0 there is
// the picture, so element 2 begins at 1 + 6 * 2 = 13. Everything from ADD_TEAMS_SELECT_SOURCE on
// becomes a button, so fields must be numbered before it. The one extra entry stays zero.
constexpr std::array<ScreenElement, ADD_TEAMS_ELEMENTS + 1> elements() {
    std::array<ScreenElement, ADD_TEAMS_ELEMENTS + 1> e{};
    for (int k = 0; k < ADD_TEAMS_ELEMENTS; ++k)
        e[static_cast<std::size_t>(k)] = {static_cast<std::int16_t>(k < ADD_TEAMS_SELECT_SOURCE ? ELEMENT_FIELD : ELEMENT_BUTTON),
                                          static_cast<std::int16_t>(1 + 6 * k)};
    return e;
}

// Writes the six words of element k at the same offset, 1 + 6 * k, that elements() records for it;
// the two formulas must change together.
constexpr void put(std::uint16_t* d, int k, int w0, int top, int left, int width, int height, int w5) {
    std::uint16_t* w = d + 1 + 6 * k;
    w[0] = static_cast<std::uint16_t>(w0);
    w[1] = static_cast<std::uint16_t>(top);
    w[2] = static_cast<std::uint16_t>(left);
    w[3] = static_cast<std::uint16_t>(width);
    w[4] = static_cast<std::uint16_t>(height);
    w[5] = static_cast<std::uint16_t>(w5);
}

// The universe's rows left of the left bar, the source's between the bars,
// the descriptions above the lists and the two buttons below them.
constexpr std::array<std::uint16_t, 1 + 6 * ADD_TEAMS_ELEMENTS> data() {
    std::array<std::uint16_t, 1 + 6 * ADD_TEAMS_ELEMENTS> d{};
    d[0] = ADD_TEAMS_PICTURE;
    for (int k = 0; k < ADD_TEAMS_ROWS; ++k) {
        put(d.data(), k, 0, LIST_TOP + ROW_HEIGHT * k, 150, 205, ROW_HEIGHT, 43);
        put(d.data(), ADD_TEAMS_SOURCE_FIRST + k, 0, LIST_TOP + ROW_HEIGHT * k, 402, 148, ROW_HEIGHT, 43);
    }
    put(d.data(), ADD_TEAMS_DESCRIPTION, RESTORE_BACKGROUND, 140, 150, 205, 22, RESTORE_BACKGROUND);
    put(d.data(), ADD_TEAMS_SOURCE_DESCRIPTION, RESTORE_BACKGROUND, 140, 402, 148, 22, RESTORE_BACKGROUND);
    put(d.data(), ADD_TEAMS_SELECT_SOURCE, BUTTON_BEVEL, 380, 402, 190, 26, 0);
    put(d.data(), ADD_TEAMS_RESTORE, BUTTON_BEVEL, 380, 150, 205, 26, 0);
    return d;
}

constexpr auto kElements = elements();
constexpr auto kData = data();

// Rebuilt for each press, since the roles depend on the scroll position. Universe rows take part
// even when blank, so that a team can be dropped on an empty row; after_drag turns away a drag
// that starts on one. A source row can be dragged if it shows a team: with first2 at 10 and 12
// source teams, that is rows 0 and 1.
std::array<u8, ADD_TEAMS_ELEMENTS> drag_roles(ProgramState& state) {
    const AddTeamsLists& l = add_teams_lists(state);
    std::array<u8, ADD_TEAMS_ELEMENTS> roles{};
    for (int k = 0; k < ADD_TEAMS_ROWS; ++k) {
        roles[static_cast<std::size_t>(k)] = DRAG_BOTH;
        if (l.first2 + k < l.source_count) roles[static_cast<std::size_t>(ADD_TEAMS_SOURCE_FIRST + k)] = DRAG_SOURCE;
    }
    return roles;
}

void draw_all(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    const AddTeamsLists& l = add_teams_lists(state);
    mask_opt_for_plain_screen(r.menus);
    draw_bottom_bar(r.kit);
    // The universe's bar spans the full list size whatever the number of teams, so it can be
    // scrolled to blank rows. The source's bar below spans just the teams found.
    draw_scroll_bar(r.kit, LIST_TOP, LIST_BOTTOM, LEFT_BAR_X, ADD_TEAMS_ROWS, ADD_TEAMS_LIST_SIZE, l.first);
    draw_scroll_bar(r.kit, LIST_TOP, LIST_BOTTOM, RIGHT_BAR_X, ADD_TEAMS_ROWS, l.source_count, l.first2);
    for (int e = 0; e < ADD_TEAMS_ELEMENTS; ++e) draw_element(r.kit, e);
    draw_menu_bar(r.kit, state);
}

// Brings the whole screen back after another screen or a change to the lists. The elements and the
// screen number are set again before anything is drawn, the picture is loaded beneath the texts,
// and the result is presented at the end.
void redraw(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    select_screen_elements(r.kit, ADD_TEAMS_SCREEN);
    r.runner().screen_number = ADD_TEAMS_SCREEN;
    load_screen_picture(r, SCREEN_INFO[ADD_TEAMS_SCREEN].picture);
    draw_all(state);
    r.kit.screen().request_full_redraw();
    r.kit.screen().present_screen();
}

void erase_backup(ProgramState& state) { erase_universe_files(state, ADD_TEAMS_BACKUP); }

void enter_add_teams_screen(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    AddTeamsLists& l = add_teams_lists(state);
    // The backup is made from files, so changes held in memory have to be written before the copy.
    save_universe(state);
    load_universe(state);
    // The backup: a full copy of the universe's directory.
    erase_backup(state);
    std::error_code ec;
    // An error is not reported here. It shows later, when restore_universe finds no universe file
    // in the backup and leaves the universe alone.
    fs::create_directories(state.program_dir / "teams30" / std::string(ADD_TEAMS_BACKUP), ec);
    copy_universe(state, current_universe_name(state), ADD_TEAMS_BACKUP);
    // Starts both lists at the top and forgets removals of an earlier visit, which would otherwise
    // reset the season on leaving.
    l = AddTeamsLists{};
    r.runner().current_element = NO_ELEMENT;
    // Until another source is chosen, the source is the universe itself, found under teams30 in
    // the program's directory. The flag must be off before list_source_teams looks for it.
    state.source_on_cd = false;
    l.source_dir = state.universe->directory.str();
    l.source_description = state.universe->display_name.str();
    list_universe_teams(state);
    list_source_teams(state, l.source_dir);
    draw_all(state);
}

// Rows past the end of a list get no text. With first at 5, row 3 shows universe entry 8. The
// chain of tests relies on the source rows being numbered directly after the universe rows.
void add_teams_text(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    const AddTeamsLists& l = add_teams_lists(state);
    style = TextStyle{0, 6, 0, ALIGN_LEFT, 0};
    if (element < ADD_TEAMS_ROWS) {
        const int k = l.first + element;
        if (k < l.universe_count) text = l.universe[static_cast<std::size_t>(k)].name.str();
    } else if (element < ADD_TEAMS_SOURCE_FIRST + ADD_TEAMS_ROWS) {
        const int k = l.first2 + element - ADD_TEAMS_SOURCE_FIRST;
        if (k < l.source_count) text = l.source[static_cast<std::size_t>(k)].name.str();
    } else if (element == ADD_TEAMS_DESCRIPTION) {
        style.align = ALIGN_CENTRE;
        text = state.universe->display_name.str();
    } else if (element == ADD_TEAMS_SOURCE_DESCRIPTION) {
        style.align = ALIGN_CENTRE;
        text = l.source_description;
    } else if (element == ADD_TEAMS_SELECT_SOURCE) {
        style = TextStyle{3, 82, 0, ALIGN_CENTRE, 0};
        text = "SELECT NEW SOURCE";
    } else if (element == ADD_TEAMS_RESTORE) {
        style = TextStyle{3, 0, NO_SHADOW, ALIGN_CENTRE, 0};
        text = "RESTORE";
    }
}

// Reads both lists again, as the source may be the very universe that was just changed.
void rebuild_lists(ProgramState& state) {
    list_universe_teams(state);
    list_source_teams(state, add_teams_lists(state).source_dir);
}

// Carries out a finished drag from element c to element g. A team of the universe let go anywhere
// but on its own row is removed; a source team counts only when dropped on a universe row, and
// other drags do nothing.
void after_drag(ProgramState& state, int c, int g) {
    ScreenRunner& r = runner_of(state);
    AddTeamsLists& l = add_teams_lists(state);
    if (c >= 0 && c < ADD_TEAMS_ROWS) {
        // Both the start row and the scroll position are needed to find the entry: row 4 with
        // first at 20 is entry 24. Blank rows end here.
        const int k = l.first + c;
        if (g == c || k >= l.universe_count) return;
        remove_team_from_universe(state, *state.universe, l.universe[static_cast<std::size_t>(k)].stem.view());
        rebuild_lists(state);
        redraw(state);
        return;
    }
    // Any universe row will do as the target. The row does not choose the place, as
    // add_team_to_universe takes the first free pool slot.
    if (c >= ADD_TEAMS_SOURCE_FIRST && c < ADD_TEAMS_SOURCE_FIRST + ADD_TEAMS_ROWS && g >= 0 && g < ADD_TEAMS_ROWS) {
        const int k = l.first2 + c - ADD_TEAMS_SOURCE_FIRST;
        if (k >= l.source_count) return;
        // A full list is refused before any file is touched.
        if (l.universe_count >= ADD_TEAMS_LIST_SIZE) {
            message_box(r.kit, "THERE IS NO MORE SLOTS", "AVAILABLE FOR MORE TEAMS", "IN THIS UNIVERSE.",
                        MESSAGE_BOX_WAIT);
            return;
        }
        set_mouse_pointer(r.kit, misc_frame::BUSY_POINTER, true);
        add_team_to_universe(state, l.source[static_cast<std::size_t>(k)].stem.view());
        rebuild_lists(state);
        redraw(state);
        set_mouse_pointer(r.kit, misc_frame::ARROW_POINTER, true);
    }
}

int select_new_source(ProgramState& state) {
    AddTeamsLists& l = add_teams_lists(state);
    // Kept so that a cancelled or unusable choice can put the flag back, leaving the old source
    // directory and its flag matched.
    const bool previous = state.source_on_cd;
    std::string name, description;
    int source = SOURCE_NONE;
    const int result = choose_universe(state, name, description, source);
    if (result == RESULT_STAY && source != SOURCE_NONE && valid_dos_name(name, false)) {
        // Set before the listing below, because source_directory reads the flag to decide between
        // the CD and the program's directory.
        state.source_on_cd = source == SOURCE_CD;
        l.source_dir = name;
        // Serves when the source's universe file cannot be read; otherwise list_source_teams
        // replaces it with the name from that file.
        l.source_description = description;
        list_source_teams(state, name);
    } else {
        state.source_on_cd = previous;
    }
    // Any other result leaves the screen, so there is no point in drawing it again.
    if (result != RESULT_STAY) return result;
    l.first = l.first2 = l.percent = l.percent2 = 0;
    redraw(state);
    return RESULT_STAY;
}

// Puts the backup in the universe's place: the backup's files are copied
// into a directory of their own beside it first, and only when every file
// arrived is that directory swapped in for the universe's. A copy that fails
// part-way leaves the universe as it was.
bool swap_in_backup(ProgramState& state, const std::string& name) {
    const fs::path teams = resolve_dos_path(state.program_dir, "teams30");
    const fs::path from = resolve_dos_path(state.program_dir, "teams30\\" + std::string(ADD_TEAMS_BACKUP));
    if (teams.empty() || from.empty()) return false;
    fs::path live = resolve_dos_path(state.program_dir, "teams30\\" + name);
    // With no directory of that name to be found, the restored one is created under the lower-case
    // name.
    if (live.empty()) live = teams / lower(name);
    // Names with an extension: no universe directory is ever called so.
    const fs::path fresh = teams / (std::string(ADD_TEAMS_BACKUP) + ".new");
    // Holds the universe's present directory while the new one takes its place, so that it can be
    // renamed back if the second rename fails.
    const fs::path old = teams / (std::string(ADD_TEAMS_BACKUP) + ".old");
    std::error_code ec;
    // Remains of an earlier swap are cleared first: create_directory returns false for a directory
    // that already exists, and a rename onto a filled one fails.
    fs::remove_all(fresh, ec);
    fs::remove_all(old, ec);
    if (!fs::create_directory(fresh, ec) || ec) return false;
    const auto files = find_dos_entries(from, "*.*", DosEntryKind::files);
    // The number of files copied is compared with the number listed. If 40 are listed and 39
    // arrive, the new directory is dropped and the universe has not been touched yet.
    if (copy_directory_files(from, fresh) != static_cast<int>(files.size())) {
        fs::remove_all(fresh, ec);
        return false;
    }
    const bool had_live = fs::exists(live, ec);
    // Renaming takes the place of deleting, so up to the last step the old files still exist under
    // one name or the other.
    if (had_live) {
        fs::rename(live, old, ec);
        if (ec) {
            fs::remove_all(fresh, ec);
            return false;
        }
    }
    fs::rename(fresh, live, ec);
    if (ec) {
        // A second error code is used for the clean-up, whose outcome does not alter the failure
        // being returned.
        std::error_code ec2;
        if (had_live) fs::rename(old, live, ec2);
        fs::remove_all(fresh, ec2);
        return false;
    }
    // The old directory goes once the new one is in place. An error in deleting it does not turn
    // the restore into a failure.
    fs::remove_all(old, ec);
    return true;
}

void restore_universe(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    AddTeamsLists& l = add_teams_lists(state);
    set_mouse_pointer(r.kit, misc_frame::BUSY_POINTER, true);
    const std::string name = current_universe_name(state);
    // Only a complete backup replaces the universe.
    const fs::path backup = resolve_dos_path(state.program_dir, "teams30\\" + std::string(ADD_TEAMS_BACKUP) + "\\" +
                                                                     name + ".m30");
    // The universe's own .m30 file must be present in the backup before anything is swapped. The
    // tests run from left to right, so swap_in_backup, which changes the disk, comes last.
    if (valid_dos_name(name, false) && !backup.empty() && regular_file_exists(backup) &&
        swap_in_backup(state, name)) {
        // The record in memory is dropped before loading, as it still describes the universe from
        // before the restore.
        state.universe.reset();
        load_universe(state);
    }
    // Done whether or not the swap took place, so the lists show what is on disk now.
    rebuild_lists(state);
    l.first = l.first2 = l.percent = l.percent2 = 0;
    redraw(state);
    set_mouse_pointer(r.kit, misc_frame::ARROW_POINTER, true);
}

// Adding teams alone leaves the alignment and season as they are. A removal may have emptied
// league slots, so the user's team choice is cleared, the alignment rebuilt from the teams that
// remain and the season reset.
void leave_add_teams_screen(ProgramState& state) {
    AddTeamsLists& l = add_teams_lists(state);
    if (l.team_removed) {
        clear_user_team_choice(state);
        rebuild_alignment_from_teams(state);
        reset_season(state);
    }
    // The flag belongs to the whole program state, so the CD must not stay selected after this
    // screen.
    state.source_on_cd = false;
    erase_backup(state);
}

constexpr ScreenKeys kKeys{ADD_TEAMS_SCREEN, redraw};

// Handles one event and returns RESULT_STAY while the screen goes on. A held button away from the
// menu titles is tried as a drag, then on the left bar, then on the right; a bar that answers
// turns the event into 13, so that mouse and keyboard commands share the code below.
int add_teams_key_inner(ProgramState& state, int event) {
    ScreenRunner& r = runner_of(state);
    AddTeamsLists& l = add_teams_lists(state);
    if (event == EVENT_BUTTON_HELD &&
        menu_title_at(state, pointer_hit_x(r.kit.screen()), pointer_hit_y(r.kit.screen())) == 0) {
        const auto roles = drag_roles(state);
        const ScreenDescriptor& d = *r.runner().current;
        int dragged = NO_ELEMENT;
        // On 13 the starting element is in dragged and the element under the release is in
        // current_element.
        if (drag_element(r.kit, dragged, roles, d.elements, d.data) == 13) {
            after_drag(state, dragged, r.runner().current_element);
            return RESULT_STAY;
        }
        if (handle_scroll_bar_mouse(r.kit, l.first, l.percent, LEFT_BAR_X, LIST_TOP, LIST_BOTTOM, ADD_TEAMS_LIST_SIZE,
                                    ADD_TEAMS_ROWS) == 13)
            l.last_bar = 0;
        else if (handle_scroll_bar_mouse(r.kit, l.first2, l.percent2, RIGHT_BAR_X, LIST_TOP, LIST_BOTTOM,
                                         l.source_count, ADD_TEAMS_ROWS) == 13)
            l.last_bar = 1;
        else
            return RESULT_STAY;
        event = 13;
    }
    if (event == 13) {
        const int e = r.runner().current_element;
        // A scroll command does not name its list, so it goes to the one whose bar was used last.
        // Commands from the keyboard therefore follow the mouse.
        if (is_scroll_command(e)) {
            int row = NO_ELEMENT;
            if (l.last_bar == 0)
                scroll_list(r.kit, l.first, l.percent, e, ADD_TEAMS_LIST_SIZE, 0, ADD_TEAMS_ROWS, LIST_TOP, LIST_BOTTOM,
                            LEFT_BAR_X, row, 0);
            else
                scroll_list(r.kit, l.first2, l.percent2, e, l.source_count, ADD_TEAMS_SOURCE_FIRST, ADD_TEAMS_ROWS,
                            LIST_TOP, LIST_BOTTOM, RIGHT_BAR_X, row, 0);
            draw_all(state);
            return RESULT_STAY;
        }
        if (e == ADD_TEAMS_SELECT_SOURCE) {
            // The pressed button is presented at once, since the work that follows may take a
            // while before the screen is drawn again.
            draw_element_pressed(r.kit, e);
            r.kit.screen().present_screen();
            return select_new_source(state);
        }
        if (e == ADD_TEAMS_RESTORE) {
            draw_element_pressed(r.kit, e);
            r.kit.screen().present_screen();
            restore_universe(state);
        }
        return RESULT_STAY;
    }
    return screen_key_result(state, event, kKeys);
}

// Every way out of the inner handler passes through here, so the season reset and the erasing of
// the backup cannot be missed by a return added there.
int handle_add_teams_screen_key(ProgramState& state, int event) {
    const int result = add_teams_key_inner(state, event);
    if (result != RESULT_STAY) leave_add_teams_screen(state);
    return result;
}

}  // namespace

AddTeamsLists& add_teams_lists(ProgramState& state) { return state.screens.get<AddTeamsLists>(); }

const ScreenDescriptor& add_teams_screen() {
    static const ScreenDescriptor d{kPictures, kElements, kData, enter_add_teams_screen, add_teams_text,
                                    handle_add_teams_screen_key};
    return d;
}

// Clears the list before looking for the directory, so an unusable source gives an empty list and
// 0 instead of the former source's teams.
int list_source_teams(ProgramState& state, std::string_view dir) {
    AddTeamsLists& l = add_teams_lists(state);
    l.source = {};
    l.source_count = 0;
    const fs::path base = source_directory(state, dir);
    if (base.empty()) return 0;
    auto universe = std::make_unique<UniverseRecord>();
    const fs::path file = resolve_dos_path(base, std::string(dir) + ".m30");
    // If the universe file is missing or cannot be read, the description already set stays.
    if (!file.empty() && read_whole_file(file, {bytes_of(*universe), sizeof *universe}))
        l.source_description = universe->display_name.str();
    auto team = std::make_unique<TeamRecord>();
    for (const std::string& name : find_dos_entries(base, "*.t30", DosEntryKind::files)) {
        if (l.source_count >= ADD_TEAMS_LIST_SIZE) break;  // the list holds 64 teams; the rest are not shown
        // A damaged team file is passed over rather than ending the program.
        if (!read_whole_file(base / name, {bytes_of(*team), sizeof *team})) continue;
        TeamListEntry& e = l.source[static_cast<std::size_t>(l.source_count++)];
        e.name = team->name;
        // add_team_to_universe builds the file name from this stem, so the stem inside a team file
        // has to match the name of the file.
        e.stem = team->stem;
    }
    return l.source_count;
}

// Lists the teams of the pool in slot order without its gaps: with slots 0 and 2 in use, they
// become entries 0 and 1. An entry's position is therefore not its pool slot, and removal goes by
// stem.
int list_universe_teams(ProgramState& state) {
    AddTeamsLists& l = add_teams_lists(state);
    l.universe = {};
    l.universe_count = 0;
    // The universe's own files are not on the CD, so the flag is off while they are loaded and the
    // caller's value is put back at the end.
    const bool on_cd = state.source_on_cd;
    state.source_on_cd = false;
    auto team = std::make_unique<TeamRecord>();
    for (int k = 0; k < TEAM_POOL_SIZE; ++k) {
        const FixedStr<9>& stem = state.universe->team_pool[k];
        if (stem.empty()) continue;
        // One record is reused for all teams. Without clearing it, a file that fails to load would
        // show the previous team's name, and the empty-stem test below would not notice.
        std::memset(team.get(), 0, sizeof *team);
        load_team(state, stem.view(), *team);
        TeamListEntry& e = l.universe[static_cast<std::size_t>(l.universe_count++)];
        // A pool team whose file cannot be read is shown by its stem, so that
        // it can still be dragged out of the universe.
        e.name = team->stem.empty() ? FixedStr<15>{} : team->name;
        if (team->stem.empty()) e.name.set(stem.view());
        // Taken from the pool and not from the file, so that an unreadable team can still be
        // matched when it is removed.
        e.stem = stem;
    }
    state.source_on_cd = on_cd;
    return l.universe_count;
}

// Copies a source team into the universe under a new stem. Each check and the reading of the file
// come before the first change, so a false result leaves the pool as it was.
bool add_team_to_universe(ProgramState& state, std::string_view stem) {
    AddTeamsLists& l = add_teams_lists(state);
    UniverseRecord& u = *state.universe;
    if (!valid_dos_name(stem, false)) return false;
    const fs::path base = source_directory(state, l.source_dir);
    if (base.empty()) return false;
    int k = 0;
    while (k < TEAM_POOL_SIZE && !u.team_pool[k].empty()) ++k;
    if (k == TEAM_POOL_SIZE) return false;
    auto team = std::make_unique<TeamRecord>();
    const fs::path file = resolve_dos_path(base, std::string(stem) + ".t30");
    if (file.empty() || !read_whole_file(file, {bytes_of(*team), sizeof *team})) return false;
    // A new stem keeps the copy from overwriting a team of the same stem already in the universe.
    // It is chosen before the slot is filled and then goes into both the pool and the team record,
    // which have to agree.
    const std::string new_stem = next_free_team_stem(u);
    u.team_pool[k].set(new_stem);
    team->stem.set(new_stem);
    save_team(state, *team);
    return true;
}

// Deletes the team's file, then clears its stem from the pool and both leagues, even if there was
// no file. The stem must not be a view into the universe record itself: clearing the first
// character there would change the text still being compared. after_drag passes the list's copy.
void remove_team_from_universe(ProgramState& state, UniverseRecord& universe, std::string_view stem) {
    if (valid_dos_name(stem, false)) {
        const std::string u = current_universe_name(state);
        const fs::path file = resolve_dos_path(state.program_dir, "teams30\\" + u + "\\" + std::string(stem) + ".t30");
        std::error_code ec;
        if (valid_dos_name(u, false) && !file.empty() && regular_file_exists(file)) {
            // Noted for leave_add_teams_screen, which rebuilds the alignment and resets the season
            // on account of it.
            add_teams_lists(state).team_removed = true;
            fs::remove(file, ec);
        }
    }
    for (FixedStr<9>& p : universe.team_pool)
        if (same_text(p.view(), stem)) p.c[0] = '\0';
    for (LeagueRecord& l : universe.league) {
        // Stem, abbreviation, name and dome are parallel arrays, so all four are cleared for the
        // slot. An empty stem is what marks it free for the compacting below.
        for (int s = 0; s < LEAGUE_TEAMS; ++s)
            if (same_text(l.team_stems[s].view(), stem)) {
                l.team_stems[s].c[0] = '\0';
                l.team_abbreviations[s].c[0] = '\0';
                l.team_names[s].c[0] = '\0';
                l.dome[s] = 0;
            }
        compact_league_slots(l);
    }
}

// Moves teams up over empty slots while keeping their order. Slots 9 and 19 never pull from the
// next one, so the ranges 0 to 9, 10 to 19 and 20 to 29 stay separate; 28 is the last index
// because slot 29 is read as j + 1.
void compact_league_slots(LeagueRecord& l) {
    // One pass closes a single gap, but a wider one takes more: with A, empty, empty, D, the first
    // pass brings D to slot 2 and the second to slot 1. A range of ten needs at most nine passes,
    // so 30 are enough.
    for (int pass = 0; pass < 30; ++pass)
        for (int j = 0; j <= 28; ++j) {
            if (j == 9 || j == 19 || !l.team_stems[j].empty()) continue;
            l.team_stems[j] = l.team_stems[j + 1];
            l.team_abbreviations[j] = l.team_abbreviations[j + 1];
            l.team_names[j] = l.team_names[j + 1];
            l.dome[j] = l.dome[j + 1];
            // The slot pulled from is emptied at once, so the next step of the same pass sees it
            // as free and the team is not there twice.
            l.dome[j + 1] = 0;
            l.team_stems[j + 1].c[0] = '\0';
            l.team_abbreviations[j + 1].c[0] = '\0';
            l.team_names[j + 1].c[0] = '\0';
        }
}

int run_add_teams(ProgramState& state) { return run_screen(runner_of(state), ADD_TEAMS_SCREEN); }

}  // namespace vb
