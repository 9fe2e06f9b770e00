// Screen 67, the season's awards of both leagues and the hall of fame, and
// screen 49, the year in review: the players who retired and the season and
// career records broken in the year before.
#include "main/stats/yearend_screens.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "generic/elements.h"
#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/runner.h"
#include "generic/scrollbar.h"
#include "generic/valtext.h"
#include "main/manager/layout.h"
#include "main/shell/print.h"
#include "main/shell/screen_keys.h"
#include "platform/screen.h"

namespace vb {

namespace {

constexpr int AWARDS_PICTURE = 70;
constexpr int YEAR_REVIEW_PICTURE = 51;
// All text styles here are constants that the text callbacks copy whole into their style argument,
// so a branch that needs another look replaces the entire style rather than one member of it.
constexpr TextStyle kLineStyle{0, 6, NO_SHADOW, ALIGN_LEFT, 0};
constexpr TextStyle kLeagueStyle{0, 125, 0, ALIGN_CENTRE, 0};
constexpr TextStyle kYearStyle{SPRITE_FONT_BIT | 4, 0, NO_SHADOW, ALIGN_LEFT, 0};  // style 132
// The year in review's year stands at the right end of its banner field,
// clear of the title the picture carries in the middle of the band.
constexpr TextStyle kReviewYearStyle{SPRITE_FONT_BIT | 4, 0, NO_SHADOW, ALIGN_RIGHT, 0};

// Formats through a fixed 16-character buffer, which has room for the ten digits of the largest
// 32-bit value, 4294967295, and returns a copy that outlives the buffer.
std::string number_string(std::uint32_t v) {
    TextBuffer<16> b;
    number_text(v, b);
    return std::string(b.view());
}

// Only Print and Music of the Opt menu mean something here.
void mask_year_end_menus(ScreenRunner& r) {
    mask_menu_items(r.menus, -2);
    mask_menu_items(r.menus, 0xFFF1);
    mask_menu_items(r.menus, 0xFFDF);
}

// Redraw kinds: 1 from the saved background, 2 the picture loaded again;
// 0 the elements over what is there.
void restore_background(ScreenRunner& r, int kind, int picture) {
    Screen& screen = r.kit.screen();
    // The byte count is taken from the back buffer, so the background buffer has to be at least as
    // large.
    if (kind == 1) copy_bytes(screen.back_buffer(), screen.background_buffer(), screen.back_buffer().size());
    if (kind == 2) load_screen_picture(r, picture);
}

// The request for a full redraw comes first because it is meant for the presenting that follows
// it.
void present(ScreenRunner& r) {
    r.kit.screen().request_full_redraw();
    r.kit.screen().present_screen();
}

// ---------------------------------------------------------------------------
// Screen 67.

constexpr int AWARD_ROWS[AWARD_KINDS] = {111, 132, 153, 180, 207, 228, 249, 270};
constexpr int HALL_ROWS = 5;
// Follows from the field order in make_awards_layout: 16 award lines and 2 league names come
// before the hall's rows.
constexpr int HALL_FIRST_ELEMENT = 18;
constexpr int HALL_BAR_X = 569, HALL_BAR_TOP = 335, HALL_BAR_BOTTOM = 364;
// 16 award lines, 2 league names, 5 hall rows and the year make 24. The year is found as the last
// of them, so a new field has to be put in before it and this count raised.
constexpr int AWARDS_ELEMENTS = 24;

// The order of the field calls fixes the element numbers, and get_awards_screen_text decodes those
// numbers again. League 1, kind 2 becomes element 1 * 8 + 2 = 10, in the right-hand column at left
// 403. Moving a call here without changing the text callback would put texts in the wrong fields.
ScreenLayout make_awards_layout() {
    ScreenLayout l(AWARDS_PICTURE);
    for (int league = 0; league < 2; ++league)
        for (int kind = 0; kind < AWARD_KINDS; ++kind) l.field(AWARD_ROWS[kind], league ? 403 : 181, 204, 18);
    l.field(91, 181, 204, 18);  // 16, 17 the league names
    l.field(91, 403, 204, 18);
    for (int r = 0; r < HALL_ROWS; ++r) l.field(314 + 14 * r, 29, 536, 14);
    l.field(42, 115, 200, 28);  // 23 the year
    return l;
}

// State of one visit to the screen. The hall's entries stay in the order they were read; the
// sorted order lives in index, whose entry members are positions in hall. Sorting or trimming hall
// on its own would make the index point at the wrong entries.
struct AwardsScreen {
    std::array<AwardRecord, 16> awards{};
    std::vector<HallOfFameEntry> hall;
    std::vector<HallIndexEntry> index;
    // Position in index of the entry shown in the top hall row.
    int first = 0;
    int percent = 0;
};
AwardsScreen& awards_of(ProgramState& state) { return state.screens.get<AwardsScreen>(); }

void draw_awards(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    const AwardsScreen& s = awards_of(state);
    draw_bottom_bar(r.kit);
    // The length comes from index, not hall, because the rows are looked up through the index and
    // so its size is what can be scrolled.
    draw_scroll_bar(r.kit, HALL_BAR_TOP, HALL_BAR_BOTTOM, HALL_BAR_X, HALL_ROWS, static_cast<int>(s.index.size()),
                    s.first);
    for (int e = 0; e < AWARDS_ELEMENTS; ++e) draw_element(r.kit, e);
    draw_menu_bar(r.kit, state);
}

// Puts the screen back after something else has covered it. The elements are selected before
// drawing, so that the element numbers mean this screen's fields, and the background is restored
// before the texts go over it. With reset the hall list returns to its first entry; without it the
// scroll position is kept.
void redraw_awards_screen(ProgramState& state, int kind, bool reset) {
    ScreenRunner& r = *state.runner;
    mask_year_end_menus(r);
    select_screen_elements(r.kit, AWARDS_SCREEN);
    restore_background(r, kind, AWARDS_PICTURE);
    if (reset) {
        awards_of(state).first = 0;
        awards_of(state).percent = 0;
    }
    draw_awards(state);
    present(r);
}

// Makes new screen state, so nothing of an earlier visit remains, and reads all records once.
// Drawing, scrolling and printing then work from this copy. The state must be filled before
// draw_awards, which reads it.
void enter_awards_screen(ProgramState& state) {
    AwardsScreen& s = state.screens.fresh<AwardsScreen>();
    // Record n is shown in element n, so the records have to come as the eight kinds of league 0
    // and then the eight of league 1.
    for (int n = 0; n < 16; ++n) s.awards[static_cast<std::size_t>(n)] = read_award(state, n);
    s.hall = read_hall_of_fame(state);
    s.index = build_hall_index(state);
    sort_hall_index(s.index);
    mask_year_end_menus(*state.runner);
    draw_awards(state);
}

// Turns an element number into its text and style. Elements with nothing to show, such as hall
// rows past the end of a short list or the names when no universe is loaded, leave the text as it
// was passed in.
void get_awards_screen_text(ProgramState& state, int e, int, TextStyle& style, std::string& text) {
    const AwardsScreen& s = awards_of(state);
    style = kLineStyle;
    if (e < 16) {
        text = award_line(s.awards[static_cast<std::size_t>(e)], e % AWARD_KINDS);
    } else if (e < HALL_FIRST_ELEMENT) {
        style = kLeagueStyle;
        if (state.universe) text = state.universe->league[e - 16].name.str();
    } else if (e < HALL_FIRST_ELEMENT + HALL_ROWS) {
        // With first at 3, element 20 is the third hall row and shows index position 3 + 20 - 18 =
        // 5. Both the position and the entry it leads to are checked, since an index entry may be
        // negative or lie beyond the hall's list.
        const std::size_t i = static_cast<std::size_t>(s.first + e - HALL_FIRST_ELEMENT);
        if (i < s.index.size() && s.index[i].entry >= 0 &&
            static_cast<std::size_t>(s.index[i].entry) < s.hall.size())
            text = hall_of_fame_line(s.hall[static_cast<std::size_t>(s.index[i].entry)]);
    } else if (e == AWARDS_ELEMENTS - 1) {
        style = kYearStyle;
        if (state.universe) text = number_string(state.universe->season_year.get());
    }
}

// Coming back from help loads the picture again and starts the hall list at its top, whereas the
// redraw after the print pop-up keeps the list where it was.
void redraw_awards_after_help(ProgramState& state) { redraw_awards_screen(state, 2, true); }

// Print and held-button events are claimed as the screen's own, so the shell hands them back
// unfinished and handle_awards_screen_key deals with them.
constexpr ScreenKeys kAwardsKeys{.help_topic = AWARDS_SCREEN, .redraw = redraw_awards_after_help, .own = OPT_PRINT,
                                 .own_drags = true};

void scroll_hall(ProgramState& state, int command) {
    AwardsScreen& s = awards_of(state);
    // The hall list has no selected row. The variable is there because scroll_list takes one, and
    // its value is dropped afterwards.
    int selected = NO_ELEMENT;
    scroll_list(state.runner->kit, s.first, s.percent, command, static_cast<int>(s.index.size()), HALL_FIRST_ELEMENT,
                HALL_ROWS, HALL_BAR_TOP, HALL_BAR_BOTTOM, HALL_BAR_X, selected, 1);
}

// Print (575): after the pop-up the screen is drawn again from its saved
// background; on a confirmed destination it is printed, and stays.
template <typename Redraw>
int print_year_end_screen(ProgramState& state, int layout, Redraw redraw) {
    // Shared by both screens, which differ in the layout number and the redraw they pass. A code
    // that neither stays nor confirms is returned unchanged and without a redraw, as it ends the
    // screen.
    std::string name;
    const int code = ask_print_destination(state, name);
    // RESULT_STAY is tested as a bit, so a code carrying further bits still counts as staying,
    // while RESULT_DONE has to match exactly.
    if ((code & RESULT_STAY) || code == RESULT_DONE) {
        redraw(state);
        if (code == RESULT_DONE) print_screen_text(state, layout, name);
        return RESULT_STAY;
    }
    return code;
}

// Event 13 means that a command is waiting in current_element. Other events go through the common
// shell first, and what it does not finish is either a held button, tried on the scroll bar, or
// the print command.
int handle_awards_screen_key(ProgramState& state, int event) {
    ScreenRunner& r = *state.runner;
    AwardsScreen& s = awards_of(state);
    if (event == 13) {
        // The screen has a single list, so scroll commands meant for a second one are ignored. The
        // mask passes on the low 16 bits of the command alone.
        if (is_scroll_command(r.runner().current_element) && !is_second_scroll_command(r.runner().current_element))
            scroll_hall(state, r.runner().current_element & 0xFFFF);
        return RESULT_STAY;
    }
    const KeyStep step = screen_key_shell(state, event, kAwardsKeys);
    if (step.done) return step.code;
    if (step.code == EVENT_BUTTON_HELD) {
        // A result of 13 says that the press on the bar produced a scroll command, left in
        // current_element. A press elsewhere changes nothing.
        if (handle_scroll_bar_mouse(r.kit, s.first, s.percent, HALL_BAR_X, HALL_BAR_TOP, HALL_BAR_BOTTOM,
                                    static_cast<int>(s.index.size()), HALL_ROWS) == 13)
            scroll_hall(state, r.runner().current_element & 0xFFFF);
        return RESULT_STAY;
    }
    return print_year_end_screen(state, AWARDS_SCREEN,
                                 [](ProgramState& st) { redraw_awards_screen(st, 1, false); });
}

// Has to stand above the descriptor made from it: objects at namespace scope in one source file
// are initialised from top to bottom.
const ScreenLayout g_awards_layout = make_awards_layout();
const ScreenDescriptor g_awards =
    g_awards_layout.descriptor(enter_awards_screen, get_awards_screen_text, handle_awards_screen_key);

// ---------------------------------------------------------------------------
// Screen 49.

struct ReviewList {
    // Ties a list to its consecutive elements and to the vertical extent of its scroll bar.
    int first_element, rows, bar_top, bar_bottom;
};
// The season records, the career records and the retired players, in the
// order a press is offered to their bars.
constexpr std::array<ReviewList, 3> kReviewLists = {{{0, 5, 265, 297}, {5, 5, 360, 390}, {10, 9, 124, 210}}};
constexpr int REVIEW_BAR_X = 582;
// The three lists take 5 + 5 + 9 = 19 elements, 0 to 18, so the year is number 19 and the last.
constexpr int REVIEW_YEAR_ELEMENT = 19;

// The loops run in the order of kReviewLists, not from top to bottom of the screen: the retired
// players stand highest, at 104, yet are elements 10 to 18. The counts and the order must agree
// with first_element and rows in that table.
ScreenLayout make_review_layout() {
    ScreenLayout l(YEAR_REVIEW_PICTURE);
    for (int r = 0; r < 5; ++r) l.field(250 + 14 * r, 16, 562, 14);
    for (int r = 0; r < 5; ++r) l.field(339 + 14 * r, 16, 562, 14);
    for (int r = 0; r < 9; ++r) l.field(104 + 14 * r, 16, 562, 14);
    l.field(42, 200, 340, 28);
    return l;
}

// The three arrays share one index k with kReviewLists, so list k's lines, scroll position and bar
// always belong together.
struct YearReviewScreen {
    std::array<std::vector<std::string>, 3> lines;  // season records, career records, retired players
    std::array<int, 3> first{};
    std::array<int, 3> percent{};
};
YearReviewScreen& review_of(ProgramState& state) { return state.screens.get<YearReviewScreen>(); }

void draw_review(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    const YearReviewScreen& s = review_of(state);
    draw_bottom_bar(r.kit);
    for (std::size_t k = 0; k < kReviewLists.size(); ++k)
        draw_scroll_bar(r.kit, kReviewLists[k].bar_top, kReviewLists[k].bar_bottom, REVIEW_BAR_X, kReviewLists[k].rows,
                        static_cast<int>(s.lines[k].size()), s.first[k]);
    // The bound is inclusive because the year is itself the last element to draw.
    for (int e = 0; e <= REVIEW_YEAR_ELEMENT; ++e) draw_element(r.kit, e);
    draw_menu_bar(r.kit, state);
}

void redraw_year_review_screen(ProgramState& state, int kind, bool reset) {
    ScreenRunner& r = *state.runner;
    mask_year_end_menus(r);
    select_screen_elements(r.kit, YEAR_REVIEW_SCREEN);
    restore_background(r, kind, YEAR_REVIEW_PICTURE);
    if (reset) {
        review_of(state).first = {};
        review_of(state).percent = {};
    }
    draw_review(state);
    present(r);
}

// The lines are built as finished strings once, on entry, and the slot each goes into has to match
// the order of kReviewLists.
void enter_year_review_screen(ProgramState& state) {
    YearReviewScreen& s = state.screens.fresh<YearReviewScreen>();
    s.lines[0] = build_season_record_lines(state);
    s.lines[1] = build_career_record_lines(state);
    s.lines[2] = build_retired_lines(state);
    mask_year_end_menus(*state.runner);
    draw_review(state);
}

void get_year_review_screen_text(ProgramState& state, int e, int, TextStyle& style, std::string& text) {
    const YearReviewScreen& s = review_of(state);
    style = kLineStyle;
    if (e == REVIEW_YEAR_ELEMENT) {
        style = kReviewYearStyle;
        if (state.universe) text = number_string(state.universe->season_year.get());
        return;
    }
    for (std::size_t k = 0; k < kReviewLists.size(); ++k) {
        const ReviewList& l = kReviewLists[k];
        // The element ranges do not overlap, so at most one list supplies a text. For element 12
        // with the retired list scrolled to 4, k is 2 and the line is 4 + 12 - 10 = 6. Rows past
        // the end stay without text.
        if (e < l.first_element || e >= l.first_element + l.rows) continue;
        const std::size_t i = static_cast<std::size_t>(s.first[k] + e - l.first_element);
        if (i < s.lines[k].size()) text = s.lines[k][i];
    }
}

void redraw_review_after_help(ProgramState& state) { redraw_year_review_screen(state, 2, true); }

constexpr ScreenKeys kReviewKeys{.help_topic = YEAR_REVIEW_SCREEN, .redraw = redraw_review_after_help,
                                 .own = OPT_PRINT, .own_drags = true};

// Scrolls list k alone and then presents the screen itself, so the caller has nothing left to
// draw.
void scroll_review(ProgramState& state, std::size_t k, int command) {
    YearReviewScreen& s = review_of(state);
    const ReviewList& l = kReviewLists[k];
    int selected = NO_ELEMENT;
    scroll_list(state.runner->kit, s.first[k], s.percent[k], command, static_cast<int>(s.lines[k].size()),
                l.first_element, l.rows, l.bar_top, l.bar_bottom, REVIEW_BAR_X, selected, 1);
    present(*state.runner);
}

int handle_year_review_screen_key(ProgramState& state, int event) {
    ScreenRunner& r = *state.runner;
    YearReviewScreen& s = review_of(state);
    // Event 13 does not tell which of the three lists is meant, so it is swallowed here. The lists
    // move through presses on their own bars.
    if (event == 13) return RESULT_STAY;
    const KeyStep step = screen_key_shell(state, event, kReviewKeys);
    if (step.done) return step.code;
    if (step.code == EVENT_BUTTON_HELD) {
        // Each bar is offered the press in turn. The loop ends at the first that answers, because
        // current_element then holds a command for that list and must not be applied to another.
        for (std::size_t k = 0; k < kReviewLists.size(); ++k) {
            const ReviewList& l = kReviewLists[k];
            if (handle_scroll_bar_mouse(r.kit, s.first[k], s.percent[k], REVIEW_BAR_X, l.bar_top, l.bar_bottom,
                                        static_cast<int>(s.lines[k].size()), l.rows) == 13) {
                scroll_review(state, k, r.runner().current_element & 0xFFFF);
                break;
            }
        }
        return RESULT_STAY;
    }
    return print_year_end_screen(state, YEAR_REVIEW_SCREEN,
                                 [](ProgramState& st) { redraw_year_review_screen(st, 1, false); });
}

const ScreenLayout g_review_layout = make_review_layout();
const ScreenDescriptor g_review =
    g_review_layout.descriptor(enter_year_review_screen, get_year_review_screen_text, handle_year_review_screen_key);

}  // namespace

std::string award_line(const AwardRecord& award, int kind) {
    // The array starts as zeros and the name is copied without a terminator, so the name has to be
    // shorter than 32 characters for the string built from it to end properly.
    std::array<char, 32> name{};
    const std::string_view n = award.name.view();
    std::copy(n.begin(), n.end(), name.begin());
    capitalise_words(name);
    std::string line(name.data());
    std::string abbreviation = award.abbreviation.str();
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char above 127 may have.
    for (char& c : abbreviation) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    line += ", " + abbreviation + " ";
    // A line that begins with its separator has no winner.
    if (line.front() == ',') return {};
    // Batting is written as a fixed-point number with three decimals, and kinds from
    // AWARD_HOME_RUNS on as whole numbers. Any other kind leaves the buffer empty, and its line
    // ends after the abbreviation.
    TextBuffer<16> value;
    if (kind == AWARD_BATTING) fixed_point_text(award.value.get(), 3, value);
    else if (kind >= AWARD_HOME_RUNS) number_text(award.value.get(), value);
    return line + std::string(value.view());
}

const ScreenDescriptor& awards_screen() { return g_awards; }
const ScreenDescriptor& year_review_screen() { return g_review; }

}  // namespace vb
