// Screen 14, "START NEW SEASON": the season kinds with their availability,
// the games and the three series lengths with their - and + buttons, the
// designated-hitter switch of each league, the injuries switch and the
// button that builds the season.
#include <array>
#include <cstring>

#include "generic/elements.h"
#include "generic/files.h"
#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/msgbox.h"
#include "generic/runner.h"
#include "generic/sprite_frames.h"
#include "generic/sprites.h"
#include "generic/yesno.h"
#include "main/handover/handover.h"
#include "main/season/postseason.h"
#include "main/season/seasonbuild.h"
#include "main/seasonui/newseason/newseason.h"
#include "main/seasonui/play/internal.h"
#include "main/shell/screen_keys.h"
#include "platform/screen.h"

namespace vb {

namespace {

// Computes the element and layout tables at compile time, then drives the screen through three
// callbacks: enter, text and key. The shared state is the NewSeasonChoice in NewSeasonScreenState:
// key presses change it, and redrawn elements read it back through the text callback. The
// designated-hitter and injuries switches bypass that choice and write straight to the universe
// and system records. START checks the choice, asks for confirmation, goes through the time
// machine and then builds the season. Results other than RESULT_STAY travel up to the screen
// runner, so a menu command picked inside a nested box or screen still takes effect.
constexpr int KIND_NAME = 0;
constexpr int FIRST_KIND = 1;
constexpr int GAMES_DOWN = 6, GAMES = 7, GAMES_UP = 8;
constexpr int L1_DOWN = 9, L1 = 10, L1_UP = 11;
constexpr int L2_DOWN = 12, L2 = 13, L2_UP = 14;
constexpr int L3_DOWN = 15, L3 = 16, L3_UP = 17;
constexpr int DH_FIRST = 18, DH_SECOND = 19, INJURIES = 20;
constexpr int START = 21;
constexpr int LEAGUE_NAME_FIRST = 22;
constexpr int DIVISIONS = 24;
constexpr int STARTNEW_PICTURE = 13;
constexpr u8 AVAILABLE_COLOUR = 24;
constexpr u8 UNAVAILABLE_COLOUR = 29;

constexpr std::array<ScreenPicture, 2> kPictures = {{{PICTURE_FULL_SCREEN, 0}, {0, 0}}};

// The value fields between - and + are left out: 6 and 8 are buttons, 7 is a field. The switches
// 18 to 20 are fields as well, although the key handler acts on them.
constexpr bool is_button(int k) { return (k >= FIRST_KIND && k <= L3_UP && k != GAMES && k != L1 && k != L2 && k != L3) || k == START; }

// Pairs element k with the offset of its six words in kData. Word 0 there is the picture, so
// element 7 starts at 1 + 6 * 7 = 43. The extra last entry stays zero.
constexpr std::array<ScreenElement, NEW_SEASON_ELEMENTS + 1> elements() {
    std::array<ScreenElement, NEW_SEASON_ELEMENTS + 1> e{};
    for (int k = 0; k < NEW_SEASON_ELEMENTS; ++k)
        e[static_cast<std::size_t>(k)] = {static_cast<std::int16_t>(is_button(k) ? ELEMENT_BUTTON : ELEMENT_FIELD),
                                          static_cast<std::int16_t>(1 + 6 * k)};
    return e;
}

// The kind's name and the division summary across the top; the five kinds
// down the left; the games and the three lengths, each between its - and +,
// down the right; under them the switches with the league names beside the
// designated-hitter boxes; START NEW SEASON at the bottom.
constexpr std::array<std::uint16_t, 1 + 6 * NEW_SEASON_ELEMENTS> data() {
    // The six words of an element hold top, left, width and height at positions 1 to 4;
    // draw_switch relies on this order when it places the check mark.
    std::array<std::uint16_t, 1 + 6 * NEW_SEASON_ELEMENTS> d{};
    d[0] = STARTNEW_PICTURE;
    constexpr std::uint16_t R = RESTORE_BACKGROUND;
    seasonplay::put_element(d, KIND_NAME, R, 70, 20, 600, 24, R);
    seasonplay::put_element(d, DIVISIONS, R, 96, 20, 600, 20, R);
    for (int i = 0; i < 5; ++i) seasonplay::put_element(d, FIRST_KIND + i, BUTTON_BAR, 126 + 42 * i, 20, 250, 34, 0);
    // Relies on the - / value / + elements being numbered in consecutive threes from GAMES_DOWN:
    // row 2 gives elements 12, 13 and 14 at top 126 + 84 = 210.
    for (int row = 0; row < 4; ++row) {
        const int top = 126 + 42 * row;
        seasonplay::put_element(d, GAMES_DOWN + 3 * row, BUTTON_BEVEL, top, 400, 40, 34, 0);
        seasonplay::put_element(d, GAMES + 3 * row, R, top, 446, 80, 34, R);
        seasonplay::put_element(d, GAMES_UP + 3 * row, BUTTON_BEVEL, top, 532, 40, 34, 0);
    }
    seasonplay::put_element(d, DH_FIRST, R, 318, 400, 28, 24, R);
    seasonplay::put_element(d, DH_SECOND, R, 346, 400, 28, 24, R);
    seasonplay::put_element(d, INJURIES, R, 374, 400, 28, 24, R);
    // The league names share the tops 318 and 346 with the two designated-hitter boxes, so a box
    // and its name have to be moved together.
    seasonplay::put_element(d, LEAGUE_NAME_FIRST, R, 318, 434, 196, 24, R);
    seasonplay::put_element(d, LEAGUE_NAME_FIRST + 1, R, 346, 434, 196, 24, R);
    seasonplay::put_element(d, START, BUTTON_BAR, 412, 220, 200, 34, 0);
    return d;
}

constexpr auto kElements = elements();
constexpr auto kData = data();

// Indexed by kind code, which is also the button's element number minus FIRST_KIND; reordering the
// names would make a button select another kind than it shows.
constexpr std::array<std::string_view, SEASON_KINDS> kKindNames = {
    "162 GAME SEASON", "81 GAME SEASON", "ROUND ROBIN (VARIABLE LENGTH)", "GENERATED SCHEDULE",
    "PLAYOFFS AND CHAMPIONSHIP"};

bool switch_on(ProgramState& state, int element) {
    // With no system record the injuries switch reads as off, and pressing it changes nothing.
    if (element == INJURIES) return state.system && state.system->game_option_12 != 0;
    return state.universe->league[element - DH_FIRST].designated_hitter != 0;
}

// The element is drawn first to restore the background, which wipes an earlier check mark; a
// switch that is off needs no more than that. For element 19 the words start at 115, so the mark
// lands at row 346, column 402. It goes directly into the back buffer, hence the dirty rectangle
// added by hand.
void draw_switch(ProgramState& state, int element) {
    Kit& kit = state.runner->kit;
    draw_element(kit, element);
    if (!switch_on(state, element)) return;
    const std::uint16_t* w = kData.data() + 1 + 6 * element;
    draw_sprite_frame(kit, MISC_SET, misc_frame::CHECK_MARK, w[1], w[2] + 2, kit.screen().back_buffer());
    kit.screen().add_dirty_rect(w[1], w[2] + 2, 24, 24);
}

void draw_all(ProgramState& state) {
    Kit& kit = state.runner->kit;
    for (int e = 0; e < NEW_SEASON_ELEMENTS; ++e) {
        // A plain draw_element would leave the switches without their check marks.
        if (e >= DH_FIRST && e <= INJURIES) draw_switch(state, e);
        else draw_element(kit, e);
    }
}

void enter_new_season_screen(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    NewSeasonScreenState& s = new_season_state(state);
    // The defaults are loaded on an ordinary entry. While redraw_new_season_screen holds the flag,
    // the values the player has already set are kept.
    if (!s.redrawing) s.choice = initial_new_season_choice(*state.universe);
    draw_bottom_bar(r.kit);
    draw_all(state);
    draw_menu_bar(r.kit, state);
}

std::string value_text(const ChoiceValue& v) { return std::to_string(v.value); }

void get_new_season_screen_text(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    const UniverseRecord& u = *state.universe;
    const NewSeasonChoice& c = new_season_state(state).choice;
    style = TextStyle{3, 0, NO_SHADOW, ALIGN_CENTRE, 0};
    if (element == KIND_NAME) {
        style = TextStyle{0, 6, 0, ALIGN_CENTRE, 0};
        // The kind is tested before it indexes the names, since the choice may hold a code outside
        // the table.
        text = c.kind < SEASON_KINDS ? std::string(kKindNames[c.kind]) : "SCHEDULE NOT SELECTED";
    } else if (element >= FIRST_KIND && element < FIRST_KIND + SEASON_KINDS) {
        const int kind = element - FIRST_KIND;
        // Availability is worked out from the universe at drawing time. The colour alone does not
        // block the button; choose_kind makes the check again and refuses.
        style.colour = kind_available(u, kind) ? AVAILABLE_COLOUR : UNAVAILABLE_COLOUR;
        text = kKindNames[static_cast<std::size_t>(kind)];
    } else if (element == GAMES_DOWN || element == L1_DOWN || element == L2_DOWN || element == L3_DOWN) {
        text = "-";
    } else if (element == GAMES_UP || element == L1_UP || element == L2_UP || element == L3_UP) {
        text = "+";
    } else if (element == GAMES) {
        text = value_text(c.games);
    } else if (element == L1) {
        text = value_text(c.first_round);
    } else if (element == L2) {
        text = value_text(c.league_series);
    } else if (element == L3) {
        text = value_text(c.final_round);
    } else if (element == START) {
        text = "START NEW SEASON";
    } else if (element == LEAGUE_NAME_FIRST || element == LEAGUE_NAME_FIRST + 1) {
        style.align = ALIGN_LEFT;
        text = u.league[element - LEAGUE_NAME_FIRST].name.str();
    } else if (element == DIVISIONS) {
        style = TextStyle{0, 6, 0, ALIGN_CENTRE, 0};
        text = division_summary(u);
    }
}

// Raises the flag around the redraw so that the enter callback keeps the current choice, and
// lowers it afterwards so that the next ordinary entry starts from the universe's settings again.
void redraw_new_season_screen(ProgramState& state) {
    NewSeasonScreenState& s = new_season_state(state);
    s.redrawing = true;
    redraw_current_screen(*state.runner, NEW_SEASON_SCREEN, 2);
    s.redrawing = false;
}

// The redraw hook must be the wrapper above; calling redraw_current_screen directly would reset
// the choice.
constexpr ScreenKeys kKeys{.help_topic = NEW_SEASON_SCREEN, .redraw = redraw_new_season_screen};

void show(ProgramState& state, std::string_view a, std::string_view b, std::string_view c) {
    message_box(state.runner->kit, a, b, c, MESSAGE_BOX_WAIT);
}

// Screen 41 for the play-offs-only kind: on DONE the lengths follow the
// filled slots and the screen is drawn again; a menu command that left it is
// returned.
int run_playoff_slots(ProgramState& state) {
    const int result = run_screen(*state.runner, PLAYOFF_SLOTS_SCREEN);
    // RESULT_STAY is handled like RESULT_DONE. Other results are passed up before the lengths are
    // touched. The bracket needs no copying back, because the editor writes into this same choice.
    if (result != RESULT_DONE && result != RESULT_STAY) return result;
    set_playoff_length_defaults(new_season_state(state).choice);
    redraw_new_season_screen(state);
    return RESULT_STAY;
}

int choose_kind(ProgramState& state, int kind) {
    NewSeasonScreenState& s = new_season_state(state);
    const UniverseRecord& u = *state.universe;
    // Tested before anything is stored, so a refused kind leaves the choice as it was.
    if (!kind_available(u, kind)) {
        show(state, "THIS SCHEDULE IS NOT", "COMPATIBLE WITH THE CURRENT", "LEAGUE SETUP.");
        return RESULT_STAY;
    }
    // The bracket is set aside and put back after set_kind_defaults, so teams already placed
    // survive a change of kind, including picking the play-offs again.
    const std::array<std::array<u8, 9>, 2> slots = s.choice.playoff_slots;
    s.choice.kind = static_cast<u8>(kind);
    set_kind_defaults(u, kind, s.choice);
    s.choice.playoff_slots = slots;
    // This path redraws the screen itself when the editor closes; the other kinds need draw_all to
    // show their new name, games and lengths.
    if (kind == SCHEDULE_POSTSEASON_ONLY) return run_playoff_slots(state);
    draw_all(state);
    return RESULT_STAY;
}

void set_busy(ProgramState& state, bool busy) {
    set_mouse_pointer(state.runner->kit, busy ? misc_frame::BUSY_POINTER : misc_frame::ARROW_POINTER, true);
}

// Runs its steps from harmless to final: validity, confirmation, all-star question, time machine,
// build. A step that does not succeed returns before the next begins.
int start_season(ProgramState& state) {
    NewSeasonScreenState& s = new_season_state(state);
    UniverseRecord& u = *state.universe;
    const int kind = s.choice.kind;
    if (!new_season_valid(u, kind, s.choice)) {
        show(state, "THE CURRENT SCHEDULE CAN NOT", "BE BUILT AS YOU HAVE ARRANGED IT.", "");
        // Reopens the bracket editor so that the slots can be corrected. The season is not started
        // from there; the player has to press START again.
        if (kind == SCHEDULE_POSTSEASON_ONLY) return run_playoff_slots(state);
        return RESULT_STAY;
    }
    const int answer = ask_yes_no(state, "THIS WILL ERASE THE", "CURRENT SEASON. DO YOU", "WANT TO DO THIS?");
    if (answer != RESULT_DONE) {
        if (answer == RESULT_NO) redraw_new_season_screen(state);
        // NO stays on this screen. Other answers, such as a menu command, are handed on unchanged.
        return answer == RESULT_NO ? RESULT_STAY : answer;
    }
    if (u.gm_challenge != 0) {
        // A general-manager challenge is not asked the question; the flag is cleared so that an
        // earlier season's answer does not linger.
        u.all_star_flag = 0;
    } else {
        const int asked = ask_all_star_game(state, kind);
        // RESULT_STAY covers both YES and NO, as the answer itself is in all_star_flag; other
        // values mean the question was left.
        if (asked != RESULT_STAY) return asked;
    }
    // A screen function set in the state takes precedence over the standard time machine screen.
    const TimeMachineScreen screen = s.time_machine ? s.time_machine : TimeMachineScreen(run_time_machine_screen);
    const int travelled = open_time_machine(state, s.selection, TIME_MACHINE_UNIVERSE, screen);
    if (travelled != TIME_MACHINE_CONVERTED) return travelled;
    set_busy(state, true);
    SeasonServices services;
    // Hands over a pointer, not a copy. The selection lives in the screen state and so outlasts
    // the build.
    services.era = &s.selection;
    services.start_playoffs_if_done = [](ProgramState& st) { return start_playoffs_if_done(st); };
    const SeasonBuildResult built = build_season(state, s.choice, services);
    // The arrow comes back before the result is examined, so a failure message is not shown under
    // the busy pointer.
    set_busy(state, false);
    if (built.status != SeasonBuildStatus::built) {
        const auto lines = season_build_message(built);
        show(state, lines[0], lines[1], lines[2]);
        redraw_new_season_screen(state);
        return RESULT_STAY;
    }
    // Recorded after a successful build; season_choice_from_header reads it when a challenge rolls
    // over to the next year.
    u.schedule_kind = static_cast<u8>(kind);
    return PLAY_LEAGUE_GAMES_COMMAND;
}

int handle_new_season_screen_key(ProgramState& state, int event) {
    // Event 13 activates the current element; other events go to the common screen keys.
    if (event != 13) return screen_key_result(state, event, kKeys);
    ScreenRunner& r = *state.runner;
    NewSeasonChoice& c = new_season_state(state).choice;
    const int k = r.runner().current_element;
    // Applies one change and redraws just the value it affects: GAMES_UP changes c.games and
    // redraws element 7.
    auto step = [&](int value_element, auto&& fn) {
        fn();
        draw_element(r.kit, value_element);
        return RESULT_STAY;
    };
    switch (k) {
        case GAMES_DOWN: return step(GAMES, [&] { step_games(c.games, false); });
        case GAMES_UP: return step(GAMES, [&] { step_games(c.games, true); });
        case L1_DOWN: return step(L1, [&] { step_series_length(c.first_round, false); });
        case L1_UP: return step(L1, [&] { step_series_length(c.first_round, true); });
        case L2_DOWN: return step(L2, [&] { step_series_length(c.league_series, false); });
        case L2_UP: return step(L2, [&] { step_series_length(c.league_series, true); });
        case L3_DOWN: return step(L3, [&] { step_final_length(c.final_round, false); });
        case L3_UP: return step(L3, [&] { step_final_length(c.final_round, true); });
        case DH_FIRST:
        case DH_SECOND: {
            // Written to the universe at once, so the change does not wait for START or depend on
            // a build.
            u8& dh = state.universe->league[k - DH_FIRST].designated_hitter;
            dh = dh ? 0 : 1;
            draw_switch(state, k);
            return RESULT_STAY;
        }
        case INJURIES:
            if (state.system) state.system->game_option_12 = state.system->game_option_12 ? 0 : 1;
            draw_switch(state, k);
            return RESULT_STAY;
        case START:
            draw_element_pressed(r.kit, START);
            // Presents the pressed button now, because start_season may open a message box or
            // another screen before it returns.
            r.kit.screen().present_screen();
            return start_season(state);
        default:
            if (k >= FIRST_KIND && k < FIRST_KIND + SEASON_KINDS) return choose_kind(state, k - FIRST_KIND);
            return RESULT_STAY;
    }
}

}  // namespace

// The bracket editor uses this accessor too; both screens work on the same choice.
NewSeasonScreenState& new_season_state(ProgramState& state) { return state.screens.get<NewSeasonScreenState>(); }

// Counts of 1 and 3 give "1 DIVISION, 3 DIVISIONS".
std::string division_summary(const UniverseRecord& u) {
    std::string text;
    for (int league = 0; league < 2; ++league) {
        const int n = header_division_count(u, league);
        if (league) text += ", ";
        text += std::to_string(n) + " " + (n < 2 ? "DIVISION" : "DIVISIONS");
    }
    return text;
}

int ask_all_star_game(ProgramState& state, int kind) {
    UniverseRecord& u = *state.universe;
    // Cleared before anything else, so the flag stays 0 when the question does not apply, is
    // answered NO or is left by a command.
    u.all_star_flag = 0;
    if (!all_star_question_applies(u, kind)) return RESULT_STAY;
    const int answer = ask_yes_no(state, "WOULD YOU LIKE TO SCHEDULE AN", "ALL-STAR MATCHUP TO BE PLAYED",
                                  "IN THE ACTION GAME?");
    if (answer == RESULT_DONE) u.all_star_flag = 1;
    if (answer == RESULT_DONE || answer == RESULT_NO) return RESULT_STAY;
    return answer;
}

const ScreenDescriptor& new_season_screen() {
    static const ScreenDescriptor d{kPictures, kElements, kData, enter_new_season_screen, get_new_season_screen_text,
                                    handle_new_season_screen_key};
    return d;
}

}  // namespace vb
