// Screen 41: the play-off bracket editor of the play-offs-only season. Teams
// are dragged from the list on the right into each league's bracket places
// (round one, the league series pair and the pennant winner); a place
// dragged off the bracket is emptied. The new-season screen checks the
// bracket when the season is started.
#include <array>

#include "generic/drag.h"
#include "generic/elements.h"
#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/runner.h"
#include "generic/scrollbar.h"
#include "main/seasonui/newseason/newseason.h"
#include "main/seasonui/play/internal.h"
#include "main/shell/screen_keys.h"
#include "platform/dosfs.h"
#include "platform/screen.h"
#include "generic/files.h"

namespace vb {

namespace {

// Edits the bracket in place: a drop changes playoff_slots in the new-season choice at once, so
// DONE has nothing to save. The team list is separate state, built anew on entry from the team
// files that exist, and it holds the scroll position. A held mouse button is tried as a drag, then
// as a scroll-bar action, and otherwise becomes an Enter on the current element. Screen elements
// are numbered by position, so bracket_place_of translates them to league and place whenever a
// slot is read or written.
constexpr int SETPLAY_PICTURE = 43;
constexpr int BAR_X = 580;
constexpr int LIST_TOP = 173;
constexpr int LIST_BOTTOM = 356;
constexpr int ROW_HEIGHT = 11;

constexpr std::array<ScreenPicture, 2> kPictures = {{{PICTURE_FULL_SCREEN, 0}, {0, 0}}};

constexpr std::array<ScreenElement, PLAYOFF_SLOTS_ELEMENTS + 1> elements() {
    std::array<ScreenElement, PLAYOFF_SLOTS_ELEMENTS + 1> e{};
    for (int k = 0; k < PLAYOFF_SLOTS_ELEMENTS; ++k)
        e[static_cast<std::size_t>(k)] = {static_cast<std::int16_t>(k == PLAYOFF_DONE ? ELEMENT_BUTTON : ELEMENT_FIELD),
                                          static_cast<std::int16_t>(1 + 6 * k)};
    return e;
}

// Each league's bracket reads left to right: the four round-one places, the
// league series pair, the pennant winner; the first league above, the
// second below. The team list stands at the right beside its scroll bar.
constexpr std::array<std::uint16_t, 1 + 6 * PLAYOFF_SLOTS_ELEMENTS> data() {
    std::array<std::uint16_t, 1 + 6 * PLAYOFF_SLOTS_ELEMENTS> d{};
    d[0] = SETPLAY_PICTURE;
    constexpr std::uint16_t R = RESTORE_BACKGROUND;
    for (int league = 0; league < 2; ++league) {
        // The first league's round-one places stand at 60, 88, 140 and 168, with a 24-pixel gap
        // between the pairs. The series places at 74 and 154 are centred on those pairs, and the
        // pennant place at 114 is centred between them. The second league repeats this 190 lower.
        const int top = 60 + 190 * league;
        for (int i = 0; i < 4; ++i)
            seasonplay::put_element(d, 4 * league + i, R, top + 28 * i + (i >= 2 ? 24 : 0), 10, 124, 22, R);
        // Elements 8 and 9 belong to the first league, 10 and 11 to the second, then 12 and 13 are
        // the pennant places. bracket_place_of reverses this numbering, so the two must change
        // together.
        seasonplay::put_element(d, 8 + 2 * league, R, top + 14, 140, 124, 22, R);
        seasonplay::put_element(d, 9 + 2 * league, R, top + 94, 140, 124, 22, R);
        seasonplay::put_element(d, 12 + league, R, top + 54, 270, 124, 22, R);
    }
    for (int row = 0; row < PLAYOFF_LIST_ROWS; ++row)
        seasonplay::put_element(d, PLAYOFF_LIST_FIRST + row, R, LIST_TOP + ROW_HEIGHT * row, 404, 174, ROW_HEIGHT, R);
    seasonplay::put_element(d, PLAYOFF_DONE, BUTTON_BAR, 408, 420, 140, 34, 0);
    return d;
}

constexpr auto kElements = elements();
constexpr auto kData = data();

// Bracket elements are picked up and receive drops; list rows are picked up.
constexpr std::array<u8, PLAYOFF_SLOTS_ELEMENTS> roles() {
    // PLAYOFF_DONE keeps the zero it starts with and gets neither drag role.
    std::array<u8, PLAYOFF_SLOTS_ELEMENTS> r{};
    for (int k = 0; k < PLAYOFF_LIST_FIRST; ++k) r[static_cast<std::size_t>(k)] = DRAG_BOTH;
    for (int k = PLAYOFF_LIST_FIRST; k < PLAYOFF_DONE; ++k) r[static_cast<std::size_t>(k)] = DRAG_SOURCE;
    return r;
}
constexpr auto kRoles = roles();

// Adds the scroll position to the row: with list.first at 3, the fifth visible row shows codes[7].
// Rows beyond the end give NO_TEAM, so dragging a blank row onto a filled place empties it.
u8 row_code(const PlayoffSlotsState& list, int element) {
    const int i = list.first + element - PLAYOFF_LIST_FIRST;
    return i >= 0 && i < list.count ? list.codes[static_cast<std::size_t>(i)] : NO_TEAM;
}

void draw_all(ProgramState& state) {
    Kit& kit = state.runner->kit;
    const PlayoffSlotsState& list = playoff_slots_state(state);
    for (int e = 0; e < PLAYOFF_SLOTS_ELEMENTS; ++e) draw_element(kit, e);
    // The scroll bar is not one of the elements, so the loop above does not draw it.
    draw_scroll_bar(kit, LIST_TOP, LIST_BOTTOM, BAR_X, PLAYOFF_LIST_ROWS, list.count, list.first);
}

void enter_playoff_slots_screen(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    // The fresh list must be in place and filled before draw_all, which fetches it from the state
    // again.
    PlayoffSlotsState& list = state.screens.fresh<PlayoffSlotsState>();
    build_playoff_team_list(state, list);
    draw_bottom_bar(r.kit);
    draw_all(state);
    draw_menu_bar(r.kit, state);
}

void get_playoff_slots_screen_text(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    const UniverseRecord& u = *state.universe;
    style = TextStyle{3, 0, NO_SHADOW, ALIGN_LEFT, 0};
    if (element < PLAYOFF_LIST_FIRST) {
        // The slots are indexed by place, not by element: element 1 shows place 3 of the first
        // league.
        const BracketPlace p = bracket_place_of(element);
        const u8 code = new_season_state(state).choice.playoff_slots[static_cast<std::size_t>(p.league)]
                                                                     [static_cast<std::size_t>(p.place)];
        text = seasonplay::team_name_of_code(u, code);
    } else if (element < PLAYOFF_DONE) {
        text = seasonplay::team_name_of_code(u, row_code(playoff_slots_state(state), element));
    } else if (element == PLAYOFF_DONE) {
        style.align = ALIGN_CENTRE;
        text = "DONE";
    }
}

// After help the screen is drawn again from the top of the list.
void redraw_playoff_slots_screen(ProgramState& state) {
    redraw_current_screen(*state.runner, PLAYOFF_SLOTS_SCREEN, 2);
}

constexpr ScreenKeys kKeys{.help_topic = PLAYOFF_SLOTS_SCREEN, .redraw = redraw_playoff_slots_screen};

int handle_playoff_slots_screen_key(ProgramState& state, int event) {
    ScreenRunner& r = *state.runner;
    PlayoffSlotsState& list = playoff_slots_state(state);
    // A press on a menu title skips this block and reaches screen_key_result below.
    if (event == EVENT_BUTTON_HELD &&
        menu_title_at(state, pointer_hit_x(r.kit.screen()), pointer_hit_y(r.kit.screen())) == 0) {
        int dragged = NO_ELEMENT;
        // A result of 13 reports a finished drop, with the source in dragged and the target in
        // current_element.
        if (drag_element(r.kit, dragged, kRoles, kElements, kData) == 13) {
            apply_playoff_drop(new_season_state(state).choice.playoff_slots, list, dragged,
                               r.runner().current_element);
            draw_all(state);
            return RESULT_STAY;
        }
        if (handle_scroll_bar_mouse(r.kit, list.first, list.percent, BAR_X, LIST_TOP, LIST_BOTTOM, list.count,
                                    PLAYOFF_LIST_ROWS) != 13)
            return RESULT_STAY;
        // A press that was neither a drag nor used up by the scroll bar goes on as Enter, so DONE
        // and the scroll commands work alike from mouse and keyboard.
        event = 13;
    }
    if (event == 13) {
        const int e = r.runner().current_element;
        if (is_scroll_command(e)) {
            int row = NO_ELEMENT;
            scroll_list(r.kit, list.first, list.percent, e, list.count, PLAYOFF_LIST_FIRST, PLAYOFF_LIST_ROWS,
                        LIST_TOP, LIST_BOTTOM, BAR_X, row, 0);
            draw_all(state);
            return RESULT_STAY;
        }
        if (e == PLAYOFF_DONE) {
            draw_element_pressed(r.kit, PLAYOFF_DONE);
            r.kit.screen().present_screen();
            return RESULT_DONE;
        }
        return RESULT_STAY;
    }
    if (event == RESULT_HELP) list.first = 0;
    return screen_key_result(state, event, kKeys);
}

}  // namespace

// Returns the list built on entry, so the scroll position lasts from one event to the next.
PlayoffSlotsState& playoff_slots_state(ProgramState& state) { return state.screens.get<PlayoffSlotsState>(); }

BracketPlace bracket_place_of(int element) {
    // Round one is drawn as pairs, places 0 and 3 above places 1 and 2. Element 5 is thus league
    // 1, place 3; element 10 is league 1, place 4; element 13 is league 1, place 6. There is no
    // range check, so callers must pass bracket elements, 0 to 13.
    constexpr int kRound[4] = {0, 3, 1, 2};
    if (element < 8) return {element / 4, kRound[element % 4]};
    if (element < 12) return {(element - 8) / 2, 4 + (element - 8) % 2};
    return {element - 12, 6};
}

// Here c is the element picked up and g the one it was dropped on. A list row dropped on a place
// stores its team there; a place dropped outside the bracket receives NO_TEAM. The result tells
// whether a slot changed. Other places holding the same team are left alone.
bool apply_playoff_drop(std::array<std::array<u8, 9>, 2>& slots, const PlayoffSlotsState& list, int c, int g) {
    // Without this test, releasing a place on itself would empty it.
    if (c == g) return false;
    const u8 team = c >= PLAYOFF_LIST_FIRST && c < PLAYOFF_DONE ? row_code(list, c) : NO_TEAM;
    for (int k = 0; k < PLAYOFF_LIST_FIRST; ++k) {
        if (g != k && c != k) continue;
        const BracketPlace p = bracket_place_of(k);
        u8& place = slots[static_cast<std::size_t>(p.league)][static_cast<std::size_t>(p.place)];
        if (place == team) return false;
        place = team;
        return true;
    }
    return false;
}

void build_playoff_team_list(ProgramState& state, PlayoffSlotsState& list) {
    list.codes.fill(NO_TEAM);
    list.count = 0;
    const UniverseRecord& u = *state.universe;
    const std::string dir = "teams30\\" + current_universe_name(state) + "\\";
    for (int league = 0; league < 2; ++league)
        for (int slot = 0; slot < LEAGUE_TEAMS; ++slot) {
            const std::string stem = u.league[league].team_stems[slot].str();
            // Both names become parts of a file path, so a slot with an empty or invalid one is
            // skipped before the path is built.
            if (stem.empty() || !valid_dos_name(stem, false) || !valid_dos_name(current_universe_name(state), false))
                continue;
            std::error_code ec;
            // The error_code form does not throw when the lookup fails; the team is then left out
            // of the list, as if its file were absent.
            if (!std::filesystem::is_regular_file(resolve_dos_path(state.program_dir, dir + stem + ".t30"), ec)) continue;
            // The code combines the team slot with LEAGUE_B_BIT for the second league, the form
            // playoff_slots stores. Raising count here keeps the codes packed from index 0
            // although slots are skipped.
            list.codes[static_cast<std::size_t>(list.count++)] = static_cast<u8>(slot | (league ? LEAGUE_B_BIT : 0));
        }
}

const ScreenDescriptor& playoff_slots_screen() {
    static const ScreenDescriptor d{kPictures, kElements, kData, enter_playoff_slots_screen,
                                    get_playoff_slots_screen_text, handle_playoff_slots_screen_key};
    return d;
}

}  // namespace vb
