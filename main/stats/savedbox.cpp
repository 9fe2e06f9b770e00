// Screens 17/18 (the games-of-note options) and 34 (the saved box scores).
#include "main/stats/savedbox.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <string>

#include "generic/elements.h"
#include "generic/runner.h"
#include "generic/scrollbar.h"
#include "generic/sprite_frames.h"
#include "generic/sprites.h"
#include "generic/text.h"
#include "generic/valtext.h"
#include "generic/yesno.h"
#include "main/manager/layout.h"
#include "main/manager/manager_common.h"
#include "main/shell/boxfiles.h"
#include "main/shell/choosers.h"
#include "main/shell/print.h"
#include "main/shell/screen_keys.h"
#include "main/stats/boxscore.h"
#include "platform/screen.h"

namespace vb {

namespace {

// The cast to unsigned char is needed because toupper is undefined for the negative values a plain
// char can hold.
std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The browser's state: which file, its records, the first row shown.
struct SavedBoxes {
    // kind picks the file the browser reads, and count is taken again each time the screen is
    // entered. first is the record number shown in row 0, so row r shows record first + r.
    int kind = BOX_SPECIAL;
    int count = 0;
    int first = 0;
    int percent = 0;
    int selected = NO_ELEMENT;
    // True until the first entry has set the starting file and row. Later entries leave both
    // alone, so a redraw keeps the reader's place.
    bool fresh = true;
};
SavedBoxes& saved_of(ProgramState& state) { return state.screens.get<SavedBoxes>(); }

// ======================= games-of-note options (17, 18) ==================

constexpr int OPTIONS_PICTURE = 16;
constexpr int MARK_SIZE = 24;
constexpr int LABEL_WIDTH = 250;

// The top-left corner of check box k (0..12): boxes 0-4 in the upper group,
// 5-8 in the left column and 9-12 in the right column below it.
int box_x(int k) { return k < 5 ? 186 : k < 9 ? 38 : 330; }
// The three groups use different bases so that the lower columns line up. Box 5 is at 134 + 130 =
// 264 and box 9 at 30 + 234 = 264; boxes 8 and 12 both end at 342.
int box_y(int k) { return k < 5 ? 105 + 26 * k : k < 9 ? 134 + 26 * k : 30 + 26 * k; }

// Check box to the index of its flag (kind - 1) in the options area.
constexpr std::array<int, NOTE_BOXES + 1> kBoxFlag = {0, 1, 2, 3, 4, 9, 6, 7, 8, 5, 10, 11, 12};

// Indexed by kind, which is one more than the flag index. Box 5 has flag 9, so it is kind 10, the
// shutout; box 9 has flag 5 and is kind 6, the pinch grand slam.
constexpr std::array<std::string_view, 17> kKindTexts = {
    "",
    "HIT FOR THE CYCLE",
    "5 OR MORE HITS BY ONE BATTER",
    "3 OR MORE HOMERS BY ONE BATTER",
    "4+ STEALS",
    "5+ RUNS SCORED",
    "PINCH GRAND SLAM",
    "NO HITTER",
    "ONE HITTER",
    "14+ STRIKEOUTS",
    "10+ INNING SHUTOUT",
    "15+ INNING GAME",
    "20+ RUNS BY A TEAM",
    "SCORES FOR A TEAM",
    "",
    "",
    "PLAYOFF GAME",
};

// The order of these calls gives the elements their numbers, so it must agree with the NOTE_
// constants in the header: 13 boxes, 13 labels, the team name and the button make NOTE_ELEMENTS,
// 28. Positions are passed top first, then left.
ScreenLayout make_options_layout() {
    ScreenLayout l(0);
    for (int k = 0; k <= NOTE_TEAM_BOX; ++k) l.field(box_y(k), box_x(k), MARK_SIZE + 4, MARK_SIZE);  // 0-12
    for (int k = 0; k <= NOTE_TEAM_BOX; ++k)
        l.field(box_y(k), box_x(k) + MARK_SIZE + 8, LABEL_WIDTH, MARK_SIZE);  // 13-25
    l.field(box_y(NOTE_TEAM_BOX) + MARK_SIZE + 2, box_x(NOTE_TEAM_BOX) + MARK_SIZE + 8, LABEL_WIDTH, MARK_SIZE);  // 26
    l.button(430, 245, 150);  // 27
    return l;
}

// Both halves must agree: a flag without a team, or a team without the flag, counts as not set.
bool team_set(const SystemRecord& s) { return s.special_log[12] != 0 && s.logged_team != NO_TEAM; }

// The team box goes through team_set instead of its bare flag, so it shows no mark while no team
// is recorded.
bool box_checked(const SystemRecord& s, int k) {
    if (k == NOTE_TEAM_BOX) return team_set(s);
    return s.special_log[static_cast<std::size_t>(kBoxFlag[static_cast<std::size_t>(k)])] != 0;
}

void draw_option_mark(ProgramState& state, int k) {
    ScreenRunner& r = *state.runner;
    draw_sprite_frame(r.kit, MISC_SET, misc_frame::CHECK_MARK, box_y(k), box_x(k), r.kit.screen().back_buffer());
    r.kit.screen().add_dirty_rect(box_y(k), box_x(k), MARK_SIZE, MARK_SIZE);
}

// The elements are drawn before the marks because the marks lie on top of the boxes. Without a
// system record there are no flags to read, and the boxes stay unmarked.
void draw_options(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    for (int e = 0; e < NOTE_ELEMENTS; ++e) draw_element(r.kit, e);
    if (!state.system) return;
    for (int k = 0; k <= NOTE_TEAM_BOX; ++k)
        if (box_checked(*state.system, k)) draw_option_mark(state, k);
}

void enter_games_of_note_screen(ProgramState& state) {
    load_screen_picture(*state.runner, OPTIONS_PICTURE);
    draw_statistics_menu_bar(state);
    draw_options(state);
}

// The low five bits of a team code are the slot within its league; team_in_league_b picks the
// league. A slot past the regular teams has no entry in team_names, so the name is left empty, as
// it is when no team is set.
std::string chosen_team_name(ProgramState& state) {
    const SystemRecord& s = *state.system;
    if (!team_set(s) || !state.universe) return {};
    const u8 code = s.logged_team;
    const int slot = code & 0x1F;
    if (slot >= LEAGUE_TEAMS) return {};
    return upper(state.universe->league[team_in_league_b(code) ? 1 : 0].team_names[slot].str());
}

void get_games_of_note_screen_text(ProgramState& state, int e, int, TextStyle& style, std::string& text) {
    style = row_style(false);
    if (e >= NOTE_FIRST_LABEL && e <= NOTE_TEAM_LABEL) {
        const int k = e - NOTE_FIRST_LABEL;
        // The table gives a flag index and the texts go by kind, hence the 1 added. Element 18 is
        // the label of box 5: flag 9, kind 10.
        text = special_kind_text(kBoxFlag[static_cast<std::size_t>(k)] + 1);
    } else if (e == NOTE_TEAM_NAME) {
        if (state.system) text = chosen_team_name(state);
    } else if (e == NOTE_SEE_BOX_SCORES) {
        style = title_style();
        text = "SEE BOX SCORES";
    }
}

void redraw_options(ProgramState& state) {
    // The number comes from the runner because screens 17 and 18 share this code, and a redraw has
    // to stay on the one being shown.
    redraw_current_screen(*state.runner, state.runner->runner().screen_number, 2);
}

constexpr ScreenKeys kOptionKeys{.help_topic = GAMES_OF_NOTE_SCREEN, .redraw = redraw_options};

// Event 13 acts on the current element; other events, and everything when there is no system
// record, go to the shared key handling. Flag changes are made in the system record in memory and
// drawn at once.
int handle_box_score_team_screen_key(ProgramState& state, int event) {
    ScreenRunner& r = *state.runner;
    if (event != 13 || !state.system) return screen_key_result(state, event, kOptionKeys);
    SystemRecord& s = *state.system;
    const int e = r.runner().current_element;
    if ((e >= 0 && e < NOTE_BOXES) || (e >= NOTE_FIRST_LABEL && e < NOTE_TEAM_LABEL)) {
        // A box and its label do the same thing. Element 2 gives k = 2 directly, and its label,
        // element 15, gives 15 - 13 = 2.
        const int k = e < NOTE_BOXES ? e : e - NOTE_FIRST_LABEL;
        u8& flag = s.special_log[static_cast<std::size_t>(kBoxFlag[static_cast<std::size_t>(k)])];
        flag = flag ? 0 : 1;
        draw_options(state);
        return RESULT_STAY;
    }
    if (e == NOTE_TEAM_BOX || e == NOTE_TEAM_LABEL || e == NOTE_TEAM_NAME) {
        // With a team already set, the box works as an off switch: flag and team are cleared
        // together, and the chooser opens only on the next press.
        if (team_set(s)) {
            s.special_log[12] = 0;
            s.logged_team = NO_TEAM;
            draw_options(state);
            return RESULT_STAY;
        }
        std::array<u8, 60> list{};
        const int result = flag_team_players(state, 1, list, "CHOOSE A TEAM");
        // The first list entry is taken as the team's code. The flag and the code are stored
        // together, which is what team_set requires.
        if (result == RESULT_DONE && list[0] != NO_TEAM) {
            s.special_log[12] = 1;
            s.logged_team = list[0];
            return NOTE_TEAM_CHOSEN;
        }
        // A result that is neither done, stay nor "no" asks to go elsewhere and is handed up
        // unchanged. In the remaining cases nothing is stored, and the screen is drawn again where
        // the chooser was.
        if (result != RESULT_DONE && !(result & RESULT_STAY) && result != RESULT_NO) return result;
        redraw_options(state);
        return RESULT_STAY;
    }
    if (e == NOTE_SEE_BOX_SCORES) {
        // The browser's state is renewed before and after its run, so a visit does not begin at
        // the file or row where the last one ended.
        state.screens.fresh<SavedBoxes>();
        const int result = run_screen(r, SAVED_BOX_SCORES_SCREEN);
        state.screens.fresh<SavedBoxes>();
        return result;
    }
    return RESULT_STAY;
}

// ======================= saved box scores (34) ===========================

constexpr int BROWSER_PICTURE = 17;
constexpr int ROW_TOP = 80;
constexpr int ROW_HEIGHT = 32;
constexpr int ROW_LEFT = 40;
constexpr int ROW_WIDTH = 530;
constexpr int BAR_X = 590;
constexpr int BAR_TOP = ROW_TOP;
// With ten rows of 32 this is 80 + 320 = 400, just above the title at 403. More or taller rows
// would run into it.
constexpr int BAR_BOTTOM = ROW_TOP + SAVED_BOX_ROWS * ROW_HEIGHT;

// The rows must be added first: the handlers use the element number itself as the row index. Each
// field is 2 pixels shorter than its row, which leaves a gap between neighbours.
ScreenLayout make_browser_layout() {
    ScreenLayout l(0);
    for (int k = 0; k < SAVED_BOX_ROWS; ++k) l.field(ROW_TOP + ROW_HEIGHT * k, ROW_LEFT, ROW_WIDTH, ROW_HEIGHT - 2);
    l.field(403, 170, 300, 24);  // 10 title, under the list
    l.button(430, 170, 300);    // 11 switch
    return l;
}


// Aligns the text to the top of the row, which leaves the lower part for the second line that
// draw_saved_box_row places 13 pixels down.
TextStyle line_style() {
    TextStyle s = row_style(false);
    s.align = static_cast<u8>(s.align | ALIGN_TOP_FLAG);
    return s;
}

// The row's first line is supplied by the screen's text function when the element is drawn; the
// second is painted over it here. Each of the two lines calls saved_box_line, which reads the
// record afresh. A row past the last record gets its empty element and nothing more.
void draw_saved_box_row(ProgramState& state, int row) {
    Kit& kit = state.runner->kit;
    SavedBoxes& b = saved_of(state);
    draw_element(kit, row);
    const int n = b.first + row;
    if (n >= b.count) return;
    const std::string second = saved_box_line(state, b.kind, n, 2);
    if (!second.empty()) draw_text(kit, line_style(), ROW_TOP + ROW_HEIGHT * row + 13, ROW_LEFT + 5, second);
}

void draw_rows(ProgramState& state) {
    SavedBoxes& b = saved_of(state);
    for (int row = 0; row < SAVED_BOX_ROWS; ++row) draw_saved_box_row(state, row);
    draw_scroll_bar(state.runner->kit, BAR_TOP, BAR_BOTTOM, BAR_X, SAVED_BOX_ROWS, b.count, b.first);
}

// The count must come before the clamp, and both before the rows, since a deletion or a change of
// file may have shortened the list. With 23 records first can be at most 13; with 4 records it is
// forced to 0.
void enter_saved_box_scores_screen(ProgramState& state) {
    SavedBoxes& b = saved_of(state);
    if (b.fresh) {
        b.fresh = false;
        b.kind = BOX_SPECIAL;
        b.first = 0;
    }
    b.count = count_box_records(state, b.kind);
    b.first = std::clamp(b.first, 0, std::max(0, b.count - SAVED_BOX_ROWS));
    load_screen_picture(*state.runner, BROWSER_PICTURE);
    draw_statistics_menu_bar(state);
    draw_rows(state);
    draw_element(state.runner->kit, SAVED_BOX_TITLE);
    draw_element(state.runner->kit, SAVED_BOX_SWITCH);
}

void get_saved_box_scores_screen_text(ProgramState& state, int e, int, TextStyle& style, std::string& text) {
    const SavedBoxes& b = saved_of(state);
    style = row_style(false);
    if (e == SAVED_BOX_TITLE) {
        style = title_style();
        style.align = ALIGN_CENTRE;
        text = b.kind == BOX_ALLTIME ? "ALL TIME BOX SCORES" : "SPECIAL BOX SCORES";
    } else if (e == SAVED_BOX_SWITCH) {
        style = title_style();
        text = b.kind == BOX_ALLTIME ? "SEE SPECIAL BOX SCORES" : "SEE ALL TIME BOX SCORES";
    } else if (e >= 0 && e < SAVED_BOX_ROWS && b.first + e < b.count) {
        style = line_style();
        text = saved_box_line(state, b.kind, b.first + e, 1);
    }
}

// With reset the list goes back to its top, as wanted when the file or its records may have
// changed; without it the same rows come back.
void redraw_browser(ProgramState& state, bool reset) {
    SavedBoxes& b = saved_of(state);
    if (reset) b.first = 0;
    redraw_current_screen(*state.runner, SAVED_BOX_SCORES_SCREEN, 2);
}
void redraw_browser_keep(ProgramState& state) { redraw_browser(state, false); }

// scroll_list updates the first row from the command; the clamp then keeps a full page in view
// whenever there are at least ten records. The rows are drawn last, from the final position.
void scroll(ProgramState& state, int command) {
    SavedBoxes& b = saved_of(state);
    scroll_list(state.runner->kit, b.first, b.percent, command, b.count, 0, SAVED_BOX_ROWS, BAR_TOP, BAR_BOTTOM, BAR_X,
                b.selected, 0);
    b.first = std::clamp(b.first, 0, std::max(0, b.count - SAVED_BOX_ROWS));
    draw_rows(state);
}

// Help shows topic 18, the browser's.
constexpr ScreenKeys kBrowserKeys{18, redraw_browser_keep, OPT_PRINT, true, nullptr};

// Handled in order: Enter on an element, scroll commands, the shared keys, a held mouse button,
// and finally printing, which is what is left after the others have returned.
int handle_saved_box_scores_screen_key(ProgramState& state, int event) {
    ScreenRunner& r = *state.runner;
    SavedBoxes& b = saved_of(state);
    if (event == 13) {
        const int e = r.runner().current_element;
        if (e == SAVED_BOX_SWITCH) {
            b.kind = b.kind == BOX_SPECIAL ? BOX_ALLTIME : BOX_SPECIAL;
            redraw_browser(state, true);
            return RESULT_STAY;
        }
        // Covers the title and the blank rows of a short list, neither of which has a record to
        // open.
        if (e < 0 || e >= SAVED_BOX_ROWS || b.first + e >= b.count) return RESULT_STAY;
        const int n = b.first + e;
        const int result = show_box_score(state, b.kind, n);
        if (result == RESULT_DONE) {
            redraw_browser(state, true);
            return RESULT_STAY;
        }
        // The stay bit here means that the box score could not be shown with the current setup, so
        // deletion is offered. The done result was dealt with above and does not reach this test.
        if (result & RESULT_STAY) {
            const int answer = ask_yes_no(state, "THIS BOX SCORE IS NOT COMPATIBLE", "WITH THE CURRENT LEAGUE SETUP.",
                                          "WOULD YOU LIKE TO DELETE IT?");
            if (answer == RESULT_DONE) {
                delete_box_record(state, n, b.kind);
                redraw_browser(state, true);
                return RESULT_STAY;
            }
            // An answer that is neither "no" nor stay leaves the screen with that result. "No"
            // keeps the record and the list position.
            if (answer != RESULT_NO && !(answer & RESULT_STAY)) return answer;
            redraw_browser(state, false);
            return RESULT_STAY;
        }
        return result;
    }
    if (is_scroll_command(event) && !is_second_scroll_command(event)) {
        scroll(state, event & 0xFFFF);
        return RESULT_STAY;
    }
    // A step that is done carries the result to return. Otherwise its code tells the two remaining
    // events apart: a held button, or printing.
    const KeyStep step = screen_key_shell(state, event, kBrowserKeys);
    if (step.done) return step.code;
    if (step.code == EVENT_BUTTON_HELD) {
        // A return of 13 means that the mouse hit produced a command, which is then found in the
        // current element.
        if (handle_scroll_bar_mouse(r.kit, b.first, b.percent, BAR_X, BAR_TOP, BAR_BOTTOM, b.count, SAVED_BOX_ROWS) ==
            13)
            scroll(state, r.runner().current_element & 0xFFFF);
        return RESULT_STAY;
    }
    // Print (575): the list as the screen shows it.
    std::string name;
    const int code = ask_print_destination(state, name);
    if (code == RESULT_DONE || (code & RESULT_STAY)) {
        // The redraw comes before the printing so that the list is back in place of the
        // destination question. A cancelled question needs the redraw as well.
        redraw_browser(state, false);
        if (code == RESULT_DONE) print_screen_text(state, 18, name);
        return RESULT_STAY;
    }
    return code;
}

// Same decoding of the code as in chosen_team_name, but a slot past the regular teams yields the
// league's abbreviation instead of an empty text.
std::string abbreviation(const UniverseRecord& u, u8 code) {
    const LeagueRecord& l = u.league[team_in_league_b(code) ? 1 : 0];
    const int slot = code & 0x1F;
    if (slot >= LEAGUE_TEAMS) return l.abbreviation.str();  // an all-star team
    return l.team_abbreviations[slot].str();
}

// Objects at namespace scope in one source file are initialised in the order they are defined, so
// each layout has to stand above the descriptor made from it.
const ScreenLayout g_options_layout = make_options_layout();
const ScreenDescriptor g_options =
    g_options_layout.descriptor(enter_games_of_note_screen, get_games_of_note_screen_text, handle_box_score_team_screen_key);
const ScreenLayout g_browser_layout = make_browser_layout();
const ScreenDescriptor g_browser = g_browser_layout.descriptor(
    enter_saved_box_scores_screen, get_saved_box_scores_screen_text, handle_saved_box_scores_screen_key);

}  // namespace

// Gives 0, which is no kind, for a number outside the boxes. Box 12, the chosen team, gives 13.
int note_box_kind(int box) {
    if (box < 0 || box > NOTE_TEAM_BOX) return 0;
    return kBoxFlag[static_cast<std::size_t>(box)] + 1;
}

// The views refer to string literals, so callers may keep them for the whole run of the program.
std::string_view special_kind_text(int kind) {
    if (kind < 0 || kind >= static_cast<int>(kKindTexts.size())) return {};
    return kKindTexts[static_cast<std::size_t>(kind)];
}

std::string saved_box_line(ProgramState& state, int kind, int n, int line) {
    auto g = std::make_unique<GameState>();
    if (!state.universe || !read_box_record(state, *g, n, kind)) return {};
    std::array<std::int16_t, 7> s{};
    summarise_game_record(state, *g, s);
    if (s[0] == 255 && s[1] == 255) return line == 1 ? "NOT COMPATIBLE W/ CURRENT SETUP" : "";
    if (line != 1) return std::string(special_kind_text(s[0]));
    std::array<char, 32> date{};
    date_text(static_cast<std::uint16_t>(s[6]), date);
    const UniverseRecord& u = *state.universe;
    // Entries 5 and 3 are the visiting team and its runs, 4 and 2 the home team and its runs. With
    // s[3] = 5 and s[2] = 3 the line ends in "(5 - 3)", in the same order as the teams.
    return upper(std::string(date.data()) + ", " + abbreviation(u, static_cast<u8>(s[5])) + " AT " +
                 abbreviation(u, static_cast<u8>(s[4])) + " (" + std::to_string(s[3]) + " - " + std::to_string(s[2]) +
                 ")");
}

const ScreenDescriptor& games_of_note_screen() { return g_options; }
const ScreenDescriptor& saved_box_scores_screen() { return g_browser; }

}  // namespace vb
