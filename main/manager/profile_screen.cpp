// Screen 56, the manager profile: the fifteen manager tendencies of the
// edited team (team bytes +328..+342, each 0..100), four at a time under a
// scroll bar, each with its two labels, the value and 100 minus the value,
// two lines of explanation and a bar with a knob to drag. RESTORE brings back
// the values the screen (or the last chosen team) started with; leaving the
// screen always saves the team.
#include <algorithm>
#include <cstdlib>
#include <array>
#include <string>
#include <string_view>

#include "generic/elements.h"
#include "generic/files.h"
#include "generic/runner.h"
#include "generic/scrollbar.h"
#include "main/manager/layout.h"
#include "main/manager/manager.h"
#include "main/manager/manager_common.h"
#include "main/manager/profile.h"
#include "main/shell/choosers.h"
#include "main/shell/screen_keys.h"
#include "platform/platform.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace vb {

// Defined beside their own screens and called by close_manager_screens; the signatures here must
// match those definitions or the program will not link.
void close_lineup_screens(ProgramState& state);
void close_roster_screens(ProgramState& state);
void close_staff_screens(ProgramState& state);

namespace {

// first labels the side whose number is the stored value, second the side showing 100 minus it.
// line2 may be empty.
struct Tendency {
    std::string_view first, second, line1, line2;
};

// The index is also the index into TeamRecord::tendencies, so moving an entry would put its labels
// on another value. An entry left out would still compile and show empty texts.
constexpr std::array<Tendency, TENDENCY_COUNT> kTendencies = {{
    {"SPEED", "POWER", "Favor speedy baserunners or power hitters when", "selecting a starting lineup."},
    {"DEFENSE", "HITTERS", "Favor a tight defense or prolific offense when", "selecting a starting lineup."},
    {"ENDURANCE", "ERA", "Favor lots of innings or dominating performance", "when selecting starting rotation."},
    {"LEAVE 'EM IN", "YANK 'EM", "How quickly to bring in a reliever when your", "starter gets in trouble."},
    {"LEAVE 'EM IN", "PINCH HIT", "How quickly to pinch hit for your starter.", ""},
    {"PITCH AROUND", "CHALLENGE", "Risk walking a dangerous hitter, or try to get him",
     "out but risk giving up a big hit."},
    {"SACRIFICE", "HIT AWAY", "Do you bunt or try for a base hit with a man on", "1st or 2nd and less than two out?"},
    {"SQUEEZE", "HIT AWAY", "Do you bunt or try for a base hit with a man on", "3rd and less than two out?"},
    {"HIT AND RUN", "PLAY IT SAFE", "Whether to start the runner from 1st before the", "batter has made contact."},
    {"WALK 'EM", "PITCH TO 'EM", "How readily to give up an intentional walk.", ""},
    {"INFIELD IN", "NORMAL DEPTH", "Try for a play at the plate but risk giving up a",
     "hit or improve chances for the out at 1st."},
    {"PITCH OUT", "THROW STRIKES", "Improve chances of catching base stealers or", "avoid falling behind in the count."},
    {"PUSH IT", "PLAY IT SAFE", "Baserunners to take chances or be conservative", "in responding to a batted ball."},
    {"STEAL 2ND", "PLAY IT SAFE", "Baserunners to take chances or be conservative", "in regard to stealing 2nd."},
    {"STEAL 3RD", "PLAY IT SAFE", "Baserunners to take chances or be conservative", "in regard to stealing 3rd."},
}};

// Four of fifteen rows are visible, so the first visible one can be at most 15 - 4 = 11.
constexpr int ROWS = 4;
// Follows the 6 * ROWS row elements; this number and the next depend on the order in which
// make_layout adds its elements.
constexpr int RESTORE_ELEMENT = 24;
constexpr int NAME_ELEMENT = 25;
constexpr int BAR_X = 536;
constexpr int BAR_TOP = 105;
constexpr int BAR_BOTTOM = 405;
constexpr int KNOB_WIDTH = 12;
constexpr int KNOB_HEIGHT = 12;
constexpr int BAR_COLOUR = 85;
constexpr int KNOB_COLOUR = 6;

// What the screen keeps while it is shown.
struct Profile {
    bool open = false;
    // Holds the whole team record, not only the tendencies.
    RestoreCopy restore;
    int first = 0;  // first visible tendency, 0..11
    // Handed to the scroll bar helpers together with first; nothing else here reads it.
    int percent = 0;
};
Profile& profile_of(ProgramState& state) { return state.screens.get<Profile>(); }

// Elements are numbered in the order they are added, six to a row, so element e is part e % 6 of
// row e / 6. Adding or reordering a field changes the numbers that drawing, texts and clicks rely
// on.
ScreenLayout make_layout() {
    ScreenLayout l(0);
    for (int k = 0; k < ROWS; ++k) {
        const int y = 86 * k + 90;
        l.field(y + 14, 96, 44, 22);    // the value
        l.field(y, 180, 150, 16);       // first label
        l.field(y, 330, 150, 16);       // second label
        l.field(y + 14, 484, 44, 22);   // 100 minus the value
        l.field(y + 46, 150, 370, 13);  // explanation
        l.field(y + 59, 150, 370, 13);
    }
    l.button(420, 536, 96);
    l.field(426, 96, 424, 28);  // the team's name, under the rows and clear of the title
    return l;
}

// Whole-number division drops the fraction: 50 gives 180 + 14950 / 100 = 329. The ends are 180 for
// 0 and 479 for 100.
int knob_centre(int value) { return TENDENCY_BAR_LEFT + value * TENDENCY_BAR_LENGTH / 100; }

// Needs profile.first + k below TENDENCY_COUNT, which holds while first is within 0..11.
void draw_row(ProgramState& state, int k) {
    Profile& profile = profile_of(state);
    Kit& kit = state.runner->kit;
    const TeamRecord& t = edited_team(state);
    const int value = t.tendencies[profile.first + k];
    // The row's background strip, then the bar and its knob.
    fill_element_rect(kit, 86 * k + 90, 144, 74, 373, RESTORE_BACKGROUND);
    fill_element_rect(kit, 86 * k + 107, TENDENCY_BAR_LEFT, 17, value * TENDENCY_BAR_LENGTH / 100, BAR_COLOUR);
    fill_element_rect(kit, 86 * k + 129 - KNOB_HEIGHT / 2, knob_centre(value) - KNOB_WIDTH / 2, KNOB_HEIGHT, KNOB_WIDTH,
                      KNOB_COLOUR);
    // Texts come last because the strip would cover those lying inside it.
    for (int e = 6 * k; e < 6 * k + 6; ++e) draw_element(kit, e);
}

void draw_rows(ProgramState& state) {
    Profile& profile = profile_of(state);
    for (int k = 0; k < ROWS; ++k) draw_row(state, k);
    draw_scroll_bar(state.runner->kit, BAR_TOP, BAR_BOTTOM, BAR_X, ROWS, TENDENCY_COUNT, profile.first);
}

void enter_manager_profile_screen(ProgramState& state) {
    Profile& profile = profile_of(state);
    // Only the first entry takes the copy and scrolls to the top. Drawing an open screen again
    // must not, or RESTORE would lose the starting values.
    if (!profile.open) {
        profile.open = true;
        profile.restore.take(edited_team(state));
        profile.first = 0;
    }
    load_screen_picture(*state.runner, 59);
    draw_statistics_menu_bar(state);
    draw_rows(state);
    draw_element(state.runner->kit, RESTORE_ELEMENT);
    draw_element(state.runner->kit, NAME_ELEMENT);
}

void get_manager_profile_screen_text(ProgramState& state, int e, int, TextStyle& style, std::string& text) {
    Profile& profile = profile_of(state);
    const TeamRecord& t = edited_team(state);
    style = row_style(false);
    if (e == RESTORE_ELEMENT) {
        style = title_style();
        text = "RESTORE";
        return;
    }
    if (e == NAME_ELEMENT) {
        style = TextStyle{SPRITE_FONT_BIT | 4, 0, 0, ALIGN_CENTRE, 0};  // style 132
        text = team_title(t);
        return;
    }
    if (e < 0 || e >= 6 * ROWS) return;
    // With first = 3, element 8 is row 1, part 2: the second label of tendency 4, "PINCH HIT".
    const int i = profile.first + e / 6;
    const Tendency& d = kTendencies[static_cast<std::size_t>(i)];
    const int value = t.tendencies[i];
    switch (e % 6) {
        case 0: text = std::to_string(value); style.align = ALIGN_CENTRE; break;
        case 1: text = d.first; break;
        case 2: text = d.second; style.align = ALIGN_RIGHT; break;
        case 3: text = std::to_string(100 - value); style.align = ALIGN_CENTRE; break;
        case 4: text = d.line1; break;
        case 5: text = d.line2; break;
        default: break;
    }
}

void save(ProgramState& state) { save_team(state, edited_team(state)); }

// Saves, then drops the copy and marks the screen closed, so the next entry takes a fresh copy.
// The result passes through unchanged for the caller to return.
int leave(ProgramState& state, int result) {
    Profile& profile = profile_of(state);
    save(state);
    profile.restore.release();
    profile.open = false;
    return result;
}

// A press on a knob drags it while the button is held; true when one was hit.
bool drag_knob(ProgramState& state) {
    Profile& profile = profile_of(state);
    ScreenRunner& r = *state.runner;
    const int x = pointer_hit_x(r.kit.screen());
    const int y = pointer_hit_y(r.kit.screen());
    TeamRecord& t = edited_team(state);
    for (int k = 0; k < ROWS; ++k) {
        const int i = profile.first + k;
        const int cx = knob_centre(t.tendencies[i]);
        // The same centre line as in draw_row; if one moves, the other must too, or presses would
        // miss the drawn knob.
        const int cy = 86 * k + 129;
        // Both distances may be up to 6 pixels: at value 50 the knob is hit from x 323 to 335.
        if (std::abs(x - cx) > KNOB_WIDTH / 2 || std::abs(y - cy) > KNOB_HEIGHT / 2) continue;
        // The loop keeps control until the button is released; the quit test lets the program
        // close in the middle of a drag.
        while (r.kit.platform.mouse_button_down() && !r.kit.platform.quit_requested()) {
            const int px = pointer_hit_x(r.kit.screen());
            // Half a knob of overshoot is accepted at each end, x 174 to 485, and the conversion
            // holds it at 0 or 100. Farther out, the last value stays.
            if (px >= TENDENCY_BAR_LEFT - KNOB_WIDTH / 2 && px <= TENDENCY_BAR_LEFT + TENDENCY_BAR_LENGTH + KNOB_WIDTH / 2) {
                t.tendencies[i] = static_cast<u8>(tendency_from_knob(px));
                draw_row(state, k);
                // Each step is presented here because control does not return to the caller until
                // the drag ends.
                r.kit.screen().present_screen();
            }
            kit_wait_turn(r.kit);
        }
        draw_row(state, k);
        return true;
    }
    return false;
}

void redraw(ProgramState& state) { redraw_current_screen(*state.runner, MANAGER_PROFILE_SCREEN, 2); }

// The screen's own Opt command is another team; the help and a menu bar
// that closes with nothing to do draw it again.
constexpr ScreenKeys kKeys{MANAGER_PROFILE_SCREEN, redraw, OPT_SELECT_TEAM, true, redraw};

int handle_manager_profile_screen_key(ProgramState& state, int event) {
    Profile& profile = profile_of(state);
    ScreenRunner& r = *state.runner;
    TeamRecord& t = edited_team(state);
    if (event == 13) {
        const int e = r.runner().current_element;
        if (e == RESTORE_ELEMENT) {
            profile.restore.restore(t);
            draw_rows(state);
        } else if (e >= 0 && e < 6 * ROWS && (e % 6 == 0 || e % 6 == 3)) {
            step_tendency(t, profile.first + e / 6, e % 6 == 0 ? 1 : -1);
            draw_row(state, e / 6);
        }
        return RESULT_STAY;
    }
    // Knobs are tried first; a held button that hits none goes on to the shell and then to the
    // scroll bar.
    if (event == EVENT_BUTTON_HELD && drag_knob(state)) return RESULT_STAY;
    KeyStep step;
    if (event == 27) {
        // The bar's first item (code 0) leaves the screen with it.
        const int code = menu_bar_event(r, event);
        if (code == 0) return leave(state, 0);
        step = screen_menu_code_shell(state, code, kKeys);
    } else {
        step = screen_key_shell(state, event, kKeys);
    }
    // Commands that leave go through leave, so the team is saved whichever command it is.
    if (step.done) return step.code & RESULT_STAY ? RESULT_STAY : leave(state, step.code);
    if (step.code == EVENT_BUTTON_HELD) {
        if (handle_scroll_bar_mouse(r.kit, profile.first, profile.percent, BAR_X, BAR_TOP, BAR_BOTTOM, TENDENCY_COUNT,
                                    ROWS) == 13) {
            int selected = NO_ELEMENT;
            scroll_list(r.kit, profile.first, profile.percent, r.runner().current_element, TENDENCY_COUNT, 0, ROWS,
                        BAR_TOP, BAR_BOTTOM, BAR_X, selected, 0);
            // Keeps first + 3 at 14 or below, since draw_row and the texts index the tendencies
            // without a check of their own.
            profile.first = std::clamp(profile.first, 0, TENDENCY_COUNT - ROWS);
            draw_rows(state);
        }
        return RESULT_STAY;
    }
    // 576: the team on the screen keeps its edits: it is saved before
    // another one is loaded over it.
    save(state);
    if (choose_team(state, "CHOOSE A TEAM") == RESULT_DONE) {
        // The copy must come from the newly loaded team, so it is taken only after the choice
        // succeeded.
        profile.restore.take(edited_team(state));
        profile.first = 0;
    }
    // Drawn again whether or not a team was chosen.
    redraw(state);
    return RESULT_STAY;
}

// Must stay above g_descriptor: objects in one source are initialised in order of definition, and
// the descriptor is built from this layout.
const ScreenLayout g_layout = make_layout();
const ScreenDescriptor g_descriptor =
    g_layout.descriptor(enter_manager_profile_screen, get_manager_profile_screen_text, handle_manager_profile_screen_key);

}  // namespace

