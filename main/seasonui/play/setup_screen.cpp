// Screen 11: the month calendar of the season on which the user picks the day
// to play up to, the quick buttons for the usual stopping points, the next
// featured game and PLAY BALL, which starts the day loop.
#include <array>
#include <cstring>

#include "generic/elements.h"
#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/runner.h"
#include "generic/stats.h"
#include "generic/utility.h"
#include "generic/valtext.h"
#include "main/season/schedule.h"
#include "main/seasonui/play/internal.h"
#include "main/seasonui/play/play.h"
#include "main/shell/mainmenu.h"
#include "main/shell/screen_keys.h"
#include "platform/screen.h"

namespace vb {

namespace {

// Lets the user choose the season's play-up-to day and start playing towards it. The element table
// and its geometry are built at compile time, and the screen runner then calls back on entry, for
// the text of an element and for events. The universe's target_day is the real choice; the
// selected month and day, the shown month and the highlighted cell in SeasonSetupState are derived
// from it and have to follow when it changes. Entry therefore brings the days into order before
// drawing, and the event handler changes the day first and redraws afterwards. PLAY BALL passes
// control to the day loop, whose result becomes the screen's result.
constexpr int CELLS = 42;
// Element numbers run in blocks (cells 0-41, months 42-49, quick buttons 53-58) that the handlers
// test by range and turn into indexes by subtraction, so a block has to stay contiguous and in the
// order of its label table.
constexpr int FIRST_MONTH_BUTTON = 42;
constexpr int MONTH_NAME = 50;
constexpr int TODAY = 51;
constexpr int PLAY_UP_TO = 52;
constexpr int ONE_MORE_DAY = 53;
constexpr int NEXT_FEATURED = 58;
constexpr int FEATURED_TEXT = 59;
constexpr int PLAY_BALL = 60;
constexpr int SEASON_KIND = 61;
constexpr int UNIVERSE_NAME = 62;
constexpr int ELEMENTS = 63;
constexpr int APRIL = 3;
constexpr int NOVEMBER = 10;
constexpr int GETDATE_PICTURE = 10;
constexpr u8 CELL_HIGHLIGHT = 40;

constexpr std::array<ScreenPicture, 2> kPictures = {{{PICTURE_FULL_SCREEN, 0}, {0, 0}}};

// Points element k at word 1 + 6k of the data table: element 0 at word 1, element 62 at word 373.
// The array has one entry more than ELEMENTS, which stays {0, 0} like the last entry of kPictures.
constexpr std::array<ScreenElement, ELEMENTS + 1> elements() {
    std::array<ScreenElement, ELEMENTS + 1> e{};
    for (int k = 0; k < ELEMENTS; ++k) {
        // Calendar cells are fields, not buttons, although Enter on them is handled too.
        const bool button = (k >= FIRST_MONTH_BUTTON && k < MONTH_NAME) || (k >= ONE_MORE_DAY && k <= NEXT_FEATURED) ||
                            k == PLAY_BALL;
        e[static_cast<std::size_t>(k)] = {static_cast<std::int16_t>(button ? ELEMENT_BUTTON : ELEMENT_FIELD),
                                          static_cast<std::int16_t>(1 + 6 * k)};
    }
    return e;
}

// The calendar fills the left of the screen under the month buttons, with
// room between them for the picture's weekday heads; the dates and the quick
// buttons stand at the right, the featured game and PLAY BALL along the
// bottom.
constexpr std::array<std::uint16_t, 1 + 6 * ELEMENTS> data() {
    std::array<std::uint16_t, 1 + 6 * ELEMENTS> d{};
    d[0] = GETDATE_PICTURE;
    // Has to use the same 1 + 6k offset as elements(), since word 0 is taken by the picture
    // number.
    auto put = [&d](int k, int w0, int top, int left, int width, int height, int w5) {
        std::uint16_t* w = d.data() + 1 + 6 * k;
        w[0] = static_cast<std::uint16_t>(w0);
        w[1] = static_cast<std::uint16_t>(top);
        w[2] = static_cast<std::uint16_t>(left);
        w[3] = static_cast<std::uint16_t>(width);
        w[4] = static_cast<std::uint16_t>(height);
        w[5] = static_cast<std::uint16_t>(w5);
    };
    // Seven cells to a row, on a pitch of 50 by 34 that leaves a gap of 2 around the 48 by 32
    // cells. Cell 10 is row 1, column 3, so it stands at top 196, left 190. The sixth row ends at
    // 364, just above the featured game's line at 372.
    for (int c = 0; c < CELLS; ++c) put(c, RESTORE_BACKGROUND, 162 + 34 * (c / 7), 40 + 50 * (c % 7), 48, 32, CELL_HIGHLIGHT);
    for (int m = 0; m < 8; ++m) put(FIRST_MONTH_BUTTON + m, BUTTON_BEVEL, 116, 40 + 44 * m, 42, 24, 0);
    put(MONTH_NAME, RESTORE_BACKGROUND, 90, 40, 348, 22, RESTORE_BACKGROUND);
    put(TODAY, RESTORE_BACKGROUND, 90, 410, 210, 22, RESTORE_BACKGROUND);
    put(PLAY_UP_TO, RESTORE_BACKGROUND, 116, 410, 210, 22, RESTORE_BACKGROUND);
    for (int b = 0; b < 6; ++b) put(ONE_MORE_DAY + b, BUTTON_BAR, 146 + 36 * b, 410, 210, 30, 0);
    put(FEATURED_TEXT, RESTORE_BACKGROUND, 372, 40, 580, 22, RESTORE_BACKGROUND);
    put(PLAY_BALL, BUTTON_BAR, 408, 250, 140, 34, 0);
    put(SEASON_KIND, RESTORE_BACKGROUND, 62, 20, 600, 22, RESTORE_BACKGROUND);
    put(UNIVERSE_NAME, RESTORE_BACKGROUND, 30, 20, 600, 30, RESTORE_BACKGROUND);
    return d;
}

constexpr auto kElements = elements();
constexpr auto kData = data();

constexpr std::array<std::string_view, 8> kMonthButtons = {"APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV"};
constexpr std::array<std::string_view, 6> kQuickButtons = {"ONE MORE DAY",   "END OF REGULAR SEASON",
                                                            "DIVISION SERIES", "LEAGUE SERIES",
                                                            "END OF SEASON",  "NEXT FEATURED GAME"};

int year_of(const UniverseRecord& u) { return u.season_year.get(); }

std::string date_string(std::uint16_t day) {
    std::array<char, 32> buf{};
    date_text(day, buf);
    return buf.data();
}

// Draws the highlighted cell pressed and the others plain. With NO_ELEMENT as the highlight no
// cell matches, which is the case while another month than the selection's is shown.
void draw_calendar(ProgramState& state) {
    Kit& kit = state.runner->kit;
    const SeasonSetupState& s = season_setup_state(state);
    for (int c = 0; c < CELLS; ++c) {
        if (c == s.highlighted) draw_element_pressed(kit, c);
        else draw_element(kit, c);
    }
    draw_element(kit, MONTH_NAME);
}

void draw_month_buttons(ProgramState& state) {
    Kit& kit = state.runner->kit;
    for (int m = 0; m < 8; ++m) {
        // The pressed button follows the month being looked at, which may differ from the month of
        // the play-up-to day.
        if (APRIL + m == season_setup_state(state).shown_month) draw_element_pressed(kit, FIRST_MONTH_BUTTON + m);
        else draw_element(kit, FIRST_MONTH_BUTTON + m);
    }
}

void draw_selection(ProgramState& state) {
    draw_month_buttons(state);
    draw_calendar(state);
    draw_element(state.runner->kit, PLAY_UP_TO);
}

void enter_season_setup_screen(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    // Has to come before any drawing, because the text callback reads the days and the shown month
    // that are settled here.
    prepare_season_setup(*state.universe, season_setup_state(state));
    draw_bottom_bar(r.kit);
    for (int e = 0; e < ELEMENTS; ++e) draw_element(r.kit, e);
    // The loop above drew the cells and month buttons unpressed; this draws them again with the
    // shown month and the selected day pressed.
    draw_selection(state);
    draw_menu_bar(r.kit, state);
}

// The tests go up through the element numbers, so a branch such as "below MONTH_NAME" relies on
// the cells having been dealt with before it.
void get_season_setup_screen_text(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    const UniverseRecord& u = *state.universe;
    const SeasonSetupState& s = season_setup_state(state);
    style = TextStyle{0, 6, 0, ALIGN_CENTRE, 0};
    if (element < CELLS) {
        style = TextStyle{1, 0, NO_SHADOW, ALIGN_CENTRE, 0};
        const int d = calendar_cell_day(u, s.shown_month, element);
        // A cell outside the shown month sets no text, so no day number is written for it.
        if (d > 0) text = std::to_string(d);
    } else if (element < MONTH_NAME) {
        style = TextStyle{3, 0, NO_SHADOW, ALIGN_CENTRE, 0};
        text = kMonthButtons[static_cast<std::size_t>(element - FIRST_MONTH_BUTTON)];
    } else if (element == MONTH_NAME) {
        std::array<char, 16> buf{};
        hand_or_month_text(s.shown_month, buf);
        text = buf.data();
    } else if (element == TODAY) {
        text = date_string(u.current_day.get());
    } else if (element == PLAY_UP_TO) {
        text = play_up_to_text(u);
    } else if (element >= ONE_MORE_DAY && element <= NEXT_FEATURED) {
        style = TextStyle{3, 0, NO_SHADOW, ALIGN_CENTRE, 0};
        text = kQuickButtons[static_cast<std::size_t>(element - ONE_MORE_DAY)];
    } else if (element == FEATURED_TEXT) {
        text = featured_game_text(u);
    } else if (element == PLAY_BALL) {
        style = TextStyle{3, 0, NO_SHADOW, ALIGN_CENTRE, 0};
        text = "PLAY BALL";
    } else if (element == SEASON_KIND) {
        text = season_kind_text(u);
    } else if (element == UNIVERSE_NAME) {
        style = TextStyle{SPRITE_FONT_BIT | 4, 0, NO_SHADOW, ALIGN_CENTRE, 0};
        text = u.display_name.str();
    }
}

void redraw_season_setup_screen(ProgramState& state) {
    redraw_current_screen(*state.runner, SEASON_SETUP_SCREEN, 2);
}

// Help (the main menu's topic) opens from the menu bar only.
constexpr ScreenKeys kKeys{.help_topic = MAIN_MENU_SCREEN, .redraw = redraw_season_setup_screen, .help_from = HELP_BAR_ONLY};

// Events other than 13 go to the shared key handling; 13 acts on the current element. Calendar,
// month and quick buttons stay on the screen, while PLAY BALL returns what the day loop returned.
int handle_season_setup_screen_key(ProgramState& state, int event) {
    ScreenRunner& r = *state.runner;
    UniverseRecord& u = *state.universe;
    SeasonSetupState& s = season_setup_state(state);
    if (event != 13) return screen_key_result(state, event, kKeys);
    const int k = r.runner().current_element;
    if (k >= FIRST_MONTH_BUTTON && k < MONTH_NAME) {
        const int month = APRIL + k - FIRST_MONTH_BUTTON;
        if (month == s.shown_month) return RESULT_STAY;
        // Paging through the months leaves the play-up-to day and the selection alone. The
        // highlight is worked out again, so it disappears in other months and comes back with the
        // selection's own month.
        s.shown_month = month;
        s.highlighted = calendar_cell_of_selection(u, s);
        draw_month_buttons(state);
        draw_calendar(state);
        return RESULT_STAY;
    }
    if (k >= 0 && k < CELLS) {
        // Kept because choose_calendar_cell overwrites the highlight, and the old cell must still
        // be drawn unpressed. It is NO_ELEMENT when the click was made in a month without the
        // selection, and then there is nothing to undo.
        const int old = s.highlighted;
        if (choose_calendar_cell(u, s, k)) {
            if (old != NO_ELEMENT) draw_element(r.kit, old);
            draw_element_pressed(r.kit, s.highlighted);
            draw_element(r.kit, PLAY_UP_TO);
        }
        return RESULT_STAY;
    }
    if (k >= ONE_MORE_DAY && k <= NEXT_FEATURED) {
        press_quick_button(u, s, k);
        // Runs even when the button changed nothing, so the calendar returns to the month of the
        // play-up-to day if the user had paged away from it.
        select_play_up_to_day(u, s);
        draw_selection(state);
        return RESULT_STAY;
    }
    if (k == PLAY_BALL) {
        draw_element_pressed(r.kit, PLAY_BALL);
        // Presented before the day loop is called, so that the pressed button is visible when play
        // begins.
        r.kit.screen().present_screen();
        SeasonPlay play = season_play_hooks(state);
        return play_season_in_background(state, play);
    }
    return RESULT_STAY;
}

}  // namespace

SeasonSetupState& season_setup_state(ProgramState& state) { return state.screens.get<SeasonSetupState>(); }

// Adds the lengths of the months before this one to the 0-based day. May 10 is month 4, day 9:
// April's 30 days + 9 = 39. For April the loop does not run and the day is returned as it is.
int calendar_day_of_season(int month, int day, int year) {
    int d = day;
    for (int m = APRIL; m < month; ++m) d += days_in_month(m, year);
    return d;
}

int calendar_cell_day(const UniverseRecord& u, int month, int cell) {
    // The first weekday is the number of blank cells before the 1st. If it is 3, cell 3 shows 1
    // and cell 2 gives 0; cell 33 gives 31, which a 30-day month turns into 0.
    const int d = cell - first_weekday_of_month(month, year_of(u)) + 1;
    return d >= 1 && d <= days_in_month(month, year_of(u)) ? d : 0;
}

// The reverse of calendar_cell_day, but from a 0-based day: with a first weekday of 3,
// selected_day 9 (the 10th) is cell 12.
int calendar_cell_of_selection(const UniverseRecord& u, const SeasonSetupState& s) {
    if (s.shown_month != s.selected_month) return NO_ELEMENT;
    return s.selected_day + first_weekday_of_month(s.shown_month, year_of(u));
}

void select_play_up_to_day(const UniverseRecord& u, SeasonSetupState& s) {
    const std::uint16_t day = u.target_day.get();
    // The calendar ends with November: a later day is shown on November 30.
    int month = month_from_season_day(day, year_of(u));
    int in_month = day_of_month_from_season_day(day, year_of(u));
    // November 30 is season day 243, so a target day of 244 is still shown as month 10, day 29.
    // Only the selection is held back here; target_day keeps its value.
    if (month > NOVEMBER) {
        month = NOVEMBER;
        in_month = days_in_month(NOVEMBER, year_of(u)) - 1;
    }
    s.selected_month = month;
    s.selected_day = in_month;
    s.shown_month = month;
    // Comes last because it compares the shown and selected months and reads the selected day set
    // above.
    s.highlighted = calendar_cell_of_selection(u, s);
}

void prepare_season_setup(UniverseRecord& u, SeasonSetupState& s) {
    const std::uint16_t a = u.league[0].schedule[0].day.get();
    const std::uint16_t b = u.league[1].schedule[0].day.get();
    // An empty schedule has 0xFFFF as its first day, so the minimum picks the league that has
    // games. If both are empty, the last regular day is used instead.
    std::uint16_t first = std::min(a, b);
    if (first == 0xFFFF) first = u.last_regular_day.get();
    // Today is raised first and the target is then raised to today. With today 0, target 2 and a
    // first game on day 4, both become 4. Neither day is ever moved back here.
    if (u.current_day.get() < first) u.current_day = first;
    if (u.target_day.get() < u.current_day.get()) u.target_day = u.current_day.get();
    select_play_up_to_day(u, s);
}

// Makes all its checks before writing, so a refused click changes nothing. Refused are a cell
// outside the grid, the cell already highlighted, a blank cell and a day before today; today
// itself is accepted.
bool choose_calendar_cell(UniverseRecord& u, SeasonSetupState& s, int cell) {
    if (cell < 0 || cell >= CELLS || cell == s.highlighted) return false;
    const int in_month = cell - first_weekday_of_month(s.shown_month, year_of(u));
    if (in_month < 0 || in_month >= days_in_month(s.shown_month, year_of(u))) return false;
    const int d = calendar_day_of_season(s.shown_month, in_month, year_of(u));
    if (d < u.current_day.get()) return false;
    u.target_day = static_cast<std::uint16_t>(d);
    s.selected_month = s.shown_month;
    s.selected_day = in_month;
    s.highlighted = cell;
    return true;
}

// Changes target_day alone and reads the selection just for ONE MORE DAY. The caller has to run
// select_play_up_to_day afterwards to bring the selection and highlight into line.
bool press_quick_button(UniverseRecord& u, SeasonSetupState& s, int element) {
    const int today = u.current_day.get();
    const int before = u.target_day.get();
    auto set_if_reachable = [&](int x) {
        if (today <= x) u.target_day = static_cast<std::uint16_t>(x);
    };
    switch (element) {
        case 53:
            // Stops at the calendar's last day. Later target days are also selected as November
            // 30, so the button does not advance those either.
            if (!(s.selected_month == NOVEMBER && s.selected_day == days_in_month(NOVEMBER, year_of(u)) - 1))
                u.target_day = static_cast<std::uint16_t>(before + 1);
            break;
        // One day past the last regular day; a target that lies before today is ignored.
        case 54: set_if_reachable(u.last_regular_day.get() + 1); break;
        case 55:
            // Without a first round this button falls through to the next case and aims at
            // final_day, as LEAGUE SERIES does.
            if (u.first_round_length != 0) {
                set_if_reachable(u.league_series_day.get());
                break;
            }
            [[fallthrough]];
        case 56: set_if_reachable(u.final_day.get()); break;
        // Lies beyond final_day + final_length, the point from which play_up_to_text reads "SEASON
        // IS OVER".
        case 57: u.target_day = static_cast<std::uint16_t>(u.final_day.get() + u.final_length + 5); break;
        case 58: {
            int league = 0, index = 0;
            if (next_featured_entry(u, league, index))
                u.target_day = static_cast<std::uint16_t>(u.league[league].schedule[index].day.get() + 1);
            break;
        }
        default: break;
    }
    return u.target_day.get() != before;
}

bool next_featured_entry(const UniverseRecord& u, int& league, int& index) {
    const int today = u.current_day.get();
    const int a = next_featured_game(u, today, 0);
    const int b = next_featured_game(u, today, 1);
    auto day_of = [&](int l, int i) {
        // 0x10000 is one more than a 16-bit day can hold, so a league without a featured game
        // loses the comparison to one that has a game.
        return i >= 0 && i < SCHEDULE_SLOTS ? static_cast<int>(u.league[l].schedule[i].day.get()) : 0x10000;
    };
    const int da = day_of(0, a), db = day_of(1, b);
    if (da == 0x10000 && db == 0x10000) return false;
    // On equal days the first league wins. With games on day 40 in league 0 and day 38 in league
    // 1, the result is league 1 and its index. When false is returned, both outputs are left
    // untouched.
    if (da <= db) {
        league = 0;
        index = a;
    } else {
        league = 1;
        index = b;
    }
    return true;
}

std::string featured_game_text(const UniverseRecord& u) {
    int league = 0, index = 0;
    if (!next_featured_entry(u, league, index)) return "NO FEATURED GAMES";
    const ScheduleEntry& e = u.league[league].schedule[index];
    std::string text = date_string(e.day.get()) + " ";
    // Tested before the codes are taken apart: 253 has the second-league bit set and 29 in its low
    // five bits, so it would otherwise be looked up as an ordinary team.
    if (e.visitor == 253 || e.home == 253) return text + "ALL-STAR MATCHUP";
    auto abbreviation = [&u](u8 code) {
        // The low five bits are the team's slot and LEAGUE_B_BIT picks the league: code 0x25 is
        // slot 5 of league 1.
        return u.league[(code & LEAGUE_B_BIT) ? 1 : 0].team_abbreviations[code & 0x1F].str();
    };
    return text + abbreviation(e.visitor) + " AT " + abbreviation(e.home);
}

std::string play_up_to_text(const UniverseRecord& u) {
    // With final_day 190 and final_length 7, day 196 is still shown as a date and 197 is the first
    // to read as over.
    if (u.target_day.get() >= u.final_day.get() + u.final_length) return "SEASON IS OVER";
    return date_string(u.target_day.get());
}

std::string season_kind_text(const UniverseRecord& u) {
    switch (u.schedule_kind) {
        case SCHEDULE_162: return "162 GAME SEASON";
        case SCHEDULE_81: return "81 GAME SEASON";
        case SCHEDULE_ROUND_ROBIN: return "ROUND ROBIN";
        case SCHEDULE_GENERATED: return "GENERATED SCHEDULE";
        case SCHEDULE_POSTSEASON_ONLY: return "PLAYOFFS AND CHAMPIONSHIP";
        default: return "";
    }
}

const ScreenDescriptor& season_setup_screen() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const ScreenDescriptor d{kPictures, kElements, kData, enter_season_setup_screen,
                                    get_season_setup_screen_text, handle_season_setup_screen_key};
    return d;
}

int run_season_setup(ProgramState& state) { return run_screen(*state.runner, SEASON_SETUP_SCREEN); }

}  // namespace vb
