// Screen 48, the scouting emphasis: the eleven scouting weights of a
// user-managed team (team bytes +277..+287, 0..100) as sliders whose knobs
// are dragged; the yearly minors refill draws the positions of the club's
// new prospects from them. Leaving saves the club.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "generic/elements.h"
#include "generic/files.h"
#include "generic/runner.h"
#include "main/manager/layout.h"
#include "main/manager/manager_common.h"
#include "main/roster/roster_screens.h"
#include "main/roster/scouting.h"
#include "main/shell/choosers.h"
#include "main/shell/mainmenu.h"
#include "main/shell/notbuilt.h"
#include "main/shell/screen_keys.h"
#include "main/shell/shell.h"
#include "platform/platform.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace vb {

namespace {

constexpr int NAME_ELEMENT = 0;
constexpr int OTHER_TEAM = 1;
constexpr int RESTORE = 2;
constexpr int BAR_LENGTH = 199;
constexpr int BAR_HEIGHT = 9;
constexpr int KNOB_SIZE = 12;
constexpr int BAR_COLOUR = 85;
constexpr int KNOB_COLOUR = 6;
constexpr int TRACK_COLOUR = 8;

struct ScoutingWork {
    std::unique_ptr<TeamRecord> club;
    std::unique_ptr<TeamRecord> copy;  // the weights as the club was shown, for RESTORE
};
ScoutingWork& work_of(ProgramState& state) { return state.screens.get<ScoutingWork>(); }

// Where slider i stands: its bar's start and its row. Indices 0..5 are the
// left column, 6..10 the right one.
int bar_start(int i) { return i < 6 ? 101 : 334; }
int bar_row(int i) { return i < 6 ? 107 + 55 * i : 55 * i - 223; }
int knob_x(int i, int weight) { return bar_start(i) + weight * BAR_LENGTH / 100; }

ScreenLayout make_layout() {
    ScreenLayout l(0);
    l.field(366, 334, 260, 28);  // 0 the club's name, below the right column
    l.button(436, 120, 180);     // 1 OTHER TEAM
    l.button(436, 340, 180);     // 2 RESTORE
    return l;
}
const ScreenLayout g_layout = make_layout();

void draw_slider(ProgramState& state, int i) {
    Kit& kit = state.runner->kit;
    const int weight = work_of(state).club->manager.scouting_weights[i];
    const int y = bar_row(i);
    fill_element_rect(kit, y - KNOB_SIZE / 2 - 1, bar_start(i) - KNOB_SIZE / 2 - 1, KNOB_SIZE + 2,
                      BAR_LENGTH + KNOB_SIZE + 2, RESTORE_BACKGROUND);
    fill_element_rect(kit, y - 2, bar_start(i), 5, BAR_LENGTH, TRACK_COLOUR);
    fill_element_rect(kit, y - BAR_HEIGHT / 2, bar_start(i), BAR_HEIGHT, weight * BAR_LENGTH / 100, BAR_COLOUR);
    fill_element_rect(kit, y - KNOB_SIZE / 2, knob_x(i, weight) - KNOB_SIZE / 2, KNOB_SIZE, KNOB_SIZE, KNOB_COLOUR);
}

void draw_sliders(ProgramState& state) {
    for (int i = 0; i < SCOUTING_WEIGHTS; ++i) draw_slider(state, i);
}

void enter_scouting_screen(ProgramState& state) {
    load_screen_picture(*state.runner, 50);
    draw_statistics_menu_bar(state);
    if (!work_of(state).club) return;
    draw_sliders(state);
    for (int e = 0; e <= RESTORE; ++e) draw_element(state.runner->kit, e);
}

void scouting_text(ProgramState& state, int e, int, TextStyle& style, std::string& text) {
    const ScoutingWork& w = work_of(state);
    style = title_style();
    if (e == NAME_ELEMENT) {
        style = TextStyle{SPRITE_FONT_BIT | 4, 0, 0, ALIGN_CENTRE, 0};
        if (w.club) text = team_title(*w.club);
    } else if (e == OTHER_TEAM) {
        text = "OTHER TEAM";
    } else if (e == RESTORE) {
        text = "RESTORE";
    }
}

// The club to its file; the user's team in memory follows when it is the
// same team.
void save_club(ProgramState& state) {
    ScoutingWork& w = work_of(state);
    if (!w.club) return;
    save_team(state, *w.club);
    if (state.user_team->stem.str() == w.club->stem.str()) reload_user_team(state);
}

int leave(ProgramState& state, int result) {
    save_club(state);
    state.screens.fresh<ScoutingWork>();
    return result;
}

// A press on a knob drags it while the button is held; true when one was hit.
bool drag_knob(ProgramState& state) {
    ScoutingWork& w = work_of(state);
    ScreenRunner& r = *state.runner;
    if (!w.club || team_is_computer_managed(*w.club)) return false;
    const int x = pointer_hit_x(r.kit.screen());
    const int y = pointer_hit_y(r.kit.screen());
    u8* weights = w.club->manager.scouting_weights;
    for (int i = 0; i < SCOUTING_WEIGHTS; ++i) {
        if (std::abs(x - knob_x(i, weights[i])) > KNOB_SIZE / 2 || std::abs(y - bar_row(i)) > KNOB_SIZE / 2) continue;
        while (r.kit.platform.mouse_button_down() && !r.kit.platform.quit_requested()) {
            const int px = std::clamp(pointer_hit_x(r.kit.screen()), bar_start(i), bar_start(i) + BAR_LENGTH);
            const int weight = (px - bar_start(i)) * 100 / BAR_LENGTH;
            if (weight != weights[i]) {
                weights[i] = static_cast<u8>(weight);
                draw_slider(state, i);
                r.kit.screen().present_screen();
            }
            kit_wait_turn(r.kit);
        }
        draw_sliders(state);
        r.kit.screen().present_screen();
        return true;
    }
    return false;
}

void redraw(ProgramState& state) { redraw_current_screen(*state.runner, SCOUTING_SCREEN, 2); }

// Another team: the club on the screen is saved, the chooser of teams
// opens; a computer-managed choice keeps the club shown.
int choose_other_team(ProgramState& state) {
    ScoutingWork& w = work_of(state);
    save_club(state);
    const auto before = std::make_unique<TeamRecord>(*state.user_team);
    const u8 before_code = state.system->user_team;
    const int chosen = choose_team(state, "CHOOSE A TEAM");
    if (chosen == RESULT_DONE) {
        if (team_is_computer_managed(*state.user_team)) {
            shell_message(state, COMPUTER_MANAGED_TEXT, "");
            *state.user_team = *before;
            state.system->user_team = before_code;
        } else {
            w.club = std::make_unique<TeamRecord>(*state.user_team);
            w.copy = std::make_unique<TeamRecord>(*w.club);
        }
    } else if (!(chosen & RESULT_STAY) && chosen < 128) {
        return leave(state, chosen);
    }
    redraw(state);
    return RESULT_STAY;
}

constexpr ScreenKeys kKeys{SCOUTING_SCREEN, redraw, OPT_SELECT_TEAM, true, redraw};

}  // namespace