int tendency_from_knob(int knob_centre_x) {
    // Multiplying before dividing keeps the precision: x 330 gives 15000 / 299 = 50. Positions
    // beyond the bar are clamped, so 174 gives 0 and 485 gives 100.
    return std::clamp((knob_centre_x - TENDENCY_BAR_LEFT) * 100 / TENDENCY_BAR_LENGTH, 0, 100);
}

void step_tendency(TeamRecord& team, int i, int delta) {
    if (i < 0 || i >= TENDENCY_COUNT) return;
    // The sum is an int, so 0 with delta -1 becomes -1 and is held at 0 instead of wrapping to 255
    // in the byte.
    team.tendencies[i] = static_cast<u8>(std::clamp(static_cast<int>(team.tendencies[i]) + delta, 0, 100));
}

const ScreenDescriptor& manager_profile_screen() { return g_descriptor; }

// Unlike leave, this does not save the team; it only makes the next entry start afresh.
void close_profile_screen(ProgramState& state) {
    Profile& profile = profile_of(state);
    profile.open = false;
    profile.restore.release();
}

void close_manager_screens(ProgramState& state) {
    close_lineup_screens(state);
    close_roster_screens(state);
    close_staff_screens(state);
    close_profile_screen(state);
}

int run_manager_profile(ProgramState& state) { return run_screen(*state.runner, MANAGER_PROFILE_SCREEN); }

}  // namespace vb
