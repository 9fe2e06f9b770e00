// Screen 4: the choice of the statistics that select the all-stars and
// PLAY BALL. The option texts are on the screen picture; each option has
// two click areas (its box and its words), the check mark shows the choice.
#include "main/seasonui/allstar/allstar_screen.h"

#include <array>

#include "generic/elements.h"
#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/msgbox.h"
#include "generic/runner.h"
#include "generic/sprite_frames.h"
#include "generic/sprites.h"
#include "main/handover/handover.h"
#include "main/season/allstar.h"
#include "main/shell/screen_keys.h"
#include "platform/screen.h"

namespace vb {

namespace {

constexpr int ALL_STAR_PICTURE = 27;

constexpr std::array<ScreenPicture, 2> kPictures = {{{PICTURE_FULL_SCREEN, 0}, {0, 0}}};
constexpr std::array<ScreenElement, ALL_STAR_ELEMENTS + 1> kElements = {{
    {ELEMENT_FIELD, 1},
    {ELEMENT_FIELD, 7},
    {ELEMENT_FIELD, 13},
    {ELEMENT_BUTTON, 19},
    {ELEMENT_FIELD, 25},
    {ELEMENT_FIELD, 31},
    {ELEMENT_FIELD, 37},
    {0, 0},
}};
// The boxes (0..2) hold the check mark and stand 26 px apart; the words of
// each option (4..6) follow to the right of its box; PLAY BALL is centred
// near the bottom. The click areas have no fill of their own: drawing one
// restores the picture under it, which clears an earlier check mark.
constexpr std::uint16_t R = RESTORE_BACKGROUND;
constexpr std::array<std::uint16_t, 1 + 6 * ALL_STAR_ELEMENTS> kData = {
    ALL_STAR_PICTURE,
    R, 151, 183, 28, 24, R,
    R, 177, 183, 28, 24, R,
    R, 203, 183, 28, 24, R,
    BUTTON_BAR, 408, 250, 140, 34, 0,
    R, 151, 213, 260, 24, R,
    R, 177, 213, 260, 24, R,
    R, 203, 213, 260, 24, R,
};

// The screen's working state: the chosen basis, and while help's redraw
// runs, the number the screen runs under (4 or 28) and that the draw
// callback is to keep the choice (entering the screen resets it).
struct AllStar {
    int basis = 0;
    int screen = ALL_STAR_SCREEN;
    bool redrawing = false;
};
AllStar& all_star_of(ProgramState& state) { return state.screens.get<AllStar>(); }

void draw_basis(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    for (int e = 0; e < 3; ++e) draw_element(r.kit, e);
    const int b = all_star_of(state).basis;
    draw_sprite_frame(r.kit, MISC_SET, misc_frame::CHECK_MARK, ALL_STAR_CHECK_Y[b], ALL_STAR_CHECK_X,
                      r.kit.screen().back_buffer());
    r.kit.screen().add_dirty_rect(ALL_STAR_CHECK_Y[b], ALL_STAR_CHECK_X, 24, 24);
}

void enter_all_star_screen(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    AllStar& a = all_star_of(state);
    if (!a.redrawing) a.basis = 0;
    mask_opt_for_plain_screen(r.menus);
    draw_bottom_bar(r.kit);
    for (int e = 0; e < ALL_STAR_ELEMENTS; ++e) draw_element(r.kit, e);
    draw_basis(state);
    draw_menu_bar(r.kit, state);
}

void get_all_star_screen_text(ProgramState&, int element, int, TextStyle& style, std::string& text) {
    style = TextStyle{3, 0, NO_SHADOW, ALIGN_CENTRE, 0};
    if (element == ALL_STAR_PLAY_BALL) text = "PLAY BALL";
}

// After help the screen is drawn again under its own number, keeping the
// chosen basis.
void redraw_after_help(ProgramState& state) {
    AllStar& a = all_star_of(state);
    a.redrawing = true;
    redraw_current_screen(*state.runner, a.screen, 2);
    a.redrawing = false;
}

constexpr ScreenKeys kKeys{ALL_STAR_SCREEN, redraw_after_help};

// Enter (a click too) on a click area chooses its basis; on PLAY BALL ends
// the screen with 256. The rest is the shared part: the Opt items stay,
// help (the menu's or the help key) shows the screen's topic and redraws
// it, other commands end the screen.
int handle_all_star_screen_key(ProgramState& state, int event) {
    ScreenRunner& r = *state.runner;
    AllStar& a = all_star_of(state);
    if (event == 13) {
        const int k = r.runner().current_element;
        if (k == ALL_STAR_PLAY_BALL) {
            draw_element_pressed(r.kit, k);
            r.kit.screen().present_screen();
            return RESULT_DONE;
        }
        const int b = all_star_basis_of_element(k);
        if (b < 0) return RESULT_STAY;
        a.basis = b;
        draw_basis(state);
        r.kit.screen().present_screen();
        return RESULT_STAY;
    }
    a.screen = r.runner().screen_number;  // the help viewer runs under a number of its own
    return screen_key_result(state, event, kKeys);
}

}  // namespace

const ScreenDescriptor& all_star_screen() {
    static const ScreenDescriptor d{kPictures, kElements, kData, enter_all_star_screen, get_all_star_screen_text,
                                    handle_all_star_screen_key};
    return d;
}

const ScreenDescriptor& all_star_copy_screen() { return all_star_screen(); }

int all_star_basis_of_element(int element) {
    if (element >= 0 && element <= 2) return element;
    if (element >= 4 && element <= 6) return element - 4;
    return -1;
}

int all_star_basis(ProgramState& state) { return all_star_of(state).basis; }

int enter_all_star_game(ProgramState& state) {
    if (!state.runner || !state.universe) return RESULT_STAY;
    ScreenRunner& r = *state.runner;
    if (state.universe->league_count != 2) {
        message_box(r.kit, "YOU MUST HAVE TWO LEAGUES TO", "HAVE AN ALL-STAR MATCHUP.", "", MESSAGE_BOX_WAIT);
        return RESULT_STAY;
    }
    const int result = run_screen(r, ALL_STAR_SCREEN);
    if (result != RESULT_DONE) return result;
    // The teams are built in the game's own buffers, never over a league
    // team that a season's play left them pointing at.
    state.home_team.point_at(nullptr);
    state.visiting_team.point_at(nullptr);
    build_all_star_teams(state, all_star_of(state).basis);
    return play_all_star_game(state);
}

}  // namespace vb