int handle_scouting_screen_key(ProgramState& state, int event) {
    ScoutingWork& w = work_of(state);
    ScreenRunner& r = *state.runner;
    if (!w.club) return leave(state, RESULT_NO);
    if (event == 13) {
        const int e = r.runner().current_element;
        if (e == OTHER_TEAM) return choose_other_team(state);
        if (e == RESTORE && w.copy) {
            std::copy(std::begin(w.copy->manager.scouting_weights), std::end(w.copy->manager.scouting_weights),
                      w.club->manager.scouting_weights);
            draw_sliders(state);
            r.kit.screen().present_screen();
        }
        return RESULT_STAY;
    }
    if (event == EVENT_BUTTON_HELD && drag_knob(state)) return RESULT_STAY;
    const KeyStep step = screen_key_shell(state, event, kKeys);
    if (step.done) return step.code & RESULT_STAY ? RESULT_STAY : leave(state, step.code);
    if (step.code == 576) return choose_other_team(state);
    return RESULT_STAY;
}

namespace {
const ScreenDescriptor g_descriptor = g_layout.descriptor(enter_scouting_screen, scouting_text, handle_scouting_screen_key);
}  // namespace

const ScreenDescriptor& scouting_screen() { return g_descriptor; }

int run_scouting(ProgramState& state) {
    ScoutingWork& w = state.screens.fresh<ScoutingWork>();
    if (!state.universe) return RESULT_NO;
    // The first team the user manages: the first league's teams, then the
    // second's, in slot order.
    auto team = std::make_unique<TeamRecord>();
    for (int league = 0; league < 2 && !w.club; ++league) {
        for (int slot = 0; slot < LEAGUE_TEAMS && !w.club; ++slot) {
            const std::string stem = state.universe->league[league].team_stems[slot].str();
            if (stem.empty()) continue;
            std::memset(team.get(), 0, sizeof *team);
            load_team(state, stem, *team);
            if (team_is_loaded(*team) && team->era_class == 1) w.club = std::make_unique<TeamRecord>(*team);
        }
    }
    if (!w.club) {
        shell_message(state, COMPUTER_MANAGED_TEXT, "");
        return RESULT_NO;
    }
    w.copy = std::make_unique<TeamRecord>(*w.club);
    return run_screen(*state.runner, SCOUTING_SCREEN);
}

}  // namespace vb
